// The move generator: every legal placement of the rack counted in `tray` on
// the engine board, each handed through simp_score to a caller's handler.
//
// Delivery order (the skill filter counts moves in it and the candidate list
// breaks ties by it): lines 1 to 30, anchors left to right, at each anchor the
// words starting there before those with left parts, letters in graph order.
// A blank is used only when no real tile of its letter is left. On the empty
// board only across words through the centre of line 8 are made. A one-tile
// play touching tiles both ways comes once from each view.
//
// Letter sets are bit sets, bit i for 'a' + i. The handler gets the
// generator's own move record, overwritten by the next move: copy what you keep.
#pragma once

#include <cstdint>

#include "kivra/lexidome.h"

// ---- Generator state, valid during one generation ----------------------------

extern MoveHandler the_function;  // where simp_score sends each move
extern move_struct* mptr;         // the move being built
extern char* theword;             // write position in mptr->word
extern int8_t thetray[128];       // working copy of tray, consumed and restored
extern int16_t out_tiles;         // tiles in the rack (at most 7)
// Tiles of each letter (real ones; a blank under BLANK) used by the move
// being handed to the_function, as its handler sees them; all 0 otherwise.
extern int8_t usage_count[128];
extern char* boardptr;        // the line being generated
extern char* anchor_row;      // its column 1
extern char* anchor;          // the current anchor square
extern uint32_t* check;       // the cross-check set of the square being filled
extern const int8_t* sqmptr;  // letter multipliers of the line
// Per column: the perpendicular tiles' value times the square's word
// multiplier, turned into prefix sums (entry i covers columns 0..i-1).
extern int32_t cw_array[17];
// Per column: word x letter multiplier of a square where a tile forms a
// perpendicular word, else 0.
extern int16_t is_cw_array[17];
extern int32_t sqvalues[17];         // prefix sums of square_value along the line
extern int16_t multipliers[16][17];  // [k][a]: word multiplier of k squares from column a
extern char zero[17];                // stands in for the missing neighbour line at the edges
// Per column of the line: a tile's letter multiplier in the low half and its
// cross-word weight (is_cw_array) in the high half, so that a tile's value
// times this adds both of its shares in one step.
extern uint64_t tile_factor[17];
extern int8_t tiles_before[18];      // tiles on the line in columns 0..i-1
extern char blank_letters[3];        // the letters the first and second blank laid stand for
extern uint32_t crosscheck[32][17];  // filled by c_crosscheck only

// ---- Operations --------------------------------------------------------------

void genmoves(MoveHandler callback);
// Plays m (from rack), generates the replies of replyRack that use an anchor
// near the squares m touches, then takes m back.
void incremental_genmoves(move_struct* m, char* rack, MoveHandler callback, char* replyRack);
// genrow for every line 0-30 with its anchor-column mask (bit j: column j).
void genrows(const uint16_t* masks, MoveHandler callback);
void prepare_genmoves(MoveHandler callback, move_struct* m);
// Counts out_tiles; writes the candidate letters (all 26 with a blank, else
// the rack's distinct letters in order) and returns their set.
uint32_t figure_in_rack(char* letters);
void genrow(int16_t line, uint32_t inRack, const char* rackLetters, uint16_t mask);
// The letters of candidates that fill the gap in the perpendicular run at
// runStart (run above, the gap's 0, the run below), as a set.
uint32_t gen_crosswords(const char* runStart, const char* candidates);
void extend_right_shell(uint32_t node, char* square);
void left_part_shell(uint32_t node, uint16_t limit);
void lanagram(int32_t node);
void calc_multipliers(int16_t line);
int16_t no_multipliers(int16_t line);  // -1 when no empty square has a word premium
void calc_sqvalues(int16_t line);
uint32_t between_mask(int16_t a, int16_t b);  // bits a..b
int16_t empty_squares_before(int16_t line, uint32_t column, int16_t n);
void user_interface_break();
void c_crosscheck();

void reset_generator_state();
// Test support: the search that counts letters without the processor's
// population count, even where it has one (on: true), or the usual choice.
void use_portable_search(bool on);
