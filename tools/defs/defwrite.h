// Writing "strings.dat" and "clues.dat" through the word engine's own writer
// (its building mode, over files in memory) and reading them back through
// its own reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace defs {

struct DefinitionFiles {
    std::string strings;  // strings.dat
    std::string clues;    // clues.dat
};

// The keys in the order given (sorted, for files that are the same from run
// to run), key i with the text texts[textOf[i]]; each text is written once,
// just before the first key that uses it, and every key of that text shares
// it. Keys are 1 to 255 characters. Without keys the index holds only its
// empty head, in which the reader finds nothing.
DefinitionFiles WriteDefinitionFiles(const std::vector<std::string>& keys,
                                     const std::vector<int32_t>& textOf,
                                     const std::vector<std::string>& texts);

// Looks every key up through get_definition and compares its text, and
// looks up every absent word, which must not be found. The failures, at most
// ten (empty when everything holds).
std::vector<std::string> CheckDefinitionFiles(const DefinitionFiles& files,
                                              const std::vector<std::string>& keys,
                                              const std::vector<int32_t>& textOf,
                                              const std::vector<std::string>& texts,
                                              const std::vector<std::string>& absent);

}  // namespace defs
