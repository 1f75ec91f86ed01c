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

inline uint32_t child_letters(uint64_t entry) { return static_cast<uint32_t>(entry >> 32); }

// Letters in a set of 26, from a table of the counts of every 13-bit half
// (the build targets processors without a population-count instruction,
// where the compiler's builtin is a call).
struct LetterCounts {
    uint8_t of[1 << 13];
    constexpr LetterCounts() : of() {
        for (int i = 1; i < (1 << 13); ++i)
            of[i] = static_cast<uint8_t>(of[i >> 1] + (i & 1));
    }
};
inline constexpr LetterCounts kLetterCounts{};
inline uint32_t letters_in(uint32_t set) {
    return kLetterCounts.of[set & 0x1FFF] + kLetterCounts.of[(set >> 13) & 0x1FFF];
}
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
