// kivra-moves: prints every placement the move generator delivers for a
// position read from standard input, in delivery order; with --choose LEVEL,
// the one move the engine chooses for the computer at that level instead.
//
// Input: 15 lines of 15 characters ('.' empty, a-z a tile, A-Z a blank
// standing for that letter; line 1 is board row 1), then one line with the
// rack (a-z and '?', at most 7 tiles, at most two blanks).
// Output, one move per line: row column direction word score, with row and
// column of the first letter counted from 1, direction a (across) or d
// (down), the whole main word with blanks in upper case, the score in points.
// A chosen exchange prints as "exchange LETTERS" (a blank as '?'), a pass as
// "pass". The choice is made as in a two-player game whose unseen tiles (the
// opponent's rack and the bag) are the standard set less the board and the
// rack; levels 0 and 1 play from "common.daw" in the word list's folder.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "kivra/dawg.h"
#include "kivra/genmove.h"
#include "kivra/kvrglue.h"
#include "kivra/kvrhost.h"
#include "kivra/lexidome.h"
#include "kivra/score.h"
#include "lxdsrc/public.h"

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

// The word graphs the engine's start-up loads by name, here from the paths given.
std::string gFullList, gCommonList;
int32_t (*gDefaultOpen)(const char*, int32_t*, int32_t, int32_t);

int32_t open_graph(const char* fileName, int32_t* fileHandle, int32_t perms, int32_t) {
    const std::string& path = std::strcmp(fileName, "wordlist.daw") == 0 ? gFullList
                              : std::strcmp(fileName, "common.daw") == 0 ? gCommonList
                                                                          : std::string();
    return path.empty() ? 0 : gDefaultOpen(path.c_str(), fileHandle, perms, 1);
}

alignas(8) char gArena[KIVRA_ARENA_SIZE];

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

// The computer's move at `level` for seat 0 of a two-player game; seat 1
// holds the unseen tiles when the bag is empty.
int choose(const std::string& lexicon, int level) {
    gFullList = lexicon;
    size_t slash = lexicon.find_last_of('/');
    gCommonList = (slash == std::string::npos ? std::string() : lexicon.substr(0, slash + 1)) + "common.daw";
    gDefaultOpen = gKivraHost.OpenLxdFile;
    gKivraHost.OpenLxdFile = open_graph;
    gLexidome.kivraSpace = gArena;
    gLexidome.kivraSpaceUsed = 0;
    if (!AllocateKivraSpace()) {
        std::fprintf(stderr, "kivra-moves: cannot read the word graphs %s and %s\n", gFullList.c_str(),
                     gCommonList.c_str());
        return 1;
    }

    int unseen[128] = {};
    for (const char* p = kInitialTiles; *p; ++p)
        ++unseen[static_cast<int>(*p)];
    for (auto& column : gLexidome.board)
        for (const BoardElement& e : column)
            if (e.tile != kNoTile)
                --unseen[e.wasABlank ? BLANK : e.tile];
    for (int i = 0; i < gLexidome.players[0].numTiles; ++i)
        --unseen[static_cast<int>(gLexidome.players[0].tiles[i])];
    std::string rest;
    for (const char* t = tiles; *t; ++t)
        for (int n = unseen[static_cast<int>(*t)]; n > 0; --n)
            rest += *t;
    gLexidome.numPlayers = 2;
    gLexidome.numTilesLeft = rest.size() > 7 ? static_cast<int32_t>(rest.size() - 7) : 0;
    gLexidome.players[0].level = static_cast<int8_t>(level);
    LexidomePlayer& other = gLexidome.players[1];
    std::memset(other.tiles, kNoTile, 7);
    other.tiles[7] = 0;
    other.level = 16;
    if (gLexidome.numTilesLeft == 0) {
        std::memcpy(other.tiles, rest.data(), rest.size());
        other.numTiles = static_cast<int8_t>(rest.size());
    }

    generate_moves(0, nullptr);
    move_struct* m = &bestyet[0];
    if (m->row != 0) {
        print_move(m);
    } else if (m->word[0]) {
        std::printf("exchange %s\n", m->word);
    } else {
        std::printf("pass\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string lexicon = LEXIDOME_DATA_ROOT "/lexidome/dat/wordlist.daw";
    int level = -1;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        if (std::strcmp(argv[i], "--lexicon") == 0 && i + 1 < argc) {
            lexicon = argv[++i];
        } else if (std::strcmp(argv[i], "--choose") == 0 && i + 1 < argc &&
                   (level = static_cast<int>(std::strtol(argv[i + 1], &end, 10)), *argv[i + 1] && !*end) &&
                   level >= 0 && level < kMaxLevels) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: kivra-moves [--lexicon FILE] [--choose LEVEL] < position\n"
                                 "       LEVEL 0 to 16\n");
            return 2;
        }
    }

    gLexidome = LexidomeGlobals{};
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

    if (level >= 0)
        return choose(lexicon, level);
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
