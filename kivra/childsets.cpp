#include "kivra/childsets.h"

#include <climits>
#include <cstring>

#include "kivra/kvrhost.h"

namespace {

struct Table {
    const uint32_t* nodes;  // the graph, as it sits in its slot
    uint32_t count;         // its nodes: root list + 26
    uint32_t first, last;   // the first and last node of its root list when the table was built
    uint64_t* entries;
};

Table gTables[MAX_LEXICONS];

// True when the table still describes the graph: the same array, as long, with
// the same root list at its ends. (The engine gives graphs back only through
// reset_lexicon_state, which forgets every table first.)
bool describes(const Table& t, const uint32_t* nodes, uint32_t root) {
    return t.entries && t.nodes == nodes && t.count == root + 26 && t.first == nodes[root] &&
           t.last == nodes[root + 25];
}

void release(Table& t) {
    if (t.entries && gKivraHost.FreeLxdMem)
        gKivraHost.FreeLxdMem(t.entries);
    t = Table{};
}

template <typename T>
T* host_array(uint32_t n) {
    const int64_t bytes = int64_t{n} * static_cast<int64_t>(sizeof(T));
    return bytes > INT32_MAX ? nullptr
                             : static_cast<T*>(gKivraHost.GetLxdMem(static_cast<int32_t>(bytes)));
}

uint64_t* build(const uint32_t* nodes, uint32_t n) {
    auto* entries = host_array<uint64_t>(n);
    if (!entries)
        return nullptr;
    // Built in place, without scratch memory (fresh pages are what a load
    // costs most): first the low half of each entry takes the letters from
    // its index to the end of its list (a list may begin inside another one,
    // so every index gets its own set); then each high half takes the set of
    // its node's child list; last the low halves take the nodes.
    uint32_t from_here = 0;
    for (uint32_t k = n; k-- > 1;) {
        uint32_t node = nodes[k];
        uint32_t letter = 1u << ((node & DAWG_LETTER) - 'a');
        from_here = (node & DAWG_LAST) ? letter : letter | from_here;
        entries[k] = from_here;
    }
    entries[0] = 0;  // node 0 is never a child, so no walk reads it
    for (uint32_t k = 1; k < n; ++k) {
        uint32_t child = dawg_child(nodes[k]);
        uint32_t set = child ? static_cast<uint32_t>(entries[child]) : 0;
        entries[k] = uint64_t{set} << 32 | static_cast<uint32_t>(entries[k]);
    }
    for (uint32_t k = 1; k < n; ++k)
        entries[k] = (entries[k] & ~uint64_t{0xFFFFFFFF}) | nodes[k];
    return entries;
}

}  // namespace

const uint64_t* child_sets(const uint32_t* nodes, uint32_t root) {
    if (!nodes || root == 0)
        return nullptr;
    Table* free_slot = nullptr;
    for (Table& t : gTables) {
        if (describes(t, nodes, root))
            return t.entries;
        if (t.nodes == nodes)
            release(t);  // the array now holds another graph
        if (!t.entries && !free_slot)
            free_slot = &t;
    }
    if (!free_slot)
        return nullptr;
    uint64_t* entries = build(nodes, root + 26);
    if (!entries)
        return nullptr;
    free_slot->nodes = nodes;
    free_slot->count = root + 26;
    free_slot->first = nodes[root];
    free_slot->last = nodes[root + 25];
    free_slot->entries = entries;
    return entries;
}

uint64_t list_entry(const uint32_t* nodes, uint32_t list) {
    uint32_t set = 0;
    if (list)
        for (uint32_t k = list;; ++k) {
            set |= 1u << ((nodes[k] & DAWG_LETTER) - 'a');
            if (nodes[k] & DAWG_LAST)
                break;
        }
    return uint64_t{set} << 32 | uint64_t{list} << DAWG_CHILD_SHIFT;
}

int32_t prepare_child_sets() {
    for (const LexiconSlot& slot : lexicons)
        if (slot.root_node && !child_sets(slot.dawg, slot.root_node))
            return 0;
    return 1;
}

void forget_child_sets(const uint32_t* nodes) {
    for (Table& t : gTables)
        if (t.entries && (!nodes || t.nodes == nodes))
            release(t);
}

int64_t child_sets_bytes() {
    int64_t bytes = 0;
    for (const Table& t : gTables)
        if (t.entries)
            bytes += int64_t{t.count} * 8;
    return bytes;
}
