// Run-length sprite drawing: clipping, draw with save and erase.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "corespr.h"
#include "corevars.h"
#include "sprfixture.h"

namespace {

constexpr uint8_t kBg = 0;

// The clip rectangle gSpriteBounds is a global that the tests change freely. The fixture keeps the
// value it finds and puts it back, so no test inherits the bounds of another.
class SpriteDraw : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = gSpriteBounds;
        gSpriteBounds = Rect{0, 0, 1344, 672};
    }
    void TearDown() override { gSpriteBounds = saved_; }
    Rect saved_{};
};

// A 6 by 4 sprite whose every pixel is opaque and tells its own position:
// colour 10 * (row + 1) + column + 1.
TestSprite Numbered() {
    TestSprite t;
    t.width = 6;
    t.height = 4;
    // The tens digit gives the row and the units digit the column, so 31 is the first pixel of the
    // third row. The colours run from 11 to 46 and none equals the background.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) t.pixels.push_back(static_cast<uint8_t>(10 * (y + 1) + x + 1));
    // Encoding comes last because it works from the finished size and pixels.
    t.Encode(kBg);
    return t;
}

// What a clipped draw of `t` at x0, y0 must leave in a port that held `before`.
std::vector<uint8_t> Expected(const std::vector<uint8_t>& before, int pw, int ph, const TestSprite& t,
                              int x0, int y0, Rect clip) {
    std::vector<uint8_t> want = before;
    // The clip is first cut to the port, so a rectangle that reaches beyond the port needs no
    // special care from the callers. Right and bottom are exclusive.
    for (int y = std::max<int>(clip.top, 0); y < std::min<int>(clip.bottom, ph); ++y)
        for (int x = std::max<int>(clip.left, 0); x < std::min<int>(clip.right, pw); ++x) {
            // u and v are the position inside the sprite. With x0 at -3, port column 0 shows
            // sprite column 3.
            const int u = x - x0, v = y - y0;
            if (u >= 0 && u < t.width && v >= 0 && v < t.height && t.pixels[v * t.width + u] != kBg)
                want[y * pw + x] = t.pixels[v * t.width + u];
        }
    return want;
}

TEST_F(SpriteDraw, PositionsAgainstTheClipRectangle) {
    struct Case {
        const char* name;
        int x, y;
        int drawn;  // opaque pixels expected inside
    };
    // Port 20 by 12, clip 4,2 to 16,10.
    const Case cases[] = {
        {"wholly inside", 6, 4, 24},     {"wholly left", -2, 4, 0},       {"ending at left", -2, 6, 0},
        {"wholly right", 16, 4, 0},      {"wholly above", 6, -2, 0},      {"wholly below", 6, 10, 0},
        {"straddling left", 1, 4, 12},   {"straddling right", 13, 4, 12}, {"straddling top", 6, 0, 12},
        {"straddling bottom", 6, 8, 12}, {"left corner", 2, 0, 8},
    };
    const Rect clip{4, 2, 16, 10};
    gSpriteBounds = clip;
    TestSprite t = Numbered();
    for (const Case& c : cases) {
        // The fill of 200 is no colour of the sprite, so each pixel drawn changes its byte and the
        // count of changed bytes below is the count of pixels drawn.
        TestPort p(20, 12, 200);
        const std::vector<uint8_t> before = p.Pixels();
        SpriteDrawXY(&p.port, t.sprite(), c.x, c.y);
        EXPECT_TRUE(p.GuardsIntact()) << c.name;
        const std::vector<uint8_t> after = p.Pixels();
        EXPECT_EQ(after, Expected(before, 20, 12, t, c.x, c.y, clip)) << c.name;
        int changed = 0;
        for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
        EXPECT_EQ(changed, c.drawn) << c.name;
    }
    // The first line drawn when straddling the top is the sprite's third.
    TestPort p(20, 12, 200);
    SpriteDrawXY(&p.port, t.sprite(), 6, 0);
    EXPECT_EQ(p.at(6, 2), 31);
    // Straddling both edges draws only the middle.
    gSpriteBounds = Rect{8, 0, 10, 12};
    TestPort q(20, 12, 200);
    SpriteDrawXY(&q.port, t.sprite(), 6, 4);
    EXPECT_EQ(q.at(7, 4), 200);
    EXPECT_EQ(q.at(8, 4), 13);
    EXPECT_EQ(q.at(9, 4), 14);
    EXPECT_EQ(q.at(10, 4), 200);
}

