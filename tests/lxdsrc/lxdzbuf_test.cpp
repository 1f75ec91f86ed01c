// The depth buffer: overlapping tiles in either order, the test at equal
// depth, clearing, save and erase, and the clipped copy to the window.
#include <gtest/gtest.h>

#include <set>

#include "core/corevars.h"
#include "fake/fakeplatform.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"
#include "tests/core/testports.h"
#include "tests/lxdsrc/lxdtestutil.h"
#include "tests/lxdsrc/playfixture.h"
#include "lxdworld.h"

namespace {

// Draws small sprites through the depth-tested blits, then reads back the colour left in work and
// the byte left in gLexidome.zBuffer. A greater depth byte is nearer, 0 marks a spot with nothing
// on it, and a pixel is drawn when its depth is at least the stored one. The fixture prepares the
// record, the game area and the buffer for the tests that draw with depth. The table test needs
// none of that, and the display test opens a fake screen of its own because it checks the frame
// there.
class DepthBuffer : public LxdWorldTest {
protected:
    void SetUp() override {
        // The base reset zeroes the whole of gLexidome, so it has to run before the game area and
        // the depth buffer are set.
        LxdWorldTest::SetUp();
        FreshRecord();
        gLexidome.gameRect = {0, 0, 640, 480};
        SetUpZBuffer();
    }
    uint8_t Pixel(int x, int y) const { return work.BaseAddr[y * work.RowBytes + x]; }
    // The depth buffer has its own row stride, so zRowBytes is used here and not work.RowBytes.
    uint8_t Depth(int x, int y) const { return gLexidome.zBuffer[y * gLexidome.zRowBytes + x]; }
    TestPorts ports;
};

TEST(DepthTable, ValuesAreUniqueAndOrdered) {
    std::set<int> seen;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) seen.insert(zBufferTable[y][x]);
    // 225 different values from 31 to 255 use each number in that range exactly once, so no two
    // squares can tie.
    EXPECT_EQ(seen.size(), 225u);
    EXPECT_EQ(*seen.begin(), 31);
    EXPECT_EQ(*seen.rbegin(), 255);
    // Depth falls by one per column up to x 6, then jumps to the row's greatest at x 7 and falls
    // again. The next row lies 15 higher: 45 at (7, 0), 60 at (7, 1).
    const int row0[15] = {37, 36, 35, 34, 33, 32, 31, 45, 44, 43, 42, 41, 40, 39, 38};
    for (int x = 0; x < 15; ++x) EXPECT_EQ(zBufferTable[0][x], row0[x]);
    EXPECT_EQ(zBufferTable[1][7], 60);
}

TEST_F(DepthBuffer, NearerTileStaysInFrontInEitherOrder) {
    // Two 10 x 10 images overlapping in a 4-pixel strip.
    auto near = SolidSprite(100, 100, 10, 10, 7);  // square (7, 0), depth 45
    auto far = SolidSprite(106, 100, 10, 10, 8);   // square (8, 0), depth 44
    for (int order = 0; order < 2; ++order) {
        // Both depth and colour are wiped, or the second order could pass on what the first one
        // left.
        ClearZBuffer();
        std::memset(work.BaseAddr, 0, size_t(work.RowBytes) * 480);
        if (order == 0) {
            SpriteBlitZSet(&work, AsSprite(far), 106, 100, zBufferTable[0][8]);
            SpriteBlitZSet(&work, AsSprite(near), 100, 100, zBufferTable[0][7]);
        } else {
            SpriteBlitZSet(&work, AsSprite(near), 100, 100, zBufferTable[0][7]);
            SpriteBlitZSet(&work, AsSprite(far), 106, 100, zBufferTable[0][8]);
        }
        // x 107 lies in the shared strip 106 to 109, where 45 beats 44 whichever comes first; x
        // 112 is covered by the far tile alone.
        EXPECT_EQ(Pixel(107, 105), 7) << order;
        EXPECT_EQ(Pixel(112, 105), 8) << order;
        EXPECT_EQ(Depth(107, 105), 45) << order;
        EXPECT_EQ(Depth(112, 105), 44) << order;
    }
}

TEST_F(DepthBuffer, EqualDepthPassesAllButStoreAndBlitZWritesNoDepth) {
    auto a = SolidSprite(0, 0, 2, 1, 5);
    SpriteBlitZSet(&work, AsSprite(a), 10, 10, 50);
    auto b = SolidSprite(0, 0, 2, 1, 6);
    SpriteBlitZ(&work, AsSprite(b), 10, 10, 50);
    EXPECT_EQ(Pixel(10, 10), 6);
    SpriteBlitZ(&work, AsSprite(a), 11, 10, 49);  // behind: not drawn
    EXPECT_EQ(Pixel(11, 10), 6);
    SpriteBlitZ(&work, AsSprite(a), 30, 30, 49);
    // The blit drew over an empty spot, yet the depth there is still 0: SpriteBlitZ tests the
    // buffer without writing to it.
    EXPECT_EQ(Depth(30, 30), 0);
    SpriteZStore(&work, AsSprite(a), 10, 10, 50);  // strict: leaves 50 alone, as it is
    EXPECT_EQ(Depth(10, 10), 50);
    SpriteZStore(&work, AsSprite(a), 30, 30, 20);
    EXPECT_EQ(Depth(30, 30), 20);
}

