// kivra-moves: prints every placement the move generator delivers for a
// position read from standard input, in delivery order.
//
// Input: 15 lines of 15 characters ('.' empty, a-z a tile, A-Z a blank
// standing for that letter; line 1 is board row 1), then one line with the
// rack (a-z and '?', at most 7 tiles, at most two blanks).
// Output, one move per line: row column direction word score, with row and
// column of the first letter counted from 1, direction a (across) or d
// (down), the whole main word with blanks in upper case, the score in points.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "kivra/dawg.h"
#include "kivra/genmove.h"
#include "kivra/lexidome.h"
#include "kivra/score.h"
#include "tools/engine/gamerecord.h"

namespace {

// The full tile set, alphabetical with the two blanks last.
const char kInitialTiles[] =
    "aaaaaaaaabbccddddeeeeeeeeeeeeffggghhiiiiiiiiijkllllmmnnnnnnooooooooppqrrrrrr"
    "ssssttttttuuuuvvwwxyyz??";

[[noreturn]] void fail(int line, const std::string& what) {
    std::fprintf(stderr, "kivra-moves: line %d: %s\n", line, what.c_str());
    std::exit(2);
}

bool read_line(std::string* s) {
    if (!std::getline(std::cin, *s))
        return false;
    if (!s->empty() && s->back() == '\r')
        s->pop_back();
    return true;
}

void print_move(move_struct* m) {
    move_struct copy = *m;
    char leave[8];
    score(&copy, pro_rack, leave);  // where the scorer puts the blanks
    char word[16];
    std::strcpy(word, m->word);
    for (int t = 0; word[t]; ++t) {
        int column = m->column + t;
        bool blank = board[m->row][column] ? square_value[m->row][column] == 0
                                           : (kivraX1 && kivraY1 == column) ||
                                                 (kivraX2 && kivraY2 == column);
        if (blank)
            word[t] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[t])));
    }
    int16_t row, column;
    canonical_square(m->row, m->column, &row, &column);
    std::printf("%d %d %c %s %d\n", row, column, m->row < 16 ? 'a' : 'd', word, m->score / 100);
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

    gLexidome = LexidomeEngineRecord{};
    std::strcpy(gLexidome.initialTiles, kInitialTiles);
    gLexidome.numPlayers = 1;
    gLexidome.currentPlayer = 0;
    std::string s;
    for (int y = 0; y < 15; ++y) {
        if (!read_line(&s))
            fail(y + 1, "missing board row (15 rows, then the rack)");
        if (s.size() != 15)
            fail(y + 1, "a board row holds exactly 15 characters");
        for (int x = 0; x < 15; ++x) {
            char c = s[x];
            BoardElement& e = gLexidome.board[x][y];
            if (c == '.') {
                e.tile = kNoTile;
            } else if (c >= 'a' && c <= 'z') {
                e.tile = c;
                e.isStone = 1;
            } else if (c >= 'A' && c <= 'Z') {
                e.tile = static_cast<char>(c - 'A' + 'a');
                e.isStone = 1;
                e.wasABlank = 1;
            } else {
                fail(y + 1, "a square is '.', a-z or A-Z");
            }
        }
    }
    // Every game covers the centre first; a board that does not can hold lines
    // no game reaches.
    bool any = false;
    for (auto& column : gLexidome.board)
        for (BoardElement& e : column)
            any = any || e.tile != kNoTile;
    if (any && gLexidome.board[7][7].tile == kNoTile)
        fail(8, "tiles on the board but none on the centre square");
    if (!read_line(&s))
        fail(16, "missing rack");
    if (s.size() > 7)
        fail(16, "a rack holds at most 7 tiles");
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || c == BLANK))
            fail(16, "a rack tile is a-z or '?'");
    if (std::count(s.begin(), s.end(), BLANK) > 2)
        fail(16, "the tile set has two blanks");
    std::memset(gLexidome.players[0].tiles, kNoTile, 7);
    std::memcpy(gLexidome.players[0].tiles, s.data(), s.size());
    gLexidome.players[0].numTiles = static_cast<int8_t>(s.size());
    for (int line = 17; read_line(&s); ++line)
        if (!s.empty())
            fail(line, "nothing may follow the rack");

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
