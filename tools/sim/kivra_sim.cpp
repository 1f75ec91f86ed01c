// kivra-sim: runs the engine's move simulation on a position read from
// standard input and prints what it found.
//
//   kivra-sim [--lexicon FILE] [--passes N] [--plies P] [--seed S] [--deep] < position
//
// Input: the position format of position_io.h (15 board rows, then the rack
// of the simulating side). The unseen tiles are the standard 100-tile set
// less the board and the rack; the opponent's racks are drawn from them. The
// candidates are the hint-level ones (at most ten); N passes (default 100)
// run over them, each candidate followed by P move pairs (default 1), with
// racks drawn by a generator seeded with S (default 1): the same seed gives
// the same output. With the bag empty the opponent holds the unseen tiles.
// --deep takes the candidates from the engine's analyzer for the tiles
// unseen instead (the static analysis from 17, the pre-endgame analyzer from
// 8 to 16, the endgame search below 8) and lets the play-outs use the
// endgame search and the pre-endgame analyzer in the same way.
//
// Output, best average first, one line per candidate:
//   row column direction word score average iterations
// as kivra-moves for a placement; an exchange reads 0 0 x and its tiles, a
// pass 0 0 p -. The score is in points, the average in points with one
// decimal (halves away from zero), iterations the play-outs of the candidate.
// Bad input or arguments: one line on stderr, exit code 2.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kivra/kvrglue.h"
#include "kivra/kvrhost.h"
#include "kivra/lexidome.h"
#include "kivra/simulate.h"
#include "kivra/topten.h"
#include "tools/engine/gamerecord.h"
#include "tools/moves/position_io.h"

namespace {

const char kProgram[] = "kivra-sim";

[[noreturn]] void Usage(const std::string& what) {
    std::fprintf(stderr,
                 "%s: %s (usage: kivra-sim [--lexicon FILE] [--passes N] [--plies P] "
                 "[--seed S] [--deep] < position)\n",
                 kProgram, what.c_str());
    std::exit(2);
}

// A whole number from lo to hi, or the usage line.
long Number(const char* option, const char* text, long lo, long hi) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno || end == text || *end || v < lo || v > hi)
        Usage(std::string(option) + " takes a number from " + std::to_string(lo) + " to " +
              std::to_string(hi));
    return v;
}

std::string gLexicon = LEXIDOME_DATA_ROOT "/lexidome/dat/wordlist.daw";
int32_t (*gDefaultOpen)(const char*, int32_t*, int32_t, int32_t);

// Both word graphs of the engine's start-up come from the one lexicon: the
// hint level and the play-outs read only the full list.
int32_t OpenLexicon(const char* fileName, int32_t* fileHandle, int32_t perms, int32_t where) {
    if (std::strcmp(fileName, "wordlist.daw") == 0 || std::strcmp(fileName, "common.daw") == 0)
        return gDefaultOpen(gLexicon.c_str(), fileHandle, perms, 1);
    return gDefaultOpen(fileName, fileHandle, perms, where);
}

std::mt19937 gDraws;
int32_t SeededRandom(int32_t n) {
    return n > 0 ? static_cast<int32_t>(gDraws() % static_cast<uint32_t>(n)) : 0;
}

// Ends the run after the asked number of passes: one call per candidate.
int64_t gCallsLeft;
void CountPass() {
    if (--gCallsLeft <= 0) gSimulationOptions.UserCancel = 1;
}

// Hundredths of a point as points with one decimal, rounded to the nearest
// tenth with halves away from zero.
std::string Tenths(int32_t hundredths) {
    const int64_t magnitude = hundredths < 0 ? -int64_t{hundredths} : hundredths;
    const int64_t tenths = (magnitude + 5) / 10;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%lld", hundredths < 0 && tenths ? "-" : "",
                  static_cast<long long>(tenths / 10), static_cast<long long>(tenths % 10));
    return text;
}

// The standard set must hold the board's and the rack's tiles.
void CheckTileCounts(const std::string& rack) {
    int counts[128];
    CountUnseenTiles(rack, counts);
    for (const char* t = tiles; *t; ++t)
        if (counts[static_cast<int>(*t)] < 0)
            FailInput(kProgram, 16,
                      std::string("the board and the rack hold more '") + *t +
                          "' tiles than the tile set");
}

