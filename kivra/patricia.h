// A PATRICIA tree (a binary radix tree on the bits of its keys) whose storage,
// key comparison and key bits come from a table of functions, so the same
// search and insertion run over nodes in memory (the defaults) or over the
// records of a file (defines.cpp).
//
// References and key and data values are pointer-sized: in memory they hold
// addresses, in the file instantiation byte offsets.
#pragma once

#include <cstdint>

using patricia_ref_t = intptr_t;
using patricia_value_t = intptr_t;

struct link_struct {
    patricia_ref_t left;   // the node reached when the tested bit is 0
    patricia_ref_t right;  // ... when it is 1
    patricia_value_t key;
    patricia_value_t data;
    int32_t index;         // the bit number this node tests
    int32_t patricia_ref;  // file instantiation: the offset the record was read from
};

struct patricia_struct;

using patricia_equal_fn = int32_t (*)(patricia_value_t stored, patricia_value_t key);
using patricia_bits_fn = int32_t (*)(patricia_value_t key, int32_t n);
using patricia_new_link_fn = link_struct* (*)(patricia_struct* tree);
// Null when the node cannot be loaded (no memory, a bad record).
using patricia_get_link_fn = link_struct* (*)(patricia_ref_t ref);
using patricia_get_ref_fn = patricia_ref_t (*)(link_struct* node);
using patricia_save_link_fn = void (*)(link_struct* node, int32_t changed);
using patricia_free_link_fn = void (*)(patricia_struct* tree, link_struct* node);
using patricia_copy_fn = patricia_value_t (*)(patricia_value_t value);
using patricia_free_data_fn = void (*)(patricia_value_t value);
using patricia_init_fn = patricia_struct* (*)(patricia_struct* tree);
using patricia_visit_fn = int32_t (*)(patricia_value_t key, patricia_value_t data, void* argument);

struct patricia_struct {
    patricia_ref_t head;
    int32_t count;      // number of keys
    int32_t allocated;  // 1 when patricia_new allocated the object itself
    patricia_equal_fn equal_keys;
    patricia_bits_fn bits;
    patricia_new_link_fn new_link;
    patricia_get_link_fn get_link;
    patricia_get_ref_fn get_ref;
    patricia_save_link_fn save_link;  // releases a loaded node; a null node is ignored
    patricia_free_link_fn free_link;
    patricia_value_t nil_data;  // what patricia_test gives for a missing key
    patricia_copy_fn copy_key;
    patricia_copy_fn copy_data;
    patricia_copy_fn get_data;        // a readable copy of a stored key
    patricia_free_data_fn free_data;  // releases what get_data gave
};

// Sets up tree (or, when it is null, an object of its own; null when that
// allocation fails). Null functions take the in-memory defaults. With init,
// the result is init(tree); without, a head node is made.
patricia_struct* patricia_new(patricia_struct* tree, patricia_init_fn init,
                              patricia_equal_fn equal_keys, patricia_bits_fn bits,
                              patricia_value_t nil_data, patricia_get_link_fn get_link,
                              patricia_new_link_fn new_link, patricia_get_ref_fn get_ref,
                              patricia_save_link_fn save_link, patricia_copy_fn copy_key,
                              patricia_copy_fn copy_data, patricia_free_link_fn free_link,
                              patricia_copy_fn get_data, patricia_free_data_fn free_data);
// The one node a search for key ends at, loaded (the caller releases it with
// save_link); null when a node on the way cannot be loaded.
link_struct* patricia_search(patricia_struct* tree, patricia_value_t key);
// The data of key, or nil_data.
patricia_value_t patricia_test(patricia_struct* tree, patricia_value_t key);
// Adds key with data; a key already there keeps one entry with the new data.
void patricia_insert(patricia_struct* tree, patricia_value_t key, patricia_value_t data);
// Gives the node of key the key value newKey (the node's stored key must be
// the very value passed).
void patricia_set_key(patricia_struct* tree, patricia_value_t key, patricia_value_t newKey);
// Calls function(key, data, argument) over the nodes in pre-order along the
// links to greater bit numbers, from the head; stops with the first nonzero
// result. 0 for an empty tree.
int32_t patricia_enumerate(patricia_struct* tree, patricia_visit_fn function, void* argument);
int32_t patricia_do_all(patricia_struct* tree, link_struct* node, patricia_visit_fn function,
                        void* argument);
void patricia_delete(patricia_struct* tree);

// The in-memory defaults.
int32_t default_equal_keys(patricia_value_t a, patricia_value_t b);
int32_t default_bits(patricia_value_t key, int32_t n);
link_struct* default_new_link(patricia_struct* tree);
link_struct* default_get_link(patricia_ref_t ref);
patricia_ref_t default_get_ref(link_struct* node);
void default_save_link(link_struct* node, int32_t changed);
void default_free_link(patricia_struct* tree, link_struct* node);
patricia_value_t default_copy_key(patricia_value_t key);
patricia_value_t default_copy_data(patricia_value_t data);
patricia_value_t default_get_data(patricia_value_t key);
void default_free_data(patricia_value_t key);
