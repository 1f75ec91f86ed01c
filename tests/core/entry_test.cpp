// Start-up, ports and memory areas, the display test and the way out.
#include <algorithm>

#include "coretest.h"

using EntryTest = CoreTest;

// CoreDisplayTest returns null for a usable screen and the message to show otherwise; its last
// argument picks the build. The main build takes just 8 bits on one plane, the second also 16, 24
// and 32 bits on one plane.
TEST(DisplayTest, BothBuilds) {
    struct Case {
        int16_t bits, planes;
        bool mainAccepts, secondAccepts;
    } cases[] = {
        {8, 1, true, true},   {16, 1, false, true}, {24, 1, false, true}, {32, 1, false, true},
        {4, 1, false, false}, {8, 2, false, false}, {1, 4, false, false}, {-8, 1, false, false},
    };
    for (const Case& c : cases) {
        const char* main = CoreDisplayTest(c.bits, c.planes, false);
        const char* second = CoreDisplayTest(c.bits, c.planes, true);
        EXPECT_EQ(main == nullptr, c.mainAccepts) << c.bits << "/" << c.planes;
        EXPECT_EQ(second == nullptr, c.secondAccepts) << c.bits << "/" << c.planes;
        if (main) {
            EXPECT_STREQ(main, "This application must be run in 256 color mode.\n");
        }
        if (second) {
            EXPECT_STREQ(second, "256 or more colors are needed to run this game.\n");
        }
    }
}

// The offset is half the spare size. For 1025 it is 385 / 2 = 192, and for 639 it is -1 / 2 = 0,
// where rounding down would give -1 and shift the picture by a pixel. A screen smaller than the
// game area gives a negative offset, such as -160 for 320.
TEST(ClientOffset, CentresAndTruncatesTowardsZero) {
    struct Case {
        int16_t w, h, x, y;
    } cases[] = {
        {640, 480, 0, 0}, {800, 600, 80, 60},     {641, 481, 0, 0},
        {639, 479, 0, 0}, {320, 200, -160, -140}, {1025, 769, 192, 144},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoreClientOffset(c.w, 640), c.x) << c.w;
        EXPECT_EQ(CoreClientOffset(c.h, 480), c.y) << c.h;
    }
}

TEST_F(EntryTest, PortsAndAreasAsMade) {
    OpenPorts();
    struct Case {
        Port* port;
        int16_t width, height;
    } cases[] = {
        {&pristine, 640, 960}, {&work, 640, 512},    {&pic, 640, 480},
        {&button, 800, 600},   {&general, 640, 480},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.port->BaseAddr, nullptr);
        EXPECT_EQ(c.port->width, c.width);
        EXPECT_EQ(c.port->height, c.height);
        EXPECT_EQ(c.port->RowBytes, c.width);
        EXPECT_EQ(c.port->font, -1);
        EXPECT_EQ(c.port->rect.right, c.width);
        EXPECT_EQ(c.port->rect.bottom, c.height);
        // Colour table: 0..254 black, 255 white, every flag 1.
        EXPECT_EQ(c.port->ColorTable[0].rgbRed, 0);
        EXPECT_EQ(c.port->ColorTable[254].rgbGreen, 0);
        EXPECT_EQ(c.port->ColorTable[255].rgbBlue, 255);
        EXPECT_EQ(c.port->ColorTable[255].rgbRed, 255);
        EXPECT_EQ(c.port->ColorTable[17].rgbReserved, 1);
        // The last pixel is writable (the whole block exists).
        c.port->BaseAddr[c.width * c.height - 1] = 7;
    }
    // Stops one row short of the 512, because the loop above has just written 7 into the last
    // pixel of the last row.
    EXPECT_TRUE(std::all_of(work.BaseAddr, work.BaseAddr + 640 * 511, [](uint8_t v) { return v == 0; }));
    // The general area is another name for the general port's pixels, not a block of its own, so
    // whatever is written to one shows in the other.
    EXPECT_EQ(gGeneralArea, general.BaseAddr);
    EXPECT_EQ(Info.bmiHeader.biHeight, -480);  // the last port made, top-down
    EXPECT_EQ(gSpriteBounds.left, 0);
    EXPECT_EQ(gSpriteBounds.right, 1344);
    EXPECT_EQ(gSpriteBounds.bottom, 672);
    for (uint8_t* area :
         {gObjArea, gChrArea, gWavArea, gwavdata, gwavdata8, gSpriteArea, gSpriteSaveArea})
        EXPECT_NE(area, nullptr);
    // The sprite memory's last byte belongs to it.
    gSpriteArea[kSpriteAreaSize - 1] = 1;
    // Like the write above, this touches the last byte, so a block allocated shorter than its
    // constant can be caught by a memory checker.
    gSpriteSaveArea[kSpriteSaveAreaSize - 1] = 1;
    gChrArea[kChrAreaSize - 1] = 1;
}

