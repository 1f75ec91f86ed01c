/*
 * Assigns each word of a list a definition text, or records it as absent. Texts are cached by
 * lemma, so words with a common base point at one entry, and keys and textOf grow together.
 */
#include "defkeys.h"

#include <map>

namespace defs {

DefinitionSet ChooseDefinitions(const WordNet& wordnet, const std::vector<std::string>& words,
                                const TextArea& area) {
    DefinitionSet set;
    // Holds -1 for a lemma without a text, so that a failed one is not composed again.
    std::map<std::string, int32_t> textOfLemma;
    auto textOf = [&](const std::string& lemma) -> int32_t {
        auto it = textOfLemma.find(lemma);
        if (it != textOfLemma.end()) return it->second;
        std::vector<PartSenses> parts;
        for (int part : wordnet.PartsByUse(lemma)) parts.push_back({part, wordnet.Senses(lemma, part)});
        const std::string text = ComposeDefinition(parts, area);
        int32_t t = -1;
        if (!text.empty()) {
            t = static_cast<int32_t>(set.texts.size());
            set.texts.push_back(text);
        }
        textOfLemma[lemma] = t;
        return t;
    };
    for (const std::string& w : words) {
        int32_t t = wordnet.Defines(w) ? textOf(w) : -1;
        if (t < 0) {
            // Also reached by a word that WordNet defines but whose own text came out empty.
            for (const std::string& base : wordnet.BaseForms(w))
                if ((t = textOf(base)) >= 0) break;
            if (t >= 0) ++set.throughBase;
        }
        if (t < 0) {
            set.absent.push_back(w);
            continue;
        }
        set.keys.push_back(w);
        set.textOf.push_back(t);
    }
    return set;
}

}  // namespace defs
