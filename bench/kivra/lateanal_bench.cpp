// The pre-endgame analyzer over fixed positions: in each of the self-play
// games from seeds 1 to 30 at the top level, on the generated word lists, the
// first position whose side to move sees 8, 12 or 16 tiles unseen (the
// opponent's seven and 1, 5 or 9 in the bag). Per late_analyzer call, with
// take_your_time 0 (as the play-outs ask) and 1: the real time, the primary
// threats found and the categories counted.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine.h"
#include "kivra/kvrglue.h"
#include "kivra/lateanal.h"
#include "tools/selfplay/selfplay.h"

namespace {

std::vector<LexidomeEngineRecord> gPositions[17];

bool load_positions(int unseen) {
    if (!gPositions[unseen].empty()) return true;
    if (!bench_engine::start()) return false;
    for (uint32_t seed = 1; seed <= 30; ++seed)
        for (const LexidomeEngineRecord& g : selfplay_positions(seed, 200))
            if (g.numTilesLeft == unseen - 7) {
                gPositions[unseen].push_back(g);
                break;
            }
    return !gPositions[unseen].empty();
}

void BM_LateAnalyzer(benchmark::State& state) {
    const auto unseen = static_cast<int>(state.range(0));
    const auto takeYourTime = static_cast<int16_t>(state.range(1));
    if (!load_positions(unseen)) {
        state.SkipWithError("no word graphs in the data folder");
        return;
    }
    const std::vector<LexidomeEngineRecord>& positions = gPositions[unseen];
    size_t i = 0;
    double threats = 0, cats = 0, calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        selfplay_restore(positions[i], 16);
        i = (i + 1) % positions.size();
        copy_position();
        state.ResumeTiming();
        late_analyzer(pro_rack, takeYourTime);
        state.PauseTiming();
        int n = 0;
        for (threat_struct* t = primary_threat_array; t; t = t->next) ++n;
        threats += n;
        cats += q_categories;
        ++calls;
        state.ResumeTiming();
    }
    state.counters["threats"] = benchmark::Counter(threats / calls);
    state.counters["categories"] = benchmark::Counter(cats / calls);
    state.SetLabel(std::to_string(unseen) + " unseen, " + std::to_string(positions.size()) +
                   " positions");
}

BENCHMARK(BM_LateAnalyzer)
    ->ArgsProduct({{8, 12, 16}, {0, 1}})
    ->ArgNames({"unseen", "take_your_time"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
