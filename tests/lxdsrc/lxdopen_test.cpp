// The speed test of the data drive, the command line and the opening's order
// of pictures, animations, fades and sounds.
#include <algorithm>
#include <string>
#include <vector>

#include "coreflic.h"
#include "lxdgamefix.h"
#include "lxdsrc/lxdopen.h"
#include "lxdsrc/lxdopts.h"
#include "lxdtestutil.h"

namespace {

// The recorders are plain functions stored in hook pointers and cannot carry state, so they share
// this list. Each test starts it empty through SetUp.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}
std::vector<std::string>& PresentFiles() {
    static std::vector<std::string> present;
    return present;
}
// The comparison is case-sensitive: "TOMLAR.PCX" of the speed test and "tomlar.pcx" of the opening
// are separate entries.
bool Present(const char* name) {
    for (const std::string& p : PresentFiles())
        if (p == name) return true;
    return false;
}

// A missing picture is still recorded, with a suffix, so the traces show the attempt as well as
// the fallback that follows the 0.
int32_t RecLoad(const char* name, int32_t where) {
    const bool found = Present(name);
    Trace().push_back(std::string("load ") + name + " " + std::to_string(where) +
                      (found ? "" : " missing"));
    return found ? 1 : 0;
}
// Unlike RecLoad this leaves no mark for a missing animation; only the return value tells the
// caller.
int32_t RecFlic(const char* name, int32_t) {
    Trace().push_back(std::string("flic ") + name);
    return Present(name) ? 1 : 0;
}
void RecShow() { Trace().push_back("show"); }
void RecFadeOut() { Trace().push_back("out"); }
void RecFadeIn() { Trace().push_back("in"); }
void RecSound(int32_t id) { Trace().push_back("sound " + std::to_string(id)); }
void RecWait(uint32_t ticks) { Trace().push_back("wait " + std::to_string(ticks)); }
// Records only a result of 0, so calls that report success leave no entry.
void RecNote(int32_t result, int32_t type, int32_t error) {
    if (result == 0) Trace().push_back("note " + std::to_string(type) + " " + std::to_string(error));
}
// Runs the real note instead of recording a name. It ends in gLxdErrorNonFatal, which SetUp points
// at RecNote, and so appears in the trace as "note 0 0".
void RecNoteCall() { LxdRealOpening().Note(); }

class OpeningTest : public LxdGameTest {
protected:
    void SetUp() override {
        LxdGameTest::SetUp();
        // Must be read before the pointer is replaced below, or TearDown would put the recorder
        // back instead of the original.
        savedNote_ = gLxdErrorNonFatal;
        gLxdOpening = {RecLoad, RecFlic, RecShow, RecFadeOut, RecFadeIn, RecSound, RecWait, RecNoteCall};
        gLxdErrorNonFatal = RecNote;
        Trace().clear();
        PresentFiles().clear();
        // The millisecond clock of the speed test: each reading is `step` later.
        fake.clock.now = 5000;
        fake.clock.step = 100;
        std::memset(&gGameOptions, 0, sizeof gGameOptions);
        gCommandLine[0] = 0;
        // Starts at 0 so that a test can see FinishLxdOpening turn it on; TearDown sets it to 1
        // again.
        gCanCancelFlic = 0;
    }
    void TearDown() override {
        gLxdOpening = LxdRealOpening();
        gLxdErrorNonFatal = savedNote_;
        gCommandLine[0] = 0;
        gCanCancelFlic = 1;
        LxdGameTest::TearDown();
    }
    // Only the size matters: the speed test times the reading and does not judge the contents.
    void PutCursorTiles() { PutData("spr", "curtiles.spr", std::string(70000, 'c')); }

