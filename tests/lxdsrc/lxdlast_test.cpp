// The Tab browser over the history: the line of each kind of turn, the
// stepping back and forth with its ends, how it closes, and the tiles of a
// word picked out in wood and put back as stone on the generated data.
#include <string>
#include <vector>

#include "effectfix.h"
#include "lxdgamefix.h"

namespace {

GameHistory_OneTurn Turn(int8_t action, const char* word, int16_t score, int8_t tiles) {
    GameHistory_OneTurn t{};
    t.action = action;
    std::snprintf(t.theWord, sizeof t.theWord, "%s", word);
    t.lastScore = score;
    t.tilesPlayed = tiles;
    return t;
}

void History(int8_t seats, std::initializer_list<GameHistory_OneTurn> turns) {
    std::memset(&gGameHistory, 0, sizeof gGameHistory);
    gGameHistory.numPlayers = seats;
    const char* names[4] = {"Player 1", "Kivra 1", "Player 3", "Kivra 2"};
    for (int i = 0; i < 4; ++i) std::strcpy(gGameHistory.names[i], names[i]);
    for (const GameHistory_OneTurn& t : turns) gGameHistory.turns[gGameHistory.numTurns++] = t;
}

TEST(TurnLineTest, EachKindOfTurnHasItsLine) {
    // Three seats in the history, whatever the game on screen has: turn 4 is
    // the first seat's again.
    gLexidome.numPlayers = 2;
    History(3, {Turn(0, "quartz", 66, 5), Turn(1, "", 0, 0), Turn(2, "aei", 0, 3), Turn(3, "zqx", 0, 3),
                Turn(3, "zqx,qi,xz", 0, 3), Turn(4, "", 1, 0)});
    const char* expect[] = {
        "Turn 1, Player 1 Played: quartz (66 Points)",
        "Turn 2, Kivra 1 Passed",
        "Turn 3, Player 3 Exchanged 3 Tiles",
        "Turn 4, Player 1 Played Phony Word: zqx",
        "Turn 5, Kivra 1 Played Phony Words: zqx,qi,xz",
        "The Game Is Over",
    };
    for (int t = 0; t < 6; ++t) {
        char line[128];
        LxdTurnLine(t, line);
        EXPECT_STREQ(line, expect[t]) << t;
    }
    // A phony list as long as the record holds is cut to the bubble's 127
    // characters.
    std::string list;
    while (list.size() < 140) list += "qzx,";
    list.resize(148);
    History(2, {Turn(3, list.c_str(), 0, 7)});
    char line[128];
    line[127] = 'x';
    LxdTurnLine(0, line);
    EXPECT_EQ(std::strlen(line), 127u);
    EXPECT_EQ(std::string(line).rfind("Turn 1, Player 1 Played Phony Words: qzx,", 0), 0u);
    LxdTurnLine(1, line);
    EXPECT_STREQ(line, "");
}

// ---------------------------------------------------------------------------
// The browser's loop, without pictures

class BrowserTest : public LxdGameTest {
protected:
    void SetUp() override {
        LxdGameTest::SetUp();
        gLexidome.gameRect = {0, 0, 640, 480};
        gLexidome.numPlayers = 2;
        fake.clock.step = 50;  // a tick at every pass
        gPlatform.events = &script;
        Shown().clear();
    }
    void TearDown() override {
        gPlatform.events = &fake.events;
        LxdGameTest::TearDown();
    }
    // Every new text of the bubble while the browser runs.
    static std::vector<std::string>& Shown() {
        static std::vector<std::string> s;
        return s;
    }
    struct Script : PlEvents {
        std::deque<PlEvent> queue;
        int polls = 0;
        bool Poll(PlEvent* ev) override {
            ++polls;
            if (Shown().empty() || Shown().back() != gLexidome.messageArea)
                Shown().push_back(gLexidome.messageArea);
            if (queue.empty()) return false;
            *ev = queue.front();
            queue.pop_front();
            return true;
        }
        bool Wait(PlEvent* ev, int) override { return Poll(ev); }
        void Push(const PlEvent& ev) override { queue.push_back(ev); }
        void FlushMouse() override {}
        void Key(int ch) { PushChar(queue, ch); }
        void Shift(bool down) {
            PlEvent e;
            e.type = down ? PlEventType::KeyDown : PlEventType::KeyUp;
            e.vkey = PlVk_Shift;
            queue.push_back(e);
        }
    } script;
};

TEST_F(BrowserTest, TabStepsBackShiftTabForwardAndBothStopAtTheEnds) {
    History(2, {Turn(0, "cat", 10, 3), Turn(1, "", 0, 0), Turn(2, "qv", 0, 2)});
    std::strcpy(gLexidome.messageArea, "Current Score: 12");
    for (int i = 0; i < 3; ++i) script.Key(9);  // back to turn 1, and once more
    script.Shift(true);
    for (int i = 0; i < 3; ++i) script.Key(9);  // forward to turn 3, and once more
    script.Shift(false);
    script.Key('x');  // any other key closes it
    ShowLastTilesPlayed();
    const std::vector<std::string> expect = {
        "Turn 3, Player 1 Exchanged 2 Tiles", "Turn 2, Kivra 1 Passed",
        "Turn 1, Player 1 Played: cat (10 Points)", "Turn 2, Kivra 1 Passed",
        "Turn 3, Player 1 Exchanged 2 Tiles"};
    EXPECT_EQ(Shown(), expect);
    EXPECT_STREQ(gLexidome.messageArea, "Current Score: 12");
    EXPECT_EQ(gKeyPressed, 0);
    EXPECT_EQ(gKeyModifier, 0);
    EXPECT_TRUE(script.queue.empty());
}

TEST_F(BrowserTest, ClosesNinetyTicksAfterTheLastTabAndNeverOpensOnAnEmptyHistory) {
    History(2, {Turn(1, "", 0, 0)});
    ShowLastTilesPlayed();
    // One tick a pass: more than 90 ticks, then it closes by itself.
    EXPECT_GE(script.polls, 91);
    EXPECT_LE(script.polls, 95);
    EXPECT_EQ(gLexidome.messageArea[0], 0);

    History(2, {});
    script.polls = 0;
    ShowLastTilesPlayed();
    EXPECT_EQ(script.polls, 0);
}

// ---------------------------------------------------------------------------
// On the generated data

using BrowserScreenTest = EffectScreenTest;

TEST_F(BrowserScreenTest, AWordIsPickedOutInWoodAndPutBackAsStone) {
    // "jive" was laid down column 12 by seat 1.
    History(2, {Turn(1, "", 0, 0), Turn(0, "jive", 30, 4)});
    GameHistory_OneTurn& t = gGameHistory.turns[1];
    std::memcpy(t.played, "jive", 4);
    for (int i = 0; i < 4; ++i) {
        t.playedX[i] = 12;
        t.playedY[i] = int8_t(4 + i);
    }
    const State before = Now();
    char old[128];
    HilightOneTurn(1, old, 1);
    DoEventLoop();
    EXPECT_STREQ(gLexidome.messageArea, "Turn 2, Kivra 1 Played: jive (30 Points)");
    const Rect& r = gLexidome.board[12][5].tileRect;
    int changed = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            changed += work.BaseAddr[y * work.RowBytes + x] != before.work[y * 640 + x];
    EXPECT_GT(changed, (r.right - r.left) * (r.bottom - r.top) / 3) << "the tile is not shown as wood";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(gLexidome.board[12][4 + i].isStone, 1);
    DeHilightOneTurn(1, old);
    DoEventLoop();
    const State after = Now();
    EXPECT_TRUE(after.work == before.work);
    EXPECT_TRUE(after.screen == before.screen);
    EXPECT_TRUE(after.pristine == before.pristine);
}

}  // namespace
