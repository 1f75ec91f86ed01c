// SDL's events as the core's window messages, and the game window, under
// SDL's offscreen (or dummy) video driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "sdlevents.h"
#include "sdlvideo.h"
#include "sdlwindow.h"

namespace {

// Checks how SDL events become the core's PlEvent messages, at two levels. The translation tests
// build SDL_Event values by hand, run them through a fresh SdlEventTranslator and compare the
// result as one short string. The window tests open the real screen, push events into SDL's queue
// and read them back through SdlEvents, which also gives timer messages. SDL's queue is shared by
// the whole process, so the fixture empties it after opening the window and closes the screen
// after each test. Where timing matters, a test replaces the clock in events.ticks or allows wide
// limits.
SDL_Event Key(uint32_t type, SDL_Keycode sym, uint16_t mod = KMOD_NONE) {
    SDL_Event e = {};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}
SDL_Event Down(SDL_Keycode sym, uint16_t mod = KMOD_NONE) { return Key(SDL_KEYDOWN, sym, mod); }
SDL_Event Up(SDL_Keycode sym, uint16_t mod = KMOD_NONE) { return Key(SDL_KEYUP, sym, mod); }

SDL_Event Text(const char* s) {
    SDL_Event e = {};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, s, sizeof e.text.text);
    return e;
}

SDL_Event Button(uint32_t type, uint8_t button, uint8_t clicks, int x = 5, int y = 6) {
    SDL_Event e = {};
    e.type = type;
    e.button.button = button;
    e.button.clicks = clicks;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event WindowEvent(uint8_t what) {
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// One neutral event, written compactly: "D88s" key down 88 as a system key,
// "U17" key up, "C19" character, "M" move, "B1"/"b1" button down/up,
// "2" double click, "F+"/"F-" focus, "E" expose, "X" close, "Q" quit.
std::string Describe(const PlEvent& ev) {
    // Keys show their code, moves the mask of held buttons, presses the single button. Position,
    // modifiers and code are left out, so tests that care about them look at the event itself.
    switch (ev.type) {
        case PlEventType::KeyDown: return "D" + std::to_string(ev.vkey) + (ev.sysKey ? "s" : "");
        case PlEventType::KeyUp: return "U" + std::to_string(ev.vkey) + (ev.sysKey ? "s" : "");
        case PlEventType::Char: return "C" + std::to_string(ev.ch);
        case PlEventType::MouseMove: return "M" + std::to_string(ev.buttons);
        case PlEventType::ButtonDown: return "B" + std::to_string(ev.button);
        case PlEventType::ButtonUp: return "b" + std::to_string(ev.button);
        case PlEventType::DoubleClick: return "2" + std::to_string(ev.button);
        case PlEventType::FocusGained: return "F+";
        case PlEventType::FocusLost: return "F-";
        case PlEventType::Expose: return "E";
        case PlEventType::Close: return "X";
        case PlEventType::Quit: return "Q";
        case PlEventType::Timer: return "T";
        // MusicDone has no letter of its own and comes out here as "?".
        default: return "?";
    }
}

// One translator serves the whole sequence, because it remembers earlier events: text is dropped
// after a system key until another key goes down. An SDL event may add no message, one or several,
// hence the queue for the output.
std::string Translate(const std::vector<SDL_Event>& events) {
    SdlEventTranslator t;
    std::deque<PlEvent> out;
    for (const SDL_Event& e : events) t.Translate(e, &out);
    std::string s;
    for (const PlEvent& ev : out) {
        if (!s.empty()) s += ' ';
        s += Describe(ev);
    }
    return s;
}

}  // namespace

TEST(SdlTranslation, KeysGiveTheWindowMessagesOfTheOriginalPlatform) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        const char* want;
    };
    // Control+S shows the pattern: S is key 83, its control character is 83 - 64 = 19 and comes
    // with the key press, so the "s" that SDL sends afterwards must vanish. The two bytes of an
    // accented letter give nothing, while "ab" in one event gives two characters, 97 and 98. Alt's
    // own release carries no modifier, yet it still counts as a system key.
    const Case cases[] = {
        {"letter typed", {Down(SDLK_x), Text("x"), Up(SDLK_x)}, "D88 C120 U88"},
        {"shifted letter",
         {Down(SDLK_LSHIFT, KMOD_LSHIFT), Down(SDLK_a, KMOD_LSHIFT), Text("A")},
         "D16 D65 C65"},
        {"navigation keys type nothing",
         {Down(SDLK_PAGEUP), Down(SDLK_PAGEDOWN), Down(SDLK_END), Down(SDLK_HOME), Down(SDLK_LEFT),
          Down(SDLK_UP), Down(SDLK_RIGHT), Down(SDLK_DOWN)},
         "D33 D34 D35 D36 D37 D38 D39 D40"},
        {"control characters come from the key",
         {Down(SDLK_RETURN), Down(SDLK_ESCAPE), Down(SDLK_BACKSPACE), Down(SDLK_TAB),
          Down(SDLK_KP_ENTER)},
         "D13 C13 D27 C27 D8 C8 D9 C9 D13 C13"},
        {"Control+S types 19, and no letter",
         {Down(SDLK_LCTRL, KMOD_LCTRL), Down(SDLK_s, KMOD_LCTRL), Text("s"), Up(SDLK_s, KMOD_LCTRL),
          Up(SDLK_LCTRL)},
         "D17 D83 C19 U83 U17"},
        {"Alt+X is a system key with no character after it",
         {Down(SDLK_LALT, KMOD_LALT), Down(SDLK_x, KMOD_LALT), Text("x"), Up(SDLK_x, KMOD_LALT),
          Up(SDLK_LALT)},
         "D18s D88s U88s U18s"},
        {"F10 alone is a system key", {Down(SDLK_F10), Up(SDLK_F10)}, "D121s U121s"},
        {"function keys and Insert type nothing",
         {Down(SDLK_F1), Down(SDLK_F12), Down(SDLK_INSERT)},
         "D112 D123 D45"},
        {"text after a system key is dropped until the next key",
         {Down(SDLK_F10), Text("q"), Down(SDLK_q), Text("q")},
         "D121s D81 C113"},
        {"only ASCII text reaches the game",
         {Down(SDLK_e), Text("\xC3\xA9"), Text("ab")},
         "D69 C97 C98"},
        {"the numeric pad navigates with Num Lock off and types with it on",
         {Down(SDLK_KP_8), Down(SDLK_KP_9), Down(SDLK_KP_8, KMOD_NUM), Text("8")},
         "D38 D33 D104 C56"},
        {"keys without a code give nothing", {Down(SDLK_APPLICATION), Up(SDLK_MUTE)}, ""},
    };
    // Each case gets its own translator, so a dropped-text state left by one cannot change the
    // next.
    for (const Case& c : cases) EXPECT_EQ(Translate(c.events), c.want) << c.what;
}

