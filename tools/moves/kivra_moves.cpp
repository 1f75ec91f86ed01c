// kivra-moves: prints every placement the move generator delivers for a
// position read from standard input, in delivery order.
//
// Input: the position format of position_io.h (15 board rows, then the rack).
// Output, one move per line: row column direction word score, with row and
// column of the first letter counted from 1, direction a (across) or d
// (down), the whole main word with blanks in upper case, the score in points.
#include <cstdio>
#include <cstring>
#include <string>

#include "kivra/dawg.h"
#include "kivra/genmove.h"
#include "kivra/lexidome.h"
#include "position_io.h"

namespace {

void print_move(move_struct* m) {
    const std::string word = MoveWordWithBlanks(*m);
    int16_t row, column;
    canonical_square(m->row, m->column, &row, &column);
    std::printf("%d %d %c %s %d\n", row, column, m->row < 16 ? 'a' : 'd', word.c_str(), m->score / 100);
}

}  // namespace

int main(int argc, char** argv) {
    std::string lexicon = LEXIDOME_DATA_ROOT "/lexidome/dat/wordlist.daw";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lexicon") == 0 && i + 1 < argc) {
            lexicon = argv[++i];
        } else {
            std::fprintf(stderr, "usage: kivra-moves [--lexicon FILE] < position\n");
            return 2;
        }
    }

    ReadPosition("kivra-moves");
    lexicons[0].dawg = read_dawg(lexicon.c_str(), &lexicons[0].root_node);
    if (!lexicons[0].dawg) {
        std::fprintf(stderr, "kivra-moves: cannot read the word graph %s\n", lexicon.c_str());
        return 1;
    }
    copy_position();
    make_tray(pro_rack);
    genmoves(print_move);
    return 0;
}
