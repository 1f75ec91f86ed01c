// Fixture of the option, save and load dialog tests: the generated data
// folder on the data drive, the real files of a fresh working directory, the
// fake screen and scripted input (a loop that keeps waiting after its script
// ran out fails the test), and the start-up sets loaded as the game loads
// them, without the word engine. A game can be put on the play screen, and
// the program can be quit and started again as far as its files go. With
// LEXIDOME_SHOTS set to a folder, Shot() writes the screen there as PPM.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/core.h"
#include "core/corespr.h"
#include "fakeplatform.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdimage.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdui.h"
#include "posixfiles.h"
#include "uitest.h"

// The real files, with switches that make the saved games' temporary file
// fail the way a full disk or a read-only folder does.
class BreakableFiles : public PlFiles {
public:
    PosixFiles disk;
    std::string failWritesTo;  // writes to a file of this name come up short
    std::string failCreating;  // this name cannot be created

    int Open(const std::string& path, PlOpenMode mode) override {
        if (mode == PlOpenMode::Create && !failCreating.empty() && Ends(path, failCreating)) return -1;
        int h = disk.Open(path, mode);
        if (h >= 0 && !failWritesTo.empty() && Ends(path, failWritesTo)) shortHandle_ = h;
        return h;
    }
    int64_t Read(int h, void* b, int64_t n) override { return disk.Read(h, b, n); }
    int64_t Write(int h, const void* b, int64_t n) override {
        if (h == shortHandle_) return disk.Write(h, b, n / 2);
        return disk.Write(h, b, n);
    }
    int64_t Seek(int h, int64_t o, PlSeek s) override { return disk.Seek(h, o, s); }
    void Close(int h) override {
        if (h == shortHandle_) shortHandle_ = -1;
        disk.Close(h);
    }
    void SetDriveRoot(char l, const std::string& r) override { disk.SetDriveRoot(l, r); }
    std::string DriveRoot(char l) const override { return disk.DriveRoot(l); }
    std::string Resolve(const std::string& p) const override { return disk.Resolve(p); }
    bool Rename(const std::string& a, const std::string& b) override { return disk.Rename(a, b); }
    bool Remove(const std::string& p) override { return disk.Remove(p); }

private:
    static bool Ends(const std::string& path, const std::string& name) {
        return path.size() >= name.size() &&
               path.compare(path.size() - name.size(), name.size(), name) == 0;
    }
    int shortHandle_ = -1;
};

