// The event pump against the fake platform: the key and mouse state the
// window procedure keeps, the clocks, suspension and the ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core.h"
#include "coreevent.h"
#include "fakeplatform.h"

namespace {

PlEvent Ev(PlEventType type) {
    PlEvent e;
    e.type = type;
    return e;
}
PlEvent KeyDown(int32_t vkey, bool sys = false) {
    PlEvent e = Ev(PlEventType::KeyDown);
    e.vkey = vkey;
    e.sysKey = sys;
    return e;
}
// Builds the matching press and only swaps the type, so vkey and sysKey are filled the same way
// for both halves of a key stroke.
PlEvent KeyUp(int32_t vkey, bool sys = false) {
    PlEvent e = KeyDown(vkey, sys);
    e.type = PlEventType::KeyUp;
    return e;
}
PlEvent Char(int32_t ch) {
    PlEvent e = Ev(PlEventType::Char);
    e.ch = ch;
    return e;
}
// button names the button the event is about, while buttons is the mask of buttons held during it.
// The mask defaults to 0, so a press built here sets mouse.lbutton through its type and button
// alone.
PlEvent Mouse(PlEventType type, int16_t x, int16_t y, uint8_t button = PlButton_Left,
              uint8_t buttons = 0) {
    PlEvent e = Ev(type);
    e.x = x;
    e.y = y;
    e.button = button;
    e.buttons = buttons;
    return e;
}

// The pump keeps its state in globals that outlive a test, so the fixture puts them back before
// each one. The fake platform is a member: it exists before SetUp starts the core timer and still
// exists when TearDown kills it.
class PumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time must move only where a test adds to clock.now, since several cases turn on a single
        // millisecond, such as 49 against 50.
        fake.clock.step = 0;
        mouse = {};
        gKeyPressed = 0;
        gKeyModifier = 0;
        gSuspended = 0;
        gNoDoubleClick = 0;
        gButtonDblClked = 0;
        gExitCode = 0;
        for (int32_t* c : Clocks()) *c = 0;
        gCoreEventHooks = {};
        StartCoreTimer();
        // The millisecond clock has just been looked at: no 100 ms step due.
        gLastGameTime = static_cast<int32_t>(fake.clock.now);
    }
    void TearDown() override {
        KillCoreTimer();
        // Some hooks write through static pointers to a test's local counters. Clearing them here
        // keeps a later pump call from writing to locals that are gone.
        gCoreEventHooks = {};
        gSuspended = 0;
    }
    // Gives the addresses of the countdown clocks, so that SetUp and the clock test reset, load
    // and check the same set. A clock left out of this list is neither reset between tests nor
    // checked.
    static std::vector<int32_t*> Clocks() {
        return {&aclok, &bclok, &cclok, &dclok, &eclok, &gmclok, &delayclok};
    }
    // Only queues, in the order given; nothing is handled until a pump function is called.
    void Queue(std::initializer_list<PlEvent> events) {
        for (const PlEvent& e : events) fake.events.Push(e);
    }
    // One pump call per queued message.
    void PumpAll() {
        while (!fake.events.queue.empty()) DoEventLoop();
    }
    // Matches whole log entries, not prefixes. The log grows for as long as the fixture lives, so
    // a result is the total for the test so far, not the number since the last check.
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& s : fake.log) n += s == call;
        return n;
    }

    FakePlatform fake;
};

