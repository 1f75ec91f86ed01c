// The sprite encoder: its choice of codes is the file format as written.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "corespr.h"
#include "corevars.h"
#include "sprfixture.h"

namespace {

constexpr uint8_t B = 0;     // background
constexpr uint8_t X = 0x11;  // two opaque colours
constexpr uint8_t Y = 0x22;

std::vector<uint8_t> Repeat(uint8_t v, int n) { return std::vector<uint8_t>(n, v); }

std::vector<uint8_t> Encode(const std::vector<uint8_t>& line) {
    // Two bytes for each pixel and one end code are the most a line of lone pixels between
    // background takes. X then background shows it: two pixels give five bytes.
    std::vector<uint8_t> out(2 * line.size() + 1, 0xEE);
    const int32_t n = SpriteEncodeLine(line.data(), out.data(), static_cast<int32_t>(line.size()), B);
    // The return value is the number of bytes written, end code included, so a wrong count shows
    // up as a wrong vector.
    out.resize(n);
    return out;
}

TEST(SpriteEncodeLine, GoldenBytes) {
    struct Case {
        const char* name;
        std::vector<uint8_t> line;
        std::vector<uint8_t> codes;
    };
    // A byte from 1 to 0x7F is a run followed by its colour. Above 0x80 it is a literal with its
    // length in the low seven bits. 0x80 itself skips the number of background pixels in the next
    // byte, and 0 ends the line. Long stretches split at the largest count: 300 background pixels
    // are 255 and 45, 130 equal pixels are 127 and 3. A lone pixel at the end of a line is a run
    // of one, but before background it is a literal of one.
    const std::vector<Case> cases = {
        {"one X", {X}, {0x01, X, 0x00}},
        {"two X make a literal", {X, X}, {0x82, X, X, 0x00}},
        {"X then background", {X, B}, {0x81, X, 0x80, 0x01, 0x00}},
        {"three background", {B, B, B}, {0x80, 0x03, 0x00}},
        {"300 background", Repeat(B, 300), {0x80, 0xFF, 0x80, 0x2D, 0x00}},
        {"X X X Y", {X, X, X, Y}, {0x03, X, 0x01, Y, 0x00}},
        {"X Y background X", {X, Y, B, X}, {0x82, X, Y, 0x80, 0x01, 0x01, X, 0x00}},
        {"130 X", Repeat(X, 130), {0x7F, X, 0x03, X, 0x00}},
    };
    for (const Case& c : cases) EXPECT_EQ(Encode(c.line), c.codes) << c.name;
}

TEST(SpriteEncodeLine, LiteralsStopBeforeThreeEqualAndAt127) {
    // X Y then three Y: the literal ends before the run of three.
    EXPECT_EQ(Encode({X, Y, Y, Y, Y}), (std::vector<uint8_t>{0x81, X, 0x04, Y, 0x00}));
    // 200 alternating pixels: a literal of 127, then one of 73.
    std::vector<uint8_t> line;
    for (int i = 0; i < 200; ++i) line.push_back(i % 2 ? X : Y);
    const std::vector<uint8_t> codes = Encode(line);
    // Each literal costs a length byte and its pixels, and one end code closes the line.
    ASSERT_EQ(codes.size(), 1u + 127 + 1 + 73 + 1);
    EXPECT_EQ(codes[0], 0xFF);
    // The second length byte follows the first one and its 127 pixels, hence index 128. 200 less
    // 127 leaves 73.
    EXPECT_EQ(codes[128], 0x80 + 73);
    EXPECT_EQ(codes.back(), 0x00);
}

TEST(SpriteEncodeLine, RefusesAnEmptyLine) {
    uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    const uint8_t px = X;
    // A length of zero or less returns 0 and writes nothing, not even the end code.
    EXPECT_EQ(SpriteEncodeLine(&px, out, 0, B), 0);
    EXPECT_EQ(SpriteEncodeLine(&px, out, -3, B), 0);
    EXPECT_EQ(out[0], 0xEE);
}

TEST(SpriteEncode, RefusesBoxesBelowOnePixelOrOutsideThePort) {
    TestPort p(16, 8, X);
    std::vector<uint8_t> out(1024, 0xEE);
    // In order: no width, no height, left beyond right, left of the port, one column past its 16
    // and one row past its 8.
    const Rect boxes[] = {{4, 2, 4, 6},  {4, 2, 8, 2},  {6, 2, 4, 6},
                          {-1, 0, 4, 4}, {0, 0, 17, 4}, {0, 5, 4, 9}};
    for (Rect box : boxes) {
        // The refusal has to come before the first byte is written, which the fill of 0xEE shows.
        EXPECT_EQ(SpriteEncode(&p.port, &box, B, out.data()), 0)
            << box.left << "," << box.top << "," << box.right << "," << box.bottom;
        EXPECT_EQ(out[0], 0xEE);
    }
}

TEST(FindBoundingBox, SinglePixelAndEmptyPort) {
    TestPort p(640, 512, 7);
    Rect r{1, 2, 3, 4};
    // A port of nothing but background has no box, so the result is 0, while the single-edge
    // searches answer -1 because 0 is a valid row or column.
    EXPECT_EQ(FindBoundingBox(&p.port, &r, 7), 0);
    EXPECT_EQ(FindBoxTop(&p.port, 7), -1);
    EXPECT_EQ(FindBoxLeft(&p.port, 0, 511, 7), -1);

    p.at(639, 511) = 3;
    ASSERT_EQ(FindBoundingBox(&p.port, &r, 7), 1);
    EXPECT_EQ(r.left, 639);
    EXPECT_EQ(r.top, 511);
    // Right and bottom are exclusive: the pixel in column 639 and row 511 gives 640 and 512, which
    // are also the size of the port.
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 512);

