// Game ticks, waits, the idle step, the Ctrl keys, and the whole start-up,
// main loop and shut-down on fixture files.
#include <vector>

#include "lxdgamefix.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtiles.h"

namespace {

class MainTest : public LxdGameTest {
public:
    void PutStartupFilesHere() { PutStartupFiles(); }
};

TEST_F(MainTest, AtMostOneTickPerCheck) {
    fake.clock.step = 0;
    InitLxdTicks();
    struct Step {
        uint32_t advance;  // ms before the check
        uint32_t ticks;    // ticks counted after it
    } steps[] = {
        {0, 0}, {45, 0}, {1, 1}, {45, 1}, {1, 2}, {500, 3}, {0, 3}, {46, 4}, {10000, 5},
    };
    for (const Step& s : steps) {
        fake.clock.now += s.advance;
        UpdateLxdTicks();
        EXPECT_EQ(gLexidome.lxdTicks, s.ticks) << s.advance;
    }
    // Across the clock's wrap.
    fake.clock.now = 0xFFFFFFF0u;
    InitLxdTicks();
    fake.clock.now = 30;
    EXPECT_EQ(UpdateLxdTicks(), 30u);
    EXPECT_EQ(gLexidome.lxdTicks, 1u);
}

TEST_F(MainTest, DelayStopsAtAKeyOrPressAndLeavesItPending) {
    fake.clock.step = 5;
    InitLxdTicks();
    DoLxdDelay(10, 1, 1);
    EXPECT_GE(gLexidome.lxdTicks, 10u);

    PlEvent key;
    key.type = PlEventType::Char;
    key.ch = 'x';
    for (int i = 0; i < 30; ++i) fake.events.queue.push_back(PlEvent{});
    fake.events.queue.push_back(key);
    const uint32_t start = gLexidome.lxdTicks;
    DoLxdDelay(60, 1, 1);
    EXPECT_EQ(gKeyPressed, 'x');
    EXPECT_LT(gLexidome.lxdTicks - start, 60u);

    // A key does not stop a wait that ignores keys; a press does.
    PlEvent press;
    press.type = PlEventType::ButtonDown;
    press.button = PlButton_Left;
    press.buttons = PlButtons_Left;
    fake.events.queue.push_back(press);
    DoLxdDelay(60, 1, 1);
    EXPECT_EQ(mouse.pressed, 1);
    mouse.pressed = 0;
    gKeyPressed = 'y';
    const uint32_t before = gLexidome.lxdTicks;
    DoLxdDelay(5, 0, 1);
    EXPECT_GE(gLexidome.lxdTicks - before, 5u);
}

TEST_F(MainTest, CtrlKeysAreAlwaysConsumed) {
    static int shots;
    shots = 0;
    gLxdGameHooks.MakeLxdScreenShot = [] { ++shots; };
    struct Case {
        int8_t key;
        int32_t modifiers;
        int32_t enable;
        int32_t result;  // CheckLxdSpecialKey's
        int32_t shots;
        int32_t pomtus;
    } cases[] = {
        {'s', 0, 0, 's', 0, 0},  // no Ctrl: left alone
        {19, 2, 0, 0, 1, 0},    {'S', 2, 0, 0, 1, 0},
        {'s', 3, 0, 0, 1, 0},   {11, 3, 0, 0, 0, 0},  // Ctrl+Shift+K before the hidden code: nothing
        {'K', 3, 1, 0, 0, 1},   {11, 3, 1, 0, 0, 1},  // toggles each time
        {'k', 2, 1, 0, 0, 0},                         // without Shift
        {'q', 2, 1, 0, 0, 0},   {0, 2, 1, 0, 0, 0},
    };
    int32_t pomtus = 0;
    for (const Case& c : cases) {
        shots = 0;
        gKeyPressed = c.key;
        gKeyModifier = c.modifiers;
        gLexidome.enablePKey = c.enable;
        gLexidome.pomtusKey = pomtus;
        EXPECT_EQ(CheckLxdSpecialKey(), c.result) << int(c.key);
        EXPECT_EQ(shots, c.shots) << int(c.key);
        EXPECT_EQ(gLexidome.pomtusKey != pomtus, c.pomtus != 0) << int(c.key);
        pomtus = gLexidome.pomtusKey;
        if (c.modifiers & 2 && c.key) {
            EXPECT_EQ(gKeyPressed, 0);
            EXPECT_EQ(gKeyModifier, 0);
        }
    }
}

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

TEST_F(MainTest, IdleStepRunsOncePerTickInItsOrder) {
    gLxdGameHooks.DrawRackNova = [] { Calls().push_back("nova"); };
    gLxdGameHooks.DrawSpinTiles = [] { Calls().push_back("spin"); };
    gLxdSound.PlayLxdTune = [] { Calls().push_back("tune"); };
    gLxdGameHooks.TBox_ActiveCheck = [] { Calls().push_back("cursor"); };
    gLxdNetGame.LxdCom_CheckMessage = [](int32_t seat, int32_t* type) {
        Calls().push_back("remote" + std::to_string(seat));
        *type = 7;  // a chat line
        return int32_t{0};
    };
    gLxdGameHooks.DrawPlayerBox = [](int32_t seat, int32_t show) {
        Calls().push_back("box" + std::to_string(seat) + std::to_string(show));
    };
    Calls().clear();
    fake.clock.step = 0;
    InitLxdTicks();
    EXPECT_EQ(DoLxdIdleStuff(), 0);  // no tick yet
    EXPECT_TRUE(Calls().empty());

    gLexidome.spinTileShow = 1;
    gLexidome.hasConnections = gLexidome.checkConnections = 1;
    gLexidome.isHost = 1;
    gLexidome.numPlayers = 3;
    gLexidome.players[1].location = 4;
    gLexidome.updatePlayerBox = 1;
    gLexidome.showUpdatePlayerBox = 0;
    gLexidome.playerBoxTimer = 1;
    gLexidome.currentPlayer = 2;
    gGameOptions.showLastScoreInBox[2] = 0;
    LexidomePlayer& p = gLexidome.players[2];
    p.updateTime = 1;
    p.lastTime = fake.clock.now;
    fake.clock.now += 50;
    EXPECT_EQ(DoLxdIdleStuff(), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"box20", "nova", "spin", "tune", "cursor", "remote1"}));
    EXPECT_EQ(p.totalTime, 50u);
    EXPECT_EQ(p.lastPlayTime, 50u);
    EXPECT_EQ(gLexidome.playerBoxTimer, 10);
    EXPECT_EQ(gLexidome.didUpdatePlayerBox, 1);

    // Paused: the clock box stands still, remote seats are still polled.
    Calls().clear();
    gLexidome.gameState = 2;
    gLexidome.spinTileShow = 0;
    gLexidome.checkConnections = 0;
    gLexidome.playerBoxTimer = 1;
    fake.clock.now += 50;
    EXPECT_EQ(DoLxdIdleStuff(), 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"nova", "tune", "cursor"}));
    EXPECT_EQ(gLexidome.playerBoxTimer, 1);
    EXPECT_EQ(gLexidome.didUpdatePlayerBox, 0);
}

