// The error boxes: their lines by kind and index, and what follows them.
#include "lxdgamefix.h"
#include "lxdsrc/lxdstr.h"

namespace {

using ErrorBoxTest = LxdGameTest;

// Only kind 0 looks at the file table here. Index 11 gives a description instead of a file name,
// and -1 and 12, just outside the range 0 to 11, both give "No File" instead of reading past the
// table. An unknown kind such as 3 keeps the heading and leaves the other three lines empty.
TEST(ErrorLines, FatalByKindAndIndex) {
    struct Case {
        int32_t kind, error;
        const char* line2;
        const char* line3;
        const char* line4;
    } cases[] = {
        {0, 0, "File Not Found (GRID.TXT)", "Lexidome Needs This File To Execute",
         "Make Sure The Lexidome CD-Rom Is In Your CD Drive"},
        {0, 7, "File Not Found (MENUENG.TXT)", "Lexidome Needs This File To Execute",
         "Make Sure The Lexidome CD-Rom Is In Your CD Drive"},
        {0, 10, "File Not Found (ENTRFNT1.FNT)", "Lexidome Needs This File To Execute",
         "Make Sure The Lexidome CD-Rom Is In Your CD Drive"},
        {0, 11, "File Not Found (Player Box Fonts)", "Lexidome Needs This File To Execute",
         "Make Sure The Lexidome CD-Rom Is In Your CD Drive"},
        {0, 12, "File Not Found (No File)", "Lexidome Needs This File To Execute",
         "Make Sure The Lexidome CD-Rom Is In Your CD Drive"},
        {0, -1, "File Not Found (No File)", "Lexidome Needs This File To Execute",
         "Make Sure The Lexidome CD-Rom Is In Your CD Drive"},
        {1, 0, "Can't Allocate Resources For Kivra", "Make Sure Lexidome Has Enough Memory To Run", ""},
        {2, 0, "Can't Allocate Sound Resources", "Make Sure Lexidome Has Enough Memory To Run", ""},
        {3, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        // Fresh strings for each case, so text from the previous case can't stand in for a line
        // the function left alone.
        std::string lines[4];
        LxdFatalErrorLines(c.kind, c.error, lines);
        EXPECT_EQ(lines[0], "Lexidome Fatal Error");
        EXPECT_EQ(lines[1], c.line2) << c.kind << "/" << c.error;
        EXPECT_EQ(lines[2], c.line3) << c.kind << "/" << c.error;
        EXPECT_EQ(lines[3], c.line4) << c.kind << "/" << c.error;
    }
    // The twelve start-up files in loading order.
    for (int32_t i = 1; i <= 9; ++i) {
        // Indexes 0, 10 and 11 are in the table above. The expected text here comes from the same
        // array the names are kept in, so this loop proves only the wording; the two literal
        // checks after it pin the order at both ends.
        std::string lines[4];
        LxdFatalErrorLines(0, i, lines);
        EXPECT_EQ(lines[1], std::string("File Not Found (") + gLxdFatalFileNames[i] + ")");
    }
    EXPECT_STREQ(gLxdFatalFileNames[1], "BRDTILES.SPR");
    EXPECT_STREQ(gLxdFatalFileNames[9], "FLASH.SPR");
}

// The first line changes with the kind here. Kind 0 with error 0 uses all four lines for its
// message and has no heading, while its other indexes and unknown kinds fall back to a bare
// "Lexidome Note". Kind 1 with an unknown index still says a write failed, but names no file.
TEST(ErrorLines, NonFatalByKindAndIndex) {
    struct Case {
        int32_t kind, error;
        const char* lines[4];
    } cases[] = {
        {0,
         0,
         {"Lexidome Must Test The Speed Of Your CD Player", "This Will Only Need To Be Done Once",
          "If System Configuration Changes, Remove The File lxdcfg.dat",
          "This May Take Up To 30 Seconds, Please Wait"}},
        {0, 3, {"Lexidome Note", "", "", ""}},
        {1, 0, {"Lexidome Error", "Can't Write File (lxdopt.dat)", "Can't Save User Preferences", ""}},
        {1, 1, {"Lexidome Error", "Can't Write File (lxdsave.dat)", "Can't Save User Games", ""}},
        {1, 2, {"Lexidome Error", "Can't Write File (lxdhisc.dat)", "Can't Save High Scores", ""}},
        {1, 9, {"Lexidome Error", "Can't Write File", "", ""}},
        {7, 0, {"Lexidome Note", "", "", ""}},
    };
    for (const Case& c : cases) {
        std::string lines[4];
        LxdNonFatalErrorLines(c.kind, c.error, lines);
        for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i], c.lines[i]) << c.kind << "/" << c.error;
    }
}

