/*
 * Turns a sorted word list into the bytes of a word graph and reads such bytes back into words.
 * dawg_build checks its input, has Builder write the sibling lists children first, then appends
 * the 26 root nodes, so a reader finds the root from the size alone. dawg_words and
 * dawg_is_minimal both go through Reader, which checks a sibling list before stepping along it.
 * Building throws on bad input, while reading returns false and keeps the reason in Reader.
 */
#include "tools/dawg/dawgbuild.h"

#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "kivra/dawg.h"

namespace {

// The node bits are the engine's own, so the graphs built here are the ones
// it reads.
constexpr uint32_t kLetter = DAWG_LETTER;
constexpr uint32_t kEndOfWord = DAWG_END_OF_WORD;
constexpr uint32_t kLast = DAWG_LAST;
constexpr int kChildShift = DAWG_CHILD_SHIFT;
constexpr uint32_t kMaxNodes = DAWG_MAX_NODES;
// Bounds the words the builder takes and also how deep the reader may recurse.
constexpr size_t kMaxWord = 63;

struct Builder {
    const std::vector<std::string>& words;
    std::vector<uint32_t> nodes{0};  // node 0 is never a child: write 0
    // A sibling list's nodes (as bytes) -> index of its first node; equal
    // subtrees get equal lists, so sharing lists minimises the graph.
    std::unordered_map<std::string, uint32_t> lists;

    // The sibling list for the letters at position depth of words[lo, hi),
    // every one of which is longer than depth. Children are written first.
    uint32_t emit(size_t lo, size_t hi, size_t depth) {
        std::vector<uint32_t> list;
        while (lo < hi) {
            char c = words[lo][depth];
            size_t end = lo;
            while (end < hi && words[end][depth] == c) ++end;
            uint32_t node = static_cast<uint8_t>(c);
            size_t first = lo;
            // For "cat" and "cats" at depth 2, "cat" sets the end flag on the 't' node and first
            // moves on to "cats", which alone goes down to depth 3. When nothing longer follows,
            // the child index stays 0, meaning no child.
            if (words[first].size() == depth + 1) {  // sorted: the ending word comes first
                node |= kEndOfWord;
                ++first;
            }
            if (first < end) node |= emit(first, end, depth + 1) << kChildShift;
            list.push_back(node);
            lo = end;
        }
        // The flag has to be in place before the key is taken, because lists are compared by their
        // full node values. The list is not empty here: both callers pass at least one word.
        list.back() |= kLast;
        std::string key(reinterpret_cast<const char*>(list.data()), list.size() * 4);
        // The index offered is where the list will start if it is new. For "cats" and "dogs", the
        // 's' list goes to node 1, 't' to 2 and 'a' to 3; the 's' of "dogs" then finds node 1
        // again, and only 'g' and 'o' are added, at 4 and 5.
        auto [it, added] = lists.try_emplace(std::move(key), static_cast<uint32_t>(nodes.size()));
        if (added) {
            // Only the first node's index must fit the child field, so the start of the list is
            // tested and not its end.
            if (nodes.size() >= kMaxNodes)
                throw std::length_error("word graph needs a child index of 2^21 or more");
            nodes.insert(nodes.end(), list.begin(), list.end());
        }
        return it->second;
    }
};

// Puts the number together highest byte first, whatever the host's byte order. The caller keeps k
// below the node count.
uint32_t read_node(const uint8_t* bytes, size_t k) {
    const uint8_t* p = bytes + 4 * k;
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

struct Reader {
    const uint8_t* bytes;
    size_t n;
    // First indices of the lists that passed check_list. It spares shared lists a second check,
    // and after a full walk it names every list reachable from the root.
    std::unordered_set<uint32_t> checked;
    std::string error;

    bool check_list(uint32_t first) {
        if (checked.count(first)) return true;
        if (first == 0 || first >= n)
            return fail("child index " + std::to_string(first) + " outside the graph");
        // Starting from 0 lets the first letter be any of a to z. Each later one must be greater,
        // which rules out repeats and ends the loop after 26 good nodes at most.
        int previous = 0;
        for (size_t k = first;; ++k) {
            if (k >= n) return fail("sibling list at " + std::to_string(first) + " runs past the end");
            uint32_t node = read_node(bytes, k);
            int letter = static_cast<int>(node & kLetter);
            if (letter < 'a' || letter > 'z' || letter <= previous)
                return fail("sibling list at " + std::to_string(first) + " not ascending a-z");
            if ((node >> kChildShift) >= kMaxNodes)
                return fail("child index at node " + std::to_string(k) + " not below 2^21");
            previous = letter;
            if (node & kLast) break;
        }
        checked.insert(first);
        return true;
    }

    // Appends the words below a list to out, or only checks them when out is null. word holds the
    // letters on the path so far and is the same again after a successful return; after a failure
    // it is not restored.
    bool walk(uint32_t first, std::string& word, std::vector<std::string>* out) {
        if (!check_list(first)) return false;
        // A cycle gets past check_list, since its lists are already in checked, so this limit is
        // what ends the recursion. A word of exactly 63 letters still passes, as its last letter
        // is added when word holds 62.
        if (word.size() >= kMaxWord) return fail("word longer than 63 letters (a cycle?)");
        for (size_t k = first;; ++k) {
            uint32_t node = read_node(bytes, k);
            word.push_back(static_cast<char>(node & kLetter));
            // Recording the word before going down puts "cat" ahead of "cats", which together with
            // ascending siblings gives sorted output.
            if ((node & kEndOfWord) && out) out->push_back(word);
            if ((node >> kChildShift) && !walk(node >> kChildShift, word, out)) return false;
            word.pop_back();
            if (node & kLast) return true;
        }
    }

    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }
};

}  // namespace

