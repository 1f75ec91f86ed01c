// The turn loop and the Shuffle button outside the player's own turn.
#include <vector>

#include "lxdgamefix.h"
#include "lxdtestutil.h"

namespace {

using LoopTest = LxdGameTest;

// The log is a function-local static, which the captureless lambdas in the hooks can reach. It
// outlives a test, so a test that reads it clears it first.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// One call of LGL_Playing has to go through a human seat, a computer seat and a paused game. The
// stubs steer it by changing the globals that the loop reads, and the order of their log lines is
// the result checked.
TEST_F(LoopTest, TurnLoopRunsTheSeatsHandlerUntilTheModeLeavesPlaying) {
    Log().clear();
    LexidomeGlobals& g = gLexidome;
    g.gameMode = 2;
    g.gameState = 1;
    g.numPlayers = 2;
    g.currentPlayer = 0;
    // The box starts as showing so that the 0 expected at the end proves a change, made while the
    // queued Tab was handled.
    g.chatBox.showing = 1;
    SetCoreRect(&g.menuBarRect, 0, 0, 640, 20);
    fake.window.mouseX = 300;
    fake.window.mouseY = 300;
    static int turns;
    turns = 0;
    gLxdGameHooks.DrawPlayButtons = [](int32_t show) {
        Log().push_back("buttons" + std::to_string(show));
    };
    gLxdGameHooks.DoHumanPlayer = [](Ppoint pt) {
        Log().push_back("human " + std::to_string(pt.x) + "," + std::to_string(pt.y));
        if (++turns == 2) gLexidome.currentPlayer = 1;  // the turn passed to the computer
    };
    gLxdGameHooks.DoComputerPlayer = [] {
        Log().push_back("computer");
        gLexidome.currentPlayer = 0;
        gLexidome.gameState = 2;  // paused: no seat plays
    };
    gLxdGameHooks.UpdateCurrentScore = [] { Log().push_back("score"); };
    gLxdGameHooks.ShowLastTilesPlayed = [] {
        Log().push_back("last tiles");
        // Leaving mode 2 is what ends the loop. Only the redraw is logged after it.
        SetLxdGameMode(0);
    };
    gLxdGameHooks.RedrawGameArea = [] { Log().push_back("redraw"); };
    g.players[1].isComputer = 1;
    for (int i = 0; i < 5; ++i) fake.events.queue.push_back(PlEvent{});
    PlEvent tab;
    tab.type = PlEventType::Char;
    tab.ch = 9;
    fake.events.queue.push_back(tab);

    LGL_Playing();

    // The score follows the first human pass but not the second, because by then the seat has gone
    // from 0 to 1 and the computer's handler is next.
    const std::vector<std::string> expect = {"buttons1", "human 300,300", "score", "human 300,300",
                                             "computer", "last tiles",    "redraw"};
    EXPECT_EQ(Log(), expect);
    EXPECT_EQ(g.chatBox.showing, 0);
    EXPECT_EQ(gKeyPressed, 0);
}

TEST_F(LoopTest, ARemoteSeatShowsTheWaitingMessageOnce) {
    Log().clear();
    LexidomeGlobals& g = gLexidome;
    g.gameMode = 2;
    g.currentPlayer = 1;
    g.players[1].location = 4;
    static int passes;
    passes = 0;
    gLxdGameHooks.DrawLxdMessage = [](const char* m, int32_t) {
        std::snprintf(gLexidome.messageArea, sizeof gLexidome.messageArea, "%s", m);
        Log().push_back(m);
    };
    gLxdGameHooks.TBox_ActiveCheck = [] {
        // The fifth pass ends the loop, so the single log line shows that four further passes did
        // not repeat the message.
        if (++passes == 5) SetLxdGameMode(0);
    };
    fake.clock.step = 50;  // a tick every pass
    InitLxdTicks();
    LGL_Playing();
    EXPECT_EQ(Log(), std::vector<std::string>{"Waiting For Remote Player"});
}

TEST_F(LoopTest, ShuffleOutsideTheOwnTurn) {
    PutStartupFiles();
    ResetSpritePointers();
    ASSERT_EQ(LoadIFaceSprites(), 1);
    LexidomeGlobals& g = gLexidome;
    // The button's own top-left corner counts as on it.
    const Ppoint on = {static_cast<int16_t>(g.shuffleRect.left),
                       static_cast<int16_t>(g.shuffleRect.top)};
    const Ppoint off = {300, 300};
    static int32_t showing, released, redrawn;
    gLxdGameHooks.GetShowingPlayer = [] { return showing; };
    gLxdGameHooks.HandleButton = [](CoreSprite* up, CoreSprite* down, Rect*) {
        EXPECT_EQ(up, gLexidome.iFaceSprites[7]);
        EXPECT_EQ(down, gLexidome.iFaceSprites[8]);
        return released;
    };
    // Seat and show flag are packed into one number: seat 1 with show 1 gives 11, and -1 stands
    // for no redraw.
    gLxdGameHooks.DrawPlayerRack = [](int32_t seat, int32_t show) { redrawn = seat * 10 + show; };
    std::strcpy(g.players[1].tiles, "abcdefg");

    EXPECT_EQ(CheckIdlePlayer(off), 0);
    showing = -1;
    EXPECT_EQ(CheckIdlePlayer(on), 1);  // no rack on screen
    showing = 1;
    released = 0;
    redrawn = -1;
    EXPECT_EQ(CheckIdlePlayer(on), 1);
    EXPECT_STREQ(g.players[1].tiles, "abcdefg");
    EXPECT_EQ(redrawn, -1);
    released = 1;
    EXPECT_EQ(CheckIdlePlayer(on), 1);
    // A shuffle may give any order, even the old one, so only the sorted letters are compared:
    // none lost, none doubled.
    EXPECT_EQ(Sorted(g.players[1].tiles), "abcdefg");
    EXPECT_EQ(redrawn, 11);
}

}  // namespace
