// kivra-words: runs one word-lister query of the engine and prints its
// results as the word lister saves them to a file: one line per entry, the
// left column (the group's alphagram or the hook pattern, empty for further
// members of a group), a tab, the word, then CR LF.
//
//   kivra-words [--lexicon FILE] MODE [--rack LETTERS] [--board LETTERS]
//               [--prefix P] [--suffix S] [--min N] [--max N]
//
// MODE: rack, bingo, qnou, hooks, jqxz or vowels. Letters are a-z (either
// case) and '?' for a blank (a '?' among the board letters counts for
// nothing); the rack and board take at most 15, the prefix and suffix at
// most 14, '?' there standing for any one letter. The lengths (one or two
// digits) are checked as the dialog checks them: 2 when the minimum is not
// given, 15 when the maximum is not, each held to 2..15 and the maximum
// raised to the minimum.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kivra/dawg.h"
#include "kivra/kvrhost.h"
#include "kivra/wordlist.h"

namespace {

const char* const kModes[6] = {"rack", "bingo", "qnou", "hooks", "jqxz", "vowels"};

char gText[kWLDTextSize];

[[noreturn]] void usage(const std::string& what) {
    std::fprintf(stderr,
                 "kivra-words: %s (usage: kivra-words [--lexicon FILE] "
                 "rack|bingo|qnou|hooks|jqxz|vowels [--rack LETTERS] [--board LETTERS] "
                 "[--prefix P] [--suffix S] [--min N] [--max N])\n",
                 what.c_str());
    std::exit(2);
}

bool letters_only(const char* s) {
    for (; *s; ++s) {
        char c = *s;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '?')) return false;
    }
    return true;
}

void set_letters(const char* option, const char* value, char* field, size_t most) {
    if (!letters_only(value)) usage(std::string(option) + " takes letters and '?' only");
    if (std::strlen(value) > most)
        usage(std::string(option) + " takes at most " + std::to_string(most) + " letters");
    std::strcpy(field, value);
}

// A length as its field holds it: one or two digits.
void set_length(const char* option, const char* value, char* field) {
    size_t n = std::strlen(value);
    if (n < 1 || n > 2 || value[0] < '0' || value[0] > '9' ||
        (n == 2 && (value[1] < '0' || value[1] > '9')))
        usage(std::string(option) + " takes a number of one or two digits");
    std::strcpy(field, value);
}

int32_t clamp_length(const char* text, int32_t empty) {
    if (!*text) return empty;
    int32_t v = std::atoi(text);
    return v < 2 ? 2 : (v > 15 ? 15 : v);
}

// Prints each entry as it arrives and empties the text, as saving does.
int32_t print_entry(WLD_Query* data, int32_t hasWord) {
    if (!hasWord) return 0;
    const char* left = data->displayText;
    const char* lf = std::strchr(left, '\n');
    const char* right = lf ? lf + 1 : left + std::strlen(left);
    const char* end = std::strchr(right, '\n');
    std::string line(left, lf ? static_cast<size_t>(lf - left) : std::strlen(left));
    line += '\t';
    line.append(right, end ? static_cast<size_t>(end - right) : std::strlen(right));
    line += "\r\n";
    data->displayText[0] = 0;
    data->displayTextEnd = data->displayText;
    return std::fwrite(line.data(), 1, line.size(), stdout) == line.size() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string lexicon = LEXIDOME_DATA_ROOT "/lexidome/dat/wordlist.daw";
    static WLD_Query data;
    char minText[3] = "", maxText[3] = "";  // the length fields, as the dialog's
    data.activeRadio = -1;
    bool seen[8] = {};
    const char* const options[8] = {"--lexicon", "--rack", "--board", "--prefix",
                                    "--suffix",  "--min",  "--max",   nullptr};
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        int opt = -1;
        for (int k = 0; options[k]; ++k)
            if (std::strcmp(a, options[k]) == 0) opt = k;
        if (opt < 0) {
            int mode = -1;
            for (int k = 0; k < 6; ++k)
                if (std::strcmp(a, kModes[k]) == 0) mode = k;
            if (mode < 0) usage(std::string("unknown mode or option '") + a + "'");
            if (data.activeRadio >= 0) usage("one mode only");
            data.activeRadio = mode;
            continue;
        }
        if (seen[opt]) usage(std::string(a) + " given twice");
        seen[opt] = true;
        if (i + 1 >= argc) usage(std::string(a) + " needs a value");
        const char* v = argv[++i];
        switch (opt) {
            case 0: lexicon = v; break;
            case 1: set_letters(a, v, data.yourRackText, kWLDMaxLetters); break;
            case 2: set_letters(a, v, data.onBoardText, kWLDMaxLetters); break;
            case 3: set_letters(a, v, data.prefixText, sizeof data.prefixText - 1); break;
            case 4: set_letters(a, v, data.suffixText, sizeof data.suffixText - 1); break;
            case 5: set_length(a, v, minText); break;
            case 6: set_length(a, v, maxText); break;
        }
    }
    if (data.activeRadio < 0) usage("no mode given");
    data.minWordLength = clamp_length(minText, 2);
    data.maxWordLength = clamp_length(maxText, 15);
    if (data.maxWordLength < data.minWordLength) data.maxWordLength = data.minWordLength;

    lexicons[0].dawg = read_dawg(lexicon.c_str(), &lexicons[0].root_node);
    if (!lexicons[0].dawg) {
        std::fprintf(stderr, "kivra-words: cannot read the word graph %s\n", lexicon.c_str());
        return 1;
    }
    data.displayText = data.displayTextEnd = gText;
    gText[0] = 0;
    gKivraHost.WLD_Callback = print_entry;
    GoDoListing(&data);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
