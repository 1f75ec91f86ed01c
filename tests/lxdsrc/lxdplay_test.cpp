// The play screen end to end on the generated data folder: a human lays a
// first word by dragging one tile and typing two, Kivra answers; and a whole
// game of two computer seats runs to its end with the right final scores.
// Screen and input are the fakes (the pointer follows the scripted events);
// files are the real ones.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "kivra/kvrglue.h"
#include "kivra/pattern_tables.h"
#include "lxdgamefix.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdturn.h"
#include "posixfiles.h"

namespace fs = std::filesystem;

namespace {

// Scripted input whose mouse events also move the pointer the game reads.
class ScriptedEvents : public PlEvents {
public:
    explicit ScriptedEvents(FakeWindow* window) : window_(window) {}
    std::deque<PlEvent> queue;
    bool Poll(PlEvent* ev) override {
        if (queue.empty()) return false;
        *ev = queue.front();
        queue.pop_front();
        if (ev->type == PlEventType::MouseMove || ev->type == PlEventType::ButtonDown ||
            ev->type == PlEventType::ButtonUp) {
            window_->mouseX = ev->x;
            window_->mouseY = ev->y;
        }
        return true;
    }
    bool Wait(PlEvent* ev, int) override { return Poll(ev); }
    void Push(const PlEvent& ev) override { queue.push_back(ev); }
    void FlushMouse() override {}

