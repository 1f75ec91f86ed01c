// kivra-endgame: runs the endgame search for a position read from standard
// input and prints the root's candidates, best first.
//
// Input: 15 lines of 15 characters ('.' empty, a-z a tile, A-Z a blank
// standing for that letter; line 1 is board row 1), then the mover's rack,
// then the opponent's rack (a-z and '?', 1 to 7 tiles each). The bag is
// empty: board and racks hold the tiles of the standard set, or fewer.
// Output, one candidate per line: row column direction word score, as
// kivra-moves prints a move, or "pass 0"; then
//   value V nodes N seconds S
// with V the best candidate's final spread for the mover in whole points
// under the engine's model (its worst case, which is its value once the
// search has made it exact; 0 when the mover has no placement and passes
// without a search), N the nodes the search took from its pool and S the
// seconds it ran.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "kivra/dawg.h"
#include "kivra/kvrglue.h"
#include "kivra/lexidome.h"
#include "kivra/score.h"
#include "kivra/searcher.h"
#include "tools/engine/gamerecord.h"

namespace {

// The engine's arena, which its work tables are carved from.
alignas(8) char gArena[KIVRA_ARENA_SIZE];

[[noreturn]] void fail(int line, const std::string& what) {
    std::fprintf(stderr, "kivra-endgame: line %d: %s\n", line, what.c_str());
    std::exit(2);
}

int usage() {
    std::fprintf(stderr, "usage: kivra-endgame [--lexicon FILE] [--seconds N] < position\n");
    return 2;
}

bool read_line(std::string* s) {
    if (!std::getline(std::cin, *s)) return false;
    if (!s->empty() && s->back() == '\r') s->pop_back();
    return true;
}

void read_rack(int line, const char* whose, LexidomePlayer* seat) {
    std::string s;
    if (!read_line(&s)) fail(line, std::string("missing ") + whose + " rack");
    if (s.empty()) fail(line, std::string("the ") + whose + " rack is empty");
    if (s.size() > 7) fail(line, "a rack holds at most 7 tiles");
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || c == BLANK)) fail(line, "a rack tile is a-z or '?'");
    std::memset(seat->tiles, kNoTile, 7);
    seat->tiles[7] = 0;
    std::memcpy(seat->tiles, s.data(), s.size());
    seat->numTiles = static_cast<int8_t>(s.size());
}

void print_move(const move_struct& m, const char* rack) {
    if (m.row == 0) {
        std::printf("pass 0\n");
        return;
    }
    move_struct copy = m;
    char leave[8];
    score(&copy, rack, leave);  // where the scorer puts the blanks
    char word[16];
    std::strcpy(word, m.word);
    for (int t = 0; word[t]; ++t) {
        int column = m.column + t;
        bool blank = board[m.row][column]
                         ? square_value[m.row][column] == 0
                         : (kivraX1 && kivraY1 == column) || (kivraX2 && kivraY2 == column);
        if (blank) word[t] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[t])));
    }
    int16_t row, column;
    canonical_square(m.row, m.column, &row, &column);
    std::printf("%d %d %c %s %d\n", row, column, m.row < 16 ? 'a' : 'd', word, m.score / 100);
}

}  // namespace

int main(int argc, char** argv) {
    std::string lexicon = LEXIDOME_DATA_ROOT "/lexidome/dat/wordlist.daw";
    long seconds = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lexicon") == 0 && i + 1 < argc) {
            lexicon = argv[++i];
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            char* end = nullptr;
            seconds = std::strtol(argv[++i], &end, 10);
            if (!*argv[i] || *end || seconds < 0 || seconds > 86400) return usage();
        } else {
            return usage();
        }
    }

    gLexidome = LexidomeEngineRecord{};
    std::strcpy(gLexidome.initialTiles, kInitialTiles);
    gLexidome.numPlayers = 2;
    gLexidome.currentPlayer = 0;
    int counts[128] = {};
    for (const char* p = kInitialTiles; *p; ++p) ++counts[static_cast<int>(*p)];
    std::string s;
    bool any = false;
    for (int y = 0; y < 15; ++y) {
        if (!read_line(&s)) fail(y + 1, "missing board row (15 rows, then the two racks)");
        if (s.size() != 15) fail(y + 1, "a board row holds exactly 15 characters");
        for (int x = 0; x < 15; ++x) {
            char c = s[x];
            BoardElement& e = gLexidome.board[x][y];
            e.tile = kNoTile;
            if (c == '.') continue;
            if (c >= 'a' && c <= 'z') {
                e.tile = c;
            } else if (c >= 'A' && c <= 'Z') {
                e.tile = static_cast<char>(c - 'A' + 'a');
                e.wasABlank = 1;
            } else {
                fail(y + 1, "a square is '.', a-z or A-Z");
            }
            e.isStone = 1;
            any = true;
            char tile = e.wasABlank ? static_cast<char>(BLANK) : e.tile;
            if (--counts[static_cast<int>(tile)] < 0)
                fail(y + 1, std::string("more tiles '") + tile + "' than the tile set holds");
        }
    }
    // Every game covers the centre first; a board that does not can hold lines
    // no game reaches.
    if (any && gLexidome.board[7][7].tile == kNoTile)
        fail(8, "tiles on the board but none on the centre square");
    read_rack(16, "mover's", &gLexidome.players[0]);
    read_rack(17, "opponent's", &gLexidome.players[1]);
    for (int seat = 0; seat < 2; ++seat)
        for (const char* p = gLexidome.players[seat].tiles; *p; ++p)
            if (*p != kNoTile && --counts[static_cast<int>(*p)] < 0)
                fail(16 + seat, std::string("more tiles '") + *p + "' than the tile set holds");
    for (int line = 18; read_line(&s); ++line)
        if (!s.empty()) fail(line, "nothing may follow the two racks");

    lexicons[0].dawg = read_dawg(lexicon.c_str(), &lexicons[0].root_node);
    if (!lexicons[0].dawg) {
        std::fprintf(stderr, "kivra-endgame: cannot read the word graph %s\n", lexicon.c_str());
        return 1;
    }
    if (one_letter_words(lexicons[0].dawg, lexicons[0].root_node)) {
        std::fprintf(stderr, "kivra-endgame: the word graph %s holds words of one letter\n",
                     lexicon.c_str());
        return 1;
    }
    gLexidome.kivraSpace = gArena;
    if (!AllocateKivraTables()) {
        std::fprintf(stderr, "kivra-endgame: the engine's tables do not fit its arena\n");
        return 1;
    }

    copy_position();
    copy_rack(opp_rack, 1);
    passturn = 0;  // nothing is known of the turns before
    auto start = std::chrono::steady_clock::now();
    end_analyzer(pro_rack, static_cast<int32_t>(seconds));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (int16_t i = 0; i < qmoves; ++i) print_move(bestyet[i], pro_rack);
    // The best candidate's total is 100 x its best case + its worst case;
    // its best case is its value once the search has made it exact.
    int32_t value = qmoves > 0 ? (bestyet[0].score + bestyet[0].rack_leave) / 100 : 0;
    std::printf("value %d nodes %d seconds %.2f\n", value, endgame_stats.nodes, took);
    return 0;
}
