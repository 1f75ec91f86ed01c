// Copies between memory ports and to the screen.
#include <vector>

#include "coretest.h"

namespace {

// A memory port over its own pixels, each pixel value = its column plus
// 16 times its row (mod 256) when patterned.
struct TestPort {
    // A rowBytes of 0 means rows with no padding. port.BaseAddr points into this object's own
    // vector, so a copied TestPort would still draw on the original's pixels, and resizing the
    // vector would leave the pointer dangling.
    TestPort(int16_t w, int16_t h, bool patterned, int16_t rowBytes = 0) {
        if (rowBytes == 0) rowBytes = w;
        pixels.assign(static_cast<size_t>(rowBytes) * h, 0);
        port = {};
        port.hdc = 1;
        port.width = w;
        port.height = h;
        port.RowBytes = rowBytes;
        port.rect = {0, 0, w, h};
        port.BaseAddr = pixels.data();
        if (patterned)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * rowBytes + x] = Value(x, y);
    }
    // The added 1 keeps the pixel at (0, 0) nonzero, so that Changed() counts it once copied. The
    // sum still wraps: at (15, 15) it is 256 and becomes 0, so a rectangle that takes in that
    // pixel would be counted one short.
    static uint8_t Value(int x, int y) { return static_cast<uint8_t>(x + 16 * y + 1); }
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * port.RowBytes + x]; }
    // Counts over the whole buffer, row padding included, so a write that strays past a row's
    // width shows up too. It relies on the port having started as zeros.
    int Changed() const {
        int n = 0;
        for (uint8_t v : pixels) n += v != 0;
        return n;
    }
    std::vector<uint8_t> pixels;
    Port port;
};

}  // namespace

using BlitTest = CoreTest;

