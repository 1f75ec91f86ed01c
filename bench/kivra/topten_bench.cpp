// The static analysis of a rack on 200 fixed mid-game positions: the median
// time to value the 128 leaves of a rack, and of a whole save_moves (leaves,
// exchanges, generation into the candidate list, re-rating of the ten kept).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "engine.h"
#include "kivra/dawg.h"
#include "kivra/genmove.h"
#include "kivra/lexidome.h"
#include "kivra/pattern_tables.h"
#include "kivra/score_leave.h"
#include "kivra/topten.h"
#include "tools/engine/gamerecord.h"
#include "midgame.h"

namespace {

using midgame::Position;

// The engine has to start first: when it does not, the && keeps positions() from being called at
// all.
bool set_up() { return bench_engine::start() && !midgame::positions().empty(); }

// Rebuilds the globals a step works from, so that each one starts from the same state whatever the
// step before it changed. The tray is made last because it is built from the pro_rack copied just
// above.
void restore(const Position& s) {
    std::memset(pool, 0, sizeof pool);
    for (const char* p = kInitialTiles; *p; ++p) ++pool[static_cast<uint8_t>(*p)];
    gLexidome.numPlayers = 2;
    midgame::restore_board(s);
    std::strcpy(pro_rack, s.rack);
    stm = pro_rack;
    gLexidome.numTilesLeft = s.bag;
    top_filter = nullptr;
    make_tray(pro_rack);
}

// Times step once per position and reports the median. The restore runs inside the benchmark loop
// without a pause, so the framework's own time includes it and only median_us is the step alone.
template <typename Step>
void run(benchmark::State& state, Step step) {
    if (!set_up()) {
        state.SkipWithError("no generated word graph wordlist.daw");
        return;
    }
    std::vector<double> times;
    // Room for 64 passes over 200 positions, 12,800 samples. A longer run makes the vector grow,
    // but outside the two clock readings.
    times.reserve(200 * 64);
    for (auto _ : state) {
        for (const Position& s : midgame::positions()) {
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
        // The leaves' values are left in a global, so this marks it as used; it falls inside the
        // timed stretch.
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
