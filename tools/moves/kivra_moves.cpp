// kivra-moves: prints every placement the move generator delivers for a
// position read from standard input, in delivery order; with --choose LEVEL,
// the one move the engine chooses for the computer at that level instead.
//
// Input: the position format of position_io.h (15 board rows, then the rack).
// Output, one move per line: row column direction word score, with row and
// column of the first letter counted from 1, direction a (across) or d
// (down), the whole main word with blanks in upper case, the score in points.
// A chosen exchange prints as "exchange LETTERS" (a blank as '?'), a pass as
// "pass". The choice is made as in a two-player game whose unseen tiles (the
// opponent's rack and the bag) are the standard set less the board and the
// rack; levels 0 and 1 play from "common.daw" in the word list's folder.
//
// Exit status 0; 2 for bad input (arguments, the position, a word graph that
// is missing, empty, not a word graph or damaged), naming the cause.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kivra/dawg.h"
#include "kivra/genmove.h"
#include "kivra/kvrglue.h"
#include "kivra/kvrhost.h"
#include "kivra/lexidome.h"
#include "position_io.h"
#include "tools/engine/gamerecord.h"

namespace {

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

// 1 when the graph at path can be used; else says why on standard error.
// With `whole`, a graph holding words of one letter is refused too, as the
// engine's start-up stops on one.
int usable_graph(const std::string& path, bool whole) {
    uint32_t root = 0;
    uint32_t* nodes = read_dawg(path.c_str(), &root);
    if (!nodes) {
        std::fprintf(stderr, "kivra-moves: the word graph %s is %s\n", path.c_str(),
                     dawg_refusal_text(dawg_refusal));
        return 0;
    }
    const bool oneLetter = whole && one_letter_words(nodes, root);
    gKivraHost.FreeLxdMem(nodes);
    if (oneLetter) {
        std::fprintf(stderr, "kivra-moves: the word graph %s holds words of one letter\n", path.c_str());
        return 0;
    }
    return 1;
}

void print_move(move_struct* m) {
    const std::string word = MoveWordWithBlanks(*m);
    int16_t row, column;
    canonical_square(m->row, m->column, &row, &column);
    std::printf("%d %d %c %s %d\n", row, column, m->row < 16 ? 'a' : 'd', word.c_str(), m->score / 100);
}

// The computer's move at `level` for seat 0 (holding `rack`) of a two-player
// game; seat 1 holds the unseen tiles when the bag is empty.
int choose(const std::string& lexicon, int level, const std::string& rack) {
    gFullList = lexicon;
    size_t slash = lexicon.find_last_of('/');
    gCommonList = (slash == std::string::npos ? std::string() : lexicon.substr(0, slash + 1)) +
                  "common.daw";
    if (!usable_graph(gFullList, true) || !usable_graph(gCommonList, true)) return 2;
    gDefaultOpen = gKivraHost.OpenLxdFile;
    gKivraHost.OpenLxdFile = open_graph;
    gLexidome.kivraSpace = gArena;
    gLexidome.kivraSpaceUsed = 0;
    if (!AllocateKivraSpace()) {
        std::fprintf(stderr, "kivra-moves: cannot read the word graphs %s and %s\n", gFullList.c_str(),
                     gCommonList.c_str());
        return 1;
    }

    int unseen[128];
    CountUnseenTiles(rack, unseen);
    std::string rest;
    for (const char* t = tiles; *t; ++t)
        for (int n = unseen[static_cast<int>(*t)]; n > 0; --n) rest += *t;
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
                   (level = static_cast<int>(std::strtol(argv[i + 1], &end, 10)),
                    *argv[i + 1] && !*end) &&
                   level >= 0 && level < kMaxLevels) {
            ++i;
        } else {
            std::fprintf(stderr,
                         "usage: kivra-moves [--lexicon FILE] [--choose LEVEL] < position\n"
                         "       LEVEL 0 to 16\n");
            return 2;
        }
    }

    const std::string rack = ReadPosition("kivra-moves");
    if (level >= 0) return choose(lexicon, level, rack);
    lexicons[0].dawg = read_dawg(lexicon.c_str(), &lexicons[0].root_node);
    if (!lexicons[0].dawg) {
        std::fprintf(stderr, "kivra-moves: the word graph %s is %s\n", lexicon.c_str(),
                     dawg_refusal_text(dawg_refusal));
        return 2;
    }
    copy_position();
    make_tray(pro_rack);
    genmoves(print_move);
    return 0;
}