TEST_F(SpriteDraw, CodesStraddlingBothEdgesInsideOneCode) {
    // One run of 20 and one literal of 20 on two lines; the clip cuts both in
    // their middle.
    TestSprite t;
    t.width = 20;
    t.height = 2;
    for (int x = 0; x < 20; ++x) t.pixels.push_back(9);
    // Even columns get 100 + x and odd ones 150 + x, so no two neighbours are equal and the
    // encoder finds no run to break the literal.
    for (int x = 0; x < 20; ++x) t.pixels.push_back(static_cast<uint8_t>(100 + (x % 2) * 50 + x));
    t.Encode(kBg);
    // The first byte after the head is the first code. A value below 0x80 is the length of a run,
    // so 20 shows the whole line became one code.
    ASSERT_EQ(t.record[CoreSprite::kHeadSize], 20);  // one run
    // Drawn at column 2, the clip from 5 to 12 shows sprite columns 3 to 9. Each code therefore
    // has to be entered three pixels in and left ten pixels before its end.
    const Rect clip{5, 0, 12, 10};
    gSpriteBounds = clip;
    TestPort p(30, 10, 1);
    const std::vector<uint8_t> before = p.Pixels();
    SpriteDrawXY(&p.port, t.sprite(), 2, 3);
    EXPECT_EQ(p.Pixels(), Expected(before, 30, 10, t, 2, 3, clip));
}

TEST_F(SpriteDraw, VariantsCalledWithWideEdgesStayInsideThePort) {
    TestSprite t = Numbered();
    TestPort p(8, 6, 200);
    const std::vector<uint8_t> before = p.Pixels();
    // Each variant gets a sprite that also overhangs where its name promises no clipping: at 5 the
    // sprite ends at column 10 of an 8 wide port, at -3 it starts left of it, and from row 4 it
    // runs past the bottom row. The edges -50 and 5000 cut nothing themselves.
    SprDrawXYClipLeft(&p.port, t.sprite(), 5, 1, -50, 5000);
    SprDrawXYClipRight(&p.port, t.sprite(), -3, 1, -50, 5000);
    SprDrawXYClipLeftRight(&p.port, t.sprite(), -3, 4, -50, 5000);
    EXPECT_TRUE(p.GuardsIntact());
    // The expected picture is built in the order of the draws, because the second and third sprite
    // overlap in row 4. At column 0 the second leaves 44 and the third replaces it with 14.
    std::vector<uint8_t> want = Expected(before, 8, 6, t, 5, 1, Rect{0, 0, 8, 6});
    want = Expected(want, 8, 6, t, -3, 1, Rect{0, 0, 8, 6});
    want = Expected(want, 8, 6, t, -3, 4, Rect{0, 0, 8, 6});
    EXPECT_EQ(p.Pixels(), want);
}

TEST_F(SpriteDraw, BoundsBeyondThePortClipToThePort) {
    // The start-up bounds 1344 by 672 on a 640 by 512 port.
    std::mt19937 rng(7);
    TestSprite t = RandomSprite(rng, 40, 30, kBg);
    TestPort p(640, 512, 1);
    const std::vector<uint8_t> before = p.Pixels();
    // The four positions hang over a corner or an edge each. At 620,500 the 40 by 30 sprite keeps
    // 20 columns and 12 rows.
    for (auto [x, y] : {std::pair{620, 500}, {-20, -10}, {630, -5}, {-5, 495}}) {
        SpriteDrawXY(&p.port, t.sprite(), x, y);
        ASSERT_TRUE(p.GuardsIntact());
    }
    std::vector<uint8_t> want = before;
    for (auto [x, y] : {std::pair{620, 500}, {-20, -10}, {630, -5}, {-5, 495}})
        want = Expected(want, 640, 512, t, x, y, Rect{0, 0, 1344, 672});
    EXPECT_EQ(p.Pixels(), want);
}

