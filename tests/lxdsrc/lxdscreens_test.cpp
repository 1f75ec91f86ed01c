// The dialogs drawn from the generated data folder with the game's own fonts:
// every sprite a dialog reads is there, faces and fields lie on the screen,
// and typed text lands inside its field. With LEXIDOME_SHOTS set to a folder,
// each composed screen is also written there as a PPM picture.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "lxdgamefix.h"
#include "lxdsrc/lxdcomdlg.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdngd.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdsim.h"
#include "kivra/simulate.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdui.h"
#include "posixfiles.h"

namespace fs = std::filesystem;

namespace {

// Points the game at the generated data through drive D of a PosixFiles and loads its fonts, board
// and dialogs, which leaves a test to load one dialog, run its Init and Draw on the work screen
// and look at the pixels. The real files replace whatever the fake platform installed, since
// members are constructed before SetUp runs.
class DialogScreens : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        dataRoot = LEXIDOME_DATA_ROOT;
        if (!fs::exists(fs::path(dataRoot) / "lexidome" / "spr" / "newgame.spr"))
            GTEST_SKIP() << "no generated dialogs in " << dataRoot;
        // The loop has to come first: it clears the letters from C to Z, D among them, and would
        // wipe the data folder if it ran after the next call.
        for (char letter = 'C'; letter <= 'Z'; ++letter) files.SetDriveRoot(letter, "");
        files.SetDriveRoot('D', dataRoot);
        gPlatform.files = &files;
        gCDRomdriveletter[0] = 'D';
        SetDirectoriesToCDRom(31);
        GameEntrance(1, 0);
        ResetSpritePointers();
        SpriteInit();
        LxdInstallHooks();
        gLexidome.gameRect = {0, 0, 640, 480};
        // A fatal failure here keeps gtest from running the test body, which draws and measures
        // with these fonts.
        ASSERT_EQ(LoadTextEntryFonts(), 1);
        gGameOptions.whichBackground = 0;
        LoadLexidomeBoard();
        InitLxdDialogs();
    }
    void TearDown() override {
        // After a skip in SetUp the global pointer was never set to this fixture's files, so there
        // are no dialogs or sprite files to give back.
        if (gPlatform.files != &files) return;
        while (gDialogNumber > 0) UnloadADialog();
        // The loop above catches dialogs left loaded when a failed ASSERT returned from a test
        // before its UnloadADialog; the sprite files are closed after that.
        for (int id = 0; id < kMaxSpriteFiles; ++id) SpriteFileClose(id);
        ReleaseAllPorts();
        // The member dies with the fixture, so the global pointer to it must not outlive this
        // call.
        gPlatform.files = nullptr;
        LxdWorldTest::TearDown();
    }

    // The composed screen as a PPM picture in $LEXIDOME_SHOTS, if set.
    void Shot(const std::string& name) { ShotOfWork(name); }
    // Counts the different palette indices in r on the work screen, one byte per pixel. Right and
    // bottom are exclusive, so an empty rectangle gives 0, an area of one flat colour gives 1, and
    // text in a single colour on it gives 2. There is no clipping: r has to lie inside the screen.
    static int Distinct(const Rect& r) {
        bool seen[256] = {};
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                uint8_t c = work.BaseAddr[y * work.RowBytes + x];
                if (!seen[c]) ++n;
                seen[c] = true;
            }
        return n;
    }

    std::string dataRoot;
    FakePlatform fake;
    PosixFiles files;
};

