// FLIC animations: the writer's files play back frame for frame, the
// player's screen copies, pacing and cancelling, the reader's own quirks,
// and corrupt files ending playback cleanly.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core.h"
#include "coreflic.h"
#include "fakeplatform.h"
#include "flicdecode.h"
#include "flicwrite.h"
#include "testports.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Built from iterators, so zero bytes in the file image do not end the string.
std::string Str(const Bytes& b) { return std::string(b.begin(), b.end()); }

// FLIC fields are stored low byte first: 0xF1FA becomes FA F1.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Overwrites a field in place, either to fill in a size known only afterwards or to damage a
// finished file. The bytes must already exist.
void Set16(Bytes& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Set32(Bytes& b, size_t at, uint32_t v) {
    Set16(b, at, v & 0xFFFF);
    Set16(b, at + 2, v >> 16);
}

// A chunk: size (data + 6 + adjust), type, data.
Bytes Chunk(uint16_t type, const Bytes& data, int adjust = 0) {
    Bytes c;
    // adjust makes the size field lie while the data stays whole: 24 data bytes with -2 give 28
    // instead of 30.
    Put32(c, static_cast<uint32_t>(6 + data.size() + adjust));
    Put16(c, type);
    c.insert(c.end(), data.begin(), data.end());
    return c;
}

// Appends a frame of these chunks to a file image and counts it in the
// header.
void AppendFrame(Bytes& file, const std::vector<Bytes>& chunks, uint16_t type = 0xF1FA) {
    // Remembers where the frame starts, because its size is known only once its chunks are in.
    size_t at = file.size();
    Put32(file, 0);
    Put16(file, type);
    Put16(file, static_cast<uint32_t>(chunks.size()));
    // Eight more bytes complete the 16-byte frame header: size 4, type 2, chunk count 2, and
    // these.
    file.resize(file.size() + 8, 0);
    for (const Bytes& c : chunks) file.insert(file.end(), c.begin(), c.end());
    Set32(file, at, static_cast<uint32_t>(file.size() - at));
    // Offset 6 of the file header holds the frame count. The file size at offset 0 keeps the
    // encoder's value, so files made here also show that playback does not depend on it.
    Set16(file, 6, (file[6] | (file[7] << 8)) + 1);
}

// 256 colours of red, green and blue, the bytes wrapping at 256. Byte 9, the red of colour 3, is
// 63 for seed 0 and 113 for seed 50, so tests can tell palettes apart.
Bytes Palette(int seed) {
    Bytes p(768);
    for (int i = 0; i < 768; ++i) p[i] = static_cast<uint8_t>(i * 7 + seed);
    return p;
}

Bytes Encode(int w, int h, const std::vector<FlicFrame>& frames, int speed = 0) {
    Bytes out;
    std::string error;
    // EXPECT rather than ASSERT, since an ASSERT may only stand in a function that returns void.
    EXPECT_EQ(FlicEncode(w, h, speed, frames, out, &error), 1) << error;
    return out;
}

// Values run from 2 to 201 in steps three pixels wide. They avoid 0, which marks cleared work
// memory, 1, the colour of a BLACK chunk, and the 0xEE used to mark the screen.
Bytes Picture(int w, int h, int seed) {
    Bytes p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[y * w + x] = static_cast<uint8_t>((x / 3 + y * seed) % 200 + 2);
    return p;
}

// Calls a hook on every poll of the event queue, i.e. inside every pump.
class HookEvents : public PlEvents {
public:
    std::function<void()> onPoll;
    int polls = 0;
    // Reports no event, so input reaches the player only through the globals that a test or its
    // hook sets. The count tells how often the player pumped.
    bool Poll(PlEvent*) override {
        ++polls;
        if (onPoll) onPoll();
        return false;
    }
    // Does not block; a wait counts as one more poll.
    bool Wait(PlEvent* ev, int) override { return Poll(ev); }
    void Push(const PlEvent&) override {}
    void FlushMouse() override {}
};

// Plays files from the in-memory store onto a fake 640 by 480 screen. The player decodes into
// `work`, whose rows are 640 bytes apart whatever the animation's width, and then copies to the
// screen, so tests look at both.
class FlicTest : public ::testing::Test {
protected:
    FakePlatform fp;
    HookEvents events;
    TestPorts ports;
    std::vector<uint8_t>& workMem = ports.workMem;

    void SetUp() override {
        gPlatform.events = &events;
        // Every pump then finds 100 ms passed: one clock unit per pump.
        fp.clock.step = 100;
        ASSERT_TRUE(fp.screen.Open(640, 480, "test"));
        InitGodPalette();
        // The player's switches and clocks are globals that outlive a test, so each test sets them
        // to known values first.
        gBypass = 0;
        gCanCancelFlic = 1;
        gKeyPressed = 0;
        mouse = MousePut{};
        aclok = bclok = 0;
        fadedIn = 0;
    }
    void TearDown() override {
        // Undoes SetUp's palette and clears the input, so that a key or press left by this test
        // cannot cancel playback in another.
        DeleteGodPalette();
        gKeyPressed = 0;
        mouse = MousePut{};
        bclok = 0;
    }

    uint8_t* Screen() { return fp.screen.Frame(); }
    uint8_t ScreenAt(int x, int y) { return Screen()[y * fp.screen.Pitch() + x]; }
    uint8_t WorkAt(int x, int y) { return workMem[y * 640 + x]; }
    // The animation's rows in `work`, w by h at its top-left corner.
    Bytes WorkFrame(int w, int h) {
        Bytes out(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out[static_cast<size_t>(y) * w + x] = workMem[y * 640 + x];
        return out;
    }
    // Stores the file, plays it whole and gives the player's result. The open count is checked
    // here so that each use, cancelled and corrupt playback included, also proves that the file
    // was closed.
    int32_t Play(const Bytes& file, const char* name = "anim.flc") {
        fp.files.Put(name, Str(file));
        int32_t result = playflic(name);
        EXPECT_EQ(fp.files.openCount(), 0) << "the file stays open";
        return result;
    }
};

TEST_F(FlicTest, WriterOutputPlaysBackFrameForFrame) {
    const int w = 96, h = 60;
    std::mt19937 rng(5);
    std::vector<FlicFrame> frames;
    std::vector<Bytes> expectWork;  // the animation's area after each frame
    std::vector<Bytes> expectPal;
    // shown and pal model what the player should hold. Each frame changes them first and then
    // records them as the expectation.
    Bytes shown = Picture(w, h, 3);
    Bytes pal = Palette(1);
    frames.push_back({shown, pal, false});
    expectWork.push_back(shown);
    expectPal.push_back(pal);
    // Frame 0 is the full picture above. From 1 on the kinds repeat every four frames, so each
    // also follows a different one: palette, BLACK, hold, scattered.
    for (int f = 1; f < 12; ++f) {
        FlicFrame fr;
        switch (f % 4) {
            case 0:  // scattered changes, some long equal stretches
                for (int i = 0; i < 300; ++i) shown[rng() % shown.size()] = static_cast<uint8_t>(rng());
                // Seventy equal bytes in one row, 12 for frame 4 and 24 for frame 8, give the
                // encoder a run beside the scattered pixels.
                for (int x = 10; x < 80; ++x) shown[(f * 3) * w + x] = 0x42;
                fr.pixels = shown;
                break;
            case 1:  // a new palette only
                // pixels stays empty, which means the picture does not change.
                pal = Palette(f * 11);
                fr.palette = pal;
                break;
            case 2:  // BLACK, then a few changes on the black picture
                fr.black = true;
                // The encoder must work out its changes against a picture of all 1, not against
                // the one before BLACK.
                std::fill(shown.begin(), shown.end(), 1);
                for (int i = 0; i < 50; ++i) shown[rng() % shown.size()] = 7;
                fr.pixels = shown;
                break;
            case 3:  // nothing: the frame holds the picture
                break;
        }
        frames.push_back(fr);
        expectWork.push_back(shown);
        expectPal.push_back(pal);
    }
    fp.files.Put("roll.flc", Str(Encode(w, h, frames)));

    int32_t fh = 0;
    ASSERT_EQ(OpenFlic("roll.flc", &fh), 1);
    EXPECT_EQ(FH.frames, frames.size());
    for (size_t f = 0; f < frames.size(); ++f) {
        // Stop frames count from 1, so asking for f + 1 advances by exactly one frame and each can
        // be compared on its own.
        ASSERT_EQ(PlayFlicPortionNoShow(fh, static_cast<int16_t>(f + 1)), 1);
        EXPECT_EQ(currentFlicPart, static_cast<int16_t>(f + 1));
        ASSERT_EQ(WorkFrame(w, h), expectWork[f]) << "frame " << f;
        for (int i = 0; i < 256; ++i) {
            ASSERT_EQ(gamepalette.colors[i].red, expectPal[f][3 * i]) << "frame " << f;
            ASSERT_EQ(gamepalette.colors[i].green, expectPal[f][3 * i + 1]);
            ASSERT_EQ(gamepalette.colors[i].blue, expectPal[f][3 * i + 2]);
        }
    }
    // SetUp cleared fadedIn, so the 1 comes from this playback.
    EXPECT_EQ(fadedIn, 1);
    EXPECT_EQ(events.polls, 0) << "the portion player without show does not pump";
    CloseFlic(fh);
    EXPECT_EQ(fp.files.openCount(), 0);
}

TEST_F(FlicTest, FullScreenAnimationEndsOnScreenAndInWork) {
    std::vector<FlicFrame> frames;
    Bytes a = Picture(640, 480, 5);
    frames.push_back({a, Palette(3), false});
    for (int f = 1; f < 4; ++f) {
        // Changes every third, fourth and fifth pixel in frames 1, 2 and 3, over rows 100 to 299,
        // so each delta holds many short packets.
        for (int y = 100; y < 300; ++y)
            for (int x = 0; x < 640; x += 2 + f) a[y * 640 + x] = static_cast<uint8_t>(f * 40 + y);
        frames.push_back({a, {}, false});
    }
    ASSERT_EQ(Play(Encode(640, 480, frames)), 1);
    EXPECT_EQ(WorkFrame(640, 480), a);
    // Compares the screen as one block, which works because its rows are also 640 bytes apart.
    EXPECT_EQ(Bytes(Screen(), Screen() + 640 * 480), a);
    // The screen shows the palette from the animation's colour chunk.
    PlColor c = fp.screen.PaletteEntry(9);
    // Colour 9 starts at byte 27, so its red is 27 * 7 + 3 = 192.
    EXPECT_EQ(c.r, Palette(3)[27]);
    EXPECT_EQ(c.g, Palette(3)[28]);
    EXPECT_EQ(c.b, Palette(3)[29]);
    // The ports' colour tables take all 256 entries; the screen keeps 0 and
    // 255 black and white.
    EXPECT_EQ(work.ColorTable[0].rgbRed, Palette(3)[0]);
    EXPECT_EQ(work.ColorTable[255].rgbBlue, Palette(3)[767]);
    // The file's palette gives colour 255 a green of 245, yet the screen reports 0.
    EXPECT_EQ(fp.screen.PaletteEntry(255).g, 0);
}

TEST_F(FlicTest, SmallAnimationIsShownCentred) {
    // 0xEE marks pixels that no copy has touched.
    std::memset(Screen(), 0xEE, 640 * 480);
    Bytes a = Picture(320, 200, 7);
    ASSERT_EQ(Play(Encode(320, 200, {{a, Palette(0), false}})), 1);
    // Centring puts the corner at (640 - 320) / 2 = 160 and (480 - 200) / 2 = 140.
    EXPECT_EQ(ScreenAt(160, 140), a[0]);
    EXPECT_EQ(ScreenAt(160 + 319, 140 + 199), a[199 * 320 + 319]);
    // The copy starts at the centring offset, so what lies left of it and above it keeps the mark.
    EXPECT_EQ(ScreenAt(159, 140), 0xEE);
    EXPECT_EQ(ScreenAt(160, 139), 0xEE);
    // A run-length frame's box is the whole game area, copied from `work`'s
    // corner to the centring offset and cut at the game area's edges.
    EXPECT_EQ(ScreenAt(639, 479), WorkAt(479, 339));
}

TEST_F(FlicTest, ColourOnlyFrameChangesThePaletteAndShowsNothing) {
    Bytes a = Picture(64, 32, 2);
    Bytes file = Encode(64, 32, {{a, Palette(0), false}, {{}, Palette(50), false}});
    // Marks the screen's first animation pixel at the first pump, after the
    // first frame is shown: only a later copy would remove the mark.
    int xoff = (640 - 64) / 2, yoff = (480 - 32) / 2;
    events.onPoll = [&] {
        if (events.polls == 1) Screen()[yoff * 640 + xoff] = 0xAB;
    };
    ASSERT_EQ(Play(file), 1);
    // The mark survives only if the second frame copies nothing. The neighbouring pixel proves
    // that the first frame did reach the screen.
    EXPECT_EQ(ScreenAt(xoff, yoff), 0xAB);
    EXPECT_EQ(ScreenAt(xoff + 1, yoff), a[1]);
    // Red of colour 3 moves from 63 to 113, in the game's palette and on the screen.
    EXPECT_EQ(gamepalette.colors[3].red, Palette(50)[9]);
    EXPECT_EQ(fp.screen.PaletteEntry(3).r, Palette(50)[9]);
}

TEST_F(FlicTest, BlackChunkShowsTheWholeGameAreaInColourOne) {
    Bytes a = Picture(64, 32, 2);
    Bytes b(64 * 32, 1);
    // Two pixels that differ from the black picture, in columns 10 and 11 of row 5, show that
    // drawing goes on after the clear.
    b[5 * 64 + 10] = 9;
    b[5 * 64 + 11] = 9;
    std::memset(Screen(), 0xEE, 640 * 480);
    ASSERT_EQ(Play(Encode(64, 32, {{a, Palette(0), false}, {b, {}, true}})), 1);
    int xoff = (640 - 64) / 2, yoff = (480 - 32) / 2;
    // The corners lie far outside the 64 by 32 animation, so the change from 0xEE to 1 shows that
    // BLACK reaches the whole game area.
    EXPECT_EQ(ScreenAt(0, 0), 1);
    EXPECT_EQ(ScreenAt(639, 479), 1);
    EXPECT_EQ(ScreenAt(xoff, yoff), 1);
    EXPECT_EQ(ScreenAt(xoff + 10, yoff + 5), 9);
    // Row 511 is the last of work's 512, below the 480 that can be shown.
    EXPECT_EQ(WorkAt(639, 511), 1) << "all of work is cleared";
}

TEST_F(FlicTest, PressOrEscapeCancelsOnlyWhenAllowed) {
    std::vector<FlicFrame> frames;
    for (int f = 0; f < 3; ++f) frames.push_back({Picture(32, 8, f + 1), Palette(f), false});
    const Bytes file = Encode(32, 8, frames);
    struct Case {
        const char* what;
        int32_t canCancel;
        int8_t key;
        int16_t pressed;
        // Index of the last frame decoded. 0 means that playback stopped after the first frame:
        // input already waiting does not prevent that one from being played.
        int lastFrame;
    } cases[] = {
        {"Esc with cancel allowed", 1, 27, 0, 0},
        {"press with cancel allowed", 1, 0, 1, 0},
        {"Esc with cancel refused", 0, 27, 0, 2},
        {"press with cancel refused", 0, 0, 1, 2},
        {"another key", 1, 'a', 0, 2},
    };
    for (const Case& c : cases) {
        gCanCancelFlic = c.canCancel;
        gKeyPressed = c.key;
        mouse.pressed = c.pressed;
        // A cancelled playback still gives 1; 0 is kept for bypass and failure.
        EXPECT_EQ(Play(file), 1) << c.what;
        EXPECT_EQ(WorkFrame(32, 8), Picture(32, 8, c.lastFrame + 1)) << c.what;
        // The player leaves both for its caller.
        EXPECT_EQ(gKeyPressed, c.key) << c.what;
        EXPECT_EQ(mouse.pressed, c.pressed) << c.what;
    }
}

TEST_F(FlicTest, EachFrameWaitsOneClockUnit) {
    std::vector<FlicFrame> frames(7);
    // Frames 1 to 6 stay empty and hold the picture, but each still has to take its time.
    frames[0] = {Picture(16, 4, 1), {}, false};
    // bclok runs down with aclok: it shows how many units the playback took.
    bclok = 1000;
    // The file's speed of 500 has no effect here: seven frames take seven units, the last one
    // included. PlayFlicPortion does pace by speed.
    ASSERT_EQ(Play(Encode(16, 4, frames, 500)), 1);
    EXPECT_EQ(1000 - bclok, 7);
    EXPECT_EQ(aclok, 0);
}

TEST_F(FlicTest, BypassAndMissingFilesGiveZero) {
    Bytes file = Encode(16, 4, {{Picture(16, 4, 1), {}, false}});
    gBypass = 1;
    // The file exists, so the 0 comes from bypass alone.
    EXPECT_EQ(Play(file), 0);
    EXPECT_EQ(WorkAt(0, 0), 0) << "nothing decoded";
    gBypass = 0;
    EXPECT_EQ(playflic("missing.flc"), 0);
    EXPECT_EQ(WorkAt(0, 0), 0);
}

// The reader's own rules, which differ from other FLIC readers; files made
// by other tools may rely on them.
TEST_F(FlicTest, ReaderQuirksArePinned) {
    // Everything starts as 0x44, so each byte of another value was written by the frame under
    // test.
    const Bytes base = Encode(8, 3, {{Bytes(8 * 3, 0x44), {}, false}});
    // Delta data is a line count, then words per line. A word such as 0xFFFE is -2 and skips two
    // rows, 0x8077 carries the last-pixel byte 0x77, and a small word counts packets. A packet is
    // a column skip and a count: 1 copies one pair of bytes, 0xFF (-1) repeats one pair once. So
    // 1, 0, 0x77, 0x80, 1, 0, 0, 1, 5, 6 writes 5 and 6, then 0x77 in column 2.
    struct Case {
        const char* what;
        std::vector<Bytes> chunks;
        Bytes rows;  // the 8 by 3 area afterwards
    } cases[] = {
        {"a LITERAL chunk is read as 2 bytes longer than it says",
         {Chunk(16, Bytes{1,  2,  3,  4,  5,  6,  7,  8,  11, 12, 13, 14,
                          15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28},
                -2),
          Chunk(4, {1, 0, 5, 1, 10, 20, 30})},
         {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28}},
        {"the last-pixel byte lands where the packets end",
         {Chunk(7, {1, 0, 0x77, 0x80, 1, 0, 0, 1, 5, 6})},
         {5,    6,    0x77, 0x44, 0x44, 0x44, 0x44, 0x44,  //
          0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44,
          0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44}},
        {"a line without packets does not move on",
         {Chunk(7, {2, 0, 0, 0, 1, 0, 2, 1, 9, 9})},
         {0x44, 0x44, 9,    9,    0x44, 0x44, 0x44, 0x44,  //
          0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44,
          0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44}},
        {"a line ending mid-row continues at the next row's start",
         {Chunk(7, {2, 0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0xFF, 2, 2})},
         {1, 1, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44,  //
          2, 2, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44}},
        {"skip words move on whole rows",
         {Chunk(7, {1, 0, 0xFE, 0xFF, 1, 0, 4, 1, 3, 3})},
         {0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44,  //
          0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 3, 3, 0x44, 0x44}},
    };
    for (const Case& c : cases) {
        Bytes file = base;
        AppendFrame(file, c.chunks);
        // Clears what the previous case left, so the 0x44 background must come from this file's
        // first frame.
        std::fill(workMem.begin(), workMem.end(), 0);
        ASSERT_EQ(Play(file), 1) << c.what;
        EXPECT_EQ(WorkFrame(8, 3), c.rows) << c.what;
        // Just the LITERAL case has two chunks. Its size field is 2 short, so a reader that took
        // it at its word would look for the colour chunk 2 bytes too early.
        if (c.chunks.size() == 2) {
            // The chunk behind the LITERAL one was found where it lies.
            EXPECT_EQ(gamepalette.colors[5].red, 10) << c.what;
            EXPECT_EQ(gamepalette.colors[5].blue, 30) << c.what;
        }
    }
}

TEST_F(FlicTest, DeltaShowsItsBoxOneColumnWider) {
    Bytes file = Encode(8, 2, {{Bytes(16, 0x44), {}, false}});
    AppendFrame(file, {Chunk(7, {1, 0, 1, 0, 0, 1, 5, 6})});
    int xoff = (640 - 8) / 2, yoff = (480 - 2) / 2;
    events.onPoll = [&] {
        // Marks the row once the first frame is on screen, so the delta's copy shows as the
        // columns where the mark is gone.
        if (events.polls == 1)
            for (int x = 0; x < 8; ++x) Screen()[yoff * 640 + xoff + x] = 0xAB;
    };
    ASSERT_EQ(Play(file), 1);
    // The box's right edge is the write's column plus its length, and the
    // copy takes that edge too.
    EXPECT_EQ(ScreenAt(xoff, yoff), 5);
    // Columns 0 and 1 were written. Column 2 was only copied along and shows work's 0x44, while
    // column 3 still has the mark.
    EXPECT_EQ(ScreenAt(xoff + 1, yoff), 6);
    EXPECT_EQ(ScreenAt(xoff + 2, yoff), 0x44);
    EXPECT_EQ(ScreenAt(xoff + 3, yoff), 0xAB);
}

TEST_F(FlicTest, CorruptFilesEndPlaybackWithZero) {
    const int w = 16, h = 4;
    const Bytes first = Picture(w, h, 3);
    const Bytes good = Encode(w, h, {{first, Palette(0), false}});
    // Puts one bad frame behind a good one, so that a case can check both the result 0 and that
    // the first picture stays intact.
    auto withFrame = [&](std::vector<Bytes> chunks, uint16_t type = 0xF1FA) {
        Bytes f = good;
        AppendFrame(f, chunks, type);
        return f;
    };
    Bytes hugeChunk;
    // The chunk buffer holds 640 * 480 = 307200 bytes; this size field claims one more and no data
    // follows.
    Put32(hugeChunk, 6 + 307200 + 1);
    Put16(hugeChunk, 12);
    Bytes hugeLiteral;
    // Claims 307199 bytes, which would fit, but the two extra bytes read for a LITERAL make it
    // 307201.
    Put32(hugeLiteral, 6 + 307200 - 1);  // + 2 makes it one too many
    Put16(hugeLiteral, 16);
    Bytes truncated = withFrame({Chunk(7, {1, 0, 1, 0, 0, 1, 5, 6})});
    truncated.resize(truncated.size() - 3);
    Bytes shortHeader = good;
    Put32(shortHeader, 0);  // a frame header cut after 4 bytes
    // The count must say 2, or the player would never look at the cut header.
    Set16(shortHeader, 6, 2);
    Bytes tooMany = good;
    Set16(tooMany, 6, 3);
    Bytes badFirst = good;
    // Offset 80 of the file header holds the position of the first frame.
    Set32(badFirst, 80, 0);  // oframe1 0: the header is read as a frame

    struct Case {
        const char* what;
        Bytes file;
        // True when the damage lies behind the first frame, whose picture must then remain. False
        // when nothing may be decoded at all.
        bool firstShown;
    } cases[] = {
        {"unknown chunk type 5", withFrame({Chunk(5, {0, 0})}), true},
        {"frame type not F1FA", withFrame({}, 0x1234), true},
        {"prefix chunk 0xF100", withFrame({Chunk(0xF100, {})}), true},
        {"chunk smaller than its header", withFrame({Chunk(7, {}, -2)}), true},
        {"chunk larger than the chunk buffer", withFrame({hugeChunk}), true},
        {"LITERAL whose two extra bytes overflow the buffer", withFrame({hugeLiteral}), true},
        {"delta skipping past the frame", withFrame({Chunk(7, {1, 0, 0xFC, 0xFF, 1, 0, 0, 1, 5, 6})}),
         true},
        {"delta packets running past the frame's last row",
         withFrame({Chunk(7,
                          [] {
                              // Last row: skip 255, copy 254 bytes, skip 255 again, copy 2.
                              Bytes d = {1, 0, 0xFD, 0xFF, 2, 0, 255, 127};
                              // 0xFFFD is -3 and moves to the last of the four rows. Skipping 255,
                              // copying 127 pairs and skipping 255 again reaches 255 + 254 + 255 =
                              // 764, past the 640 bytes of that row, before the last pair is
                              // written.
                              d.resize(d.size() + 254, 3);
                              d.insert(d.end(), {255, 1, 5, 6});
                              return d;
                          }())}),
         true},
        {"last pixel past the frame", withFrame({Chunk(7, {1, 0, 0xFC, 0xFF, 0x09, 0x80, 0, 0})}), true},
        {"delta data ending inside a packet", withFrame({Chunk(7, {1, 0, 1, 0, 0, 3, 5, 6})}), true},
        {"colour packet past colour 255",
         withFrame({Chunk(4,
                          [] {
                              // Skips 200 colours and then sets 100, which would run to colour
                              // 299.
                              Bytes d = {1, 0, 200, 100};
                              d.resize(4 + 300, 9);
                              return d;
                          }())}),
         true},
        {"byte run ending before its first packet", withFrame({Chunk(15, {1})}), true},
        {"file ends inside a chunk", truncated, true},
        {"file ends inside a frame header", shortHeader, true},
        {"more frames counted than the file holds", tooMany, true},
        {"first frame at offset 0", badFirst, false},
        {"width above 640",
         [&] {
             // Offsets 8 and 10 of the file header hold the width and the height.
             Bytes f = good;
             Set16(f, 8, 642);
             return f;
         }(),
         false},
        {"height above 480",
         [&] {
             Bytes f = good;
             Set16(f, 10, 481);
             return f;
         }(),
         false},
        {"file shorter than its header", Bytes(good.begin(), good.begin() + 100), false},
    };
    for (const Case& c : cases) {
        // Without this, a picture left by the case before could pass for one decoded here.
        std::fill(workMem.begin(), workMem.end(), 0);
        EXPECT_EQ(Play(c.file), 0) << c.what;
        if (c.firstShown)
            EXPECT_EQ(WorkFrame(w, h), first) << c.what;
        else
            EXPECT_EQ(WorkAt(0, 0), 0) << c.what;
    }
}

TEST_F(FlicTest, PortionPlayerStepsStopsOnAPressAndPacesBySpeed) {
    std::vector<FlicFrame> frames;
    for (int f = 0; f < 5; ++f) frames.push_back({Picture(16, 4, f + 1), {}, false});
    // Found in the data folder's work\ folder when not under its own name.
    fp.files.Put("\\lexidome\\work\\steps.flc", Str(Encode(16, 4, frames, 600)));
    int32_t fh = 0;
    EXPECT_EQ(OpenFlic("nowhere.flc", &fh), 0);
    ASSERT_EQ(OpenFlic("steps.flc", &fh), 1);

    // bclok runs down together with aclok, so its loss gives the total wait.
    bclok = 1000;
    // The second argument is the frame to stop at, not a number of frames: the next call with 5
    // goes on from frame 3.
    ASSERT_EQ(PlayFlicPortion(fh, 2), 1);
    EXPECT_EQ(currentFlicPart, 2);
    EXPECT_EQ(WorkFrame(16, 4), Picture(16, 4, 2));
    EXPECT_EQ(1000 - bclok, 2 * 10) << "speed 600 waits 10 units a frame";

    // A press during the wait stops the portion after that frame.
    events.onPoll = [] { mouse.pressed = 1; };
    // The hook presses during the wait for frame 3, so that frame is complete and the result is
    // still 1, though the stop frame is not reached.
    ASSERT_EQ(PlayFlicPortion(fh, 5), 1);
    EXPECT_EQ(currentFlicPart, 3);
    EXPECT_EQ(WorkFrame(16, 4), Picture(16, 4, 3));
    // Only the hook is removed; mouse.pressed is still 1. The next call must not stop for that old
    // press, or it would end at frame 4.
    events.onPoll = nullptr;

    // A stop frame beyond the end plays to the last frame.
    ASSERT_EQ(PlayFlicPortion(fh, 99), 1);
    EXPECT_EQ(currentFlicPart, 5);
    EXPECT_EQ(WorkFrame(16, 4), Picture(16, 4, 5));
    CloseFlic(fh);
    EXPECT_EQ(fp.files.openCount(), 0);

    gBypass = 1;
    // Bypass does not keep the file from opening. The part counter reads 0 afterwards, although
    // the last playback ended at 5.
    ASSERT_EQ(OpenFlic("steps.flc", &fh), 1);
    EXPECT_EQ(PlayFlicPortion(fh, 2), 0);
    EXPECT_EQ(currentFlicPart, 0);
    CloseFlic(fh);
}

TEST_F(FlicTest, PortionPlayerWithANegativeSpeedDoesNotWait) {
    fp.files.Put("neg.flc", Str(Encode(16, 4, {{Picture(16, 4, 1), {}, false}, {}}, -600)));
    int32_t fh = 0;
    ASSERT_EQ(OpenFlic("neg.flc", &fh), 1);
    ASSERT_EQ(PlayFlicPortion(fh, 2), 1);
    EXPECT_EQ(currentFlicPart, 2);
    // A wait derived from -600 must not reach the clock as a huge or negative count.
    EXPECT_EQ(aclok, 0);
    CloseFlic(fh);
}

TEST_F(FlicTest, PortionPlayerRefusesToGoOnAfterABrokenFrame) {
    Bytes file = Encode(16, 4, {{Picture(16, 4, 1), {}, false}});
    AppendFrame(file, {Chunk(5, {})});
    // A sound third frame, which a player that stepped over the broken one would go on to play.
    AppendFrame(file, {});
    fp.files.Put("broken.flc", Str(file));
    int32_t fh = 0;
    ASSERT_EQ(OpenFlic("broken.flc", &fh), 1);
    EXPECT_EQ(PlayFlicPortionNoShow(fh, 3), 0);
    // Counts only frames that were decoded, so it stays at 1.
    EXPECT_EQ(currentFlicPart, 1);
    // Asking again must fail too, neither skipping to frame 3 nor drawing over the last good
    // picture.
    EXPECT_EQ(PlayFlicPortionNoShow(fh, 3), 0);
    EXPECT_EQ(WorkFrame(16, 4), Picture(16, 4, 1));
    CloseFlic(fh);
}

TEST_F(FlicTest, WrittenFileReportsWriteFailures) {
    const std::vector<FlicFrame> frames = {{Picture(16, 4, 1), Palette(2), false}};
    std::string error;
    ASSERT_EQ(FlicWriteFile("made.flc", 16, 4, 70, frames, &error), 1) << error;
    // The file on disk must be byte for byte what FlicEncode gives for the same frames.
    EXPECT_EQ(fp.files.Get("made.flc"), Str(Encode(16, 4, frames, 70)));
    EXPECT_EQ(playflic("made.flc"), 1);
    EXPECT_EQ(WorkFrame(16, 4), Picture(16, 4, 1));
    fp.files.failIoFor = "fails";
    EXPECT_EQ(FlicWriteFile("fails.flc", 16, 4, 70, frames, &error), 0);
    EXPECT_FALSE(error.empty());
    // The writer must close its file on the failing path too.
    EXPECT_EQ(fp.files.openCount(), 0);
}

TEST_F(FlicTest, RandomlyDamagedFilesEndCleanly) {
    // Every chunk kind the player reads, then damage: flipped bytes and cut
    // ends. Each run gives 0 or 1, closes its file and stays in its buffers.
    std::vector<FlicFrame> frames;
    Bytes a = Picture(40, 20, 2);
    frames.push_back({a, Palette(1), false});
    // One changed pixel, 13 before, makes the second frame a small delta.
    a[33] = 9;
    frames.push_back({a, {}, false});
    frames.push_back({{}, Palette(2), true});
    Bytes base = Encode(40, 20, frames);
    // Adds chunks of types 16, 12 and 18 by hand. The -2 makes up for the two extra bytes that the
    // player reads for a LITERAL.
    AppendFrame(base, {Chunk(16, Bytes(40 * 20, 5), -2), Chunk(12, {1, 2}), Chunk(18, {3})});
    // The fixed seed repeats the same damage each time, so the run number printed on failure is
    // enough to find the case again.
    std::mt19937 rng(11);
    for (int run = 0; run < 400; ++run) {
        Bytes f = base;
        int flips = 1 + static_cast<int>(rng() % 8);
        for (int i = 0; i < flips; ++i) f[rng() % f.size()] = static_cast<uint8_t>(rng());
        // Every fifth run also cuts the file, possibly down to nothing, since the new length may
        // be 0.
        if (run % 5 == 0) f.resize(rng() % f.size());
        int32_t result = Play(f);
        ASSERT_TRUE(result == 0 || result == 1) << run;
    }
}

TEST(FlicEncode, NoisyPictureDeltasAreSplitToFitTheChunkBuffer) {
    const int w = 640, h = 480;
    std::mt19937 rng(4);
    Bytes noise(w * h);
    // Random pixels have hardly any runs, so run-length coding makes the picture larger than the
    // 307200 bytes a chunk may hold.
    for (auto& p : noise) p = static_cast<uint8_t>(rng());
    Bytes out;
    std::string error;
    // A noisy first picture does not fit one run-length chunk.
    EXPECT_EQ(FlicEncode(w, h, 0, {{noise, {}, false}}, out, &error), 0);
    EXPECT_FALSE(error.empty());

    // With a flat first picture the noise becomes a delta, and a delta may be spread over several
    // chunks of one frame.
    ASSERT_EQ(FlicEncode(w, h, 0, {{Bytes(w * h, 3), {}, false}, {noise, {}, false}}, out, &error), 1)
        << error;
    auto g16 = [&](size_t at) { return static_cast<uint32_t>(out[at] | (out[at + 1] << 8)); };
    auto g32 = [&](size_t at) { return g16(at) | (g16(at + 2) << 16); };
    // Offset 84 of the file header holds the position of the second frame, which must lie behind
    // the 128-byte header and the first frame.
    size_t second = g32(84);
    ASSERT_GT(second, 128u);
    uint32_t chunks = g16(second + 6);
    EXPECT_GE(chunks, 2u);

    // Decodes with the player's own routines into memory laid out like `work`, which tests the
    // split without a screen or a file.
    Bytes work(640 * 512, 0);
    FlicCanvas canvas{work.data(), 640, w, h, 640 * 512};
    FlicBox box = kFlicEmptyBox;
    // Steps over the 16-byte frame header to the first chunk; 6 more bytes pass the chunk's own
    // size and type.
    size_t q = g32(80) + 16;
    FlicSource first{&out[q + 6], &out[q + g32(q)], false};
    ASSERT_TRUE(FlicDecodeByteRun(first, canvas, box));
    q = second + 16;
    for (uint32_t c = 0; c < chunks; ++c) {
        uint32_t size = g32(q);
        ASSERT_EQ(g16(q + 4), 7u);
        ASSERT_LE(size - 6, static_cast<uint32_t>(kFlicChunkBufferSize));
        FlicSource src{&out[q + 6], &out[q + size], false};
        // Each chunk draws on what the ones before it left, so the noise is complete only after
        // the last.
        ASSERT_TRUE(FlicDecodeDelta(src, canvas, box));
        q += size;
    }
    EXPECT_EQ(Bytes(work.begin(), work.begin() + w * h), noise);
}

TEST(FlicEncode, RefusesWhatThePlayerCannotShow) {
    Bytes out;
    std::string error;
    const Bytes px(10 * 4, 1);
    // Each case breaks one rule and keeps the others: 642 is even and its pixel count matches, so
    // only the width limit can refuse it. 39 and 767 are one byte short of 40 and 768.
    struct Case {
        const char* what;
        int w, h;
        std::vector<FlicFrame> frames;
    } cases[] = {
        {"odd width", 9, 4, {{Bytes(9 * 4, 1), {}, false}}},
        {"width above 640", 642, 4, {{Bytes(642 * 4, 1), {}, false}}},
        {"height above 480", 10, 481, {{Bytes(10 * 481, 1), {}, false}}},
        {"no frames", 10, 4, {}},
        {"first frame without a picture", 10, 4, {{{}, Bytes(768, 0), false}}},
        {"pixels of the wrong size", 10, 4, {{px, {}, false}, {Bytes(39, 1), {}, false}}},
        {"palette of the wrong size", 10, 4, {{px, Bytes(767, 0), false}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FlicEncode(c.w, c.h, 0, c.frames, out, &error), 0) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(FlicEncode, WritesOnlyChunksThePlayerReadsAsEveryReaderDoes) {
    // Noise next to long equal stretches, many frames: walk the file and
    // check each chunk and each delta line.
    const int w = 640, h = 480;
    std::mt19937 rng(3);
    Bytes a(w * h, 0);
    std::vector<FlicFrame> frames;
    frames.push_back({a, Palette(0), false});
    // 50000 random writes over 307200 pixels touch about one in six per frame, which leaves equal
    // stretches between the changes.
    for (int f = 0; f < 4; ++f) {
        for (int i = 0; i < 50000; ++i) a[rng() % a.size()] = static_cast<uint8_t>(rng());
        frames.push_back({a, {}, false});
    }
    Bytes out = Encode(w, h, frames);
    auto g16 = [&](size_t at) { return static_cast<uint32_t>(out[at] | (out[at + 1] << 8)); };
    auto g32 = [&](size_t at) { return g16(at) | (g16(at + 2) << 16); };
    // The first frame follows directly on the 128-byte file header.
    EXPECT_EQ(g32(80), 128u);
    EXPECT_EQ(g32(0), out.size());
    size_t pos = 128;
    for (size_t f = 0; f < frames.size(); ++f) {
        ASSERT_EQ(g16(pos + 4), 0xF1FAu);
        uint32_t subs = g16(pos + 6);
        size_t q = pos + 16;
        for (uint32_t c = 0; c < subs; ++c) {
            uint32_t size = g32(q), type = g16(q + 4);
            // The data behind the 6-byte chunk header must fit the player's chunk buffer.
            ASSERT_LE(size - 6, 307200u);
            if (f == 0) {
                EXPECT_TRUE(type == 4 || type == 15) << type;
            } else {
                ASSERT_EQ(type, 7u);
                size_t d = q + 6;
                uint32_t lines = g16(d);
                d += 2;
                for (uint32_t l = 0; l < lines; ++l) {
                    uint32_t word = g16(d);
                    // Words from 0xC000 up skip rows and may come several in a row before the
                    // packet count.
                    while (word >= 0xC000) {
                        d += 2;
                        word = g16(d);
                    }
                    // 0x8000 to 0xBFFF would be last-pixel words. Those and lines without packets
                    // are read by this player in its own way, as ReaderQuirksArePinned shows, so
                    // the encoder must not write them.
                    ASSERT_LT(word, 0x8000u) << "no last-pixel words";
                    ASSERT_GT(word, 0u) << "no lines without packets";
                    d += 2;
                    for (uint32_t p = 0; p < word; ++p) {
                        // The count is signed: 3 is followed by three pairs, 8 bytes with the
                        // packet's header, while -5 is followed by the one pair to repeat, 4 bytes
                        // in all.
                        int8_t n = static_cast<int8_t>(out[d + 1]);
                        d += 2 + (n > 0 ? 2 * n : 2);
                    }
                }
                // The lines must use up the chunk exactly, with no padding behind them.
                EXPECT_EQ(d, q + size);
            }
            q += size;
        }
        // The frame's size field must equal its header plus all its chunks, since the walk finds
        // the next frame from there.
        EXPECT_EQ(q - pos, g32(pos));
        pos = q;
    }
    // Nothing follows the last counted frame.
    EXPECT_EQ(pos, out.size());
}

}  // namespace
