#include "kivra/simulate.h"

#include <cstring>

#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/kvrhost.h"
#include "kivra/topten.h"

#define KIVRA_MODULE "SIMULATE"

SimulateOptionStruct gSimulationOptions;

namespace {

// A side of a play-out: its rack is pro_rack or opp_rack itself, so that
// game_over, tiles_off_board and the analyses see both sides as they stand.
struct Side {
    char* rack;
    int32_t score;
    int32_t last_leave;
};

int32_t total_of(const move_struct& m) { return m.score + m.rack_leave + m.position; }

// The side to move makes the engine's choice for it and refills its rack.
void play_engine_move(Side& side) {
    stm = side.rack;
    save_best(side.rack);
    move_struct m = bestmove;
    make_tray(side.rack);
    make_move(&m, side.rack);
    fill_rack(side.rack);
    side.score += m.score;
    side.last_leave = m.rack_leave;
}

}  // namespace

void SimulateMoves() {
    top_filter = nullptr;
    // Without a candidate no pass ever reaches the screen's callback, so no
    // cancel could be seen.
    if (gSimulationOptions.qsearch_moves <= 0)
        return;
    char saved_pro[sizeof pro_rack], saved_opp[sizeof opp_rack];
    int8_t saved_tray[sizeof tray];
    std::memcpy(saved_pro, pro_rack, sizeof pro_rack);
    std::memcpy(saved_opp, opp_rack, sizeof opp_rack);
    std::memcpy(saved_tray, tray, sizeof tray);
    int16_t saved_passturn = passturn;

    std::memcpy(opp_rack, pro_rack, sizeof opp_rack);
    random_racks(iterate_over_moves);

    // A pass or exchange inside the play-outs must not reach the next real
    // analysis, which reads passturn as the opponent's last turn.
    passturn = saved_passturn;
    std::memcpy(pro_rack, saved_pro, sizeof pro_rack);
    std::memcpy(opp_rack, saved_opp, sizeof opp_rack);
    std::memcpy(tray, saved_tray, sizeof tray);
    stm = pro_rack;
}

void random_racks(RackCallback f) {
    for (;;) {
        pro_rack[0] = 0;  // the opponent's old tiles are unseen again
        char rack[8] = "";
        fill_rack(rack);
        if (deduction_match(rack) && f(rack, 1))
            return;
    }
}

int16_t iterate_over_moves(char* rack, int32_t weight) {
    SimulateOptionStruct& o = gSimulationOptions;
    const int32_t depth = 2 * o.PlyToSimulate;
    KIVRA_ASSERT(weight == 1);
    char saved_board[sizeof board];
    int16_t saved_values[32][17];
    char saved_opp[sizeof opp_rack], saved_pro[sizeof pro_rack];
    std::memcpy(saved_board, board, sizeof board);
    std::memcpy(saved_values, square_value, sizeof square_value);
    std::memcpy(saved_opp, opp_rack, sizeof opp_rack);
    std::memcpy(saved_pro, pro_rack, sizeof pro_rack);
    const int16_t saved_passturn = passturn;

    for (int16_t i = 0; i < o.qsearch_moves && !o.UserCancel; ++i) {
        SimulationMove& c = o.moves[i];
        Side S{opp_rack, 0, 0};
        Side O{pro_rack, 0, 0};
        c.iterations += 1;

        move_struct candidate = c.move;
        stm = S.rack;
        make_tray(S.rack);
        make_move(&candidate, S.rack);
        S.score += c.move.score;
        S.last_leave = c.move.rack_leave;

        Strncpy0(O.rack, rack, sizeof pro_rack);
        fill_rack(S.rack);

        // The opponent moves first, then the simulating side, alternately.
        for (int32_t d = 0; d < depth && !game_over(); ++d)
            play_engine_move(d % 2 == 0 ? O : S);

        if (!game_over()) {
            S.score += S.last_leave;
            O.score += O.last_leave;
        } else if (!O.rack[0]) {
            O.score += 2 * out_penalty(S.rack);
        } else if (!S.rack[0]) {
            S.score += 2 * out_penalty(O.rack);
        } else {
            // Ended by turns that scored nothing.
            O.score += out_penalty(S.rack);
            S.score += out_penalty(O.rack);
        }
        c.net += S.score - O.score;

        std::memcpy(board, saved_board, sizeof board);
        std::memcpy(square_value, saved_values, sizeof square_value);
        std::memcpy(opp_rack, saved_opp, sizeof opp_rack);
        passturn = saved_passturn;

        // The list is re-sorted right after candidate 0, and the pass goes
        // on with entry 1 of the new order.
        DisplaySimulationResults(i == 0 ? 1 : 0);
    }

    std::memcpy(pro_rack, saved_pro, sizeof pro_rack);
    stm = pro_rack;
    return o.UserCancel;
}

void save_best(char* rack) {
    make_tray(rack);
    int8_t unseen[128];
    const int16_t n = make_unseen(unseen);
    const bool deep = gSimulationOptions.UseDeepAnalyzers != 0;
    // An analyzer that is not installed leaves the static analysis to decide.
    if (deep && n < 8 && end_analyzer_hook)
        end_analyzer_hook(rack, 120);
    else if (deep && n >= 8 && n <= 16 && late_analyzer_hook)
        late_analyzer_hook(rack, 0);
    else
        save_moves(rack, top_ten);
    bestmove = qmoves > 0 ? bestyet[0] : move_struct{};
}

void save_bestmove(move_struct* m) {
    if (total_of(*m) > total_of(bestmove))
        bestmove = *m;
}

void DisplaySimulationResults(int16_t do_sort) {
    SimulateOptionStruct& o = gSimulationOptions;
    KIVRA_ASSERT(MAX_SIMULATION_MOVES >= gSimulationOptions.qsearch_moves);
    for (int16_t i = static_cast<int16_t>(o.qsearch_moves - 1); i >= 0; --i) {
        SimulationMove& c = o.moves[i];
        const int64_t n = c.iterations ? c.iterations : 1;
        if (c.net > 2000000000 || c.net < -2000000000)
            o.UserCancel = 1;
        const int64_t average = (c.net + n / 2) / n;
        c.move.position = static_cast<int32_t>(average - c.move.rack_leave - c.move.score);
    }
    if (do_sort) {
        // Descending by total; equal totals keep their order.
        for (int16_t i = 1; i < o.qsearch_moves; ++i) {
            const SimulationMove x = o.moves[i];
            int16_t j = i;
            for (; j > 0 && total_of(o.moves[j - 1].move) < total_of(x.move); --j)
                o.moves[j] = o.moves[j - 1];
            o.moves[j] = x;
        }
    }
    if (gKivraHost.SD_DrawCallback)
        gKivraHost.SD_DrawCallback();
}

int16_t deduction_match(char*) { return -1; }

void reset_simulation_state() { std::memset(&gSimulationOptions, 0, sizeof gSimulationOptions); }