class SettingsTest : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        namespace fs = std::filesystem;
        dataRoot = LEXIDOME_DATA_ROOT;
        if (!fs::exists(fs::path(dataRoot) / "lexidome" / "spr" / "savegame.spr"))
            GTEST_SKIP() << "no generated dialogs in " << dataRoot;
        wd = fs::temp_directory_path() / ("lxd-settings-" + std::to_string(::getpid()));
        home = EnterDataFolder(wd, files, dataRoot);
        gPlatform.events = &events;
        gCDRomdriveletter[0] = 'D';
        SetDirectoriesToCDRom(31);
        GameEntrance(1, 0);
        LxdInstallHooks();
        current = this;
        // Shots of the dialogs, taken in their loops' idle step.
        gLxdUi.DoLxdIdleStuff = [] {
            SettingsTest* t = current;
            if (t != nullptr && !t->shotName.empty() && gDialogNumber > 0 &&
                t->events.queue.size() <= t->shotWhenLeft) {
                t->Shot(t->shotName);
                t->shotName.clear();
            }
            return DoLxdIdleStuff();
        };
        StartUp();
    }
    void TearDown() override {
        current = nullptr;
        if (!wd.empty()) {
            while (gDialogNumber > 0) UnloadADialog();
            for (int id = 0; id < kMaxSpriteFiles; ++id) SpriteFileClose(id);
            ReleaseAllPorts();
            gPlatform.files = nullptr;
            gPlatform.events = &fake.events;
            std::filesystem::current_path(home);
            std::filesystem::remove_all(wd);
        }
        LxdWorldTest::TearDown();
    }

    // What the start-up does up to the main loop, without the word engine:
    // the records from the files (or their defaults), the sets, the board.
    void StartUp() {
        InitLxdVars();
        LexidomeGlobals& g = gLexidome;
        ASSERT_EQ(ReadGridFile(g.gridH, g.gridVTop, g.gridVBottom), 1);
        ASSERT_EQ(LoadTileFile(), 1);
        ASSERT_EQ(LoadIFaceSprites(), 1);
        ASSERT_EQ(LoadRackTiles(), 1);
        ASSERT_EQ(LoadCursorTiles(), 1);
        ASSERT_EQ(LoadHiliteTiles(), 1);
        ASSERT_EQ(LoadMenuFonts(), 1);
        ASSERT_EQ(LoadRackNovaFile(), 1);
        ASSERT_EQ(LoadFlashFile(), 1);
        ASSERT_EQ(LoadTextEntryFonts(), 1);
        ASSERT_EQ(LoadPBoxFonts(), 1);
        InitLxdDialogs();
        ASSERT_EQ(LoadLexidomeBoard(), 1);
    }
    // Quits as the main loop's end does (the three files written) and starts
    // again from the files.
    void Restart() {
        SaveGameOptions();
        SaveSavedGames();
        SaveLxdHiScores();
        std::memset(&gGameOptions, 0, sizeof gGameOptions);
        std::memset(&gSavedGames, 0, sizeof gSavedGames);
        std::memset(&gLxdHiScores, 0, sizeof gLxdHiScores);
        for (int32_t& v : gTileOrder) v = 0;
        // The sets that stay open for the whole run are opened again.
        for (int id = 0; id < kMaxSpriteFiles; ++id) SpriteFileClose(id);
        std::memset(&gLexidome, 0, sizeof gLexidome);
        StartUp();
    }

    // A game between a human and Kivra on the screen, the human to move,
    // with a few words on the board.
    void PutGameOnScreen() {
        LexidomeGameInfo& info = gGameOptions.gameInfo;
        std::strcpy(info.players[0].name, "Margaret");
        InitPlayers(&info);
        CreateNewGame(&info);
        const struct {
            int x, y;
            bool down;
            const char* word;
        } words[] = {{5, 7, false, "quartz"}, {7, 4, true, "ocean"}, {4, 10, false, "planet"}};
        for (const auto& w : words)
            for (int i = 0; w.word[i]; ++i) {
                BoardElement& e = gLexidome.board[w.down ? w.x : w.x + i][w.down ? w.y + i : w.y];
                e.tile = w.word[i];
                e.isStone = 1;
            }
        gLexidome.players[0].score = 57;
        gLexidome.players[0].lastScore = 31;
        gLexidome.players[1].score = 64;
        gLexidome.players[1].lastScore = 22;
        gLexidome.players[0].totalTime = 95000;
        gLexidome.players[1].totalTime = 62000;
        gLexidome.turnsWithNoScore = 1;
        gLexidome.gameState = 1;
        gLexidome.numPlayerBoxesToUpdate = gLexidome.numPlayers;
        std::strcpy(gLexidome.lastWordPlayed, "planet");
        RedrawLexidomeBoard(0);
        DrawPlayerBoxes(0);
        DrawPlayerRack(0, 0);
        ShowLexidomeBoard();
    }

    // Sprite i of a dialog file, read from the generated data.
    Rect SpriteRectOf(const char* file, int i) {
        CoreSprite** s = nullptr;
        EXPECT_EQ(LoadADialog(file, 1, &s), 1) << file;
        if (s == nullptr) return Rect{};
        Rect r = LxdSpriteRect(s[i]);
        UnloadADialog();
        return r;
    }
    // Where a press lands on sprite i: the middle of a button or field, the
    // circle or square of a radio or check box at its top left.
    Ppoint At(const char* file, int i, bool control = false) {
        Rect r = SpriteRectOf(file, i);
        if (control) return {static_cast<int16_t>(r.left + 7), static_cast<int16_t>(r.top + 7)};
        return {static_cast<int16_t>((r.left + r.right) / 2),
                static_cast<int16_t>((r.top + r.bottom) / 2)};
    }
    void Click(Ppoint p) { Script({Move(p.x, p.y), Down(p.x, p.y), Up(p.x, p.y)}); }
    void Key(int32_t ch) { Script({CharEv(ch)}); }
    void Type(const std::string& s) {
        for (char c : s) Key(static_cast<unsigned char>(c));
    }
    void Script(std::initializer_list<PlEvent> evs) {
        for (const PlEvent& e : evs) events.queue.push_back(e);
    }
    // Takes a shot when the dialog's loop finds this many events left.
    void ShotWhen(const std::string& name, size_t left) {
        shotName = name;
        shotWhenLeft = left;
    }

public:
    void Shot(const std::string& name) const { ShotOfWork(name); }

protected:
    static std::vector<uint8_t> OptionsImage() {
        std::vector<uint8_t> image(kLxdOptionsImageSize);
        PackGameOptions(gGameOptions, image.data());
        return image;
    }
    // The offsets where two images differ, for a readable failure.
    static std::string Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        std::string out;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i] != b[i])
                out += " at " + std::to_string(i) + ": " + std::to_string(a[i]) + " not " +
                       std::to_string(b[i]);
        if (a.size() != b.size())
            out += " sizes " + std::to_string(a.size()) + ", " + std::to_string(b.size());
        return out;
    }
    static std::vector<uint8_t> SlotImage(int slot) {
        std::vector<uint8_t> image(kLxdSavedGameImageSize);
        PackSavedGame(gSavedGames.games[slot], image.data());
        return image;
    }
    std::vector<uint8_t> FileBytes(const char* name) const {
        std::vector<uint8_t> bytes;
        FILE* f = std::fopen((wd / name).c_str(), "rb");
        if (f == nullptr) return bytes;
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
        return bytes;
    }

    static inline SettingsTest* current = nullptr;
    std::string dataRoot;
    std::filesystem::path wd, home;
    FakePlatform fake;
    ScriptedEvents events{&fake.window};
    BreakableFiles files;
    std::string shotName;
    size_t shotWhenLeft = 0;
};
