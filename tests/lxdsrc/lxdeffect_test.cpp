// The turn effects: the lightning's ramp, and each effect on the generated
// data over a real play screen (it ends, the board, the palette and the
// sprite memory are as before it), in the turn's own order, and with its
// files missing, broken or too large.
#include <functional>

#include "effectfix.h"
#include "lxdgamefix.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdtiles.h"

namespace {

// ---------------------------------------------------------------------------
// The lightning's ramp

TEST(LightningTest, RampsOneComponentAndPutsTheBaseColourBack) {
    struct Case {
        const char* what;
        bool blue;
        int steps;
        uint8_t base;
        int rampTo;
        std::vector<int> seen;  // the component after each step
    };
    const Case cases[] = {
        {"the flash's blue", true, 4, 30, 90, {60, 90, 60, 30, 30}},
        {"above the target: down first", true, 4, 140, 90, {115, 90, 115, 140, 140}},
        {"the flash's red", false, 4, 255, 57, {156, 57, 156, 255, 255}},
        {"a step that truncates up", true, 4, 0, 3, {1, 2, 1, 0}},
        {"a step that truncates towards zero", false, 4, 10, 7, {9, 8, 9, 10}},
        {"odd steps go up and down as often", true, 5, 0, 255, {127, 254, 127, 0, 0}},
        {"past a byte wraps", true, 4, 200, 300, {250, 44, 250, 200}},
        {"below zero wraps", false, 4, 10, -20, {251, 236, 251, 10}},
        {"one step holds the base", true, 1, 77, 200, {77, 77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 256; ++i) {
            gamepalette.colors[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 1};
            LogicalPalette.palPalEntry[i] = {0, 0, 0, 1};
        }
        const int entry = c.blue ? 31 : 30;
        rgbquad& e = gamepalette.colors[entry];
        (c.blue ? e.blue : e.red) = c.base;
        const rgbquad base = e;
        if (c.blue)
            InitBlueLightning(c.steps, entry, c.rampTo);
        else
            InitRedLightning(c.steps, entry, c.rampTo);
        for (size_t k = 0; k < c.seen.size(); ++k) {
            if (c.blue)
                RampBlueLightning();
            else
                RampRedLightning();
            const tagPALETTEENTRY& shown = LogicalPalette.palPalEntry[entry];
            EXPECT_EQ(c.blue ? shown.peBlue : shown.peRed, c.seen[k]) << "step " << k;
            // The other components and the other entries stay.
            EXPECT_EQ(c.blue ? shown.peRed : shown.peBlue, c.blue ? base.red : base.blue);
            EXPECT_EQ(shown.peGreen, base.green);
            EXPECT_EQ(LogicalPalette.palPalEntry[entry ^ 1].peRed, 0);
        }
    }
}

// ---------------------------------------------------------------------------
// On the generated data

using EffectsTest = EffectScreenTest;

// The squares of a committed word as the move lists of a play.
void PlayOf(std::initializer_list<std::pair<int, int>> squares) {
    LexidomeGlobals& g = gLexidome;
    g.tilesPlayed = 0;
    for (auto [x, y] : squares) {
        g.tilesPlayedX[g.tilesPlayed] = x;
        g.tilesPlayedY[g.tilesPlayed] = y;
        g.tilesPlayedTile[g.tilesPlayed] = g.board[x][y].tile;
        ++g.tilesPlayed;
    }
    g.morphTiles.numTilesToMorph = g.tilesPlayed;
}

TEST_F(EffectsTest, EachEffectEndsAndLeavesBoardPaletteAndMemoryAsBefore) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        void (*effect)();
        std::vector<int32_t> sounds;
        int frames;  // at least this many screens seen
    };
    const Case cases[] = {
        {"flash",
         [] {
             PlayOf({{12, 4}, {12, 5}, {12, 6}, {12, 7}});
         },
         DoTileMorph,
         {7},
         10},
        {"flash-bingo",
         [] {
             PlayOf({{4, 7}, {5, 7}, {6, 7}, {7, 7}, {8, 7}, {9, 7}, {10, 7}});
         },
         DoTileMorph,
         {11},
         10},
        {"bingo", [] {}, DoBingo, {}, 20},
        {"bingo-unflashed", [] { gGameOptions.flashToGold = 0; }, DoBingo, {3}, 20},
        {"pomtu", [] { std::strcpy(gLexidome.players[0].name, "Pomtu"); }, DoBingo, {}, 20},
        {"blowaway",
         [] {
             PlayOf({{3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 9}, {8, 9}});
         },
         DoCrumble,
         {10},
         25},
        // Tiles in the far corners: the frames hang off the top and the sides.
        {"blowaway-corners",
         [] {
             PlayOf({{0, 0}, {14, 0}, {0, 14}});
             for (int t = 0; t < 3; ++t) {
                 const int x = gLexidome.tilesPlayedX[t], y = gLexidome.tilesPlayedY[t];
                 const CoreSprite* s = GetTile(x, y, 0, 1, 0);
                 gLexidome.board[x][y].tileRect = {s->x(), s->y(), int16_t(s->x() + s->width()),
                                                   int16_t(s->y() + s->height())};
             }
         },
         DoCrumble,
         {10},
         25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitGameOptions();
        std::strcpy(gLexidome.players[0].name, "Player 1");
        c.setUp();
        Sounds().clear();
        watch.Reset(c.name);
        watch.Look();
        const State before = Now();
        const int polls = watch.polls;
        c.effect();
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_GE(watch.polls - polls, c.frames);
        EXPECT_GE(watch.changes, c.frames / 2) << "the effect was not seen";
        DoEventLoop();
        const State after = Now();
        EXPECT_TRUE(after.work == before.work);
        EXPECT_TRUE(after.pristine == before.pristine);
        EXPECT_TRUE(after.palette == before.palette);
        EXPECT_TRUE(after.screen == before.screen) << "the screen keeps a trace of the effect";
        EXPECT_EQ(after.areaCount, before.areaCount);
        EXPECT_EQ(after.nextFree, before.nextFree);
        EXPECT_EQ(after.filesOpen, before.filesOpen);
        if (c.effect == DoTileMorph) {
            EXPECT_EQ(gLexidome.morphTiles.numTilesToMorph, 0);
        }
    }
}

TEST_F(EffectsTest, EscOrALostFocusDuringTheFlashLeavesThePaletteAsItWas) {
    PlayOf({{4, 7}, {5, 7}, {6, 7}});
    const State before = Now();
    // Esc after two ticks cuts the flash short while entry 31 is pulled.
    watch.Idle(2);
    watch.Key(27);
    const int polls = watch.polls;
    DoTileMorph();
    EXPECT_LT(watch.polls - polls, 8);
    EXPECT_EQ(gKeyPressed, 0);
    DoEventLoop();
    EXPECT_TRUE(Now() == before);

    // The window loses the focus in the middle and gets it back.
    PlayOf({{4, 7}, {5, 7}, {6, 7}});
    watch.Idle(6);
    watch.Type(PlEventType::FocusLost);
    watch.Idle(3);
    watch.Type(PlEventType::FocusGained);
    DoTileMorph();
    DoEventLoop();
    EXPECT_TRUE(Now() == before);
}

// The turn's own order: a seven-tile play laid in wood flashes, turns to
// stone, and the bingo plays over it; the board ends as a full redraw draws
// it. Then a play taken back after a lost challenge blows away and leaves the
// board as it was before the play.
TEST_F(EffectsTest, APlayFlashesToStoneWithItsBingoAndAChallengedPlayBlowsAway) {
    LexidomeGlobals& g = gLexidome;
    watch.Reset("turn");
    Place("sternum", 3, 13, true);
    ASSERT_EQ(g.tilesPlayed, 7);
    Rect tiles = g.board[3][13].tileRect;
    for (int i = 1; i < 7; ++i) UnionCoreRect(&tiles, &g.board[3 + i][13].tileRect, &tiles);
    const int polls = watch.polls;
    FinishPlayerTurn();
    EXPECT_GE(watch.polls - polls, 30);
    EXPECT_EQ(Sounds(), std::vector<int32_t>{11});
    for (int i = 0; i < 7; ++i) EXPECT_EQ(g.board[3 + i][13].isStone, 1);
    const std::vector<uint8_t> played = Pixels(work, 480);
    RedrawLexidomeBoard(0);
    const std::vector<uint8_t> redrawn = Pixels(work, 480);
    int differing = 0;
    for (int y = tiles.top - 4; y < tiles.bottom + 4; ++y)
        for (int x = tiles.left - 4; x < tiles.right + 4; ++x)
            differing += played[y * 640 + x] != redrawn[y * 640 + x];
    EXPECT_EQ(differing, 0);

    watch.Reset("challenge");
    const State before = Now();
    Place("zax", 11, 3, true);
    ASSERT_EQ(g.tilesPlayed, 3);
    const int n = g.tilesPlayed;
    GiveBackTiles(0, 0, 0);
    g.tilesPlayed = n;
    Sounds().clear();
    DoCrumble();
    g.tilesPlayed = 0;
    EXPECT_EQ(Sounds(), std::vector<int32_t>{10});
    DoEventLoop();
    const State after = Now();
    EXPECT_TRUE(after.work == before.work);
    EXPECT_TRUE(after.screen == before.screen);
}

// The two animations: the opening's logo ends on the picture the opening
// shows next, and the credits roll plays to its closing line and gives the
// board back with its palette.
TEST_F(EffectsTest, TheLogoEndsOnTheTitleAndTheCreditsGiveTheBoardBack) {
    watch.Reset("tomlar", 10);
    ASSERT_EQ(PlayLxdFlic("tomlar.flc", 0), 1);
    const std::vector<uint8_t> logo = Pixels(work, 480);
    ASSERT_EQ(LoadLxdPCX("LX#1.PCX", &work, gGeneralArea, 0), 1);
    EXPECT_TRUE(Pixels(work, 480) == logo);
    EXPECT_GT(watch.changes, 40);

    RedrawLexidomeBoard(1);
    DoEventLoop();
    const State before = Now();
    // A look at every eighth pump is enough to see the roll go by.
    watch.Reset("credits", 4, 8);
    Sounds().clear();
    Menu_HelpCredits();
    EXPECT_EQ(Sounds(), std::vector<int32_t>{20});
    EXPECT_GT(watch.changes, 100) << "the roll was not seen";
    watch.Reset("screen");
    DoEventLoop();
    const State after = Now();
    EXPECT_TRUE(after.work == before.work);
    EXPECT_TRUE(after.palette == before.palette);
    EXPECT_TRUE(after.screen == before.screen);
}

// ---------------------------------------------------------------------------
// Missing, broken and oversized files (small files on the fake drive)

class EffectFilesTest : public LxdGameTest {
protected:
    void SetUp() override {
        LxdGameTest::SetUp();
        gLexidome.gameRect = {0, 0, 640, 480};
        InitGameOptions();
        gLxdSound.PlayLxdSound = [](int32_t id) { Played().push_back(id); };
        Played().clear();
        fake.clock.step = 50;
        ASSERT_TRUE(fake.screen.Open(640, 480, "effects"));
        std::memset(work.BaseAddr, 7, size_t(work.RowBytes) * 480);
        std::memset(pristine.BaseAddr, 7, size_t(pristine.RowBytes) * 480);
    }
    static std::vector<int32_t>& Played() {
        static std::vector<int32_t> p;
        return p;
    }
    // A file of n frames of w x h pixels, frame i at (x0 + i, y0) in colour c.
    std::string Frames(int n, int16_t w, int16_t h, int16_t x0, int16_t y0, uint8_t c) {
        std::vector<uint8_t> pixels(size_t(w) * h, c);
        std::vector<SpriteImage> images(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) images[i] = {pixels.data(), w, w, h, int16_t(x0 + i), y0, 0, 0};
        std::vector<uint8_t> out;
        EXPECT_EQ(SpriteFileBuild(images.data(), n, 0, &out), 1);
        return std::string(out.begin(), out.end());
    }
    // Colours seen on the screen while an effect ran.
    std::vector<uint8_t> Seen(void (*effect)()) {
        static std::vector<uint8_t>* seen;
        std::vector<uint8_t> colours;
        seen = &colours;
        static FakeScreen* screen;
        screen = &fake.screen;
        struct Watch : PlEvents {
            bool Poll(PlEvent*) override {
                const uint8_t* f = screen->Frame();
                for (int i = 0; f && i < 640 * 480; ++i)
                    if (f[i] != 7 && f[i] != 0 &&
                        std::find(seen->begin(), seen->end(), f[i]) == seen->end())
                        seen->push_back(f[i]);
                return false;
            }
            bool Wait(PlEvent* e, int) override { return Poll(e); }
            void Push(const PlEvent&) override {}
            void FlushMouse() override {}
        } w;
        PlEvents* was = gPlatform.events;
        gPlatform.events = &w;
        effect();
        gPlatform.events = was;
        return colours;
    }
};

TEST_F(EffectFilesTest, BingoFilesFallBackOnlyWhenPomtusIsMissing) {
    std::strcpy(gLexidome.players[0].name, "Pomtu");
    // Neither file: nothing at all.
    EXPECT_TRUE(Seen(DoBingo).empty());
    EXPECT_TRUE(Played().empty());
    // Only bingo.spr: "Pomtu" gets the ordinary sequence.
    PutData("spr", "bingo.spr", Frames(4, 20, 10, 100, 100, 40));
    EXPECT_EQ(Seen(DoBingo), std::vector<uint8_t>{40});
    // pomtu.spr there: its own sequence, and only for exactly "Pomtu".
    PutData("spr", "pomtu.spr", Frames(4, 20, 10, 100, 100, 50));
    EXPECT_EQ(Seen(DoBingo), std::vector<uint8_t>{50});
    std::strcpy(gLexidome.players[0].name, "pomtu");
    EXPECT_EQ(Seen(DoBingo), std::vector<uint8_t>{40});
    // pomtu.spr larger than the scratch buffer: skipped, no fall-back.
    std::strcpy(gLexidome.players[0].name, "Pomtu");
    PutData("spr", "pomtu.spr", Frames(2, 600, 520, 0, 0, 50));
    EXPECT_TRUE(Seen(DoBingo).empty());
    // Damaged bingo.spr: skipped.
    std::string broken = Frames(4, 20, 10, 100, 100, 40);
    broken.resize(broken.size() - 5);
    PutData("spr", "bingo.spr", broken);
    std::strcpy(gLexidome.players[0].name, "Player 1");
    EXPECT_TRUE(Seen(DoBingo).empty());
    EXPECT_EQ(gSpriteGlobals.numFilesOpen, 0);
}

TEST_F(EffectFilesTest, BlowAwaySkipsAShortFileOrTileFramesOverTheirSaveArea) {
    LexidomeGlobals& g = gLexidome;
    g.tilesPlayed = 2;
    g.tilesPlayedX[0] = 0;
    g.tilesPlayedY[0] = 0;
    g.tilesPlayedX[1] = 14;
    g.tilesPlayedY[1] = 14;
    g.board[0][0].tileRect = {2, 1, 30, 29};  // the frames reach off the top and left
    g.board[14][14].tileRect = {610, 450, 640, 480};
    PutData("spr", "blowaway.spr", Frames(32, 20, 20, 0, 0, 60));
    EXPECT_TRUE(Seen(DoCrumble).empty());
    // 70 x 60 = 4,200 pixels: more than a tile's 4,096-byte save area.
    PutData("spr", "blowaway.spr", Frames(33, 70, 60, 0, 0, 60));
    EXPECT_TRUE(Seen(DoCrumble).empty());
    EXPECT_TRUE(Played().empty());
    // Within its areas it plays, clipped to the screen, and leaves work as it was.
    PutData("spr", "blowaway.spr", Frames(33, 64, 64, 0, 0, 60));
    std::vector<uint8_t> before(work.BaseAddr, work.BaseAddr + size_t(work.RowBytes) * work.height);
    EXPECT_EQ(Seen(DoCrumble), std::vector<uint8_t>{60});
    EXPECT_EQ(Played(), std::vector<int32_t>{10});
    EXPECT_TRUE(std::equal(before.begin(), before.end(), work.BaseAddr));
    EXPECT_EQ(gSpriteGlobals.numFilesOpen, 0);
}

TEST_F(EffectFilesTest, FlashWithoutItsFramesOnlyClearsTheCount) {
    gLexidome.morphTiles.numTilesToMorph = 3;
    EXPECT_TRUE(Seen(DoTileMorph).empty());
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(gLexidome.morphTiles.numTilesToMorph, 0);
}

}  // namespace