TEST_F(PumpTest, KeyTable) {
    // The expected values are those left after all of a case's events. The modifier adds up bits:
    // 1 for Shift, 2 for Control, 4 for Alt.
    struct Case {
        const char* what;
        std::vector<PlEvent> events;
        int8_t key;
        int32_t modifier;
    };
    // Plain letters, Enter and Escape take their value from the Char event, whereas paging keys,
    // arrows and system keys set it on the key-down. Alt+X therefore gives 88, the code of 'X',
    // without a Char, and modifier 4. Releasing a key changes only the modifier, so 88 stays after
    // the release. The 5 in the case of Shift released under Alt is 1 + 4, both bits still set.
    const Case cases[] = {
        {"Page Up", {KeyDown(PlVk_Prior)}, '!', 0},
        {"Page Down", {KeyDown(PlVk_Next)}, '"', 0},
        {"End", {KeyDown(PlVk_End)}, '#', 0},
        {"Home", {KeyDown(PlVk_Home)}, '$', 0},
        {"Left", {KeyDown(PlVk_Left)}, 28, 0},
        {"Up", {KeyDown(PlVk_Up)}, 30, 0},
        {"Right", {KeyDown(PlVk_Right)}, 29, 0},
        {"Down", {KeyDown(PlVk_Down)}, 31, 0},
        {"a letter arrives through its character", {KeyDown('Q'), Char('q')}, 'q', 0},
        {"Enter", {KeyDown(PlVk_Return), Char(13)}, 13, 0},
        {"Escape", {KeyDown(PlVk_Escape), Char(27)}, 27, 0},
        {"keys without a character set nothing",
         {KeyDown(PlVk_Insert), KeyDown(PlVk_Delete), KeyDown(PlVk_F1), KeyDown(PlVk_Menu)},
         0,
         0},
        {"Shift held", {KeyDown(PlVk_Shift), KeyDown('A'), Char('A')}, 'A', 1},
        {"Shift released", {KeyDown(PlVk_Shift), KeyUp(PlVk_Shift)}, 0, 0},
        {"Control+S", {KeyDown(PlVk_Control), KeyDown('S'), Char(19)}, 19, 2},
        {"Alt+X", {KeyDown(PlVk_Menu, true), KeyDown('X', true)}, 88, 4},
        {"Alt+X released",
         {KeyDown(PlVk_Menu, true), KeyDown('X', true), KeyUp('X', true), KeyUp(PlVk_Menu, true)},
         88,
         0},
        {"F10", {KeyDown(PlVk_F10, true), KeyUp(PlVk_F10, true)}, 121, 0},
        {"Alt released as a plain key", {KeyDown(PlVk_Menu, true), KeyUp(PlVk_Menu)}, 0, 0},
        // A system key keeps Shift's bit: its release is a system key too.
        {"Shift released while Alt is held",
         {KeyDown(PlVk_Shift), KeyDown(PlVk_Menu, true), KeyUp(PlVk_Shift, true)},
         0,
         5},
        {"Shift pressed while Alt is held is a system key",
         {KeyDown(PlVk_Menu, true), KeyDown(PlVk_Shift, true)},
         16,
         4},
    };
    for (const Case& c : cases) {
        // A release leaves gKeyPressed as it was, so without this reset a case expecting 0 would
        // see the key of the case before it.
        gKeyPressed = 0;
        gKeyModifier = 0;
        for (const PlEvent& e : c.events) fake.events.Push(e);
        PumpAll();
        EXPECT_EQ(gKeyPressed, c.key) << c.what;
        EXPECT_EQ(gKeyModifier, c.modifier) << c.what;
    }
}

// Each call takes one message, and a new character overwrites gKeyPressed even if nobody has read
// the last one: 'b' replaces 'a' here. Code that wants every key must look after each call.
TEST_F(PumpTest, OneMessagePerCall) {
    Queue({Char('a'), Char('b'), Char('c')});
    DoEventLoop();
    EXPECT_EQ(gKeyPressed, 'a');
    EXPECT_EQ(fake.events.queue.size(), 2u);
    DoEventLoop();
    EXPECT_EQ(gKeyPressed, 'b');
    EXPECT_EQ(fake.events.queue.size(), 1u);
}

