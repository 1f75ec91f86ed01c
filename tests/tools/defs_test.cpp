// The definitions builder on a WordNet of a few entries: the keys it
// chooses, the texts it lays into the dialog's text area, and its files read
// back through the engine's reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "defkeys.h"
#include "deftext.h"
#include "defwrite.h"
#include "kivra/defines.h"
#include "memfiles.h"
#include "wordnet.h"

namespace fs = std::filesystem;

namespace {

// Index lines: lemma, part, synsets, pointers (with their symbols), senses,
// tagged senses, offsets. Data lines: offset ... " | " gloss.
const char* const kFiles[][2] = {
    {"data.noun",
     "  1 This software and database is being provided to you, the LICENSEE, by  \n"
     "  2 Princeton University under the following license.  \n"
     "00001000 05 n 01 cat 0 000 | feline mammal with soft fur; \"cats purr\"  \n"
     "00001100 05 n 01 cat 0 000 | a spiteful woman gossip  \n"
     "00002000 05 n 01 mouse 0 000 | small rodent  \n"
     "00003000 06 n 02 box 0 case 0 000 | a (usually rectangular) container  \n"},
    {"index.noun",
     "  1 This software and database is being provided to you, the LICENSEE, by  \n"
     "cat n 2 1 @ 2 0 00001000 00001100  \nmouse n 1 0 1 0 00002000  \n"
     "box n 1 0 1 0 00003000  \ntrue_cat n 1 0 1 0 00001000  \n"},
    {"noun.exc", "mice mouse\n"},
    {"data.verb",
     "00004000 35 v 01 cat 0 000 | beat with a whip  \n00005000 38 v 01 run 0 000 | move fast  \n"},
    {"index.verb", "cat v 1 0 1 0 00004000  \nrun v 1 0 1 3 00005000  \n"},
    {"verb.exc", "ran run\n"},
    {"data.adj", "00006000 00 a 01 big 0 000 | of great `size'  \n"},
    {"index.adj", "big a 1 0 1 0 00006000  \n"},
    {"adj.exc", "bigger big\n"},
    {"data.adv", "00007000 02 r 01 fast 0 000 | quickly  \n"},
    {"index.adv", "fast r 1 0 1 0 00007000  \nrun r 1 0 1 0 00007000  \n"},
    {"adv.exc", ""},
};

// Every character 6 pixels wide, 13 high, in the dialog's 474 by 200 area.
defs::TextArea Area(int16_t width = 474, int16_t height = 200) {
    defs::TextArea area;
    area.widths.fill(6);
    area.fontHeight = 13;
    area.bounds = {80, 192, static_cast<int16_t>(80 + width), static_cast<int16_t>(192 + height)};
    return area;
}

class DefinitionsBuilder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lxd-wordnet-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        for (const auto& f : kFiles) std::ofstream(dir / f[0], std::ios::binary) << f[1];
        std::string error;
        ASSERT_TRUE(wordnet.Load(dir.string(), &error)) << error;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    defs::WordNet wordnet;
};

TEST_F(DefinitionsBuilder, KeysAreTheListsWordsWordNetDefinesDirectlyOrThroughTheirBaseForm) {
    const std::vector<std::string> words = {"big",  "bigger", "boxes", "cat", "cats", "catz",
                                            "fast", "mice",   "mouse", "ran", "zebra"};
    const defs::DefinitionSet set = defs::ChooseDefinitions(wordnet, words, Area());
    EXPECT_EQ(set.keys, (std::vector<std::string>{"big", "bigger", "boxes", "cat", "cats", "fast",
                                                  "mice", "mouse", "ran"}));
    EXPECT_EQ(set.absent, (std::vector<std::string>{"catz", "zebra"}));
    EXPECT_EQ(set.throughBase, 5u);
    auto text = [&set](const char* key) {
        const size_t i = static_cast<size_t>(std::find(set.keys.begin(), set.keys.end(), key) -
                                             set.keys.begin());
        return set.texts[static_cast<size_t>(set.textOf[i])];
    };
    // Examples are left out, each sense has its line and tag, nouns first
    // where no part is more used; WordNet's `quotes' become plain ones.
    EXPECT_EQ(text("cat"),
              "n. feline mammal with soft fur\nn. a spiteful woman gossip\nv. beat with a whip");
    EXPECT_EQ(text("big"), "adj. of great 'size'");
    // The more used part of speech comes first.
    EXPECT_EQ(text("ran"), "v. move fast\nadv. quickly");
    EXPECT_EQ(set.textOf[4], set.textOf[3]);  // cats shares cat's text
    EXPECT_EQ(text("mice"), text("mouse"));
    EXPECT_EQ(text("boxes"), "n. a (usually rectangular) container");
    for (const std::string& t : set.texts) {
        std::string why;
        EXPECT_TRUE(defs::FitsTextArea(t, Area(), &why)) << why << ": " << t;
    }
}