TEST(SdlTranslation, MouseButtonsAndDoubleClicks) {
    SDL_Event move = {};
    move.type = SDL_MOUSEMOTION;
    // SDL's mask here is 1 + 2 = 3, but the expected message is M5: the button bits are
    // renumbered, not copied.
    move.motion.state = SDL_BUTTON_LMASK | SDL_BUTTON_MMASK;
    const std::vector<SDL_Event> events = {
        move,
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2),  // the second press
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3),  // a third starts anew
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2),  // reported as nothing
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 2),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1),
    };
    // "21" is a double click of button 1, from click count 2; count 3 is a plain press again. The
    // middle button is 3 here though SDL numbers it 2, and the right button's events leave no
    // trace.
    EXPECT_EQ(Translate(events), "M5 B1 b1 21 b1 B1 B3 b3");

    SdlEventTranslator t;
    std::deque<PlEvent> out;
    // 40000 is beyond the 16-bit limit of 32767 and must stop there; cut to 16 bits it would turn
    // into -25536. Negative positions pass unchanged.
    t.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, -7, 40000), &out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].x, -7);
    EXPECT_EQ(out[0].y, 32767);
}

TEST(SdlTranslation, WindowEventsAndPushedEvents) {
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_Event moved = WindowEvent(SDL_WINDOWEVENT_MOVED);
    // Six events go in and five messages come out: the window's move gives nothing.
    EXPECT_EQ(Translate({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                         WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_EXPOSED),
                         moved, WindowEvent(SDL_WINDOWEVENT_CLOSE), quit}),
              "F- F+ E X Q");

    // Fields get differing, partly negative or extreme values, so that one lost, swapped or cut
    // short in packing shows up below.
    PlEvent ev;
    ev.type = PlEventType::KeyDown;
    ev.vkey = 123;
    ev.ch = 127;
    ev.sysKey = 1;
    ev.button = PlButton_Right;
    ev.buttons = PlButtons_Left | PlButtons_Middle;
    ev.modifiers = PlMod_Alt | PlMod_Shift;
    ev.x = -321;
    ev.y = 32767;
    ev.code = -5;
    SdlEventTranslator t;
    std::deque<PlEvent> out;
    // Encode packs a message into an SDL event so that it can travel through SDL's queue.
    // Translate must recognise it and unpack it, even in a translator that has seen nothing
    // before.
    t.Translate(SdlEventTranslator::Encode(ev), &out);
    ASSERT_EQ(out.size(), 1u);
    const PlEvent& got = out[0];
    EXPECT_EQ(got.type, ev.type);
    EXPECT_EQ(got.vkey, ev.vkey);
    EXPECT_EQ(got.ch, ev.ch);
    EXPECT_EQ(got.sysKey, ev.sysKey);
    EXPECT_EQ(got.button, ev.button);
    EXPECT_EQ(got.buttons, ev.buttons);
    EXPECT_EQ(got.modifiers, ev.modifiers);
    EXPECT_EQ(got.x, ev.x);
    EXPECT_EQ(got.y, ev.y);
    EXPECT_EQ(got.code, ev.code);
}