// A pump call that finds nothing waiting sleeps in the window system's wait
// until its next deadline; nothing else changes about the step.
TEST_F(PumpTest, AnIdlePumpSleepsUntilItsNextDeadline) {
    // waits, ms and forTimer are what the fake recorded during the one measured call; ms stays at
    // -1 when there was no sleep.
    struct Case {
        const char* what;
        int32_t deadline;  // CoreWakeAfter before the call; -1 none
        int32_t clock;     // aclok before the call
        bool pending;
        int waits;
        int ms;
        bool forTimer;
    };
    // With a clock running, or with no deadline at all, the timer's next message 10 ms away also
    // limits the sleep, and the shorter time wins: 30 becomes 10, but 4 stays 4. With a deadline
    // and every clock at 0 the timer is left out, so the sleep lasts the full 30. forTimer tells
    // whether the timer was taken into account, not whether it was the shorter, as the 4 ms case
    // shows.
    const Case cases[] = {
        {"no deadline: the timer's next message", -1, 0, false, 1, 10, true},
        {"a message waiting: no sleep", -1, 0, true, 0, -1, false},
        {"the game's tick 30 ms away, no clock running", 30, 0, false, 1, 30, false},
        {"the game's tick 30 ms away, a clock running", 30, 4, false, 1, 10, true},
        {"the game's tick 4 ms away, a clock running", 4, 4, false, 1, 4, true},
        {"the game's tick is due: no sleep", 0, 0, false, 0, -1, false},
    };
    for (const Case& c : cases) {
        CoreWakeAfter(-1);
        DoEventLoop();  // a passed deadline is forgotten
        // Reset after the clearing call above, because that call may sleep too and would otherwise
        // be counted.
        fake.events.idleWaits = 0;
        fake.events.lastWaitMs = -1;
        fake.events.lastWaitForTimer = false;
        if (c.deadline >= 0) CoreWakeAfter(c.deadline);
        aclok = c.clock;
        if (c.pending) Queue({Char('x')});
        DoEventLoop();
        EXPECT_EQ(fake.events.idleWaits, c.waits) << c.what;
        EXPECT_EQ(fake.events.lastWaitMs, c.ms) << c.what;
        EXPECT_EQ(fake.events.lastWaitForTimer, c.forTimer) << c.what;
        EXPECT_TRUE(fake.events.queue.empty()) << c.what;
    }
    aclok = 0;

    // Work that pumps as it goes never sleeps; neither does a suspended pump
    // outside its own wait.
    fake.events.idleWaits = 0;
    DoEventLoopNoWait();
    EXPECT_EQ(fake.events.idleWaits, 0);
    gSuspended = 1;
    // The activation has to be queued before the call, since a suspended DoEventLoop goes on
    // waiting inside itself until the focus comes back.
    Queue({Ev(PlEventType::FocusGained)});
    DoEventLoop();
    EXPECT_EQ(gSuspended, 0);
    EXPECT_EQ(fake.events.idleWaits, 0);
}

// The steps build on each other: each starts from the mouse record the last one left, so their
// order matters.
TEST_F(PumpTest, LeftAndRightButtons) {
    DoEventLoop();  // nothing queued: nothing changes
    EXPECT_EQ(mouse.pressed, 0);

    // No button changes here; the middle one is only held in the mask. That is enough to set
    // mouse.button, which stands for more than the left button.
    Queue({Mouse(PlEventType::MouseMove, 10, 20, 0, PlButtons_Middle)});
    DoEventLoop();
    EXPECT_EQ(mouse.x, 10);
    EXPECT_EQ(mouse.y, 20);
    EXPECT_EQ(mouse.mbutton, 1);
    EXPECT_EQ(mouse.button, 1);
    EXPECT_EQ(mouse.moved, 1);

    Queue({Mouse(PlEventType::ButtonDown, 30, 40)});
    DoEventLoop();
    EXPECT_EQ(mouse.x, 30);
    EXPECT_EQ(mouse.y, 40);
    EXPECT_EQ(mouse.pressed, 1);
    EXPECT_EQ(mouse.lbutton, 1);
    EXPECT_EQ(mouse.released, 0);

    // Set by hand, as no right click has happened yet, so that the left release has something to
    // clear.
    mouse.rreleased = 1;
    Queue({Mouse(PlEventType::ButtonUp, 31, 41)});
    DoEventLoop();
    EXPECT_EQ(mouse.pressed, 0);
    EXPECT_EQ(mouse.released, 1);
    EXPECT_EQ(mouse.rreleased, 0) << "a left release clears rreleased";
    EXPECT_EQ(mouse.button, 0);

    Queue({Mouse(PlEventType::ButtonDown, 5, 6, PlButton_Right)});
    DoEventLoop();
    EXPECT_EQ(mouse.rpressed, 1);
    EXPECT_EQ(mouse.rbutton, 1);
    EXPECT_EQ(mouse.released, 1) << "a right press leaves released";

    Queue({Mouse(PlEventType::ButtonUp, 5, 6, PlButton_Right)});
    DoEventLoop();
    EXPECT_EQ(mouse.rreleased, 1);
    EXPECT_EQ(mouse.released, 0) << "a right release clears released";
    // Unlike the left button, whose release takes pressed back to 0, the right one leaves rpressed
    // set. Game code that does not clear it sees the same press again.
    EXPECT_EQ(mouse.rpressed, 1) << "the game clears rpressed itself";
    EXPECT_EQ(mouse.rbutton, 0);
}

