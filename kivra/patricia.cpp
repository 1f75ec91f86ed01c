// The generic PATRICIA tree: search, insertion and the walks, over whatever
// storage the tree's function table gives.
#include "kivra/patricia.h"

#include <cstring>
#include <initializer_list>

#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/kvrhost.h"

// Stores keys in a tree whose nodes each test one bit number. A link to an equal or smaller number
// ends a search, and the node it leads to holds the only key that can match. patricia_search
// follows bits and compares no keys, so patricia_test and patricia_insert check the found key
// themselves. Storage is reached through the function table that patricia_new fills; a node the
// walks have loaded is handed back through save_link, with 1 when it was changed.
#define KIVRA_MODULE "PATRICIA"

namespace {

// Keys are at most 255 characters: two keys that differ do so within the
// bits of 256 bytes (every bit from the terminating zero on is 0).
constexpr int32_t kMaxKeyBits = 8 * 256;

// Gives back a node that was only read: the 0 tells save_link that nothing changed. Null is
// accepted, so a walk can release a parent it does not have yet.
void release(patricia_struct* tree, link_struct* node) {
    if (node)
        tree->save_link(node, 0);
}

patricia_ref_t child_of(patricia_struct* tree, const link_struct* node, patricia_value_t key) {
    return tree->bits(key, node->index) ? node->right : node->left;
}

}  // namespace

// ---- The in-memory defaults ---------------------------------------------------

int32_t default_equal_keys(patricia_value_t a, patricia_value_t b) { return a == b; }

// Bit 0 is the lowest bit of the first byte: n = 13 reads byte 1, bit 5. The key is taken as an
// address.
int32_t default_bits(patricia_value_t key, int32_t n) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(key);
    return (bytes[n / 8] >> (n % 8)) & 1;
}

link_struct* default_new_link(patricia_struct*) {
    auto* node = static_cast<link_struct*>(gKivraHost.GetLxdMem(sizeof(link_struct)));
    if (!node)
        return nullptr;
    std::memset(node, 0, sizeof *node);
    // Both links lead to the node itself, and its bit number is 0 from the memset, so a search in
    // a tree of this one node stops after one step.
    node->left = node->right = reinterpret_cast<patricia_ref_t>(node);
    return node;
}

link_struct* default_get_link(patricia_ref_t ref) { return reinterpret_cast<link_struct*>(ref); }

patricia_ref_t default_get_ref(link_struct* node) { return reinterpret_cast<patricia_ref_t>(node); }

void default_save_link(link_struct*, int32_t) {}

void default_free_link(patricia_struct* tree, link_struct* node) {
    if (!node)
        return;
    // The subtrees go first, because nodes below still link up to this one and the index test
    // reads through those links.
    for (patricia_ref_t ref : {node->left, node->right}) {
        link_struct* child = tree->get_link(ref);
        if (child && child->index > node->index)
            default_free_link(tree, child);
    }
    gKivraHost.FreeLxdMem(node);
}

patricia_value_t default_copy_key(patricia_value_t key) { return key; }
patricia_value_t default_copy_data(patricia_value_t data) { return data; }
patricia_value_t default_get_data(patricia_value_t key) { return key; }
void default_free_data(patricia_value_t) {}

// ---- The tree -----------------------------------------------------------------

patricia_struct* patricia_new(patricia_struct* tree, patricia_init_fn init,
                              patricia_equal_fn equal_keys, patricia_bits_fn bits,
                              patricia_value_t nil_data, patricia_get_link_fn get_link,
                              patricia_new_link_fn new_link, patricia_get_ref_fn get_ref,
                              patricia_save_link_fn save_link, patricia_copy_fn copy_key,
                              patricia_copy_fn copy_data, patricia_free_link_fn free_link,
                              patricia_copy_fn get_data, patricia_free_data_fn free_data) {
    int32_t own = 0;
    if (!tree) {
        tree = static_cast<patricia_struct*>(gKivraHost.GetLxdMem(sizeof(patricia_struct)));
        if (!tree)
            return nullptr;
        own = 1;
    }
    std::memset(tree, 0, sizeof *tree);
    tree->allocated = own;
    tree->equal_keys = equal_keys ? equal_keys : default_equal_keys;
    tree->bits = bits ? bits : default_bits;
    tree->new_link = new_link ? new_link : default_new_link;
    tree->get_link = get_link ? get_link : default_get_link;
    tree->get_ref = get_ref ? get_ref : default_get_ref;
    tree->save_link = save_link ? save_link : default_save_link;
    tree->free_link = free_link ? free_link : default_free_link;
    tree->nil_data = nil_data;
    tree->copy_key = copy_key ? copy_key : default_copy_key;
    tree->copy_data = copy_data ? copy_data : default_copy_data;
    tree->get_data = get_data ? get_data : default_get_data;
    tree->free_data = free_data ? free_data : default_free_data;
    if (init) {
        patricia_struct* ready = init(tree);
        if (!ready && own)
            gKivraHost.FreeLxdMem(tree);
        return ready;
    }
    link_struct* n = tree->new_link(tree);
    if (!n) {
        if (own)
            gKivraHost.FreeLxdMem(tree);
        return nullptr;
    }
    tree->head = tree->get_ref(n);
    tree->save_link(n, 1);
    tree->count = 0;
    return tree;
}

