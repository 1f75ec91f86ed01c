// The static analysis of a rack on 200 fixed mid-game positions: the median
// time to value the 128 leaves of a rack, and of a whole save_moves (leaves,
// exchanges, generation into the candidate list, re-rating of the ten kept).
//
// The positions come from games played from a fixed seed, each turn the
// highest-scoring move, on the generated "wordlist.daw"; positions after turns
// 4 to 13 of 20 games are kept.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kivra/dawg.h"
#include "kivra/genmove.h"
#include "kivra/lexidome.h"
#include "kivra/pattern_tables.h"
#include "kivra/score_leave.h"
#include "kivra/topten.h"
#include "lxdsrc/public.h"

namespace {

struct Position {
    char board[32][17];
    int16_t square_value[32][17];
    char rack[8];
    int32_t bag;
};

const char kTileSet[] =
    "aaaaaaaaabbccddddeeeeeeeeeeeeffggghhiiiiiiiiijkllllmmnnnnnnooooooooppqrrrrrr"
    "ssssttttttuuuuvvwwxyyz??";

std::vector<Position> gPositions;
char gArena[KIVRA_ARENA_SIZE];
move_struct gBest;

void keep_best(move_struct* m) {
    if (m->score > gBest.score)
        gBest = *m;
}

bool set_up() {
    if (!gPositions.empty())
        return true;
    if (!lexicons[0].dawg) {
        const std::string path = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat/wordlist.daw";
        lexicons[0].dawg = read_dawg(path.c_str(), &lexicons[0].root_node);
        if (!lexicons[0].dawg)
            return false;
    }
    gLexidome.kivraSpace = gArena;
    gLexidome.kivraSpaceUsed = 0;
    gLexidome.numPlayers = 2;
    pattern_tables_init(nullptr);
    if (!make_scoreval())
        return false;
    std::memset(pool, 0, sizeof pool);
    for (const char* p = kTileSet; *p; ++p)
        ++pool[static_cast<uint8_t>(*p)];

    std::mt19937 rng(20261219);
    while (gPositions.size() < 200) {
        std::memset(board, 0, sizeof board);
        std::memset(square_value, 0, sizeof square_value);
        std::string bag = kTileSet;
        std::shuffle(bag.begin(), bag.end(), rng);
        char rack[8] = {};
        for (int turn = 0; turn < 14 && gPositions.size() < 200; ++turn) {
            size_t n = std::strlen(rack);
            while (n < 7 && !bag.empty()) {
                rack[n++] = bag.back();
                bag.pop_back();
            }
            rack[n] = 0;
            if (turn >= 4) {
                Position s;
                std::memcpy(s.board, board, sizeof board);
                std::memcpy(s.square_value, square_value, sizeof square_value);
                std::strcpy(s.rack, rack);
                s.bag = static_cast<int32_t>(bag.size());
                gPositions.push_back(s);
            }
            make_tray(rack);
            gBest = move_struct{};
            genmoves(keep_best);
            if (gBest.row == 0)
                break;
            make_tray(rack);
            move_struct m = gBest;
            make_move(&m, rack);
        }
    }
    return true;
}

void restore(const Position& s) {
    std::memcpy(board, s.board, sizeof board);
    std::memcpy(square_value, s.square_value, sizeof square_value);
    std::strcpy(pro_rack, s.rack);
    stm = pro_rack;
    gLexidome.numTilesLeft = s.bag;
    top_filter = nullptr;
    make_tray(pro_rack);
}

template <typename Step>
void run(benchmark::State& state, Step step) {
    if (!set_up()) {
        state.SkipWithError("no generated word graph wordlist.daw");
        return;
    }
    std::vector<double> times;
    times.reserve(200 * 64);
    for (auto _ : state) {
        for (const Position& s : gPositions) {
            restore(s);
            auto t0 = std::chrono::steady_clock::now();
            step();
            auto t1 = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    state.counters["median_us"] = times[times.size() / 2];
}

void BM_RackLeaves(benchmark::State& state) {
    run(state, [] {
        c_rack_leaves();
        benchmark::DoNotOptimize(evaluation);
    });
}
BENCHMARK(BM_RackLeaves)->Unit(benchmark::kMillisecond);

void BM_SaveMoves(benchmark::State& state) {
    run(state, [] {
        save_moves(pro_rack, top_ten);
        benchmark::DoNotOptimize(bestyet);
    });
}
BENCHMARK(BM_SaveMoves)->Unit(benchmark::kMillisecond);

}  // namespace
