/*
 * Loads the WordNet database into tables per part of speech and answers which senses, parts and
 * base forms a word has. For each part, Load first maps synset offsets to cleaned glosses, then
 * follows the offsets in the index to give lemmas their senses, and last reads the irregular
 * forms. The queries depend on those tables, so Load comes first. BaseForms and PartsByUse both go
 * through Senses, so they name only lemmas or parts that have a definition.
 */
#include "wordnet.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace defs {

namespace {

// Indexed by part of speech, as are the rules and the sense tables, so the order must stay the
// same in all of them. The names also form the file names, such as data.noun and noun.exc.
const char* const kPartNames[kPartsOfSpeech] = {"noun", "verb", "adj", "adv"};

// Lets through only the letters a to z, which drops lemmas with capitals, digits, hyphens or
// underscores, and so multiword entries.
bool Plain(const std::string& w) {
    if (w.empty()) return false;
    for (char c : w)
        if (c < 'a' || c > 'z') return false;
    return true;
}

bool ReadLines(const std::string& path, std::vector<std::string>* lines, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // Trailing blanks are gone by now, so an empty header line may end right after its number;
        // HeaderLine allows for that.
        lines->push_back(line);
    }
    return true;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

// The header of a data file: lines of two blanks, a line number and a blank
// before the text.
bool HeaderLine(const std::string& line, std::string* text) {
    if (line.size() < 3 || line[0] != ' ' || line[1] != ' ') return false;
    size_t at = 2;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
    if (at == 2) return false;
    *text = at < line.size() ? line.substr(at + 1) : "";
    return true;
}

// A word with this ending may come from a base with the replacement: "ches" to "ch" takes
// "churches" to "church".
struct Rule {
    const char* ending;
    const char* replacement;
};

// WordNet's detachment rules, in its own order.
const std::vector<Rule> kRules[kPartsOfSpeech] = {
    {{"s", ""},
     {"ses", "s"},
     {"xes", "x"},
     {"zes", "z"},
     {"ches", "ch"},
     {"shes", "sh"},
     {"men", "man"},
     {"ies", "y"}},
    {{"s", ""},
     {"ies", "y"},
     {"es", "e"},
     {"es", ""},
     {"ed", "e"},
     {"ed", ""},
     {"ing", "e"},
     {"ing", ""}},
    {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}},
    {},
};

bool EndsWith(const std::string& w, const std::string& e) {
    return w.size() >= e.size() && w.compare(w.size() - e.size(), e.size(), e) == 0;
}

}  // namespace

const char* PartFileName(int part) { return kPartNames[part]; }

// Keeps what stands before the first double quote, where the usage examples begin: a small dog;
// "the dog barked" becomes a small dog. Without a quote, find gives npos and the whole gloss is
// kept.
std::string GlossDefinition(const std::string& gloss) {
    std::string text = gloss.substr(0, gloss.find('"'));
    std::string out;
    for (char c : text) {
        // WordNet quotes with `...'; the game's fonts show ' better.
        const char ch = (c == '\t' || c == '\n' || c == '\r') ? ' ' : c == '`' ? '\'' : c;
        // Only printable ASCII remains, which also keeps the codes within TextArea's 128 widths.
        if (ch < 32 || ch > 126) continue;
        // Drops leading blanks and shrinks runs of them to one, including those left around
        // removed characters.
        if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += ch;
    }
    while (!out.empty() &&
           (out.back() == ' ' || out.back() == ';' || out.back() == ':' || out.back() == ','))
        out.pop_back();
    return out;
}

