// Word graphs and lexicons.
//
// A word graph is a flat array of 32-bit nodes (host order once loaded):
//   bits 0-7   letter 'a'..'z'
//   bit  8     end of word: the letters from the root list down to here spell a word
//   bit  9     last node of its sibling list
//   bits 10-31 index of the first node of the child list; 0 = no children
// Sibling lists are runs of consecutive nodes in strictly ascending letter
// order. The root list is the last 26 nodes, 'a' to 'z'. Node 0 is never a
// child, so a child index of 0 can mean "none". Child indices stay below 2^21,
// so bit 31 is always clear. The .daw file is the same array, big-endian.
#pragma once

#include <cstdint>

#include "kivra/kvrhost.h"

constexpr uint32_t DAWG_LETTER = 0xFF;
constexpr uint32_t DAWG_END_OF_WORD = 0x100;
constexpr uint32_t DAWG_LAST = 0x200;
constexpr int DAWG_CHILD_SHIFT = 10;
constexpr uint32_t DAWG_MAX_NODES = 2097152;  // child indices stay below this
constexpr int MAX_LEXICONS = 32;

inline uint32_t dawg_child(uint32_t node) { return node >> DAWG_CHILD_SHIFT; }

struct LexiconSlot {
    uint32_t* dawg;      // node array, host order
    uint32_t root_node;  // index of the root list (N - 26); 0 marks an empty slot
};

// Slot 0 holds wordlist.daw and slot 2 common.daw; every multi-slot walk stops
// at the first empty slot, so with slot 1 empty the common list stays parked.
extern LexiconSlot lexicons[MAX_LEXICONS];

// Walk state: the graph being walked, its root list and its slot.
extern uint32_t* dawg;
extern uint32_t root_node;
extern int16_t current_lexicon;

// The letter a blank stood for at the most recent blank step of anagram.
extern int32_t last_blank;

// Nodes left before search_lexicon polls the word lister again.
extern int32_t gSLR_CallbackCount;

// Owned by the word lister: its query in progress, and nonzero once it asked to
// stop (every walk returns once it is set).
extern WLD_Query* wld_data;
extern int16_t listing_done;

// match_pattern keeps its caller's cancel flag here.
extern int16_t do_cancel;

// The transposition hash's constants; all 0 until the first crc call.
extern uint32_t crc_constants[16];

// Walk callbacks get an engine-owned buffer that the walk goes on to change.
typedef int16_t (*LexiconWordProc)(const char* word, int16_t length);
typedef int32_t (*LexiconAcceptProc)(const char* word, void* data);

// Loading. FSScoopFile reads a whole file into one GetLxdMem block (null when
// it cannot be opened, is empty, memory is refused or the read fails).
void* FSScoopFile(const char* fileName, int16_t ignored, int32_t* size);
// The node array in host order with *root = N - 26; null, *root untouched, when
// the file cannot be read or does not hold a well-formed graph (dawg_refusal
// then says why).
uint32_t* read_dawg(const char* fileName, uint32_t* root);

// Why the last read_dawg gave null (DawgRefusal::none after a load).
enum class DawgRefusal : uint8_t {
    none,
    missing,      // the file cannot be opened
    empty,        // it holds no bytes
    unreadable,   // the read failed, or no memory for it
    not_a_graph,  // fewer than 27 nodes, or bytes that are no word-graph nodes
    damaged,      // word-graph nodes whose structure is broken (cut short, a bad index, ...)
};
extern DawgRefusal dawg_refusal;
// The refusal in a few words: "missing", "empty", ...
const char* dawg_refusal_text(DawgRefusal why);
// 1 when the graph's root list ends a word: a word of one letter.
int32_t one_letter_words(const uint32_t* nodes, uint32_t root);
// Loads a graph into the first empty slot and leaves the walk state there.
void add_new_dawg(const char* fileName);
// Exchanges slots 0 and 2; a second call restores them.
void switch_lexicons();

// Queries. A word is a NUL-terminated lower-case string. Multi-slot walks go
// through slots 0, 1, 2, ... up to the first empty one and report a word only
// from the first slot that holds it.

// 1 when any slot holds the word.
int32_t lookup_word(const char* word);
// 256 (the end-of-word bit) when that slot holds the word, else 0.
int32_t single_lookup_word(int32_t slot, const char* word);
// 1 when a slot below current_lexicon holds the word.
int32_t repeated_word(const char* word);
// In the current graph: the child list reached after the whole prefix (0 when
// its last node has no children), root_node for "", -1 when not a path.
int32_t find_dawg_node(const char* prefix);
// As find_dawg_node, with 0 in place of -1.
int32_t lookup_continuation(const char* prefix);
// Appends to out, slot by slot, the letters that may follow the prefix (only
// those ending a word when wordsOnly is nonzero); a letter of two slots comes
// twice. Leaves the walk state at the first empty slot.
void get_continuation(char* out, const char* prefix, uint16_t wordsOnly);
// Every word the tiles in tray can spell (a real tile before a blank) to the
// callback; 1 when a nonzero answer stopped it, leaving tray short of the tiles
// on its path. Keeps the caller's walk state.
int16_t anagram(LexiconWordProc callback);
// Every word to the callback (whose answer is ignored), in graph order. Leaves
// the walk state at the first empty slot.
void lexicon_iterate(LexiconWordProc callback);
// Every word of at most maxLength letters (63 at most) that the filter (if
// any) does not answer 0 for, to accept; a nonzero accept or word-lister poll
// answer ends the search with a nonzero result. Keeps the caller's walk state.
int32_t search_lexicon(int16_t maxLength, LexiconAcceptProc accept, LexiconWordProc filter,
                       void* data);
// Every word of exactly length letters (1 to 63) whose letter at each position
// is pattern[position], or where pattern is null or holds 0 there, has its bit
// (1 << (letter - 'a')) set in masks[position] (null masks: any letter); the
// first nonzero callback answer is the result. Keeps the caller's walk state.
int32_t match_pattern(const char* pattern, int16_t length, LexiconAcceptProc callback,
                      const uint32_t* masks, void* data, int16_t cancel);

// The endgame search's transposition hash.
uint32_t crc(const void* bytes, uint32_t length);

// Puts the graphs, walk state, hash constants and engine generator back to
// their start-up values, giving the loaded node arrays back to the host.
void reset_lexicon_state();