TEST_F(SpriteDraw, PristineRowsBeyondTheBoundsAreOutOfReach) {
    // pristine is 640 by 960; the start-up bounds stop clipped drawing at
    // row 672, so the depth buffer below is reached only by other blits.
    TestSprite t = Numbered();
    TestPort p(640, 960, 0);
    SpriteDrawXY(&p.port, t.sprite(), 100, 670);
    // Row 671 is the last one inside the bounds and shows the sprite's second row. The next two
    // sprite rows are opaque as well, so the zeros below prove they were not drawn.
    EXPECT_EQ(p.at(100, 671), 21);
    EXPECT_EQ(p.at(100, 672), 0);
    EXPECT_EQ(p.at(100, 673), 0);
}

TEST_F(SpriteDraw, DrawWithSaveThenEraseRestoresThePort) {
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> size(1, 30);
    for (int round = 0; round < 400; ++round) {
        TestSprite t = RandomSprite(rng, static_cast<int16_t>(size(rng)),
                                    static_cast<int16_t>(size(rng)), kBg);
        const int16_t l = static_cast<int16_t>(std::uniform_int_distribution<int>(-5, 20)(rng));
        const int16_t tp = static_cast<int16_t>(std::uniform_int_distribution<int>(-5, 15)(rng));
        // Adding at least 1 keeps the rectangle from being empty. It may start before the port and
        // end past it: left 20 plus 30 is 50 on a port 40 wide.
        gSpriteBounds = Rect{l, tp, static_cast<int16_t>(l + size(rng)),
                             static_cast<int16_t>(tp + size(rng))};
        TestPort p(40, 30);
        // The port is filled with noise, so a pixel may already have the colour the sprite writes.
        // That is why the bytes saved are counted further down from the geometry and not from the
        // pixels that changed.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) p.at(x, y) = static_cast<uint8_t>(rng());
        const std::vector<uint8_t> before = p.Pixels();
        // One byte more than the sprite has pixels, so that even a fully visible, fully opaque
        // sprite leaves a 0xCC to check.
        std::vector<uint8_t> save(static_cast<size_t>(t.width) * t.height + 1, 0xCC);
        t.sprite()->SetSaveArea(save.data());
        // The range reaches one pixel further than needed to miss the port on either side, so some
        // rounds draw nothing at all.
        const int x = std::uniform_int_distribution<int>(-t.width - 1, 41)(rng);
        const int y = std::uniform_int_distribution<int>(-t.height - 1, 31)(rng);
        SpriteDrawSaveXY(&p.port, t.sprite(), x, y);
        ASSERT_EQ(p.Pixels(), Expected(before, 40, 30, t, x, y, gSpriteBounds)) << round;
        // The save area takes one byte per pixel written and no more.
        size_t written = 0;
        for (int v = 0; v < t.height; ++v)
            for (int u = 0; u < t.width; ++u) {
                const int px = x + u, py = y + v;
                // A pixel counts only if it is not background and lies in both the port and the
                // bounds. This repeats the rule in Expected on purpose, counting instead of
                // drawing.
                written += t.pixels[v * t.width + u] != kBg &&
                           px >= std::max<int>(gSpriteBounds.left, 0) &&
                           px < std::min<int>(gSpriteBounds.right, 40) &&
                           py >= std::max<int>(gSpriteBounds.top, 0) &&
                           py < std::min<int>(gSpriteBounds.bottom, 30);
            }
        for (size_t i = written; i < save.size(); ++i) ASSERT_EQ(save[i], 0xCC) << round;
        // The erase gets the same position, bounds and save area as the draw. The saved bytes
        // carry no coordinates, as there is just one for each pixel written, so the erase has to
        // walk the same pixels again.
        SpriteEraseXY(&p.port, t.sprite(), x, y);
        ASSERT_EQ(p.Pixels(), before) << round;
        ASSERT_TRUE(p.GuardsIntact());
    }
}

