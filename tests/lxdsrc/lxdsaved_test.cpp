// The save and load dialogs on the generated data with the fake screen and
// the real files: a game saved through the File menu comes back byte for
// byte after a quit and a start; the names' rules as a table of scripts; a
// save onto a full disk or into a folder that cannot take the file shows the
// box and leaves the old file whole; a slot damaged on disk loads as empty
// and costs no other slot.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdsaved.h"
#include "settingsfix.h"

namespace fs = std::filesystem;

namespace {

class SaveLoadTest : public SettingsTest {
protected:
    Ppoint Name(const char* file, int slot) { return At(file, kSaGD_NameBacks + slot); }
    Ppoint SlotButton(const char* file, int slot) { return At(file, kSaGD_SlotButtons + slot, true); }

    // The saved slot with what a load changes by rule put aside: the undrawn
    // tiles are reshuffled and every clock starts from now.
    static std::vector<uint8_t> Comparable(SavedGame g) {
        std::sort(g.tiles + 100 - g.numTilesLeft, g.tiles + 100);
        for (LexidomePlayer& p : g.players) p.lastTime = 0;
        std::vector<uint8_t> image(kLxdSavedGameImageSize);
        PackSavedGame(g, image.data());
        return image;
    }
    // The game on the screen as a slot holds it.
    static SavedGame GameNow() {
        const SavedGame keep = gSavedGames.games[9];
        SaveLxdGame(9);
        SavedGame now = gSavedGames.games[9];
        gSavedGames.games[9] = keep;
        return now;
    }