bool WordNet::Load(const std::string& dir, std::string* error) {
    for (int part = 0; part < kPartsOfSpeech; ++part) {
        const std::string name = kPartNames[part];
        std::vector<std::string> data, index, exc;
        if (!ReadLines(dir + "/data." + name, &data, error) ||
            !ReadLines(dir + "/index." + name, &index, error) ||
            !ReadLines(dir + "/" + name + ".exc", &exc, error))
            return false;
        std::unordered_map<std::string, std::string> glosses;
        // The licence is collected from the first data file that yields header text; later files
        // repeat the check but add nothing once it is filled.
        bool header = licence_.empty();
        for (const std::string& line : data) {
            std::string text;
            if (HeaderLine(line, &text)) {
                if (header) licence_ += text + "\n";
                continue;
            }
            header = false;
            const size_t bar = line.find(" | ");
            if (bar == std::string::npos || line.size() < 8) continue;
            // The first 8 characters of a record are its synset offset, the key by which index
            // lines refer to it.
            glosses[line.substr(0, 8)] = GlossDefinition(line.substr(bar + 3));
        }
        size_t lemmas = 0;
        for (const std::string& line : index) {
            std::string text;
            if (HeaderLine(line, &text)) continue;
            const std::vector<std::string> t = Split(line);
            // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt offsets...
            if (t.size() < 6 || !Plain(t[0])) continue;
            const size_t synsets = std::stoul(t[2]), pointers = std::stoul(t[3]);
            // Skips the four leading fields, the pointer symbols and two counts. With 2 pointers,
            // first is 8: t[7] is the tagged sense count and the offsets start at t[8].
            const size_t first = 4 + pointers + 2;
            if (t.size() < first + synsets) continue;
            SetTaggedSenses(t[0], part, std::stoi(t[first - 1]));
            for (size_t k = 0; k < synsets; ++k) {
                // Offsets without a usable gloss are passed over, so a lemma can end up with fewer
                // senses than its index line lists, or none.
                auto g = glosses.find(t[first + k]);
                if (g != glosses.end() && !g->second.empty()) AddSense(t[0], part, g->second);
            }
            ++lemmas;
        }
        for (const std::string& line : exc) {
            // The inflected form comes first and its bases follow: "geese goose" files goose under
            // geese.
            const std::vector<std::string> t = Split(line);
            for (size_t k = 1; k < t.size() && Plain(t[0]); ++k)
                if (Plain(t[k])) AddException(t[0], part, t[k]);
        }
        // Each part must yield both glosses and lemmas; an empty exception list is accepted.
        if (glosses.empty() || lemmas == 0) {
            *error = dir + ": no entries for " + name;
            return false;
        }
    }
    if (licence_.empty()) {
        *error = dir + ": the data files carry no licence";
        return false;
    }
    return true;
}

// Keeps the order of the calls, which is the index's sense order. Two synsets can have the same
// definition once their examples are cut, and it is then stored once.
void WordNet::AddSense(const std::string& lemma, int part, const std::string& definition) {
    std::vector<std::string>& s = senses_[part][lemma];
    for (const std::string& d : s)
        if (d == definition) return;
    s.push_back(definition);
}

void WordNet::SetTaggedSenses(const std::string& lemma, int part, int count) {
    tagged_[part][lemma] = count;
}

// Orders the parts that have senses by tagged sense count, highest first. The stable sort leaves
// ties in part order: noun 2, verb 5, adjective 2 gives verb, noun, adjective.
std::vector<int> WordNet::PartsByUse(const std::string& lemma) const {
    std::vector<std::pair<int, int>> used;  // (tagged senses, part)
    for (int part = 0; part < kPartsOfSpeech; ++part) {
        if (!Senses(lemma, part)) continue;
        auto t = tagged_[part].find(lemma);
        used.push_back({t == tagged_[part].end() ? 0 : t->second, part});
    }
    std::stable_sort(used.begin(), used.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> parts;
    for (const auto& u : used) parts.push_back(u.second);
    return parts;
}

void WordNet::AddException(const std::string& form, int part, const std::string& base) {
    exceptions_[part][form].push_back(base);
}

// Gives a null pointer when there are no senses; otherwise the list stays owned by this object.
const std::vector<std::string>* WordNet::Senses(const std::string& lemma, int part) const {
    auto it = senses_[part].find(lemma);
    return it == senses_[part].end() ? nullptr : &it->second;
}

bool WordNet::Defines(const std::string& lemma) const {
    for (int part = 0; part < kPartsOfSpeech; ++part)
        if (Senses(lemma, part)) return true;
    return false;
}

// Collects bases from the exceptions and then the rules, part by part, without repeats. A base
// counts only if it has senses in the same part: "hoping" tries "hope" before "hop" as a verb, and
// the rule order decides which is listed first.
std::vector<std::string> WordNet::BaseForms(const std::string& word) const {
    std::vector<std::string> out;
    auto add = [&out](const std::string& base) {
        for (const std::string& b : out)
            if (b == base) return;
        out.push_back(base);
    };
    for (int part = 0; part < kPartsOfSpeech; ++part) {
        auto e = exceptions_[part].find(word);
        if (e != exceptions_[part].end())
            for (const std::string& base : e->second)
                if (Senses(base, part)) add(base);
        // As WordNet's own morphology: no noun ending in "ss" or of two
        // letters or fewer loses an ending.
        if (part == kNoun && (EndsWith(word, "ss") || word.size() <= 2)) continue;
        for (const Rule& r : kRules[part]) {
            if (!EndsWith(word, r.ending)) continue;
            const std::string base = word.substr(0, word.size() - std::string(r.ending).size()) +
                                     r.replacement;
            // Rules only propose spellings; the sense lookup discards those that are no lemma,
            // such as "walke" from "walked".
            if (!base.empty() && base != word && Senses(base, part)) add(base);
        }
    }
    return out;
}

}  // namespace defs
