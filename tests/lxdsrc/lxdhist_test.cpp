/*
 * Drives UpdateGameHistory with hand-set seats, move lists and best-move fields, then reads back
 * the records it appends to gGameHistory. All input and output passes through the globals
 * gLexidome, bestyet and gGameHistory, so a test has to put the state in place before each update.
 * A play, pass, exchange or lost challenge is expected to add one record, and game over one per
 * seat, up to the fixed room for kGameHistoryTurns.
 */
#include "lxdsrc/lxdhist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kivra/lexidome.h"
#include "lxdtestutil.h"
#include "lxdworld.h"

namespace {

class HistoryTest : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        FreshRecord();
        std::memset(&gGameHistory, 0, sizeof(gGameHistory));
        std::memset(&bestyet[0], 0, sizeof(bestyet[0]));
        gLexidome.numPlayers = 2;
        std::strcpy(gLexidome.players[0].name, "Ann");
        std::strcpy(gLexidome.players[1].name, "Kivra 1");
        gLexidome.currentPlayer = 0;
        // Comes after the seat count and names are set, because the history takes both over from
        // gLexidome at this point.
        InitGameHistory();
    }
    static void SetSeat(int32_t seat, const char* rack, int32_t score, int32_t adjustment) {
        LexidomePlayer& p = gLexidome.players[seat];
        // Copies eight bytes, so a rack string needs exactly seven slots, with '-' for an empty
        // one, plus its terminator.
        std::memcpy(p.tiles, rack, 8);
        p.score = score;
        p.adjustment = adjustment;
        p.lastPlayTime = 4000;
        p.totalTime = 90000;
    }
    // The count becomes i + 1, so tiles are laid from index 0 upwards, and laying index 0 again
    // starts a new move.
    static void Lay(int32_t i, int32_t x, int32_t y, char tile) {
        gLexidome.tilesPlayedX[i] = x;
        gLexidome.tilesPlayedY[i] = y;
        gLexidome.tilesPlayedTile[i] = tile;
        gLexidome.tilesPlayed = i + 1;
    }
    // Needs at least one record; with numTurns at 0 the index would be -1.
    static const GameHistory_OneTurn& Last() { return gGameHistory.turns[gGameHistory.numTurns - 1]; }
};

TEST_F(HistoryTest, StartsEmptyWithTheSeatsNames) {
    EXPECT_EQ(gGameHistory.numPlayers, 2);
    EXPECT_EQ(gGameHistory.numTurns, 0);
    EXPECT_STREQ(gGameHistory.names[1], "Kivra 1");
}

TEST_F(HistoryTest, AWordWithABlankRecordsTheBlankInTheRackAndUpperCaseInPlayed) {
    SetSeat(0, "a-t-s--", 30, -2);
    // "east" down column 8 from row 4: the engine's line 15 + 8, column 4.
    std::strcpy(bestyet[0].word, "east");
    bestyet[0].row = 23;
    bestyet[0].column = 4;
    Lay(0, 7, 3, 'E');
    Lay(1, 7, 4, 'a');
    Lay(2, 7, 6, 't');  // the s at row 5 was on the board
    gLexidome.currentScore = 12;
    UpdateGameHistory(0);
    const GameHistory_OneTurn& t = Last();
    EXPECT_EQ(t.action, 0);
    // The tiles still on the rack come first with the gaps closed up, then the laid ones in order.
    // A capital in the move list is a blank, so "ats" is followed by '?' for the E, then "at".
    EXPECT_STREQ(t.rack, "ats?at");
    EXPECT_STREQ(t.played, "Eat");
    EXPECT_EQ(t.playedX[2], 7);
    EXPECT_EQ(t.playedY[2], 6);
    // The engine counts from 1 and its down lines follow the 15 across lines: row 23 - 15 = 8
    // gives x 7, and column 4 gives y 3.
    EXPECT_EQ(t.startX, 7);
    EXPECT_EQ(t.startY, 3);
    EXPECT_EQ(t.tilesPlayed, 3);
    EXPECT_STREQ(t.theWord, "east");
    EXPECT_EQ(t.lastScore, 12);
    // The seat's score does not yet hold this play, so the total is 30 - 2 + 12 = 40.
    EXPECT_EQ(t.totalScore, 40);
    EXPECT_EQ(t.lastTime, 4000u);
    EXPECT_EQ(t.totalTime, 90000u);
}

