// The spinning bag: clicks on its tiles, retiring and waking tiles, keeping
// the count in step with the bag, and the rack bursts' queue.
#include <gtest/gtest.h>

#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdspin.h"
#include "lxdsrc/public.h"
#include "tests/lxdsrc/lxdtestutil.h"
#include "lxdworld.h"

namespace {

// Each test starts with a full bag of 100 tiles and all options zero, so novas are off until a
// test turns them on.
class SpinBag : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        FreshRecord();
        gGameOptions = GameOptions{};
        SetUpSpinTiles();
        InitSpinTiles(0);
    }
};

// The expected numbers fit tiles 15 pixels in size. Down the left side, y = 454 gives (454 - 5) /
// 15 = 29; along the top, x = 300 gives 30 + (300 - 20) / 15 = 48. The start value -7 shows that a
// miss leaves the output untouched.
TEST_F(SpinBag, ClicksToTiles) {
    struct Case {
        Ppoint pt;
        int32_t hit, tile;
    } cases[] = {{{10, 5}, 1, 0},    {{10, 454}, 1, 29},  {{10, 455}, 0, -7},
                 {{300, 10}, 1, 48}, {{19, 10}, 1, 0},    {{20, 10}, 1, 30},
                 {{630, 20}, 1, 71}, {{630, 454}, 1, 99}, {{320, 200}, 0, -7}};
    for (const Case& c : cases) {
        int32_t tile = -7;
        EXPECT_EQ(GetLxdSpinTilePos(c.pt, &tile) != 0, c.hit != 0) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(tile, c.tile) << c.pt.x << "," << c.pt.y;
    }
}

TEST_F(SpinBag, RetireAndWakeFollowTheCount) {
    EXPECT_EQ(CountSpinTiles(), 100);
    // The argument -1 lets the function choose the tile. A hundred calls empty the bag, and one
    // more must do nothing.
    for (int i = 0; i < 100; ++i) ClearSpinTile(-1);
    EXPECT_EQ(CountSpinTiles(), 0);
    EXPECT_EQ(FindASpinTile(), -1);
    ClearSpinTile(-1);  // nothing left to retire
    EXPECT_EQ(CountSpinTiles(), 0);
    gLexidome.numTilesLeft = 86;
    // Brings the number of turning tiles to numTilesLeft in both directions: here it wakes 86, and
    // further down it retires 6 to reach 80.
    CorrectSpinTiles();
    EXPECT_EQ(CountSpinTiles(), 86);
    gLexidome.numTilesLeft = 80;
    CorrectSpinTiles();
    EXPECT_EQ(CountSpinTiles(), 80);
    InitSpinTiles(0);
    AwakenSpinTile();  // none out of the bag: nothing changes
    EXPECT_EQ(CountSpinTiles(), 100);
}

TEST_F(SpinBag, NovaTilesAreLeftAloneByAReset) {
    gGameOptions.tileNovas = 1;
    ClearSpinTile(5);
    EXPECT_EQ(gLxdSpinTiles[5].start, 44);
    EXPECT_EQ(gLexidome.spinTileNovaing, 1);
    gGameOptions.tileNovas = 0;
    ClearSpinTile(6);
    EXPECT_EQ(gLxdSpinTiles[6].start, 37);
    EXPECT_EQ(gLxdSpinTiles[6].aSpeed, 7);
    // A reset must not interrupt tiles on their way out: the nova keeps frame 44 and the retired
    // tile 37, while the ordinary tile 7 is set to 30.
    ResetSpinTiles(3);
    EXPECT_EQ(gLxdSpinTiles[5].frame, 44);
    EXPECT_EQ(gLxdSpinTiles[5].speed, 1);
    EXPECT_EQ(gLxdSpinTiles[6].frame, 37);
    EXPECT_EQ(gLxdSpinTiles[7].frame, 30);
}

TEST_F(SpinBag, ComputerTurnsSlowTheTilesSooner) {
    gLexidome.numPlayers = 2;
    gLexidome.currentPlayer = 1;
    gLexidome.players[1].isComputer = 1;
    ResetSpinTiles(0);
    EXPECT_EQ(gLexidome.spinTileSlowRate, 15);
    int steps = 0;
    // The limit of 100 steps makes a tile that never slows fail the test instead of hanging it.
    while (gLxdSpinTiles[0].aSpeed == 3 && steps < 100) {
        DrawSpinTiles(0);
        ++steps;
    }
    EXPECT_EQ(steps, 15);
    gLexidome.players[1].isComputer = 0;
    ResetSpinTiles(0);
    EXPECT_EQ(gLexidome.spinTileSlowRate, 40);
}

TEST_F(SpinBag, ANovaEndsInARackBurst) {
    gGameOptions.tileNovas = 1;
    ClearSpinTile(3);
    gLxdSpinTiles[3].rackNovaTileSet = 4;
    gLxdSpinTiles[3].rackNovaRackPos = 2;
    // Twenty draws are enough for the nova to run out. The tile then has the start value of a
    // plainly retired one, and its rack request is back at -1, so the burst is not asked for
    // twice.
    for (int i = 0; i < 20; ++i) DrawSpinTiles(0);
    EXPECT_EQ(gLxdSpinTiles[3].start, 37);
    EXPECT_EQ(gLxdSpinTiles[3].rackNovaTileSet, -1);
}

TEST_F(SpinBag, TheQueueHoldsSevenAndEmptiesWhenALoadFails) {
    // No nova file: bursts cannot load, so only the queue's bookkeeping runs.
    gLexidome.rackNova.animating = 1;
    StartRackNova(1, 0);
    StartRackNova(2, 1);
    StartRackNova(3, 2);
    EXPECT_EQ(gLexidome.rackNova.numBackLog, 3);
    for (int i = 0; i < 8; ++i) StartRackNova(4, 3);
    EXPECT_EQ(gLexidome.rackNova.numBackLog, 7);
    EXPECT_EQ(gLexidome.rackNova.backLogTileSet[2], 3);
    gLexidome.rackNova.frame = 11;
    gLexidome.rackNova.speed = 1;
    DrawRackNova();  // takes the last; its load fails, so the burst stops
    EXPECT_EQ(gLexidome.rackNova.animating, 0);
    EXPECT_EQ(gLexidome.rackNova.numBackLog, 0);
}

}  // namespace