TEST_F(EntryTest, StartUpOnTheGameSurface) {
    int timers = 0;
    // The hook's lambda captures nothing, so it reaches the local counter through a static
    // pointer, which is set anew on each run.
    static int* timerCount;
    timerCount = &timers;
    // The hook must return nonzero for start-up to go on; a 0 ends the program, as
    // RefusedTimerEndsWithCodeOne shows.
    gCoreHooks.StartTimer = [] {
        ++*timerCount;
        return int16_t{1};
    };
    GameEntrance(1, 0);
    EXPECT_EQ(timers, 1);
    EXPECT_EQ(bitspixel, 8);
    EXPECT_EQ(window640x480, 1);
    EXPECT_EQ(gClientOffsetX, 0);
    EXPECT_EQ(gClientOffsetY, 0);
    EXPECT_TRUE(fake.screen.IsOpen());
    EXPECT_EQ(fake.screen.title, "Lexidome");
    EXPECT_EQ(display.rect.right, 640);
    EXPECT_NE(work.BaseAddr, nullptr);
    EXPECT_NE(ghGodPalette, 0u);
    // The screen starts black with white at 255.
    EXPECT_EQ(fake.screen.PaletteEntry(255).r, 255);
    EXPECT_EQ(fake.screen.PaletteEntry(1).r, 0);
    EXPECT_TRUE(fake.msgbox.boxes.empty());
    EXPECT_NE(std::find(fake.log.begin(), fake.log.end(), "window.Show"), fake.log.end());
}

#ifdef LEXIDOME_SECOND_BUILD
// Follows the macro the tests are compiled with, so that the same tests expect the right outcome
// from either build.
constexpr bool kSecondBuild = true;
#else
constexpr bool kSecondBuild = false;
#endif

TEST_F(EntryTest, StartUpRefusesAScreenThisBuildCannotUse) {
    // Four bits on one plane is refused by both builds, so this test needs no branch on the build.
    fake.screen.caps = {4, 1, 640, 480};
    try {
        GameEntrance(1, 0);
        // The fake's exit throws FakeExit in place of ending the process, so reaching this line
        // means that GameEntrance returned normally.
        FAIL() << "start-up went on";
    } catch (const FakeExit& e) {
        EXPECT_EQ(e.code, 1);
    }
    ASSERT_EQ(fake.msgbox.boxes.size(), 1u);
    EXPECT_EQ(fake.msgbox.boxes[0].title, "Error!");
    // The wording depends on the build, so the expected text is taken from CoreDisplayTest itself.
    // The screen must still be closed afterwards: the check comes before the window is opened.
    EXPECT_EQ(fake.msgbox.boxes[0].text, CoreDisplayTest(4, 1, kSecondBuild));
    EXPECT_EQ(fake.msgbox.boxes[0].icon, PlIcon::Stop);
    EXPECT_FALSE(fake.screen.IsOpen());
}