TEST_F(HistoryTest, PassExchangeAndPhony) {
    SetSeat(0, "abc-efg", 50, 0);
    UpdateGameHistory(1);
    EXPECT_EQ(Last().action, 1);
    EXPECT_STREQ(Last().rack, "abcefg");
    EXPECT_EQ(Last().totalScore, 50);
    EXPECT_EQ(Last().tilesPlayed, 0);

    SetSeat(0, "a-c-e-g", 50, 0);
    std::strcpy(gLexidome.exchangedTiles, "b?f");
    UpdateGameHistory(2);
    EXPECT_EQ(Last().action, 2);
    EXPECT_STREQ(Last().rack,
                 "aceg"
                 "b?f");
    EXPECT_STREQ(Last().theWord, "b?f");
    // For an exchange this counts the tiles swapped, not tiles laid on the board.
    EXPECT_EQ(Last().tilesPlayed, 3);
    EXPECT_EQ(Last().lastScore, 0);

    // A lost challenge: the phony words, no points, and the tiles that were
    // laid although they went back to the rack.
    SetSeat(0, "-------", 50, 0);
    std::memcpy(gLexidome.players[0].tiles, "zq-----", 8);
    std::strcpy(gLexidome.phonyWords, "qzx,zqa");
    bestyet[0].row = 8;
    bestyet[0].column = 2;
    Lay(0, 1, 7, 'x');
    // These 31 points must reach neither score field of the record: the total stays at 50.
    gLexidome.currentScore = 31;
    UpdateGameHistory(3);
    EXPECT_EQ(Last().action, 3);
    EXPECT_STREQ(Last().theWord, "qzx,zqa");
    EXPECT_EQ(Last().lastScore, 0);
    EXPECT_EQ(Last().totalScore, 50);
    EXPECT_STREQ(Last().rack, "zqx");
    // An across line swaps the roles of the two numbers: column 2 gives x 1 and row 8 gives y 7.
    EXPECT_EQ(Last().startX, 1);
    EXPECT_EQ(Last().startY, 7);
    EXPECT_EQ(gGameHistory.numTurns, 3);
}

TEST_F(HistoryTest, GameOverRecordsOnePerSeat) {
    gLexidome.players[0].score = 310;
    gLexidome.players[0].adjustment = -7;
    gLexidome.players[1].score = 280;
    gLexidome.players[1].adjustment = 7;
    UpdateGameHistory(4);
    ASSERT_EQ(gGameHistory.numTurns, 2);
    EXPECT_EQ(gGameHistory.turns[0].action, 4);
    EXPECT_EQ(gGameHistory.turns[0].lastScore, 0);
    EXPECT_EQ(gGameHistory.turns[0].totalScore, 303);
    // In a game-over record lastScore carries the seat number, and the total is score plus
    // adjustment, here 280 + 7 = 287.
    EXPECT_EQ(gGameHistory.turns[1].lastScore, 1);
    EXPECT_EQ(gGameHistory.turns[1].totalScore, 287);
}

TEST_F(HistoryTest, TheHistoryHoldsEveryTurnOfAGame) {
    constexpr int32_t kLast = kGameHistoryTurns - 1;
    // Each case starts with written records and expects after of them. From kLast - 1, four
    // game-over records would end two past the room there is, so just two are added.
    struct Case {
        int32_t written;
        int32_t seats;
        int32_t action;
        int32_t after;
    } cases[] = {
        {99, 2, 1, 100},  // the hundredth and the 101st turn are kept
        {100, 2, 1, 101},
        {100, 2, 4, 102},
        {kLast, 2, 1, kGameHistoryTurns},              // the last record there is room for
        {kGameHistoryTurns, 2, 1, kGameHistoryTurns},  // nothing beyond it
        {kGameHistoryTurns, 2, 4, kGameHistoryTurns},
        {kLast - 1, 4, 4, kGameHistoryTurns},  // four seats' game-over records stop at the end
        {kLast - 4, 4, 4, kLast},
    };
    for (const Case& c : cases) {
        gLexidome.numPlayers = c.seats;
        InitGameHistory();
        // Overwrites the count that InitGameHistory has just reset, which stands in for playing
        // that many turns.
        gGameHistory.numTurns = c.written;
        gGameHistory.turns[kLast].action = 7;  // marks a record left alone
        UpdateGameHistory(c.action);
        EXPECT_EQ(gGameHistory.numTurns, c.after) << c.written << " " << c.action;
        // Just the cases that start full must leave the last record alone; others may rightly
        // write to it.
        if (c.written == kGameHistoryTurns) {
            EXPECT_EQ(gGameHistory.turns[kLast].action, 7);
        }
    }
}

}  // namespace