TEST_F(DepthBuffer, ClearKeepsNearerPixels) {
    auto wide = SolidSprite(0, 0, 3, 1, 1);
    SpriteBlitZSet(&work, AsSprite(wide), 20, 20, 100);
    auto one = SolidSprite(0, 0, 1, 1, 1);
    SpriteBlitZSet(&work, AsSprite(one), 22, 20, 101);
    // Clearing at 100 zeroes the depths up to 100, so x 20 and 21 are emptied while the 101 at x
    // 22 survives.
    SpriteBlitZClear(&work, AsSprite(wide), 20, 20, 100);
    EXPECT_EQ(Depth(20, 20), 0);
    EXPECT_EQ(Depth(21, 20), 0);
    EXPECT_EQ(Depth(22, 20), 101);
}

TEST_F(DepthBuffer, SaveThenEraseRestoresWhatLayBeneath) {
    for (int x = 0; x < 20; ++x) work.BaseAddr[40 * work.RowBytes + 200 + x] = uint8_t(x + 1);
    auto mark = SolidSprite(0, 0, 1, 1, 1);
    SpriteBlitZSet(&work, AsSprite(mark), 205, 40, 200);  // a nearer tile covers one pixel
    work.BaseAddr[40 * work.RowBytes + 205] = 99;
    // A cursor with a skip, a fill run and a literal run.
    std::vector<uint8_t> rec(CoreSprite::kHeadSize, 0);
    // From x 200: 128, 2 skips two pixels, 4, 77 fills 202 to 205, 131 copies the next three bytes
    // to 206 to 208, and 0 ends the row. That makes the width of 9.
    const uint8_t codes[] = {128, 2, 4, 77, 131, 60, 61, 62, 0};
    rec.insert(rec.end(), codes, codes + sizeof codes);
    CoreSprite* cursor = AsSprite(rec);
    cursor->SetWidth(9);
    cursor->SetHeight(1);
    cursor->SetDataSize(sizeof codes);
    uint8_t save[64] = {};
    cursor->SetSaveArea(save);
    // Taken after the 99 was put in, so the erase must also leave the covered pixel as it was.
    std::vector<uint8_t> before(work.BaseAddr + 40 * work.RowBytes + 200,
                                work.BaseAddr + 40 * work.RowBytes + 220);
    SpriteBlitZSave(&work, cursor, 200, 40, 150);
    EXPECT_EQ(Pixel(201, 40), 2);  // skipped
    EXPECT_EQ(Pixel(202, 40), 77);
    EXPECT_EQ(Pixel(205, 40), 99);  // the nearer tile's pixel stays
    EXPECT_EQ(Pixel(206, 40), 60);
    EXPECT_EQ(Pixel(208, 40), 62);
    SpriteBlitZErase(&work, cursor, 200, 40, 150);
    std::vector<uint8_t> after(work.BaseAddr + 40 * work.RowBytes + 200,
                               work.BaseAddr + 40 * work.RowBytes + 220);
    EXPECT_EQ(after, before);
    // The save area is a local array, so the record lets go of it before it goes out of scope.
    cursor->SetSaveArea(nullptr);
}

TEST_F(DepthBuffer, SpritesOutsideTheGameAreaAreNotDrawn) {
    auto s = SolidSprite(0, 0, 10, 2, 9);
    SpriteBlitZSet(&work, AsSprite(s), 635, 10, 50);
    SpriteBlitZSet(&work, AsSprite(s), 10, 479, 50);
    SpriteBlitZSet(&work, AsSprite(s), -1, 10, 50);
    // The sprite would span 635 to 644. It is rejected whole, not clipped, so even the columns
    // that would fit keep depth 0.
    for (int x = 630; x < 640; ++x) EXPECT_EQ(Depth(x, 10), 0);
    EXPECT_EQ(Depth(10, 479), 0);
}

TEST(BlitToDisplay, ClipsToTheGameArea) {
    FakePlatform fake;
    ASSERT_TRUE(fake.screen.Open(640, 480, "test"));
    TestPorts ports;
    FreshRecord();
    gLexidome.gameRect = {0, 0, 640, 480};
    std::memset(work.BaseAddr, 3, size_t(work.RowBytes) * 480);
    auto frame = [&](int x, int y) { return fake.screen.Frame()[y * fake.screen.Pitch() + x]; };
    struct Case {
        Rect r;
        int x, y;
        int hitX, hitY;  // a screen pixel that gets colour 3, -1 none
    } cases[] = {
        {{0, 0, 20, 20}, -30, 5, -1, -1},      // wholly left: nothing
        {{0, 0, 0, 20}, 5, 5, -1, -1},         // no width
        {{0, 0, 20, 0}, 5, 5, -1, -1},         // no height
        {{0, 0, 30, 10}, 630, 100, 639, 105},  // cut at the right edge
        {{0, 0, 20, 20}, -10, 200, 9, 205},    // cut at the left edge
    };
    for (const Case& c : cases) {
        std::memset(fake.screen.Frame(), 0, size_t(fake.screen.Pitch()) * 480);
        BlitToDisplay(&work, &c.r, c.x, c.y);
        int lit = 0;
        // Counting over the whole frame also catches pixels that land outside the expected part,
        // such as ones wrapped onto another row.
        for (int i = 0; i < fake.screen.Pitch() * 480; ++i) lit += fake.screen.Frame()[i] == 3;
        if (c.hitX < 0) {
            EXPECT_EQ(lit, 0);
        } else {
            EXPECT_EQ(frame(c.hitX, c.hitY), 3);
            // At x 630 ten of the 30 columns fit, over 10 rows: 100 pixels. At x -10 ten of the 20
            // columns remain, over 20 rows: 200.
            EXPECT_EQ(lit, c.r.left == 0 && c.x > 0 ? 10 * 10 : 10 * 20);
        }
    }
}

}  // namespace