TEST_F(DialogScreens, YesNoAndPictureDialogs) {
    for (const char* file :
         {"endgame.spr", "rusureq.spr", "youpass.spr", "fileexis.spr", "sureset.spr", "suclear.spr"}) {
        // Starting again from the clean board keeps pixels of the previous dialog out of this
        // one's colour count and picture.
        Blit(&pristine, &work, &gLexidome.gameRect, &gLexidome.gameRect);
        YND_Data d = {};
        ASSERT_EQ(LoadADialog(file, 1, &d.sprites), 1) << file;
        YND_Init(&d);
        YND_Draw(&d);
        // A button area left in one flat colour would count 1, so more than three indices stand
        // for real artwork.
        EXPECT_GT(Distinct(d.yesRect), 3) << file;
        EXPECT_TRUE(d.noRect.left >= d.frameRect.left && d.noRect.bottom <= d.frameRect.bottom);
        Shot(std::string("yesno-") + file);
        UnloadADialog();
    }
    for (const char* file :
         {"letrow.spr", "noadj.spr", "nocont.spr", "nopass.spr", "premium.spr", "tlvldstb.spr"}) {
        Blit(&pristine, &work, &gLexidome.gameRect, &gLexidome.gameRect);
        GenD_Data d = {};
        ASSERT_EQ(LoadADialog(file, 1, &d.sprites), 1) << file;
        GenD_Init(&d);
        GenD_Draw(&d);
        EXPECT_GT(Distinct(d.okRect), 3) << file;
        Shot(std::string("picture-") + file);
        UnloadADialog();
    }
}

TEST_F(DialogScreens, FileNameAndBlankDialogs) {
    GFND_Data g = {};
    std::strcpy(g.fileNameText, "recap of the game.txt");
    ASSERT_EQ(LoadADialog("getfile.spr", 1, &g.sprites), 1);
    GFND_Init(&g);
    GFND_Draw(&g);
    TBox_Draw(&g.fileNameBox, 1, 0);
    // The name is drawn inside its field, in more than the field's colour.
    EXPECT_GT(Distinct(g.fileNameRect), 2);
    EXPECT_GT(LxdFontHeight(gLexidome.text1Entry12), 0);
    EXPECT_LE(LxdFontHeight(gLexidome.text1Entry12), g.fileNameRect.bottom - g.fileNameRect.top);
    Shot("getfile");
    UnloadADialog();

    Blit(&pristine, &work, &gLexidome.gameRect, &gLexidome.gameRect);
    BlkD_Data b = {};
    ASSERT_EQ(LoadADialog("specify.spr", 1, &b.sprites), 1);
    BlkD_Init(&b);
    // The letter rectangles count from 'a' at 0, hence 'q' - 'a' = 16.
    b.whichLetterRect = 16;  // 'q' under the pointer
    BlkD_Draw(&b);
    for (const Rect& r : b.letterRects) {
        EXPECT_GE(r.left, b.frameRect.left);
        EXPECT_LE(r.bottom, b.frameRect.bottom);
    }
    Shot("specify");
    UnloadADialog();
}

TEST_F(DialogScreens, NewGameDialog) {
    NGD_Data d = {};
    d.gameInfo.numPlayers = 3;
    // The three seats differ on purpose: one with a name, one with neither name nor number, and
    // one with a number in place of the name.
    d.gameInfo.players[0] = {1, 0, 0, 8, "Margaret", "", ""};
    d.gameInfo.players[1] = {2, 0, 4, 12, "", "", ""};
    d.gameInfo.players[2] = {1, 1, 0, 8, "", "5550123", ""};
    ASSERT_EQ(LoadADialog("newgame.spr", 1, &d.sprites), 1);
    NGD_Init(&d);
    EXPECT_EQ(d.activePlayerBox, 2);
    // The seat offset is a distance in pixels down from seat 0. The rating check below adds the
    // same 74 to a sprite's own y to reach seat 1.
    EXPECT_EQ(NGD_SeatOffset(&d, 1), 74);
    // All four boxes are checked although three players are set, because an unused seat must not
    // run into the OK button either.
    for (int s = 0; s < 4; ++s) {
        EXPECT_GE(d.playerBoxes[s].top, d.frameRect.top);
        EXPECT_LE(d.playerBoxes[s].bottom, d.okRect.top);
    }
    // The rating of the champion sits inside its area.
    Rect rating = d.textAreaSmall;
    // Left and right come from the small text area, while top and height come from sprite 43 moved
    // down to seat 1.
    rating.top = static_cast<int16_t>(d.sprites[43]->y() + NGD_SeatOffset(&d, 1));
    rating.bottom = static_cast<int16_t>(rating.top + d.sprites[43]->height());
    EXPECT_GT(Distinct(rating), 2);
    Shot("newgame");
    UnloadADialog();
}

