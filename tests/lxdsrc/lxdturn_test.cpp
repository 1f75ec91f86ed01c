// The end of a turn as a table of turn endings, and the seats, clocks and
// whose rack is shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fake/fakeplatform.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/public.h"
#include "tests/lxdsrc/lxdtestutil.h"
#include "tests/lxdsrc/lxdworld.h"

namespace {

// Reset by SetUp, so in the table of endings they count the calls of a single row.
int gMorphs, gMorphTiles, gBingos, gAwakened;

void CountMorph() {
    ++gMorphs;
    // The tile count is copied at the moment of the call, so the check does not depend on what the
    // record holds after the turn.
    gMorphTiles = gLexidome.morphTiles.numTilesToMorph;
}
void CountBingo() { ++gBingos; }
void CountAwaken() { ++gAwakened; }

// Sets up a two-seat game in which a turn ends nothing by itself: both racks are full and the bag
// holds 80 tiles. Tests then change just what their ending needs.
class TurnEnd : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        FreshRecord();
        // Options are global too; without this a row that turns the game timer off would change
        // the rows after it.
        gGameOptions = GameOptions{};
        gLexidome.numPlayers = 2;
        gLexidome.currentPlayer = 0;
        gLexidome.gameMode = 2;
        std::memcpy(gLexidome.players[0].tiles, "abcdefg", 8);
        std::memcpy(gLexidome.players[1].tiles, "hijklmn", 8);
        gLexidome.players[0].numTiles = gLexidome.players[1].numTiles = 7;
        SetBag(std::string(80, 'e'));
        gMorphs = gMorphTiles = gBingos = gAwakened = 0;
        gLxdPlayHooks.DoTileMorph = CountMorph;
        gLxdPlayHooks.DoBingo = CountBingo;
        gLxdBagHooks.AwakenSpinTile = CountAwaken;
    }
    // Supplies the clock that the time tests set by hand through fake.clock.now.
    FakePlatform fake;
};

// Lays the letters from (startX, 7) across as the move in progress.
void Lay(const std::string& letters, int startX = 4) {
    for (size_t i = 0; i < letters.size(); ++i) {
        int x = startX + int(i);
        gLexidome.board[x][7].tile = letters[i];
        // The tiles are on the board but not yet fixed; finishing the turn is what sets isStone to
        // 1.
        gLexidome.board[x][7].isStone = 0;
        gLexidome.tilesPlayedX[i] = x;
        gLexidome.tilesPlayedY[i] = 7;
        gLexidome.tilesPlayedTile[i] = letters[i];
    }
    gLexidome.tilesPlayed = int32_t(letters.size());
}

// Copies eight characters, so the text must be seven slots and its terminator. numTiles is counted
// from the slots to keep the two in step.
void Rack(int seat, const char* tiles) {
    std::memcpy(gLexidome.players[seat].tiles, tiles, 8);
    int n = 0;
    for (int i = 0; i < 7; ++i) n += tiles[i] != '-';
    gLexidome.players[seat].numTiles = int8_t(n);
}

