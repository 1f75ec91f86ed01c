// kivra-define WORD...: prints each word's definition as the definitions
// dialog shows it, or "not found". The word is taken as the dialog takes it:
// its letters (at most the first 15 characters), in lower case. The files are
// looked for in the working directory, then in the data folder
// ($LEXIDOME_DATA/lexidome/dat, else the build's). Exit 0; 2 with a one-line
// error when the definition files are missing or damaged.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kivra/defines.h"
#include "kivra/kvrhost.h"

namespace {

std::string Cleaned(const char* typed) {
    std::string word;
    for (int i = 0; i < 15 && typed[i] != '\0'; ++i) {
        const char c = typed[i];
        if (c >= 'A' && c <= 'Z')
            word += static_cast<char>(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z')
            word += c;
    }
    return word;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kivra-define WORD...\n");
        return 2;
    }
    const char* root = std::getenv("LEXIDOME_DATA");
    const std::string folder = std::string(root && *root ? root : LEXIDOME_DATA_ROOT) + "/lexidome/dat";
    KivraSetDataFolder(folder.c_str());
    static char def[kDefinitionBufferSize];
    for (int i = 1; i < argc; ++i) {
        const std::string word = Cleaned(argv[i]);
        int32_t found = 0;
        if (!word.empty()) {
            found = get_definition(word.c_str(), def);
            if (found < 0) {
                std::fprintf(stderr,
                             "kivra-define: strings.dat and clues.dat are missing or damaged "
                             "(looked for in the working directory and %s)\n",
                             folder.c_str());
                return 2;
            }
        }
        std::printf("%s%s\n%s\n", i > 1 ? "\n" : "", word.empty() ? argv[i] : word.c_str(),
                    found ? def : "not found");
    }
    return 0;
}
