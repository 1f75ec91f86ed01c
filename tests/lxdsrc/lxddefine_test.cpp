// The definitions dialog on the generated data folder: define.spr, the
// definition files and the word list as the build made them; the fake
// platform's input and the test font.
#include "lxdsrc/lxddefine.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "kivra/dawg.h"
#include "kivra/defines.h"
#include "kivra/kvrhost.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtextbuf.h"
#include "uitest.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDat = fs::path(LEXIDOME_DATA_ROOT) / "lexidome" / "dat";
const fs::path kDefineSpr = fs::path(LEXIDOME_DATA_ROOT) / "lexidome" / "spr" / "define.spr";

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string DefinitionOf(const char* word) {
    static char def[kDefinitionBufferSize];
    return get_definition(word, def) == 1 ? std::string(def) : std::string("(none)");
}

class DefineDialog : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (!fs::exists(kDat / "strings.dat") || !fs::exists(kDat / "wordlist.daw") ||
            !fs::exists(kDefineSpr))
            GTEST_SKIP() << "no generated definitions in " << kDat;
        fake.files.Put("define.spr", Slurp(kDefineSpr));
        KivraSetDataFolder(kDat.c_str());  // the world's reset forgets it
        reset_lexicon_state();
        lexicons[0].dawg = read_dawg("wordlist.daw", &lexicons[0].root_node);
        ASSERT_NE(lexicons[0].dawg, nullptr);
        gGameOptions = {};
        for (auto& column : gLexidome.board)
            for (BoardElement& square : column) square.tile = '-';
        CoreSprite** s = nullptr;
        ASSERT_EQ(LoadADialog("define.spr", 1, &s), 1);
        for (int i : {1, 3, 5}) rect[i] = LxdSpriteRect(s[i]);
        for (int i = 0; i < 26; ++i) letter[i] = LxdSpriteRect(s[12 + 2 * i]);
        picture = LxdSpriteRect(s[11]);
        UnloadADialog();
    }
    void TearDown() override {
        reset_lexicon_state();
        if (!tmp.empty()) fs::remove_all(tmp);
        UiTest::TearDown();
    }
    void Press(const Rect& r) {
        Click(static_cast<int16_t>(r.left + 4), static_cast<int16_t>(r.top + 4));
    }
    void Type(const std::string& keys) {
        for (char c : keys) Script({CharEv(static_cast<unsigned char>(c))});
    }
    // Opens the dialog with a stored word, plays the script, and gives the
    // text it shows when it closes.
    std::string Run(const char* stored, int32_t useLastWord = 0) {
        Store(stored);
        EXPECT_EQ(DoDefineDialog(useLastWord), 1);
        EXPECT_TRUE(events.queue.empty()) << "the dialog closed before its script ended";
        return gLargeTextBuffer;
    }
    // The options' field holds 15 characters, without a terminator when full.
    static void Store(const char* word) {
        std::memset(gGameOptions.defineWord, 0, sizeof gGameOptions.defineWord);
        std::memcpy(gGameOptions.defineWord, word, strnlen(word, sizeof gGameOptions.defineWord));
    }
    std::string Stored() const {
        return std::string(gGameOptions.defineWord, strnlen(gGameOptions.defineWord, 15));
    }
    void LayStones(int y, const char* word) {
        for (int x = 0; word[x] != '\0'; ++x) {
            gLexidome.board[x][y].tile = word[x];
            gLexidome.board[x][y].isStone = 1;
        }
    }

    // The colours the work port shows inside r.
    static int ColoursIn(const Rect& r) {
        std::set<uint8_t> seen;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) seen.insert(WorkPixel(x, y));
        return static_cast<int>(seen.size());
    }

    Rect rect[6] = {};  // 1 Clear, 3 Search, 5 OK
    Rect picture = {};  // the hidden picture
    Rect letter[26] = {};
    fs::path tmp;
};

TEST_F(DefineDialog, TheOpeningLookUpAnswersWithTheDefinitionOrSaysWhyNot) {
    ASSERT_EQ(lookup_word("za"), 1);
    ASSERT_EQ(DefinitionOf("za"), "(none)");
    const std::string word = DefinitionOf("word");
    ASSERT_EQ(word.rfind("n. ", 0), 0u) << word;
    const struct {
        const char* stored;
        std::string text;
    } cases[] = {
        // Letters only, in lower case; the answers quote the field as typed.
        {"Word!", word},
        {"WO-RD", word},
        {"Za!", "Za! is acceptable, but we have no definition for it."},
        {"Qzxv", "Qzxv is not a valid word."},
        {"", ""},
        {"1234", ""},
    };
    for (const auto& c : cases) {
        Script({CharEv(27)});
        EXPECT_EQ(Run(c.stored), c.text) << c.stored;
        EXPECT_EQ(Stored(), c.stored);
    }
    // The last word played, when asked for, replaces the stored word.
    std::strcpy(gLexidome.lastWordPlayed, "cats");
    Script({CharEv(27)});
    EXPECT_EQ(Run("dog", 1), DefinitionOf("cat"));
    EXPECT_EQ(Stored(), "cats");
}

