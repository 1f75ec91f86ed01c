// The word-graph builder: its guarantees, and round trips through the
// engine's own loader and walk.
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "kivra_fixture.h"

namespace fs = std::filesystem;

namespace {

// Packs word lists into graph bytes and checks the result by decoding nodes directly, by walking
// it with dawg_words, and by loading it from a file and listing it with the engine. A node is four
// bytes, high byte first; node 0 is zero and the 26 root letters come last. The other tests give
// the builder bad lists and expect a throw, or give the reader hand-spoiled bytes and expect an
// error text.
uint32_t node_at(const std::vector<uint8_t>& b, size_t k) {
    return uint32_t{b[4 * k]} << 24 | uint32_t{b[4 * k + 1]} << 16 | uint32_t{b[4 * k + 2]} << 8 |
           b[4 * k + 3];
}

// Global because the callback below is a plain function and cannot capture a test's local vector.
std::vector<std::string> gListed;
int16_t list_word(const char* word, int16_t) {
    gListed.emplace_back(word);
    return 0;
}

class DawgBuild : public KivraTest {};

TEST_F(DawgBuild, RoundTripsAndSharesSuffixes) {
    // The zebra case counts 1 + 7 + 26 = 34: e, the pair b and r, then r, a, s on one branch and o
    // on the other. An empty list still has node 0 and the roots, so 27.
    struct {
        std::vector<std::string> words;
        size_t nodes;  // node 0 + sibling lists + 26 root nodes
    } cases[] = {
        {{}, 27},
        {{"a", "z"}, 27},
        {{"bat", "cat", "hat"}, 29},  // one "a" list, one "t" list
        {{"bats", "cats", "eats", "oats"}, 30},
        {{"ab", "abs", "b", "ba", "bas"}, 30},  // "ab"'s and "ba"'s "s" tails shared
        {{"zebra", "zebras", "zero"}, 34},
    };
    fs::path dir = fs::temp_directory_path() / ("kivra-build-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    KivraSetDataFolder(dir.c_str());
    for (const auto& c : cases) {
        DawgStats stats;
        std::vector<uint8_t> bytes = dawg_build(c.words, &stats);
        EXPECT_EQ(stats.words, c.words.size());
        EXPECT_EQ(stats.nodes, c.nodes) << c.words.size() << " words";
        // node_at checks no range, so a wrong size must stop the test before the reads below.
        ASSERT_EQ(bytes.size(), 4 * stats.nodes);
        size_t n = stats.nodes;
        EXPECT_EQ(node_at(bytes, 0), 0u);
        for (size_t i = 0; i < 26; ++i) {
            // With 27 nodes, 'a' is node 1 and 'z' is node 26, the only root that ends the list.
            uint32_t node = node_at(bytes, n - 26 + i);
            EXPECT_EQ(node & DAWG_LETTER, 'a' + i);
            EXPECT_EQ((node & DAWG_LAST) != 0, i == 25);
        }
        std::vector<std::string> walked;
        std::string error;
        EXPECT_TRUE(dawg_words(bytes.data(), bytes.size(), &walked, &error)) << error;
        EXPECT_EQ(walked, c.words);
        EXPECT_TRUE(dawg_is_minimal(bytes.data(), bytes.size()));

        // The engine reads the file back into the same words, in order.
        std::ofstream(dir / "rt.daw", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // Each case expects its graph in slot 0, so the one loaded before must be dropped first.
        reset_lexicon_state();
        add_new_dawg("rt.daw");
        ASSERT_NE(lexicons[0].dawg, nullptr);
        gListed.clear();
        lexicon_iterate(list_word);
        EXPECT_EQ(gListed, c.words);
    }
    fs::remove_all(dir);
}

TEST_F(DawgBuild, RefusesBadWordLists) {
    std::vector<std::vector<std::string>> cases = {
        {"b", "a"}, {"a", "a"}, {""}, {"Cat"}, {"it's"}, {std::string(64, 'a')},
    };
    for (const auto& words : cases) EXPECT_THROW(dawg_build(words), std::invalid_argument) << words[0];
}

TEST_F(DawgBuild, ReaderNamesBrokenGuarantees) {
    const std::vector<uint8_t> good = dawg_build({"ab", "ac", "ba"});  // node 1: b of "ab"
    const size_t n = good.size() / 4;
    // Returns a copy of the good graph with node k replaced, so each case carries exactly one
    // fault.
    auto with_node = [&](size_t k, uint32_t node) {
        std::vector<uint8_t> b = good;
        for (int j = 0; j < 4; ++j) b[4 * k + j] = static_cast<uint8_t>(node >> (24 - 8 * j));
        return b;
    };
    std::vector<uint8_t> odd = good;
    odd.push_back(0);
    // Each entry breaks one rule. Index n is the first beyond the last node, n - 1; 'd' in node 1
    // precedes its sibling 'c' in node 2; and the last 104 bytes alone are roots without a node 0.
    struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"odd size", odd},
        {"node 0 set", with_node(0, 'a')},
        {"root out of order", with_node(n - 26, 'b')},
        {"child past the end", with_node(n - 26, 'a' | uint32_t(n) << 10)},
        {"siblings not ascending", with_node(1, 'd' | DAWG_END_OF_WORD)},
        {"too short", std::vector<uint8_t>(good.end() - 26 * 4, good.end())},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(dawg_words(c.bytes.data(), c.bytes.size(), nullptr, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The same list written twice is still a graph, but not a minimised one.
    std::vector<uint8_t> shared = dawg_build({"ab", "bb"});
    EXPECT_TRUE(dawg_is_minimal(shared.data(), shared.size()));
    // Node 0, followed by two identical "b" nodes that a minimised graph would merge into one.
    std::vector<uint8_t> unshared = {0, 0, 0, 0};
    auto push = [&](uint32_t v) {
        for (int j = 0; j < 4; ++j) unshared.push_back(static_cast<uint8_t>(v >> (24 - 8 * j)));
    };
    push('b' | DAWG_END_OF_WORD | DAWG_LAST);  // node 1: "b" after a
    push('b' | DAWG_END_OF_WORD | DAWG_LAST);  // node 2: "b" after b
    // The child index starts at bit 10, so root a points to node 1 and root b to node 2.
    push('a' | 1u << 10);
    push('b' | 2u << 10);
    for (char c = 'c'; c <= 'z'; ++c) push(uint32_t(c) | (c == 'z' ? DAWG_LAST : 0));
    std::vector<std::string> words;
    EXPECT_TRUE(dawg_words(unshared.data(), unshared.size(), &words, nullptr));
    EXPECT_EQ(words, (std::vector<std::string>{"ab", "bb"}));
    EXPECT_FALSE(dawg_is_minimal(unshared.data(), unshared.size()));
}

}  // namespace