    void (*savedNote_)(int32_t, int32_t, int32_t) = nullptr;
};

// ---- The speed test ------------------------------------------------------------

struct SpeedCase {
    const char* name;
    const char* stored;   // contents of lxdcfg.dat; null: missing
    uint32_t readMs;      // how long reading curtiles.spr takes
    int32_t slow;         // hasSlowCD afterwards
    bool tested;          // the note was shown and the file timed
    const char* written;  // lxdcfg.dat afterwards; null: missing
};

// A stored byte settles the speed without timing: 's' is slow and another byte fast. With the file
// missing or empty the drive is timed, and the limit lies between 2799 ms, still fast, and 2800
// ms, slow.
TEST_F(OpeningTest, SpeedFileDecidesOrTheDriveIsTimedOnce) {
    const SpeedCase cases[] = {
        {"slow stored", "s", 0, 1, false, "s"},
        {"fast stored", "f", 0, 0, false, "f"},
        {"other byte reads as fast", "x", 0, 0, false, "x"},
        {"empty file repeats the test", "", 100, 0, true, "f"},
        {"missing, quick read", nullptr, 2799, 0, true, "f"},
        {"missing, slow read", nullptr, 2800, 1, true, "s"},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Trace().clear();
        // Removed first because a null `stored` means no file at all, which is a different case
        // from an empty one.
        fake.files.Remove("lxdcfg.dat");
        if (c.stored) fake.files.Put("lxdcfg.dat", c.stored);
        PutCursorTiles();
        PresentFiles() = {"TOMLAR.PCX"};
        // The clock moves on by one step per reading, so the readings before and after the file
        // are exactly readMs apart.
        fake.clock.step = c.readMs;
        // -1 is neither answer, so the value checked below must have been set by this call.
        gLexidome.hasSlowCD = -1;
        TimeLxdCD();
        EXPECT_EQ(gLexidome.hasSlowCD, c.slow);
        const bool noted = std::find(Trace().begin(), Trace().end(), "note 0 0") != Trace().end();
        EXPECT_EQ(noted, c.tested);
        // Fatal, because the contents compared next mean nothing if the file is not there.
        ASSERT_TRUE(fake.files.Has("lxdcfg.dat"));
        EXPECT_EQ(fake.files.Get("lxdcfg.dat"), c.written);
    }
}

TEST_F(OpeningTest, SpeedTestShowsItsNoteOverTheBackdropAndWaits) {
    PutCursorTiles();
    PresentFiles() = {"BOARD.PCX"};
    TimeLxdCD();
    // With TOMLAR.PCX missing, BOARD.PCX stands in as the backdrop. The later load of TOMLAR.PCX
    // into 2 has no such fallback: the sequence simply goes on to the wait of 340.
    const std::vector<std::string> expected = {
        "out",  "load TOMLAR.PCX 0 missing", "load BOARD.PCX 0", "show", "in", "note 0 0",
        "show", "load TOMLAR.PCX 2 missing", "wait 340"};
    EXPECT_EQ(Trace(), expected);
}

TEST_F(OpeningTest, AFailedTimingCountsSlowAndRemembersNothing) {
    const char* const cases[] = {"no curtiles.spr on the data drive", "curtiles.spr empty",
                                 "curtiles.spr unreadable"};
    for (int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(cases[k]);
        // Each pass undoes the previous one's set-up, so only one cause of failure is present at a
        // time.
        fake.files.Remove("D:\\lexidome\\spr\\curtiles.spr");
        fake.files.failIoFor.clear();
        if (k == 0) fake.files.Put("curtiles.spr", "c");  // the working directory does not count
        if (k == 1) PutData("spr", "curtiles.spr", "");
        if (k == 2) {
            PutCursorTiles();
            fake.files.failIoFor = "curtiles.spr";
        }
        // Preset to fast so that the slow result has to come from the failed timing.
        gLexidome.hasSlowCD = 0;
        TimeLxdCD();
        EXPECT_EQ(gLexidome.hasSlowCD, 1);
        // Writing no file means that the next start times the drive again instead of trusting a
        // failed attempt.
        EXPECT_FALSE(fake.files.Has("lxdcfg.dat"));
    }
}

TEST_F(OpeningTest, AnUnwritableSpeedFileKeepsTheTimingAndTestsAgainNextTime) {
    PutCursorTiles();
    fake.files.failIoFor = "lxdcfg.dat";
    fake.clock.step = 10;
    TimeLxdCD();
    EXPECT_EQ(gLexidome.hasSlowCD, 0);
    // The failed write leaves an empty file, which counts as no answer, so the next call times the
    // drive again.
    EXPECT_EQ(fake.files.Get("lxdcfg.dat"), "");
    fake.files.failIoFor.clear();
    Trace().clear();
    // A step on the other side of the 2800 ms limit: the change from fast to slow proves that the
    // second call really measured.
    fake.clock.step = 3000;
    TimeLxdCD();
    EXPECT_EQ(gLexidome.hasSlowCD, 1);
    EXPECT_EQ(fake.files.Get("lxdcfg.dat"), "s");
}

TEST_F(OpeningTest, TheSpeedTestReadsMoreThanTheFreeSpriteMemoryInPieces) {
    const int32_t free = SpriteAreaRemaining();
    ASSERT_GT(free, 0);
    // 4097 bytes more than the free sprite memory, so a single read into it cannot hold the file.
    PutData("spr", "curtiles.spr", std::string(static_cast<size_t>(free) + 4097, 'c'));
    fake.clock.step = 10;
    TimeLxdCD();
    // A timing that fails counts as slow and writes nothing, so 0 here and the "f" below show that
    // the whole read went through.
    EXPECT_EQ(gLexidome.hasSlowCD, 0);
    EXPECT_EQ(fake.files.Get("lxdcfg.dat"), "f");
}

// ---- The command line ----------------------------------------------------------

struct CommandCase {
    const char* name;
    std::string line;
    int32_t start;        // startMultiGame afterwards
    int32_t host;         // multiIsHost afterwards (when start)
    int32_t seats;        // hosting: numPlayers
    std::string player;   // hosting: seat 0's name; joining: joinName
    std::string address;  // joining
};

TEST_F(OpeningTest, CommandLineHostsOrJoinsOrIsIgnored) {
    // Longer than both limits for names, 64 when hosting and 16 when joining, so one string shows
    // each cut.
    const std::string longName(100, 'n');
    const std::string longAddress(70, 'a');
    const CommandCase cases[] = {
        {"host two", "/h:2 Name", 1, 1, 2, "Name", ""},
        {"host three, capital switch", "-x /H:3 Ann", 1, 1, 3, "Ann", ""},
        {"host one, blanks before the count", "/h:   1   Solo", 1, 1, 1, "Solo", ""},
        {"host without a colon", "/h 2 Ann", 0, 1, 0, "", ""},
        {"host without anything", "/H:", 0, 1, 0, "", ""},
        {"host without a name", "/h:2", 0, 1, 0, "", ""},
        {"host of five", "/h:5 Ann", 0, 1, 0, "", ""},
        {"host of none", "/h:0 Ann", 0, 1, 0, "", ""},
        {"host count too large for any number", "/h:99999999999999999999 Ann", 0, 1, 0, "", ""},
        {"host name cut to 64", "/h:1 " + longName, 1, 1, 1, std::string(64, 'n'), ""},
        {"join", "/j:  10.0.0.7 Kim", 1, 0, 0, "Kim", "10.0.0.7"},
        {"join, capital switch", "/J:host.example Lee", 1, 0, 0, "Lee", "host.example"},
        {"join without a name", "/j:10.0.0.7", 0, 1, 0, "", ""},
        {"join without a name but blanks", "/j:10.0.0.7   ", 0, 1, 0, "", ""},
        {"join without a colon", "/j 10.0.0.7 Kim", 0, 1, 0, "", ""},
        {"join, address cut to 63, name to 16", "/j:" + longAddress + " " + longName, 1, 0, 0,
         std::string(16, 'n'), std::string(63, 'a')},
        {"both switches host", "/j:10.0.0.7 Kim /h:2 Ann", 1, 1, 2, "Ann", ""},
        {"junk", "hello world -z", 0, 1, 0, "", ""},
        {"empty", "", 0, 1, 0, "", ""},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(&gGameOptions, 0, sizeof gGameOptions);
        LexidomeGameInfo& info = gGameOptions.gameInfo;
        // Recognisable old values, so that a seat the switch must not touch can be told from one
        // it has filled in.
        info.numPlayers = 4;
        for (LexidomePlayerInfo& p : info.players) {
            p.playerType = 2;
            p.playerLocation = 1;
            std::strcpy(p.name, "Old");
        }
        gGameOptions.internetOptions.portNum = 1234;
        gLexidome.startMultiGame = 0;
        // Starts as host, so only an accepted join turns it to 0; a refused join leaves 1, as the
        // table expects.
        gLexidome.multiIsHost = 1;
        CoreCopyString(gCommandLine, sizeof gCommandLine, c.line.c_str());
        CheckCommandLine();

        // The line is written to cmdline.txt and copied to gLxdCommandLine in every case,
        // including the empty and the refused ones.
        EXPECT_EQ(fake.files.Get("cmdline.txt"), c.line);
        EXPECT_STREQ(gLxdCommandLine, c.line.c_str());
        EXPECT_EQ(gLexidome.startMultiGame, c.start);
        EXPECT_EQ(gLexidome.multiIsHost, c.host);
        // An accepted switch also resets the port to 3000, while a refused one keeps the 1234 set
        // above.
        EXPECT_EQ(gGameOptions.internetOptions.portNum, c.start ? 3000 : 1234);
        if (c.start && c.host) {
            EXPECT_EQ(info.numPlayers, c.seats);
            EXPECT_EQ(info.players[0].playerType, 1);
            EXPECT_EQ(info.players[0].playerLocation, 0);
            EXPECT_EQ(info.players[0].name, c.player);
            // Seats below the count are opened for others with type 1 and location 3, the rest
            // keep type 2 and location 1. After "/h:2" that is seat 1 opened and seats 2 and 3 as
            // before. None of them loses its name.
            for (int32_t seat = 1; seat < 4; ++seat) {
                SCOPED_TRACE(seat);
                EXPECT_EQ(info.players[seat].playerType, seat < c.seats ? 1 : 2);
                EXPECT_EQ(info.players[seat].playerLocation, seat < c.seats ? 3 : 1);
                EXPECT_STREQ(info.players[seat].name, "Old");
            }
        } else {
            EXPECT_EQ(info.numPlayers, 4);
            EXPECT_STREQ(info.players[0].name, "Old");
        }
        // With both switches the host branch wins, and the join settings must still be blank
        // although the line held an address.
        if (c.start && !c.host) {
            EXPECT_EQ(gGameOptions.joinOption, 2);
            EXPECT_EQ(gGameOptions.joinName, c.player);
            EXPECT_EQ(gGameOptions.joinIPAddress, c.address);
        } else {
            EXPECT_EQ(gGameOptions.joinOption, 0);
            EXPECT_STREQ(gGameOptions.joinIPAddress, "");
        }
    }
}

TEST_F(OpeningTest, ARefusedHostSwitchCancelsAnEarlierRequest) {
    gLexidome.startMultiGame = 1;
    // Called with the text after the switch letter, colon included. A count of 7 is beyond the
    // four seats, and the refusal clears the flag instead of leaving it.
    CheckCommandHost(":7 Ann");
    EXPECT_EQ(gLexidome.startMultiGame, 0);
}

// ---- The opening -----------------------------------------------------------------

struct OpeningCase {
    const char* name;
    int32_t slow;
    std::vector<std::string> present;
    std::vector<std::string> opening;  // DoLxdOpening
    std::vector<std::string> finish;   // FinishLxdOpening
};

TEST_F(OpeningTest, OpeningOrderOnSlowAndFastDrives) {
    const std::vector<std::string> all = {"tomlar.pcx", "ferrun.pcx", "LX#1.PCX", "LX#2.PCX",
                                          "tomlar.flc", "LX#1.flc",   "LX#2.flc", "LX#3.flc"};
    // A slow drive gets still pictures with waits. If its first picture is missing, tomlar.flc
    // plays instead and ferrun.pcx is skipped even when present. A fast drive gets the animations,
    // and a missing picture costs only its "show", while the fades and the rest of the order stay.
    const OpeningCase cases[] = {
        {"slow drive",
         1,
         all,
         {"load tomlar.pcx 0", "sound 19", "out", "show", "in", "wait 200", "out", "load ferrun.pcx 0",
          "show", "in", "wait 160", "out", "load LX#2.PCX 0", "show", "in"},
         {}},
        {"slow drive without the first picture",
         1,
         {"ferrun.pcx", "LX#2.PCX"},
         {"load tomlar.pcx 0 missing", "flic tomlar.flc", "out", "load LX#2.PCX 0", "show", "in"},
         {}},
        {"fast drive",
         0,
         all,
         {"sound 19", "flic tomlar.flc", "out", "load LX#1.PCX 0", "show", "in", "flic LX#1.flc",
          "flic LX#2.flc", "load LX#2.PCX 0", "show"},
         {"wait 10", "sound 9", "flic LX#3.flc", "wait 10"}},
        {"fast drive, nothing found",
         0,
         {},
         {"sound 19", "flic tomlar.flc", "out", "load LX#1.PCX 0 missing", "in", "flic LX#1.flc",
          "flic LX#2.flc", "load LX#2.PCX 0 missing"},
         {"wait 10", "sound 9", "flic LX#3.flc", "wait 10"}},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        PresentFiles() = c.present;
        gLexidome.hasSlowCD = c.slow;
        Trace().clear();
        // A key and a mouse press left over from before: the opening must clear both, and they
        // must not shorten the trace.
        gKeyPressed = 'x';
        mouse.pressed = 1;
        DoLxdOpening();
        EXPECT_EQ(Trace(), c.opening);
        EXPECT_EQ(gKeyPressed, 0);
        EXPECT_EQ(mouse.pressed, 0);
        Trace().clear();
        // Cleared again so that the check below sees only what FinishLxdOpening does: it sets 1 on
        // a fast drive and does nothing on a slow one.
        gCanCancelFlic = 0;
        FinishLxdOpening();
        EXPECT_EQ(Trace(), c.finish);
        EXPECT_EQ(gCanCancelFlic, c.slow ? 0 : 1);
    }
}

// The start-up takes the drive's speed from the speed file, then runs the
// opening before the assets are loaded and its finish after them.
TEST_F(OpeningTest, TheGameRunsTheStartUpSteps) {
    ReleaseAllPorts();
    fake.clock.step = 3;
    PutStartupFiles();
    // A stored "s" answers the speed question, so no timing or note may appear in the trace
    // checked below.
    fake.files.Put("lxdcfg.dat", "s");
    GameEntrance(1, 0);
    gLxdGameHooks.CheckLxdMenuKey = ScriptedMenuKeys;
    // Queued before Game runs, since these keys are what ends it.
    QueueAltFQ(fake);
    fake.window.mouseX = 320;
    fake.window.mouseY = 240;
    Game();
    EXPECT_EQ(gLexidome.hasSlowCD, 1);
    EXPECT_EQ(gLexidome.gameMode, 5);
    // No picture is listed as present, so this is the slow opening with both loads failing. The
    // finish adds nothing to it on a slow drive.
    const std::vector<std::string> slowOpening = {"load tomlar.pcx 0 missing", "flic tomlar.flc", "out",
                                                  "load LX#2.PCX 0 missing", "in"};
    EXPECT_EQ(Trace(), slowOpening);
}

// The real pictures and animations, with none of the animations there or one
// of them broken: the opening runs through to the end.
TEST_F(OpeningTest, AMissingOrBrokenAnimationNeverStopsTheOpening) {
    // Replaces the recorders from SetUp, so the real loading and playing code runs against the
    // fake files.
    gLxdOpening = LxdRealOpening();
    fake.clock.step = 40;
    PutData("flc", "LX#2.flc", "not an animation at all");
    // The fast pass has to come first: its finish sets gCanCancelFlic, and the slow finish leaves
    // it alone, so 1 holds in both passes.
    for (int32_t slow : {0, 1}) {
        SCOPED_TRACE(slow);
        gLexidome.hasSlowCD = slow;
        EXPECT_EQ(PlayLxdFlic("LX#1.flc", 0), 0);
        DoLxdOpening();
        FinishLxdOpening();
        EXPECT_EQ(gCanCancelFlic, 1);
    }
    // The failures must stay silent: neither the missing files nor the broken one may raise a
    // message box.
    EXPECT_TRUE(fake.msgbox.boxes.empty());
}

TEST_F(OpeningTest, TileOrdersAreFortyShuffledFullBags) {
    WriteTileOrders();
    const std::string text = fake.files.Get("demotile.txt");
    // Forty records of 100 tiles, each closed by a single '\r' with no line feed: 4040 bytes.
    ASSERT_EQ(text.size(), 40u * 101u);
    const std::string full = Sorted(std::string(gInitialTiles, 100));
    int32_t differ = 0;
    for (size_t bag = 0; bag < 40; ++bag) {
        const std::string letters = text.substr(bag * 101, 100);
        // Sorting removes the order, so equality means that the bag holds exactly the initial
        // tiles, none lost or doubled.
        EXPECT_EQ(Sorted(letters), full);
        EXPECT_EQ(text[bag * 101 + 100], '\r');
        if (letters != std::string(gInitialTiles, 100)) ++differ;
    }
    // A shuffle may in principle return the initial order, so the check asks for at least 31
    // changed bags rather than all forty.
    EXPECT_GT(differ, 30);
}

}  // namespace