std::vector<uint8_t> dawg_build(const std::vector<std::string>& sortedWords, DawgStats* stats) {
    for (size_t i = 0; i < sortedWords.size(); ++i) {
        const std::string& w = sortedWords[i];
        if (w.empty() || w.size() > kMaxWord)
            throw std::invalid_argument("word of bad length: \"" + w + "\"");
        for (char c : w)
            if (c < 'a' || c > 'z')
                throw std::invalid_argument("word with a letter outside a-z: \"" + w + "\"");
        // Emit needs equal prefixes side by side and the shorter word first. A repeated word would
        // also be sent on to a depth where it has no letter left.
        if (i > 0 && !(sortedWords[i - 1] < w))
            throw std::invalid_argument("words not sorted and distinct at \"" + w + "\"");
    }
    Builder b{sortedWords, {0}, {}};
    // The root list: exactly 26 nodes 'a' to 'z' at the end of the file, with a
    // childless placeholder for a letter no word starts with.
    std::vector<uint32_t> root;
    size_t lo = 0;
    // The root is built here and not by emit, so it is neither shared nor looked up in lists. An
    // empty word list gives node 0 and 26 placeholders: 27 nodes, the fewest dawg_words accepts.
    for (char c = 'a'; c <= 'z'; ++c) {
        size_t end = lo;
        while (end < sortedWords.size() && sortedWords[end][0] == c) ++end;
        uint32_t node = static_cast<uint8_t>(c);
        size_t first = lo;
        if (first < end && sortedWords[first].size() == 1) {
            node |= kEndOfWord;
            ++first;
        }
        if (first < end) node |= b.emit(first, end, 1) << kChildShift;
        root.push_back(node);
        lo = end;
    }
    root.back() |= kLast;
    b.nodes.insert(b.nodes.end(), root.begin(), root.end());

    std::vector<uint8_t> bytes;
    bytes.reserve(b.nodes.size() * 4);
    for (uint32_t node : b.nodes) {
        bytes.push_back(static_cast<uint8_t>(node >> 24));
        bytes.push_back(static_cast<uint8_t>(node >> 16));
        bytes.push_back(static_cast<uint8_t>(node >> 8));
        bytes.push_back(static_cast<uint8_t>(node));
    }
    if (stats) {
        stats->words = sortedWords.size();
        stats->nodes = b.nodes.size();
    }
    return bytes;
}

bool dawg_words(const uint8_t* bytes, size_t size, std::vector<std::string>* words, std::string* error) {
    Reader r{bytes, size / 4, {}, {}};
    std::string word;
    bool ok = true;
    if (size % 4 != 0)
        ok = r.fail("size is not a multiple of 4");
    else if (r.n < 27)
        ok = r.fail("fewer than 27 nodes");
    else if (read_node(bytes, 0) != 0)
        ok = r.fail("node 0 is not 0");
    else {
        // Check_list alone would accept a root that starts after 'a' or stops before 'z', so all
        // 26 letters are compared, with the last flag on 'z' only.
        for (size_t i = 0; ok && i < 26; ++i) {
            uint32_t node = read_node(bytes, r.n - 26 + i);
            if ((node & kLetter) != 'a' + i || ((node & kLast) != 0) != (i == 25))
                ok = r.fail("root list is not the last 26 nodes a to z");
        }
        if (ok) {
            // The caller's list is cleared only once the root has passed; a failure later in the
            // walk leaves the words found until then.
            if (words) words->clear();
            ok = r.walk(static_cast<uint32_t>(r.n - 26), word, words);
        }
    }
    if (!ok && error) *error = r.error;
    return ok;
}

bool dawg_is_minimal(const uint8_t* bytes, size_t size) {
    Reader r{bytes, size / 4, {}, {}};
    std::string word;
    // Run for its side effect: the walk fills r.checked with the lists to compare. Nodes the root
    // does not reach are not looked at.
    if (size % 4 != 0 || r.n < 27 || !r.walk(static_cast<uint32_t>(r.n - 26), word, nullptr))
        return false;
    std::unordered_set<std::string_view> seen;
    for (uint32_t first : r.checked) {
        // Needs no bound, because check_list has already found the last flag inside the graph for
        // each of these lists.
        size_t k = first;
        while (!(read_node(bytes, k) & kLast)) ++k;
        std::string_view list(reinterpret_cast<const char*>(bytes) + 4 * first, 4 * (k - first + 1));
        if (!seen.insert(list).second) return false;
    }
    return true;
}