// A far edge beyond its port is cut, but a negative corner, or one at or past the port's far edge,
// makes the whole copy void. For example, columns 16 to 26 of a source 20 wide leave 20 - 16 = 4,
// while a left of -1 copies nothing.
TEST_F(BlitTest, CutsAtEachEdge) {
    struct Case {
        const char* what;
        Rect src;
        Ppoint dst;
        int columns, rows;  // copied, 0 when nothing
    } cases[] = {
        {"inside", {2, 3, 7, 6}, {1, 1}, 5, 3},
        {"source past its right edge", {16, 0, 26, 2}, {0, 0}, 4, 2},
        {"source past its bottom edge", {0, 12, 3, 20}, {0, 0}, 3, 4},
        {"destination 10 before its right edge", {0, 0, 20, 1}, {30, 0}, 10, 1},
        {"destination near its bottom edge", {0, 0, 2, 12}, {0, 27}, 2, 3},
        {"source corner at its right edge", {20, 0, 25, 2}, {0, 0}, 0, 0},
        {"negative source left", {-1, 0, 4, 2}, {0, 0}, 0, 0},
        {"negative source top", {0, -1, 4, 2}, {0, 0}, 0, 0},
        {"negative destination left", {0, 0, 4, 2}, {-3, 0}, 0, 0},
        {"negative destination top", {0, 0, 4, 2}, {0, -3}, 0, 0},
        {"destination corner past its right edge", {0, 0, 4, 2}, {41, 0}, 0, 0},
        {"inverted horizontally", {8, 0, 2, 4}, {0, 0}, 0, 0},
        {"inverted vertically", {0, 8, 4, 2}, {0, 0}, 0, 0},
        {"empty", {3, 3, 3, 9}, {0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        TestPort src(20, 16, true);
        TestPort dst(40, 30, false);
        Rect dstR = {c.dst.x, c.dst.y, 0, 0};  // right and bottom are not used
        Blit(&src.port, &dst.port, &c.src, &dstR);
        // The count catches pixels written outside the expected area, which the loop below does
        // not look at. For the cases that copy nothing it is the sole check, as the loop then has
        // no rounds.
        EXPECT_EQ(dst.Changed(), c.columns * c.rows) << c.what;
        for (int y = 0; y < c.rows; ++y)
            for (int x = 0; x < c.columns; ++x)
                ASSERT_EQ(dst.At(c.dst.x + x, c.dst.y + y),
                          TestPort::Value(c.src.left + x, c.src.top + y))
                    << c.what;
    }
}

// Both ports are 8 wide, but row 1 starts at byte 12 in the source and at byte 20 in the
// destination. A copy that stepped both by one row length would go wrong from the second row on.
TEST_F(BlitTest, EachPortUsesItsOwnRowBytes) {
    TestPort src(8, 8, true, 12);
    TestPort dst(8, 8, false, 20);
    Rect all = {0, 0, 8, 8};
    Blit(&src.port, &dst.port, &all, &all);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(dst.At(x, y), TestPort::Value(x, y));
}

TEST_F(BlitTest, TransparentBlitKeepsTheDestinationUnderTheKeyColour) {
    TestPort src(4, 1, true);
    // The source row is now 1, 9, 3, 4, with the key colour in its second place. The destination's
    // 200 matches none of these, so a kept pixel can be told from a copied one.
    src.pixels[1] = 9;
    TestPort dst(4, 1, false);
    std::fill(dst.pixels.begin(), dst.pixels.end(), 200);
    Rect r = {0, 0, 4, 1};
    TransparentBlit(&src.port, &dst.port, &r, &r, 9);
    EXPECT_EQ(dst.pixels[0], TestPort::Value(0, 0));
    EXPECT_EQ(dst.pixels[1], 200);
    EXPECT_EQ(dst.pixels[3], TestPort::Value(3, 0));
}

TEST_F(BlitTest, ToTheScreenAtTheOffsetAndCutToIt) {
    ASSERT_TRUE(fake.screen.Open(640, 480, "t"));
    TestPort src(640, 480, true);
    gClientOffsetX = 5;
    gClientOffsetY = 2;
    Rect srcR = {10, 10, 20, 14};
    // The offset moves the corner to (635, 478), which leaves 640 - 635 = 5 columns and 480 - 478
    // = 2 rows of the 10 by 4 source.
    Rect dstR = {630, 476, 0, 0};  // runs off the screen's right and bottom edges
    Blit(&src.port, &display, &srcR, &dstR);
    const uint8_t* frame = fake.screen.Frame();
    int changed = 0;
    for (int i = 0; i < 640 * 480; ++i) changed += frame[i] != 0;
    EXPECT_EQ(changed, 5 * 2);  // columns 635..639, rows 478..479
    EXPECT_EQ(frame[478 * 640 + 635], TestPort::Value(10, 10));
    EXPECT_EQ(frame[479 * 640 + 639], TestPort::Value(14, 11));
    EXPECT_TRUE(fake.screen.dirty());

    // A corner before the screen's origin is cut too.
    Rect srcR2 = {10, 10, 20, 20};
    // With the offset the corner is (-3, -7), so the first 3 columns and 7 rows of the source fall
    // away and source pixel (13, 17) lands at the origin. Between memory ports a negative corner
    // copies nothing instead.
    Rect dstR2 = {-8, -9, 0, 0};
    Blit(&src.port, &display, &srcR2, &dstR2);
    EXPECT_EQ(frame[0], TestPort::Value(10 + 3, 10 + 7));
}

TEST_F(BlitTest, FromTheScreenCopiesNothing) {
    ASSERT_TRUE(fake.screen.Open(640, 480, "t"));
    TestPort dst(16, 16, false);
    Rect r = {0, 0, 16, 16};
    Blit(&display, &dst.port, &r, &r);
    EXPECT_EQ(dst.Changed(), 0);
}

TEST_F(BlitTest, FillsAndPixelsStayInsideThePort) {
    TestPort p(10, 6, false, 12);
    // Cut to columns 0 to 9 and rows 4 and 5. Unlike a blit, a fill with a negative left edge
    // still draws the part inside.
    Rect r = {-5, 4, 30, 40};
    FillCoreRect(&p.port, &r, 3);
    EXPECT_EQ(p.Changed(), 10 * 2);
    // Column 10 is padding within the 12-byte row, so a write there would hit real memory and
    // raise the count.
    SetCorePixel(&p.port, 10, 0, 9);  // one past the row's end: ignored
    SetCorePixel(&p.port, -1, 0, 9);
    EXPECT_EQ(p.Changed(), 10 * 2);
    EXPECT_EQ(GetCorePixel(&p.port, 0, 5), 3);
    EXPECT_EQ(GetCorePixel(&p.port, 0, 6), 0);
    FillPort(&p.port, 7);
    EXPECT_EQ(p.Changed(), 10 * 6);  // the row padding stays untouched
    EXPECT_EQ(p.At(11, 0), 0);
}

TEST_F(BlitTest, SwapColorsWithinTheCutRectangle) {
    TestPort p(8, 8, false);
    FillPort(&p.port, 4);
    Rect r = {6, 6, 20, 20};
    // The cut rectangle covers 2 by 2 pixels and the result is 1, so it is not a count of pixels.
    // A rectangle wholly outside, or the display as the port, gives 0.
    EXPECT_EQ(SwapColors(&p.port, &r, 4, 5), 1);
    EXPECT_EQ(p.At(7, 7), 5);
    EXPECT_EQ(p.At(5, 7), 4);
    Rect outside = {10, 10, 12, 12};
    EXPECT_EQ(SwapColors(&p.port, &outside, 4, 5), 0);
    EXPECT_EQ(SwapColors(&display, &r, 4, 5), 0);
}

TEST_F(BlitTest, LinesIncludeBothEnds) {
    TestPort p(10, 10, false);
    DrawCoreLine(&p.port, 1, 1, 7, 4, 2);
    EXPECT_EQ(p.At(1, 1), 2);
    EXPECT_EQ(p.At(7, 4), 2);
    // Columns 1 to 7 with both ends counted: 7 - 1 + 1 = 7.
    EXPECT_EQ(p.Changed(), 7);  // one pixel per column along the longer axis
    // A line whose ends are the same point still draws that one pixel.
    DrawCoreLine(&p.port, 5, 5, 5, 5, 3);
    EXPECT_EQ(p.At(5, 5), 3);
}

TEST_F(BlitTest, BlackenScreenUsesColourOne) {
    // The ports must exist first, because work has no pixels until they are made.
    OpenPorts();
    ASSERT_TRUE(fake.screen.Open(640, 480, "t"));
    BlackenScreen();
    // Colour 1 rather than 0 also tells blackened pixels from memory that was merely zeroed. The
    // last bytes are checked to show that the fill reaches the end of both work and the screen.
    EXPECT_EQ(work.BaseAddr[0], 1);
    EXPECT_EQ(work.BaseAddr[640 * 512 - 1], 1);
    EXPECT_EQ(fake.screen.Frame()[640 * 480 - 1], 1);
}