    void Idle(int n) {
        for (int i = 0; i < n; ++i) queue.push_back(PlEvent{});
    }
    void Move(Ppoint p) {
        PlEvent e;
        e.type = PlEventType::MouseMove;
        e.x = p.x;
        e.y = p.y;
        queue.push_back(e);
    }
    void Click(Ppoint p) {
        Move(p);
        PlEvent down;
        down.type = PlEventType::ButtonDown;
        down.button = PlButton_Left;
        down.buttons = PlButtons_Left;
        down.x = p.x;
        down.y = p.y;
        PlEvent up = down;
        up.type = PlEventType::ButtonUp;
        up.buttons = 0;
        queue.push_back(down);
        queue.push_back(up);
    }
    void Type(char c) {
        PlEvent e;
        e.type = PlEventType::Char;
        e.ch = c;
        queue.push_back(e);
    }

private:
    FakeWindow* window_;
};

// The centre of a square, from where its grid lines cross.
Ppoint SquareCentre(int x, int y) {
    auto cross = [](int i, int j) {
        const Ppoint t = gLexidome.gridVTop[i], b = gLexidome.gridVBottom[i];
        const double yy = gLexidome.gridH[j].y;
        return t.x + (b.x - t.x) * (yy - t.y) / double(b.y - t.y);
    };
    const double cx = (cross(x, y) + cross(x + 1, y) + cross(x, y + 1) + cross(x + 1, y + 1)) / 4;
    const double cy = (gLexidome.gridH[y].y + gLexidome.gridH[y + 1].y) / 2.0;
    return {static_cast<int16_t>(cx), static_cast<int16_t>(cy)};
}

Ppoint SlotCentre(int slot) {
    const Rect& r = gLexidome.rackPositions[slot];
    return {static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
}

// Gives the seat the letters wanted, swapping them with undrawn tiles.
void RigRack(int seat, const std::string& letters) {
    LexidomePlayer& p = gLexidome.players[seat];
    for (size_t i = 0; i < letters.size(); ++i) {
        if (p.tiles[i] == letters[i]) continue;
        char* bag = gLexidome.tilesPtr;
        char* found = std::find(bag, bag + gLexidome.numTilesLeft, letters[i]);
        ASSERT_NE(found, bag + gLexidome.numTilesLeft) << letters[i];
        std::swap(*found, p.tiles[i]);
    }
}

int RackValue(const LexidomePlayer& p) {
    int v = 0;
    for (int i = 0; i < 7; ++i)
        if (p.tiles[i] != '-') v += face_value(p.tiles[i]);
    return v;
}

class PlayScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataRoot = LEXIDOME_DATA_ROOT;
        if (!fs::exists(fs::path(dataRoot) / "lexidome" / "spr" / "BRDTILES.SPR") ||
            !fs::exists(fs::path(dataRoot) / "lexidome" / "dat" / "wordlist.daw"))
            GTEST_SKIP() << "no generated data folder in " << dataRoot;
        // The word engine starts once per process; ctest runs every test in a
        // process of its own.
        if (scoreval_len != 0) GTEST_SKIP() << "the word engine already ran in this process";
        wd = fs::temp_directory_path() /
             ("lxd-play-" + std::to_string(::getpid()) + "-" +
              std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::remove_all(wd);
        fs::create_directories(wd);
        saved = fs::current_path();
        fs::current_path(wd);
        for (char letter = 'C'; letter <= 'Z'; ++letter) files.SetDriveRoot(letter, "");
        files.SetDriveRoot('D', dataRoot);
        gPlatform.files = &files;
        gPlatform.events = &events;
        std::memset(&gLexidome, 0, sizeof gLexidome);
        gLxdGameHooks = {};
        gLxdPlayHooks = {};
        gKeyPressed = 0;
        gKeyModifier = 0;
        mouse = {};
        for (char* d : {gCDRomdriveletter, gPicDrive, gSprDrive, gDataDrive, gMovsDrive, gSndDrive}) {
            d[0] = '\0';
            d[1] = ':';
        }
        FindCDRomFile();
        if (gCDRomdriveletter[0] == '\0') gCDRomdriveletter[0] = 'D';
        SetDirectoriesToCDRom(31);
        fake.clock.step = 3;
        GameEntrance(1, 0);
        // The pointer starts below the menu bar.
        fake.window.mouseX = 320;
        fake.window.mouseY = 240;
        gLxdGameHooks.AllocateKivraSpace = AllocateKivraSpace;
        gLxdGameHooks.CheckLxdMenuKey = MenuKey;
        current = this;
    }
    void TearDown() override {
        current = nullptr;
        if (wd.empty()) return;
        ReleaseAllPorts();
        gPlatform.files = nullptr;
        gPlatform.events = &fake.events;
        KivraUseDefaultHost();
        kivraStopBox = nullptr;
        gLxdFindDataFile = nullptr;
        fs::current_path(saved);
        fs::remove_all(wd);
    }

    // Stands in for the menu's New Game: the first call sets up and plays a
    // game with these seats; calls from inside the game run `during`.
    static void MenuKey() {
        PlayScreenTest* t = current;
        if (!t || t->started) {
            if (t && t->during) t->during();
            return;
        }
        t->started = true;
        InitPlayers(&t->info);
        CreateNewGame(&t->info);
        if (t->setUp) t->setUp();
        gLexidome.gameState = 1;
        gLexidome.updatePlayerBox = 1;
        gLexidome.numPlayerBoxesToUpdate = gLexidome.numPlayers;
        SetLxdGameMode(2);
        RedrawLexidomeBoard(1);
        LGL_Playing();
        t->finished = true;
        SetLxdGameMode(5);
    }

    void Seat(int i, int type, int level, const char* name) {
        info.players[i].playerType = int8_t(type);
        info.players[i].playerLevel = int8_t(level);
        std::snprintf(info.players[i].name, sizeof info.players[i].name, "%s", name);
    }

    static inline PlayScreenTest* current = nullptr;
    std::string dataRoot;
    fs::path wd, saved;
    FakePlatform fake;
    ScriptedEvents events{&fake.window};
    PosixFiles files;
    LexidomeGameInfo info{};
    bool started = false, finished = false;
    std::function<void()> setUp, during;
};

TEST_F(PlayScreenTest, AHumanLaysAFirstWordByDragAndKeysAndKivraAnswers) {
    info.numPlayers = 2;
    Seat(0, 1, 0, "Tester");
    Seat(1, 2, 2, "");
    bool shot = false;
    setUp = [&] {
        gGameOptions.kivraSpeed = 3;
        gGameOptions.showCurrentScore = 1;
        RigRack(0, "catsxyz");
        events.Idle(2);
        // Drag the c from slot 0 to the centre square.
        events.Click(SlotCentre(0));
        events.Move(SquareCentre(5, 7));
        events.Click(SquareCentre(7, 7));
        events.Idle(2);
        // The cursor on the next square, then a and t typed across.
        events.Click(SquareCentre(8, 7));
        events.Type('a');
        events.Type('t');
        events.Idle(2);
        events.Type(13);  // Play
        events.Idle(3);
        events.Type(13);  // draw the new tiles automatically
    };
    during = [&] {
        // Kivra has answered and the human is to move again: take a
        // picture of the screen and leave.
        if (gGameHistory.numTurns >= 2 && gLexidome.currentPlayer == 0 && !shot) {
            shot = true;
            MakeLxdScreenShot();
            SetLxdGameMode(5);
        }
    };
    for (int i = 0; i < 5; ++i) events.Idle(1);

    Game();

    EXPECT_TRUE(fake.msgbox.boxes.empty());
    ASSERT_TRUE(finished);
    ASSERT_GE(gGameHistory.numTurns, 2);
    const GameHistory_OneTurn& first = gGameHistory.turns[0];
    EXPECT_EQ(first.action, 0);
    EXPECT_STREQ(first.theWord, "cat");
    EXPECT_EQ(first.tilesPlayed, 3);
    EXPECT_EQ(first.lastScore, 10);  // c 3 + a 1 + t 1, doubled on the centre star
    EXPECT_EQ(gLexidome.players[0].score, 10);
    for (int x = 7; x <= 9; ++x) EXPECT_EQ(gLexidome.board[x][7].isStone, 1);
    EXPECT_EQ(gLexidome.board[7][7].tile, 'c');
    EXPECT_EQ(gLexidome.board[9][7].tile, 't');
    // The human drew back to seven tiles; Kivra played and drew too.
    EXPECT_EQ(gLexidome.players[0].numTiles, 7);
    EXPECT_EQ(gLexidome.players[1].numTiles, 7);
    EXPECT_EQ(gLexidome.players[1].score, gGameHistory.turns[1].lastScore);
    EXPECT_EQ(CheckAllWords(), 0);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(fs::exists(wd / "shot0.pcx"));
    const char* keep = std::getenv("LXD_KEEP_SHOT");
    if (keep && *keep) fs::copy_file(wd / "shot0.pcx", keep, fs::copy_options::overwrite_existing);
}

TEST_F(PlayScreenTest, TwoComputerSeatsPlayAWholeGameToTheRightFinalScores) {
    info.numPlayers = 2;
    Seat(0, 2, 3, "");
    Seat(1, 2, 1, "");
    setUp = [] {
        gGameOptions.kivraSpeed = 3;
        gGameOptions.showKivraMessages = 0;
    };
    during = [] {};

    Game();

    EXPECT_TRUE(fake.msgbox.boxes.empty());
    ASSERT_TRUE(finished);
    EXPECT_EQ(gLexidome.showWinnerDialog, 1);
    EXPECT_STREQ(gLexidome.players[0].name, "Kivra 1");
    EXPECT_STREQ(gLexidome.players[1].name, "Kivra 2");
    // Every tile is somewhere, and every word on the board is a word.
    int onBoard = 0;
    for (auto& column : gLexidome.board)
        for (auto& square : column) onBoard += square.tile != '-';
    const int inRacks = gLexidome.players[0].numTiles + gLexidome.players[1].numTiles;
    EXPECT_EQ(onBoard + inRacks + gLexidome.numTilesLeft, 100);
    EXPECT_EQ(CheckAllWords(), 0);
    // Scores are the sums of the turns, and the end adjusts by the racks left.
    int sums[2] = {0, 0};
    for (int t = 0; t < gGameHistory.numTurns; ++t)
        if (gGameHistory.turns[t].action == 0) sums[t % 2] += gGameHistory.turns[t].lastScore;
    const bool wentOut = gLexidome.numTilesLeft == 0 &&
                         (gLexidome.players[0].numTiles == 0 || gLexidome.players[1].numTiles == 0);
    EXPECT_TRUE(wentOut || gLexidome.turnsWithNoScore == 3);
    for (int s = 0; s < 2; ++s) {
        const LexidomePlayer& p = gLexidome.players[s];
        const LexidomePlayer& other = gLexidome.players[1 - s];
        EXPECT_EQ(p.score, sums[s]) << s;
        int expected = -RackValue(p);
        if (wentOut && p.numTiles == 0) expected = RackValue(other);
        EXPECT_EQ(p.adjustment, expected) << s;
    }
}

}  // namespace