// At most two nodes are loaded at a time; every one but the result is
// released on the way. The walk ends at the first link that does not lead to
// a greater bit number, so it visits each node at most once.
link_struct* patricia_search(patricia_struct* tree, patricia_value_t key) {
    link_struct* q = tree->get_link(tree->head);
    link_struct* parent = nullptr;
    if (!q)
        return nullptr;
    do {
        release(tree, parent);
        parent = q;
        // parent stays loaded until its bit number has been compared with q's. From the head (0)
        // to a node testing bit 5 the search goes on; from there back to the head it ends, with
        // the head as result.
        q = tree->get_link(child_of(tree, parent, key));
        if (!q) {
            release(tree, parent);
            return nullptr;
        }
    } while (parent->index < q->index);
    release(tree, parent);
    return q;
}

patricia_value_t patricia_test(patricia_struct* tree, patricia_value_t key) {
    link_struct* q = patricia_search(tree, key);
    if (!q)
        return tree->nil_data;
    patricia_value_t result = tree->equal_keys(q->key, key) ? q->data : tree->nil_data;
    release(tree, q);
    return result;
}

void patricia_insert(patricia_struct* tree, patricia_value_t key, patricia_value_t data) {
    link_struct* f = patricia_search(tree, key);
    if (!f)
        return;
    // The head exists before any key does. The first key goes into it and no node is added.
    if (tree->count == 0) {
        f->key = tree->copy_key(key);
        f->data = tree->copy_data(data);
        tree->save_link(f, 1);
        tree->count = 1;
        return;
    }
    if (tree->equal_keys(f->key, key)) {
        f->data = tree->copy_data(data);
        tree->save_link(f, 1);
        return;
    }
    // k must be taken while f is loaded; it is used after the release and goes back through
    // free_data once the bits are compared.
    patricia_value_t k = tree->get_data(f->key);
    release(tree, f);
    // b becomes the first bit in which the two keys differ: under default_bits "a" (0x61) and "c"
    // (0x63) give 1.
    int32_t b = 0;
    while (b < kMaxKeyBits && tree->bits(key, b) == tree->bits(k, b))
        ++b;
    tree->free_data(k);
    // equal_keys found a difference but the bits show none, so there is no bit to test and the
    // tree stays as it is.
    if (b == kMaxKeyBits)
        return;

    link_struct* p = tree->get_link(tree->head);
    if (!p)
        return;
    link_struct* c = tree->get_link(child_of(tree, p, key));
    // The second walk stops above the first node that tests bit b or a later one, or at an upward
    // link. A new node put between p and c keeps the bit numbers in order on the way down.
    while (c && !(c->index >= b || c->index <= p->index)) {
        release(tree, p);
        p = c;
        c = tree->get_link(child_of(tree, p, key));
    }
    link_struct* n = c ? tree->new_link(tree) : nullptr;
    if (!n) {
        release(tree, c);
        release(tree, p);
        return;
    }
    n->key = tree->copy_key(key);
    n->data = tree->copy_data(data);
    n->index = b;
    // Only the link for the bit value that key does not have is set. The other keeps what new_link
    // gave it, by default the node itself, which is where a search for key then ends.
    if (tree->bits(key, b))
        n->left = tree->get_ref(c);
    else
        n->right = tree->get_ref(c);
    release(tree, c);
    if (tree->bits(key, p->index))
        p->right = tree->get_ref(n);
    else
        p->left = tree->get_ref(n);
    tree->save_link(p, 1);
    tree->save_link(n, 1);
    ++tree->count;
}

void patricia_set_key(patricia_struct* tree, patricia_value_t key, patricia_value_t newKey) {
    link_struct* t = patricia_search(tree, key);
    if (!t)
        return;
    patricia_value_t v = key;
    KIVRA_ASSERT(t->key == v);
    // Only the value changes, not the place: newKey must have the same bits as key wherever the
    // path tests them, or a search for it ends elsewhere.
    t->key = newKey;
    tree->save_link(t, 1);
}

int32_t patricia_do_all(patricia_struct* tree, link_struct* node, patricia_visit_fn function,
                        void* argument) {
    int32_t result = function(node->key, node->data, argument);
    if (result)
        return result;
    // A child must be loaded before its bit number can be read, so upward links are loaded and
    // released too. One that cannot be loaded is passed over and the walk goes on.
    for (patricia_ref_t ref : {node->left, node->right}) {
        link_struct* child = tree->get_link(ref);
        if (child && child->index > node->index)
            result = patricia_do_all(tree, child, function, argument);
        release(tree, child);
        if (result)
            return result;
    }
    return 0;
}

int32_t patricia_enumerate(patricia_struct* tree, patricia_visit_fn function, void* argument) {
    // An empty tree still has its head node, which holds no key yet; the count keeps it from being
    // visited.
    if (tree->count == 0)
        return 0;
    link_struct* head = tree->get_link(tree->head);
    if (!head)
        return 0;
    int32_t result = patricia_do_all(tree, head, function, argument);
    release(tree, head);
    return result;
}

void patricia_delete(patricia_struct* tree) {
    link_struct* head = tree->get_link(tree->head);
    if (head)
        tree->free_link(tree, head);
    if (tree->allocated == 1)
        gKivraHost.FreeLxdMem(tree);
}