// The tiles of the set that neither the board nor the rack holds.
void HoldTheUnseenTiles(LexidomePlayer& seat, const std::string& rack) {
    int counts[128];
    CountUnseenTiles(rack, counts);
    std::memset(seat.tiles, kNoTile, 7);
    int n = 0;
    for (const char* t = tiles; *t; ++t)
        for (int k = counts[static_cast<int>(*t)]; k > 0 && n < 7; --k) seat.tiles[n++] = *t;
    seat.numTiles = static_cast<int8_t>(n);
}

// The endgame search's limit, as for the computer's move.
constexpr int32_t kDeepSeconds = 120;

}  // namespace

int main(int argc, char** argv) {
    long passes = 100, plies = 1;
    uint32_t seed = 1;
    bool deep = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(a, "--lexicon") == 0 && hasValue)
            gLexicon = argv[++i];
        else if (std::strcmp(a, "--passes") == 0 && hasValue)
            passes = Number(a, argv[++i], 1, 1000000);
        else if (std::strcmp(a, "--plies") == 0 && hasValue)
            plies = Number(a, argv[++i], 1, 10);
        else if (std::strcmp(a, "--seed") == 0 && hasValue)
            seed = static_cast<uint32_t>(Number(a, argv[++i], 0, 4294967295L));
        else if (std::strcmp(a, "--deep") == 0)
            deep = true;
        else
            Usage(std::string("unknown or incomplete argument ") + a);
    }

    const std::string rack = ReadPosition(kProgram);
    if (rack.empty()) FailInput(kProgram, 16, "the simulating side holds at least one tile");
    CheckTileCounts(rack);
    int unseen = 100 - static_cast<int>(rack.size());
    for (auto& column : gLexidome.board)
        for (BoardElement& e : column) unseen -= e.tile != kNoTile ? 1 : 0;
    // Two seats; the opponent's rack is full whenever the tiles allow it, so
    // with the bag empty it holds the unseen tiles.
    gLexidome.numPlayers = 2;
    gLexidome.numTilesLeft = std::max(0, unseen - 7);
    if (gLexidome.numTilesLeft == 0) HoldTheUnseenTiles(gLexidome.players[1], rack);

    static char arena[KIVRA_ARENA_SIZE];
    gLexidome.kivraSpace = arena;
    gDefaultOpen = gKivraHost.OpenLxdFile;
    gKivraHost.OpenLxdFile = OpenLexicon;
    if (!AllocateKivraSpace()) {
        std::fprintf(stderr, "%s: cannot read the word graph %s\n", kProgram, gLexicon.c_str());
        return 2;
    }
    gDraws.seed(seed);
    GetCoreRandomHook = SeededRandom;

    if (deep) {
        // The analyses that analyzer picks by the tiles unseen, the endgame
        // search against the opponent's rack.
        copy_position();
        copy_rack(opp_rack, 1);
        analyzer(pro_rack, kDeepSeconds, 1);
    } else {
        generate_moves_for_seat(0, 1, nullptr);
    }
    SimulateOptionStruct& o = gSimulationOptions;
    for (int16_t i = 0; i < qmoves; ++i) o.moves[i] = SimulationMove{bestyet[i], 0, 0};
    o.qsearch_moves = qmoves;
    o.PlyToSimulate = static_cast<int16_t>(plies);
    o.UseDeepAnalyzers = deep ? 1 : 0;
    o.UserCancel = 0;
    gCallsLeft = int64_t{passes} * qmoves;
    gKivraHost.SD_DrawCallback = CountPass;
    SimulateMoves();

    // The last candidates of the last pass moved after its sort.
    std::vector<SimulationMove> results(o.moves, o.moves + o.qsearch_moves);
    auto total = [](const SimulationMove& c) {
        return c.move.score + c.move.rack_leave + c.move.position;
    };
    std::stable_sort(
        results.begin(), results.end(),
        [&](const SimulationMove& a, const SimulationMove& b) { return total(a) > total(b); });
    for (const SimulationMove& c : results) {
        const move_struct& m = c.move;
        const std::string average = Tenths(total(c));
        if (m.row == 0) {
            std::printf("0 0 %c %s %d %s %d\n", m.word[0] ? 'x' : 'p', m.word[0] ? m.word : "-",
                        m.score / 100, average.c_str(), c.iterations);
            continue;
        }
        int16_t row, column;
        canonical_square(m.row, m.column, &row, &column);
        std::printf("%d %d %c %s %d %s %d\n", row, column, m.row < 16 ? 'a' : 'd',
                    MoveWordWithBlanks(m).c_str(), m.score / 100, average.c_str(), c.iterations);
    }
    return 0;
}