TEST_F(PumpTest, DoubleClicks) {
    for (int16_t noDouble : {0, 1}) {
        mouse = {};
        gButtonDblClked = 0;
        gNoDoubleClick = noDouble;
        Queue({Mouse(PlEventType::ButtonDown, 1, 1), Mouse(PlEventType::ButtonUp, 1, 1)});
        PumpAll();
        // The first click left released at 1. It is cleared so that the values checked below can
        // only come from the double-click message.
        mouse.released = 0;  // the game took the first click
        Queue({Mouse(PlEventType::DoubleClick, 2, 3)});
        DoEventLoop();
        EXPECT_EQ(mouse.x, 2);
        EXPECT_EQ(mouse.y, 3);
        EXPECT_EQ(mouse.lbutton, 0) << "reported up, as the window always did";
        // With double clicks turned off, the one message stands for a whole second click and sets
        // pressed and released together, with no ButtonUp to follow. Otherwise it sets only the
        // two double-click flags.
        if (noDouble) {
            EXPECT_EQ(mouse.pressed, 1) << "a second press";
            EXPECT_EQ(mouse.released, 1) << "and a second release";
            EXPECT_EQ(mouse.dblclk, 0);
            EXPECT_EQ(gButtonDblClked, 0);
        } else {
            EXPECT_EQ(mouse.pressed, 0);
            EXPECT_EQ(mouse.released, 0);
            EXPECT_EQ(mouse.dblclk, 1);
            EXPECT_EQ(gButtonDblClked, 1);
        }
    }
}

// Two independent sources drive the clocks: timer messages, and the millisecond clock once at
// least 100 ms have passed. Every clock must lose the same amount.
TEST_F(PumpTest, ClocksLoseOneUnitPerTimerMessageAndPer100msStep) {
    struct Case {
        const char* what;
        std::vector<char> calls;  // 't' timer message, 's' a call 100 ms later, 'b' both,
                                  // 'g' a call 10 s later, '.' a call without either
        int32_t start, left;
    };
    // A call takes at most one unit from each source. Two 'b' calls therefore take 2 × 2 units, 5
    // down to 1, while a gap of 10 s takes one, 5 down to 4. Three '.' calls add up to 3 × 33 = 99
    // ms, just short of a step.
    const Case cases[] = {
        {"five timer messages", {'t', 't', 't', 't', 't'}, 5, 0},
        {"five steps of 100 ms", {'s', 's', 's', 's', 's'}, 5, 0},
        {"a mix", {'t', 's', 't', 's', 't'}, 5, 0},
        {"both in one call take two units", {'b', 'b'}, 5, 1},
        {"a long gap is one unit", {'g'}, 5, 4},
        {"99 ms is no step", {'.', '.', '.'}, 5, 5},
        {"a clock at 0 stays 0", {'t', 's', 'b'}, 0, 0},
        {"not below 0", {'t', 't', 't'}, 2, 0},
    };
    for (const Case& c : cases) {
        for (int32_t* clock : Clocks()) *clock = c.start;
        // Starts the 100 ms count afresh, so time left over from the previous case cannot cause a
        // step.
        gLastGameTime = static_cast<int32_t>(fake.clock.now);
        for (char call : c.calls) {
            // 'b' matches both this test and the Timer one below, which is how a single call gets
            // both sources.
            if (call == 's' || call == 'b') fake.clock.now += 100;
            if (call == 'g') fake.clock.now += 10000;
            if (call == '.') fake.clock.now += 33;
            if (call == 't' || call == 'b') fake.events.Push(Ev(PlEventType::Timer));
            DoEventLoop();
        }
        for (int32_t* clock : Clocks()) EXPECT_EQ(*clock, c.left) << c.what;
    }
}

