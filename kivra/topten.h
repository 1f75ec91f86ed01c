// The candidate list: every move the engine considers for the computer, a
// hint or a simulation is ranked into bestyet (ten entries, best first, count
// qmoves) by its total, score + rack_leave + position, in hundredths. Among
// equal totals the move offered first stays ahead.
#pragma once

#include <cstdint>

#include "kivra/lexidome.h"

typedef int16_t (*MoveFilter)(move_struct* m);

// The total of the tenth entry, set after every insertion; read only while
// the list is full.
extern int32_t cutoff;
// The acceptance filter of the generation in progress (nonzero = accept), or
// null: only_one_spot on the empty board, single_spot in the endgame search.
extern MoveFilter top_filter;

// The deeper analyses of analyzer, of the computer's move and of the
// simulation's play-outs: the pre-endgame analyzer (late_analyzer) and the
// endgame search (end_analyzer). Tests replace them; while one is null,
// analyzer leaves bestyet as it finds it in its phase.
extern move_struct* (*late_analyzer_hook)(char* rack, int16_t take_your_time);
extern move_struct* (*end_analyzer_hook)(char* rack, int32_t time_limit);

// Static analysis of rack (pro_rack or opp_rack): values the leaves, offers
// the exchanges or the endgame pass and every placement to handler, and
// re-rates what was kept while more than 16 tiles are unseen.
void save_moves(char* rack, MoveHandler handler);
void top_ten(move_struct* m);
int16_t good_enough(move_struct* m);    // 1 accept, 0 reject
int16_t only_one_spot(move_struct* m);  // -1 accept, 0 reject
int16_t single_spot(move_struct* m);    // -1 accept, 0 reject
void not_bestyet(move_struct* entry);
int16_t out_penalty(const char* rack);  // sum of valueof; the blank counts 0
move_struct* analyzer(char* rack, int32_t time_limit, int16_t take_your_time);

// Back to the load-time state.
void reset_candidate_state();
