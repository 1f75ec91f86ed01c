// Scoring a complete move directly on the engine board, and the leave tables
// the generator's scorer reads.
#include "kivra/score.h"

#include <cctype>
#include <cstring>

#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"

// Prices a complete move square by square on the engine board, without the per-line tables
// simp_score reads. score first counts the new tiles as real ones, with main word and cross words
// summed apart, then takes off what the rack's blanks cost on the squares where their letters
// weigh least. On the way it sets the shared tiles_played and kivraX1 to kivraY2, so the next call
// overwrites them. The leave tables are just cleared here.
#define KIVRA_MODULE "SCORE"

// masks and evaluation are filled for each rack by the leave evaluation
// (score_leave.cpp) before a generation.

namespace {

struct NewSquare {
    int16_t column;
    char letter;
    int32_t weight;  // what a blank here costs per point of its letter
};

// The new square of `letter` with the least weight, skipping index `skip`;
// the earlier square wins a tie.
int least_weight(const NewSquare* squares, int n, char letter, int skip) {
    int best = -1;
    for (int i = 0; i < n; ++i)
        if (i != skip && squares[i].letter == letter &&
            (best < 0 || squares[i].weight < squares[best].weight))
            best = i;
    return best;
}

}  // namespace

// m is read but not changed; the total is the return value. Real tiles of a letter are used up
// before a blank stands in for it.
int32_t score(move_struct* m, const char* rack, char* leave) {
    kivraX1 = kivraY1 = kivraX2 = kivraY2 = 0;
    tiles_played = 0;
    if (m->row == 0)
        return 0;
    int16_t line = m->row;
    int len = static_cast<int>(strnlen(m->word, sizeof m->word));
    // A move that leaves the board cannot be scored.
    if (line < 1 || line > 30 || m->column < 1 || len < 1 || m->column + len - 1 > 15)
        return UNPLAYABLE_SCORE;

    int counts[128] = {};
    for (const char* p = rack; *p; ++p)
        ++counts[static_cast<unsigned char>(*p) & 127];

    int32_t wm = 1, main = 0, cross = 0;
    NewSquare squares[7];
    bool forms_cross[7];
    char blank_letter[2] = {0, 0};
    int blanks = 0;
    int n = 0;
    for (int t = 0; t < len; ++t) {
        int16_t column = static_cast<int16_t>(m->column + t);
        int c = static_cast<unsigned char>(m->word[t]);
        KIVRA_ASSERT(islower(c));
        if (board[line][column]) {
            if (board[line][column] != c) {
                tiles_played = 0;
                return UNPLAYABLE_SCORE;
            }
            if (square_value[line][column]) {
                // A tile already on the board adds its bare value, without a letter multiplier,
                // but wm still applies to it after the loop.
                main += square_value[line][column];
            } else {
                // A blank already on the board.
                kivraX1 = kivraX2;
                // The older pair moves to X1, Y1, so the last two board blanks of the word are
                // remembered. A blank from the rack later takes X1, Y1, and a second one X2, Y2.
                kivraY1 = kivraY2;
                kivraX2 = line;
                kivraY2 = column;
            }
            continue;
        }
        wm *= word_multiplier[line][column];
        if (counts[c] > 0) {
            --counts[c];
        } else if (counts[BLANK] > 0 AND blanks < 2) {
            --counts[BLANK];
            blank_letter[blanks++] = static_cast<char>(c);
        } else {
            // The rack cannot play this move.
            kivraX1 = kivraY1 = kivraX2 = kivraY2 = 0;
            tiles_played = 0;
            return UNPLAYABLE_SCORE;
        }
        ++tiles_played;
        KIVRA_ASSERT(tiles_played < 8 AND tiles_played > 0);
        int32_t value = valueof[c];
        int32_t lm = square_multiplier[line][column];
        main += lm * value;
        int16_t ol, oc;
        other_direction(line, column, &ol, &oc);
        forms_cross[n] = board[ol][oc - 1] || board[ol][oc + 1];
        if (forms_cross[n]) {
            int32_t run = 0;
            // Both loops stop at an empty cell, so the cells just beyond the ends of a line must
            // read as zero.
            for (int j = oc - 1; board[ol][j]; --j)
                run += square_value[ol][j];
            for (int j = oc + 1; board[ol][j]; ++j)
                run += square_value[ol][j];
            cross += (run + lm * value) * word_multiplier[line][column];
        }
        squares[n].column = column;
        squares[n].letter = static_cast<char>(c);
        n++;
    }
    KIVRA_ASSERT(wm EQ 1 OR wm EQ 2 OR wm EQ 3 OR wm EQ 4 OR wm EQ 9 OR wm EQ 27);
    int32_t total = cross + main * wm + (tiles_played == 7 ? bingo_bonus : 0);

    if (blanks > 0) {
        // Weights wait until wm is final. With wm 2, an e on a triple-letter square without a
        // cross word weighs 3 x 2 = 6, and an e on a plain square with one weighs 1 x (2 + 1) = 3,
        // so a blank e goes there and costs 3 times its value.
        for (int i = 0; i < n; ++i) {
            int16_t column = squares[i].column;
            squares[i].weight = square_multiplier[line][column] *
                                (wm + (forms_cross[i] ? word_multiplier[line][column] : 0));
        }
        kivraX1 = line;
        int first = least_weight(squares, n, blank_letter[0], -1);
        KIVRA_ASSERT(isalpha(squares[first].letter));
        kivraY1 = squares[first].column;
        total -= valueof[static_cast<int>(blank_letter[0])] * squares[first].weight;
        if (blanks == 2) {
            kivraX2 = line;
            // Two blanks for the same letter need two different squares, hence the skip.
            int second = least_weight(squares, n, blank_letter[1],
                                      blank_letter[1] == blank_letter[0] ? first : -1);
            KIVRA_ASSERT(isalpha(squares[second].letter));
            kivraY2 = squares[second].column;
            total -= valueof[static_cast<int>(blank_letter[1])] * squares[second].weight;
        }
    }
    KIVRA_ASSERT(total >= 0);

    // counts now holds what the move did not use. At most seven tiles are written, so leave needs
    // room for eight characters.
    if (leave) {
        char* p = leave;
        for (const char* t = tiles; *t; ++t)
            for (int k = counts[static_cast<int>(*t)]; k > 0 && p < leave + 7; --k)
                *p++ = *t;
        *p = 0;
    }
    return total;
}

void reset_score_state() {
    std::memset(masks, 0, sizeof masks);
    std::memset(evaluation, 0, sizeof evaluation);
}
