// Positional evaluation: what a candidate move is worth beyond its score (the
// tiles it keeps, the tiles it is likely to draw, the premium squares its new
// vowels open, the timing of the endgame, the learned patterns it leaves), and
// the routines that learn pattern values from recorded games.
//
// Term lists: two parallel arrays that receive one entry per contribution, an
// identifier in `terms` and its value (truncated to 16 bits) in `values`,
// ended by identifier 0. Either may be null. Identifiers:
//   -32 first move: word length           20000 vowels next to premium squares
//    -1 vowel/consonant balance             -33 pre-endgame timing
//    -2 value of the tiles to be drawn       -3 Q with U      -4 Q without U
//    -5..-31 density of one letter of the leave: -5 - its place in `tiles`
//    1.. a rack or positional pattern, by its pattern_base index
#pragma once

#include <cstdint>

#include "kivra/lexidome.h"
#include "kivra/pattern_tables.h"

constexpr int16_t TERM_FIRST_MOVE = -32;
constexpr int16_t TERM_VOWEL_PLACEMENT = 20000;
constexpr int16_t TERM_BALANCE = -1;
constexpr int16_t TERM_TIMING = -33;
constexpr int16_t TERM_DRAW = -2;
constexpr int16_t TERM_Q_WITH_U = -3;
constexpr int16_t TERM_Q_WITHOUT_U = -4;
constexpr int16_t TERM_DENSITY_BLANK = -5;

// By unseen tiles minus 7.
extern const int16_t no_q_pre_endgame_timing[10];

// The value of m for the side whose rack is stm, leave included. The position
// is the same after the call as before.
int32_t pattern_match(move_struct* m, int16_t* terms, int16_t* values);
// The sum of the learned patterns present in the board and `tray`; rack
// patterns are skipped when position_only is set.
int32_t positional_pattern_match(int16_t* terms, int16_t* values, int16_t position_only);

// Offline learning.
int16_t positional_pattern(int16_t index);
int16_t is_rack_pattern(int16_t index);
int32_t pattern_sum(const int16_t* terms, const int16_t* values, int16_t do_rack_only);
void evaluate_pattern(EXPERIENCE* e);
double loc_sqrt(double val);
