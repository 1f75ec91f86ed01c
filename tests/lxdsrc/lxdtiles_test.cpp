/*
 * Checks the bag, the racks and the taking back of laid tiles against the one global game record.
 * Each test starts from a fresh record, arranges what it needs by hand, calls the tile functions
 * and reads the record back. What those functions would draw or play goes through hooks that the
 * fixture points at file-scope lists, so a test can also check which calls came. Shuffling draws
 * on rand, so tests seed it where the result matters.
 */
#include "lxdsrc/lxdtiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "lxdsrc/lxdopts.h"
#include "lxdtestutil.h"
#include "lxdworld.h"

namespace {

std::vector<int32_t> gClearedSpinTiles;
int32_t gAwakened = 0;
std::vector<std::string> gScreenCalls;

class TilesTest : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        FreshRecord();
        // The lists outlive a test, so calls left over from the one before would otherwise be
        // counted here.
        gClearedSpinTiles.clear();
        gAwakened = 0;
        gScreenCalls.clear();
        gLxdBagHooks.ClearSpinTile = [](int32_t which) { gClearedSpinTiles.push_back(which); };
        gLxdBagHooks.AwakenSpinTile = [] { ++gAwakened; };
        // Removal, sound, show and rack redraw write to one list, so their order among each other
        // can be compared.
        gLxdBagHooks.RemoveBoardTile = [](int32_t x, int32_t y) {
            gScreenCalls.push_back("remove " + std::to_string(x) + "," + std::to_string(y));
        };
        gLxdSound.PlayLxdSound = [](int32_t id) {
            gScreenCalls.push_back("sound " + std::to_string(id));
        };
        gLxdBagHooks.ShowRect = [](const Rect*) { gScreenCalls.push_back("show"); };
        gLxdBagHooks.DrawRackAndButtons = [](int32_t show) {
            gScreenCalls.push_back("rack " + std::to_string(show));
        };
    }
    static std::string Rack(int32_t seat) { return std::string(gLexidome.players[seat].tiles, 7); }
    static void SetRack(int32_t seat, const char* rack) {
        std::memcpy(gLexidome.players[seat].tiles, rack, 7);
        gLexidome.players[seat].tiles[7] = 0;
        int32_t n = 0;
        // The count follows the slots, so a test that wants the two to disagree must change a slot
        // afterwards.
        for (int32_t i = 0; i < 7; ++i) n += rack[i] != '-';
        gLexidome.players[seat].numTiles = static_cast<int8_t>(n);
    }
};

TEST_F(TilesTest, TablesDescribeTheHundredTileSet) {
    int32_t total = 0;
    for (int32_t i = 0; i < 27; ++i) {
        total += gTileDist[i];
        char tile = i == 26 ? '?' : static_cast<char>('a' + i);
        EXPECT_EQ(std::count(gInitialTiles, gInitialTiles + 100, tile), gTileDist[i]) << tile;
    }
    EXPECT_EQ(total, 100);
    EXPECT_EQ(gInitialTiles[100], 0);
    // The two blanks stand at the end although '?' sorts before 'a', so the order check stops at
    // 98.
    EXPECT_TRUE(std::is_sorted(gInitialTiles, gInitialTiles + 98));
    EXPECT_EQ(std::string(gInitialTiles + 98), "??");
    EXPECT_EQ(gTileValues[LxdTileIndex('q')], 10);
    EXPECT_EQ(gTileValues[LxdTileIndex('?')], 0);
}

TEST_F(TilesTest, ResetFillsAndShufflesTheWholeBag) {
    std::srand(7);
    ResetGameTiles();
    EXPECT_EQ(gLexidome.numTilesLeft, 100);
    EXPECT_EQ(gLexidome.tilesPtr, gLexidome.tiles);
    EXPECT_EQ(gLexidome.tiles[100], 0);
    // Sorted copies show that no tile is lost or doubled. The unsorted comparison below leans on
    // the fixed seed, since a shuffle may by chance give the old order back.
    EXPECT_EQ(Sorted(std::string(gLexidome.tiles, 100)), Sorted(std::string(gInitialTiles, 100)));
    EXPECT_NE(std::string(gLexidome.tiles, 100), std::string(gInitialTiles, 100));
}

