// The human's tiles: typing at the cursor with blanks, lifting a tile out of
// the move lists, taking back the last tile, and rack slots shifting.
#include <gtest/gtest.h>

#include <string>

#include "core/coreprot.h"
#include "fake/fakeplatform.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxdhuman.h"
#include "lxdsrc/lxdkeyspr.h"
#include "lxdsrc/public.h"
#include "tests/lxdsrc/lxdtestutil.h"
#include "tests/lxdsrc/playfixture.h"
#include "lxdworld.h"

namespace {

class HumanTiles : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        FreshRecord();
        gLexidome.numPlayers = 2;
        gLexidome.currentPlayer = 0;
        gLexidome.gameMode = 2;
        InitKeySprite();
    }
    static void Rack(const char* tiles) {
        std::memcpy(gLexidome.players[0].tiles, tiles, 8);
        int n = 0;
        for (int i = 0; i < 7; ++i) n += tiles[i] != '-';
        gLexidome.players[0].numTiles = int8_t(n);
    }
    static std::string RackNow() { return std::string(gLexidome.players[0].tiles, 7); }
    static std::string Move() {
        std::string s;
        for (int i = 0; i < gLexidome.tilesPlayed; ++i) s += gLexidome.tilesPlayedTile[i];
        return s;
    }
};

TEST_F(HumanTiles, TypingUsesTheLetterFirstThenABlank) {
    Rack("ab?ab--");
    SetKeySprite(3, 7, 0);
    EXPECT_EQ(PutDownKeyTile('b'), 1);
    EXPECT_EQ(RackNow(), "a-?ab--");
    EXPECT_EQ(gLexidome.board[3][7].tile, 'b');
    EXPECT_EQ(gLexidome.board[3][7].rackPos, 1);
    EXPECT_EQ(gLexidome.cursorData.keyX, 4);  // moved on across
    EXPECT_EQ(PutDownKeyTile('c'), 1);
    EXPECT_EQ(RackNow(), "a--ab--");
    EXPECT_EQ(gLexidome.board[4][7].tile, 'c');
    EXPECT_EQ(gLexidome.board[4][7].wasABlank, 1);
    EXPECT_EQ(PutDownKeyTile('d'), 0);
    EXPECT_EQ(Move(), "bC");
    EXPECT_EQ(gLexidome.players[0].numTiles, 3);
    SetKeySprite(-1, -1, 0);
    EXPECT_EQ(PutDownKeyTile('a'), 0);
}

TEST_F(HumanTiles, LiftingTheMiddleTileKeepsTheOthersInOrder) {
    Rack("cat----");
    SetKeySprite(6, 7, 0);
    PutDownKeyTile('c');
    PutDownKeyTile('a');
    PutDownKeyTile('t');
    ASSERT_EQ(Move(), "cat");
    // Lifting (7, 7) while the game is quitting takes it off without carrying it.
    gLexidome.gameMode = 5;
    PickUpTile(7, 7);
    EXPECT_EQ(Move(), "ct");
    EXPECT_EQ(gLexidome.board[6][7].tilesPlayedIndex, 0);
    EXPECT_EQ(gLexidome.board[8][7].tilesPlayedIndex, 1);
    EXPECT_EQ(gLexidome.tilesPlayedX[1], 8);
    EXPECT_EQ(gLexidome.board[7][7].tile, '-');
    gLexidome.gameMode = 2;
    SetKeySprite(7, 7, 0);
    PutDownKeyTile('t');  // no t left on the rack: nothing
    EXPECT_EQ(Move(), "ct");
}

TEST_F(HumanTiles, BackspaceReturnsTheLastTileToItsSlot) {
    Rack("abc----");
    SetKeySprite(2, 2, 0);
    PutDownKeyTile('a');
    PutDownKeyTile('b');
    PutDownKeyTile('c');
    EXPECT_EQ(RackNow(), "-------");
    // A later tile took slot 2 in the meantime.
    gLexidome.players[0].tiles[2] = 'z';
    gLexidome.players[0].numTiles = 1;
    GiveBackOneTile();
    EXPECT_EQ(RackNow(), "--cz---");
    EXPECT_EQ(gLexidome.players[0].numTiles, 2);
    EXPECT_EQ(Move(), "ab");
    EXPECT_EQ(gLexidome.cursorData.keyX, 4);  // the cursor sits on the freed square
    GiveBackOneTile();
    EXPECT_EQ(RackNow(), "-bcz---");
}

using RackSlots = LxdWorldTest;

TEST_F(RackSlots, SwitchingShiftsTowardsAFreeSlot) {
    struct Case {
        const char* before;
        int32_t tile, from, to;
        const char* after;
    } cases[] = {
        {"ab-cd--", 4, 2, 2, "abecd--"},   // its own empty slot
        {"ab-cd--", 4, 2, 0, "eabcd--"},   // left of where it came from: shifts right to the gap
        {"ab-cdfg", 4, 2, 4, "abcdefg"},   // right of it: shifts left to the gap
        {"-bcdfgh", 4, 6, 6, "bcdfghe"},   // nothing free to the right: shifts left
        {"abcdfg-", 26, 0, 3, "abc?dfg"},  // nothing free to the left: shifts right
    };
    for (const Case& c : cases) {
        FreshRecord();
        gLexidome.currentPlayer = 0;
        std::memcpy(gLexidome.players[0].tiles, c.before, 8);
        gLexidome.players[0].numTiles = 5;
        SwitchRackPositions(c.tile, c.from, c.to);
        EXPECT_EQ(std::string(gLexidome.players[0].tiles, 7), c.after) << c.before << " " << c.to;
        EXPECT_EQ(gLexidome.players[0].numTiles, 6);
    }
}

}  // namespace

namespace {

using CarriedTile = LxdWorldTest;

TEST_F(CarriedTile, ImageByPointerPosition) {
    FakePlatform fake;
    FreshRecord();
    fake.files.Put("GRID.TXT", kTestGridText);
    ASSERT_EQ(ReadGridFile(gLexidome.gridH, gLexidome.gridVTop, gLexidome.gridVBottom), 1);
    ASSERT_EQ(ComputeGridRect(), 1);
    SetLxdRackPositions(40, 44);
    struct Case {
        Ppoint pt;
        int32_t index;
    } cases[] = {
        {{140, 395}, 1 + 14},    // square (0, 14): columns 0..3
        {{310, 72}, 16 + 0},     // square (7, 0): columns 4..10
        {{505, 395}, 31 + 14},   // square (14, 14)
        {{60, 300}, 100 + 11},   // left of the board at row 11
        {{600, 300}, 100 + 28},  // right of it at row 11
        {{200, 430}, 0},         // over the rack
        {{100, 430}, 100 + 33},  // below the grid's top, left of the rack
        {{200, 410}, 0},         // above the rack, within its width
        {{100, 30}, 100 + 0},    // above the grid, left of line 4
        {{300, 30}, 100 + 16},   // above the grid between lines 4 and 11
        {{500, 30}, 100 + 17},   // above the grid from line 11 on
    };
    for (const Case& c : cases) EXPECT_EQ(CursorTileIndex(c.pt), c.index) << c.pt.x << "," << c.pt.y;
}

}  // namespace