// The message is still delivered and pumped, but with the timer dead it must not count. A Timer
// message already queued when the timer is killed is thus harmless to the clocks.
TEST_F(PumpTest, TimerMessagesStepNothingOnceTheTimerIsKilled) {
    aclok = 3;
    KillCoreTimer();
    Queue({Ev(PlEventType::Timer)});
    DoEventLoop();
    EXPECT_EQ(aclok, 3);
}

TEST_F(PumpTest, AWrappedMillisecondCounterOnlyRestartsTheCount) {
    aclok = 5;
    // 0x7FFFFFF0 is 16 below 2^31, so adding 200 makes the signed value negative. The 200 ms that
    // really passed cost no unit; gLastGameTime just takes the new value, and the next 100 ms step
    // counts as usual.
    fake.clock.now = 0x7FFFFFF0u;
    gLastGameTime = static_cast<int32_t>(fake.clock.now);
    fake.clock.now += 200;  // past 2^31: negative as a signed count
    // Called directly, so that only the millisecond clock is at work and no message can take a
    // unit.
    HandleTimers();
    EXPECT_EQ(aclok, 5);
    EXPECT_EQ(gLastGameTime, gCurrentGameTime);
    EXPECT_LT(gCurrentGameTime, 0);
    fake.clock.now += 100;
    HandleTimers();
    EXPECT_EQ(aclok, 4);

    // The first look after start-up, with nothing counted yet, steps at once.
    gLastGameTime = 0;
    fake.clock.now = 5000;
    HandleTimers();
    EXPECT_EQ(aclok, 3);
}

TEST_F(PumpTest, SuspensionWaitsInsideThePumpAndKeepsThePointer) {
    int pauses = 0, plays = 0;
    // The hook lambdas capture nothing, so they reach the local counters through static pointers,
    // set again on each run.
    static int* sPauses;
    static int* sPlays;
    sPauses = &pauses;
    sPlays = &plays;
    gCoreEventHooks.PauseMidi = [] { ++*sPauses; };
    gCoreEventHooks.PlayMidi = [] { ++*sPlays; };
    mouse.x = 7;
    mouse.y = 8;
    aclok = 10;
    // FocusLost makes the single DoEventLoop below loop inside itself through the events up to
    // FocusGained. The move is dropped, the Timer and 'k' still count, and 'z' stays queued.
    Queue({Ev(PlEventType::FocusLost), Mouse(PlEventType::MouseMove, 100, 200), Ev(PlEventType::Timer),
           Char('k'), Ev(PlEventType::FocusGained), Char('z')});
    // Long enough for ten steps, yet it costs one unit: 10 to 9 by the clock, then 9 to 8 by the
    // queued Timer message.
    fake.clock.now += 1000;
    DoEventLoop();  // returns only once the window is active again
    EXPECT_EQ(gSuspended, 0);
    EXPECT_EQ(fake.events.queue.size(), 1u) << "the message after activation waits";
    EXPECT_EQ(mouse.x, 7);
    EXPECT_EQ(mouse.y, 8);
    // The move while suspended leaves the position at 7, 8 but still raises the moved flag.
    EXPECT_EQ(mouse.moved, 1);
    EXPECT_EQ(gKeyPressed, 'k');
    // One unit by the millisecond clock before suspending, one by the
    // timer message while suspended, none by the clock while suspended.
    EXPECT_EQ(aclok, 8);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(Count("window.Minimize"), 1);
    EXPECT_EQ(Count("window.Restore"), 1);
    EXPECT_EQ(Count("window.Center"), 1);

    // A video playing keeps the window as it is.
    gCoreEventHooks.VideoPlaying = [] { return int16_t{1}; };
    Queue({Ev(PlEventType::FocusLost), Ev(PlEventType::FocusGained)});
    DoEventLoop();
    EXPECT_EQ(Count("window.Minimize"), 1);
    EXPECT_EQ(Count("window.Restore"), 1);
}

// IdleGame suspends without any FocusLost event. The next pump call then takes both queued
// messages, because a suspended call does not return after one message as a normal one does.
TEST_F(PumpTest, IntermissionSuspendsUntilActivation) {
    IdleGame();
    EXPECT_EQ(gSuspended, 1);
    EXPECT_EQ(Count("window.Minimize"), 1);
    Queue({Char('a'), Ev(PlEventType::FocusGained)});
    DoEventLoop();
    EXPECT_EQ(gSuspended, 0);
    EXPECT_TRUE(fake.events.queue.empty());
}