TEST_F(DefineDialog, WithoutUsableDefinitionFilesItSaysSoAndStaysOpen) {
    tmp = fs::temp_directory_path() / ("lxd-define-" + std::to_string(std::random_device{}()));
    fs::create_directories(tmp);
    KivraSetDataFolder(tmp.c_str());
    const std::string error = "Error: Cannot locate dictionary file.";
    for (int pass = 0; pass < 2; ++pass) {
        // No files; then an empty index beside a string pool.
        if (pass == 1) {
            std::ofstream(tmp / "strings.dat", std::ios::binary) << std::string(4, '\0') << "cat";
            std::ofstream(tmp / "clues.dat", std::ios::binary);
        }
        Type("s");
        Script({CharEv(13), CharEv(27)});
        EXPECT_EQ(Run("cat"), error) << pass;
        EXPECT_EQ(Stored(), "cats");
    }
}

TEST_F(DefineDialog, KeysButtonsAndTheStoredWord) {
    // Clear, then the letter buttons type d, o, g; Enter looks it up and
    // leaves the dialog open; a key more, and Escape closes, keeping it.
    Press(rect[1]);
    for (char c : std::string("dog")) Press(letter[c - 'a']);
    Script({CharEv(13)});
    Type("x");
    Script({CharEv(27)});
    EXPECT_EQ(Run("cat"), DefinitionOf("dog"));
    EXPECT_EQ(Stored(), "dogx");

    // Search looks up what the field holds; OK closes.
    Type("s");
    Press(rect[3]);
    Press(rect[5]);
    EXPECT_EQ(Run("cat"), DefinitionOf("cats"));
    EXPECT_EQ(Stored(), "cats");

    // Clear empties both; the field takes 15 characters and refuses more,
    // and a full stored word leaves the options' next field alone.
    gGameOptions.joinOption = 2;
    Press(rect[1]);
    Type("abcdefghijklmnopqrst");
    Script({CharEv(27)});
    Store("cat");
    EXPECT_EQ(DoDefineDialog(0), 1);
    EXPECT_STREQ(gLargeTextBuffer, "");
    EXPECT_EQ(Stored(), "abcdefghijklmno");
    EXPECT_EQ(gGameOptions.joinOption, 2);
    EXPECT_EQ(TBox_ActiveGet(), nullptr);
}

TEST_F(DefineDialog, ANetworkGameLooksUpOnlyWordsOnTheBoardUnlessAllowed) {
    LayStones(7, "cat");
    gLexidome.hasConnections = 1;
    const std::string refusal =
        " cannot be looked up. Only words played on the board may be looked up during a network, "
        "modem or internet game.";
    const struct {
        const char* stored;
        int8_t multiDefinitions;
        int32_t pomtusKey;
        std::string text;
    } cases[] = {
        {"Cat", 0, 0, DefinitionOf("cat")},   {"cats", 0, 0, "cats" + refusal},
        {"at", 0, 0, "at" + refusal},  // only inside a longer word
        {"cats", 1, 0, DefinitionOf("cats")}, {"cats", 0, 1, DefinitionOf("cats")},
    };
    for (const auto& c : cases) {
        gGameOptions.multiDefinitions = c.multiDefinitions;
        gLexidome.pomtusKey = c.pomtusKey;
        Script({CharEv(27)});
        EXPECT_EQ(Run(c.stored), c.text) << c.stored;
    }
    EXPECT_STREQ(gLexidome.goodWords, "cat");
}

TEST_F(DefineDialog, TheHiddenCodes) {
    // The second code switches the key on and off, raising another letter
    // of the field each time, and is then looked up like any word.
    Script({CharEv(13), CharEv(27)});
    EXPECT_EQ(Run("wakeupgnome"), "waKeupGnome is not a valid word.");
    EXPECT_EQ(gLexidome.enablePKey, 0);
    EXPECT_EQ(Stored(), "waKeupGnome");
    Script({CharEv(27)});
    Run("wakeupgnome");
    EXPECT_EQ(gLexidome.enablePKey, 1);
    EXPECT_EQ(Stored(), "wakeupGnome");

    // The first code shows the picture over the text area and leaves its
    // text as it was; the next look-up draws the text area again.
    for (int i = 0; i < 3; ++i) Script({CharEv(8)});
    Type("allthepuzzlefox");
    Script({CharEv(13), CharEv(27)});
    EXPECT_EQ(Run("cat"), DefinitionOf("cat"));
    EXPECT_GE(ColoursIn(picture), 5);
    Script({CharEv(27)});
    Run("cat");
    EXPECT_EQ(ColoursIn(picture), 1);
}

}  // namespace
