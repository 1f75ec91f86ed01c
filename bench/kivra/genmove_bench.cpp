// Move generation on the 200 fixed mid-game positions: moves generated and
// scored per second, and the median time of one whole generation; over every
// rack (/0), the racks without a blank (/1) and those with one or two (/2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "kivra/genmove.h"
#include "kivra/lexidome.h"
#include "midgame.h"

namespace {

using midgame::Position;

// The callback is handed only the move, so its tallies live in these globals. gMoves restarts
// before each generation, while gScoreSum runs on for the whole process.
int64_t gMoves;
int64_t gScoreSum;

void count_move(move_struct* m) {
    ++gMoves;
    gScoreSum += m->score;
}

void BM_GenerateMidGame(benchmark::State& state) {
    const std::vector<Position>& all = midgame::positions();
    if (all.empty()) {
        state.SkipWithError("no generated word graph wordlist.daw");
        return;
    }
    const auto which = static_cast<midgame::Racks>(state.range(0));
    std::vector<const Position*> positions;
    // Chosen before the timed loop, so the filtering costs nothing there. Of the 200 positions 50
    // hold one blank and 10 hold two, so /2 covers 60 and /1 the other 140.
    for (const Position& s : all)
        if (midgame::covers(which, s)) positions.push_back(&s);
    std::vector<double> times;
    times.reserve(positions.size() * 64);
    int64_t moves = 0;
    for (auto _ : state) {
        for (const Position* s : positions) {
            midgame::restore_board(*s);
            make_tray(s->rack);
            gMoves = 0;
            // These two readings bracket genmoves alone, so median_us leaves out restoring the
            // board and the tray. The framework's own clock is not paused, so its time and the
            // moves/s rate include both.
            auto t0 = std::chrono::steady_clock::now();
            genmoves(count_move);
            auto t1 = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            moves += gMoves;
        }
    }
    benchmark::DoNotOptimize(gScoreSum);
    // Only the middle element needs its sorted place. With /0 one iteration gives 200 samples and
    // index 100 picks the upper of the two middle ones.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves),
                                                   benchmark::Counter::kIsRate);
    // The divisor is the number of generations run: three iterations over 60 positions make 180.
    state.counters["moves/position"] = static_cast<double>(moves) /
                                       static_cast<double>(state.iterations() * positions.size());
    state.counters["median_us"] = times[times.size() / 2];
    state.SetLabel(which == midgame::kAllRacks  ? "all racks"
                   : which == midgame::kNoBlank ? "racks without a blank"
                                                : "racks with a blank");
}
BENCHMARK(BM_GenerateMidGame)
    ->Arg(midgame::kAllRacks)
    ->Arg(midgame::kNoBlank)
    ->Arg(midgame::kWithBlank)
    ->Unit(benchmark::kMillisecond);

}  // namespace
