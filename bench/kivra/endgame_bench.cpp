// The endgame search over fixed positions: the first position with the bag
// empty in each of the self-play games from seeds 1 to 30 at the top level,
// on the generated word lists, with both racks cut to n tiles (2 to 7). Each
// search may run 400 iterations (its clock moves a second at every reading).
// Per search: the real time, the nodes taken from the pool (also per
// second), the iterations, the share stopped by proof (or for want of an
// alternative) and the collections the full pool forced.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "kivra/kvrglue.h"
#include "kivra/kvrhost.h"
#include "kivra/searcher.h"
#include "engine.h"
#include "tools/selfplay/selfplay.h"

namespace {

std::vector<LexidomeEngineRecord> gEndgames;

bool load_endgames() {
    if (!gEndgames.empty()) return true;
    if (!bench_engine::start()) return false;
    for (uint32_t seed = 1; seed <= 30; ++seed)
        for (const LexidomeEngineRecord& g : selfplay_positions(seed, 200))
            if (g.numTilesLeft == 0) {
                gEndgames.push_back(g);
                break;
            }
    return !gEndgames.empty();
}

int32_t gSeconds;
int32_t counting_clock() { return ++gSeconds; }

void BM_EndgameSearch(benchmark::State& state) {
    if (!load_endgames()) {
        state.SkipWithError("no word graphs in the data folder");
        return;
    }
    const auto tiles = static_cast<size_t>(state.range(0));
    int32_t (*savedClock)() = gKivraHost.CalendarSeconds;
    gKivraHost.CalendarSeconds = counting_clock;
    size_t i = 0;
    double nodes = 0, iterations = 0, proved = 0, collections = 0, searches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        selfplay_restore(gEndgames[i], 16);
        i = (i + 1) % gEndgames.size();
        copy_position();
        copy_rack(opp_rack, 1 - gLexidome.currentPlayer);
        if (std::strlen(pro_rack) > tiles) pro_rack[tiles] = 0;
        if (std::strlen(opp_rack) > tiles) opp_rack[tiles] = 0;
        passturn = 0;
        state.ResumeTiming();
        end_analyzer(pro_rack, 400);
        nodes += endgame_stats.nodes;
        iterations += endgame_stats.iterations;
        proved += endgame_stats.stop == kStoppedByProof || endgame_stats.stop == kStoppedNoAlternative;
        collections += endgame_stats.collections;
        ++searches;
    }
    gKivraHost.CalendarSeconds = savedClock;
    state.counters["nodes"] = benchmark::Counter(nodes / searches);
    state.counters["nodes_per_s"] = benchmark::Counter(nodes, benchmark::Counter::kIsRate);
    state.counters["iterations"] = benchmark::Counter(iterations / searches);
    state.counters["proved"] = benchmark::Counter(proved / searches);
    state.counters["collections"] = benchmark::Counter(collections / searches);
    state.SetLabel(std::to_string(tiles) + " tiles a rack");
}

BENCHMARK(BM_EndgameSearch)->DenseRange(2, 7)->Unit(benchmark::kMillisecond);

}  // namespace