TEST_F(PumpTest, PaintShowsWorkAndThePumpPresentsOnlyWhatChanged) {
    ASSERT_TRUE(fake.screen.Open(640, 480, "Lexidome"));
    std::vector<uint8_t> pixels(640 * 512, 0);
    // Column 3 carries the low byte of its row number, so a wrong row or stride shows up: row 479
    // must arrive as 479 - 256 = 223. The buffer has 512 rows, more than the 480 of the screen.
    for (int y = 0; y < 512; ++y) pixels[y * 640 + 3] = static_cast<uint8_t>(y & 0xFF);
    // work is a global that is about to point into a local vector, so it has to be put back before
    // the vector goes.
    Port saved = work;
    work.BaseAddr = pixels.data();
    work.RowBytes = 640;
    fake.screen.Frame()[5] = 9;

    Queue({Ev(PlEventType::Expose)});
    DoEventLoop();
    EXPECT_EQ(fake.screen.presents, 1);
    EXPECT_EQ(fake.screen.Frame()[5], 0) << "the screen is cleared first";
    EXPECT_EQ(fake.screen.Frame()[479 * 640 + 3], 479 & 0xFF);
    work = saved;

    DoEventLoop();
    EXPECT_EQ(fake.screen.presents, 1) << "nothing changed";
    fake.screen.Invalidate();
    DoEventLoop();
    DoEventLoop();
    EXPECT_EQ(fake.screen.presents, 2) << "a change is presented once";

    // Activation shows the frame through the game's palette again.
    Queue({Ev(PlEventType::FocusGained)});
    // Presents although nothing was invalidated since the last call and the pump was not
    // suspended.
    DoEventLoop();
    EXPECT_EQ(fake.screen.presents, 3);
}

TEST_F(PumpTest, MusicEndGoesToTheMusicService) {
    static int32_t sGeneration;
    sGeneration = 0;
    gCoreEventHooks.MusicDone = [](int32_t g) { sGeneration = g; };
    PlEvent done = Ev(PlEventType::MusicDone);
    done.code = 17;
    Queue({done});
    DoEventLoop();
    EXPECT_EQ(sGeneration, 17);
}

