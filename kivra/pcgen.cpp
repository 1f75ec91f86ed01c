// The generator's scorer: runs once per generated move, from the per-line
// tables the generator filled, then hands the move on.
#include <cstring>

#include "kivra/dawg.h"
#include "kivra/genmove.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/score.h"

#define KIVRA_MODULE "PCGEN"

char need[2];
int16_t covers_tws;

namespace {

// What a blank on column j costs per point of its letter.
inline int32_t blank_cost(int32_t w, int j) { return w * sqmptr[j] + is_cw_array[j]; }

// The new square of `letter` with the least cost among the move's columns,
// skipping `skip`; the earlier square wins a tie.
int least_cost(const move_struct* m, int len, char letter, int32_t w, int skip) {
    int best = -1;
    int32_t best_cost = 0;
    for (int t = 0; t < len; ++t) {
        int j = m->column + t;
        if (m->word[t] != letter || boardptr[j] || j == skip)
            continue;
        int32_t c = blank_cost(w, j);
        if (best < 0 || c < best_cost) {
            best = j;
            best_cost = c;
        }
    }
    return best;
}

// What the blanks of a move take off a total that counted them as real tiles:
// each goes where its letter weighs least. `blanks` of them stand for
// l1 (and l2); `used` counts the real tiles of each letter the move lays;
// `remembered` is the column of the last blank.
int32_t blank_correction(const move_struct* m, int len, int32_t w, int blanks, char l1, char l2,
                         const int8_t* used, int remembered) {
    if (blanks == 1) {
        int32_t cost = used[static_cast<int>(l1)] == 0
                           ? blank_cost(w, remembered)
                           : blank_cost(w, least_cost(m, len, l1, w, -1));
        KIVRA_ASSERT(cost > 0);
        return valueof[static_cast<int>(l1)] * cost;
    }
    if (blanks != 2)
        return 0;
    if (l1 != l2) {
        int32_t cost2 = used[static_cast<int>(l2)] == 0
                            ? blank_cost(w, remembered)
                            : blank_cost(w, least_cost(m, len, l2, w, -1));
        int32_t cost1 = blank_cost(w, least_cost(m, len, l1, w, -1));
        return valueof[static_cast<int>(l1)] * cost1 + valueof[static_cast<int>(l2)] * cost2;
    }
    if (used[static_cast<int>(l1)] == 0) {
        int first = least_cost(m, len, l1, w, remembered);  // the only other new square
        return valueof[static_cast<int>(l1)] * (blank_cost(w, first) + blank_cost(w, remembered));
    }
    int first = least_cost(m, len, l1, w, -1);
    int second = least_cost(m, len, l1, w, first);
    return valueof[static_cast<int>(l1)] * (blank_cost(w, first) + blank_cost(w, second));
}

}  // namespace

// The move's total before the bingo bonus, walking its word as simp_score
// does: for a move whose blanks may have to move to a cheaper square of their
// letter.
int32_t total_from_word(const move_struct* m) {
    int8_t used[128] = {};
    char letters[2] = {};
    int32_t main = 0, cross = 0;
    int column = m->column;
    int len = 0;
    int remembered = 0;
    for (; m->word[len]; ++len) {
        int j = column + len;
        if (boardptr[j])
            continue;
        int ch = static_cast<unsigned char>(m->word[len]);
        int32_t value = valueof[ch];
        main += sqmptr[j] * value;
        cross += value * is_cw_array[j];
        int slot = ch;
        if (used[ch] == tray[ch]) {
            remembered = j;
            if (used[BLANK] < 2)
                letters[used[BLANK]] = static_cast<char>(ch);
            slot = BLANK;
        }
        ++used[slot];
    }
    int32_t w = multipliers[len][column];
    main = (main + sqvalues[column + len] - sqvalues[column]) * w;
    int32_t total = cross + main + cw_array[column + len] - cw_array[column];
    return total -
           blank_correction(m, len, w, used[BLANK], letters[0], letters[1], used, remembered);
}


void simp_score() {
    move_struct* m = mptr;
    // Only a word of a later slot can repeat one of an earlier slot.
    if (current_lexicon > 0 && repeated_word(m->word))
        return;

    uint16_t mask = 0xFFFF;
    tiles_played = 0;
    int32_t main = 0, cross = 0;
    int column = m->column;
    int len = 0;
    int remembered = 0;  // column of the last blank counted
    for (; m->word[len]; ++len) {
        int j = column + len;
        if (boardptr[j])
            continue;
        int ch = static_cast<unsigned char>(m->word[len]);
        ++tiles_played;
        int32_t value = valueof[ch];
        main += sqmptr[j] * value;
        cross += value * is_cw_array[j];
        int slot = ch;
        if (usage_count[ch] == tray[ch]) {
            // Every real tile of this letter is used: a blank stands for it.
            remembered = j;
            int b = usage_count[BLANK];
            if (b < 2)
                need[b] = static_cast<char>(ch);
            slot = BLANK;
        }
        int k = usage_count[slot]++;
        KIVRA_ASSERT(usage_count[BLANK] <= tray[BLANK]);
        mask &= static_cast<uint16_t>(masks[slot][k & 15]);
    }

    int32_t w = multipliers[len][column];
    covers_tws = (w == 3 || w == 9) ? 1 : 0;
    main = (main + sqvalues[column + len] - sqvalues[column]) * w;
    int32_t total = cross + main + cw_array[column + len] - cw_array[column];

    if (tiles_played == out_tiles) {
        m->out = -1;
        if (tiles_played == 7)
            total += bingo_bonus;
    } else {
        m->out = 0;
    }
    m->mask = static_cast<int16_t>(mask);
    if (mask < 128)
        m->rack_leave = evaluation[mask];

    total -= blank_correction(m, len, w, usage_count[BLANK], need[0], need[1], usage_count,
                              remembered);
    KIVRA_ASSERT(total >= 0);
    m->score = total;
    the_function(m);

    // The handler may have changed the record, so clear every letter.
    usage_count[BLANK] = 0;
    std::memset(&usage_count['a'], 0, 26);
}