// Each row changes the fresh game, ends one turn with FinishPlayerTurn and checks the record. A
// cycle closes with the turn of the last seat, so rows that need a scoreless cycle to be counted
// make the last seat current.
TEST_F(TurnEnd, TableOfTurnEndings) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> check;
    };
    LexidomeGlobals& g = gLexidome;
    const Case cases[] = {
        {"normal play",
         [] {
             // The letters lie at x 4, 5 and 6, which is why the last remembered x is 6. Seat 0 is
             // not the last seat, so scoreMadeThisTurn is still 1 afterwards.
             Lay("cat");
             Rack(0, "--defg-");
             gLexidome.currentScore = 10;
         },
         [&] {
             EXPECT_EQ(g.players[0].score, 10);
             EXPECT_EQ(g.players[0].lastScore, 10);
             EXPECT_EQ(g.tilesPlayed, 0);
             EXPECT_EQ(g.tilesPlayedThisTurn, 3);
             EXPECT_EQ(g.lastTilesPlayed, 3);
             EXPECT_EQ(g.lastTilesPlayedX[2], 6);
             for (int x = 4; x < 7; ++x) EXPECT_EQ(g.board[x][7].isStone, 1);
             EXPECT_EQ(gMorphs, 1);
             EXPECT_EQ(gMorphTiles, 3);
             EXPECT_EQ(gBingos, 0);
             EXPECT_EQ(g.currentScore, 0);
             EXPECT_EQ(g.scoreMadeThisTurn, 1);
             EXPECT_EQ(g.gameMode, 2);
         }},
        {"bingo",
         [] {
             // Seven tiles laid in one turn make the bingo. The rack is empty as well, but with 80
             // tiles in the bag that does not end the game.
             Lay("aerated");
             Rack(0, "-------");
             gLexidome.currentScore = 74;
         },
         [&] {
             EXPECT_EQ(g.players[0].score, 74);
             EXPECT_EQ(gBingos, 1);
             EXPECT_EQ(g.gameMode, 2);  // the bag still holds tiles
         }},
        {"phony word with the penalty: the tiles went back, a 0-point turn by the last seat",
         [] {
             // Nothing is laid and nothing scored, so no morph starts, and since the last seat
             // closes the cycle the scoreless count goes from 0 to 1.
             gLexidome.currentPlayer = 1;
             gLexidome.currentScore = 0;
         },
         [&] {
             EXPECT_EQ(g.players[1].score, 0);
             EXPECT_EQ(g.players[1].lastScore, 0);
             EXPECT_EQ(gMorphs, 0);
             EXPECT_EQ(g.turnsWithNoScore, 1);
         }},
        {"a score earlier in the cycle keeps the cycle a scoring one",
         [] {
             gLexidome.currentPlayer = 1;
             // With the flag at 0 the count would go from 2 to 3 and end the game. Here it stays
             // at 2, and the flag is cleared for the next cycle.
             gLexidome.scoreMadeThisTurn = 1;
             gLexidome.turnsWithNoScore = 2;
         },
         [&] {
             EXPECT_EQ(g.turnsWithNoScore, 2);
             EXPECT_EQ(g.scoreMadeThisTurn, 0);
             EXPECT_EQ(g.gameMode, 2);
         }},
        {"exchange: the letters go back in front of the undrawn tiles",
         [] { std::strcpy(gLexidome.exchangedTiles, "qxz"); },
         [&] {
             // 80 + 3 tiles are undrawn, so they start at tiles + 100 - 83 = tiles + 17.
             EXPECT_EQ(g.numTilesLeft, 83);
             EXPECT_EQ(g.tilesPtr, g.tiles + 17);
             EXPECT_EQ(Sorted(Undrawn()), Sorted(std::string(80, 'e') + "qxz"));
             EXPECT_EQ(g.exchangedTiles[0], 0);
             EXPECT_EQ(gAwakened, 3);
             EXPECT_EQ(g.turnsWithNoScore, 0);  // seat 0 is not the last seat
         }},
        {"pass by the first seat counts nothing", [] { gLexidome.turnsWithNoScore = 2; },
         [&] {
             // One more scoreless cycle would end the game, but seat 0 closes no cycle, so the
             // count stays at 2.
             EXPECT_EQ(g.turnsWithNoScore, 2);
             EXPECT_EQ(g.gameMode, 2);
         }},
        {"going out: the other racks' values move to the seat that went out",
         [] {
             SetBag("");
             gLexidome.currentPlayer = 1;
             Lay("hi");
             Rack(1, "-------");
             Rack(0, "qz?e---");
             gLexidome.currentScore = 9;
         },
         [&] {
             EXPECT_EQ(g.players[1].score, 9);
             // q 10, z 10, the blank 0 and e 1 make 21. The amount goes to adjustment on both
             // sides, and score keeps the 9 of the move alone.
             EXPECT_EQ(g.players[0].adjustment, -21);
             EXPECT_EQ(g.players[1].adjustment, 21);
             EXPECT_EQ(g.gameMode, 0);
             EXPECT_EQ(g.showWinnerDialog, 1);
             EXPECT_EQ(g.currentScore, 0);
         }},
        {"three scoreless cycles: each seat loses its own rack, nobody gains",
         [] {
             gLexidome.currentPlayer = 1;
             gLexidome.turnsWithNoScore = 2;
             Rack(0, "ab-----");
             Rack(1, "?e-----");
         },
         [&] {
             EXPECT_EQ(g.turnsWithNoScore, 3);
             // a and b are worth 1 + 3 = 4, the blank and e 0 + 1 = 1. Each seat is charged for
             // its own tiles and the sums are given to no one.
             EXPECT_EQ(g.players[0].adjustment, -4);
             EXPECT_EQ(g.players[1].adjustment, -1);
             EXPECT_EQ(g.gameMode, 0);
         }},
        {"time penalty at the end of a timed local game",
         [] {
             gLexidome.currentPlayer = 1;
             gLexidome.turnsWithNoScore = 2;
             Rack(0, "-------");
             Rack(1, "-------");
             gLexidome.players[0].totalTime = (31 * 60 + 10) * 1000;
             gLexidome.players[1].totalTime = 25 * 60 * 1000 + 999;
         },
         [&] {
             // 31:10 is 6:10 over the 25 minutes, and each minute begun costs 10, so seven make
             // 70. Seat 1 is 999 ms over, which is not yet a full second and costs nothing. The
             // racks are empty, so no tile values mix in.
             EXPECT_EQ(g.players[0].adjustment, -70);
             EXPECT_EQ(g.players[1].adjustment, 0);
         }},
        {"time penalty steps: 25:01 and 26:00 cost 10, 26:01 costs 20",
         [] {
             // With three seats it is seat 2 that closes the cycle, so it has to be current for
             // the count to reach 3.
             gLexidome.numPlayers = 3;
             gLexidome.currentPlayer = 2;
             gLexidome.turnsWithNoScore = 2;
             Rack(0, "-------");
             Rack(1, "-------");
             Rack(2, "-------");
             gLexidome.players[0].totalTime = (25 * 60 + 1) * 1000;
             gLexidome.players[1].totalTime = 26 * 60 * 1000;
             gLexidome.players[2].totalTime = (26 * 60 + 1) * 1000;
         },
         [&] {
             EXPECT_EQ(g.players[0].adjustment, -10);
             EXPECT_EQ(g.players[1].adjustment, -10);
             EXPECT_EQ(g.players[2].adjustment, -20);
         }},
        {"no time penalty with the game timer off",
         [] {
             // At 40 minutes the seat would be charged if the timer counted. Its rack is empty, so
             // any adjustment could come from time alone.
             gGameOptions.gameTimerInactive = 1;
             gLexidome.currentPlayer = 1;
             gLexidome.turnsWithNoScore = 2;
             Rack(0, "-------");
             gLexidome.players[0].totalTime = 40 * 60 * 1000;
         },
         [&] { EXPECT_EQ(g.players[0].adjustment, 0); }},
        {"with connections only the multiplayer option times the game",
         [] {
             // The local timer option is off and yet 27:00 costs 2 x 10 = 20, so with connections
             // multiTimePenalty decides.
             gLexidome.hasConnections = 1;
             gGameOptions.multiTimePenalty = 1;
             gGameOptions.gameTimerInactive = 1;
             gLexidome.currentPlayer = 1;
             gLexidome.turnsWithNoScore = 2;
             Rack(0, "-------");
             gLexidome.players[0].totalTime = 27 * 60 * 1000;
         },
         [&] { EXPECT_EQ(g.players[0].adjustment, -20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again for each row, since gtest runs it just once for the whole test; otherwise
        // scores and counts would carry over from row to row.
        SetUp();
        c.setUp();
        FinishPlayerTurn();
        c.check();
    }
}

TEST_F(TurnEnd, LastSeatsScoreNeedsFourFurtherCycles) {
    // Seat 1 (the last) makes the only score of a cycle; then both pass.
    gLexidome.currentPlayer = 1;
    gLexidome.currentScore = 5;
    FinishPlayerTurn();
    int cycles = 0;
    // The limit of 10 keeps a game that fails to end from looping for ever.
    while (gLexidome.gameMode == 2 && cycles < 10) {
        // The mode is tested again between seats, so no turn is finished after the game has ended.
        for (int seat = 0; seat < 2 && gLexidome.gameMode == 2; ++seat) {
            gLexidome.currentPlayer = seat;
            FinishPlayerTurn();
        }
        ++cycles;
    }
    // The first of these cycles still counts as a scoring one because of the score made by the
    // last seat. The next three bring the count to 1, 2 and 3, which ends the game.
    EXPECT_EQ(cycles, 4);
    EXPECT_EQ(gLexidome.gameMode, 0);
}

TEST_F(TurnEnd, ClocksAndSwitching) {
    fake.clock.now = 1000;
    gLexidome.players[0].lastTime = 400;
    gLexidome.players[0].updateTime = 1;
    UpdatePlayerTime();
    // 1000 - 400 = 600 ms are added to the total and kept as the length of the last play;
    // updateTime goes back to 0.
    EXPECT_EQ(gLexidome.players[0].totalTime, 600u);
    EXPECT_EQ(gLexidome.players[0].lastPlayTime, 600u);
    EXPECT_EQ(gLexidome.players[0].updateTime, 0);
    fake.clock.now = 5000;
    gLexidome.currentScore = 12;
    SwitchPlayers(0);
    EXPECT_EQ(gLexidome.currentPlayer, 1);
    EXPECT_EQ(gLexidome.currentScore, 0);
    EXPECT_EQ(gLexidome.players[1].updateTime, 1);
    // The clock of the seat that takes over starts at the time of the switch, so the time before
    // it is not charged to that seat.
    EXPECT_EQ(gLexidome.players[1].lastTime, 5000u);
    // From the last of the two seats the turn wraps round to seat 0.
    SwitchPlayers(0);
    EXPECT_EQ(gLexidome.currentPlayer, 0);
}

TEST_F(TurnEnd, SeatsAndNames) {
    LexidomeGameInfo info{};
    info.numPlayers = 4;
    // The fourth value is a level: seat 1 keeps its 9, while seats 0 and 3 with 0 there come out
    // as 16.
    info.players[0] = {1, 0, 0, 0, "   ", "", ""};
    info.players[1] = {2, 0, 4, 9, "", "", ""};
    info.players[2] = {1, 3, 0, 0, "remote", "", ""};
    info.players[3] = {2, 2, 7, 0, "", "", ""};
    std::strcpy(info.players[0].name, "   ");
    EXPECT_EQ(InitPlayers(&info), 4);
    EXPECT_EQ(gLexidome.players[0].level, 16);
    EXPECT_EQ(gLexidome.players[1].level, 9);
    EXPECT_EQ(gLexidome.players[3].level, 16);
    EXPECT_EQ(gLexidome.players[2].location, 4);
    EXPECT_EQ(gLexidome.players[3].location, 0);
    // Written between the two calls to show that CreateNewGame leaves the name of this seat alone
    // and does not bring back "remote".
    std::strcpy(gLexidome.players[2].name, "Far Away");
    gLexidome.initialTiles[100] = 0;
    CreateNewGame(&info);
    // A name of blanks counts as no name. Unnamed computers are numbered among themselves, so seat
    // 3 is Kivra 2.
    EXPECT_STREQ(gLexidome.players[0].name, "Player 1");
    EXPECT_STREQ(gLexidome.players[1].name, "Kivra 1");
    EXPECT_STREQ(gLexidome.players[2].name, "Far Away");
    EXPECT_STREQ(gLexidome.players[3].name, "Kivra 2");
    // Four racks of seven are dealt from the full bag.
    EXPECT_EQ(gLexidome.numTilesLeft, 100 - 28);
    EXPECT_EQ(gLexidome.players[0].updateTime, 1);
    std::strcpy(info.players[0].name, "A Rather Long Player Name");
    InitPlayers(&info);
    CreateNewGame(&info);
    // Names are kept to 16 characters.
    EXPECT_STREQ(gLexidome.players[0].name, "A Rather Long Pl");
}

TEST_F(TurnEnd, ShowingPlayer) {
    struct Case {
        // expected is the seat whose rack is shown, or -1 for none. remote matters to the joiner,
        // which sees seat 1 although seat 0 is to move.
        int connections, host, current, computer0, computer1, showKivra, remote, expected;
    } cases[] = {
        {0, 1, 0, 0, 1, 0, -1, 0},
        {0, 1, 1, 0, 1, 0, -1, 0},  // the computer's rack stays hidden: the human's shows
        {0, 1, 1, 0, 1, 1, -1, 1},
        {0, 1, 1, 1, 1, 0, -1, -1},  // two computers, tiles hidden
        {1, 0, 0, 0, 0, 0, 1, 1},    // a joiner shows its own seat
        {1, 1, -1, 0, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        gLexidome.hasConnections = c.connections;
        gLexidome.isHost = c.host;
        gLexidome.currentPlayer = c.current;
        gLexidome.players[0].isComputer = int8_t(c.computer0);
        gLexidome.players[1].isComputer = int8_t(c.computer1);
        gGameOptions.showKivrasTiles = int8_t(c.showKivra);
        gLexidome.remotePlayer = c.remote;
        EXPECT_EQ(GetShowingPlayer(), c.expected) << c.current << " " << c.connections;
    }
}

}  // namespace
