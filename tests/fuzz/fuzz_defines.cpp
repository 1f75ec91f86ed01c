// Fuzz target: the definition files from outside. The input is a 2-byte
// little-endian length, that many bytes of "strings.dat", and the rest as
// "clues.dat"; words (fixed ones and one taken from the input's own strings)
// are looked up through get_definition. Every look-up must end, give back
// every node block and keep the definition inside its buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kivra/defines.h"
#include "memfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static defs::MemoryFiles files;
    static defs::UseMemoryFiles* use = new defs::UseMemoryFiles(&files);  // for the whole run
    (void)use;
    const size_t n = std::min<size_t>(data[0] | size_t{data[1]} << 8, size - 2);
    const std::string strings(reinterpret_cast<const char*>(data) + 2, n);
    files.files["strings.dat"] = strings;
    files.files["clues.dat"].assign(reinterpret_cast<const char*>(data) + 2 + n, size - 2 - n);

    std::vector<std::string> words = {"cat", "dog", "cow", "ca", "CATS", "", std::string(300, 'a')};
    if (strings.size() > 4) words.push_back(std::string(strings.c_str() + 4).substr(0, 40));
    // Exactly the buffer's size, so a copy past its end is a finding.
    std::vector<char> def(kDefinitionBufferSize);
    for (const std::string& w : words) {
        const int32_t r = get_definition(w.c_str(), def.data());
        if (r < -1 || r > 1 || allocated != 0) std::abort();
        if (r == 1 && strnlen(def.data(), def.size()) == def.size()) std::abort();
    }
    return 0;
}
