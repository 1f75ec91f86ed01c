// The core's bitmap fonts and dialog kit: glyph drawing with clipping, the
// preload, the bounded text buffers, "%s" substitution and the button table
// with its dialog loop.
#include "corechr.h"

#include <string>
#include <vector>

#include "coreevent.h"
#include "corepcx.h"
#include "coretest.h"

namespace {

// Glyph rows, as the font file holds them.
std::vector<uint8_t> Glyph(uint16_t width, uint16_t height, std::initializer_list<uint8_t> rows) {
    std::vector<uint8_t> g = {static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                              static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8)};
    g.insert(g.end(), rows);
    return g;
}

// A small font: 'A' 7 wide, 'B' 8 wide, 'i' 1 wide, every other code a
// blank 2 wide; all 4 high except 'B'.
std::string TestFont() {
    std::vector<std::vector<uint8_t>> glyphs(256);
    // 'A': rows that cover the width with no end code, colour bytes of 0,
    // and a row that ends early with one.
    glyphs['A'] = Glyph(7, 4,
                        {0x80, 1, 0x03, 0x00, 0x80, 3,  // .###...
                         0x82, 0x00, 0x00, 0x80, 5,     // ##.....
                         0x07, 0x09,                    // #######
                         0x01, 0x09, 0x00});            // #......
    glyphs['B'] = Glyph(8, 2, {0x88, 1, 2, 3, 4, 5, 6, 7, 8, 0x80, 8});
    glyphs['i'] = Glyph(1, 4, {0x01, 5, 0x01, 5, 0x01, 5, 0x01, 5});
    const std::vector<uint8_t> blank = Glyph(2, 4, {0x80, 2, 0x80, 2, 0x80, 2, 0x80, 2});
    std::vector<uint8_t> file(512, 0);
    size_t blankAt = 0;
    for (int code = 0; code < 256; ++code) {
        const std::vector<uint8_t>& g = glyphs[static_cast<size_t>(code)].empty()
                                            ? blank
                                            : glyphs[static_cast<size_t>(code)];
        size_t at = file.size();
        if (glyphs[static_cast<size_t>(code)].empty() && blankAt != 0) {
            at = blankAt;
        } else {
            file.insert(file.end(), g.begin(), g.end());
            if (glyphs[static_cast<size_t>(code)].empty()) blankAt = at;
        }
        file[2 * code] = static_cast<uint8_t>(at);
        file[2 * code + 1] = static_cast<uint8_t>(at >> 8);
    }
    return std::string(file.begin(), file.end());
}

class ChrTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        OpenPorts();
        fake.files.Put("zpfont06.chr", TestFont());
        PresetFonts();
        ASSERT_EQ(gChrAreaCount, 1);
    }
    void TearDown() override {
        gChrBounds = {0, 0, 640, 480};
        CoreTest::TearDown();
    }
    // The 9 by 6 pixels at (x, y) of work: '#' for colour 7, '.' else, ' '
    // outside the port.
    static std::vector<std::string> Area(int x, int y) {
        std::vector<std::string> rows;
        for (int r = 0; r < 6; ++r) {
            std::string row;
            for (int c = 0; c < 9; ++c) {
                const int px = x + c, py = y + r;
                if (px < 0 || py < 0 || px >= work.width || py >= work.height)
                    row += ' ';
                else
                    row += work.BaseAddr[py * work.RowBytes + px] == 7 ? '#' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(ChrTest, GlyphDrawingClipsToTheBoundsAndThePort) {
    struct Case {
        const char* name;
        Rect clip;
        int16_t x, y;  // where the glyph goes; the area looked at starts 1 left and 1 above
        std::vector<std::string> area;
    };
    const std::vector<std::string> whole = {".........", "..###....", ".##......",
                                            ".#######.", ".#.......", "........."};
    const Case cases[] = {
        {"no clip", {0, 0, 640, 480}, 10, 20, whole},
        {"left edge",
         {13, 0, 640, 480},
         10,
         20,
         {".........", "....#....", ".........", "....####.", ".........", "........."}},
        {"right edge",
         {0, 0, 14, 480},
         10,
         20,
         {".........", "..###....", ".##......", ".####....", ".#.......", "........."}},
        // Rows above the clip are passed over by their codes, colour bytes
        // of 0 and rows without an end code included.
        {"top edge",
         {0, 22, 640, 480},
         10,
         20,
         {".........", ".........", ".........", ".#######.", ".#.......", "........."}},
        {"bottom edge ends the glyph",
         {0, 0, 640, 22},
         10,
         20,
         {".........", "..###....", ".##......", ".........", ".........", "........."}},
        {"a clip box inside the glyph",
         {11, 21, 15, 23},
         10,
         20,
         {".........", ".........", "..#......", "..####...", ".........", "........."}},
        {"past the port's right edge",
         {0, 0, 700, 600},
         636,
         20,
         {".....    ", "..###    ", ".##..    ", ".####    ", ".#...    ", ".....    "}},
        {"above the port",
         {-50, -50, 640, 480},
         10,
         -2,
         {"         ", "         ", "         ", ".#######.", ".#.......", "........."}},
    };
    for (const Case& c : cases) {
        FillPort(&work, 0);
        gChrBounds = c.clip;
        DrawCoreChar(&work, ChrFontImage(0), 'A', c.x, c.y, 7);
        EXPECT_EQ(Area(c.x - 1, c.y - 1), c.area) << c.name;
    }
}

TEST_F(ChrTest, WidthsHeightsAndLines) {
    EXPECT_EQ(TextLength("AB", 0), 17);  // glyphs 7 and 8 wide
    EXPECT_EQ(TextLength("", 0), 0);
    EXPECT_EQ(TextLength("AB", 3), 0);  // a font not loaded
    EXPECT_EQ(fontheight[0], 4);
    FillPort(&work, 0);
    DisplayMessage("AiA", 100, 50, 7, 0);
    // Each character advances by its width and one.
    EXPECT_EQ(Area(99, 49)[3], ".#######.");
    EXPECT_EQ(Area(107, 49)[3], ".#.######");
    EXPECT_EQ(work.font, 0);
    // Centred: x less half the length.
    FillPort(&work, 0);
    DisplayCenteredBufferMessage("A", 104, 50, 7, 0);
    EXPECT_EQ(Area(99, 49)[3], ".#######.");
    // Inline codes: "~B" switches to colour 1, "~A" back.
    FillPort(&work, 0);
    gChrBounds = {0, 0, 640, 480};
    DisplayPortMessage(&work, "~BA~AA", 10, 10, 7, 0);
    EXPECT_EQ(work.BaseAddr[13 * work.RowBytes + 10], 1);
    EXPECT_EQ(work.BaseAddr[13 * work.RowBytes + 18], 7);
}

TEST_F(ChrTest, PreloadStartsFromEmptyTablesAndChecksItsFiles) {
    // A second preload does not append behind the first.
    uint8_t* first = chrareas[0];
    fake.files.Put("zpfont10.chr", TestFont());
    PresetFonts();
    EXPECT_EQ(gChrAreaCount, 2);
    EXPECT_EQ(chrareas[0], first);
    EXPECT_EQ(chrareas[1], gChrArea + TestFont().size());
    PresetFonts();
    EXPECT_EQ(gChrAreaCount, 2);
    EXPECT_EQ(chrareas[2], gChrArea + 2 * TestFont().size());

    // An offset past the end of the file: the preload stops there.
    std::string bad = TestFont();
    bad['A' * 2 + 1] = static_cast<char>(0xF0);
    fake.files.Put("zpfont10.chr", bad);
    PresetFonts();
    EXPECT_EQ(gChrAreaCount, 1);
    // A row whose codes run past the end.
    std::string cut = TestFont().substr(0, 520);
    fake.files.Put("zpfont06.chr", cut);
    PresetFonts();
    EXPECT_EQ(gChrAreaCount, 0);

    // No fonts at all: nothing loaded, nothing drawn.
    fake.files.Remove("zpfont06.chr");
    PresetFonts();
    EXPECT_EQ(gChrAreaCount, 0);
    EXPECT_EQ(ChrFontImage(0), nullptr);
    DisplayMessage("AB", 10, 10, 7, 0);

    // A file larger than the character area is the memory error.
    fake.files.Put("zpfont06.chr", std::string(kChrAreaSize + 1, '\0'));
    EXPECT_THROW(PresetFonts(), FakeExit);
    ASSERT_FALSE(fake.msgbox.boxes.empty());
    EXPECT_NE(fake.msgbox.boxes.back().text.find("Not Enough Memory For Text."), std::string::npos);
}

TEST_F(ChrTest, RectangleLinesStayInTheirBuffer) {
    // 'i' advances 2 pixels: a 640-pixel line would hold 318 of them.
    const std::string text(10000, 'i');
    const Rect r = {0, 0, 640, 480};
    const int16_t n = PrepareRectMessage(text.c_str(), &r, 0);
    EXPECT_EQ(n, kRectMessageLines);
    std::string joined;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(std::strlen(gRectMessages[i]), static_cast<size_t>(kRectMessageSize - 1));
        joined += gRectMessages[i];
    }
    EXPECT_EQ(joined, text.substr(0, joined.size()));

    // Words break at the last blank before the line overflows; the height
    // limits the lines.
    const Rect narrow = {0, 0, 24, 14};  // 20 pixels of line, two lines of 5
    EXPECT_EQ(PrepareRectMessage("iii iiiiii ii", &narrow, 0), 1);
    EXPECT_STREQ(gRectMessages[0], "iii");
    const Rect tall = {0, 0, 24, 40};
    EXPECT_EQ(PrepareRectMessage("iii iiiiii ii", &tall, 0), 2);
    EXPECT_STREQ(gRectMessages[1], "iiiiii ii");
    EXPECT_EQ(FixTextInRect("iiiii", &narrow, 0), 5);
    EXPECT_EQ(FixTextInRect("AAAA", &narrow, 0), 3);
}

TEST_F(ChrTest, StoriesBreakAtBlanksAndSwitchFonts) {
    fake.files.Put("zpfont10.chr", TestFont());
    PresetFonts();
    StoryData story[kMaxStoryLines + 1];
    const Rect r = {0, 0, 24, 100};
    EXPECT_EQ(PrepareStory("iii ~1iiiii ii", story, &r, 0, 0), 2);
    EXPECT_EQ(QueryStoryLines(), 2);
    EXPECT_EQ(std::string(story[0].storytext, static_cast<size_t>(story[0].widthInChars)),
              "iii ~1iiiii");
    EXPECT_EQ(story[0].widthInPixels, 19);  // the code takes no width
    EXPECT_EQ(story[2].storytext, nullptr);
    FillPort(&work, 9);
    EXPECT_EQ(DisplayStory(&work, story, &r, 7, 0, 1, 0), 2);
    EXPECT_EQ(work.BaseAddr[0], 7);  // "ii" at the top
    EXPECT_EQ(work.BaseAddr[4], 0);  // the background
    // A list longer than its array stops at kMaxStoryLines.
    std::string many;
    for (int i = 0; i < 400; ++i) many += "i\r";
    EXPECT_EQ(PrepareStory(many.c_str(), story, &r, 0, 0), kMaxStoryLines);
    EXPECT_EQ(story[kMaxStoryLines].storytext, nullptr);
}

TEST_F(ChrTest, SubstitutionIsBoundedByItsBuffers) {
    struct Case {
        const char* dest;
        int32_t offset;
        const char* find;
        const char* with;
        int32_t capacity;
        int32_t result;
        const char* after;
    };
    const Case cases[] = {
        {"a %s b", 0, "%s", nullptr, 16, 2, "a %s b"}, {"a %s b", 3, "%s", nullptr, 16, -1, "a %s b"},
        {"a %s b", 0, "%s", "xyz", 16, 5, "a xyz b"},  {"a %s b", 0, "%s", "", 16, 2, "a  b"},
        {"a %s b", 0, "%s", "wxyz", 8, 6, "a wxyz "},  // the tail past the buffer is dropped
    };
    for (const Case& c : cases) {
        char buffer[32] = {};
        std::strcpy(buffer, c.dest);
        const int32_t size = static_cast<int32_t>(std::strlen(c.dest)) + 1;
        EXPECT_EQ(MungeIt(buffer, size, c.offset, c.find, 2, c.with,
                          c.with ? static_cast<int32_t>(std::strlen(c.with)) : 0, c.capacity),
                  c.result)
            << c.dest << " " << (c.with ? c.with : "(find)");
        buffer[c.capacity - 1] = '\0';
        EXPECT_STREQ(buffer, c.after);
    }

    for (char* b : {gMungBuffers[0], gMungBuffers[1], gMungBuffers[2], gMungBuffers[3], gMungBuffers[4],
                    gMungBuffers[5]}) {
        std::memset(b, 'v', kMungBufferSize - 1);
        b[kMungBufferSize - 1] = '\0';
    }
    std::strcpy(gMungBuffers[0], "one");
    std::strcpy(gMungBuffers[1], "two");
    EXPECT_STREQ(smungef("%s and %s"), "one and two");
    EXPECT_STREQ(smungef("%s only"), "one only");
    // Six long values into a long control string stay within the 1024 bytes.
    const std::string control = std::string(600, '-') + "%s%s%s%s%s%s";
    const char* out = smungef(control.c_str());
    EXPECT_EQ(std::strlen(out), 1023u);
    EXPECT_EQ(std::string(out).substr(0, 606), std::string(600, '-') + "onetwo");
}

// ---------------------------------------------------------------------------

class KitDialog : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        OpenPorts();
        gNumberOfButtons = 0;
        gInDialog = 0;
    }
    void TearDown() override {
        gNumberOfButtons = 0;
        gInDialog = 0;
        CoreTest::TearDown();
    }
    void ClickAt(int16_t x, int16_t y) {
        PlEvent down;
        down.type = PlEventType::ButtonDown;
        down.button = PlButton_Left;
        down.x = x;
        down.y = y;
        PlEvent up = down;
        up.type = PlEventType::ButtonUp;
        fake.events.queue.push_back(down);
        fake.events.queue.push_back(up);
    }
    static GButton Button(int16_t type, int16_t id, Rect at) {
        GButton b = {};
        b.type = type;
        b.id = id;
        b.dstRect = at;
        for (Rect& r : b.srcRect) r = {0, 0, 10, 10};
        return b;
    }
};

