// Time of one computer move (generate_moves and make_computer_move) at levels
// 0, 8, 15 and 16, over fixed positions: the game record before each of the
// first 20 turns of three self-play games from seeds 1 to 3 at the top level,
// on the generated word lists. Each position is put back before every move.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine.h"
#include "kivra/kvrglue.h"
#include "tools/selfplay/selfplay.h"

namespace {

std::vector<LexidomeEngineRecord> gRecords;

bool load_records() {
    if (!gRecords.empty()) return true;
    if (!bench_engine::start()) return false;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        std::vector<LexidomeEngineRecord> kept = selfplay_positions(seed, 20);
        gRecords.insert(gRecords.end(), kept.begin(), kept.end());
    }
    return !gRecords.empty();
}

void BM_ComputerMove(benchmark::State& state) {
    if (!load_records()) {
        state.SkipWithError("no word graphs in the data folder");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        selfplay_restore(gRecords[i], level);
        i = (i + 1) % gRecords.size();
        state.ResumeTiming();
        generate_moves(0, nullptr);
        benchmark::DoNotOptimize(make_computer_move());
    }
    state.SetLabel("level " + std::to_string(level));
}

BENCHMARK(BM_ComputerMove)->Arg(0)->Arg(8)->Arg(15)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
