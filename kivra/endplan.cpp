// Endgame plans: for every subset of a rack and 0 to 8 turns, what its holder
// can score by a sequence of his best moves on the present board, what he is
// left with, and how much of it hangs on one move that could be blocked; and
// the race of the mover's plan against the opponent's.
#include <cstring>

#include "kivra/endgen.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/score_leave.h"

#define KIVRA_MODULE "ENDPLAN"

namespace {

// One transition of a plan: play the tiles `rack`, keep `diff`.
struct SUBRACK {
    int16_t diff;
    int16_t rack;
};
constexpr int kMaxSubracks = 2200;  // 3^7 = 2187 pairs of a subset and a subset of it
SUBRACK subracks[kMaxSubracks];

int16_t empty_bits(const char* r) {
    int length = static_cast<int>(std::strlen(r));
    return static_cast<int16_t>(128 - (1 << (length < 7 ? length : 7)));
}

// What a plan is worth to choose by: its points, less twice what is still
// held and 24 more while it does not go out.
int32_t merit(int32_t eval, int32_t leave) { return leave ? eval - (2 * leave + 24) : eval; }

}  // namespace

int16_t build_eval(int16_t on, const char* r) {
    int16_t(*eval)[kPlanTurns] = on ? on_eval : off_eval;
    int16_t(*leave)[kPlanTurns] = on ? on_leave : off_leave;
    int16_t(*risk)[kPlanTurns] = on ? on_risk : off_risk;
    xpose_highmoves(r);

    const int16_t empty = empty_bits(r);
    int16_t subsets[128];
    int n = 0;
    for (int16_t i = 0; i < ok_mask_count; ++i) {
        int16_t j = ok_masks[i];
        if ((j & empty) != empty)
            continue;
        KIVRA_ASSERT(is_subleave(127, j));
        subsets[n++] = j;
    }
    // A subset's own subsets follow it in the descending order of the masks.
    int start[129];
    int count = 0;
    for (int a = 0; a < n; ++a) {
        start[a] = count;
        for (int b = a; b < n; ++b) {
            int16_t i = subsets[a], k = subsets[b];
            if (highmoves[k] == 0 || !is_subleave(i, k) || count == kMaxSubracks)
                continue;
            subracks[count++] = SUBRACK{static_cast<int16_t>(mask_difference(i, k) | empty), k};
        }
    }
    start[n] = count;

    for (int a = 0; a < n; ++a) {
        int16_t m = subsets[a];
        eval[m][0] = 0;
        risk[m][0] = 0;
        leave[m][0] = mask_tile_sum[m];
    }
    int t = 1;
    for (; t < kPlanTurns; ++t) {
        bool changed = false;
        for (int a = 0; a < n; ++a) {
            int16_t m = subsets[a];
            int32_t e = eval[m][t - 1], l = leave[m][t - 1], k = risk[m][t - 1];
            int32_t best = merit(e, l);
            for (int s = start[a]; s < start[a + 1]; ++s) {
                const SUBRACK& step = subracks[s];
                int32_t e2 = eval[step.diff][t - 1] + highmoves[step.rack];
                int32_t l2 = leave[step.diff][t - 1];
                if (merit(e2, l2) > best) {
                    best = merit(e2, l2);
                    e = e2;
                    l = l2;
                    k = risk[step.diff][t - 1] > moverisk[step.rack] ? risk[step.diff][t - 1]
                                                                     : moverisk[step.rack];
                }
            }
            eval[m][t] = static_cast<int16_t>(e);
            leave[m][t] = static_cast<int16_t>(l);
            risk[m][t] = static_cast<int16_t>(k);
            changed = changed || eval[m][t] != eval[m][t - 1] || leave[m][t] != leave[m][t - 1] ||
                      risk[m][t] != risk[m][t - 1];
        }
        if (!changed)
            break;
    }
    // Every change plays a tile, so a rack of seven stops changing by turn 8.
    if (t >= kPlanTurns)
        t = kPlanTurns - 1;
    for (int a = 0; a < n; ++a) {
        int16_t m = subsets[a];
        for (int u = t + 1; u < kPlanTurns; ++u) {
            eval[m][u] = eval[m][t];
            leave[m][u] = leave[m][t];
            risk[m][u] = risk[m][t];
        }
    }
    return static_cast<int16_t>(t);
}

int16_t stuck_eval(int16_t me, int32_t* up, int32_t* down) {
    *up = 0;
    *down = on_risk[me][8];
    int32_t value = on_eval[me][8] + off_leave[127][0];
    if (on_leave[me][8] == 0)
        value += off_leave[127][0];  // he is left with all his tiles
    else
        value -= on_leave[me][8];
    return static_cast<int16_t>(value);
}

int16_t newduel(int16_t me, int16_t him, int32_t* up, int32_t* down) {
    int32_t value = on_eval[me][8] - off_eval[him][8] - on_leave[me][8];
    if (off_leave[him][8] != 0)
        value += off_leave[him][8];
    else
        value -= on_leave[me][8];
    *up = off_risk[him][8];
    *down = on_risk[me][8];
    for (int d = 7; d >= 1; --d) {
        if (off_leave[him][d] == 0) {
            // He goes out on his d-th turn.
            int32_t v = on_eval[me][d] - off_eval[him][d] - 2 * on_leave[me][d];
            if (v < value) {
                value = v;
                *up = off_risk[him][d];
                *down = on_risk[me][d];
            }
        }
        if (on_leave[me][d] == 0) {
            // The mover, moving first, goes out before his d-th turn.
            int32_t v = on_eval[me][d] - off_eval[him][d - 1] + 2 * off_leave[him][d - 1];
            if (v > value) {
                value = v;
                *up = off_risk[him][d - 1];
                *down = on_risk[me][d];
            }
        }
    }
    return static_cast<int16_t>(value);
}

int16_t duel(int16_t me, int16_t him, int32_t* up, int32_t* down) {
    int16_t d = newduel(me, him, up, down);
    // His whole plan hangs on one move: blocked, he is stuck with his tiles.
    if (off_eval[him][8] + 2 * off_leave[him][0] == off_risk[him][8])
        *up = on_eval[me][8] + 2 * off_leave[him][0] - d;
    return d;
}

void figure_improvements(node_struct* p, char* r, int16_t depth1, int16_t depth2, int32_t* delta1,
                         int32_t* delta2Out, int16_t* setupMaskOut) {
    const int16_t empty = empty_bits(r);
    *delta1 = *delta2Out = 0;
    const auto played = static_cast<int16_t>(mask_difference(127, p->mask) | empty);
    for (int16_t n = 0; n < ok_mask_count; ++n) {
        int16_t j = ok_masks[n];
        if ((j & empty) != empty || highmoves[j] == 0)
            continue;
        // A follow-up that leaves j uses the tiles k.
        auto k = static_cast<int16_t>(mask_difference(127, j) | empty);
        KIVRA_ASSERT(is_subleave(p->mask, k));
        int32_t v = highmoves[j] - on_eval[k][depth1];
        if (union_mask(played, k, empty) == 127 && on_leave[k][depth1] > 0)
            v += on_leave[k][depth1] + off_leave[127][depth1];
        if (v > *delta1)
            *delta1 = v;
        int32_t w = p->score + highmoves[j] - on_eval[k][depth2];
        if (w > *delta2Out) {
            *delta2Out = w;
            *setupMaskOut = k;
        }
    }
}
