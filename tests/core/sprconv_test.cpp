// The converter from FLIC frames to a sprite file.
#include <string>
#include <vector>

#include "coreflic.h"
#include "corespr.h"
#include "coretest.h"
#include "flicwrite.h"
#include "sprfixture.h"

namespace {

// Differs from every pixel WriteFlic draws: block pixels are 40 + x + y, so 45 at the least, and
// the frame is 9.
constexpr uint8_t kBg = 3;

class Converter : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        OpenPorts();
        SpriteInit();
    }
    // A 32 by 16 animation on the background colour; frame i holds a block
    // of i + 2 by 3 pixels at column 4 i, row 5, framed when asked.
    void WriteFlic(int frames, bool framed, bool emptyLast = false) {
        std::vector<FlicFrame> list;
        for (int i = 0; i < frames; ++i) {
            FlicFrame f;
            f.pixels.assign(32 * 16, kBg);
            if (!(emptyLast && i == frames - 1)) {
                // Block i starts at column 4 i, so with four frames the blocks are 2, 3, 4 and 5
                // pixels wide at columns 0, 4, 8 and 12.
                const int x0 = 4 * i, w = i + 2;
                for (int y = 5; y < 8; ++y)
                    for (int x = x0; x < x0 + w; ++x)
                        f.pixels[y * 32 + x] = static_cast<uint8_t>(40 + x + y);
                if (framed) {
                    for (int x = x0 - 1; x <= x0 + w; ++x)
                        f.pixels[4 * 32 + x] = f.pixels[8 * 32 + x] = 9;
                    for (int y = 4; y <= 8; ++y)
                        f.pixels[y * 32 + x0 - 1] = f.pixels[y * 32 + x0 + w] = 9;
                }
            }
            // Only the first frame carries a palette; the later ones leave theirs empty.
            if (i == 0) f.palette.assign(768, 0);
            list.push_back(f);
        }
        std::vector<uint8_t> bytes;
        // An ASSERT leaves only the function it stands in, which must return void. A failure here
        // ends the helper, not the test that called it.
        ASSERT_EQ(FlicEncode(32, 16, 70, list, bytes), 1);
        fake.files.Put(base_ + ".flc", std::string(bytes.begin(), bytes.end()));
    }
    std::string base_ = "conv";
};

TEST_F(Converter, OneSpritePerFrameCutToItsBox) {
    WriteFlic(4, true);
    // One dx for each frame taken, not for each frame of the animation: frame 2 gets 7, frame 4
    // gets 9.
    const int16_t dx[] = {7, 8, 9};
    const std::string flc = base_ + ".flc", spr = base_ + ".spr";
    // Frames count from one and both ends are included, so 2 to 4 gives three sprites. The 1 after
    // the background takes one pixel off each side of the box, which here is the drawn frame of
    // colour 9.
    ASSERT_EQ(SpriteFileCreate(flc.c_str(), spr.c_str(), 2, 4, kBg, 1, dx, nullptr), 1);
    int32_t id = -1, count = 0;
    ASSERT_EQ(SpriteFileOpen(spr.c_str(), &id, &count), 1);
    ASSERT_EQ(count, 3);
    // Two words for each sprite, offset then size, so three sprites need 24 bytes.
    std::vector<uint32_t> index(6);
    ASSERT_EQ(SpriteFileLoadIndex(id, index.data(), nullptr, 24), 1);
    std::vector<uint8_t> buffer(4096);
    CoreSprite* ptrs[3];
    ASSERT_EQ(
        SpriteFileBlockLoad(id, 0, 2, reinterpret_cast<CoreSprite*>(buffer.data()), ptrs, nullptr, 4096),
        1);
    for (int n = 0; n < 3; ++n) {
        const int i = n + 1;  // frame n + 2 holds block i
        CoreSprite* s = ptrs[n];
        // Frame 2 shows the trimming: block 1 spans columns 4 to 6 and rows 5 to 7, its frame
        // columns 3 to 7 and rows 4 to 8. The sprite must start at 4,5 and measure 3 by 3.
        EXPECT_EQ(s->x(), 4 * i);
        EXPECT_EQ(s->y(), 5);
        EXPECT_EQ(s->width(), i + 2);
        EXPECT_EQ(s->height(), 3);
        EXPECT_EQ(s->dx(), 7 + n);
        // The dy list was passed as null, which gives zero for each sprite.
        EXPECT_EQ(s->dy(), 0);
        TestPort p(32, 16, kBg);
        SpriteDrawXY(&p.port, s, s->x(), s->y());
        for (int y = 5; y < 8; ++y)
            for (int x = 4 * i; x < 4 * i + i + 2; ++x) EXPECT_EQ(p.at(x, y), 40 + x + y);
    }
    SpriteFileClose(id);
    // index[5] is the size of the last record with its 24-byte head, while gMaxSpriteSize counts
    // without the head.
    EXPECT_GE(gMaxSpriteSize, static_cast<int32_t>(index[5]) - 24);
}

TEST_F(Converter, RefusesEmptyFramesRangesAndBoxes) {
    const std::string flc = base_ + ".flc", spr = base_ + ".spr";
    WriteFlic(3, false, true);
    // A range whose first frame lies after its last.
    EXPECT_EQ(SpriteFileCreate(flc.c_str(), spr.c_str(), 2, 1, kBg, 0, nullptr, nullptr), 0);
    EXPECT_EQ(SpriteFileCreate(flc.c_str(), spr.c_str(), 1, 3, kBg, 0, nullptr, nullptr),
              0);  // all background
    EXPECT_EQ(SpriteFileCreate(flc.c_str(), spr.c_str(), 1, 4, kBg, 0, nullptr, nullptr),
              0);  // past the end
    // The same animation converts when the range stops before the empty third frame, so the
    // refusals above come from the ranges asked for and not from the input file.
    EXPECT_EQ(SpriteFileCreate(flc.c_str(), spr.c_str(), 1, 2, kBg, 0, nullptr, nullptr), 1);
    // Frame 1 is a 2 by 3 block: shrinking it by its one-pixel frame leaves
    // no column, which is refused rather than written as an empty line.
    EXPECT_EQ(SpriteFileCreate(flc.c_str(), spr.c_str(), 1, 1, kBg, 1, nullptr, nullptr), 0);
    EXPECT_EQ(SpriteFileCreate((base_ + ".none").c_str(), spr.c_str(), 1, 1, kBg, 0, nullptr, nullptr),
              0);
}

}  // namespace
