// The older whole-file sprite tables, object sets and fixed save slots.
#include <random>
#include <string>
#include <vector>

#include "coretest.h"
#include "corespr.h"
#include "sprfixture.h"

namespace {

// Random pictures are encoded into an old-style file image, stored in the fake file system and
// loaded by the core, and the ports it then draws are compared with the same source pixels. Sprite
// tables, save slots and object sets are globals of the core, so the fixture resets them before
// each test, and within a test the order of draws and erases matters. The last test takes another
// route: it writes a sprite file and loads that as an object set.
constexpr uint8_t kBg = 0;

void Put16(std::vector<uint8_t>& b, int16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
}

// A whole file: the offset table, then each picture as x, y, width, height,
// two offset bytes and rows of codes without end codes.
std::vector<uint8_t> WholeFile(const std::vector<TestSprite>& pics) {
    std::vector<std::vector<uint8_t>> bodies;
    for (const TestSprite& t : pics) {
        std::vector<uint8_t> body;
        // Position 3, 4 is what a draw at -999, -999 falls back to. The bytes 5 and 0xFE further
        // down come back as offsets 5 and -2, so they are read as signed.
        Put16(body, 3);
        Put16(body, 4);
        Put16(body, t.width);
        Put16(body, t.height);
        body.push_back(5);
        body.push_back(0xFE);
        std::vector<uint8_t> line(2 * t.width + 1);
        for (int y = 0; y < t.height; ++y) {
            const int32_t n = SpriteEncodeLine(t.pixels.data() + y * t.width, line.data(), t.width, kBg);
            body.insert(body.end(), line.begin(), line.begin() + n - 1);  // no end code
        }
        bodies.push_back(body);
    }
    std::vector<uint8_t> file;
    // Offsets count from the start of the file, low byte first. The first body follows the table,
    // so two pictures give 8, and the second offset is 8 plus the first body's size.
    uint32_t at = 4 * static_cast<uint32_t>(pics.size());
    for (const auto& body : bodies) {
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(at >> (8 * i)));
        at += static_cast<uint32_t>(body.size());
    }
    for (const auto& body : bodies) file.insert(file.end(), body.begin(), body.end());
    return file;
}

class OldSprites : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        OpenPorts();
        SpriteInit();
        ResetSpritePointers();
        ResetSpriteSavePointers();
        ResetObjectPointers();
        std::mt19937 rng(99);
        pics_ = {RandomSprite(rng, 12, 9, kBg), RandomSprite(rng, 50, 50, kBg)};
        // The second picture is wholly opaque: more pixels than a save slot.
        for (auto& px : pics_[1].pixels) px = static_cast<uint8_t>(px | 1);
        // WholeFile encodes from pixels, not from record, so the opaque second picture reaches the
        // file although its record still holds the earlier codes.
        const std::vector<uint8_t> file = WholeFile(pics_);
        fake.files.Put(path_, std::string(file.begin(), file.end()));
    }
    std::vector<TestSprite> pics_;
    std::string path_ = "old.spr";
};