TEST_F(KitDialog, RadiosTogglesAndTheEndingButton) {
    GButton btns[4] = {Button(4, 101, {10, 10, 30, 30}), Button(4, 102, {40, 10, 60, 30}),
                       Button(5, 200, {70, 10, 90, 30}), Button(0, 1, {100, 10, 120, 30})};
    btns[0].auxdata = 1;
    GButton outer = Button(0, 9, {0, 0, 5, 5});
    SetCoreButtons(1, &outer);
    const DialogHeader header = {0, {0, 0, 200, 100}, 4};
    ClickAt(50, 20);   // the second radio
    ClickAt(80, 20);   // the toggle
    ClickAt(80, 20);   // and back
    ClickAt(80, 20);   // and on again
    ClickAt(5, 90);    // nothing
    ClickAt(110, 20);  // the ending button, id 1
    EXPECT_EQ(HandleDialog(&header, btns, 1), 1);
    EXPECT_EQ(btns[0].auxdata, 0);
    EXPECT_EQ(btns[1].auxdata, 1);
    EXPECT_EQ(btns[2].auxdata, 1);
    // The outer table is back and the dialog closed.
    EXPECT_EQ(gNumberOfButtons, 1);
    EXPECT_EQ(buttons[0].id, 9);
    EXPECT_EQ(gInDialog, 0);
    // Dragged off before the release, a press chooses nothing.
    fake.events.queue.push_back([] {
        PlEvent down;
        down.type = PlEventType::ButtonDown;
        down.button = PlButton_Left;
        down.x = 2;
        down.y = 2;
        return down;
    }());
    PlEvent up;
    up.type = PlEventType::ButtonUp;
    up.button = PlButton_Left;
    up.x = 300;
    up.y = 300;
    fake.events.queue.push_back(up);
    DoEventLoop();
    EXPECT_EQ(gButtonDown, 1);
    DoEventLoop();
    EXPECT_EQ(gButtonDown, 0);
    EXPECT_EQ(gButtonChosen, 0);
}

TEST_F(KitDialog, TheEditBoxKeepsItsTextWithinItsBuffer) {
    char text[kCoreEditSize];
    std::strcpy(text, "12");
    for (int i = 0; i < 200; ++i) {
        PlEvent c;
        c.type = PlEventType::Char;
        c.ch = i % 3 == 0 ? 'a' : '7';
        fake.events.queue.push_back(c);
    }
    PlEvent back, enter;
    back.type = enter.type = PlEventType::Char;
    back.ch = 8;
    enter.ch = 13;
    fake.events.queue.push_back(back);
    fake.events.queue.push_back(enter);
    const Rect box = {10, 10, 200, 30};
    EditBox(&work, &work, &box, &box, text, 1, 0);
    // Numbers only: the letters are refused; the box fills to 127 and the
    // backspace takes the last one off.
    EXPECT_EQ(std::strlen(text), static_cast<size_t>(kCoreEditSize - 2));
    EXPECT_EQ(std::string(text).find('a'), std::string::npos);
}

}  // namespace