    // What the game played inside the Load command found.
    static inline bool played = false;
    static inline std::vector<uint8_t> loaded;
};

TEST_F(SaveLoadTest, ASavedGameComesBackByteForByteAfterAQuitAndAStartAndIsPlayedOn) {
    PutGameOnScreen();
    const char* f = "savegame.spr";
    // Rename slot 3, then choose slot 5 and press Enter.
    Click(Name(f, 2));
    Key(31);
    for (int i = 0; i < 6; ++i) Key(8);
    Type("Tester");
    Click(SlotButton(f, 4));
    ShotWhen("savegame", 1);
    Key(13);
    Key(' ');  // ends the wait after the message
    Menu_FileSave();
    EXPECT_TRUE(events.queue.empty());
    EXPECT_STREQ(gSavedGames.saveLoadText[2], "Tester");
    EXPECT_STREQ(gSavedGames.saveLoadText[4], "Game 5");
    EXPECT_EQ(gSavedGames.games[2].thisSlotUsed, 0);
    ASSERT_EQ(gSavedGames.games[4].thisSlotUsed, 1);
    EXPECT_STREQ(gLexidome.messageArea, "The Game Is Saved");
    EXPECT_TRUE(fake.msgbox.boxes.empty());
    // The file holds the slot and the names.
    const std::vector<uint8_t> slot = SlotImage(4);
    const std::vector<uint8_t> file = FileBytes("lxdsave.dat");
    ASSERT_EQ(file.size(), static_cast<size_t>(kLxdSavedGamesImageSize));
    EXPECT_TRUE(std::equal(slot.begin(), slot.end(), file.begin() + 4 * kLxdSavedGameImageSize));
    EXPECT_STREQ(reinterpret_cast<const char*>(file.data()) + kLxdSlotNamesOffset + 2 * kLxdSlotNameSize,
                 "Tester");
    EXPECT_FALSE(fs::exists(wd / "lxdsave.tmp"));
    const SavedGame saved = gSavedGames.games[4];

    Restart();
    EXPECT_EQ(Differences(SlotImage(4), slot), "");
    EXPECT_STREQ(gSavedGames.saveLoadText[2], "Tester");

    // File, Load: Tab to slot 5 and Enter; the game is played inside the
    // command from the play screen it was drawn on.
    const std::vector<uint8_t> want = Comparable(saved);
    gLxdUi.LGL_Playing = [] {
        played = true;
        EXPECT_EQ(gLexidome.gameState, 1);
        EXPECT_EQ(gLexidome.gameMode, 2);
        EXPECT_EQ(gLexidome.currentPlayer, 0);
        EXPECT_EQ(gLexidome.tilesPtr, gLexidome.tiles + 100 - gLexidome.numTilesLeft);
        EXPECT_EQ(gGameHistory.numTurns, 0);
        // The player boxes are drawn where the loaded seats' boxes lie.
        for (int s = 0; s < 2; ++s) {
            const Rect& r = gLexidome.playerBoxRects[s];
            EXPECT_EQ(r.left, gLexidome.players[s].boxAnchor.x) << s;
            EXPECT_GT(r.right, r.left) << s;
        }
        loaded = Comparable(GameNow());
        current->Shot("loaded");
        // A turn on from here: the human passes.
        FinishPlayerTurn();
        SwitchPlayers(1);
        EXPECT_EQ(gLexidome.currentPlayer, 1);
        EXPECT_EQ(gLexidome.turnsWithNoScore, 1);
        SetLxdGameMode(0);
    };
    ASSERT_EQ(LoadLxdMenu(), 1);
    EnableMenus();
    const MenuBar& bar = gLexidome.menuBar;
    EXPECT_EQ(bar.items[bar.menus[0].itemStart + 2].enabled, 1) << "Load";
    for (int i = 0; i < 4; ++i) Key(9);
    ShotWhen("loadgame", 1);
    Key(13);
    Menu_FileLoad();
    EXPECT_TRUE(played);
    EXPECT_EQ(Differences(loaded, want), "");
    EXPECT_EQ(gLexidome.gameState, 0);
    EXPECT_STREQ(gLexidome.messageArea, "Game Over");
}

struct NameCase {
    const char* what;
    std::function<void()> before;
    std::function<void()> script;
    std::function<void()> check;
};

TEST_F(SaveLoadTest, NamesAndKeysOfTheSaveDialog) {
    const char* f = "savegame.spr";
    const Ppoint cancel = At(f, kSaGD_CancelUp), ok = At(f, kSaGD_OkUp);
    const Rect face = SpriteRectOf(f, 0);
    const Ppoint gap = {static_cast<int16_t>(face.left + 12), static_cast<int16_t>(face.top + 60)};
    const std::string x40(40, 'x'), x32(32, 'x'), a33(33, 'A'), a32(32, 'A');
    const NameCase cases[] = {
        {"a name holds 32 characters and is saved whole", nullptr,
         [&] {
             for (int i = 0; i < 6; ++i) Key(8);
             Type(x40);
             Key(13);
         },
         [&] {
             EXPECT_EQ(gSavedGames.saveLoadText[0], x32);
             EXPECT_EQ(gSavedGames.games[0].thisSlotUsed, 1);
         }},
        {"Tab from slot 10 goes to slot 1 and the typing follows", nullptr,
         [&] {
             for (int i = 0; i < 10; ++i) Key(9);
             Type("Z");
             Key(13);
         },
         [] {
             EXPECT_STREQ(gSavedGames.saveLoadText[0], "Game 1Z");
             EXPECT_EQ(gSavedGames.games[0].thisSlotUsed, 1);
             EXPECT_EQ(gSavedGames.games[9].thisSlotUsed, 0);
         }},
        {"a click between the controls changes nothing; OK saves the unchanged slot", nullptr,
         [&] {
             Click(gap);
             Click(ok);
         },
         [] {
             EXPECT_STREQ(gSavedGames.saveLoadText[0], "Game 1");
             EXPECT_EQ(gSavedGames.games[0].thisSlotUsed, 1);
         }},
        {"Escape drops the edits and saves nothing", nullptr,
         [&] {
             Type("Q");
             Click(Name("savegame.spr", 6));
             Type("R");
             Key(27);
         },
         [] {
             EXPECT_STREQ(gSavedGames.saveLoadText[0], "Game 1");
             EXPECT_STREQ(gSavedGames.saveLoadText[6], "Game 7");
             for (const SavedGame& g : gSavedGames.games) EXPECT_EQ(g.thisSlotUsed, 0);
             EXPECT_FALSE(fs::exists("lxdsave.dat"));
         }},
        {"Cancel likewise", nullptr,
         [&] {
             Type("Q");
             Click(cancel);
         },
         [] {
             EXPECT_STREQ(gSavedGames.saveLoadText[0], "Game 1");
             EXPECT_EQ(gSavedGames.games[0].thisSlotUsed, 0);
         }},
        {"a slot that holds a game asks first; No goes back to the choice",
         [&] {
             SaveLxdGame(0);
             gSavedGames.games[0].players[0].score = 1;
         },
         [&] {
             Key(13);
             Key('n');
             Key(9);
             Key(13);
         },
         [] {
             EXPECT_EQ(gSavedGames.games[0].players[0].score, 1);
             EXPECT_EQ(gSavedGames.games[1].thisSlotUsed, 1);
             EXPECT_EQ(gSavedGames.games[1].players[0].score, 57);
         }},
        {"Yes replaces it",
         [&] {
             SaveLxdGame(0);
             gSavedGames.games[0].players[0].score = 1;
         },
         [&] {
             Click(ok);
             ShotWhen("savegame-replace", 1);
             Key('y');
         },
         [] { EXPECT_EQ(gSavedGames.games[0].players[0].score, 57); }},
        {"a name that lost its end on disk is shown cut and saved terminated",
         [&] { std::memcpy(gSavedGames.saveLoadText[3], a33.data(), 33); }, [&] { Key(13); },
         [&] {
             EXPECT_EQ(std::string(gSavedGames.saveLoadText[3], 32), a32);
             EXPECT_EQ(gSavedGames.saveLoadText[3][32], '\0');
             EXPECT_EQ(std::memchr(gSavedGames.saveLoadText[4], 0, 33) != nullptr, true);
         }},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        InitSavedGames();
        std::error_code ec;
        fs::remove("lxdsave.dat", ec);
        PutGameOnScreen();
        if (c.before) c.before();
        c.script();
        Key(' ');  // ends the wait after a save
        EXPECT_EQ(DoSaveGameDialog(), 1);
        events.queue.clear();
        EXPECT_EQ(gDialogNumber, 0);
        EXPECT_EQ(TBox_ActiveGet(), nullptr);
        c.check();
    }
    // A name of 32 characters opens whole.
    std::memcpy(gSavedGames.saveLoadText[1], x32.c_str(), 33);
    SaGD_Data d = {};
    ASSERT_EQ(LoadADialog(f, 1, &d.sprites), 1);
    SaGD_Init(&d);
    EXPECT_EQ(d.tBoxes[1].textLen, 32);
    EXPECT_EQ(d.tBoxes[0].maxTextLen, 32);
    EXPECT_EQ(TBox_ActiveGet(), &d.tBoxes[0]);
    UnloadADialog();
    TBox_ActiveClear();
}

TEST_F(SaveLoadTest, TheLoadDialogGivesTheSlotOrNone) {
    const char* f = "loadgame.spr";
    const Ppoint cancel = At(f, kSaGD_CancelUp), ok = At(f, kSaGD_OkUp);
    const struct {
        const char* what;
        std::function<void()> script;
        int32_t slot;
    } cases[] = {
        {"Escape", [&] { Key(27); }, -1},
        {"Cancel", [&] { Click(cancel); }, -1},
        {"an empty slot by its name, OK",
         [&] {
             Click(Name(f, 7));
             Click(ok);
         },
         7},
        {"typing edits no name; Tab and Enter",
         [&] {
             Type("Q");
             Key(9);
             Key(13);
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.script();
        int32_t slot = 99;
        EXPECT_EQ(DoLoadGameDialog(&slot), 1);
        EXPECT_EQ(slot, c.slot);
        EXPECT_TRUE(events.queue.empty());
        events.queue.clear();
        EXPECT_STREQ(gSavedGames.saveLoadText[0], "Game 1");
    }
    // Load of an empty slot says so and plays nothing.
    gLxdUi.LGL_Playing = [] { ADD_FAILURE() << "an empty slot was played"; };
    Key(13);
    Key(' ');  // ends the message's wait
    Menu_FileLoad();
    EXPECT_STREQ(gLexidome.messageArea, "");
    EXPECT_EQ(gLexidome.gameState, 0);
}

TEST_F(SaveLoadTest, AFailedSaveShowsTheBoxAndLeavesTheOldFileWhole) {
    const struct {
        const char* what;
        std::function<bool()> breakIt;  // false: not possible here
    } cases[] = {
        {"the disk is full",
         [&] {
             files.failWritesTo = "lxdsave.tmp";
             return true;
         }},
        {"the folder takes no new file",
         [&] {
             files.failCreating = "lxdsave.tmp";
             return true;
         }},
        {"the temporary file is a full device",
         [&] {
             std::error_code ec;
             fs::create_symlink("/dev/full", wd / "lxdsave.tmp", ec);
             return !ec && fs::exists("/dev/full");
         }},
    };
    PutGameOnScreen();
    Key(13);
    Key(' ');
    ASSERT_EQ(DoSaveGameDialog(), 1);
    const std::vector<uint8_t> old = FileBytes("lxdsave.dat");
    ASSERT_EQ(old.size(), static_cast<size_t>(kLxdSavedGamesImageSize));
    int slot = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.breakIt()) continue;
        fake.msgbox.boxes.clear();
        ClearLxdMessage(0);
        // A free slot, renamed.
        ++slot;
        for (int i = 0; i < slot; ++i) Key(9);
        Type("X");
        Key(13);
        EXPECT_EQ(DoSaveGameDialog(), 1);
        events.queue.clear();
        ASSERT_EQ(fake.msgbox.boxes.size(), 1u);
        EXPECT_NE(fake.msgbox.boxes[0].text.find("Can't Write File (lxdsave.dat)"), std::string::npos);
        EXPECT_EQ(FileBytes("lxdsave.dat"), old);
        EXPECT_FALSE(fs::exists(fs::symlink_status(wd / "lxdsave.tmp")));
        EXPECT_STREQ(gLexidome.messageArea, "") << "no word of a save that failed";
        files.failWritesTo.clear();
        files.failCreating.clear();
    }
    // Once the disk takes it, the next save (over slot 1, after a yes)
    // writes every game.
    Key(13);
    Key('y');
    Key(' ');
    ASSERT_EQ(DoSaveGameDialog(), 1);
    EXPECT_STREQ(gLexidome.messageArea, "The Game Is Saved");
    Restart();
    for (int i = 0; i <= slot; ++i) EXPECT_EQ(gSavedGames.games[i].thisSlotUsed, 1) << i;
}

TEST_F(SaveLoadTest, ASlotDamagedOnDiskLoadsAsEmptyAndCostsNoOtherSlot) {
    PutGameOnScreen();
    for (int slot : {1, 6}) {
        for (int i = 0; i < slot; ++i) Key(9);
        Key(13);
        Key(' ');
        ASSERT_EQ(DoSaveGameDialog(), 1);
    }
    const std::vector<uint8_t> six = SlotImage(6);
    std::vector<uint8_t> file = FileBytes("lxdsave.dat");
    ASSERT_EQ(file.size(), static_cast<size_t>(kLxdSavedGamesImageSize));
    file[kLxdSavedGameImageSize * 1 + 1] = 9;  // slot 2 claims nine players
    {
        FILE* out = std::fopen((wd / "lxdsave.dat").c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
    }
    fake.msgbox.boxes.clear();
    SaveGameOptions();
    SaveLxdHiScores();
    std::memset(&gSavedGames, 0, sizeof gSavedGames);
    for (int id = 0; id < kMaxSpriteFiles; ++id) SpriteFileClose(id);
    std::memset(&gLexidome, 0, sizeof gLexidome);
    StartUp();
    ASSERT_EQ(fake.msgbox.boxes.size(), 1u);
    EXPECT_NE(fake.msgbox.boxes[0].text.find("Can't Read File (lxdsave.dat)"), std::string::npos);
    EXPECT_EQ(gSavedGames.games[1].thisSlotUsed, 0);
    EXPECT_EQ(Differences(SlotImage(6), six), "");
    // Its name stays; loading it tells the player there is no game.
    EXPECT_STREQ(gSavedGames.saveLoadText[1], "Game 2");
    gLxdUi.LGL_Playing = [] { ADD_FAILURE() << "the damaged slot was played"; };
    Key(9);
    Key(13);
    Key(' ');
    Menu_FileLoad();
    EXPECT_EQ(gLexidome.gameState, 0);
    // Quitting writes slot 2 as empty and slot 7 as it was.
    Restart();
    EXPECT_TRUE(fake.msgbox.boxes.size() == 1u);
    EXPECT_EQ(gSavedGames.games[1].thisSlotUsed, 0);
    EXPECT_EQ(Differences(SlotImage(6), six), "");
}

}  // namespace
