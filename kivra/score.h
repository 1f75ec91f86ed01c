// Move scoring, in hundredths of a point.
//
// Main word: (new tiles' value x letter multiplier + the other squares'
// values) x W, W the product of the word multipliers under new tiles. Each new
// tile with a perpendicular neighbour also scores its cross word. Seven tiles
// add bingo_bonus. A blank scores 0 and is put where its letter weighs least:
// weight f(s) = letter multiplier x (W + the square's word multiplier when it
// forms a cross word, else W).
#pragma once

#include <cstdint>

#include "kivra/lexidome.h"

// The leave tables the scorer reads: masks[c][j] clears the rack position of
// the (j+1)-th copy of c (racks of up to 16 tiles, as when the unseen tiles
// stand as the rack); evaluation[mask] values the leave of a canonical mask.
extern int16_t masks[128][16];
extern int16_t evaluation[128];

// Results of the most recent scoring, beside tiles_played and kivraX1..kivraY2.
extern char need[2];        // the letters the first and second blank stand for
extern int16_t covers_tws;  // 1 when the main word's W is 3 or 9

// score's answer for a move the rack cannot play or that does not fit on the
// board.
constexpr int32_t UNPLAYABLE_SCORE = -1;

// Scores the generator's move at mptr from the current line's tables and
// passes it to the_function, unless an earlier lexicon slot holds the word.
void simp_score();
// The total before the bingo bonus of the generator's move m, walked from its
// word, with each blank moved to the square where its letter weighs least (the
// generator's search scores its own moves from the sums it kept, and calls
// this only for blanks that may have to move).
int32_t total_from_word(const move_struct* m);
// Score of m played from rack on the engine board; leave gets the tiles left
// in `tiles` order. 0 for an exchange or pass (leave untouched).
int32_t score(move_struct* m, const char* rack, char* leave);
// Score of a human's move, blanks as marked wasABlank in gLexidome; sets m's
// score, out and mask.
void score_players_move(move_struct* m);

void reset_score_state();
