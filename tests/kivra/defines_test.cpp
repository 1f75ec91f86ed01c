// The definition files: the writer's three-word known answer, look-ups, and
// damaged files, through the default host on real files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "kivra/defines.h"
#include "kivra/kvrhost.h"

namespace fs = std::filesystem;

namespace {

// Builds a pair of definition files from a few words, then reads them back through get_definition,
// both intact and damaged. strings.dat holds the texts and keys, and clues.dat holds a tree of
// records that point into it by offset. The fixture gives each test its own folder, and Write must
// close the writer before a look-up reads the files. A look-up gives 1 for found, 0 for not found
// and -1 when the files cannot be used.
struct Word {
    const char* key;
    const char* text;
};
const Word kThree[] = {{"cat", "a small domesticated feline"},
                       {"dog", "a domesticated canine"},
                       {"cow", "a mature female of cattle"}};

const char kThreeClues[] =
    "18000000300000002000000004000000000000000000000018000000000000003a0000002400000000000000"
    "180000000000000030000000580000003e0000000900000030000000";

// The bytes are taken as unsigned char because a negative char would widen to eight hex digits, of
// which the three-byte buffer would keep only the leading "ff".
std::string Hex(const std::string& bytes) {
    std::string out;
    char two[3];
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02x", c);
        out += two;
    }
    return out;
}

// Overwrites four bytes, low byte first; at + 3 must lie inside the string. The cast to unsigned
// comes before the shift so that negative values split cleanly: -24 becomes e8 ff ff ff.
void Put32(std::string* file, size_t at, int32_t v) {
    for (int k = 0; k < 4; ++k)
        (*file)[at + k] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
}

class DefinitionFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kivra-defines-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        KivraUseDefaultHost();
        KivraSetDataFolder(dir.c_str());
        // Filled with a non-zero byte so that a result without its terminator shows up instead of
        // ending on a zero already there.
        def.assign(kDefinitionBufferSize, 'x');
    }
    void TearDown() override {
        KivraUseDefaultHost();
        fs::remove_all(dir);
    }
    void Put(const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    // A file that cannot be opened reads as an empty string, so callers check the size before
    // indexing.
    std::string Get(const char* name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The writer's files of the given words, inserted in that order.
    void Write(const std::vector<Word>& words) {
        // The writer starts from a zeroed header in strings.dat and an empty clues.dat; the first
        // text therefore lands at offset 4, not 0.
        Put("strings.dat", std::string(sizeof(STRING_INDEX), '\0'));
        Put("clues.dat", "");
        // A failed ASSERT here returns from Write alone, and the calling test carries on.
        ASSERT_EQ(initialize_defines(1), 1);
        for (const Word& w : words) {
            // The text goes in first, and its offset becomes the value stored with the key. For
            // "cat" the text is at 4 and the key follows at 32.
            const int32_t at = save_definition(w.text);
            patricia_insert(clues, reinterpret_cast<patricia_value_t>(w.key), at);
        }
        close_defines();
    }
    int32_t Look(const char* word) { return get_definition(word, def.data()); }

    fs::path dir;
    std::vector<char> def;  // exactly the buffer size, so ASan sees an overrun
};

TEST_F(DefinitionFiles, TheWriterGivesTheKnownThreeWordFilesAndTheReaderFindsEachWordInAnyCase) {
    Write({std::begin(kThree), std::end(kThree)});
    const std::string strings = Get("strings.dat");
    // Each string takes its length plus a zero byte: 4 + 28 = 32, + 4 = 36, + 22 = 58, + 4 = 62, +
    // 26 = 88, + 4 = 92. The size must hold before the fixed offsets below are read.
    ASSERT_EQ(strings.size(), 92u);
    EXPECT_STREQ(strings.c_str() + 4, kThree[0].text);
    EXPECT_STREQ(strings.c_str() + 32, "cat");
    EXPECT_STREQ(strings.c_str() + 58, "dog");
    EXPECT_STREQ(strings.c_str() + 88, "cow");
    EXPECT_EQ(Hex(Get("clues.dat")), kThreeClues);

    const struct {
        const char* word;
        const char* text;  // null: not found
    } cases[] = {{"cat", kThree[0].text}, {"CAT", kThree[0].text},
                 {"Dog", kThree[1].text}, {"cow", kThree[2].text},
                 {"ca", nullptr},         {"cats", nullptr},
                 {"bat", nullptr},        {"", nullptr}};
    for (const auto& c : cases) {
        // Refilled before each look-up, so a miss must leave the buffer alone and a hit cannot
        // pass on the text of the word before.
        std::strcpy(def.data(), "untouched");
        EXPECT_EQ(Look(c.word), c.text ? 1 : 0) << c.word;
        EXPECT_STREQ(def.data(), c.text ? c.text : "untouched") << c.word;
        EXPECT_EQ(allocated, 0) << c.word;
    }
}

TEST_F(DefinitionFiles, ATreeOfOneKeyFindsItThroughTheHeadsLinkToItself) {
    Write({{"zax", "a tool for cutting roofing slate"}});
    EXPECT_EQ(Look("ZAX"), 1);
    EXPECT_STREQ(def.data(), "a tool for cutting roofing slate");
    EXPECT_EQ(Look("za"), 0);
    EXPECT_EQ(Look("zaxes"), 0);
}

// Each case damages the three-word files and looks words up: a file that
// cannot be used gives -1, a bad record or string "not found", and nothing is
// read or written outside its buffers.
TEST_F(DefinitionFiles, DamagedFilesGiveNoFileOrNotFoundAndNeverReadOutside) {
    Write({std::begin(kThree), std::end(kThree)});
    const std::string goodStrings = Get("strings.dat"), goodClues = Get("clues.dat");
    // The same 300 letters as the overlong key stored by the last case, so that look-up would
    // succeed if the length were not limited.
    const std::string longKey(300, 'a');
    struct Lookup {
        const char* word;
        int32_t result;
    };
    // The damage functions edit copies in memory; the two flags delete a file after it has been
    // written. The first look-up also tells whether the case leaves the files usable, so the list
    // must not be empty.
    struct Case {
        const char* name;
        void (*damage)(std::string* strings, std::string* clues);
        std::vector<Lookup> lookups;
        bool removeStrings = false, removeClues = false;
    };
    // Records are 24 bytes, at 0, 24 and 48 for cat, dog and cow: links at +0 and +4, key at +8,
    // definition at +12, bit number at +16. The bad links each break one rule: 25 is in range but
    // not a multiple of 24, 96 is a multiple but past the 72 bytes, and -24 is a multiple but
    // negative.
    const Case cases[] = {
        {"no clues.dat", [](std::string*, std::string*) {}, {{"cat", -1}}, false, true},
        {"no strings.dat", [](std::string*, std::string*) {}, {{"cat", -1}}, true, false},
        {"empty clues.dat", [](std::string*, std::string* c) { c->clear(); }, {{"cat", -1}}},
        {"empty strings.dat", [](std::string* s, std::string*) { s->clear(); }, {{"cat", -1}}},
        {"strings.dat only its header",
         [](std::string* s, std::string*) { s->resize(4); },
         {{"cat", -1}}},
        {"clues.dat cut inside a record",
         [](std::string*, std::string* c) { c->resize(71); },
         {{"cat", -1}}},
        {"strings.dat cut before the last key",
         [](std::string* s, std::string*) { s->resize(80); },
         {{"dog", 1}, {"cow", 0}, {"cat", 0}}},
        {"a link not at a whole record",
         [](std::string*, std::string* c) { Put32(c, 0, 25); },
         {{"dog", 0}, {"cat", 1}}},
        {"a link past the end", [](std::string*, std::string* c) { Put32(c, 4, 96); }, {{"cow", 0}}},
        {"a link below the start", [](std::string*, std::string* c) { Put32(c, 0, -24); }, {{"dog", 0}}},
        {"a key inside the header",
         [](std::string*, std::string* c) { Put32(c, 24 + 8, 2); },
         {{"dog", 0}}},
        {"a definition past the end",
         [](std::string*, std::string* c) { Put32(c, 48 + 12, 5000); },
         {{"cow", 0}}},
        {"a negative bit number",
         [](std::string*, std::string* c) { Put32(c, 48 + 16, -1); },
         {{"cow", 0}}},
        {"a loop of links",
         [](std::string*, std::string* c) {
             // head -> 24 -> 48 -> 24 ...: the walk ends where a link does
             // not lead to a greater bit number.
             Put32(c, 4, 24);
             // Both links of each record are set alike, so the path is the same whichever bit of
             // the word is tested.
             Put32(c, 24 + 0, 48);
             Put32(c, 24 + 4, 48);
             // From bit 3 at 24 to bit 4 at 48 the number rises, and going back to 24 it falls,
             // which ends the walk on dog's record. Hence "dog" is found and the other two fail
             // the comparison.
             Put32(c, 24 + 16, 3);
             Put32(c, 48 + 0, 24);
             Put32(c, 48 + 4, 24);
             Put32(c, 48 + 16, 4);
         },
         {{"cow", 0}, {"dog", 1}, {"zzz", 0}}},
        {"a definition that runs into the end of the file",
         [](std::string* s, std::string* c) {
             // Drops byte 91, the zero after "cow", so a definition starting at 88 has no end
             // inside the file.
             s->resize(91);
             Put32(c, 12, 88);
         },
         {{"cat", 0}}},
        {"a key longer than 255 characters",
         [](std::string* s, std::string* c) {
             // The size is taken before the append, so the key offset is 92, where the long key
             // will start.
             Put32(c, 8, static_cast<int32_t>(s->size()));
             *s += std::string(300, 'a') + '\0';
         },
         {{"cat", 0}}},
    };
    for (const Case& c : cases) {
        // Fresh copies, so damage from one case does not reach the next.
        std::string strings = goodStrings, cluesFile = goodClues;
        c.damage(&strings, &cluesFile);
        Put("strings.dat", strings);
        Put("clues.dat", cluesFile);
        // Removal has to follow the writes above, which would create the file again.
        if (c.removeStrings) fs::remove(dir / "strings.dat");
        if (c.removeClues) fs::remove(dir / "clues.dat");
        for (const Lookup& l : c.lookups) {
            EXPECT_EQ(Look(l.word), l.result) << c.name << ": " << l.word;
            EXPECT_EQ(allocated, 0) << c.name;
        }
        // An overlong word is simply not found, unless the files themselves are unusable.
        EXPECT_EQ(Look(longKey.c_str()), c.lookups[0].result < 0 ? -1 : 0) << c.name;
    }
}

TEST_F(DefinitionFiles, ADefinitionLongerThanTheBufferIsCutAndTerminated) {
    const std::string text(kDefinitionBufferSize + 5000, 'e');
    Write({{"eel", text.c_str()}});
    // Stops on failure, because strlen on a buffer still full of 'x' would run past its end.
    ASSERT_EQ(Look("eel"), 1);
    EXPECT_EQ(std::strlen(def.data()), static_cast<size_t>(kDefinitionBufferSize - 1));
}

TEST_F(DefinitionFiles, WritingOutsideTheBuildingModeStopsTheProgram) {
    Write({std::begin(kThree), std::end(kThree)});
    // The block runs in a child process, so the exit does not end the test run. The four
    // backslashes reach the pattern as two, which match a single one in the message.
    EXPECT_EXIT(
        {
            initialize_defines(0);
            save_definition("more");
        },
        ::testing::ExitedWithCode(3), "Assertion failed: FALSE, file KIVRA\\\\DEFINES, line [0-9]+");
}

}  // namespace
