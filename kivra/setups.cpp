// Set-ups: corrections to the bounds of freshly added children for the
// squares their moves open, to the opponent (negative set-ups) or to the
// mover himself (positive set-ups).
#include <cstring>

#include "kivra/endgen.h"
#include "kivra/genmove.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/score_leave.h"
#include "kivra/topten.h"

#define KIVRA_MODULE "SETUPS"

int16_t opponents_mask;
int16_t setup_mask;
int32_t delta2;

namespace {

// The child being corrected by the opponent's replies: its running bounds,
// whether any reply exists and whether the best one goes out.
int32_t running_optim;
int32_t running_pessim;
bool reply_exists;
bool reply_goes_out;

}  // namespace

void figure_setups(node_struct* child, char* rackThatMoved, MoveHandler callback,
                   char* rackToMove) {
    move_struct m;
    real_move(&m, child);
    incremental_genmoves(&m, rackThatMoved, callback, rackToMove);
}

void generate_negative_setups(char* mover, char* opponent) {
    off_move = mover;
    on_move = opponent;
    make_tray(opponent);
    c_masks();
    loop_over_curnode(calc_his_setups);
}

void calc_his_setups(node_struct* p) {
    if (p->row == 0 || p->out || p->kids)
        return;
    running_optim = p->optim;
    running_pessim = p->pessim;
    reply_exists = false;
    reply_goes_out = false;
    opponents_mask = p->mask;
    figure_setups(p, off_move, negative_setup, on_move);
    p->optim = static_cast<int16_t>(running_optim);
    p->pessim = static_cast<int16_t>(running_pessim);
    if (reply_goes_out)
        p->o_out = -1;
    if (reply_exists)
        p->not_stuck = -1;
}

// A reply of the opponent through a square the child opened; off_move, the
// mover, holds what he kept after the child's move while it runs.
void negative_setup(move_struct* m) {
    reply_exists = true;
    int32_t optim, pessim;
    if (m->out) {
        optim = pessim = m->score + 2 * out_penalty(off_move);
    } else {
        int32_t up, down;
        int32_t d = duel(opponents_mask, m->mask, &up, &down);
        optim = m->score - d + down;
        pessim = m->score - d - up;
    }
    KIVRA_ASSERT(optim >= pessim);
    if (optim > running_optim) {
        running_optim = optim;
        reply_goes_out = m->out != 0;
    }
    if (pessim > running_pessim) {
        running_pessim = pessim;
        reply_goes_out = m->out != 0;
    }
}

void generate_positive_setups(char* mover, char* opponent) {
    off_move = opponent;
    on_move = mover;
    make_tray(mover);
    c_masks();
    loop_over_curnode(calc_my_setups);
}

void calc_my_setups(node_struct* p) {
    if (p->row == 0 || p->out || p->o_out || p->kids)
        return;
    std::memset(highmoves, 0, sizeof highmoves);
    figure_setups(p, on_move, positive_setup, on_move);
    int16_t depth1 = 8, depth2 = 8;
    if (p->not_stuck) {
        depth1 = 1;
        depth2 = 2;
    }
    int32_t delta1;
    figure_improvements(p, on_move, depth1, depth2, &delta1, &delta2, &setup_mask);
    p->pessim = static_cast<int16_t>(p->pessim - delta1);
    if (delta2 != 0)
        loop_over_curnode(setup2_plan);
}

// The mover's own follow-ups through the squares his move opens: the best
// score per leave mask.
void positive_setup(move_struct* m) {
    int mask = m->mask & 127;
    if (m->score > highmoves[mask])
        highmoves[mask] = m->score;
}

// A brother that keeps the tiles of the best two-move plan may play it too.
void setup2_plan(node_struct* child) {
    if (child->positive_setup < delta2 && !child->out && !child->o_out && !child->kids &&
        is_subleave(child->mask, setup_mask))
        child->positive_setup = static_cast<int16_t>(delta2);
}