// The real window under a headless video driver.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a value already in the environment, so a run can choose
        // another driver such as dummy. It must be set before SDL starts its video.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The offscreen driver's GL probe leaks inside the GL library.
        setenv("SDL_VIDEO_EGL_DRIVER", "none", 0);
        unsetenv("LEXIDOME_WINDOWED");
    }
    void TearDown() override {
        // Runs even when a failed ASSERT leaves the test early, so neither the window nor the
        // windowed setting reaches the next test.
        screen.Close();
        unsetenv("LEXIDOME_WINDOWED");
    }
    bool Open() {
        if (!screen.Open(640, 480, "Lexidome")) return false;
        // Whatever opening the window queued is not part of the test.
        SDL_PumpEvents();
        // The flush removes only what is already queued, so the pump must come first to bring in
        // what the driver still holds.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return true;
    }
    std::string PollAll() {
        std::string s;
        PlEvent ev;
        while (events.Poll(&ev)) {
            // With the real clock a timer message can fall due at any moment, so it is skipped to
            // keep the expected strings stable.
            if (ev.type == PlEventType::Timer) continue;
            if (!s.empty()) s += ' ';
            s += Describe(ev);
        }
        return s;
    }
    SdlScreen screen;
    SdlEvents events;
    SdlWindow window;
};

