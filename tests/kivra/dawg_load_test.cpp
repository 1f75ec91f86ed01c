// Loading .daw files: byte order, odd sizes, and malformed graphs refused.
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
        dir_ = fs::temp_directory_path() /
               ("kivra-load-" + std::to_string(std::random_device{}()));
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
    for (int j = 0; j < 4; ++j)
        b[4 * k + j] = static_cast<uint8_t>(node >> (24 - 8 * j));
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
    for (size_t k = 0; k < bytes.size() / 4; ++k)
        expect += node_at(bytes, k);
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

// A graph the walks could run out of, or go round in for ever, is refused the
// same way as a missing file: no node array, and the root index untouched.
TEST_F(DawgLoad, RefusesMalformedGraphs) {
    const std::vector<uint8_t> good = dawg_build(kWords);
    const size_t n = good.size() / 4;
    const size_t rootA = n - 26;
    struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty file", {}},
        {"three bytes", {0, 0, 0}},
        {"26 nodes", std::vector<uint8_t>(good.end() - 26 * 4, good.end())},
        {"child at the node count", good},
        {"child far past the end", good},
        {"root list without its last node", good},
        {"letter outside a-z", good},
        {"the root list reached again", good},
        {"a list that leads back into itself", good},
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
    for (const auto& c : cases) {
        write("bad.daw", c.bytes);
        uint32_t root = 12345;
        EXPECT_EQ(read_dawg("bad.daw", &root), nullptr) << c.what;
        EXPECT_EQ(root, 12345u) << c.what;
    }
    uint32_t root = 12345;
    EXPECT_EQ(read_dawg("missing.daw", &root), nullptr);
    EXPECT_EQ(root, 12345u);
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