TEST_F(EntryTest, DeepScreenAtStartUpFollowsTheBuild) {
    fake.screen.caps = {32, 1, 640, 480};
    bool ended = false;
    try {
        GameEntrance(1, 0);
    } catch (const FakeExit&) {
        ended = true;
    }
    // 32 bits on one plane passes the display test in the second build alone, so the main build
    // has to leave through FakeExit.
    EXPECT_EQ(ended, !kSecondBuild);
}

TEST_F(EntryTest, RefusedTimerEndsWithCodeOne) {
    gCoreHooks.StartTimer = [] { return int16_t{0}; };
    EXPECT_THROW(GameEntrance(1, 0), FakeExit);
    ASSERT_FALSE(fake.msgbox.boxes.empty());
    EXPECT_EQ(fake.msgbox.boxes.back().title, "Lexidome");
    EXPECT_EQ(fake.msgbox.boxes.back().text, "Too many clocks or timers!");
    // The exit is the last entry in the log, so nothing that the fake logs may happen after it.
    EXPECT_EQ(fake.log.back(), "system.Exit 1");
}

TEST_F(EntryTest, SpritesThatCannotStartEndTheGame) {
    // A 0 from this hook is fatal like a refused timer, but with its own message.
    gCoreHooks.SpriteInit = [] { return int16_t{0}; };
    EXPECT_THROW(GameEntrance(1, 0), FakeExit);
    EXPECT_EQ(fake.msgbox.boxes.back().title, "ERROR");
    EXPECT_EQ(fake.msgbox.boxes.back().text, "Failed to Init Sprites");
    EXPECT_EQ(work.BaseAddr, nullptr);  // released on the way out
}

TEST_F(EntryTest, ScreenThatCannotOpenIsFatal) {
    fake.screen.failOpen = true;
    EXPECT_THROW(GameEntrance(1, 0), FakeExit);
    EXPECT_EQ(fake.msgbox.boxes.back().title, "FERRUN - ERROR");
    EXPECT_EQ(fake.log.back(), "system.Exit 1");
}

