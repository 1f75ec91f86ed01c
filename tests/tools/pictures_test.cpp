// The board pictures read back through the game's PCX reader, and the
// palette they share with every sprite.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "assets_fixture.h"
#include "boards.h"
#include "camera.h"
#include "corepcx.h"
#include "corevars.h"
#include "image.h"
#include "uicanvas.h"
#include "premium.h"

using namespace assets;

class PicturesTest : public DataFolderTest {};

TEST_F(PicturesTest, BoardPicturesCarryTheMasterPaletteAndFitTheGamesBuffer) {
    std::vector<uint8_t> holder(kPcxFileHolderSize);
    std::vector<uint8_t> pixels(640 * 480);
    Port port{};
    port.width = 640;
    port.height = 480;
    port.RowBytes = 640;
    port.BaseAddr = pixels.data();
    const Grid& grid = BoardGrid();
    for (int which = 0; which < kBoardPictures; ++which) {
        const std::string path = Path(BoardPictureName(which));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadBytes(path, &bytes)) << path;
        EXPECT_LE(bytes.size(), 307200u);
        ASSERT_EQ(pcxload(path.c_str(), &port, holder.data()), 1);
        for (int e = 0; e < 256; ++e) {
            const Rgb c = MasterPalette()[e];
            ASSERT_EQ(gamepalette.colors[e].red, static_cast<uint8_t>(c.r)) << e;
            ASSERT_EQ(gamepalette.colors[e].green, static_cast<uint8_t>(c.g)) << e;
            ASSERT_EQ(gamepalette.colors[e].blue, static_cast<uint8_t>(c.b)) << e;
        }
        // The premium squares read at a glance: near the far edge of every
        // square (clear of label and bevel) each kind has one colour of its
        // own, and the pixel there is in the square the game finds.
        std::map<Premium, std::set<uint8_t>> colours;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x) {
                const ScreenPoint p = BoardCamera().Project({x - 7.0, 0, 7.35 - y});
                const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
                int bx, by;
                ASSERT_TRUE(GridSquare(grid, px, py, &bx, &by));
                ASSERT_EQ(bx, x);
                ASSERT_EQ(by, y);
                if (PremiumAt(x, y) != Premium::Centre)
                    colours[PremiumAt(x, y)].insert(pixels[py * 640 + px]);
            }
        std::set<uint8_t> all;
        for (const auto& [kind, set] : colours) {
            EXPECT_EQ(set.size(), 1u) << BoardPictureName(which) << " kind " << static_cast<int>(kind);
            all.insert(set.begin(), set.end());
        }
        EXPECT_EQ(all.size(), colours.size()) << BoardPictureName(which);
    }
}

TEST(PaletteTest, FixedEntriesAndArtEntriesOnly) {
    const auto& p = MasterPalette();
    auto is = [](Rgb c, float r, float g, float b) { return c.r == r && c.g == g && c.b == b; };
    EXPECT_TRUE(is(p[0], 0, 0, 0));
    EXPECT_TRUE(is(p[1], 0, 0, 0));
    EXPECT_TRUE(is(p[255], 255, 255, 255));
    EXPECT_EQ(PaletteBytes().size(), 768u);
    // Whatever colour is asked for, the reserved entries are never given.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) {
                const uint8_t i = Quantize(Rgb{float(r), float(g), float(b)});
                ASSERT_TRUE(i != 0 && i != 30 && i != 31 && i != 254) << r << "," << g << "," << b;
            }
    // The text cursor stands out from every art entry.
    for (int i = 1; i < 254; ++i) {
        if (i == 30 || i == 31) continue;
        const Rgb a = p[i], c = p[kTextCursor];
        const float d = std::abs(a.r - c.r) + std::abs(a.g - c.g) + std::abs(a.b - c.b);
        EXPECT_GT(d, 40) << i;
    }
}

