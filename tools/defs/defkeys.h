// Which words of the game's word list get a definition, and which text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "deftext.h"
#include "wordnet.h"

namespace defs {

struct DefinitionSet {
    std::vector<std::string> keys;  // in the order of the word list
    std::vector<int32_t> textOf;    // per key, its text in texts
    std::vector<std::string> texts;
    std::vector<std::string> absent;  // the words left without a definition
    size_t throughBase = 0;           // keys that take their base form's text
};

// A word WordNet defines takes its own text; any other takes the text of
// the first of its base forms that has one, shared with every word of that
// base. Each lemma's text is composed once, to fit the area.
DefinitionSet ChooseDefinitions(const WordNet& wordnet, const std::vector<std::string>& words,
                                const TextArea& area);

}  // namespace defs
