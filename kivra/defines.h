// Definitions of words from two data files: "strings.dat", a 4-byte header
// and then zero-terminated strings (the words and their definition texts),
// and "clues.dat", a PATRICIA tree of 24-byte records (six little-endian
// 32-bit integers: left, right, key, data, index, the record's own offset)
// whose key and data are offsets into "strings.dat". A look-up opens both
// files through the host's file search, walks the tree one record at a time
// and closes them again; nothing of the index stays in memory.
//
// Every record read is checked (links to whole records inside the file,
// string offsets at or above 4 inside "strings.dat", a bit number of 0 or
// more, complete reads); a record that fails is treated as no match.
#pragma once

#include <cstdint>

#include "kivra/patricia.h"

// The header of "strings.dat": no string starts inside it.
using STRING_INDEX = int32_t;

// The size of the buffer get_definition writes into (the game's large text
// buffer); a longer definition is cut at this size, terminated.
constexpr int32_t kDefinitionBufferSize = 32768;

// 1 with the definition of word (any case of A to Z) copied into def, which
// holds kDefinitionBufferSize bytes; 0 when the word has none (def is not
// touched, unless its text is damaged: def is then emptied); -1 when either
// file cannot be opened or is empty, too short or not a whole number of
// records.
int32_t get_definition(const char* word, char* def);

// Opens "strings.dat" and then "clues.dat" (flag 0: for reading; nonzero:
// the building mode, which opens them for writing too and lets the writing
// functions work) and sets up clues_index; 1 on success, 0 on failure with
// both files closed.
int32_t initialize_defines(int32_t flag);
// Releases the tree and closes both files.
void close_defines();
// Building mode: appends text and its terminating zero to "strings.dat" and
// gives the offset where it starts. Outside the building mode it stops the
// program, as every writing function does.
int32_t save_definition(const char* text);

// The file instantiation of the tree.
int32_t string_equal(patricia_value_t stored, patricia_value_t word);
int32_t string_bits(patricia_value_t word, int32_t n);
patricia_struct* patricia_init(patricia_struct* tree);
link_struct* patricia_new_link(patricia_struct* tree);
link_struct* patricia_get_link(patricia_ref_t ref);
patricia_ref_t patricia_get_ref(link_struct* link);
void patricia_save_link(link_struct* node, int32_t changed);
void patricia_free_link(patricia_struct* tree, link_struct* node);
patricia_value_t patricia_copy_key(patricia_value_t key);
patricia_value_t patricia_get_data(patricia_value_t key);

extern patricia_struct clues_index;
extern patricia_struct* clues;  // &clues_index while the files are open
extern int32_t clues_file;
extern int32_t string_file;
extern int32_t allocated;  // node blocks out
extern char wordbytes[256];