TEST_F(EntryTest, GameExitReleasesInOrderAndEndsWithZero) {
    GameEntrance(1, 0);
    // Hides the cursor so that the way out has something to undo: the log must then hold
    // "window.ShowCursor 1" and mouse.hidden must be back at 0.
    HideCoreCursor();
    static std::vector<std::string>* log;
    log = &fake.log;
    gCoreHooks.termAVI = [] { log->push_back("termAVI"); };
    // Cleared after start-up, so that the list compared below holds just the steps of the way out.
    fake.log.clear();
    gKeyPressed = 13;  // the last key does not become the exit code
    try {
        GameExit();
    } catch (const FakeExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    // The whole log is compared, so both the order and the absence of further calls count: a new
    // logged step in GameExit has to be added here at its place.
    std::vector<std::string> expected = {"termAVI", "window.ShowCursor 1", "audio.StopWaves",
                                         "window.ReleaseCapture", "system.Exit 0"};
    EXPECT_EQ(fake.log, expected);
    EXPECT_EQ(mouse.hidden, 0);
    // The handles and pointers are zeroed as well as released. The fixture's TearDown calls
    // ReleaseAllPorts once more after this, and it must find nothing left to release twice.
    for (Port* p : {&work, &pic, &pristine, &button, &general}) {
        EXPECT_EQ(p->hdc, 0u);
        EXPECT_EQ(p->BaseAddr, nullptr);
    }
    for (uint8_t* area :
         {gObjArea, gChrArea, gWavArea, gwavdata, gwavdata8, gSpriteArea, gSpriteSaveArea})
        EXPECT_EQ(area, nullptr);
    EXPECT_EQ(ghGodPalette, 0u);
}

// A copy started in a folder where another runs is the previous instance:
// it says so and ends without writing a file; the copy that runs holds the
// folder's lock until it ends.
TEST_F(EntryTest, ASecondCopyInTheSameFolderIsRefused) {
    // The fake compares names without regard to case: this entry is in capitals, while the core
    // asks for "lxdlock.dat".
    fake.files.heldElsewhere = {"LXDLOCK.DAT"};
    EXPECT_FALSE(CoreLockWorkingFolder());
    // The refused copy must not leave a lock file of its own behind.
    EXPECT_FALSE(fake.files.Has("lxdlock.dat"));
    try {
        GameEntrance(1, 1);
        ADD_FAILURE() << "the second copy started";
    } catch (const FakeExit& e) {
        EXPECT_EQ(e.code, 1);
    }
    ASSERT_EQ(fake.msgbox.boxes.size(), 1u);
    EXPECT_EQ(fake.msgbox.boxes[0].title, "Program Error");
    EXPECT_EQ(fake.msgbox.boxes[0].text,
              "Sorry! Only one game at a time!\nAnother copy of Lexidome is running in this folder.");

    fake.files.heldElsewhere.clear();
    // The lock is taken here before GameEntrance runs, so the start below also shows that a copy
    // is not refused because of a lock it holds itself.
    EXPECT_TRUE(CoreLockWorkingFolder());
    EXPECT_EQ(fake.files.locked, "lxdlock.dat");
    GameEntrance(1, 0);
    // Still the one box from the refusal above, so the second start raised no message.
    EXPECT_EQ(fake.msgbox.boxes.size(), 1u);
    EXPECT_THROW(GameExit(), FakeExit);
    EXPECT_EQ(fake.files.locked, "") << "let go on the way out";
}

TEST_F(EntryTest, SetCoreCursorTakesOnlyKnownCursors) {
    gCurrentCursor = 0;
    SetCoreCursor(2);
    EXPECT_EQ(gCurrentCursor, 2);
    // 3 is not a known cursor, so the call is ignored and the earlier choice of 2 stays in force.
    SetCoreCursor(3);
    EXPECT_EQ(gCurrentCursor, 2);
}

// The program's own name is left out and the other arguments are joined with one blank between
// them.
TEST(CommandLine, JoinedAndCutToTheBuffer) {
    char a0[] = "lexidome", a1[] = "/h:2", a2[] = "Ann";
    char* argv[] = {a0, a1, a2};
    CoreCopyCommandLine(3, argv);
    EXPECT_STREQ(gCommandLine, "/h:2 Ann");

    // 3000 characters, a blank and "Ann" make 3004, more than the buffer takes. The text is cut to
    // one less than the buffer's size, which leaves room for the terminating zero.
    std::string longArg(3000, 'x');
    char* argv2[] = {a0, longArg.data(), a2};
    CoreCopyCommandLine(3, argv2);
    EXPECT_EQ(std::strlen(gCommandLine), kCommandLineSize - 1);
}

TEST_F(EntryTest, LargerScreenCentresTheGameArea) {
    // An odd width checks the rounding on the way through start-up: (801 - 640) / 2 = 80, and (600
    // - 480) / 2 = 60 for the height.
    fake.screen.caps = {8, 1, 801, 600};
    GameEntrance(1, 0);
    EXPECT_EQ(window640x480, 0);
    EXPECT_EQ(gClientOffsetX, 80);
    EXPECT_EQ(gClientOffsetY, 60);
    EXPECT_EQ(fake.screen.Width(), 801);
    int centred = static_cast<int>(std::count(fake.log.begin(), fake.log.end(), "window.Center"));
    EXPECT_EQ(centred, 2);  // in the set-up, and for a screen not exactly 640 by 480
    // The game area's origin lands at the offset on the screen.
    work.BaseAddr[0] = 42;
    Rect corner = {0, 0, 1, 1};
    Blit(&work, &display, &corner, &corner);
    // Rows on this screen are 801 bytes long, not 640, so the game area's origin is at 60 * 801 +
    // 80 = 48140. Code that indexes the frame has to use the screen's width.
    EXPECT_EQ(fake.screen.Frame()[60 * 801 + 80], 42);
}
