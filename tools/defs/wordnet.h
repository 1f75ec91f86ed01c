// The WordNet database of Debian's wordnet-base: for each of the four parts
// of speech its index (lemmas and their senses in WordNet's order), its data
// (the glosses) and its exception list (irregular inflections).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace defs {

enum PartOfSpeech { kNoun, kVerb, kAdjective, kAdverb, kPartsOfSpeech };

// The files of one part of speech: "index.noun", "data.noun", "noun.exc", ...
const char* PartFileName(int part);

class WordNet {
public:
    // Reads the twelve files of dir; false with *error set when one is
    // missing or holds no entries. Lemmas and inflections that are not
    // lower-case letters a-z only (collocations, hyphens) are left out.
    bool Load(const std::string& dir, std::string* error);

    // The definitions of lemma's senses in one part of speech, in WordNet's
    // order (glosses without their examples); null when it has none.
    const std::vector<std::string>* Senses(const std::string& lemma, int part) const;
    bool Defines(const std::string& lemma) const;
    // The parts of speech lemma has, the most used first: by the number of
    // its senses tagged in WordNet's sense-tagged texts, ties in the order
    // noun, verb, adjective, adverb.
    std::vector<int> PartsByUse(const std::string& lemma) const;
    // The lemmas WordNet's morphology gives for a word: per part of speech in
    // the order noun, verb, adjective, adverb, the forms of the exception
    // list and then those of the detachment rules (plurals, verb forms,
    // comparatives), each only when it is a lemma of that part of speech;
    // without repeats.
    std::vector<std::string> BaseForms(const std::string& word) const;
    // The licence the data files carry in their header.
    const std::string& Licence() const { return licence_; }

    // Entries as read, for the tests' fixtures.
    void AddSense(const std::string& lemma, int part, const std::string& definition);
    void SetTaggedSenses(const std::string& lemma, int part, int count);
    void AddException(const std::string& form, int part, const std::string& base);

private:
    std::unordered_map<std::string, std::vector<std::string>> senses_[kPartsOfSpeech];
    std::unordered_map<std::string, std::vector<std::string>> exceptions_[kPartsOfSpeech];
    std::unordered_map<std::string, int> tagged_[kPartsOfSpeech];
    std::string licence_;
};

// The definition part of a gloss: the text before its first quoted example,
// 7-bit printable characters only, blanks collapsed, without a trailing
// separator.
std::string GlossDefinition(const std::string& gloss);

}  // namespace defs
