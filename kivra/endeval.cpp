// Judging moves in the endgame expansion: the generation handlers that
// collect the mover's best moves and the opponent's threats, and the bounds
// of one of the mover's moves against every threat it does not block.
#include <cstring>

#include "kivra/endgen.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/score_leave.h"
#include "kivra/topten.h"

#define KIVRA_MODULE "ENDEVAL"

namespace {

// The best and second-best score per leave mask.
void record_score(const move_struct* m) {
    int mask = m->mask & 127;
    if (m->score > highmoves[mask]) {
        moverisk[mask] = highmoves[mask];
        highmoves[mask] = m->score;
    } else if (m->score > moverisk[mask]) {
        moverisk[mask] = m->score;
    }
}

// Puts v into a list sorted high to low whose length is qmoves (at most 10),
// before the first lower entry; a place beyond the tenth is dropped.
void insert_value(int32_t* list, int32_t v) {
    int i = 0;
    while (i < qmoves && list[i] >= v)
        ++i;
    if (i >= 10)
        return;
    int last = qmoves < 10 ? qmoves : 9;
    std::memmove(&list[i + 1], &list[i], static_cast<size_t>(last - i) * sizeof *list);
    list[i] = v;
}

}  // namespace

void e_top_moves(move_struct* m) {
    if (!good_enough(m))
        return;
    KIVRA_ASSERT(m->rack_leave EQ 0);
    record_score(m);
    top_ten(m);
}

void e_threats(move_struct* m) {
    top_filter = nullptr;
    if (!good_enough(m))
        return;
    int mask = m->mask & 127;
    threat_struct* pair = &threat_array[2 * mask];
    if (m->score > highmoves[mask]) {
        pair[1] = pair[0];
        move_to_threat(&pair[0], m);
        moverisk[mask] = highmoves[mask];
        highmoves[mask] = m->score;
    } else if (m->score > moverisk[mask]) {
        move_to_threat(&pair[1], m);
        moverisk[mask] = m->score;
    }
    // A reply that goes out ranks above others of its score.
    if (m->out)
        m->rack_leave = 20;
    top_filter = single_spot;
    top_ten(m);
}

int16_t best_strategy(move_struct* m, int32_t* optimThreshold, int32_t* pessimThreshold,
                      int16_t* o_out, int16_t* opponent_plays) {
    *o_out = 0;
    int16_t pruned = 0;
    blocking_init();
    int32_t optim = INFINITYL, pessim = INFINITYL;
    threat_struct* previous = nullptr;
    for (threat_struct* q = threat_list; q; previous = q, q = q->next) {
        if (threat_blocked(q, m))
            continue;
        int32_t optimistic, pessimistic;
        if (q->out) {
            // He goes out: the mover is left with the tiles the move keeps.
            optimistic = pessimistic = m->score - q->score - 2 * mask_tile_sum[m->mask & 127];
            *o_out = -1;
        } else {
            int32_t up, down;
            int32_t base = duel(m->mask, q->mask, &up, &down) + m->score - q->score;
            optimistic = base + up;
            pessimistic = base - down;
        }
        if (optimistic < optim)
            optim = optimistic;
        if (pessimistic < pessim)
            pessim = pessimistic;
        if (*optimThreshold > optim && *pessimThreshold > pessim) {
            // This threat refutes the move; it will refute the next ones
            // fastest from the front of the list.
            if (previous) {
                previous->next = q->next;
                q->next = threat_list;
                threat_list = q;
            }
            pruned = -1;
            break;
        }
    }
    if (optim == INFINITYL) {
        // No threat survives: the opponent cannot reply.
        int32_t up, down;
        int32_t s = stuck_eval(m->mask, &up, &down) + m->score;
        optim = s + up;
        pessim = s - down;
        *opponent_plays = 0;
    } else {
        *opponent_plays = -1;
    }
    *optimThreshold = optim;
    *pessimThreshold = pessim;
    return pruned;
}

void strategic_eval(move_struct* m) {
    if (tiles_played == 1 && m->row >= 16 && !good_enough(m))
        return;
    if (m->out) {
        // Only the best move that empties the rack becomes a child, after
        // the others. One that scores nothing still goes out.
        if (!bestmove.out || m->score > bestmove.score)
            bestmove = *m;
        return;
    }
    int32_t optim = best_opt[9], pessim = best_pes[9];
    int16_t o_out, plays;
    if (best_strategy(m, &optim, &pessim, &o_out, &plays))
        return;
    insert_value(best_opt, optim);
    insert_value(best_pes, pessim);
    if (qmoves < 10)
        ++qmoves;
    if (m->row == 0) {
        // He may pass too and end the game with both racks counted.
        int32_t v = out_penalty(off_move) - out_penalty(on_move);
        if (v < pessim)
            pessim = v;
        if (v < optim)
            optim = v;
    } else {
        optim -= m->score;
        pessim -= m->score;
    }
    m->rack_leave = o_out;
    m->position = plays;
    add_leaf(m, -pessim, -optim);
}