TEST_F(MainTest, GameStartsRunsItsMainLoopAndQuitsWritingTheThreeFiles) {
    ReleaseAllPorts();
    fake.clock.step = 3;
    PutStartupFiles();
    GameEntrance(1, 0);
    gLxdGameHooks.CheckLxdMenuKey = ScriptedMenuKeys;
    static int loops;
    loops = 0;
    gLxdGameHooks.DrawLxdMessage = [](const char* m, int32_t) {
        if (m) std::snprintf(gLexidome.messageArea, sizeof gLexidome.messageArea, "%s", m);
        ++loops;
    };
    for (int i = 0; i < 20; ++i) fake.events.queue.push_back(PlEvent{});
    QueueAltFQ(fake);
    // The pointer stays below the menu bar.
    fake.window.mouseX = 320;
    fake.window.mouseY = 240;

    Game();

    EXPECT_EQ(gLexidome.gameMode, 5);
    EXPECT_TRUE(fake.events.queue.empty());
    EXPECT_STREQ(gLexidome.messageArea, kLxdMenuHint);
    EXPECT_EQ(fake.files.Get("lxdopt.dat").size(), 1628u);
    EXPECT_EQ(fake.files.Get("lxdsave.dat").size(), 68970u);
    EXPECT_EQ(fake.files.Get("lxdhisc.dat").size(), 570u);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(gLexidome.kivraSpace), gSpriteArea);
    EXPECT_NE(gLexidome.pBoxFont14, nullptr);
    EXPECT_EQ(gNoDoubleClick, 1);
    EXPECT_TRUE(fake.msgbox.boxes.empty());
}