// A gradient comes out as neighbouring entries of one ramp mixed in the
// share of its colour, not as bands; flat paint over it stays undithered.
TEST(PaletteTest, GradientsAreDitheredInsideOneRamp) {
    const Rgb a = Entry(kNight.first + 4), b = Entry(kNight.first + 5);
    Canvas c(64, 64);
    c.VerticalGradient(0, 0, 64, 32, Mix(a, b, 0.25f), Mix(a, b, 0.25f));
    c.FillRect(0, 32, 64, 64, Mix(a, b, 0.25f));
    const IndexImage im = ToImage(c, 0, 0);
    int counts[256] = {};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) ++counts[im.at(x, y)];
    EXPECT_EQ(counts[kNight.first + 4] + counts[kNight.first + 5], 64 * 32) << "one ramp's neighbours";
    EXPECT_NEAR(counts[kNight.first + 5] / float(64 * 32), 0.25f, 0.04f);
    for (int x = 0; x < 64; ++x) EXPECT_EQ(im.at(x, 40), Quantize(Mix(a, b, 0.25f)));

    // A long gradient over four steps of the ramp: the rows halfway between
    // two entries are a mix of both, not the edge of a band.
    Canvas g(64, 256);
    g.VerticalGradient(0, 0, 64, 256, Entry(kNight.first + 2), Entry(kNight.first + 6));
    const IndexImage gi = ToImage(g, 0, 0);
    for (int y = 0; y < 256; ++y) {
        int mixed = 0;
        for (int x = 0; x < 64; ++x) {
            const int e = gi.at(x, y);
            ASSERT_TRUE(e >= kNight.first && e < kNight.first + kNight.count) << y;
            mixed += e != gi.at(0, y);
        }
        if (y % 64 == 32) {
            EXPECT_GT(mixed, 0) << "row " << y << " between two entries is a mix";
        }
    }
}

TEST(WritersTest, FlatRecordHoldsAnImageOrRefusesIt) {
    IndexImage small(8, 3, 40);
    small.x = 100;
    small.y = 200;
    small.at(0, 1) = kTransparent;
    std::vector<uint8_t> record(1152);
    ASSERT_TRUE(FlatRecord(small, record.data(), 1152));
    const CoreSprite* s = reinterpret_cast<const CoreSprite*>(record.data());
    EXPECT_EQ(s->x(), 100);
    EXPECT_EQ(s->y(), 200);
    EXPECT_EQ(s->width(), 8);
    EXPECT_EQ(s->height(), 3);
    EXPECT_TRUE(SpriteCheckCodes(s));
    EXPECT_EQ(s->dataSize(), CodeBytes(small));
    // Noise does not fit: every pixel differs from its neighbour.
    IndexImage noisy(40, 40);
    for (int i = 0; i < 1600; ++i) noisy.pixels[i] = static_cast<uint8_t>(2 + i % 200);
    EXPECT_FALSE(FlatRecord(noisy, record.data(), 1152));
}

TEST_F(PicturesTest, PcxBytesDecodeThroughTheGamesReader) {
    IndexImage img(70, 2, 9);
    img.at(3, 0) = 0xC5;  // a single pixel above 0xC0
    for (int x = 0; x < 70; ++x) img.at(x, 1) = static_cast<uint8_t>(x * 3);
    const std::vector<uint8_t> bytes = PcxBytes(img);
    ASSERT_GT(bytes.size(), 128u + 769u);
    EXPECT_EQ(bytes[bytes.size() - 769], 0x0C);
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("lxdassets-" + std::to_string(::getpid()) + ".pcx"))
                                 .string();
    ASSERT_TRUE(WriteBytes(path, bytes));
    std::vector<uint8_t> holder(kPcxFileHolderSize);
    std::vector<uint8_t> pixels(70 * 2, 0);
    Port port{};
    port.width = 70;
    port.height = 2;
    port.RowBytes = 70;
    port.BaseAddr = pixels.data();
    ASSERT_EQ(pcxload(path.c_str(), &port, holder.data()), 1);
    std::filesystem::remove(path);
    EXPECT_EQ(pixels, img.pixels);
}
