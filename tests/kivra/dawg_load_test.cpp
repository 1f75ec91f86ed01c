// Loading .daw files: byte order, odd sizes, and malformed graphs refused.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "kivra_fixture.h"

namespace fs = std::filesystem;

namespace {

class DawgLoad : public KivraTest {
protected:
    void SetUp() override {
        KivraTest::SetUp();
        dir_ = fs::temp_directory_path() / ("kivra-load-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        KivraSetDataFolder(dir_.c_str());
    }
    void TearDown() override {
        KivraTest::TearDown();
        fs::remove_all(dir_);
    }
    void write(const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    fs::path dir_;
};

std::vector<std::string> gListed;

int16_t list_word(const char* word, int16_t) {
    gListed.emplace_back(word);
    return 0;
}

std::vector<std::string> listed_words() {
    gListed.clear();
    lexicon_iterate(list_word);
    return gListed;
}

const std::vector<std::string> kWords = {"ab", "abs", "cab", "zoa"};

// Node k of big-endian file bytes.
uint32_t node_at(const std::vector<uint8_t>& b, size_t k) {
    return uint32_t{b[4 * k]} << 24 | uint32_t{b[4 * k + 1]} << 16 | uint32_t{b[4 * k + 2]} << 8 |
           b[4 * k + 3];
}

void set_node(std::vector<uint8_t>& b, size_t k, uint32_t node) {
    for (int j = 0; j < 4; ++j) b[4 * k + j] = static_cast<uint8_t>(node >> (24 - 8 * j));
}

TEST_F(DawgLoad, ReadsBigEndianNodesAndIgnoresTrailingBytes) {
    std::vector<uint8_t> bytes = dawg_build(kWords);
    size_t n = bytes.size() / 4;
    for (size_t extra = 0; extra < 4; ++extra) {
        std::vector<uint8_t> file = bytes;
        file.insert(file.end(), extra, 0xEE);
        write("test.daw", file);
        uint32_t root = 7;
        uint32_t* nodes = read_dawg("test.daw", &root);
        ASSERT_NE(nodes, nullptr) << extra << " trailing bytes";
        EXPECT_EQ(root, n - 26);
        EXPECT_EQ(nodes[n - 1], node_at(bytes, n - 1));
        EXPECT_EQ(nodes[n - 1] & DAWG_LETTER, 'z');
        gKivraHost.FreeLxdMem(nodes);
    }
}

TEST_F(DawgLoad, AddNewDawgFillsTheFirstEmptySlot) {
    write("one.daw", dawg_build({"cat"}));
    write("two.daw", dawg_build({"dog"}));
    add_new_dawg("one.daw");
    EXPECT_EQ(current_lexicon, 0);
    add_new_dawg("two.daw");
    EXPECT_EQ(current_lexicon, 1);
    EXPECT_EQ(dawg, lexicons[1].dawg);
    EXPECT_EQ(root_node, lexicons[1].root_node);
    EXPECT_EQ(listed_words(), (std::vector<std::string>{"cat", "dog"}));
    add_new_dawg("missing.daw");  // the slot stays empty
    EXPECT_EQ(current_lexicon, 2);
    EXPECT_EQ(lexicons[2].root_node, 0u);
}

TEST_F(DawgLoad, SumsTheNodesOfTheFullListOnly) {
    std::vector<uint8_t> bytes = dawg_build(kWords);
    uint32_t expect = 0;
    for (size_t k = 0; k < bytes.size() / 4; ++k) expect += node_at(bytes, k);
    write("wordlist.daw", bytes);
    write("common.daw", bytes);
    uint32_t sum = 5;
    gKivraHost.kivraReferenceDawgCRC = &sum;
    uint32_t root;
    gKivraHost.FreeLxdMem(read_dawg("common.daw", &root));
    EXPECT_EQ(sum, 5u);
    gKivraHost.FreeLxdMem(read_dawg("wordlist.daw", &root));
    EXPECT_EQ(sum, 5u + expect);
}

// A graph the walks could run out of, go round in for ever, or read wrong is
// refused the same way as a missing file: no node array, the root index
// untouched, and the reason kept for the tools to name.
TEST_F(DawgLoad, RefusesMalformedGraphs) {
    const std::vector<uint8_t> good = dawg_build(kWords);
    const size_t n = good.size() / 4;
    const size_t rootA = n - 26;
    // A list of three letters: b, d, t after "a".
    const std::vector<uint8_t> wide = dawg_build({"ab", "ad", "at"});
    const size_t wideN = wide.size() / 4;
    const uint32_t afterA = dawg_child(node_at(wide, wideN - 26));
    // Enough words that half of the graph is still more than a root list.
    std::vector<std::string> many;
    std::mt19937 random(19);
    for (int i = 0; i < 200; ++i) {
        std::string w;
        for (int len = 3 + static_cast<int>(random() % 4); len > 0; --len)
            w += static_cast<char>('a' + random() % 26);
        many.push_back(w);
    }
    std::sort(many.begin(), many.end());
    many.erase(std::unique(many.begin(), many.end()), many.end());
    const std::vector<uint8_t> big = dawg_build(many);
    using R = DawgRefusal;
    struct {
        const char* what;
        std::vector<uint8_t> bytes;
        DawgRefusal why;
    } cases[] = {
        {"empty file", {}, R::empty},
        {"three bytes", {0, 0, 0}, R::not_a_graph},
        {"26 nodes", std::vector<uint8_t>(good.end() - 26 * 4, good.end()), R::not_a_graph},
        {"child at the node count", good, R::damaged},
        {"child far past the end", good, R::damaged},
        {"root list without its last node", good, R::damaged},
        {"letter outside a-z", good, R::not_a_graph},
        {"the root list reached again", good, R::damaged},
        {"a list that leads back into itself", good, R::damaged},
        {"four bytes less", std::vector<uint8_t>(good.begin(), good.end() - 4), R::damaged},
        {"the first half", std::vector<uint8_t>(big.begin(), big.begin() + 4 * (big.size() / 8)),
         R::damaged},
        {"root list letters swapped", good, R::damaged},
        {"last-node bit inside the root list", good, R::damaged},
        {"a sibling list in descending order", wide, R::damaged},
        {"a letter twice in a sibling list", wide, R::damaged},
    };
    set_node(cases[3].bytes, rootA, (node_at(good, rootA) & 0x3FF) | uint32_t(n) << 10);
    set_node(cases[4].bytes, rootA, (node_at(good, rootA) & 0x3FF) | 0x1FFFFFu << 10);
    set_node(cases[5].bytes, n - 1, node_at(good, n - 1) & ~DAWG_LAST);
    set_node(cases[6].bytes, 1, (node_at(good, 1) & ~DAWG_LETTER) | 'A');
    // "a" continues with the root list: a, aa, aaa, ... without end.
    set_node(cases[7].bytes, rootA, (node_at(good, rootA) & 0x3FF) | uint32_t(rootA) << 10);
    // "ca" goes on with the list after "c" again: ca, caa, caaa, ...
    const uint32_t afterC = dawg_child(node_at(good, rootA + 2));
    set_node(cases[8].bytes, afterC, (node_at(good, afterC) & 0x3FF) | afterC << 10);
    // b and c trade places: "ca" is no longer found by a walk that stops
    // once it passes its letter.
    set_node(cases[11].bytes, rootA + 1, (node_at(good, rootA + 1) & ~DAWG_LETTER) | 'c');
    set_node(cases[11].bytes, rootA + 2, (node_at(good, rootA + 2) & ~DAWG_LETTER) | 'b');
    set_node(cases[12].bytes, rootA + 12, node_at(good, rootA + 12) | DAWG_LAST);
    set_node(cases[13].bytes, afterA, (node_at(wide, afterA) & ~DAWG_LETTER) | 't');
    set_node(cases[13].bytes, afterA + 2, (node_at(wide, afterA + 2) & ~DAWG_LETTER) | 'b');
    set_node(cases[14].bytes, afterA + 1, (node_at(wide, afterA + 1) & ~DAWG_LETTER) | 'b');
    for (const auto& c : cases) {
        write("bad.daw", c.bytes);
        uint32_t root = 12345;
        EXPECT_EQ(read_dawg("bad.daw", &root), nullptr) << c.what;
        EXPECT_EQ(root, 12345u) << c.what;
        EXPECT_EQ(dawg_refusal, c.why) << c.what << ": " << dawg_refusal_text(dawg_refusal);
    }
    uint32_t root = 12345;
    EXPECT_EQ(read_dawg("missing.daw", &root), nullptr);
    EXPECT_EQ(root, 12345u);
    EXPECT_EQ(dawg_refusal, R::missing);
    write("wide.daw", wide);
    uint32_t* nodes = read_dawg("wide.daw", &root);
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(dawg_refusal, R::none);
    gKivraHost.FreeLxdMem(nodes);
}

int32_t gFreed;
void count_free(void* block) {
    ++gFreed;
    std::free(block);
}
int32_t failing_read(int32_t, char*, int32_t* amount) {
    *amount = -1;
    return 0;
}
void* refuse_mem(int32_t) { return nullptr; }

TEST_F(DawgLoad, ReadErrorsAndRefusedMemoryGiveNull) {
    write("test.daw", dawg_build(kWords));
    int32_t size = 0;
    gKivraHost.FreeLxdMem = count_free;
    gKivraHost.ReadFromCoreFile = failing_read;
    gFreed = 0;
    EXPECT_EQ(FSScoopFile("test.daw", 0, &size), nullptr);
    EXPECT_EQ(gFreed, 1);  // the block is given back

    KivraUseDefaultHost();
    KivraSetDataFolder(dir_.c_str());
    gKivraHost.GetLxdMem = refuse_mem;
    EXPECT_EQ(FSScoopFile("test.daw", 0, &size), nullptr);
    EXPECT_EQ(size, 0);
}

}  // namespace
