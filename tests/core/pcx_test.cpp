// PCX pictures: the line coder, the writer's clipping and file layout, the
// readers' bounds, and write-then-read round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core.h"
#include "corepcx.h"
#include "fakeplatform.h"
#include "testports.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A memory port over its own pixels, any size.
struct TestPort {
    std::vector<uint8_t> pixels;
    Port port{};
    TestPort(int w, int h, uint8_t fill = 0) : pixels(static_cast<size_t>(w) * h, fill) {
        port.hdc = 1;
        port.width = static_cast<int16_t>(w);
        port.height = static_cast<int16_t>(h);
        // Rows have no padding, which is why at() can step by the width.
        port.RowBytes = static_cast<int16_t>(w);
        port.rect = {0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)};
        // Points into this object's own vector, so a copied TestPort would still draw into the
        // first one's pixels. The tests build each one in place.
        port.BaseAddr = pixels.data();
    }
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * port.width + x]; }
};

// The fake file store holds contents as strings. Both conversions go by length, so zero bytes
// inside a picture survive.
std::string Str(const Bytes& b) { return std::string(b.begin(), b.end()); }
Bytes Raw(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Low byte first, as PCX headers store their numbers: 640 becomes 0x80, 0x02.
void Put16(Bytes& b, size_t at, int v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Sign-extends, so 0xFF, 0xFF reads back as -1 and not 65535.
int Get16(const Bytes& b, size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); }

// A PCX file image from its parts: header with the given corners, the coded
// data as given, the marker and a palette whose entry i is (i, 255 - i, i / 2).
Bytes PcxFile(int xmin, int ymin, int xmax, int ymax, const Bytes& data, uint8_t marker = 12,
              int bytesPerLine = -1) {
    // Header bytes not set below stay zero.
    Bytes b(kPcxHeaderSize, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    Put16(b, 4, xmin);
    Put16(b, 6, ymin);
    Put16(b, 8, xmax);
    Put16(b, 10, ymax);
    b[65] = 1;
    // Corners are inclusive, hence the + 1: 10 to 12 is 3 pixels. A caller can pass another value
    // to show that the reader ignores this field.
    Put16(b, 66, bytesPerLine < 0 ? xmax - xmin + 1 : bytesPerLine);
    Put16(b, 68, 1);
    b.resize(kPcxHeaderSize + data.size());
    std::copy(data.begin(), data.end(), b.begin() + kPcxHeaderSize);
    // The marker byte is written whatever its value, so the file is always the header, the data
    // and 769 bytes more.
    b.push_back(marker);
    for (int i = 0; i < 256; ++i) {
        b.push_back(static_cast<uint8_t>(i));
        b.push_back(static_cast<uint8_t>(255 - i));
        b.push_back(static_cast<uint8_t>(i / 2));
    }
    return b;
}

class PcxTest : public ::testing::Test {
protected:
    FakePlatform fp;
    std::vector<uint8_t> holder = std::vector<uint8_t>(kPcxFileHolderSize);

    void SetUp() override {
        // The same buffer serves as the global work area and as the holder the tests pass to
        // pcxload.
        gGeneralArea = holder.data();
        // The three channels follow different formulas, so swapped channels show up: entry 0 is
        // (0, 85, 255).
        for (int i = 0; i < 256; ++i)
            gamepalette.colors[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i ^ 0x55),
                                     static_cast<uint8_t>(255 - i), 1};
    }
    // The buffer dies with the fixture, so the global must not keep pointing at it.
    void TearDown() override { gGeneralArea = nullptr; }
    Bytes File(const std::string& name) { return Raw(fp.files.Get(name)); }
};

// A byte with its top two bits set is a count, 0xC0 plus the run length, and the value follows it.
// That leaves six bits, so a run stops at 63, and a lone value of 0xC0 or more needs a count of 1
// or it would be read as a count itself.
TEST(PCXCodeLine, RunsOfAtMost63AndHighValuesAlwaysCounted) {
    struct Case {
        const char* what;
        Bytes line;
        Bytes coded;
    };
    // 640 is ten runs of 63 and one of 10, so ten pairs 0xFF, 0x05 and then 0xC0 + 10 = 0xCA,
    // 0x05.
    Bytes ten;
    for (int i = 0; i < 10; ++i) ten.insert(ten.end(), {0xFF, 0x05});
    ten.insert(ten.end(), {0xCA, 0x05});
    // The two cases of 64 differ in the leftover pixel after a run of 63: a 7 goes out bare, while
    // 0xC5 needs its own count 0xC1.
    const Case cases[] = {
        {"640 equal pixels", Bytes(640, 0x05), ten},
        {"single 0xC0", {0xC0}, {0xC1, 0xC0}},
        {"two 0xC0", {0xC0, 0xC0}, {0xC2, 0xC0}},
        {"single low value", {0xBF}, {0xBF}},
        {"pair of low values", {0x3F, 0x3F}, {0xC2, 0x3F}},
        {"mixed", {1, 2, 2, 0xFF}, {0x01, 0xC2, 0x02, 0xC1, 0xFF}},
        {"64 low equal", Bytes(64, 7), {0xFF, 0x07, 0x07}},
        {"64 high equal", Bytes(64, 0xC5), {0xFF, 0xC5, 0xC1, 0xC5}},
    };
    for (const Case& c : cases) {
        // Coding at worst doubles a line, when each pixel is a lone high value, so twice the
        // length is enough room.
        Bytes out(2 * c.line.size() + 2);
        int32_t n = PCXCodeLine(c.line.data(), static_cast<int32_t>(c.line.size()), out.data());
        out.resize(n);
        EXPECT_EQ(out, c.coded) << c.what;
    }
}

TEST_F(PcxTest, FullScreenSaveIsHeaderLinesAndPalette) {
    TestPort src(640, 480);
    // Each row holds one value, and neighbouring rows differ, so the place where a line begins can
    // be checked below.
    for (int y = 0; y < 480; ++y) std::memset(&src.pixels[y * 640], y & 0x3F, 640);
    ASSERT_EQ(PCXSave("shot0.pcx", &src.port, 0, 0, 640, 480), 1);
    Bytes f = File("shot0.pcx");
    // Every line is ten runs of 63 and one of 10: 22 bytes.
    ASSERT_EQ(f.size(), 128u + 480u * 22u + 769u);
    EXPECT_EQ(Bytes(f.begin(), f.begin() + 4), (Bytes{10, 5, 1, 8}));
    EXPECT_EQ(Get16(f, 4), 0);
    EXPECT_EQ(Get16(f, 6), 0);
    EXPECT_EQ(Get16(f, 8), 639);
    EXPECT_EQ(Get16(f, 10), 479);
    EXPECT_EQ(f[65], 1);
    EXPECT_EQ(Get16(f, 66), 640);
    EXPECT_EQ(Get16(f, 68), 1);
    // Spot checks that header bytes outside the fields above are written as zero and not left as
    // whatever the buffer held.
    for (size_t i : {12u, 14u, 16u, 63u, 64u, 70u, 72u, 74u, 127u}) EXPECT_EQ(f[i], 0) << i;
    // Row 1 starts 22 bytes into the data with a full run of its value, 1.
    EXPECT_EQ(Bytes(f.begin() + 128 + 22, f.begin() + 128 + 24), (Bytes{0xFF, 0x01}));
    // The palette is found from the end of the file: 768 bytes of colours with the marker 12 just
    // before them.
    const size_t pal = f.size() - 768;
    EXPECT_EQ(f[pal - 1], 12);
    for (int i : {0, 1, 200, 255}) {
        EXPECT_EQ(f[pal + 3 * i], gamepalette.colors[i].red);
        EXPECT_EQ(f[pal + 3 * i + 1], gamepalette.colors[i].green);
        EXPECT_EQ(f[pal + 3 * i + 2], gamepalette.colors[i].blue);
    }
}

TEST_F(PcxTest, SaveClipsTheRectangleToThePort) {
    TestPort src(640, 480);
    // A step right changes the value by 7 and a step down by 1, so a picture cut one column or row
    // off fails the comparison.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) src.pixels[y * 640 + x] = static_cast<uint8_t>(x * 7 + y);
    // The start is moved into the port first, then the size is cut to what is left from there.
    // With x = 700 the start becomes 639, and 640 - 639 leaves one column. With x = -5 the start
    // becomes 0 and the width of 10 still fits, so nothing is lost. Width and height are not
    // treated alike: a width of 0 becomes 1, but a height of 0 or less is refused.
    struct Case {
        int16_t x, y, w, h;
        int32_t result;
        int savedW, savedH, fromX, fromY;
    } cases[] = {
        {600, 0, 100, 10, 1, 40, 10, 600, 0},  // cut at the right edge
        {0, 0, 0, 10, 1, 1, 10, 0, 0},         // width 0 saves one column
        {10, 20, 5, 0, 0, 0, 0, 0, 0},         // height 0: nothing
        {0, 0, 10, -3, 0, 0, 0, 0, 0},
        {-5, 0, 10, 10, 1, 10, 10, 0, 0},     // moved to 0, not shortened
        {700, 0, 10, 10, 1, 1, 10, 639, 0},   // moved onto the last column
        {0, 470, 10, 20, 1, 10, 10, 0, 470},  // cut at the bottom
        {0, 900, 10, 20, 1, 10, 1, 0, 479},   // moved onto the last row
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "clip" + std::to_string(n++) + ".pcx";
        EXPECT_EQ(PCXSave(name.c_str(), &src.port, c.x, c.y, c.w, c.h), c.result) << name;
        if (c.result == 0) {
            // A refused save must not leave an empty file behind.
            EXPECT_FALSE(fp.files.Has(name)) << name;
            continue;
        }
        Bytes f = File(name);
        // The saved corners start again from 0, wherever the rectangle was: the cut from x = 600
        // has its right corner at 39, for 40 columns.
        EXPECT_EQ(Get16(f, 8) + 1, c.savedW) << name;
        EXPECT_EQ(Get16(f, 10) + 1, c.savedH) << name;
        TestPort back(c.savedW, c.savedH);
        ASSERT_EQ(pcxload(name.c_str(), &back.port, holder.data()), 1);
        for (int y = 0; y < c.savedH; ++y)
            for (int x = 0; x < c.savedW; ++x)
                ASSERT_EQ(back.at(x, y), src.at(c.fromX + x, c.fromY + y)) << name;
    }
}

// All eight pixels are equal, so coding them as one stretch would give 0xC8, 9. Each line must be
// coded by itself, since readers decode line by line.
TEST_F(PcxTest, RunsNeverCrossALineEnd) {
    TestPort src(4, 2, 9);
    ASSERT_EQ(PCXSave("two.pcx", &src.port, 0, 0, 4, 2), 1);
    Bytes f = File("two.pcx");
    // Drops the 128 header bytes and the 769 of marker and palette, leaving just the coded lines.
    EXPECT_EQ(Bytes(f.begin() + 128, f.end() - 769), (Bytes{0xC4, 9, 0xC4, 9}));
}

TEST_F(PcxTest, FailedWriteGivesZero) {
    TestPort src(8, 8);
    fp.files.failIoFor = "broken";
    // The rectangle is a valid one, so the 0 comes from the failed write and not from clipping.
    EXPECT_EQ(PCXSave("broken.pcx", &src.port, 0, 0, 8, 8), 0);
}

TEST_F(PcxTest, WriteThenReadGivesTheSamePictureAndPalette) {
    // A fixed seed, so a failure repeats with the same pictures.
    std::mt19937 rng(9);
    // Widths of 63, 64 and 127 sit at the limit of a run: exactly one, one and a pixel, two and a
    // pixel.
    struct Size {
        int w, h;
    } sizes[] = {{1, 1}, {2, 3}, {63, 2}, {64, 5}, {127, 9}, {320, 200}, {640, 480}};
    for (const Size& s : sizes) {
        TestPort src(s.w, s.h);
        // Long runs, short runs and single high values mixed.
        for (size_t i = 0; i < src.pixels.size(); ++i)
            src.pixels[i] = (rng() % 3 == 0) ? static_cast<uint8_t>(rng())
                                             : static_cast<uint8_t>(0xC0 + (i / 50) % 64);
        CorePal saved = gamepalette;
        ASSERT_EQ(
            PCXSave("rt.pcx", &src.port, 0, 0, static_cast<int16_t>(s.w), static_cast<int16_t>(s.h)), 1);
        // With the palette wiped and the target filled with 0x11, a match can come only from what
        // the file held. The flag of 1 checked below must likewise be set by the loader, since the
        // file has no place for it.
        std::memset(&gamepalette, 0, sizeof(gamepalette));
        TestPort back(s.w, s.h, 0x11);
        ASSERT_EQ(pcxload("rt.pcx", &back.port, holder.data()), 1);
        EXPECT_EQ(back.pixels, src.pixels) << s.w << "x" << s.h;
        for (int i = 0; i < 256; ++i) {
            ASSERT_EQ(gamepalette.colors[i].red, saved.colors[i].red);
            ASSERT_EQ(gamepalette.colors[i].green, saved.colors[i].green);
            ASSERT_EQ(gamepalette.colors[i].blue, saved.colors[i].blue);
            ASSERT_EQ(gamepalette.colors[i].flag, 1);
        }
    }
}

// The size comes from the corners: 12 - 10 + 1 = 3 wide and 5 - 4 + 1 = 2 high. Trusting the 999
// would run past the data.
TEST_F(PcxTest, ReaderTakesTheCornersNotBytesPerLine) {
    // 3 by 2 from corners 10..12, 4..5, with BytesPerLine saying 999.
    fp.files.Put("c.pcx", Str(PcxFile(10, 4, 12, 5, {1, 2, 3, 0xC3, 4}, 12, 999)));
    TestPort port(5, 3, 0xEE);
    ASSERT_EQ(pcxload("c.pcx", &port.port, holder.data()), 1);
    // The picture lands at the port's top left, not at its own corner 10, 4. The second line
    // starts at pixel 5 because the port's row is 5 wide, and the pixels beyond the picture keep
    // 0xEE.
    EXPECT_EQ(port.pixels, (Bytes{1, 2, 3, 0xEE, 0xEE, 4, 4, 4, 0xEE, 0xEE,  //
                                  0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(gamepalette.colors[7].green, 248);
}

TEST_F(PcxTest, PaletteIsTheLast768BytesWithOrWithoutTheMarker) {
    fp.files.Put("m.pcx", Str(PcxFile(0, 0, 0, 0, {5}, 0x00)));
    TestPort port(1, 1);
    ASSERT_EQ(pcxload("m.pcx", &port.port, holder.data()), 1);
    EXPECT_EQ(port.pixels[0], 5);
    EXPECT_EQ(gamepalette.colors[200].red, 200);
    // Green and blue tell the file's palette from the fixture's, whose entry 200 is (200, 157,
    // 55). Red is 200 in both and would not show the difference.
    EXPECT_EQ(gamepalette.colors[200].green, 55);
    EXPECT_EQ(gamepalette.colors[200].blue, 100);
}

TEST_F(PcxTest, ReaderStaysInsideThePortAndTheData) {
    // Lines are cut at the port's right edge and dropped below its last row, and decoding stops
    // where the marker begins. In the count byte case the next byte in the file is the marker, 12;
    // a reader going one byte too far would draw two pixels of 12 in the second row. A run may
    // pass the end of the picture's line as long as it stays in the port: with a width of 2, a run
    // of 3 fills three pixels, and the next line still starts on its own row.
    struct Case {
        const char* what;
        Bytes file;
        Bytes port;  // a 4 by 2 port that starts as 0xEE
    } cases[] = {
        {"wider and taller than the port",
         PcxFile(0, 0, 7, 2, {0xC8, 1, 0xC8, 2, 0xC8, 3}),
         {1, 1, 1, 1, 2, 2, 2, 2}},
        {"data ends after the first line",
         PcxFile(0, 0, 3, 1, {0xC4, 6}),
         {6, 6, 6, 6, 0xEE, 0xEE, 0xEE, 0xEE}},
        {"data ends inside a count byte",
         PcxFile(0, 0, 3, 1, {7, 7, 7, 7, 0xC2}),
         {7, 7, 7, 7, 0xEE, 0xEE, 0xEE, 0xEE}},
        {"a run crossing the line's end is not cut",
         PcxFile(0, 0, 1, 1, {0xC3, 7, 1, 2}),
         {7, 7, 7, 0xEE, 1, 2, 0xEE, 0xEE}},
        {"run longer than the whole port",
         PcxFile(0, 0, 3, 1, {0xFF, 3}),
         {3, 3, 3, 3, 0xEE, 0xEE, 0xEE, 0xEE}},
        {"inverted corners decode nothing", PcxFile(5, 0, 2, 1, {1, 2, 3}), Bytes(8, 0xEE)},
    };
    for (const Case& c : cases) {
        fp.files.Put("b.pcx", Str(c.file));
        // Guard bytes around the port's memory catch any stray write.
        std::vector<uint8_t> mem(4 * 2 + 64, 0xAB);
        TestPort port(4, 2, 0xEE);
        // The port is pointed at the middle of the guarded block, so its own vector serves just to
        // supply the starting 0xEE bytes.
        std::memcpy(mem.data() + 32, port.pixels.data(), 8);
        port.port.BaseAddr = mem.data() + 32;
        ASSERT_EQ(pcxload("b.pcx", &port.port, holder.data()), 1) << c.what;
        EXPECT_EQ(Bytes(mem.begin() + 32, mem.begin() + 40), c.port) << c.what;
        for (size_t i = 0; i < mem.size(); ++i) {
            if (i < 32 || i >= 40) {
                ASSERT_EQ(mem[i], 0xAB) << c.what << " byte " << i;
            }
        }
    }
}

// Flipped bytes can give huge, negative or inverted sizes and wrong run lengths. The file keeps
// its length, so it passes the loader's size check, and the decoder has to cope: it must return 1
// and leave the guards alone. What it draws inside the port is not checked.
TEST_F(PcxTest, RandomlyDamagedFilesStayInsideThePort) {
    TestPort src(37, 23);
    std::mt19937 rng(2);
    for (auto& p : src.pixels) p = static_cast<uint8_t>(rng() % 4 == 0 ? rng() : 0xC7);
    ASSERT_EQ(PCXSave("good.pcx", &src.port, 0, 0, 37, 23), 1);
    const Bytes good = File("good.pcx");
    for (int run = 0; run < 300; ++run) {
        Bytes f = good;
        int flips = 1 + static_cast<int>(rng() % 6);
        for (int i = 0; i < flips; ++i) {
            // The corners are hit more often than their share.
            size_t at = rng() % 2 ? 4 + rng() % 8 : rng() % f.size();
            f[at] = static_cast<uint8_t>(rng());
        }
        fp.files.Put("bad.pcx", Str(f));
        std::vector<uint8_t> mem(40 * 30 + 64, 0xAB);
        // Larger than the 37 by 23 picture, so a damaged size has room to draw wrongly inside the
        // port before it meets a guard.
        TestPort port(40, 30);
        port.port.BaseAddr = mem.data() + 32;
        ASSERT_EQ(pcxload("bad.pcx", &port.port, holder.data()), 1) << run;
        // Checks both guards at once, walking inward 32 bytes from each end.
        for (size_t i = 0; i < 32; ++i) {
            ASSERT_EQ(mem[i], 0xAB) << run;
            ASSERT_EQ(mem[mem.size() - 1 - i], 0xAB) << run;
        }
    }
}

TEST_F(PcxTest, OrientationOnePlacesTheFirstLineAtTheBottom) {
    fp.files.Put("o.pcx", Str(PcxFile(0, 0, 1, 2, {1, 1, 2, 2, 3, 3})));
    TestPort port(2, 3);
    // Orientation is a global that outlives the test, so it is put back to -1 right after the
    // load. Left at 1, it would turn the pictures of later tests upside down.
    Orientation = 1;
    pcxload("o.pcx", &port.port, holder.data());
    Orientation = -1;
    EXPECT_EQ(port.pixels, (Bytes{3, 3, 2, 2, 1, 1}));
}

TEST_F(PcxTest, FileSizesTheBufferCannotHoldAreFatal) {
    // Makes a 1 by 1 picture of an exact file size by padding the data; the pixels after the first
    // are never needed. The smallest total it can make is 128 + 769 = 897 bytes.
    auto sized = [](size_t total) {
        Bytes data(total - 128 - 769, 1);  // single pixels of 1
        return PcxFile(0, 0, 0, 0, data);
    };
    // Both limits are tested on each side: the buffer size loads and one byte more does not, 896
    // bytes load and 895 do not. The marker is not counted in the lower limit, so a file of just
    // header and palette passes.
    struct Case {
        const char* what;
        size_t size;
        bool loads;
    } cases[] = {
        {"exactly the buffer", kPcxFileHolderSize, true},
        {"one byte more than the buffer", kPcxFileHolderSize + 1, false},
        {"header and palette only", 128 + 768, true},
        {"shorter than header and palette", 128 + 767, false},
        {"a header alone", 128, false},
        {"empty", 0, false},
    };
    for (const Case& c : cases) {
        // Sizes too small for the builder are plain zero bytes. At 896 that still reads as a
        // picture, with corners 0, 0 to 0, 0 and no data.
        Bytes f = c.size >= 128 + 769 ? sized(c.size) : Bytes(c.size, 0);
        if (c.size == 128 + 768) f = Bytes(128 + 768, 0);
        ASSERT_EQ(f.size(), c.size);
        fp.files.Put("size.pcx", Str(f));
        // All cases share one fake platform, so the boxes of the case before must go or the count
        // of 1 below would be wrong.
        fp.msgbox.boxes.clear();
        TestPort port(1, 1);
        if (c.loads) {
            EXPECT_EQ(pcxload("size.pcx", &port.port, holder.data()), 1) << c.what;
            EXPECT_TRUE(fp.msgbox.boxes.empty()) << c.what;
        } else {
            // In the tests a fatal error throws FakeExit instead of ending the program, so the
            // message can be looked at afterwards.
            EXPECT_THROW(pcxload("size.pcx", &port.port, holder.data()), FakeExit) << c.what;
            ASSERT_EQ(fp.msgbox.boxes.size(), 1u) << c.what;
            EXPECT_EQ(fp.msgbox.boxes[0].title, "FERRUN - ERROR");
            EXPECT_EQ(fp.msgbox.boxes[0].text, "(E0) - Error Reading File:size.pcx") << c.what;
        }
        // Holds for the fatal cases too: the file must be closed before the error is raised.
        EXPECT_EQ(fp.files.openCount(), 0) << c.what;
    }
}

TEST_F(PcxTest, MissingFileIsFatal) {
    TestPort port(1, 1);
    EXPECT_THROW(pcxload("nothere.pcx", &port.port, holder.data()), FakeExit);
    ASSERT_EQ(fp.msgbox.boxes.size(), 1u);
    // A missing file has its own text, different from the one for a file of a bad size.
    EXPECT_EQ(fp.msgbox.boxes[0].text, "(E0) - Cannot find file:nothere.pcx");
}

TEST_F(PcxTest, TransparentLoaderKeepsThePortWhereThePictureHoldsZero) {
    // Decodes to 0 0 4 0 5 5. The three zeros leave the port's 9 in place, whether they come from
    // a run or stand alone.
    fp.files.Put("t.pcx", Str(PcxFile(0, 0, 5, 0, {0xC2, 0, 4, 0, 0xC2, 5})));
    TestPort port(6, 1, 9);
    CorePal before = gamepalette;
    ASSERT_EQ(TransparentPCXLoad("t.pcx", &port.port, holder.data()), 1);
    EXPECT_EQ(port.pixels, (Bytes{9, 9, 4, 9, 5, 5}));
    // The file's palette differs from the fixture's, with a green of 254 against 84 at entry 1, so
    // loading it would show here.
    EXPECT_EQ(std::memcmp(&before, &gamepalette, sizeof(before)), 0);
}

TEST_F(PcxTest, SecondLayoutReadsSpriteCodesWithoutEndCodes) {
    // Two colours, 5 by 2: row 0 = run of 3 of colour 4, literal 7 8;
    // row 1 = skip 2, run of 3 of colour 1.
    Bytes f = {2,    0, 10,   20, 30, 40, 50, 60, 5, 0, 2, 0,  //
               0x03, 4, 0x82, 7,  8,                           //
               0x80, 2, 0x03, 1};
    fp.files.Put("p.pix", Str(f));
    TestPort port(5, 2, 0xEE);
    ASSERT_EQ(LoadPIX("p.pix", &port.port), 1);
    EXPECT_EQ(port.pixels, (Bytes{4, 4, 4, 7, 8, 0xEE, 0xEE, 1, 1, 1}));
    EXPECT_EQ(gPixNrColors, 2);
    EXPECT_EQ(gPixColors[1][2], 60);
    EXPECT_EQ(gPixWidth, 5);
    EXPECT_EQ(gPixHeight, 2);

    // Cut short, or claiming more colours than exist: nothing outside the
    // port or the data is touched.
    f.resize(15);
    fp.files.Put("short.pix", Str(f));
    TestPort port2(5, 2, 0xEE);
    EXPECT_EQ(LoadPIX("short.pix", &port2.port), 1);
    EXPECT_EQ(port2.pixels, (Bytes{4, 4, 4, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    // 0x01, 0x01 is 257 colours, one more than a palette holds, so the file is refused with 0.
    fp.files.Put("many.pix", Str(Bytes{0x01, 0x01, 0, 0, 0}));
    EXPECT_EQ(LoadPIX("many.pix", &port2.port), 0);
}

// The older loaders work through `pic` and the data folder's pic\ folder.
class OlderLoaderTest : public ::testing::Test {
protected:
    FakePlatform fp;
    TestPorts ports;
    TestPort picture{640, 480};

    void SetUp() override {
        ASSERT_TRUE(fp.screen.Open(640, 480, "test"));
        InitGodPalette();
        // Squares of 16 pixels with values from 2 to 101. They can't be confused with the 0xEE of
        // Mark() or the 1 that ClearPicture fills with.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                picture.pixels[y * 640 + x] = static_cast<uint8_t>(2 + (x / 16 + y / 16) % 100);
        for (int i = 0; i < 256; ++i)
            gamepalette.colors[i] = {static_cast<uint8_t>(i), 0, static_cast<uint8_t>(255 - i), 1};
        ASSERT_EQ(PCXSave("\\lexidome\\pic\\testdia.pcx", &picture.port, 0, 0, 640, 480), 1);
        // The file now holds the palette, so the one in memory is cleared; colours seen later must
        // come from loading.
        std::memset(&gamepalette, 0, sizeof(gamepalette));
        fadedIn = 0;
        gInDialog = 0;
        // These globals carry over from test to test. -1 is no picture's number, so noting 0 or 1
        // is visible.
        gLastPicLoaded = -1;
        shownPicture = -1;
        Mark();
    }
    void TearDown() override {
        gInDialog = 0;
        // Undoes the InitGodPalette of SetUp, so the next test can start from nothing.
        DeleteGodPalette();
    }

    // Every destination starts as 0xEE.
    void Mark() {
        std::memset(fp.screen.Frame(), 0xEE, 640 * 480);
        for (auto* mem : {&ports.pristineMem, &ports.workMem, &ports.buttonMem})
            std::fill(mem->begin(), mem->end(), 0xEE);
    }
    // Whether a port of the given row width holds the picture in its
    // 640 by 480 game area (spot checks at the corners and the middle).
    bool HoldsPicture(const uint8_t* base, int rowBytes) {
        // The five spots hold 2, 41, 31, 70 and 35. As they all differ, a shifted or flipped
        // picture is not taken for the right one.
        for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}, {333, 222}})
            if (base[y * rowBytes + x] != picture.at(x, y)) return false;
        return true;
    }
    bool OnScreen() { return HoldsPicture(fp.screen.Frame(), fp.screen.Pitch()); }
    bool InWork() { return HoldsPicture(ports.workMem.data(), 640); }
    bool InPristine() { return HoldsPicture(ports.pristineMem.data(), 640); }
    // The button port's rows are 800 bytes wide, so the picture fills just the left 640 of each.
    bool InButton() { return HoldsPicture(ports.buttonMem.data(), 800); }
};

TEST_F(OlderLoaderTest, LoadPICSendsThePictureWhereAsked) {
    // Each row lists all four targets, so a picture sent somewhere it was not asked for fails as
    // well. A number with no target, like 9, still loads into pic and returns 1.
    struct Case {
        int16_t whereto;
        bool screen, work, pristine, button;
    } cases[] = {
        {0, true, false, false, false}, {1, true, true, true, false},   {2, false, true, false, false},
        {3, false, false, true, false}, {4, false, false, false, true}, {9, false, false, false, false},
    };
    // Just the bare name; the loader adds the folder and the extension that SetUp saved the file
    // under.
    std::snprintf(picfilename, sizeof(picfilename), "testdia");
    for (const Case& c : cases) {
        Mark();
        EXPECT_EQ(LoadPIC(c.whereto), 1);
        EXPECT_TRUE(HoldsPicture(ports.picMem.data(), 640)) << c.whereto;
        EXPECT_EQ(OnScreen(), c.screen) << c.whereto;
        EXPECT_EQ(InWork(), c.work) << c.whereto;
        EXPECT_EQ(InPristine(), c.pristine) << c.whereto;
        EXPECT_EQ(InButton(), c.button) << c.whereto;
        // Entry 10 was saved with a blue of 255 - 10, so the file's palette has replaced the
        // cleared one.
        EXPECT_EQ(gamepalette.colors[10].blue, 245);
    }
}

TEST_F(OlderLoaderTest, LoadPictureNotesTheNumberUnlessACoreDialogIsOpen) {
    LoadPicture(1);
    EXPECT_TRUE(OnScreen());
    EXPECT_TRUE(InWork());
    EXPECT_TRUE(InPristine());
    EXPECT_EQ(fadedIn, 1);
    EXPECT_EQ(gLastPicLoaded, 1);
    EXPECT_EQ(shownPicture, 1);

    // Cleared by hand, so that a fade started by LoadHiddenPicture would be seen.
    fadedIn = 0;
    gInDialog = 1;
    Mark();
    LoadHiddenPicture(0);
    EXPECT_TRUE(InWork());
    EXPECT_EQ(fadedIn, 0) << "no fade";
    EXPECT_EQ(gLastPicLoaded, 1) << "kept while a core dialog is open";
    // The two numbers part here: shownPicture follows each load, while gLastPicLoaded stays on the
    // picture from before the dialog.
    EXPECT_EQ(shownPicture, 0);

    // Numbers outside the table load nothing.
    Mark();
    // The count is the first number past the table, as pictures are numbered from 0.
    EXPECT_EQ(GetPIC(kPictureNameCount, 1), 0);
    EXPECT_FALSE(OnScreen());
    EXPECT_EQ(GetPIC(0, 2), 1);
    EXPECT_TRUE(InWork());
    EXPECT_FALSE(OnScreen());
}

TEST_F(OlderLoaderTest, ClearPictureAndLoadPicToPort) {
    ClearPicture();
    // The first and last bytes show that the fill covers whole ports, 512 rows of work and 960 of
    // pristine, and not just the 480 rows of the game area.
    EXPECT_EQ(ports.workMem[0], 1);
    EXPECT_EQ(ports.workMem[640 * 512 - 1], 1);
    EXPECT_EQ(ports.pristineMem[640 * 960 - 1], 1);
    EXPECT_EQ(fp.screen.Frame()[640 * 480 - 1], 1);
    EXPECT_EQ(fadedIn, 1);

    Mark();
    EXPECT_EQ(LoadPicToPort("testdia", &button), 1);
    EXPECT_TRUE(InButton());
    // Byte 640 is the first one right of the picture in the top row, so it must keep its mark.
    EXPECT_EQ(ports.buttonMem[640], 0xEE) << "only the game area is copied";
    EXPECT_FALSE(OnScreen());
}

}  // namespace
