// Builds word-graph (.daw) files and reads them back, for mkdawg and for tests
// that need tiny lexicons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DawgStats {
    size_t words = 0;
    size_t nodes = 0;  // node 0 and the 26 root nodes included
};

// Builds the minimised graph of a sorted list of distinct words (each 1 to 63
// letters 'a'..'z') and returns the .daw bytes. Throws std::invalid_argument
// for an unsorted list or a bad word and std::length_error when the graph
// would need a child index of 2^21 or more.
std::vector<uint8_t> dawg_build(const std::vector<std::string>& sortedWords, DawgStats* stats = nullptr);

// Checks every guarantee a .daw file gives (node 0 is 0; whole 32-bit words;
// a-z root list of 26 nodes at the end; strictly ascending sibling lists that
// end inside the file; child indices inside the file and below 2^21) and walks
// it back into its words in sorted order. False with *error set when broken.
bool dawg_words(const uint8_t* bytes, size_t size, std::vector<std::string>* words, std::string* error);

// True when no two sibling lists of the graph are the same (a minimised graph).
bool dawg_is_minimal(const uint8_t* bytes, size_t size);
