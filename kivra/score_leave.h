// Rack-leave evaluation: before moves are generated for a rack, every leave a
// move could keep is valued once, so the scorer gives each move its leave value
// with one look-up on the move's leave mask. Values are in hundredths.
//
// A mask is a 7-bit set over the positions of `rack` (sorted blank first, then
// a-z): bit i set = tile i stays. Only canonical masks are used: in a run of
// equal letters the copies kept are the last ones of the run, and the
// positions a short rack does not have are always set, so every sub-multiset
// of the rack has exactly one mask. The whole rack is always 127.
#pragma once

#include <cstdint>

#include "kivra/lexidome.h"
#include "kivra/pattern_tables.h"
#include "kivra/score.h"  // masks and evaluation, which the scorer reads

extern char rack[17];          // the rack last evaluated, sorted in `tiles` order
extern int16_t ok_masks[128];  // the canonical masks, descending (127 first)
extern int16_t ok_mask_count;
extern int16_t mask_tile_sum[128];  // sum of valueof over each canonical leave
extern int8_t thispool[128];        // the unseen tiles of the rack last evaluated
extern int16_t pool_size;
extern int32_t count_array[128];  // pass in which propagate last reached each mask
extern int32_t global_count;
extern int32_t base_count;
// Balance values by [consonants][vowels], for the unseen counts (save_V, save_C);
// 0 = not yet computed.
extern int32_t vc_values_saved[8][8];
extern int16_t save_V;
extern int16_t save_C;

void c_rack_leaves();
void c_late_rack_leaves();
void c_rack_leaves_preamble(int32_t* poolTotal, int16_t* tileSum, int16_t* vbag, int16_t* cbag);
void c_masks_proper();
void c_masks();

int32_t vc_value(int16_t v, int16_t k, int16_t blanks, int16_t V, int16_t C, int16_t draws);
int32_t static_vc_value(int16_t v, int16_t k, int16_t V, int16_t C, int16_t draws);
int32_t vc_value_compute(int16_t v, int16_t k, int16_t V, int16_t C, int16_t total);

// The learned value of leave, plus the density premium when it is one letter.
// *stamp: the pattern's pass stamp, null when the pattern is not known.
int16_t value_lookup(const char* leave, int32_t** stamp);
int16_t pattern_lookup(const char* pattern, int32_t** stamp);
int32_t density_premium(int16_t c, int16_t poolSize, int16_t poolCount);
void propagate(int16_t mask, int16_t value);

// Offers every exchange of the mover's rack, the pass included, to handler;
// afterwards only the best of them stays in bestyet.
void best_exchange(MoveHandler handler);

char* mask_to_rack(int16_t i);
int16_t is_ok_mask(int16_t mask);
int16_t check_ok_mask(int16_t mask);
int16_t rack_to_mask(const char* baseRack, const char* r);
// Every tile that j keeps is also kept by i, as multisets of the rack's tiles.
bool is_subleave(int16_t i, int16_t j);
// The canonical mask of the tiles i keeps and j does not; i itself keeps at
// least j's tiles. mask_difference(i, i) is the empty leave (the positions the
// rack does not fill).
int16_t mask_difference(int16_t i, int16_t j);
int16_t union_mask(int16_t i, int16_t j, int16_t f);
int16_t hook_letters(const int16_t* unseen, const char* letters, int16_t line, int16_t column);

// Back to the load-time state.
void reset_leave_state();
