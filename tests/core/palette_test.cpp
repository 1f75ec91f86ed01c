// The screen palette, the ports' colour tables and the fades.
#include "coretest.h"

class PaletteTest : public CoreTest {
protected:
    void SetUp() override {
        // The base fixture goes first; the ports and the screen must exist before the palette is
        // realized.
        CoreTest::SetUp();
        OpenPorts();
        ASSERT_TRUE(fake.screen.Open(640, 480, "t"));
        InitGodPalette();
        RealizeGodPalette();
        // Red names the index and green is 255 throughout, so a faded-in entry can't be mistaken
        // for a black one, not even entry 0.
        for (int i = 0; i < 256; ++i)
            gamepalette.colors[i] = {static_cast<uint8_t>(i), 255, static_cast<uint8_t>(255 - i), 1};
    }
};

TEST_F(PaletteTest, FadeInReachesThePaletteWithTheEndsFixedOnScreen) {
    FadeIn(0);
    EXPECT_EQ(fadedIn, 1);
    EXPECT_EQ(gFaded, 0);
    for (int i = 1; i <= 254; ++i) {
        EXPECT_EQ(LogicalPalette.palPalEntry[i].peRed, i);
        EXPECT_EQ(fake.screen.PaletteEntry(i).g, 255);
        EXPECT_EQ(fake.screen.PaletteEntry(i).b, 255 - i);
    }
    // The screen keeps black and white at the ends...
    EXPECT_EQ(fake.screen.PaletteEntry(0).g, 0);
    EXPECT_EQ(fake.screen.PaletteEntry(255).r, 255);
    EXPECT_EQ(fake.screen.PaletteEntry(255).b, 255);
    // ...while every port's colour table takes all 256.
    for (Port* p : {&work, &pristine, &pic, &button, &general}) {
        EXPECT_EQ(p->ColorTable[0].rgbGreen, 255);
        EXPECT_EQ(p->ColorTable[0].rgbBlue, 255);
        EXPECT_EQ(p->ColorTable[255].rgbRed, 255);
        EXPECT_EQ(p->ColorTable[255].rgbBlue, 0);
    }
}

// Step k shows each channel as value * k / 16 in whole numbers, for k from 0 to 16. A red of 255
// gives 15 at k = 1, 31 at k = 2 and 239 at k = 15.
TEST_F(PaletteTest, SeventeenVisibleStepsThroughTheScaledColours) {
    gamepalette.colors[7] = {255, 100, 16, 1};
    FadeIn(0);
    // 17 steps and the palette itself, each presented.
    ASSERT_EQ(fake.screen.presentedPalettes.size(), 18u);
    for (int k = 0; k <= 16; ++k) {
        const PlColor& c = fake.screen.presentedPalettes[k][7];
        EXPECT_EQ(c.r, 255 * k / 16) << k;
        EXPECT_EQ(c.g, 100 * k / 16) << k;
        EXPECT_EQ(c.b, 16 * k / 16) << k;
    }
    EXPECT_EQ(fake.screen.presentedPalettes[1][7].r, 15);
    EXPECT_EQ(fake.screen.presentedPalettes[2][7].r, 31);
    EXPECT_EQ(fake.screen.presentedPalettes[15][7].r, 239);
    // Each step stays up for a while.
    EXPECT_EQ(fake.clock.sleeps, 17);
    EXPECT_GE(fake.clock.slept, 17u * 10u);
}

TEST_F(PaletteTest, FadesActOnlyOnAChange) {
    FadeOut(0);  // already black
    EXPECT_EQ(fake.screen.presents, 0);
    FadeIn(0);
    int afterIn = fake.screen.presents;
    FadeIn(0);
    EXPECT_EQ(fake.screen.presents, afterIn);
    FadeOut(0);
    EXPECT_EQ(fadedIn, 0);
    EXPECT_EQ(gFaded, 1);
    // Fading out presents as many palettes as fading in, and the repeated FadeIn added none.
    EXPECT_EQ(fake.screen.presents, 2 * afterIn);
    for (int i = 0; i < 256; ++i) {
        // On screen entry 255 stays white even when faded out, while the ports' tables go black at
        // all 256 entries.
        EXPECT_EQ(fake.screen.PaletteEntry(i).g, i == 255 ? 255 : 0) << i;
        EXPECT_EQ(work.ColorTable[i].rgbGreen, 0) << i;
    }
}

TEST_F(PaletteTest, AlterPaletteChangesOnlyItsRange) {
    FadeIn(0);
    CorePal other;
    for (int i = 0; i < 256; ++i) other.colors[i] = {9, 9, 9, 1};
    // Start 40, count 1: entries 39 and 41 must keep their red of 39 and 41.
    AlterPalette(&other, 40, 1);
    for (int i = 1; i <= 254; ++i) {
        EXPECT_EQ(fake.screen.PaletteEntry(i).r, i == 40 ? 9 : i) << i;
        EXPECT_EQ(pic.ColorTable[i].rgbRed, i == 40 ? 9 : i) << i;
    }
    EXPECT_EQ(pic.ColorTable[0].rgbGreen, 255);  // from the last full palette
}

TEST_F(PaletteTest, AlterPaletteClampsItsRange) {
    CorePal other;
    for (int i = 0; i < 256; ++i) other.colors[i] = {7, 7, 7, 1};
    AlterPalette(&other, 250, 100);
    // The range is counted from the start as given, before clamping: -20 with a count of 22 covers
    // -20 to 1, so entry 1 changes and entry 2 stays black. Clamping the start first would have
    // reached entry 22.
    AlterPalette(&other, -20, 22);
    EXPECT_EQ(LogicalPalette.palPalEntry[254].peRed, 7);
    EXPECT_EQ(LogicalPalette.palPalEntry[1].peRed, 7);
    EXPECT_EQ(LogicalPalette.palPalEntry[2].peRed, 0);
    EXPECT_EQ(fake.screen.PaletteEntry(255).r, 255);
    EXPECT_EQ(fake.screen.PaletteEntry(0).r, 0);
}

TEST_F(PaletteTest, RegisterFadesTouchOnlyTheirRange) {
    FadeRegistersIn(0, 10, 20);
    EXPECT_EQ(fadedIn, 1);
    // One present fewer than a full FadeIn, which shows the finished palette once more at the end.
    ASSERT_EQ(fake.screen.presentedPalettes.size(), 17u);
    EXPECT_EQ(fake.screen.presentedPalettes[0][15].r, 15 * 1 / 16);
    EXPECT_EQ(fake.screen.presentedPalettes[0][30].r, 30);  // outside: as it is
    FadeRegistersOut(0, 10, 20);
    EXPECT_EQ(fadedIn, 0);
    EXPECT_EQ(fake.screen.PaletteEntry(15).g, 0);
    // Entry 30 lies outside the range whether 20 is read as a count or as the last entry, and it
    // keeps its colour through both fades.
    EXPECT_EQ(fake.screen.PaletteEntry(30).g, 255);
}

TEST_F(PaletteTest, BlackenPaletteBlacksOutTheMiddle) {
    FadeIn(0);
    BlackenPalette();
    EXPECT_EQ(gFaded, 1);
    for (int i = 1; i <= 254; ++i) EXPECT_EQ(fake.screen.PaletteEntry(i).g, 0);
}