TEST_F(SpriteDraw, WhollyOutsideSavesNothingAndNullSaveAreaDrawsNothing) {
    TestSprite t = Numbered();
    TestPort p(20, 12, 200);
    // 24 bytes are the whole 6 by 4 sprite, so a save of even one pixel would show.
    std::vector<uint8_t> save(24, 0xCC);
    t.sprite()->SetSaveArea(save.data());
    gSpriteBounds = Rect{4, 2, 16, 10};
    // Each position touches the clip without entering it, or stays clear of it: at 16 the sprite
    // begins on the exclusive right edge, at 10 on the exclusive bottom.
    for (auto [x, y] : {std::pair{-6, 4}, {16, 4}, {6, -4}, {6, 10}})
        SpriteDrawSaveXY(&p.port, t.sprite(), x, y);
    EXPECT_EQ(save, std::vector<uint8_t>(24, 0xCC));
    EXPECT_EQ(p.Pixels(), TestPort(20, 12, 200).Pixels());

    t.sprite()->SetSaveArea(nullptr);
    EXPECT_EQ(t.sprite()->saveArea(), nullptr);
    // At 6,4 the sprite lies wholly inside the bounds, so only the null save area can keep the 24
    // pixels from being drawn.
    SpriteDrawSaveXY(&p.port, t.sprite(), 6, 4);
    SpriteEraseXY(&p.port, t.sprite(), 6, 4);
    EXPECT_EQ(p.Pixels(), TestPort(20, 12, 200).Pixels());
}

TEST_F(SpriteDraw, UnclippedBlitsStayInsideThePort) {
    TestSprite t = Numbered();
    t.sprite()->SetX(3);
    t.sprite()->SetY(2);
    gSpriteBounds = Rect{0, 0, 4, 4};  // the blits ignore the bounds
    TestPort p(20, 12, 200);
    // SpriteBlit takes the position from the sprite itself, here 3,2. The last pixel, colour 46,
    // lands at 8,5, well outside the 4 by 4 bounds.
    SpriteBlit(&p.port, t.sprite());
    EXPECT_EQ(p.at(3, 2), 11);
    EXPECT_EQ(p.at(8, 5), 46);
    // Reaching past every side writes only what lies in the port.
    for (auto [x, y] : {std::pair{-3, 1}, {17, 1}, {2, -2}, {2, 10}, {-100, -100}, {1000, 5}}) {
        TestPort q(20, 12, 200);
        const std::vector<uint8_t> before = q.Pixels();
        SpriteBlitXY(&q.port, t.sprite(), x, y);
        EXPECT_TRUE(q.GuardsIntact()) << x << "," << y;
        // The expected clip is the port's own rectangle and not gSpriteBounds, which still holds
        // the small 4 by 4 one.
        EXPECT_EQ(q.Pixels(), Expected(before, 20, 12, t, x, y, Rect{0, 0, 20, 12})) << x << "," << y;
    }
}

TEST_F(SpriteDraw, SilhouetteStencilAndColourRanges) {
    TestSprite t;
    t.width = 4;
    t.height = 2;
    // The two holes, second in the first row and first in the second, have to show through in both
    // pictures below.
    t.pixels = {5, kBg, 6, 7, kBg, 8, 8, 8};
    t.Encode(kBg);
    TestPort p(8, 4, 1);
    SpriteBlitColor(&p.port, t.sprite(), 1, 1, 99);
    EXPECT_EQ(p.Pixels(), (std::vector<uint8_t>{1, 1, 1,  1,  1,  1, 1, 1, 1, 99, 1, 99, 99, 1, 1, 1,
                                                1, 1, 99, 99, 99, 1, 1, 1, 1, 1,  1, 1,  1,  1, 1, 1}));
    // The stencil takes fromPort's pixels, and a smaller fromPort cuts it.
    TestPort from(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) from.at(x, y) = static_cast<uint8_t>(50 + 10 * y + x);
    TestPort to(8, 4, 1);
    SpriteBlitPort(&to.port, &from.port, t.sprite(), 1, 1);
    EXPECT_TRUE(from.GuardsIntact());
    EXPECT_EQ(to.Pixels(), (std::vector<uint8_t>{1, 1, 1,  1, 1, 1, 1, 1, 1, 61, 1, 1, 1, 1, 1, 1,
                                                 1, 1, 72, 1, 1, 1, 1, 1, 1, 1,  1, 1, 1, 1, 1, 1}));
    // The range includes its upper end: 99, the silhouette colour, becomes 3, while the 1 around
    // it lies outside the range and stays.
    ClearColors(&p.port, 90, 99, 3);
    EXPECT_EQ(p.at(1, 1), 3);
    EXPECT_EQ(p.at(0, 0), 1);
}

}  // namespace