    // Colour 0 is an ordinary pixel here, as the background is 7. The box now has to take left and
    // top from this pixel and keep right and bottom from the one in the corner.
    p.at(5, 100) = 0;
    ASSERT_EQ(FindBoundingBox(&p.port, &r, 7), 1);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 512);
}

// Encoding a box of a port and drawing the codes anywhere reproduces the box,
// the background pixels leaving the destination as it was, cut at every edge.
TEST(SpriteEncode, DrawReproducesTheSourceWithTheBackgroundTransparent) {
    std::mt19937 rng(20261219);
    std::uniform_int_distribution<int> size(1, 40), bgc(0, 255);
    const Rect saved = gSpriteBounds;
    // The bounds are larger than the 50 by 40 destination, so the cutting happens at the edges of
    // the port.
    gSpriteBounds = Rect{0, 0, 1344, 672};
    for (int round = 0; round < 300; ++round) {
        const uint8_t bg = static_cast<uint8_t>(bgc(rng));
        const int16_t w = static_cast<int16_t>(size(rng));
        const int16_t h = static_cast<int16_t>(size(rng));
        TestSprite pic = RandomSprite(rng, w, h, bg);
        // Put the picture into a source port and encode it from there.
        TestPort src(64, 48, bg);
        // Both ranges keep the box within the source port, since SpriteEncode refuses one that
        // reaches outside. The picture is at most 40 by 40 in a port of 64 by 48.
        const int sx = std::uniform_int_distribution<int>(0, 64 - w)(rng);
        const int sy = std::uniform_int_distribution<int>(0, 48 - h)(rng);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) src.at(sx + x, sy + y) = pic.pixels[y * w + x];
        Rect box{static_cast<int16_t>(sx), static_cast<int16_t>(sy), static_cast<int16_t>(sx + w),
                 static_cast<int16_t>(sy + h)};
        // SpriteCodeBound gives room for the codes before their size is known. The record is cut
        // down to the head and the n bytes returned.
        std::vector<uint8_t> record(CoreSprite::kHeadSize + SpriteCodeBound(w, h));
        const int32_t n = SpriteEncode(&src.port, &box, bg, record.data() + CoreSprite::kHeadSize);
        ASSERT_GT(n, 0);
        record.resize(CoreSprite::kHeadSize + n);
        CoreSprite* s = reinterpret_cast<CoreSprite*>(record.data());
        // SpriteEncode writes codes only. Width, height and data size must be filled in by hand
        // before the record can be checked or drawn.
        s->SetWidth(w);
        s->SetHeight(h);
        s->SetDataSize(n);
        ASSERT_EQ(SpriteCheckCodes(s), 1);

        TestPort dst(50, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x) dst.at(x, y) = static_cast<uint8_t>(x * 7 + y * 13);
        const std::vector<uint8_t> before = dst.Pixels();
        // The ranges run from wholly left of or above the port to wholly right of or below it, so
        // cuts at all four edges and complete misses occur.
        const int x0 = std::uniform_int_distribution<int>(-w - 2, 52)(rng);
        const int y0 = std::uniform_int_distribution<int>(-h - 2, 42)(rng);
        SpriteDrawXY(&dst.port, s, x0, y0);
        ASSERT_TRUE(dst.GuardsIntact());
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x) {
                // Starting from the old pixel makes background and everything outside the sprite
                // expect no change.
                uint8_t want = before[y * 50 + x];
                const int u = x - x0, v = y - y0;
                if (u >= 0 && u < w && v >= 0 && v < h && pic.pixels[v * w + u] != bg)
                    want = pic.pixels[v * w + u];
                ASSERT_EQ(dst.at(x, y), want) << "round " << round << " at " << x << "," << y;
            }
    }
    gSpriteBounds = saved;
}

}  // namespace
