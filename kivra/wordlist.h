// The word lister: one query of the word lister dialog over the loaded
// lexicons. Every result is appended to the dialog's text as two lines (the
// left column, then the right) and announced with WLD_Callback(data, 1);
// while it searches the engine polls WLD_Callback(data, 0), at every letter
// of the rack walk and every 500 nodes of a lexicon search. The first
// nonzero answer stops the query.
//
// Modes (activeRadio): 0 words from the rack, 1 bingos (every rack tile and
// one letter more), 2 Q without U, 3 hooks, 4 words with J, Q, X or Z,
// 5 vowel dumps. Anagrams are listed together: the first member of a group
// (in lexicon order) carries the group's alphagram in the left column, the
// others an empty one.
#pragma once

#include <cstdint>

#include "shared/lxdrecord.h"

// Runs the query of data; any other mode than 0..5 lists nothing.
void GoDoListing(WLD_Query* data);

// Module state, rebuilt by every GoDoListing. The four letter fields are
// read lower-cased, cut at 15 letters; characters other than letters and
// '?' are dropped, and so is '?' among the board letters.
extern char may_string[16];   // the rack letters, '?' a blank
extern char must_string[16];  // letters every word must use
extern char prefix[16];       // '?' stands for any one letter
extern char suffix[16];
extern int16_t preflen, suflen;
// Letter counts of the four strings by character; prefix_use and suffix_use
// never count '?'.
extern int16_t may_use[128], must_use[128], prefix_use[128], suffix_use[128];
extern int16_t usage_counts[128];  // scratch counts of one candidate, back to 0 after it
extern int16_t wild_use;           // letters the rack walk now takes from blanks
extern int16_t MinChars, MaxChars;
extern char liststring[32];     // the word the rack walk is building
extern char* thestring;         // its end
extern int16_t prfptr;          // the prefix letter the rack walk has reached; -1 first
extern char the_base_word[64];  // the word whose anagram group is being listed
extern char alphagram[64];      // its letters a to z in order
extern int16_t the_length;
extern int16_t anagram_class_count;  // members of the group met so far

// The filters of the lexicon searches, on a word and its length.
int16_t uless_q_match(const char* word, int16_t length);
int16_t jqxz_match(const char* word, int16_t length);
int16_t is_vdump(const char* word, int16_t length);

// Puts the module state back to its load-time values.
void reset_wordlist_state();