TEST_F(OldSprites, LoadDrawSaveAndErase) {
    ASSERT_EQ(LoadSprite(path_.c_str(), 0), 1);
    EXPECT_EQ(gSpriteAreaCount, 1);
    const uint8_t* table = spriteareas[0];
    EXPECT_EQ(gSpriteSaveArea[0], 0xFF);

    TestPort p(64, 64, 7);
    // The right and bottom bounds are exclusive. At -3, 25 the 12 by 9 sprite is cut on two sides:
    // columns 5 to 11 and rows 0 to 4 remain.
    gSpriteBounds = Rect{2, 0, 60, 30};
    DrawSprite(&p.port, table, 0, -3, 25);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // u needs no lower test below, since x >= 2 already makes it at least 5.
            const int u = x + 3, v = y - 25;
            uint8_t want = 7;
            if (x >= 2 && x < 60 && y < 30 && u < 12 && v >= 0 && v < 9 &&
                pics_[0].pixels[v * 12 + u] != kBg)
                want = pics_[0].pixels[v * 12 + u];
            ASSERT_EQ(p.at(x, y), want) << x << "," << y;
        }
    // The reported position and width are those before clipping.
    EXPECT_EQ(gDrawnSpriteX, -3);
    EXPECT_EQ(gDrawnSpriteW, 12);
    EXPECT_EQ(gSpriteOffsetX, 5);
    EXPECT_EQ(gSpriteOffsetY, -2);

    // Drawing with save into two slots and erasing both restores the port,
    // even for a sprite larger than its slot.
    gSpriteBounds = Rect{0, 0, 1344, 672};
    const std::vector<uint8_t> before = p.Pixels();
    DrawSpriteWithSave(&p.port, table, 1, 10, 5);
    EXPECT_NE(p.Pixels(), before);
    // The picture has 2500 opaque pixels but a slot keeps 2048. Pixels beyond that must stay
    // undrawn, or the erase could not bring them back.
    EXPECT_EQ(spriteSaveAreas[0].count, 2048);
    gSpriteSaveCount = 1;
    DrawSpriteWithSave(&p.port, table, 0, -999, -999);  // its own position
    EXPECT_EQ(spriteSaveAreas[1].x, 3);
    EXPECT_EQ(spriteSaveAreas[1].y, 4);
    gSpriteSaveCount = 2;
    // The sprites overlap in columns 10 to 14 and rows 5 to 12, where slot 1 saved pixels of the
    // first sprite. Slot 1 therefore has to be restored before slot 0, or those pixels would
    // return.
    EraseAllSprites(&p.port);
    EXPECT_EQ(p.Pixels(), before);
    EXPECT_TRUE(p.GuardsIntact());
    EXPECT_EQ(gSpriteSaveArea[2 * 2048], 0);  // nothing past the second slot

    // A sprite number outside the table draws nothing.
    DrawSprite(&p.port, table, 2, 0, 0);
    DrawSprite(&p.port, table, -1, 0, 0);
    EXPECT_EQ(p.Pixels(), before);

    // The stencil copies the source under the opaque pixels.
    TestPort src(64, 40, 200);
    TestPort dst(64, 40, 1);
    BlitASprite(&src.port, &dst.port, table, 0, -1, 0);
    EXPECT_EQ(dst.at(3, 4), pics_[0].pixels[0] != kBg ? 200 : 1);
}

TEST_F(OldSprites, MovingAlongALineLeavesOnlyTheLastPosition) {
    ASSERT_EQ(LoadSprite(path_.c_str(), 0), 1);
    FillPort(&work, 7);
    MoveInStraightLine(0, 0, 30, 11, 0, 4, spriteareas[0], 0);
    // The expected port has the size and fill of work and gets a single draw at the end point, so
    // any trace of an earlier step fails the comparison.
    TestPort want(640, 512, 7);
    DrawSprite(&want.port, spriteareas[0], 0, 30, 11);
    EXPECT_EQ(std::vector<uint8_t>(work.BaseAddr, work.BaseAddr + 640 * 512), want.Pixels());
}

TEST_F(OldSprites, MalformedWholeFilesAreFatal) {
    std::vector<uint8_t> file = WholeFile(pics_);
    // This byte holds bits 8 to 15 of the offset, turning 8 into 0x7F08, or 32520.
    file[1] = 0x7F;  // the first offset points past the file
    fake.files.Put(path_, std::string(file.begin(), file.end()));
    EXPECT_THROW(LoadSprite(path_.c_str(), 0), FakeExit);
    // The fatal exit left the load by an exception, so ports and sprite table are set up afresh
    // before the next failure is tried.
    OpenPorts();
    ResetSpritePointers();
    EXPECT_THROW(LoadSprite("missing.spr", 0), FakeExit);
    ASSERT_FALSE(fake.msgbox.boxes.empty());
    EXPECT_NE(fake.msgbox.boxes.back().text.find("missing.spr"), std::string::npos);
}

TEST_F(OldSprites, ObjectSetsFromSpriteFiles) {
    std::vector<SpriteImage> images;
    images.push_back(SpriteImage{pics_[0].pixels.data(), 12, 12, 9, 0, 0, 0, 0});
    const std::string spr = "new.spr";
    ASSERT_EQ(SpriteFileWriteImages(spr.c_str(), images.data(), 1, kBg), 1);
    ASSERT_EQ(LoadObject(spr.c_str()), 1);
    EXPECT_EQ(gObjectAreaCount, 1);
    CoreSprite** table = reinterpret_cast<CoreSprite**>(objareas[0]);
    EXPECT_EQ(table[0]->width(), 12);
    TestPort p(20, 20, 9);
    DrawObject(&p.port, table, 0, 4, 4);
    EXPECT_EQ(p.at(4, 4), pics_[0].pixels[0] != kBg ? pics_[0].pixels[0] : 9);
    EXPECT_EQ(gSpriteGlobals.numFilesOpen, 0);
    // A missing object set is reported and returns 0, while LoadSprite ends the program for a
    // missing file.
    EXPECT_EQ(LoadObject("none.spr"), 0);
    ASSERT_FALSE(fake.msgbox.boxes.empty());
    EXPECT_EQ(fake.msgbox.boxes.back().text, "Function: LoadObjectObject not loaded");
}

}  // namespace
