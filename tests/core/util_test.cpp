// Delays, random numbers, byte order, the pointer.
#include <set>

#include "coretest.h"

using UtilTest = CoreTest;

TEST_F(UtilTest, DelaysPumpsUntilTheClockRunsOut) {
    for (int16_t none : {0, -5}) {
        fake.events.polls = 0;
        aclok = 0;
        Delays(none);
        EXPECT_EQ(fake.events.polls, 0) << none;
        EXPECT_EQ(aclok, 0);
    }
    // The poll count is still 0 from the last pass above, so the polls checked below all come from
    // this delay.
    fake.clock.step = 20;  // the clock moves as the pump reads it
    Delays(3);
    EXPECT_EQ(aclok, 0);
    EXPECT_GE(fake.events.polls, 3);
}

TEST(GetCoreRandom, StaysInRange) {
    std::srand(12345);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = GetCoreRandom(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    // Over 2000 draws each of the seven values has to turn up, which also catches a generator
    // stuck in part of its range.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(GetCoreRandom(1), 0);
    // No range: 0 instead of a division by zero.
    EXPECT_EQ(GetCoreRandom(0), 0);
    EXPECT_EQ(GetCoreRandom(-4), 0);
}

TEST(ByteOrder, HooksChangeNothingAndDoSwapReverses) {
    uint16_t w = 0x1234;
    uint32_t l = 0x12345678;
    SwapUword(&w);
    SwapUlong(&l);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(l, 0x12345678u);
    // DoSwapUlong both returns the reversed value and stores it in place.
    EXPECT_EQ(DoSwapUlong(&l), 0x78563412u);
    EXPECT_EQ(l, 0x78563412u);
}

TEST_F(UtilTest, TheClockDoesNotStartNearZero) {
    fake.clock.now = 987654321;
    EXPECT_EQ(GetCoreTime(), 987654321);
}

TEST_F(UtilTest, MouseLocationLessTheOffsets) {
    fake.window.mouseX = 100;
    fake.window.mouseY = 50;
    gClientOffsetX = 80;
    gClientOffsetY = 60;
    Ppoint pt;
    GetMouseLocation(&pt);
    // The result is not clamped: 50 less 60 gives -10, a point above the client area.
    EXPECT_EQ(pt.x, 20);
    EXPECT_EQ(pt.y, -10);
}

TEST_F(UtilTest, CursorHidingKeepsItsState) {
    HideCoreCursor();
    EXPECT_EQ(mouse.hidden, 1);
    EXPECT_EQ(gCursors.active, 0);
    EXPECT_FALSE(fake.window.cursorShown);
    ShowCoreCursor();
    EXPECT_EQ(mouse.hidden, 0);
    EXPECT_EQ(gCursors.active, 1);
    EXPECT_TRUE(fake.window.cursorShown);
}

TEST_F(UtilTest, BlockMoveHandlesOverlap) {
    char buf[] = "abcdefgh";
    // The source comes first. A plain ascending byte copy would reread bytes it had just written
    // and give "abababah"; the second move overlaps the other way.
    CoreBlockMove(buf, buf + 2, 5);
    EXPECT_STREQ(buf, "ababcdeh");
    CoreBlockMove(buf + 2, buf, 5);
    EXPECT_STREQ(buf, "abcdedeh");
}

TEST_F(UtilTest, MinMaxFamily) {
    EXPECT_EQ(minmax(5, 0, 3), 3);
    EXPECT_EQ(minmax(-5, 0, 3), 0);
    // The sum 60000 does not fit 16 bits: wrapped to -5536 it would clamp to -100, so it must be
    // formed in a wider type. The subtraction checks the same at the low end.
    EXPECT_EQ(addminmax(30000, 30000, -100, 32000), 32000);
    EXPECT_EQ(subminmax(-30000, 30000, -32000, 100), -32000);
}
