// The expansion of one node of the endgame search: the mover's ten best
// moves are judged first, all of them once ten exist, then the pass, the best
// move that empties the rack and the set-up corrections; every child is
// finished off last.
#include <cstring>

#include "kivra/endgen.h"
#include "kivra/genmove.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/score_leave.h"
#include "kivra/topten.h"

#define KIVRA_MODULE "ENDGEN"

char* on_move;
char* off_move;
int32_t highmoves[128];
int32_t moverisk[128];
int32_t best_opt[10];
int32_t best_pes[10];

void gen_setup(char* rack) {
    make_tray(rack);
    c_masks();
    qmoves = 0;
    std::memset(bestyet, 0, sizeof bestyet);
    std::memset(highmoves, 0, sizeof highmoves);
    std::memset(moverisk, 0, sizeof moverisk);
}

int16_t build_strategy(char* mover, char* opponent, move_struct* list) {
    gen_setup(mover);
    top_filter = nullptr;
    genmoves(e_top_moves);
    std::memcpy(list, bestyet, 10 * sizeof(move_struct));
    int16_t count = qmoves;
    build_eval(-1, mover);

    gen_setup(opponent);
    std::memset(static_cast<void*>(threat_array), 0, kThreatCount * sizeof(threat_struct));
    genmoves(e_threats);
    build_eval(0, opponent);

    make_block(make_threats(threat_array));
    return count;
}

void star_moves(char* mover, char* opponent) {
    search_break();
    expanding_node = curnode;
    if (transposition(curnode, mover, opponent))
        return;
    move_struct list[10];
    int16_t count = build_strategy(mover, opponent, list);
    if (count == 0) {
        if (pass_last()) {
            // Two passes in a row: the game is over with both racks counted.
            move_struct pass = {};
            pass.mask = 127;
            int32_t v = out_penalty(mover) - out_penalty(opponent);
            add_leaf(&pass, v, v);
        } else {
            add_pass(mover, opponent);
        }
        return;
    }

    gen_setup(mover);
    on_move = mover;
    off_move = opponent;
    for (int i = 0; i < 10; ++i)
        best_opt[i] = best_pes[i] = -INFINITYL;
    bestmove = move_struct{};
    top_filter = nullptr;
    for (int16_t i = 0; i < count; ++i) {
        set_tiles_played(&list[i]);
        strategic_eval(&list[i]);
    }
    if (count == 10) {
        // The ten best set the thresholds every other move must pass.
        reset_curnode();
        genmoves(strategic_eval);
    }
    move_struct pass = {};
    pass.mask = 127;
    tiles_played = 0;
    strategic_eval(&pass);
    if (bestmove.out)
        insert_out_play(&bestmove, opponent);

    generate_negative_setups(mover, opponent);
    generate_positive_setups(mover, opponent);
    KIVRA_ASSERT(on_move EQ mover AND off_move EQ opponent);
    loop_over_curnode(finish_up);
}

void insert_out_play(move_struct* m, char* opponent) {
    int32_t future = 2 * out_penalty(opponent);
    m->rack_leave = 0;
    m->position = -1;
    add_leaf(m, -future, -future);
}

void finish_up(node_struct* q) {
    q->pessim = static_cast<int16_t>(q->pessim - q->positive_setup);
    q->positive_setup = 0;
    KIVRA_ASSERT(q->not_stuck OR NOT q->o_out);
    search_break();
    int32_t gameOver = out_penalty(on_move) - out_penalty(off_move);
    if (q->row == 0 && pass_last()) {
        q->optim = q->pessim = static_cast<int16_t>(gameOver);
        return;
    }
    if (q->out || q->not_stuck || q->kids)
        return;
    // The opponent cannot reply: a pass ends the game, a placement leaves him
    // a forced pass.
    if (q->row == 0) {
        q->optim = q->pessim = static_cast<int16_t>(gameOver);
    } else {
        node_struct* parent = curnode;
        curnode = q;
        add_pass(off_move, on_move);
        curnode = parent;
    }
}

void reset_endgame_state() {
    on_move = off_move = nullptr;
    std::memset(highmoves, 0, sizeof highmoves);
    std::memset(moverisk, 0, sizeof moverisk);
    std::memset(best_opt, 0, sizeof best_opt);
    std::memset(best_pes, 0, sizeof best_pes);
    threat_list = nullptr;
    std::memset(static_cast<void*>(best_threats), 0, sizeof best_threats);
    std::memset(blocked, 0, sizeof blocked);
    opponents_mask = setup_mask = 0;
    delta2 = 0;
}