TEST_F(DialogScreens, CommunicationBox) {
    ASSERT_EQ(LoadIFaceSprites(), 1);
    // The highest sprite index read below is 179, so 180 sprites is the least that keeps the
    // lookups inside the array.
    ASSERT_GE(gLexidome.numIFaceSprites, 180);
    CoreSprite** face = gLexidome.iFaceSprites;
    LxdComDialog& d = gLexidome.comDialog;
    d.frameRect = LxdSpriteRect(face[171]);
    d.abortRect = LxdSpriteRect(face[172]);
    d.okRect = LxdSpriteRect(face[175]);
    d.showTopMessage = 1;
    // Buttons and line areas lie inside the box.
    for (int i : {172, 175, 178, 179}) {
        const Rect r = LxdSpriteRect(face[i]);
        EXPECT_GE(r.left, d.frameRect.left) << i;
        EXPECT_GE(r.top, d.frameRect.top) << i;
        EXPECT_LE(r.right, d.frameRect.right) << i;
        EXPECT_LE(r.bottom, d.frameRect.bottom) << i;
    }
    // The width is measured in the font itself, so a changed font or a narrower sprite 178 shows
    // up here before text runs over its line.
    const char* longest = "Error: Cannot Establish Player Connection";
    EXPECT_LE(LxdFontStringWidth(gLexidome.text1Entry12, longest), face[178]->width());
    SetComDialog("Play Again ?", "Margaret Ended The Game", 1, 1, 1);
    DrawComDialog(0);
    EXPECT_GT(Distinct(LxdSpriteRect(face[178])), 2);
    EXPECT_GT(Distinct(LxdSpriteRect(face[179])), 2);
    Shot("comdialog");
}

TEST_F(DialogScreens, SimulationDialog) {
    if (!fs::exists(fs::path(dataRoot) / "lexidome" / "spr" / "simulate.spr"))
        GTEST_SKIP() << "no simulate.spr in " << dataRoot;
    SD_Data d = {};
    ASSERT_EQ(LoadADialog("simulate.spr", 1, &d.sprites), 1);
    const char* words[5] = {"overwhelmingly", "quartz", "zax", "", "jeu"};
    qmoves = 5;
    // The scores rise from -123456 in steps of 50000 to 76544, which gives both signs. Entry 3 has
    // no word and row 0, unlike the others.
    for (int i = 0; i < 5; ++i) {
        bestyet[i] = move_struct{};
        std::strcpy(bestyet[i].word, words[i]);
        bestyet[i].row = static_cast<int8_t>(i == 3 ? 0 : 8);
        bestyet[i].score = -123456 + 50000 * i;
    }
    SD_Init(&d);
    gSimulationOptions.moves[0].iterations = 1234567;
    d.isSimulating = 1;
    SD_Draw(&d);
    // The longest texts fit their cells.
    AFont* f = gLexidome.text1Entry12;
    // The 3 and 4 added to the widths are the left indents of the text in its cell. The score text
    // "-1234.6" is -123456 hundredths rounded to one decimal.
    EXPECT_LE(3 + LxdFontStringWidth(f, "overwhelmingly"), d.sprites[kSD_Cells + 1]->width());
    EXPECT_LE(4 + LxdFontStringWidth(f, "-1234.6"), d.sprites[kSD_Cells + 2]->width());
    EXPECT_LE(4 + LxdFontStringWidth(f, "1234567"), d.sprites[kSD_IterationBox]->width());
    EXPECT_LE(4 + LxdFontStringWidth(f, "63"), d.sprites[kSD_Cells]->width());
    for (int k = 0; k < 9; ++k) EXPECT_GT(Distinct(LxdSpriteRect(d.sprites[kSD_Cells + k])), 2) << k;
    EXPECT_GT(Distinct(LxdSpriteRect(d.sprites[kSD_IterationBox])), 2);
    // Simulate and OK are dimmed while a simulation runs, Cancel then.
    Shot("simulate-running");
    // The same loaded dialog is drawn a second time in its idle state, with box 2 active, for a
    // second picture.
    d.isSimulating = 0;
    d.activeBox = 2;
    SD_Draw(&d);
    Shot("simulate");
    UnloadADialog();
}

}  // namespace