TEST_F(MainTest, AFailedEngineStartIsFatalAndSavesNothing) {
    PutStartupFiles("common.daw");
    testing::internal::CaptureStderr();
    try {
        Game();
        FAIL() << "Game returned";
    } catch (const FakeExit& e) {
        EXPECT_EQ(e.code, 1);
    }
    // The copy on standard error names the graph and the folder searched.
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("Lexidome Fatal Error: Can't Allocate Resources For Kivra / "),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("Word graph common.daw: missing\n"), std::string::npos) << told;
    EXPECT_NE(told.find("Data folder: "), std::string::npos) << told;
    ASSERT_EQ(fake.msgbox.boxes.size(), 1u);
    EXPECT_EQ(fake.msgbox.boxes[0].text,
              "Lexidome Fatal Error\r\nCan't Allocate Resources For Kivra\r\n"
              "Make Sure Lexidome Has Enough Memory To Run\r\n");
    EXPECT_FALSE(fake.files.Has("lxdopt.dat"));
}

// A first graph that is there but holds no graph is named with its refusal.
TEST_F(MainTest, AnUnusableFirstWordGraphIsNamedOnStandardError) {
    PutStartupFiles();
    PutData("dat", "wordlist.daw", "not a graph");
    testing::internal::CaptureStderr();
    EXPECT_THROW(Game(), FakeExit);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("Word graph wordlist.daw: not a word graph\n"), std::string::npos) << told;
}

}  // namespace

namespace {

// A seam the game must have, left empty, stops the start-up before anything
// is loaded, and the box names it.
TEST_F(MainTest, AMissingSeamStopsTheStartUpNamingIt) {
    struct Case {
        const char* name;
        void (*empty)();
    } cases[] = {
        {"DoHumanPlayer", [] { gLxdGameHooks.DoHumanPlayer = nullptr; }},
        {"FontHeight", [] { gLxdUi.FontHeight = nullptr; }},
        {"AwakenSpinTile", [] { gLxdBagHooks.AwakenSpinTile = nullptr; }},
        {"DoGeneralDialog", [] { gLxdPlayHooks.DoGeneralDialog = nullptr; }},
        {"DoCrumble", [] { gLxdPlayHooks.DoCrumble = nullptr; }},
        {"ShowLastTilesPlayed", [] { gLxdGameHooks.ShowLastTilesPlayed = nullptr; }},
        {"LGL_Playing", [] { gLxdUi.LGL_Playing = nullptr; }},
        {"Note", [] { gLxdOpening.Note = nullptr; }},
    };
    PutStartupFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LxdResetHooks();
        c.empty();
        fake.msgbox.boxes.clear();
        try {
            Game();
            ADD_FAILURE() << "Game returned";
        } catch (const FakeExit& e) {
            EXPECT_EQ(e.code, 1);
        }
        ASSERT_EQ(fake.msgbox.boxes.size(), 1u);
        EXPECT_EQ(fake.msgbox.boxes[0].text,
                  std::string("A Part Of Lexidome Is Missing\r\n") + c.name + "\r\n\r\n");
        EXPECT_EQ(gLexidome.kivraSpace, nullptr);  // nothing was set up
    }
    // Every seam in place and the engine's host filled, the start-up goes on.
    LxdResetHooks();
    LxdInstallHooks();
    EXPECT_NO_THROW(LxdCheckHooks());
}

}  // namespace

namespace {

// Closing the window and a request to end the process (SIGTERM reaches the
// queue as a Quit message with its code) leave as Quit does without its
// question: an option changed during the run is in the written file.
void EndTheRunWith(MainTest* t, FakePlatform& fake, PlEventType type, int32_t code) {
    ReleaseAllPorts();
    fake.clock.step = 3;
    t->PutStartupFilesHere();
    GameEntrance(1, 0);
    static int loops;
    loops = 0;
    gLxdGameHooks.DrawLxdMessage = [](const char* m, int32_t) {
        if (m) std::snprintf(gLexidome.messageArea, sizeof gLexidome.messageArea, "%s", m);
        if (++loops == 1) gGameOptions.whichBackground = 3;
    };
    for (int i = 0; i < 20; ++i) fake.events.queue.push_back(PlEvent{});
    PlEvent end;
    end.type = type;
    end.code = code;
    fake.events.queue.push_back(end);
    fake.window.mouseX = 320;
    fake.window.mouseY = 240;
    try {
        Game();
        ADD_FAILURE() << "Game returned";
    } catch (const FakeExit& e) {
        EXPECT_EQ(e.code, code);
    }
    EXPECT_GT(loops, 0);
    EXPECT_EQ(gLexidome.gameMode, kModeQuit);
    EXPECT_TRUE(fake.msgbox.boxes.empty());  // no question asked
    EXPECT_EQ(fake.files.Get("lxdsave.dat").size(), 68970u);
    EXPECT_EQ(fake.files.Get("lxdhisc.dat").size(), 570u);
    ASSERT_EQ(fake.files.Get("lxdopt.dat").size(), 1628u);
    gGameOptions.whichBackground = 0;
    LoadGameOptions();
    EXPECT_EQ(gGameOptions.whichBackground, 3);
}

TEST_F(MainTest, AClosedWindowWritesTheThreeFilesAsQuitDoes) {
    EndTheRunWith(this, fake, PlEventType::Close, 0);
}

TEST_F(MainTest, AnEndRequestWritesTheThreeFilesAsQuitDoes) {
    EndTheRunWith(this, fake, PlEventType::Quit, 143);
}

}  // namespace

