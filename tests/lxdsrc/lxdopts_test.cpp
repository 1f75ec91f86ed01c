/*
 * Checks how the game options, the ten saved-game slots and the high scores travel between their
 * global records and their three files. A typical test fills a global, saves it, damages or cuts
 * the stored bytes, wipes the global and loads again, then checks the fields and the errors caught
 * by a recording hook. The byte offsets used for damage follow the packed layouts, so a change of
 * layout means changing them here too. The globals outlive a single test, so tests that alter the
 * tile order or the platform's file object put them back. One test runs on the real disk, and
 * others cover ranking new scores and random damage.
 */
#include "lxdsrc/lxdopts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "fakeplatform.h"
#include "posixfiles.h"
#include "lxdsrc/lxdimage.h"
#include "lxdsrc/lxdtools.h"
#include "lxdtestutil.h"
#include "lxdworld.h"

namespace {

// A little-endian 32-bit field of a saved file.
void Put32(std::vector<uint8_t>& file, size_t at, int32_t value) {
    // The value goes through unsigned so that the shifts are well defined for negatives, and the
    // lowest byte is stored first: -40000 is 0xFFFF63C0 and becomes C0 63 FF FF. The caller must
    // leave four bytes of room from at, since nothing is checked here.
    for (size_t i = 0; i < 4; ++i)
        file[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// Fixture for the tests below. gtest builds a new object for each test, but the options, saved
// games and high scores are globals outside it, so a test has to initialise or wipe the ones it
// depends on.
class FilesTest : public LxdWorldTest {
protected:
    // Belongs to the fixture object, so files put by one test are gone in the next.
    FakePlatform fake;

    // The base set-up runs first, then the error list is emptied and the hook installed, so that
    // the counts of recorded errors in a test start from zero.
    void SetUp() override {
        LxdWorldTest::SetUp();
        FreshRecord();
        RecordedErrors().clear();
        gLxdErrorNonFatal = RecordNonFatal;
    }

    std::string File(const char* name) { return fake.files.Get(name); }
    // Stores bytes directly, going round the save functions, which is how damaged files get in.
    // The string is built from a range rather than a C string, so zero bytes inside the image are
    // kept.
    void PutFile(const char* name, const std::vector<uint8_t>& bytes) {
        fake.files.Put(name, std::string(bytes.begin(), bytes.end()));
    }
    static std::vector<uint8_t> Bytes(const std::string& s) {
        return std::vector<uint8_t>(s.begin(), s.end());
    }

    // Packs a valid default options file without disturbing the caller: the live options are
    // copied first and put back at the end. InitGameOptions takes the letter order from
    // gTileOrder, so the image holds a..z and then the blank only while that table is in its plain
    // order.
    static std::vector<uint8_t> DefaultOptionsImage() {
        GameOptions saved = gGameOptions;
        InitGameInfo();
        InitGameOptions();
        std::vector<uint8_t> image(kLxdOptionsImageSize);
        PackGameOptions(gGameOptions, image.data());
        gGameOptions = saved;
        return image;
    }
};

// ---- Defaults and round trips --------------------------------------------------

TEST_F(FilesTest, MissingFilesGiveTheDefaultsSilently) {
    // No file has been put, so this is the missing-file case. It differs from an empty file, for
    // which a later test expects an error box.
    LoadGameOptions();
    LoadSavedGames();
    LoadLxdHiScores();
    EXPECT_TRUE(RecordedErrors().empty());
    EXPECT_EQ(gGameOptions.gameInfo.numPlayers, 2);
    EXPECT_EQ(gGameOptions.gameInfo.players[1].playerType, 2);
    EXPECT_STREQ(gGameOptions.gameInfo.players[3].name, "Player 4");
    EXPECT_EQ(gGameOptions.kivraSpeed, 1);
    EXPECT_EQ(gGameOptions.internetOptions.portNum, 3000);
    EXPECT_STREQ(gSavedGames.saveLoadText[0], "Game 1");
    EXPECT_STREQ(gSavedGames.saveLoadText[9], "Game 10");
    EXPECT_EQ(gSavedGames.games[4].thisSlotUsed, 0);
    // First and tenth score of each default table, in the same order as the tables array below:
    // two, three and four players.
    const int16_t best[3][2] = {{478, 163}, {367, 138}, {287, 120}};
    const LxdHiScore* tables[3] = {gLxdHiScores.players2, gLxdHiScores.players3, gLxdHiScores.players4};
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(tables[t][0].score, best[t][0]);
        EXPECT_EQ(tables[t][9].score, best[t][1]);
        for (int i = 0; i < 10; ++i) EXPECT_GT(std::strlen(tables[t][i].name), 0u);
    }
}

TEST_F(FilesTest, InitGameOptionsKeepsTheDefinitionWordAndFollowsTheTileOrder) {
    std::strcpy(gGameOptions.defineWord, "quixotic");
    // gTileOrder is shared with the other tests, so it is copied here and restored at the end. The
    // checks between are EXPECTs, which do not return early, so the restore is reached even when
    // one fails.
    int32_t saved[27];
    std::memcpy(saved, gTileOrder, sizeof(saved));
    // The table is indexed by tile (0 to 25 for a to z, 26 for the blank) and holds that tile's
    // place. With 26 - i, a goes to place 26 and the blank to place 0, which gives the string
    // starting with "?z".
    for (int32_t i = 0; i < 27; ++i) gTileOrder[i] = 26 - i;  // blank first, then z .. a
    InitGameOptions();
    EXPECT_STREQ(gGameOptions.defineWord, "quixotic");
    EXPECT_STREQ(gGameOptions.userTileOrder, "?zyxwvutsrqponmlkjihgfedcba");
    std::memcpy(gTileOrder, saved, sizeof(saved));
}

TEST_F(FilesTest, OptionsRoundTripAndRebuildTheTileOrder) {
    InitGameInfo();
    InitGameOptions();
    // These settings differ from the defaults, so getting them back proves that they came from the
    // file; baud, for one, defaults to 3.
    gGameOptions.rackOrder = 3;
    std::strcpy(gGameOptions.userTileOrder, "zyxwvutsrqponmlkjihgfedcba?");
    gGameOptions.modemOptions.baud = 8;
    std::strcpy(gGameOptions.gameInfo.players[2].ipAddress, "10.1.2.3");
    // Copied before saving, as the global is wiped below and the comparison needs the values that
    // were meant to be written.
    GameOptions written = gGameOptions;
    SaveGameOptions();
    ASSERT_EQ(File("lxdopt.dat").size(), 1628u);
    // A save writes lxdopt.tmp first and renames it over the real name, so after a success the
    // temporary name must be gone.
    EXPECT_FALSE(fake.files.Has("lxdopt.tmp"));

    std::memset(&gGameOptions, 0, sizeof(gGameOptions));
    LoadGameOptions();
    EXPECT_TRUE(RecordedErrors().empty());
    // Both records are packed and the images compared, not the structs, so that padding bytes in
    // memory cannot make equal options look different.
    std::vector<uint8_t> a(kLxdOptionsImageSize), b(kLxdOptionsImageSize);
    PackGameOptions(written, a.data());
    PackGameOptions(gGameOptions, b.data());
    EXPECT_EQ(a, b);
    // The load must also rebuild gTileOrder from the string: z stands first and gets place 0, a
    // stands at 25, and the blank stays last at 26.
    EXPECT_EQ(gTileOrder[LxdTileIndex('z')], 0);
    EXPECT_EQ(gTileOrder[LxdTileIndex('a')], 25);
    EXPECT_EQ(gTileOrder[26], 26);
    // The load left the reversed order in the shared table, so the plain order is put back for the
    // tests that follow.
    for (int32_t i = 0; i < 27; ++i) gTileOrder[i] = i;
}

TEST_F(FilesTest, SavedGamesAndHighScoresRoundTrip) {
    InitSavedGames();
    std::strcpy(gSavedGames.saveLoadText[3], "Tuesday");
    InitLxdHiScores();
    // 999 in the third row is larger than the default 287 in the first, so getting it back in row
    // 2 also shows that loading does not sort the table.
    gLxdHiScores.players4[2].score = 999;
    SaveSavedGames();
    SaveLxdHiScores();
    // Ten slots of 6864 bytes and ten names of 33 make 68640 + 330 = 68970. The high scores are
    // three tables of ten rows, each a 2-byte score and a 17-byte name: 3 * 10 * 19 = 570.
    EXPECT_EQ(File("lxdsave.dat").size(), 68970u);
    EXPECT_EQ(File("lxdhisc.dat").size(), 570u);
    std::memset(&gSavedGames, 0, sizeof(gSavedGames));
    std::memset(&gLxdHiScores, 0, sizeof(gLxdHiScores));
    LoadSavedGames();
    LoadLxdHiScores();
    EXPECT_TRUE(RecordedErrors().empty());
    EXPECT_STREQ(gSavedGames.saveLoadText[3], "Tuesday");
    EXPECT_EQ(gLxdHiScores.players4[2].score, 999);
}

// ---- Saving a game into a slot -------------------------------------------------------

void SetUpGameInProgress() {
    // Builds a two-seat game in gLexidome with values that can be recognised after a load. The
    // fixed seed makes the bag's shuffle repeatable. Apart from the one at the centre, the board's
    // squares are not touched, so the record must be fresh beforehand.
    std::srand(11);
    ResetGameTiles();
    gLexidome.numPlayers = 2;
    for (int32_t s = 0; s < 2; ++s) {
        LexidomePlayer& p = gLexidome.players[s];
        // Eight bytes are the seven empty-slot dashes and the terminating zero. The rack and its
        // count must be emptied together before AssignPlayerTiles fills them.
        std::memcpy(p.tiles, "-------", 8);
        p.numTiles = 0;
        // 16 is the highest level a saved seat may have; the damage tests show 17 being refused.
        p.level = 16;
        p.score = 40 + s;
        p.totalTime = 1000u * static_cast<uint32_t>(s + 1);
        p.boxAnchor = {static_cast<int16_t>(100 * s), 400};
        std::snprintf(p.name, sizeof(p.name), "Seat %d", s);
        AssignPlayerTiles(s);
    }
    gLexidome.players[1].isComputer = 1;
    // A blank played as x: the letter and the wasABlank mark are separate fields, and both have to
    // survive saving.
    BoardElement& e = gLexidome.board[7][7];
    e.tile = 'x';
    e.isStone = 1;
    e.wasABlank = 1;
    e.tileRect = {310, 220, 340, 250};
    gLexidome.currentPlayer = 1;
    // The largest count accepted from a file, as 3 makes a slot bad. The current player is
    // likewise the last valid seat of two.
    gLexidome.turnsWithNoScore = 2;
    gLexidome.scoreMadeThisTurn = 1;
}

TEST_F(FilesTest, SavedGameLoadsTheSameGameWithTheUndrawnTilesReshuffled) {
    InitSavedGames();
    SetUpGameInProgress();
    static LexidomeGlobals before;
    // The copied tilesPtr still points into gLexidome.tiles, not into this copy. That is why the
    // checks below find the undrawn part of before from numTilesLeft.
    before = gLexidome;
    // SaveLxdGame only fills the slot in gSavedGames; SaveSavedGames then writes the file. Both
    // are needed before the load from the file can give the game back.
    SaveLxdGame(3);
    SaveLxdGame(10);  // outside 0..9: ignored
    SaveLxdGame(-1);
    SaveSavedGames();

    FreshRecord();
    std::memset(&gSavedGames, 0, sizeof(gSavedGames));
    LoadSavedGames();
    EXPECT_TRUE(RecordedErrors().empty());
    EXPECT_EQ(gSavedGames.games[3].thisSlotUsed, 1);
    // Checks the other nine slots as well, so the ignored numbers 10 and -1 must not have spilled
    // into slots 9 and 0.
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(gSavedGames.games[i].thisSlotUsed, i == 3 ? 1 : 0) << i;

    // The clock value is expected back as each seat's lastTime. The stale values set after it
    // belong to a turn under way, and loading must clear them.
    fake.clock.now = 123456;
    gLexidome.lxdTicks = 99;
    gLexidome.tilesPlayed = 2;
    gLexidome.showWinnerDialog = 1;
    std::strcpy(gLexidome.exchangedTiles, "ab");
    // A seed other than the 11 used for the first shuffle, so the reshuffle does not replay the
    // same random sequence.
    std::srand(12);
    LoadLxdGame(3);

    EXPECT_EQ(gLexidome.numPlayers, 2);
    EXPECT_EQ(gLexidome.currentPlayer, 1);
    EXPECT_EQ(gLexidome.turnsWithNoScore, 2);
    EXPECT_EQ(gLexidome.scoreMadeThisTurn, 1);
    EXPECT_EQ(gLexidome.numTilesLeft, before.numTilesLeft);
    // The bag is drawn from the front of a 100-letter array, so the next tile lies at 100 minus
    // the number left: with 86 left, at tiles + 14.
    EXPECT_EQ(gLexidome.tilesPtr, gLexidome.tiles + 100 - gLexidome.numTilesLeft);
    EXPECT_EQ(gLexidome.lxdTicks, 0u);
    EXPECT_EQ(gLexidome.tilesPlayed, 0);
    EXPECT_EQ(gLexidome.showWinnerDialog, 0);
    EXPECT_EQ(gLexidome.exchangedTiles[0], 0);
    EXPECT_EQ(std::memcmp(gLexidome.tiles, before.tiles, 100 - before.numTilesLeft), 0);  // drawn part
    std::string undrawnBefore(before.tiles + 100 - before.numTilesLeft,
                              static_cast<size_t>(before.numTilesLeft));
    // Equal when sorted but different in order: no tile is lost or added, yet a reload does not
    // give the same draws.
    EXPECT_EQ(Sorted(Undrawn()), Sorted(undrawnBefore));
    EXPECT_NE(Undrawn(), undrawnBefore);
    for (int32_t s = 0; s < 2; ++s) {
        EXPECT_STREQ(gLexidome.players[s].tiles, before.players[s].tiles);
        EXPECT_EQ(gLexidome.players[s].score, before.players[s].score);
        EXPECT_STREQ(gLexidome.players[s].name, before.players[s].name);
        EXPECT_EQ(gLexidome.players[s].lastTime, 123456u);
    }
    EXPECT_EQ(gLexidome.board[7][7].tile, 'x');
    EXPECT_EQ(gLexidome.board[7][7].wasABlank, 1);
    EXPECT_EQ(gLexidome.board[0][0].tile, '-');
}

// ---- Corrupt files -----------------------------------------------------------------

// Each case damages one field of a valid file; the field takes its default,
// everything else loads, and one box names the file.
TEST_F(FilesTest, DamagedOptionFieldsTakeTheirDefaults) {
    // Offsets count bytes of the packed options. The four seats start at 832 and take 199 bytes
    // each, so 1031 is the second seat's type and 1432 lies three bytes into the fourth seat.
    // Numbers are set just past their range or to 0xFF, which reads as -1. Text fields are filled
    // to the last byte so that no terminating zero is left, and a second a breaks the rule that
    // each tile occurs once in the order.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        std::function<bool()> defaulted;
    } cases[] = {
        {"rackOrder", [](auto& f) { f[0] = 9; }, [] { return gGameOptions.rackOrder == 0; }},
        {"userTileOrder twice a", [](auto& f) { f[2] = 'a'; },
         [] { return std::strcmp(gGameOptions.userTileOrder, "abcdefghijklmnopqrstuvwxyz?") == 0; }},
        {"whichBackground", [](auto& f) { f[29] = 5; },
         [] { return gGameOptions.whichBackground == 0; }},
        {"kivraSpeed", [](auto& f) { f[44] = 0xFF; }, [] { return gGameOptions.kivraSpeed == 1; }},
        {"whichTune", [](auto& f) { f[53] = 20; }, [] { return gGameOptions.whichTune == 0; }},
        {"wordListerMode", [](auto& f) { f[89] = 6; }, [] { return gGameOptions.wordListerMode == 0; }},
        {"wordListerMax unterminated", [](auto& f) { std::memset(&f[325], '9', 3); },
         [] { return std::strcmp(gGameOptions.wordListerMax, "15") == 0; }},
        {"joinName unterminated", [](auto& f) { std::memset(&f[344], 'x', 17); },
         [] { return std::strcmp(gGameOptions.joinName, "Remote") == 0; }},
        {"joinOption", [](auto& f) { f[343] = 3; }, [] { return gGameOptions.joinOption == 0; }},
        {"serial port", [](auto& f) { f[434] = 4; }, [] { return gGameOptions.modemOptions.port == 0; }},
        {"baud", [](auto& f) { f[437] = 1; }, [] { return gGameOptions.modemOptions.baud == 3; }},
        {"initString unterminated", [](auto& f) { std::memset(&f[444], 'A', 129); },
         [] { return std::strcmp(gGameOptions.modemOptions.initString, "KDR8 Z0") == 0; }},
        {"numPlayers", [](auto& f) { f[831] = 5; },
         [] { return gGameOptions.gameInfo.numPlayers == 2; }},
        {"playerType", [](auto& f) { f[1031] = 3; },
         [] { return gGameOptions.gameInfo.players[1].playerType == 2; }},
        {"playerLocation", [](auto& f) { f[833] = 4; },
         [] { return gGameOptions.gameInfo.players[0].playerLocation == 0; }},
        {"champLevel", [](auto& f) { f[1432] = 17; },
         [] { return gGameOptions.gameInfo.players[3].champLevel == 16; }},
        {"seat name unterminated", [](auto& f) { std::memset(&f[1234], 'n', 65); },
         [] { return std::strcmp(gGameOptions.gameInfo.players[2].name, "Player 3") == 0; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a new valid image, so damage does not build up from one case to
        // the next.
        std::vector<uint8_t> file = DefaultOptionsImage();
        // This is gameTimerInactive, checked after the load. A loader that answered one bad field
        // by resetting the whole record would bring back the default and fail there.
        file[46] = 0;  // a kept setting that differs from its default
        c.damage(file);
        PutFile("lxdopt.dat", file);
        RecordedErrors().clear();
        std::memset(&gGameOptions, 0, sizeof(gGameOptions));
        LoadGameOptions();
        EXPECT_TRUE(c.defaulted()) << c.what;
        EXPECT_EQ(gGameOptions.gameTimerInactive, 0) << c.what;
        // An ASSERT, since the next lines index the first recorded error.
        ASSERT_EQ(RecordedErrors().size(), 1u) << c.what;
        // Type 2 is a failed read and type 1 a failed save; the error number tells the file: 0
        // options, 1 saved games, 2 high scores.
        EXPECT_EQ(RecordedErrors()[0].errorType, 2);
        EXPECT_EQ(RecordedErrors()[0].error, 0);
    }
}

// Each file is read up to its record's size: a longer one (a newline added
// by an editor) loads whole, a shorter one gives what it holds and leaves the
// rest as it was (zero at the start), and then every field is checked as
// for any file. Only a file whose entries had to be replaced gets the box.
TEST_F(FilesTest, FilesAreReadUpToTheRecordsSize) {
    InitSavedGames();
    SetUpGameInProgress();
    // Every slot is filled, so a slot lost through a wrong length shows up in the loop over all
    // ten below.
    for (int32_t slot = 0; slot < 10; ++slot) SaveLxdGame(slot);
    SaveSavedGames();
    const std::vector<uint8_t> games = Bytes(File("lxdsave.dat"));
    InitLxdHiScores();
    gLxdHiScores.players2[0].score = 612;
    SaveLxdHiScores();
    const std::vector<uint8_t> scores = Bytes(File("lxdhisc.dat"));
    std::vector<uint8_t> options = DefaultOptionsImage();
    // The default speed is 1, so 3 after a load shows that the bytes were used.
    options[44] = 3;  // kivraSpeed
    // n must not exceed the size of b, because the end of the range is not checked.
    auto cut = [](const std::vector<uint8_t>& b, size_t n) {
        return std::vector<uint8_t>(b.begin(), b.begin() + n);
    };
    auto plus = [](std::vector<uint8_t> b, const std::string& more) {
        b.insert(b.end(), more.begin(), more.end());
        return b;
    };
    // The box column follows from what the absent bytes read as, which is zero. The last byte of
    // the saved games is the tail of the tenth slot name, where "Game 10" has long ended, so
    // nothing is replaced. A single high-score row leaves zero scores and empty names, which are
    // valid. Options cut at 800 lose the seat count at 831, and 0 seats is not valid.
    struct Case {
        const char* what;
        const char* name;
        std::vector<uint8_t> bytes;
        bool box;
    } cases[] = {
        {"saved games and a newline", "lxdsave.dat", plus(games, "\n"), false},
        {"saved games and a page of text", "lxdsave.dat", plus(games, std::string(5000, 'x')), false},
        {"saved games without the last byte", "lxdsave.dat", cut(games, games.size() - 1), false},
        {"options and a newline", "lxdopt.dat", plus(options, "\r\n"), false},
        // The new-game set-up at 831 is not in the file: its seat count of
        // 0 is replaced.
        {"800 bytes of options", "lxdopt.dat", cut(options, 800), true},
        // An empty file holds no record: the defaults.
        {"an empty options file", "lxdopt.dat", {}, true},
        {"high scores and a newline", "lxdhisc.dat", plus(scores, "\n"), false},
        {"the first high score alone", "lxdhisc.dat", cut(scores, 19), false},
    };
    for (const Case& c : cases) {
        // Puts the globals back to their starting state, since a short file leaves the rest of a
        // record as it was. The error hook is set again afterwards.
        ResetLxdWorld();
        gLxdErrorNonFatal = RecordNonFatal;
        // Only this case's file exists, so the other two loads are silent and a recorded error
        // must belong to it.
        fake.files = FakeFiles();
        PutFile(c.name, c.bytes);
        RecordedErrors().clear();
        LoadGameOptions();
        LoadSavedGames();
        LoadLxdHiScores();
        EXPECT_EQ(RecordedErrors().size(), c.box ? 1u : 0u) << c.what;
        // One keep flag per file. A flag goes with the box: it tells the next save to set the old
        // file aside first.
        EXPECT_EQ(gLxdKeepAsBad[0] + gLxdKeepAsBad[1] + gLxdKeepAsBad[2], c.box ? 1 : 0) << c.what;
        if (std::string(c.name) == "lxdsave.dat") {
            for (int32_t slot = 0; slot < 10; ++slot)
                EXPECT_EQ(gSavedGames.games[slot].thisSlotUsed, 1) << c.what << " slot " << slot;
            EXPECT_STREQ(gSavedGames.games[9].players[0].name, "Seat 0") << c.what;
            EXPECT_STREQ(gSavedGames.saveLoadText[9], "Game 10") << c.what;
        } else if (std::string(c.name) == "lxdopt.dat") {
            EXPECT_EQ(gGameOptions.kivraSpeed, c.bytes.empty() ? 1 : 3) << c.what;
            EXPECT_GE(gGameOptions.gameInfo.numPlayers, 1) << c.what;
        } else {
            EXPECT_EQ(gLxdHiScores.players2[0].score, 612) << c.what;
            // 374 is the second default score. The 19-byte file ends after the first row, so the
            // second keeps its zero and does not take the default.
            EXPECT_EQ(gLxdHiScores.players2[1].score, c.bytes.size() == 19 ? 0 : 374) << c.what;
        }
    }
}

// A file that could not be used as it was (entries replaced, or a read that
// failed) is kept beside as "<name>.bad" at the first save, which would
// otherwise write over it; the box says so. Later saves leave the kept file.
TEST_F(FilesTest, AFileThatCouldNotBeUsedIsKeptBesideBeforeItIsWrittenOver) {
    InitSavedGames();
    SetUpGameInProgress();
    SaveLxdGame(0);
    SaveLxdGame(5);
    SaveSavedGames();
    std::vector<uint8_t> damaged = Bytes(File("lxdsave.dat"));
    // Byte 34321: five slots of 6864 bytes are passed, and the seat count follows the slot's used
    // flag.
    damaged[5 * 6864 + 1] = 9;  // slot 6 claims nine players
    PutFile("lxdsave.dat", damaged);
    std::memset(&gSavedGames, 0, sizeof gSavedGames);
    RecordedErrors().clear();
    LoadSavedGames();
    ASSERT_EQ(RecordedErrors().size(), 1u);
    std::string lines[4];
    LxdNonFatalErrorLines(2, 1, lines);
    EXPECT_EQ(lines[1], "Can't Read File (lxdsave.dat)");
    EXPECT_EQ(lines[3], "The File Will Be Kept As lxdsave.bad");
    // Loading only notes that the file is to be kept; the copy appears with the first save.
    EXPECT_FALSE(fake.files.Has("lxdsave.bad"));  // nothing is written before a save

    EXPECT_EQ(SaveSavedGames(), 1);
    // The kept file must match the damaged one byte for byte, not the repaired record in memory.
    EXPECT_EQ(Bytes(File("lxdsave.bad")), damaged);
    EXPECT_EQ(gSavedGames.games[0].thisSlotUsed, 1);
    const std::string first = File("lxdsave.dat");
    EXPECT_NE(first, File("lxdsave.bad"));
    // Changes the record and saves again. If the keep flag were still set, this save would replace
    // lxdsave.bad with the good file and the player's original would be lost.
    SaveLxdGame(3);
    EXPECT_EQ(SaveSavedGames(), 1);
    EXPECT_EQ(Bytes(File("lxdsave.bad")), damaged);

    // A high-score file that cannot be read takes the defaults and is kept.
    PutFile("lxdhisc.dat", std::vector<uint8_t>(570, 'h'));
    // Reading this name fails from here until the name is cleared, which has to happen before the
    // save below.
    fake.files.failIoFor = "lxdhisc.dat";
    RecordedErrors().clear();
    LoadLxdHiScores();
    fake.files.failIoFor.clear();
    EXPECT_EQ(gLxdHiScores.players2[0].score, 478);
    ASSERT_EQ(RecordedErrors().size(), 1u);
    EXPECT_EQ(RecordedErrors()[0].error, 2);
    SaveLxdHiScores();
    EXPECT_EQ(File("lxdhisc.bad"), std::string(570, 'h'));
    EXPECT_EQ(File("lxdhisc.dat").size(), 570u);

    // When the file cannot be kept, it is not written over either.
    PutFile("lxdopt.dat", std::vector<uint8_t>(1628, 0xEE));
    RecordedErrors().clear();
    LoadGameOptions();
    ASSERT_EQ(RecordedErrors().size(), 1u);
    // The rename that sets the old file aside now fails, so the save must stop before it writes
    // over the only copy.
    fake.files.failRenameFor = "lxdopt.bad";
    RecordedErrors().clear();
    SaveGameOptions();
    EXPECT_EQ(File("lxdopt.dat"), std::string(1628, '\xEE'));
    ASSERT_EQ(RecordedErrors().size(), 1u);
    EXPECT_EQ(RecordedErrors()[0].errorType, 1);
    fake.files.failRenameFor.clear();
    // The refused save left the request to keep the file in place, so the second try still sets it
    // aside before writing.
    SaveGameOptions();
    EXPECT_EQ(File("lxdopt.bad"), std::string(1628, '\xEE'));
    EXPECT_EQ(File("lxdopt.dat").size(), 1628u);
}

TEST_F(FilesTest, ABadSavedGameBecomesAnEmptySlotAndTheOthersLoad) {
    InitSavedGames();
    SetUpGameInProgress();
    SaveLxdGame(0);
    SaveLxdGame(5);
    SaveSavedGames();
    const std::vector<uint8_t> good = Bytes(File("lxdsave.dat"));
    // A slot is 6864 bytes: 6 of header, four seats of 58, 225 squares of 29, then the bag's 100
    // letters and its zero. That puts the bag at 6 + 232 + 6525 = 6763 and its terminator at 6863.
    const size_t slot5 = 5 * 6864;
    const size_t seat0 = slot5 + 6;
    // Some damage is wrong only beside another field: current player 2 would suit a game of three,
    // but this one has two seats.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"slot flag", [](auto& f) { f[slot5] = 2; }},
        {"numPlayers 0", [](auto& f) { f[slot5 + 1] = 0; }},
        {"numPlayers 5", [](auto& f) { f[slot5 + 1] = 5; }},
        {"currentPlayer beyond the seats", [](auto& f) { f[slot5 + 2] = 2; }},
        {"currentPlayer -1", [](auto& f) { f[slot5 + 2] = 0xFF; }},
        {"turnsWithNoScore", [](auto& f) { f[slot5 + 4] = 3; }},
        {"numTilesLeft 101", [](auto& f) { f[slot5 + 5] = 101; }},
        {"numTilesLeft -1", [](auto& f) { f[slot5 + 5] = 0xFF; }},
        {"bag letter", [](auto& f) { f[slot5 + 6763 + 99] = '-'; }},
        {"bag terminator", [](auto& f) { f[slot5 + 6863] = 'a'; }},
        {"seat level", [](auto& f) { f[seat0 + 3] = 17; }},
        {"seat location", [](auto& f) { f[seat0 + 58 + 1] = 4; }},
        {"rack letter", [](auto& f) { f[seat0 + 33] = 'A'; }},
        {"rack count", [](auto& f) { f[seat0 + 2] = 6; }},
        {"rack terminator", [](auto& f) { f[seat0 + 40] = 'a'; }},
        {"seat name", [](auto& f) { std::memset(&f[seat0 + 41], 'n', 17); }},
        {"box anchor", [](auto& f) { f[seat0 + 32] = 0x80; }},
        // Points beyond the high-score table's 16 bits, alone or summed (a
        // fuzzed file whose total overflowed as the high scores were updated).
        {"seat score", [](auto& f) { Put32(f, seat0 + 5, 958584832); }},
        {"seat last score", [](auto& f) { Put32(f, seat0 + 9, -40000); }},
        {"seat adjustment", [](auto& f) { Put32(f, seat0 + 13, 1747728661); }},
        {"score and adjustment together",
         [](auto& f) {
             // Each number fits 16 bits alone, but together they make 33000, over the limit of
             // 32767 for a high score. The check must therefore look at the sum too.
             Put32(f, seat0 + 5, 30000);
             Put32(f, seat0 + 13, 3000);
         }},
        {"board letter", [](auto& f) { f[slot5 + LxdSquareOffset(14, 14) + 28] = '?'; }},
        {"board flag", [](auto& f) { f[slot5 + LxdSquareOffset(2, 9) + 4] = 2; }},
        {"board rack slot", [](auto& f) { f[slot5 + LxdSquareOffset(0, 0) + 8] = 7; }},
        {"board rectangle", [](auto& f) { f[slot5 + LxdSquareOffset(7, 7) + 25] = 0x7F; }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = good;
        c.damage(file);
        PutFile("lxdsave.dat", file);
        RecordedErrors().clear();
        std::memset(&gSavedGames, 0, sizeof(gSavedGames));
        LoadSavedGames();
        // A bad slot is emptied as a whole and not mended field by field, so its seat count is 0
        // as well. Slot 0 proves that its neighbours are kept.
        EXPECT_EQ(gSavedGames.games[5].thisSlotUsed, 0) << c.what;
        EXPECT_EQ(gSavedGames.games[5].numPlayers, 0) << c.what;
        EXPECT_EQ(gSavedGames.games[0].thisSlotUsed, 1) << c.what;
        EXPECT_STREQ(gSavedGames.games[0].players[0].name, "Seat 0") << c.what;
        ASSERT_EQ(RecordedErrors().size(), 1u) << c.what;
        EXPECT_EQ(RecordedErrors()[0].errorType, 2);
        EXPECT_EQ(RecordedErrors()[0].error, 1);

        // The emptied slot cannot be loaded: the game on the board stays.
        FreshRecord();
        // Three is neither the saved game's 2 nor the emptied slot's 0, so any copying from the
        // slot would show.
        gLexidome.numPlayers = 3;
        LoadLxdGame(5);
        EXPECT_EQ(gLexidome.numPlayers, 3) << c.what;
    }

    // Names: an unterminated slot name takes its default and the slot stays.
    std::vector<uint8_t> file = good;
    // The names follow the ten slots at 68640, 33 bytes each, so the third starts at 68706.
    // Filling its 33 bytes leaves no terminating zero.
    std::memset(&file[68640 + 2 * 33], 'q', 33);
    PutFile("lxdsave.dat", file);
    RecordedErrors().clear();
    LoadSavedGames();
    EXPECT_STREQ(gSavedGames.saveLoadText[2], "Game 3");
    EXPECT_EQ(gSavedGames.games[5].thisSlotUsed, 1);
    EXPECT_EQ(RecordedErrors().size(), 1u);
}

TEST_F(FilesTest, AnUnterminatedHighScoreNameTakesItsDefault) {
    InitLxdHiScores();
    // Differs from the default in this row, so the check after loading shows that the score was
    // read from the file while the name beside it was replaced.
    gLxdHiScores.players3[6].score = 201;
    SaveLxdHiScores();
    std::vector<uint8_t> file = Bytes(File("lxdhisc.dat"));
    // The second table starts after ten rows of 19 bytes, at 190. Row 6 is at 304 and its name at
    // 306, after the 2-byte score; all 17 bytes of it are filled.
    std::memset(&file[190 + 6 * 19 + 2], 'w', 17);
    PutFile("lxdhisc.dat", file);
    std::memset(&gLxdHiScores, 0, sizeof(gLxdHiScores));
    LoadLxdHiScores();
    EXPECT_EQ(gLxdHiScores.players3[6].score, 201);
    EXPECT_LT(std::strlen(gLxdHiScores.players3[6].name), 17u);
    EXPECT_GT(std::strlen(gLxdHiScores.players3[6].name), 0u);
    EXPECT_EQ(RecordedErrors().size(), 1u);
}

TEST_F(FilesTest, AValidFileLoadsWithoutAnyBox) {
    // Also a control for the damage cases: the undamaged image gives no box, so theirs comes from
    // the damage.
    PutFile("lxdopt.dat", DefaultOptionsImage());
    LoadGameOptions();
    EXPECT_TRUE(RecordedErrors().empty());
}

// ---- Saving never loses the old file ---------------------------------------------------

TEST_F(FilesTest, ASaveThatFailsBeforeTheRenameKeepsTheOldFile) {
    // The two stages at which a save can fail: while the temporary file is written, and when it is
    // renamed over the real one.
    struct Case {
        const char* what;
        std::function<void(FakeFiles&)> breakIt;
    } cases[] = {
        {"write fails", [](FakeFiles& f) { f.failIoFor = "lxdhisc.tmp"; }},
        {"rename fails", [](FakeFiles& f) { f.failRenameFor = "lxdhisc.dat"; }},
    };
    for (const Case& c : cases) {
        // A good save comes first, giving the old file that the broken save must leave untouched.
        InitLxdHiScores();
        SaveLxdHiScores();
        const std::string old = File("lxdhisc.dat");
        ASSERT_EQ(old.size(), 570u);
        gLxdHiScores.players2[0].score = 1000;
        c.breakIt(fake.files);
        RecordedErrors().clear();
        SaveLxdHiScores();
        EXPECT_EQ(File("lxdhisc.dat"), old) << c.what;
        // A failed save has to remove its temporary file as well.
        EXPECT_FALSE(fake.files.Has("lxdhisc.tmp")) << c.what;
        ASSERT_EQ(RecordedErrors().size(), 1u) << c.what;
        EXPECT_EQ(RecordedErrors()[0].errorType, 1);
        EXPECT_EQ(RecordedErrors()[0].error, 2);
        // Both faults are cleared, or the good save at the start of the next case would fail too.
        fake.files.failIoFor.clear();
        fake.files.failRenameFor.clear();
    }
}

// On disk: the save goes through a temporary file beside the old one; when
// that cannot be made, the old file stays and the box says so.
TEST_F(FilesTest, OnDiskASaveThatCannotOpenKeepsTheOldFile) {
    namespace fs = std::filesystem;
    PosixFiles disk;
    // disk is a local object, so the platform's former file object must be back in place before
    // the test ends.
    PlFiles* saved = gPlatform.files;
    gPlatform.files = &disk;
    // The game's file names are relative, so the working directory decides where they land. It is
    // noted here and restored at the end.
    const fs::path home = fs::current_path();
    const fs::path dir = fs::temp_directory_path() /
                         ("lxdopts_test_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    fs::current_path(dir);

    InitGameInfo();
    InitGameOptions();
    SaveGameOptions();
    EXPECT_TRUE(RecordedErrors().empty());
    EXPECT_EQ(fs::file_size("lxdopt.dat"), 1628u);
    EXPECT_FALSE(fs::exists("lxdopt.tmp"));

    gGameOptions.kivraSpeed = 3;
    SaveGameOptions();  // replaces the old file
    std::memset(&gGameOptions, 0, sizeof(gGameOptions));
    LoadGameOptions();
    EXPECT_EQ(gGameOptions.kivraSpeed, 3);

    // A directory holding the temporary file's name makes opening that file fail on a real disk.
    fs::create_directory("lxdopt.tmp");  // the temporary file cannot be made
    // Memory now says 0 while the disk still says 3, so the load below can tell which of them
    // survived.
    gGameOptions.kivraSpeed = 0;
    SaveGameOptions();
    ASSERT_EQ(RecordedErrors().size(), 1u);
    EXPECT_EQ(RecordedErrors()[0].errorType, 1);
    EXPECT_EQ(RecordedErrors()[0].error, 0);
    LoadGameOptions();
    EXPECT_EQ(gGameOptions.kivraSpeed, 3);

    // Leaves the test directory before it is removed.
    fs::current_path(home);
    fs::remove_all(dir);
    gPlatform.files = saved;
}

// ---- High scores --------------------------------------------------------------------

TEST_F(FilesTest, HighScoresEnterHumansBelowEqualScores) {
    struct Case {
        int32_t numPlayers;
        std::vector<int32_t> totals;  // score + adjustment per seat
        std::vector<int8_t> computer;
        int32_t changed;
        // New scores go below equal ones, so a total of 163 does not displace the 163 in the last
        // row and nothing changes. In the fourth case 500 enters and pushes 163 out, after which
        // 164 is below the new last score, 187. A computer's 900 is passed over, and a game with
        // one seat has no table.
        std::vector<int16_t> table;  // the table afterwards
    } cases[] = {
        {2, {300, 10}, {0, 1}, 1, {478, 374, 321, 300, 297, 278, 263, 251, 205, 187}},
        {2, {0, 478}, {1, 0}, 1, {478, 478, 374, 321, 297, 278, 263, 251, 205, 187}},
        {2, {163, 100}, {0, 0}, 0, {478, 374, 321, 297, 278, 263, 251, 205, 187, 163}},
        {2, {500, 164}, {0, 0}, 1, {500, 478, 374, 321, 297, 278, 263, 251, 205, 187}},
        {2, {900, 10}, {1, 0}, 0, {478, 374, 321, 297, 278, 263, 251, 205, 187, 163}},
        {3, {400, 400, 0}, {0, 0, 0}, 1, {400, 400, 367, 321, 278, 252, 231, 208, 187, 167}},
        {1, {999}, {0}, 0, {}},
    };
    for (const Case& c : cases) {
        InitLxdHiScores();
        gLexidome.numPlayers = c.numPlayers;
        for (int32_t s = 0; s < c.numPlayers; ++s) {
            LexidomePlayer& p = gLexidome.players[s];
            // The total is split so that neither part gives the right answer alone: 300 is stored
            // as 305 with an adjustment of -5.
            p.score = c.totals[s] + 5;
            p.adjustment = -5;
            p.isComputer = c.computer[s];
            std::snprintf(p.name, sizeof(p.name), "Seat%d", s);
        }
        EXPECT_EQ(UpdateHiScores(), c.changed) << c.totals[0];
        // The single-seat case also lands on players2 here, but its expected list is empty, so no
        // row is compared.
        const LxdHiScore* table = c.numPlayers == 3 ? gLxdHiScores.players3 : gLxdHiScores.players2;
        for (size_t i = 0; i < c.table.size(); ++i)
            EXPECT_EQ(table[i].score, c.table[i]) << c.totals[0] << " row " << i;
    }
    // The entered name: 300 goes below 321 with the seat's name.
    InitLxdHiScores();
    gLexidome.numPlayers = 2;
    // Clears what the table's cases left in the seat, such as the adjustment of -5, which would
    // turn 300 into 295.
    gLexidome.players[0] = {};
    gLexidome.players[0].score = 300;
    std::strcpy(gLexidome.players[0].name, "Ann");
    gLexidome.players[1] = {};
    gLexidome.players[1].isComputer = 1;
    UpdateHiScores();
    EXPECT_STREQ(gLxdHiScores.players2[3].name, "Ann");
    EXPECT_EQ(gLxdHiScores.players2[2].score, 321);
}

}  // namespace

namespace {

// Random bytes of the right size, and valid files with random bytes changed:
// whatever loads leaves every field the game indexes or counts with in range.
TEST_F(FilesTest, RandomDamageNeverLeavesAFieldOutOfRange) {
    // A fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 random(20261219);
    // A negative count replaces the whole image with noise. Otherwise that many random positions
    // are overwritten; a position may come up twice, so fewer bytes may really change.
    auto noise = [&](std::vector<uint8_t> image, int32_t changes) {
        if (changes < 0) {
            for (uint8_t& b : image) b = static_cast<uint8_t>(random());
        } else {
            for (int32_t i = 0; i < changes; ++i)
                image[random() % image.size()] = static_cast<uint8_t>(random());
        }
        return image;
    };
    // Looks for the zero within the field's own size, where strlen would read on past a field that
    // has none.
    auto terminated = [](const char* field, size_t size) {
        return std::memchr(field, 0, size) != nullptr;
    };

    InitSavedGames();
    SetUpGameInProgress();
    for (int32_t slot : {1, 4, 8}) SaveLxdGame(slot);
    SaveSavedGames();
    const std::vector<uint8_t> goodGames = Bytes(File("lxdsave.dat"));
    const std::vector<uint8_t> goodOptions = DefaultOptionsImage();

    for (int32_t round = 0; round < 60; ++round) {
        // Every third round is pure noise. The others change 1 to 7 bytes: round 1 changes 2,
        // round 7 changes 1 and round 13 changes 7. Light damage matters because most slots then
        // stay valid and reach the checks on a loaded game.
        int32_t changes = round % 3 == 0 ? -1 : 1 + round % 7;
        PutFile("lxdopt.dat", noise(goodOptions, changes));
        PutFile("lxdsave.dat", noise(goodGames, changes));
        // Filled with letters, so before the noise no name in the file has a terminating zero.
        PutFile("lxdhisc.dat", noise(std::vector<uint8_t>(kLxdHiScoresImageSize, 'a'), changes));
        LoadGameOptions();
        LoadSavedGames();
        LoadLxdHiScores();

        const GameOptions& o = gGameOptions;
        EXPECT_TRUE(o.rackOrder >= 0 && o.rackOrder <= 3);
        EXPECT_TRUE(o.whichBackground >= 0 && o.whichBackground <= 4);
        EXPECT_TRUE(o.kivraSpeed >= 0 && o.kivraSpeed <= 3);
        EXPECT_TRUE(o.whichTune >= 0 && o.whichTune <= 19);
        EXPECT_TRUE(o.gameInfo.numPlayers >= 1 && o.gameInfo.numPlayers <= 4);
        // Equal when sorted means that each letter and the blank occur exactly once, which
        // gTileOrder needs for its 27 places.
        EXPECT_EQ(Sorted(o.userTileOrder), Sorted("abcdefghijklmnopqrstuvwxyz?"));
        for (const LexidomePlayerInfo& p : o.gameInfo.players) {
            EXPECT_TRUE(p.champLevel >= 4 && p.champLevel <= 16);
            EXPECT_TRUE(terminated(p.name, sizeof(p.name)) &&
                        terminated(p.ipAddress, sizeof(p.ipAddress)));
        }
        EXPECT_TRUE(terminated(o.joinIPAddress, sizeof(o.joinIPAddress)));
        for (int32_t i = 0; i < 27; ++i) EXPECT_TRUE(gTileOrder[i] >= 0 && gTileOrder[i] <= 26);

        for (int32_t slot = 0; slot < 10; ++slot) {
            EXPECT_TRUE(terminated(gSavedGames.saveLoadText[slot], 33));
            const SavedGame& g = gSavedGames.games[slot];
            // Slots found bad have been emptied and hold no game to load.
            if (g.thisSlotUsed != 1) continue;
            FreshRecord();
            LoadLxdGame(slot);
            EXPECT_TRUE(gLexidome.numPlayers >= 1 && gLexidome.numPlayers <= 4);
            EXPECT_TRUE(gLexidome.currentPlayer >= 0 && gLexidome.currentPlayer < gLexidome.numPlayers);
            EXPECT_EQ(gLexidome.tilesPtr, gLexidome.tiles + 100 - gLexidome.numTilesLeft);
            for (int32_t s = 0; s < gLexidome.numPlayers; ++s) {
                const LexidomePlayer& p = gLexidome.players[s];
                // The slot after the seven tiles must be zero, as the rack is also read as a C
                // string.
                EXPECT_TRUE(p.numTiles >= 0 && p.numTiles <= 7 && p.tiles[7] == 0);
                EXPECT_TRUE(terminated(p.name, sizeof(p.name)));
            }
        }
        for (const LxdHiScore* table :
             {gLxdHiScores.players2, gLxdHiScores.players3, gLxdHiScores.players4})
            for (int32_t i = 0; i < 10; ++i) EXPECT_TRUE(terminated(table[i].name, 17));
        // The load rebuilt the shared table from this round's options, so the plain order is put
        // back before the next round.
        for (int32_t i = 0; i < 27; ++i) gTileOrder[i] = i;
    }
    for (int32_t i = 0; i < 27; ++i) gTileOrder[i] = i;
}

}  // namespace
