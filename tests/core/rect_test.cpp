/*
 * Checks the core's rectangle helpers on small rectangles given as left, top, right, bottom, with
 * the weight on shared edges, empty rectangles, negative coordinates and results written over
 * their own inputs.
 */
#include <gtest/gtest.h>

#include "core.h"

TEST(PointInRect, RightAndBottomEdgesAreOutside) {
    const Rect r = {10, 20, 30, 40};
    struct Case {
        Ppoint pt;
        int16_t inside;
    } cases[] = {
        {{10, 20}, 1}, {{29, 39}, 1}, {{30, 20}, 0}, {{10, 40}, 0},
        {{9, 25}, 0},  {{15, 19}, 0}, {{30, 40}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PointInRect(&c.pt, &r), c.inside) << c.pt.x << "," << c.pt.y;
}

TEST(PointInRect, EmptyRectangleHoldsNothing) {
    const Rect r = {5, 5, 5, 5};
    const Ppoint pt = {5, 5};
    EXPECT_EQ(PointInRect(&pt, &r), 0);
}

TEST(UnionCoreRect, WithItselfAndIntoItsOwnInputs) {
    Rect a = {-5, 3, 10, 20};
    Rect b = {2, -7, 40, 8};
    Rect same;
    UnionCoreRect(&a, &a, &same);
    EXPECT_EQ(same.left, -5);
    EXPECT_EQ(same.top, 3);
    EXPECT_EQ(same.right, 10);
    EXPECT_EQ(same.bottom, 20);

    // a2 is a copy because the first union overwrites it; b is overwritten only by the last one,
    // after its final use as an input.
    Rect a2 = a;
    UnionCoreRect(&a2, &b, &a2);  // written into its first input
    UnionCoreRect(&a, &b, &b);    // and into its second
    for (const Rect& u : {a2, b}) {
        EXPECT_EQ(u.left, -5);
        EXPECT_EQ(u.top, -7);
        EXPECT_EQ(u.right, 40);
        EXPECT_EQ(u.bottom, 20);
    }
}

// The union does not skip an empty input: the point at 100, 100 stretches the result to it.
TEST(UnionCoreRect, EmptyRectangleStillCounts) {
    const Rect a = {100, 100, 100, 100};
    const Rect b = {0, 0, 10, 10};
    Rect u;
    UnionCoreRect(&a, &b, &u);
    EXPECT_EQ(u.right, 100);
    EXPECT_EQ(u.bottom, 100);
}

// Dividing -5 by 2 would give -2; the shift gives -3. The size is kept, so right is -3 + 10 = 7.
TEST(CenterRect, HalvesByShiftingSoNegativeOddSumsRoundDown) {
    const Rect outer = {0, 0, 5, 5};
    Rect inner = {0, 0, 10, 8};
    CenterRect(&outer, &inner);
    EXPECT_EQ(inner.left, -3);  // (5 - 10) >> 1
    EXPECT_EQ(inner.top, -2);   // (5 - 8) >> 1
    EXPECT_EQ(inner.right, 7);
    EXPECT_EQ(inner.bottom, 6);
}

// FixRectInRect returns -1 for no overlap, 0 for already inside and 1 after cutting.
// CheckRectInRect returns 0 for inside.
TEST(FixRectInRect, OutsideInsideAndCut) {
    const Rect bounds = {0, 0, 100, 100};
    Rect outside = {200, 200, 300, 300};
    Rect inside = {10, 10, 20, 20};
    Rect across = {-10, 50, 50, 150};
    EXPECT_EQ(FixRectInRect(&outside, &bounds, 1), -1);
    EXPECT_EQ(FixRectInRect(&inside, &bounds, 1), 0);
    EXPECT_EQ(FixRectInRect(&across, &bounds, 1), 1);
    EXPECT_EQ(across.left, 0);
    EXPECT_EQ(across.bottom, 100);
    EXPECT_EQ(CheckRectInRect(&outside, &bounds), 1);
    EXPECT_EQ(CheckRectInRect(&inside, &bounds), 0);
}
