// Loading word graphs and every walk over them.
#include "kivra/dawg.h"

#include <cstring>

#include "kivra/kvrassert.h"
#include "kivra/lexidome.h"

#define KIVRA_MODULE "DAWG"

uint32_t* dawg;
uint32_t root_node;
int16_t current_lexicon;
int32_t last_blank;
int32_t gSLR_CallbackCount;
WLD_Query* wld_data;
int16_t listing_done;
int16_t do_cancel;
DawgRefusal dawg_refusal;

namespace {

constexpr int kSearchBuffer = 64;    // search_lexicon, lexicon_iterate, match_pattern
constexpr int kAnagramBuffer = 128;  // anagram
constexpr int32_t kPollEvery = 500;  // nodes between two word-lister polls

inline uint32_t letter_of(uint32_t node) { return node & DAWG_LETTER; }

struct SavedWalk {
    uint32_t* dawg;
    uint32_t root_node;
    int16_t current_lexicon;
};

SavedWalk save_walk() { return {dawg, root_node, current_lexicon}; }

void restore_walk(const SavedWalk& w) {
    dawg = w.dawg;
    root_node = w.root_node;
    current_lexicon = w.current_lexicon;
}

void select_lexicon(int16_t k) {
    dawg = lexicons[k].dawg;
    root_node = lexicons[k].root_node;
    current_lexicon = k;
}

// The graph and slot one multi-slot walk is in, kept by the walk itself: its
// callbacks may walk again (the word lister's anagram listing runs inside a
// lexicon search) or leave the global walk state elsewhere, and the outer
// walk goes on undisturbed.
struct Walk {
    const uint32_t* g;
    int16_t slot;
};

Walk walk_of(int16_t k) { return {lexicons[k].dawg, k}; }

// 1 when a slot below `slot` holds the word.
int32_t repeated_below(int16_t slot, const char* word) {
    for (int32_t k = 0; k < slot && k < MAX_LEXICONS; ++k)
        if (single_lookup_word(k, word))
            return 1;
    return 0;
}

// The node list reached after the whole prefix in graph g from list i: the
// child index of its last letter (0 when that node has no children), i itself
// for "", or -1 when the prefix is not a path of the graph.
int32_t walk_prefix(const uint32_t* g, uint32_t i, const char* prefix) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(prefix); *p; ++p) {
        if (i == 0)
            return -1;
        uint32_t node;
        while (letter_of(node = g[i]) != *p) {
            if ((node & DAWG_LAST) || *p < letter_of(node))
                return -1;
            ++i;
        }
        i = dawg_child(node);
    }
    return static_cast<int32_t>(i);
}

// Puts the nodes read from the file (stored big-endian) into this machine's
// order, sums them for the reference check, and tells whether every walk can
// follow the graph without leaving the array and read it right: at least 27
// nodes, letters a-z (node 0 aside, whose value is free), child indices inside
// the array, every list ending inside the file and in strictly ascending
// letter order (a list may begin inside another, so each run of nodes up to a
// last-node bit ascends as a whole), and the root list the letters a to z
// with the last-node bit on z alone. A file cut short loses its root list;
// without this every lookup would fail quietly. One pass over the nodes, since
// it runs at every start.
DawgRefusal order_and_check_graph(uint32_t* g, uint32_t n, uint32_t* sum) {
    uint32_t total = 0;
    bool bad_letter = false, damaged = false;
    uint32_t last_end = 0;  // index of the last node that ends a list
    uint32_t highest_list = n >= 26 ? n - 26 : 0;
    uint32_t previous = 0;
    for (uint32_t k = 0; k < n; ++k) {
        uint32_t node = g[k];
        if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__)
            node = __builtin_bswap32(node);
        g[k] = node;
        total += node;
        if (k == 0) {
            previous = node;
            continue;
        }
        const uint32_t letter = letter_of(node);
        bad_letter |= letter < 'a' || letter > 'z';
        const uint32_t child = dawg_child(node);
        damaged |= child >= n;
        damaged |= k > 1 && !(previous & DAWG_LAST) && letter <= letter_of(previous);
        if (node & DAWG_LAST)
            last_end = k;
        if (child > highest_list)
            highest_list = child;
        previous = node;
    }
    *sum = total;
    if (n < 27 || bad_letter)
        return DawgRefusal::not_a_graph;
    const uint32_t root = n - 26;
    for (uint32_t k = 0; k < 26; ++k) {
        uint32_t node = g[root + k];
        if (letter_of(node) != 'a' + k || ((node & DAWG_LAST) != 0) != (k == 25))
            return DawgRefusal::damaged;
    }
    return damaged || highest_list > last_end ? DawgRefusal::damaged : DawgRefusal::none;
}