TEST_F(ErrorBoxTest, OnlyAZeroResultShowsABox) {
    // Any nonzero result counts as success, negative ones included. The kinds and indexes passed
    // have real messages, so an empty box list shows that the result alone held the boxes back.
    for (int32_t result : {1, -1, 2, 12}) {
        LxdError_Fatal(result, 0, 3);
        LxdError_NonFatal(result, 1, 2);
    }
    EXPECT_TRUE(fake.msgbox.boxes.empty());

    LxdError_NonFatal(0, 1, 2);
    ASSERT_EQ(fake.msgbox.boxes.size(), 1u);
    EXPECT_EQ(fake.msgbox.boxes[0].title, "Lexidome Error");
    // The four lines are joined with line breaks even when the last is empty, so this three-line
    // message ends in a break.
    EXPECT_EQ(fake.msgbox.boxes[0].text,
              "Lexidome Error\r\nCan't Write File (lxdhisc.dat)\r\nCan't Save High Scores\r\n");
    EXPECT_EQ(fake.msgbox.boxes[0].icon, PlIcon::Stop);
    // The speed-test note is captioned as an error box too.
    LxdError_NonFatal(0, 0, 0);
    EXPECT_EQ(fake.msgbox.boxes.back().title, "Lexidome Error");
}

TEST_F(ErrorBoxTest, FatalBoxEndsTheProgramWithoutWritingAFile) {
    // The fake platform throws FakeExit in place of ending the process, which lets the checks
    // below run after the exit.
    try {
        LxdError_Fatal(0, 0, 11);
        FAIL() << "the fatal box returned";
    } catch (const FakeExit& e) {
        EXPECT_EQ(e.code, 1);
    }
    // The box was recorded although the call never returned, so it is shown before the exit.
    ASSERT_EQ(fake.msgbox.boxes.size(), 1u);
    EXPECT_EQ(fake.msgbox.boxes[0].title, "Lexidome Fatal Error");
    EXPECT_EQ(fake.msgbox.boxes[0].text,
              "Lexidome Fatal Error\r\nFile Not Found (Player Box Fonts)\r\n"
              "Lexidome Needs This File To Execute\r\n"
              "Make Sure The Lexidome CD-Rom Is In Your CD Drive");
    for (const char* f : {"lxdopt.dat", "lxdsave.dat", "lxdhisc.dat"}) EXPECT_FALSE(fake.files.Has(f));
}

}  // namespace

namespace {

TEST_F(ErrorBoxTest, TheEngineStopsThroughTheGamesBoxAndReadsThroughItsSearch) {
    LxdInstallHooks();
    // Unlike the fatal box, this call returns, and its text is passed on with no heading added.
    kivraStopBox("Assertion failed: x, file KIVRA\\DAWG, line 1");
    ASSERT_EQ(fake.msgbox.boxes.size(), 1u);
    EXPECT_EQ(fake.msgbox.boxes[0].text, "Assertion failed: x, file KIVRA\\DAWG, line 1");
    EXPECT_EQ(fake.msgbox.boxes[0].icon, PlIcon::Stop);

    PutData("dat", "wordlist.daw", "abcd");
    int32_t fh = 0, size = 0;
    // The file lies in the data drive's dat folder but is asked for by bare name, so the open
    // succeeds only if the game's folder search is used.
    ASSERT_EQ(gKivraHost.OpenLxdFile("wordlist.daw", &fh, 1, 0), 1);
    EXPECT_EQ(gKivraHost.GetCoreFileSize(fh, &size), 1);
    EXPECT_EQ(size, 4);
    char buf[8];
    // In and out: 8 bytes are asked for and 4 come back, and the short read still returns 1.
    int32_t amount = 8;
    EXPECT_EQ(gKivraHost.ReadFromCoreFile(fh, buf, &amount), 1);
    EXPECT_EQ(amount, 4);
    gKivraHost.CloseCoreFile(fh);
    EXPECT_EQ(fake.files.openCount(), 0);
    // Addresses are compared, not values: the engine must work on the game's own record, not on a
    // copy.
    EXPECT_EQ(gKivraHost.kivraReferenceDawgCRC, &gLexidome.kivraReferenceDawgCRC);
    EXPECT_EQ(gKivraHost.record, static_cast<LexidomeEngineRecord*>(&gLexidome));
    ASSERT_NE(GetCoreRandomHook, nullptr);  // the engine's draws mix in the core's generator
    std::srand(7);
    const int32_t first = GetCoreRandomHook(32767);
    // The first draw moved the generator on, so it is seeded again; equal numbers then show that
    // both calls draw from the same sequence.
    std::srand(7);
    EXPECT_EQ(first, GetCoreRandom(32767));
    // The endgame search keeps the window alive through the core's window pump.
    EXPECT_EQ(gKivraHost.ServiceWindow, &PumpWindowEvents);
}

}  // namespace
