// The keyboard cursor's moves over occupied squares and its search for a
// free square.
#include <gtest/gtest.h>

#include "lxdsrc/lxdkeyspr.h"
#include "lxdsrc/public.h"
#include "tests/lxdsrc/lxdtestutil.h"
#include "lxdworld.h"

namespace {

class KeyCursor : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        FreshRecord();
        InitKeySprite();
    }
    static void Fill(int x, int y) { gLexidome.board[x][y].tile = 'e'; }
    // One arrow key press: the move, then a search if the move left no cursor. The tests see the
    // result of both together.
    static void Arrow(void (*move)(int32_t, int32_t), int32_t dir) {
        move(dir, 1);
        if (!CheckKeySprite()) FindANewKeySpitePosition();
    }
    const CursorInfo& c = gLexidome.cursorData;
};

TEST_F(KeyCursor, SearchStartsAtTheCentreThenRings) {
    FindANewKeySpitePosition();
    EXPECT_EQ(c.keyX, 7);
    EXPECT_EQ(c.keyY, 7);
    // The ring around the centre is searched row above, row below, then the two sides; (5, 5)
    // begins the next ring.
    const int expected[][2] = {{6, 6}, {7, 6}, {8, 6}, {6, 8}, {7, 8}, {8, 8}, {6, 7}, {8, 7}, {5, 5}};
    Fill(7, 7);
    for (const auto& e : expected) {
        SetKeySprite(-1, -1, 0);
        // Without forgetting the old square, the search could start from there instead of the
        // centre.
        gLexidome.cursorData.oldKeyX = gLexidome.cursorData.oldKeyY = -1;
        FindANewKeySpitePosition();
        ASSERT_EQ(c.keyX, e[0]);
        ASSERT_EQ(c.keyY, e[1]);
        Fill(e[0], e[1]);
    }
}

TEST_F(KeyCursor, FullBoardLeavesNoCursor) {
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) Fill(x, y);
    FindANewKeySpitePosition();
    EXPECT_FALSE(CheckKeySprite());
}

TEST_F(KeyCursor, ArrowsSkipTilesAndStayAtTheEdge) {
    SetKeySprite(14, 3, 0);
    Arrow(MoveKeyTileLeftRight, 0);  // right on column 14
    EXPECT_EQ(c.keyX, 14);
    SetKeySprite(10, 3, 0);
    // With 11 and 12 taken, one step right from 10 lands on 13.
    Fill(11, 3);
    Fill(12, 3);
    Arrow(MoveKeyTileLeftRight, 0);
    EXPECT_EQ(c.keyX, 13);
    Fill(14, 3);
    Arrow(MoveKeyTileLeftRight, 0);  // every square to the right taken
    EXPECT_EQ(c.keyX, 13);
    EXPECT_EQ(c.keyY, 3);
    Arrow(MoveKeyTileUpDown, 1);
    EXPECT_EQ(c.keyY, 2);
}

TEST_F(KeyCursor, ClickingItsSquareTurnsItAndAnOccupiedSquareRemovesIt) {
    SetKeySprite(4, 4, 1);
    EXPECT_EQ(c.down, 0);
    // Each set has 15 x 15 = 225 images, one per square, numbered x + 15y: square (4, 4) is 64th
    // from the set's start. The sets begin at 1276 for down and 1501 for across, 225 apart.
    EXPECT_EQ(KeySpriteNumber(4, 4, c.down), 1501 + 4 + 60);
    SetKeySprite(4, 4, 1);
    EXPECT_EQ(c.down, 1);
    EXPECT_EQ(KeySpriteNumber(4, 4, c.down), 1276 + 4 + 60);
    Fill(9, 9);
    SetKeySprite(9, 9, 1);
    EXPECT_FALSE(CheckKeySprite());
    // The removed cursor's last square is kept, so a later search has a place to start from.
    EXPECT_EQ(c.oldKeyX, 4);
    EXPECT_EQ(c.oldKeyY, 4);
}

TEST_F(KeyCursor, TypingOffTheEndRemovesItAndTheNextArrowSearches) {
    SetKeySprite(14, 0, 0);
    Fill(14, 0);  // the last free square of the row gets a tile
    // Column 14 has nothing further right, so the cursor goes away instead of staying on the tile
    // just laid.
    MoveKeyTileLeftRight(0, 0);
    EXPECT_FALSE(CheckKeySprite());
    EXPECT_EQ(c.oldKeyX, 14);
    FindANewKeySpitePosition();  // the old square is taken: the ring search
    EXPECT_EQ(c.keyX, 7);
    EXPECT_EQ(c.keyY, 7);
}

TEST_F(KeyCursor, SearchFromAnOccupiedSquareMovesOn) {
    Fill(5, 5);
    Fill(5, 6);
    // The direction is set first because the search follows it: 0 steps along y, from (5, 5) past
    // (5, 6) to (5, 7), and 1 along x, from (6, 2) to (7, 2).
    SetKeySpriteDirection(0);
    SetKeySpriteWithSearch(5, 5);
    EXPECT_EQ(c.keyX, 5);
    EXPECT_EQ(c.keyY, 7);
    SetKeySpriteDirection(1);
    Fill(6, 2);
    SetKeySpriteWithSearch(6, 2);
    EXPECT_EQ(c.keyX, 7);
    EXPECT_EQ(c.keyY, 2);
}

}  // namespace