namespace {

// The board picture of the chosen background is a start-up file: without it
// the fatal box names it and nothing is written. Later, a background whose
// picture is gone gives way to the first one.
TEST_F(MainTest, AMissingBoardPictureIsFatalAtStart) {
    PutStartupFiles("BOARD.PCX");
    try {
        Game();
        ADD_FAILURE() << "Game returned";
    } catch (const FakeExit& e) {
        EXPECT_EQ(e.code, 1);
    }
    ASSERT_EQ(fake.msgbox.boxes.size(), 1u);
    EXPECT_EQ(fake.msgbox.boxes[0].text,
              "Lexidome Fatal Error\r\nFile Not Found (BOARD.PCX)\r\n"
              "Lexidome Needs This File To Execute\r\n"
              "Make Sure The Lexidome CD-Rom Is In Your CD Drive");
    EXPECT_FALSE(fake.files.Has("lxdopt.dat"));
}

TEST_F(MainTest, ABackgroundWhosePictureIsGoneGivesWayToTheFirst) {
    PutStartupFiles();
    FillPort(&pristine, 0);
    gGameOptions.whichBackground = 2;  // SAILING.PCX is not there
    EXPECT_EQ(LoadLexidomeBoard(), 1);
    EXPECT_EQ(pristine.BaseAddr[0], 7);  // BOARD.PCX's one pixel
    EXPECT_EQ(gGameOptions.whichBackground, 2);
}

}  // namespace

namespace {

// The playing loop asks for the score of the move in progress on every pass;
// the check (with nothing laid, a search for any move) runs again only when
// the board, the rack or the bag changed, and the message stays the same.
TEST_F(MainTest, TheScoreOfTheMoveInProgressIsCheckedOnlyWhenItChanges) {
    PutStartupFiles();
    LxdInstallHooks();
    SetUpKivraArea();
    ASSERT_EQ(AllocateKivraSpace(), 1);
    gGameOptions.showCurrentScore = 1;
    ResetGameBoard();
    gLexidome.numPlayers = 2;
    gLexidome.currentPlayer = 0;
    gLexidome.numTilesLeft = 80;
    std::memcpy(gLexidome.players[0].tiles, "catxxxx", 8);
    gLexidome.players[0].numTiles = 7;
    auto marked = [] { return std::strcmp(bestyet[0].word, "mark") == 0; };

    UpdateCurrentScore();
    EXPECT_STREQ(gLexidome.messageArea, "Current Score: 0");
    std::strcpy(bestyet[0].word, "mark");  // a check would clear it
    gLexidome.messageArea[0] = 0;          // another message took the line
    for (int i = 0; i < 3; ++i) UpdateCurrentScore();
    EXPECT_TRUE(marked());
    EXPECT_STREQ(gLexidome.messageArea, "Current Score: 0");  // drawn again, from the answer kept

    // Two tiles laid on the centre: checked again, scored.
    for (int x = 7; x <= 8; ++x) {
        gLexidome.board[x][7].tile = x == 7 ? 'a' : 't';
        gLexidome.board[x][7].isStone = 0;
    }
    std::memcpy(gLexidome.players[0].tiles, "c--xxxx", 8);
    UpdateCurrentScore();
    EXPECT_FALSE(marked());
    EXPECT_STREQ(gLexidome.messageArea, "Current Score: 4");
    EXPECT_EQ(gLexidome.rawScore, 4);
    gLexidome.rawScore = 0;
    std::strcpy(bestyet[0].word, "mark");
    UpdateCurrentScore();
    EXPECT_TRUE(marked());
    EXPECT_EQ(gLexidome.rawScore, 4);  // the kept answer's score
}

}  // namespace