TEST_F(SdlWindowTest, CoversTheDesktopAndScalesTheGameAreaIntoIt) {
    ASSERT_TRUE(Open()) << SDL_GetError();
    SDL_Rect desk;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &desk), 0);
    int w = 0, h = 0;
    SDL_GetWindowSize(SdlGameWindow(), &w, &h);
    EXPECT_EQ(w, desk.w);
    EXPECT_EQ(h, desk.h);
    EXPECT_FALSE(SdlWindowed());
    EXPECT_TRUE(SDL_GetWindowFlags(SdlGameWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    int lw = 0, lh = 0;
    // The logical size stays 640 by 480 whatever the desktop measures; SDL's renderer does the
    // scaling and adds the borders.
    SDL_RenderGetLogicalSize(SdlGameRenderer(), &lw, &lh);
    EXPECT_EQ(lw, 640);
    EXPECT_EQ(lh, 480);

    // A frame in two colours through the palette presents without error.
    PlColor colors[2] = {{0, 0, 0}, {200, 10, 20}};
    screen.SetPalette(0, 2, colors);
    // The frame holds palette indices in rows of 640, so this is x 10, y 10, shown in the second
    // colour set above.
    screen.Frame()[640 * 10 + 10] = 1;
    window.Show();
    // SDL keeps its last error until it is cleared, and a call that succeeds does not reset it.
    // Without this, an older error would be blamed on Present.
    SDL_ClearError();
    screen.Present();
    EXPECT_STREQ(SDL_GetError(), "");
}

TEST_F(SdlWindowTest, WindowedForDevelopment) {
    setenv("LEXIDOME_WINDOWED", "1", 1);
    ASSERT_TRUE(Open()) << SDL_GetError();
    int w = 0, h = 0;
    SDL_GetWindowSize(SdlGameWindow(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_TRUE(SdlWindowed());
    // The desktop kind of full screen includes this bit as well, so the check rules out both
    // kinds.
    EXPECT_FALSE(SDL_GetWindowFlags(SdlGameWindow()) & SDL_WINDOW_FULLSCREEN);
}

TEST_F(SdlWindowTest, PushedSdlEventsArriveTranslated) {
    ASSERT_TRUE(Open()) << SDL_GetError();
    // The S press comes without a Control press before it and still gives C19: the modifier is
    // read from the key event itself.
    for (SDL_Event e : {Down(SDLK_LALT, KMOD_LALT), Down(SDLK_x, KMOD_LALT), Text("x"),
                        Up(SDLK_x, KMOD_LALT), Up(SDLK_LALT), Down(SDLK_s, KMOD_LCTRL), Down(SDLK_F10)})
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_EQ(PollAll(), "D18s D88s U88s U18s D83 C19 D121s");

    // Pointer positions arrive in game coordinates: the renderer takes off
    // the black border and the scale.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SdlGameRenderer(), &w, &h);
    screen.Present();  // the scale is settled at present time
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(SdlGameRenderer(), &vp);
    SDL_RenderGetScale(SdlGameRenderer(), &sx, &sy);
    // Turns game position (100, 50) into window pixels: add the border, which SDL gives in game
    // units, then scale. With scale 2 and a border of 16 above, y is (16 + 50) * 2 = 132, and the
    // way back is 132 / 2 - 16 = 50.
    SDL_Event click = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1,
                             static_cast<int>((vp.x + 100) * sx), static_cast<int>((vp.y + 50) * sy));
    // The renderer converts only mouse events that belong to its own window; with the id left at 0
    // the position would arrive unscaled.
    click.button.windowID = SDL_GetWindowID(SdlGameWindow());
    ASSERT_EQ(SDL_PushEvent(&click), 1);
    PlEvent ev;
    ASSERT_TRUE(events.Poll(&ev));
    EXPECT_EQ(ev.type, PlEventType::ButtonDown);
    EXPECT_EQ(ev.x, 100);
    EXPECT_EQ(ev.y, 50);
}

TEST_F(SdlWindowTest, TimerMessagesComeWhenTheQueueIsEmpty) {
    ASSERT_TRUE(Open()) << SDL_GetError();
    // Static, so that the lambda can read it without a capture.
    static uint64_t now = 1000;
    events.ticks = [] { return now; };
    PlEvent ev;
    // The first poll gives no timer message but starts the period: 1009 is still too early, 1010
    // is due.
    EXPECT_FALSE(events.Poll(&ev));
    now += 9;
    EXPECT_FALSE(events.Poll(&ev));
    // 10 ms on one is due, and only one however long the gap was.
    now += 1;
    ASSERT_TRUE(events.Poll(&ev));
    EXPECT_EQ(ev.type, PlEventType::Timer);
    // Fifty periods pass at once, yet one message comes and the next poll finds nothing: missed
    // ticks are not made up.
    now += 500;
    ASSERT_TRUE(events.Poll(&ev));
    EXPECT_EQ(ev.type, PlEventType::Timer);
    EXPECT_FALSE(events.Poll(&ev));

    // A waiting message comes before the timer's.
    now += 10;
    SDL_Event e = Down(SDLK_HOME);
    SDL_PushEvent(&e);
    // PollAll also swallows the timer message due at 1520, so none is pending for the checks
    // below.
    EXPECT_EQ(PollAll(), "D36");

    // Another thread's event (a song ending) arrives.
    PlEvent done;
    done.type = PlEventType::MusicDone;
    done.code = 42;
    // Joined at once, so the event is in the queue before the poll.
    std::thread([&] { events.Push(done); }).join();
    ASSERT_TRUE(events.Poll(&ev));
    EXPECT_EQ(ev.type, PlEventType::MusicDone);
    EXPECT_EQ(ev.code, 42);
}

// While the program is busy only the window's own events are taken; input
// and the program's own events wait, in their order, for the next pump.
TEST_F(SdlWindowTest, PollWindowTakesOnlyWindowEvents) {
    ASSERT_TRUE(Open()) << SDL_GetError();
    PlEvent done;
    done.type = PlEventType::MusicDone;
    done.code = 7;
    // Window events are mixed with others on purpose: PollWindow must reach past the waiting key,
    // text and song's end without removing or reordering them.
    for (SDL_Event e : {Down(SDLK_HOME), WindowEvent(SDL_WINDOWEVENT_EXPOSED), Text("q"),
                        WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), SdlEventTranslator::Encode(done),
                        WindowEvent(SDL_WINDOWEVENT_CLOSE)})
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    std::string got;
    PlEvent ev;
    while (events.PollWindow(&ev)) got += (got.empty() ? "" : " ") + Describe(ev);
    EXPECT_EQ(got, "E F- X");
    EXPECT_EQ(PollAll(), "D36 C113 ?");  // the song's end is still there, last
}

TEST_F(SdlWindowTest, AWaitingPumpWakesForTheTimer) {
    ASSERT_TRUE(Open()) << SDL_GetError();
    PlEvent ev;
    while (events.Poll(&ev)) {
    }
    uint64_t before = SDL_GetTicks64();
    // Uses the real clock. The timer should end the wait long before 2000 ms, and the limit of
    // 1000 leaves room for a slow machine while still telling a wake-up from a timeout.
    ASSERT_TRUE(events.Wait(&ev, 2000));
    EXPECT_EQ(ev.type, PlEventType::Timer);
    EXPECT_LT(SDL_GetTicks64() - before, 1000u);
}

// An idle pump sleeps in SDL's own wait: what wakes it stays queued for the
// next poll, another thread's event ends the sleep, and the timer's message
// ends it only when asked to.
TEST_F(SdlWindowTest, AnIdleWaitTakesNothingAndWakesForEventsAndTheTimer) {
    ASSERT_TRUE(Open()) << SDL_GetError();
    static uint64_t now = 5000;
    events.ticks = [] { return now; };
    PlEvent ev;
    // Empties the queue and starts the timer's period at 5000.
    while (events.Poll(&ev)) {
    }

    SDL_Event e = Down(SDLK_HOME);
    SDL_PushEvent(&e);
    // The second argument says whether a due timer message may end the wait.
    EXPECT_TRUE(events.WaitPending(1000, false));
    EXPECT_EQ(PollAll(), "D36");

    // The timer is due: no sleep when it matters, a sleep of its own when not.
    now += 10;
    EXPECT_TRUE(events.WaitPending(1000, true));
    // The timer is still due but does not count here, so the wait runs out. The poll that follows
    // still gets the message, as neither wait consumed it.
    EXPECT_FALSE(events.WaitPending(1, false));
    ASSERT_TRUE(events.Poll(&ev));
    EXPECT_EQ(ev.type, PlEventType::Timer);

    PlEvent done;
    done.type = PlEventType::MusicDone;
    done.code = 9;
    const uint64_t before = SDL_GetTicks64();
    std::thread later([&] {
        SDL_Delay(50);
        events.Push(done);
    });
    const bool woke = events.WaitPending(20000, false);
    // Joined before any check that could leave the test, since destroying a running std::thread
    // ends the program, and the thread uses done by reference.
    later.join();
    EXPECT_TRUE(woke);
    EXPECT_LT(SDL_GetTicks64() - before, 10000u);
    ASSERT_TRUE(events.Poll(&ev));
    EXPECT_EQ(ev.type, PlEventType::MusicDone);
    EXPECT_EQ(ev.code, 9);
}

TEST_F(SdlWindowTest, ThePointerInGameCoordinates) {
    ASSERT_TRUE(Open()) << SDL_GetError();
    screen.Present();  // settles the scale
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(SdlGameRenderer(), &vp);
    SDL_RenderGetScale(SdlGameRenderer(), &sx, &sy);
    // The corners, a point inside and one in the border: (-5, -3) must come back as it is, not
    // moved to the edge.
    struct {
        int gx, gy;
    } const points[] = {{0, 0}, {639, 479}, {321, 17}, {-5, -3}};
    for (auto p : points) {
        SDL_WarpMouseInWindow(SdlGameWindow(), static_cast<int>((vp.x + p.gx) * sx),
                              static_cast<int>((vp.y + p.gy) * sy));
        // Lets SDL take in the pointer's move before GetMouse reads the position.
        SDL_PumpEvents();
        int16_t x = 0, y = 0;
        window.GetMouse(&x, &y);
        EXPECT_EQ(x, p.gx);
        EXPECT_EQ(y, p.gy);
    }
}