// True when no walk from the root list comes back to a list it has entered: a
// graph with a loop spells endless words, and the enumerations would never end.
// A depth-first search over the lists (named by their first node) in scratch
// memory from the host; a graph that cannot be checked is refused.
bool acyclic(const uint32_t* g, uint32_t n) {
    // Per node index: 0 unseen, 1 a list on the current path, 2 a list done.
    auto* state = static_cast<uint8_t*>(gKivraHost.GetLxdMem(static_cast<int32_t>(n)));
    // Per level of the path: the next node of that list to look at, 0 once its
    // last node has been looked at.
    auto* next = static_cast<uint32_t*>(gKivraHost.GetLxdMem(static_cast<int32_t>(n * 4)));
    auto* start = static_cast<uint32_t*>(gKivraHost.GetLxdMem(static_cast<int32_t>(n * 4)));
    bool ok = state && next && start;
    if (ok) {
        std::memset(state, 0, n);
        uint32_t depth = 1;
        start[0] = next[0] = n - 26;
        state[n - 26] = 1;
        while (ok && depth > 0) {
            uint32_t& k = next[depth - 1];
            if (k == 0) {
                state[start[--depth]] = 2;
                continue;
            }
            uint32_t node = g[k];
            k = (node & DAWG_LAST) ? 0 : k + 1;
            uint32_t child = dawg_child(node);
            if (child == 0 || state[child] == 2)
                continue;
            if (state[child] == 1) {
                ok = false;
                break;
            }
            state[child] = 1;
            start[depth] = next[depth] = child;
            ++depth;
        }
    }
    if (state)
        gKivraHost.FreeLxdMem(state);
    if (next)
        gKivraHost.FreeLxdMem(next);
    if (start)
        gKivraHost.FreeLxdMem(start);
    return ok;
}

int16_t anagram_one(const Walk& w, LexiconWordProc callback, char* buffer, int16_t depth,
                    uint32_t node, uint32_t isWord) {
    if (isWord && !repeated_below(w.slot, buffer) && callback(buffer, depth))
        return 1;
    if (node == 0 || depth + 1 >= kAnagramBuffer)
        return 0;
    for (uint32_t i = node;; ++i) {
        uint32_t n = w.g[i];
        uint32_t letter = letter_of(n);
        buffer[depth] = static_cast<char>(letter);
        // A real tile is always tried before a blank, so each word comes once.
        int8_t* tile = tray[letter] > 0 ? &tray[letter] : tray['?'] > 0 ? &tray['?'] : nullptr;
        if (tile) {
            if (tile == &tray['?'])
                last_blank = static_cast<int32_t>(letter);
            --*tile;
            // When the callback stops the walk the tiles on the path stay taken.
            if (anagram_one(w, callback, buffer, static_cast<int16_t>(depth + 1), dawg_child(n),
                            n & DAWG_END_OF_WORD))
                return 1;
            ++*tile;
        }
        if (n & DAWG_LAST)
            break;
    }
    buffer[depth] = 0;
    return 0;
}

// The word is s[0..i-1]; s[i] is 0 when it is reported.
int32_t search_lexicon_recursive(const Walk& w, char* s, int16_t i, int16_t maxLength,
                                 LexiconAcceptProc accept, LexiconWordProc filter, uint32_t node,
                                 uint32_t isWord, void* data) {
    if (i > maxLength)
        return 0;
    if (isWord && !repeated_below(w.slot, s) && (!filter || filter(s, i))) {
        KIVRA_ASSERT(s[i] == 0);
        if (accept(s, data))
            return 1;
    }
    if (node == 0)
        return 0;
    for (uint32_t k = node;; ++k) {
        uint32_t n = w.g[k];
        s[i] = static_cast<char>(letter_of(n));
        if (--gSLR_CallbackCount == 0) {
            gSLR_CallbackCount = kPollEvery;
            if (gKivraHost.WLD_Callback) {
                int32_t answer = gKivraHost.WLD_Callback(wld_data, 0);
                listing_done = static_cast<int16_t>(answer != 0);
                if (answer)
                    return answer;
            }
        }
        if (search_lexicon_recursive(w, s, static_cast<int16_t>(i + 1), maxLength, accept, filter,
                                     dawg_child(n), n & DAWG_END_OF_WORD, data))
            return 1;
        if (listing_done)
            return listing_done;
        if (n & DAWG_LAST)
            break;
    }
    s[i] = 0;
    return 0;
}

void iterate_one(const Walk& w, LexiconWordProc callback, char* buffer, int16_t depth,
                 uint32_t node) {
    for (uint32_t i = node;; ++i) {
        uint32_t n = w.g[i];
        buffer[depth] = static_cast<char>(letter_of(n));
        buffer[depth + 1] = 0;
        if ((n & DAWG_END_OF_WORD) && !repeated_below(w.slot, buffer))
            callback(buffer, static_cast<int16_t>(depth + 1));
        if (dawg_child(n) && depth + 2 < kSearchBuffer)
            iterate_one(w, callback, buffer, static_cast<int16_t>(depth + 1), dawg_child(n));
        if (n & DAWG_LAST)
            break;
    }
    buffer[depth] = 0;
}

