// Move simulation on 200 fixed mid-game positions: play-outs per second at
// PlyToSimulate 1 and 2. Each position's candidates are its rack's static
// list (as the screen takes them); one pass plays every candidate out once.
#include <benchmark/benchmark.h>

#include <cstring>

#include "kivra/kvrhost.h"
#include "kivra/lexidome.h"
#include "kivra/pattern_tables.h"
#include "kivra/score_leave.h"
#include "kivra/simulate.h"
#include "kivra/topten.h"
#include "tools/engine/gamerecord.h"
#include "engine.h"
#include "midgame.h"

namespace {

using midgame::Position;

// Runs once on success, and a failure leaves done false, so the next argument tries again. The
// pool is indexed by character code: each tile in kInitialTiles adds one to its entry, and the
// uint8_t cast keeps the index from going negative where char is signed.
bool set_up() {
    static bool done = false;
    if (done) return true;
    if (!bench_engine::start()) return false;
    gLexidome.numPlayers = 2;
    std::memset(pool, 0, sizeof pool);
    for (const char* p = kInitialTiles; *p; ++p) ++pool[static_cast<uint8_t>(*p)];
    done = !midgame::positions().empty();
    return done;
}

// Ends a simulation after a set number of callbacks. Starting from 10, the first nine calls leave
// the count positive and the tenth raises UserCancel; the test is <= 0, so a further call raises
// it again.
int32_t gCallsLeft;
void count_candidate() {
    if (--gCallsLeft <= 0) gSimulationOptions.UserCancel = 1;
}

void BM_SimulationPlayOuts(benchmark::State& state) {
    if (!set_up()) {
        state.SkipWithError("no generated word graph wordlist.daw");
        return;
    }
    gKivraHost.SD_DrawCallback = count_candidate;
    int64_t playOuts = 0;
    for (auto _ : state) {
        for (const Position& s : midgame::positions()) {
            state.PauseTiming();
            midgame::restore_board(s);
            std::strcpy(pro_rack, s.rack);
            stm = pro_rack;
            gLexidome.numTilesLeft = s.bag;
            top_filter = nullptr;
            // Board, rack, bag count and filter must be in place before this call, and the loop
            // below reads the bestyet and qmoves it leaves. All of it happens with the timing
            // paused.
            save_moves(pro_rack, top_ten);
            SimulateOptionStruct& o = gSimulationOptions;
            for (int16_t i = 0; i < qmoves; ++i) o.moves[i] = SimulationMove{bestyet[i], 0, 0};
            o.qsearch_moves = qmoves;
            o.PlyToSimulate = static_cast<int16_t>(state.range(0));
            o.UseDeepAnalyzers = 0;
            // The callback raised this flag at the end of the previous position. Left up, it would
            // meet the next SimulateMoves already cancelled.
            o.UserCancel = 0;
            gCallsLeft = qmoves;
            state.ResumeTiming();
            SimulateMoves();
            playOuts += qmoves;
        }
    }
    // Unhooked so that count_candidate cannot raise UserCancel in whatever benchmark runs next.
    gKivraHost.SD_DrawCallback = nullptr;
    state.SetItemsProcessed(playOuts);
    state.counters["playouts_per_s"] = benchmark::Counter(static_cast<double>(playOuts),
                                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulationPlayOuts)->Arg(1)->Arg(2)->ArgName("plies")->Unit(benchmark::kMillisecond);

}  // namespace
