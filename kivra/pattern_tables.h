// The learned-value tables of the leave and positional evaluation, fixed for
// the run, and the sorted index of the rack patterns built at start-up.
// Values are in hundredths of a point.
#pragma once

#include <cstdint>

// One learned value. Play reads only `value`; the other fields belong to
// offline learning.
struct EXPERIENCE {
    double sos;     // sum of squares of the observed outcomes
    double sum;     // sum of the outcomes
    int32_t count;  // observations
    int32_t value;  // the learned value
};

// One pattern edge. row 0 marks a rack pattern (a multiset of letters); row
// 1-16 a positional pattern anchored at (row, col), whose chained edges hold
// signed offsets from the anchor.
struct PAT_EDGE {
    int16_t next;     // next edge of the chain; 0 at its end
    int16_t string;   // offset of the NUL-terminated letters in pattern_strings
    int16_t pattern;  // index into experience; 0: the edge only continues a chain
    int8_t row;
    int8_t col;
};

// One entry of the rack-pattern index.
struct SCOREVAL {
    const char* pattern;  // the sorted letter string
    int32_t match_count;  // pass in which the pattern was last propagated
    int16_t eval_param;   // index into experience
};

constexpr int16_t max_pat = 320;

// Pointed at the fixed tables by pattern_tables_init.
extern EXPERIENCE* experience;  // max_pat records; 0 is never a pattern
extern PAT_EDGE* pattern_base;  // entry 0 holds nothing
extern int16_t pattern_base_length;
extern const char* pattern_strings;
extern EXPERIENCE* vc_balance[8];  // [t][k]: k consonants among t tiles
extern EXPERIENCE* multiple_tiles[27];
extern EXPERIENCE* first_length;  // by word length 0-7, first move only

// The rack-pattern index, sorted by strcmp of the pattern strings.
extern SCOREVAL* scoreval;
extern int16_t scoreval_len;

// [tiles drawn after the move 0-6][unseen u's 0-4].
extern const int16_t ulessq_value[7][5];

// A vowel laid next to an empty premium square: `before` 1 when it stands on
// the line before the square, 0 after it; `bonus` the square's word times
// letter multiplier; `value` the penalty.
struct VOWEL_BONUS {
    uint8_t vowel;
    uint8_t before;
    uint8_t bonus;
    uint8_t value;
};
extern const VOWEL_BONUS vowel_bonus_array[20];

// Points the pattern globals at the fixed tables.
void pattern_tables_init(char* ignored);

// Builds the rack-pattern index in the arena (GetMem); 1 on success, 0 when
// the arena refuses the space.
int32_t make_scoreval();

// The index in scoreval of a rack pattern, -1 when it is not there: a binary
// search over the patterns packed eight characters to a number (their order is
// strcmp's), or over the strings when a pattern is longer.
int32_t find_rack_pattern(const char* pattern);

// Back to the load-time state: tables unpointed, no index.
void reset_pattern_tables();
