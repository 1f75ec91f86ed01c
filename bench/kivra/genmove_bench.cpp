// Move generation on 200 fixed mid-game positions: moves generated and scored
// per second, and the median time of one whole generation.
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
#include "lxdsrc/public.h"

namespace {

struct Snapshot {
    char board[32][17];
    int16_t square_value[32][17];
    char rack[8];
};

std::vector<Snapshot> gPositions;
int64_t gMoves;
int64_t gScoreSum;
move_struct gBest;

void count_move(move_struct* m) {
    ++gMoves;
    gScoreSum += m->score;
}

void keep_best(move_struct* m) {
    if (m->score > gBest.score)
        gBest = *m;
}

bool load_positions() {
    if (!gPositions.empty())
        return true;
    const std::string path = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat/wordlist.daw";
    lexicons[0].dawg = read_dawg(path.c_str(), &lexicons[0].root_node);
    if (!lexicons[0].dawg)
        return false;
    std::mt19937 rng(20261219);
    const std::string tiles_set =
        "aaaaaaaaabbccddddeeeeeeeeeeeeffggghhiiiiiiiiijkllllmmnnnnnnooooooooppqrrrrrr"
        "ssssttttttuuuuvvwwxyyz??";
    while (gPositions.size() < 200) {
        std::memset(board, 0, sizeof board);
        std::memset(square_value, 0, sizeof square_value);
        std::string bag = tiles_set;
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
                Snapshot s;
                std::memcpy(s.board, board, sizeof board);
                std::memcpy(s.square_value, square_value, sizeof square_value);
                std::strcpy(s.rack, rack);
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

void restore(const Snapshot& s) {
    std::memcpy(board, s.board, sizeof board);
    std::memcpy(square_value, s.square_value, sizeof square_value);
    make_tray(s.rack);
}

void BM_GenerateMidGame(benchmark::State& state) {
    if (!load_positions()) {
        state.SkipWithError("no generated word graph wordlist.daw");
        return;
    }
    std::vector<double> times;
    times.reserve(200 * 64);
    int64_t moves = 0;
    for (auto _ : state) {
        for (const Snapshot& s : gPositions) {
            restore(s);
            gMoves = 0;
            auto t0 = std::chrono::steady_clock::now();
            genmoves(count_move);
            auto t1 = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            moves += gMoves;
        }
    }
    benchmark::DoNotOptimize(gScoreSum);
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["moves/position"] =
        static_cast<double>(moves) / static_cast<double>(state.iterations() * gPositions.size());
    state.counters["median_us"] = times[times.size() / 2];
}
BENCHMARK(BM_GenerateMidGame)->Unit(benchmark::kMillisecond);

}  // namespace