struct PatternQuery {
    const char* pattern;  // length letters; 0 (or no pattern) leaves a position to masks
    const uint32_t* masks;
    LexiconAcceptProc callback;
    void* data;
};

// Places the letter at position depth; remaining counts it and those after it.
int32_t match_one(const Walk& w, const PatternQuery& q, char* buffer, int16_t depth,
                  int16_t remaining, uint32_t node) {
    for (uint32_t i = node;; ++i) {
        uint32_t n = w.g[i];
        uint32_t letter = letter_of(n);
        bool fits;
        if (q.pattern && q.pattern[depth])
            fits = static_cast<unsigned char>(q.pattern[depth]) == letter;
        else
            fits = !q.masks || (q.masks[depth] >> (letter - 'a') & 1);
        if (fits) {
            buffer[depth] = static_cast<char>(letter);
            if (remaining == 1) {
                if (n & DAWG_END_OF_WORD && !repeated_below(w.slot, buffer))
                    if (int32_t r = q.callback(buffer, q.data))
                        return r;
            } else if (dawg_child(n)) {
                if (int32_t r = match_one(w, q, buffer, static_cast<int16_t>(depth + 1),
                                          static_cast<int16_t>(remaining - 1), dawg_child(n)))
                    return r;
            }
            buffer[depth] = 0;
        }
        if (n & DAWG_LAST)
            break;
    }
    return 0;
}

}  // namespace

namespace {

// FSScoopFile, saying why it gave null.
void* scoop_file(const char* fileName, int32_t* size, DawgRefusal* why) {
    int32_t handle = 0;
    *why = DawgRefusal::missing;
    if (!gKivraHost.OpenLxdFile(fileName, &handle, 1, 0))
        return nullptr;
    void* block = nullptr;
    int32_t fileSize = 0;
    if (!gKivraHost.GetCoreFileSize(handle, &fileSize) || fileSize <= 0) {
        // A size that does not fit is a read error of the file layer.
        *why = fileSize == 0 ? DawgRefusal::empty : DawgRefusal::unreadable;
    } else if ((block = gKivraHost.GetLxdMem(fileSize)) == nullptr) {
        *why = DawgRefusal::unreadable;
    } else {
        // A short read is accepted: the size becomes what arrived.
        int32_t count = fileSize;
        if (gKivraHost.ReadFromCoreFile(handle, static_cast<char*>(block), &count) && count >= 0) {
            *size = count;
            *why = DawgRefusal::none;
        } else {
            gKivraHost.FreeLxdMem(block);
            block = nullptr;
            *why = DawgRefusal::unreadable;
        }
    }
    gKivraHost.CloseCoreFile(handle);
    return block;
}

}  // namespace

void* FSScoopFile(const char* fileName, int16_t, int32_t* size) {
    DawgRefusal why;
    return scoop_file(fileName, size, &why);
}

uint32_t* read_dawg(const char* fileName, uint32_t* root) {
    int32_t size = 0;
    uint32_t* nodes = static_cast<uint32_t*>(scoop_file(fileName, &size, &dawg_refusal));
    if (!nodes)
        return nullptr;
    uint32_t n = static_cast<uint32_t>(size) >> 2;  // 1 to 3 trailing bytes are ignored
    uint32_t sum = 0;
    // A graph the walks could run out of, or read wrong, is refused like a
    // missing file.
    dawg_refusal = order_and_check_graph(nodes, n, &sum);
    if (dawg_refusal == DawgRefusal::none && !acyclic(nodes, n))
        dawg_refusal = DawgRefusal::damaged;
    if (dawg_refusal != DawgRefusal::none) {
        gKivraHost.FreeLxdMem(nodes);
        return nullptr;
    }
    if (std::strcmp(fileName, "wordlist.daw") == 0 && gKivraHost.kivraReferenceDawgCRC)
        *gKivraHost.kivraReferenceDawgCRC += sum;
    *root = n - 26;
    return nodes;
}

const char* dawg_refusal_text(DawgRefusal why) {
    switch (why) {
        case DawgRefusal::none: return "a word graph";
        case DawgRefusal::missing: return "missing";
        case DawgRefusal::empty: return "empty";
        case DawgRefusal::unreadable: return "unreadable";
        case DawgRefusal::not_a_graph: return "not a word graph";
        case DawgRefusal::damaged: return "damaged";
    }
    return "unreadable";
}

int32_t one_letter_words(const uint32_t* nodes, uint32_t root) {
    for (uint32_t k = root; k < root + 26; ++k)
        if (nodes[k] & DAWG_END_OF_WORD)
            return 1;
    return 0;
}