TEST_F(TilesTest, RandomizeTilesGivesEveryOrderAndTouchesOnlyItsRange) {
    std::set<std::string> seen;
    // Three letters have 3! = 6 orders, and 199 seeds give each of them ample chance to turn up.
    for (unsigned seed = 1; seed < 200; ++seed) {
        std::srand(seed);
        char text[] = "abcXY";
        RandomizeTiles(text, 3);
        EXPECT_EQ(Sorted(std::string(text, 3)), "abc");
        EXPECT_EQ(std::string(text + 3), "XY");
        seen.insert(std::string(text, 3));
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(TilesTest, DrawingTakesFromTheFrontOfTheUndrawnPart) {
    SetBag("xyzw");
    SetRack(0, "ab-c---");
    AssignPlayerTiles(0);
    // The free slots 2, 4, 5 and 6 take x, y, z and w in turn, which moves tilesPtr from tiles +
    // 96 to tiles + 100.
    EXPECT_EQ(Rack(0), "abxcyzw");
    EXPECT_EQ(gLexidome.players[0].numTiles, 7);
    EXPECT_EQ(gLexidome.numTilesLeft, 0);
    EXPECT_EQ(gLexidome.tilesPtr, gLexidome.tiles + 100);
    EXPECT_EQ(gClearedSpinTiles, (std::vector<int32_t>{-1, -1, -1, -1}));
}

TEST_F(TilesTest, DrawingStopsWhenTheBagRunsOut) {
    SetBag("mn");
    SetRack(1, "a-b-c-d");
    AssignPlayerTiles(1);
    EXPECT_EQ(Rack(1), "ambnc-d");
    EXPECT_EQ(gLexidome.players[1].numTiles, 6);
    EXPECT_EQ(gLexidome.numTilesLeft, 0);
}

TEST_F(TilesTest, AssignNewTileWithEmptyBagOrFullRackChangesNothing) {
    SetBag("");
    SetRack(0, "abc----");
    AssignNewTile(0, 3, 1, 5);
    EXPECT_EQ(Rack(0), "abc----");
    SetBag("q");
    SetRack(0, "abcdefg");
    gLexidome.players[0].tiles[6] = '-';  // a slot marked empty while seven are counted
    // numTiles still says 7, so this shows that the count refuses the draw even when the slot
    // looks free.
    AssignNewTile(0, 6, 1, 5);
    EXPECT_EQ(gLexidome.players[0].tiles[6], '-');
    EXPECT_EQ(gLexidome.numTilesLeft, 1);
    EXPECT_TRUE(gClearedSpinTiles.empty());
}

TEST_F(TilesTest, ExchangedTilesReturnInFrontOfTheUndrawnTiles) {
    std::srand(3);
    SetBag("klmnopqrst");
    SetRack(0, "abcdefg");
    // The player draws three new tiles before the three exchanged go back.
    std::memcpy(gLexidome.exchangedTiles, "bdf", 4);
    for (int32_t slot : {1, 3, 5}) {
        gLexidome.players[0].tiles[slot] = '-';
        --gLexidome.players[0].numTiles;
    }
    // Drawing k, l and m leaves seven tiles from tiles + 93 on; returning b, d and f moves the
    // start back to tiles + 90.
    AssignPlayerTiles(0);
    EXPECT_EQ(Rack(0), "akclemg");
    LxdReturnExchangedTiles();
    EXPECT_EQ(gLexidome.numTilesLeft, 10);
    EXPECT_EQ(gLexidome.tilesPtr, gLexidome.tiles + 90);
    EXPECT_EQ(Sorted(Undrawn()), "bdfnopqrst");
    EXPECT_EQ(gLexidome.exchangedTiles[0], 0);
    EXPECT_EQ(gAwakened, 3);
}

TEST_F(TilesTest, GiveBackTilesReturnsLastPlacedFirstIntoFreeSlots) {
    gLexidome.currentPlayer = 2;
    SetRack(2, "a-b-c--");
    struct Laid {
        int32_t x, y;
        char tile;
        int32_t blank;
    } laid[] = {{7, 7, 'q', 0}, {8, 7, 'u', 1}, {9, 7, 'i', 0}};
    for (int32_t i = 0; i < 3; ++i) {
        BoardElement& e = gLexidome.board[laid[i].x][laid[i].y];
        e.tile = laid[i].tile;
        e.wasABlank = laid[i].blank;
        gLexidome.tilesPlayedX[i] = laid[i].x;
        gLexidome.tilesPlayedY[i] = laid[i].y;
        // A blank is noted here as a capital, 'u' - 32 being 'U', while the board keeps the small
        // letter and sets wasABlank.
        gLexidome.tilesPlayedTile[i] = laid[i].blank ? static_cast<char>(laid[i].tile - 32)
                                                     : laid[i].tile;
    }
    gLexidome.tilesPlayed = 3;
    GiveBackTiles(1, 1, 1);
    // Going backwards, i takes slot 1, the blank takes slot 3 as '?' again, and q takes slot 5.
    EXPECT_EQ(Rack(2), "aib?cq-");
    EXPECT_EQ(gLexidome.players[2].numTiles, 6);
    EXPECT_EQ(gLexidome.tilesPlayed, 0);
    for (const Laid& l : laid) {
        EXPECT_EQ(gLexidome.board[l.x][l.y].tile, '-');
        EXPECT_EQ(gLexidome.board[l.x][l.y].wasABlank, 0);
    }
    EXPECT_EQ(gScreenCalls,
              (std::vector<std::string>{"remove 9,7", "sound 1", "show", "remove 8,7", "sound 1", "show",
                                        "remove 7,7", "sound 1", "show", "rack 1"}));
}

TEST_F(TilesTest, RackOrders) {
    // Order 0 is alphabetical with the blank first. Order 1 fits rising tile value, from the blank
    // at 0 to q at 10, with equal letters such as a and e in alphabetical order. Order 2 puts
    // vowels first, then the blank, then consonants. Empty slots go to the end in each case.
    struct Case {
        int8_t order;
        const char* rack;
        const char* ordered;
    } cases[] = {
        {0, "ze?a-b-", "?abez--"}, {0, "-------", "-------"}, {0, "--q--a-", "aq-----"},
        {1, "qea----", "aeq----"}, {1, "zkb?d-a", "?adbkz-"}, {2, "tse?uab", "aeu?bst"},
        {2, "-x-o-?-", "o?x----"}, {7, "cba----", "abc----"},  // any other code sorts alphabetically
    };
    for (const Case& c : cases) {
        gGameOptions.rackOrder = c.order;
        SetRack(0, c.rack);
        RackOrder_Do(0);
        EXPECT_EQ(Rack(0), c.ordered) << int(c.order) << " " << c.rack;
    }
}

TEST_F(TilesTest, OwnRackOrderFollowsTheTileOrderTable) {
    int32_t saved[27];
    std::memcpy(saved, gTileOrder, sizeof(saved));
    // An entry is the rank of its letter, so 25 - i gives z rank 0 and a rank 25.
    for (int32_t i = 0; i < 26; ++i) gTileOrder[i] = 25 - i;  // z first, a last
    gTileOrder[26] = 26;                                      // then the blank
    gGameOptions.rackOrder = 3;
    SetRack(0, "a?-zm-b");
    RackOrder_Do(0);
    EXPECT_EQ(Rack(0), "zmba?--");
    // The table is global, so it must be put back for later tests; a failed EXPECT does not stop
    // the test before this.
    std::memcpy(gTileOrder, saved, sizeof(saved));
}

TEST_F(TilesTest, QuitIsNeverUndone) {
    for (int32_t mode : {0, 1, 2, 3, 4, 5}) {
        // Written directly, not through SetLxdGameMode, so each mode is tried from 2. The loop
        // ends on 5, which the second loop then fails to leave.
        gLexidome.gameMode = 2;
        SetLxdGameMode(mode);
        EXPECT_EQ(gLexidome.gameMode, mode);
    }
    for (int32_t mode : {0, 1, 2, 3, 4}) {
        SetLxdGameMode(mode);
        EXPECT_EQ(gLexidome.gameMode, 5);
    }
}

}  // namespace