TEST_F(DefinitionsBuilder, TextsFitTheAreaByWholeSensesAndNeverCutAWord) {
    const std::vector<std::string> many = {"move fast by using one's feet", "flee; take to one's heels",
                                           "stretch out over a distance", "direct or control"};
    struct Case {
        int16_t width, height;
        std::string expected;
    } cases[] = {
        // Of a part's four senses three at most are shown.
        {474, 200,
         "v. move fast by using one's feet\nv. flee; take to one's heels\n"
         "v. stretch out over a distance"},
        // 20 characters to a row, 3 rows: the second sense no longer fits.
        {126, 45, "v. move fast by\n   using one's feet"},
        // Not even the first fits 2 rows of 10: cut after a whole word.
        {66, 30, "v. move\n   fast..."},
    };
    for (const Case& c : cases) {
        const defs::TextArea area = Area(c.width, c.height);
        const std::string text = defs::ComposeDefinition({{defs::kVerb, &many}}, area);
        EXPECT_EQ(text, c.expected) << c.width;
        std::string why;
        EXPECT_TRUE(defs::FitsTextArea(text, area, &why)) << why;
    }
    // The game's own box finds a line that it would wrap, or rows too many.
    std::string why;
    EXPECT_FALSE(defs::FitsTextArea("v. move fast by using one's feet", Area(126, 45), &why));
    EXPECT_EQ(why, "line 1 wraps");
    EXPECT_FALSE(defs::FitsTextArea("a\nb\nc\nd", Area(126, 45), &why));
    EXPECT_EQ(why, "line 4 is not drawn");
}

TEST_F(DefinitionsBuilder, TheFilesReadBackThroughTheEngineInAnyCaseWithSharedTexts) {
    const std::vector<std::string> words = {"big", "bigger", "cat", "cats", "mice", "mouse", "ran"};
    const defs::DefinitionSet set = defs::ChooseDefinitions(wordnet, words, Area());
    const defs::DefinitionFiles files = defs::WriteDefinitionFiles(set.keys, set.textOf, set.texts);
    EXPECT_TRUE(defs::CheckDefinitionFiles(files, set.keys, set.textOf, set.texts,
                                           {"ca", "catss", "bi", "zebra", "mic", "a"})
                    .empty());
    // Each text is stored once.
    for (const std::string& t : set.texts) {
        const size_t first = files.strings.find(t);
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(files.strings.find(t, first + 1), std::string::npos) << t;
    }
    defs::MemoryFiles memory;
    memory.files = {{"strings.dat", files.strings}, {"clues.dat", files.clues}};
    defs::UseMemoryFiles use(&memory);
    std::vector<char> def(kDefinitionBufferSize);
    ASSERT_EQ(get_definition("CaTs", def.data()), 1);
    EXPECT_STREQ(def.data(), set.texts[static_cast<size_t>(set.textOf[2])].c_str());
    EXPECT_EQ(get_definition("Mic", def.data()), 0);
    // Written twice, the files are the same bytes.
    const defs::DefinitionFiles again = defs::WriteDefinitionFiles(set.keys, set.textOf, set.texts);
    EXPECT_EQ(again.strings, files.strings);
    EXPECT_EQ(again.clues, files.clues);
}

}  // namespace