int32_t single_lookup_word(int32_t slot, const char* word) {
    if (slot < 0 || slot >= MAX_LEXICONS || lexicons[slot].root_node == 0)
        return 0;
    const uint32_t* g = lexicons[slot].dawg;
    uint32_t i = lexicons[slot].root_node;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(word);
    if (!*p)
        return 0;  // the empty string is never a word
    for (;;) {
        uint32_t node = g[i];
        if (letter_of(node) == *p) {
            if (!*++p)
                return static_cast<int32_t>(node & DAWG_END_OF_WORD);
            i = dawg_child(node);
            if (i == 0)
                return 0;
        } else if ((node & DAWG_LAST) || *p < letter_of(node)) {
            return 0;
        } else {
            ++i;
        }
    }
}

int32_t lookup_word(const char* word) {
    for (int32_t k = 0; k < MAX_LEXICONS && lexicons[k].root_node; ++k)
        if (single_lookup_word(k, word))
            return 1;
    return 0;
}

int32_t repeated_word(const char* word) {
    for (int32_t k = 0; k < current_lexicon && k < MAX_LEXICONS; ++k)
        if (single_lookup_word(k, word))
            return 1;
    return 0;
}

int32_t find_dawg_node(const char* prefix) {
    if (!dawg)
        return *prefix ? -1 : static_cast<int32_t>(root_node);
    return walk_prefix(dawg, root_node, prefix);
}

int32_t lookup_continuation(const char* prefix) {
    int32_t i = find_dawg_node(prefix);
    return i < 0 ? 0 : i;
}

void get_continuation(char* out, const char* prefix, uint16_t wordsOnly) {
    char* o = out;
    int16_t k = 0;
    for (; k < MAX_LEXICONS && lexicons[k].root_node; ++k) {
        select_lexicon(k);
        int32_t i = find_dawg_node(prefix);
        if (i <= 0)
            continue;
        for (uint32_t j = static_cast<uint32_t>(i);; ++j) {
            uint32_t n = dawg[j];
            if (!wordsOnly || (n & DAWG_END_OF_WORD))
                *o++ = static_cast<char>(letter_of(n));
            if (n & DAWG_LAST)
                break;
        }
    }
    *o = 0;
    if (k < MAX_LEXICONS)
        select_lexicon(k);
}

int16_t anagram(LexiconWordProc callback) {
    SavedWalk saved = save_walk();
    char buffer[kAnagramBuffer] = {};
    int16_t result = 0;
    for (int16_t k = 0; k < MAX_LEXICONS && lexicons[k].root_node; ++k) {
        select_lexicon(k);
        if (anagram_one(walk_of(k), callback, buffer, 0, lexicons[k].root_node, 0)) {
            result = 1;
            break;
        }
    }
    restore_walk(saved);
    return result;
}

void lexicon_iterate(LexiconWordProc callback) {
    char buffer[kSearchBuffer];
    int16_t k = 0;
    for (; k < MAX_LEXICONS && lexicons[k].root_node; ++k) {
        select_lexicon(k);
        buffer[0] = 0;
        iterate_one(walk_of(k), callback, buffer, 0, lexicons[k].root_node);
    }
    if (k < MAX_LEXICONS)
        select_lexicon(k);
}

int32_t search_lexicon(int16_t maxLength, LexiconAcceptProc accept, LexiconWordProc filter,
                       void* data) {
    // Longer words would not fit the word buffer with its terminator.
    if (maxLength > kSearchBuffer - 1)
        maxLength = kSearchBuffer - 1;
    SavedWalk saved = save_walk();
    gSLR_CallbackCount = kPollEvery;
    int32_t result = 0;
    for (int16_t k = 0; k < MAX_LEXICONS && lexicons[k].root_node && !result; ++k) {
        select_lexicon(k);
        char s[kSearchBuffer] = {};
        result = search_lexicon_recursive(walk_of(k), s, 0, maxLength, accept, filter,
                                          lexicons[k].root_node, 0, data);
    }
    restore_walk(saved);
    return result;
}

int32_t match_pattern(const char* pattern, int16_t length, LexiconAcceptProc callback,
                      const uint32_t* masks, void* data, int16_t cancel) {
    do_cancel = cancel;
    if (length <= 0 || length >= kSearchBuffer)
        return 0;
    PatternQuery q{pattern, masks, callback, data};
    SavedWalk saved = save_walk();
    int32_t result = 0;
    for (int16_t k = 0; k < MAX_LEXICONS && lexicons[k].root_node && !result; ++k) {
        select_lexicon(k);
        char buffer[kSearchBuffer] = {};
        result = match_one(walk_of(k), q, buffer, 0, length, lexicons[k].root_node);
    }
    restore_walk(saved);
    return result;
}
