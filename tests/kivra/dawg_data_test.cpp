// The word graphs the build generates for the game.
#include <filesystem>
#include <fstream>

#include "kivra_fixture.h"

namespace {

const std::string kDat = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat";

std::vector<std::string>* gInto;
int16_t keep_word(const char* word, int16_t) {
    gInto->emplace_back(word);
    return 0;
}

class GameWordGraphs : public KivraTest {
protected:
    void SetUp() override {
        KivraTest::SetUp();
        if (!std::filesystem::exists(kDat + "/wordlist.daw") ||
            !std::filesystem::exists(kDat + "/common.daw"))
            GTEST_SKIP() << "no generated word graphs in " << kDat;
        KivraSetDataFolder(kDat.c_str());
        // As at start-up: the full list in slot 0, the common list parked in slot 2.
        lexicons[0].dawg = read_dawg("wordlist.daw", &lexicons[0].root_node);
        lexicons[2].dawg = read_dawg("common.daw", &lexicons[2].root_node);
        ASSERT_NE(lexicons[0].dawg, nullptr);
        ASSERT_NE(lexicons[2].dawg, nullptr);
    }
};

TEST_F(GameWordGraphs, HoldPlayableWordsOnlyAndCommonIsPartOfFull) {
    std::vector<std::string> full, common;
    gInto = &full;
    lexicon_iterate(keep_word);
    switch_lexicons();
    gInto = &common;
    lexicon_iterate(keep_word);
    switch_lexicons();
    EXPECT_GT(full.size(), 100000u);
    EXPECT_GT(common.size(), 20000u);
    EXPECT_LT(common.size(), full.size());
    for (const std::string& w : full) {
        ASSERT_GE(w.size(), 2u) << w;
        ASSERT_LE(w.size(), 15u) << w;
        ASSERT_NE(w.find_first_of("aeiouy"), std::string::npos) << w;
    }
    for (const std::string& w : common)  // every word the easy levels play is legal
        ASSERT_EQ(lookup_word(w.c_str()), 1) << w;
    struct {
        const char* word;
        int32_t full;
        int32_t common;
    } cases[] = {{"cat", 1, 1}, {"zoo", 1, 1}, {"cs", 0, 0}, {"a", 0, 0}, {"cat's", 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(lookup_word(c.word), c.full) << c.word;
        EXPECT_EQ(single_lookup_word(2, c.word) != 0, c.common != 0) << c.word;
    }
}

// Node 0 is 0, the root list is the last 26 nodes a to z, lists ascend and end
// inside the file, child indices stay below 2^21, and no list is stored twice.
TEST_F(GameWordGraphs, KeepTheBuildersGuarantees) {
    for (const char* name : {"wordlist.daw", "common.daw"}) {
        std::ifstream in(kDat + "/" + name, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        std::string error;
        std::vector<std::string> words;
        EXPECT_TRUE(dawg_words(bytes.data(), bytes.size(), &words, &error)) << name << error;
        EXPECT_TRUE(std::is_sorted(words.begin(), words.end())) << name;
        EXPECT_TRUE(dawg_is_minimal(bytes.data(), bytes.size())) << name;
    }
}

}  // namespace