// The fake ends the program by throwing FakeExit with the exit code, so a DoEventLoop that returns
// normally is itself the failure.
TEST_F(PumpTest, QuitAndCloseEndTheProgram) {
    PlEvent quit = Ev(PlEventType::Quit);
    quit.code = 3;
    Queue({quit});
    try {
        DoEventLoop();
        ADD_FAILURE() << "the pump returned after a quit";
    } catch (const FakeExit& e) {
        EXPECT_EQ(e.code, 3);
    }

    static int sCdCommand;
    sCdCommand = -1;
    gCoreEventHooks.HandleCD = [](int16_t command, int32_t, int32_t, int32_t) {
        sCdCommand = command;
        return int32_t{0};
    };
    // Keeps the 0 expected after Close independent of the quit with code 3 before it.
    gExitCode = 0;
    Queue({Ev(PlEventType::Close)});
    try {
        DoEventLoop();
        ADD_FAILURE() << "the pump returned after the window was destroyed";
    } catch (const FakeExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(sCdCommand, 1) << "the compact disc is stopped";
    EXPECT_EQ(gTimerRunning, 0) << "the timer is killed";

    // While suspended too.
    gSuspended = 1;
    Queue({quit});
    EXPECT_THROW(DoEventLoop(), FakeExit);
    gSuspended = 0;
}

// Closing the window and a request to end the process take the game's way
// out first; a second request while the game saves (and pumps) is let be.
TEST_F(PumpTest, RequestsToEndGoThroughTheGamesWayOut) {
    static int sServed;
    static bool sExitedInside;
    for (PlEventType type : {PlEventType::Quit, PlEventType::Close}) {
        sServed = 0;
        sExitedInside = false;
        // Plays a game that saves on its way out: while it pumps, another Quit and another Close
        // arrive. Two DoEventLoop calls take them, one message each, and neither may call this
        // hook again or throw. The events go in through gPlatform because the lambda captures
        // nothing and cannot see fake.
        gCoreEventHooks.EndRequested = [] {
            ++sServed;
            gPlatform.events->Push(Ev(PlEventType::Quit));
            gPlatform.events->Push(Ev(PlEventType::Close));
            try {
                DoEventLoop();
                DoEventLoop();
            } catch (const FakeExit&) {
                sExitedInside = true;
            }
        };
        Queue({Ev(type)});
        EXPECT_THROW(DoEventLoop(), FakeExit);
        EXPECT_EQ(sServed, 1);
        EXPECT_FALSE(sExitedInside) << "the second request ended the program while it saved";
        EXPECT_TRUE(fake.events.queue.empty());
        // The log runs on across both passes, Quit first and Close second, so totals of 1 and then
        // 2 mean one exit per pass.
        EXPECT_EQ(Count("system.Exit 0"), type == PlEventType::Quit ? 1 : 2);
        // The way out through Close kills the timer, so it is started again to leave the core as a
        // pass found it.
        StartCoreTimer();
    }
}

// While the engine searches, the window is kept alive: repaints, focus and
// the ways out are handled, at most every 50 ms, and nothing else is taken
// from the queue, so no game code runs and the engine is never re-entered.
TEST_F(PumpTest, TheWindowPumpTakesOnlyWindowEventsAndAtMostEvery50ms) {
    ASSERT_TRUE(fake.screen.Open(640, 480, "Lexidome"));
    static int sSongs;
    sSongs = 0;
    gCoreEventHooks.MusicDone = [](int32_t) { ++sSongs; };
    // Moves well past the 50 ms limit, so the first call does look at the queue.
    fake.clock.now += 1000;
    Queue({Char('a'), Ev(PlEventType::Expose), Mouse(PlEventType::ButtonDown, 10, 10),
           Ev(PlEventType::MusicDone), Ev(PlEventType::FocusLost), Ev(PlEventType::Timer)});
    // Unlike DoEventLoop, one call takes several events, here Expose and FocusLost from among the
    // others. It also returns while suspended instead of waiting for activation, so the search can
    // go on.
    PumpWindowEvents();
    EXPECT_EQ(fake.screen.presents, 1);
    EXPECT_EQ(gSuspended, 1) << "the focus went";
    EXPECT_EQ(Count("window.Minimize"), 1);
    EXPECT_EQ(gKeyPressed, 0);
    EXPECT_EQ(mouse.pressed, 0);
    EXPECT_EQ(sSongs, 0);
    ASSERT_EQ(fake.events.queue.size(), 4u);
    EXPECT_EQ(fake.events.queue[0].type, PlEventType::Char);
    EXPECT_EQ(fake.events.queue[1].type, PlEventType::ButtonDown);
    EXPECT_EQ(fake.events.queue[2].type, PlEventType::MusicDone);
    EXPECT_EQ(fake.events.queue[3].type, PlEventType::Timer);

    // Sooner than 50 ms later the queue is not even looked at.
    int polls = fake.events.windowPolls;
    Queue({Ev(PlEventType::FocusGained)});
    fake.clock.now += 49;
    PumpWindowEvents();
    EXPECT_EQ(fake.events.windowPolls, polls);
    EXPECT_EQ(gSuspended, 1);
    // 49 + 1 = 50 ms: the limit itself already counts as due.
    fake.clock.now += 1;
    PumpWindowEvents();
    EXPECT_EQ(gSuspended, 0);
    // The FocusGained was taken from behind the four older events, which are still waiting in
    // their order.
    EXPECT_EQ(fake.events.queue.size(), 4u);

    // Closing the window still ends the program as the pump does.
    fake.clock.now += 50;
    Queue({Ev(PlEventType::Close)});
    EXPECT_THROW(PumpWindowEvents(), FakeExit);
    PlEvent quit = Ev(PlEventType::Quit);
    quit.code = 5;
    // The Close call used up the interval. Without another 50 ms the quit would stay in the queue
    // and the call would return.
    fake.clock.now += 50;
    Queue({quit});
    try {
        PumpWindowEvents();
        ADD_FAILURE() << "the window pump returned after a quit";
    } catch (const FakeExit& e) {
        EXPECT_EQ(e.code, 5);
    }
}

}  // namespace
