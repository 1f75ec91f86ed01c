// Tables the move generator keeps beside each loaded word graph, built once
// per graph (at start-up for the game's two lists): for every node, its own
// 32-bit value and the set of letters of its child list, so that the child of
// a given letter is found without a scan, and the letters a square, the rack
// and a node have in common are one AND.
//
// Entry i of a graph's table: node i in bits 0-31, the letters of the list at
// dawg_child(node i) in bits 32-57 (bit 32 + L for 'a' + L). Lists are sorted,
// so the child of letter L is the entry at dawg_child + the number of letters
// of the set below L. The .daw format itself is unchanged.
#pragma once

#include <cstdint>

#include "kivra/dawg.h"
#include "kivra/letterset.h"

inline uint32_t child_letters(uint64_t entry) { return static_cast<uint32_t>(entry >> 32); }
inline uint32_t entry_node(uint64_t entry) { return static_cast<uint32_t>(entry); }

// The entry of node's child of letter bit L (the letter must be in the set).
inline uint64_t child_entry(const uint64_t* table, uint64_t entry, uint32_t letter_bit) {
    uint32_t set = child_letters(entry);
    return table[dawg_child(entry_node(entry)) + letters_in(set & (letter_bit - 1))];
}

// The table of the graph `nodes` whose root list starts at `root`, built on
// first use; null when the host refuses the memory. The graph must be well
// formed with its lists in strictly ascending letter order (read_dawg makes
// sure of both).
const uint64_t* child_sets(const uint32_t* nodes, uint32_t root);

// A pseudo-entry standing for the list at index `list` of the graph: a node
// value without letter or end-of-word bit whose child list is that list.
uint64_t list_entry(const uint32_t* nodes, uint32_t list);

// Builds the tables of every loaded lexicon slot (the parked common list
// too); 1 on success, 0 when memory is refused.
int32_t prepare_child_sets();

// Gives back the table of a node array that is being given back (every table
// when nodes is null).
void forget_child_sets(const uint32_t* nodes);

// Bytes taken by the tables now held.
int64_t child_sets_bytes();
