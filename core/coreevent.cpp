// The event pump, the clocks, and the keyboard and mouse state the window
// procedure keeps.
#include "coreevent.h"

#include <cstring>

#include "core.h"
#include "platform.h"

PlEvent gamemsg;
int16_t gTimerRunning;
int16_t gNumberOfButtons;
int16_t gButtonDown;
int16_t gButtonChosen;
int16_t gRightButtonDown;
int16_t gRightButtonChosen;
CoreEventHooks gCoreEventHooks;

namespace {

// How long a suspended pump waits for a message before it looks again.
constexpr int kIdleWaitMs = 10;
// The longest sleep of an idle pump: the timer's period.
constexpr int kTimerPeriodMs = 10;

// The deadline of CoreWakeAfter, in GetCoreTime's milliseconds.
uint32_t gWakeTime;
bool gWakeArmed;

void StepClocks() {
    for (int32_t* clock : {&aclok, &bclok, &cclok, &dclok, &eclok, &gmclok, &delayclok})
        if (*clock) --*clock;
}

bool VideoPlays() { return gCoreEventHooks.VideoPlaying && gCoreEventHooks.VideoPlaying(); }

void Deactivate() {
    if (gCoreEventHooks.PauseMidi) gCoreEventHooks.PauseMidi();
    if (!VideoPlays() && gPlatform.window) gPlatform.window->Minimize();
    gSuspended = 1;
    // The static colours go back to the desktop: nothing to do on a screen
    // that always shows the game's own palette.
}

void Activate() {
    gSuspended = 0;
    if (!VideoPlays() && gPlatform.window) gPlatform.window->Restore();
    // The game's palette is shown again: present the frame through it.
    if (gPlatform.screen) gPlatform.screen->Invalidate();
    if (gCoreEventHooks.PlayMidi) gCoreEventHooks.PlayMidi();
    if (gCoreEventHooks.RedrawCoreDialog) gCoreEventHooks.RedrawCoreDialog();
    CenterWindow();
}

// The window's contents again: black around the game area, then `work`.
void Paint() {
    PlScreen* s = gPlatform.screen;
    if (!s || !s->Frame()) return;
    EraseFullScreen();
    if (work.BaseAddr) {
        uint8_t* frame = s->Frame();
        int pitch = s->Pitch();
        for (int y = 0; y < 480; ++y) {
            int dy = y + gClientOffsetY;
            if (dy < 0 || dy >= s->Height()) continue;
            int x0 = 0, dx = gClientOffsetX, n = 640;
            if (dx < 0) {
                x0 = -dx;
                n -= x0;
                dx = 0;
            }
            if (dx + n > s->Width()) n = s->Width() - dx;
            if (n <= 0) continue;
            std::memcpy(frame + static_cast<size_t>(dy) * pitch + dx,
                        work.BaseAddr + static_cast<size_t>(y) * work.RowBytes + x0, n);
        }
    }
    s->Present();
}

void SetMousePosition(const PlEvent& m) {
    mouse.x = static_cast<int16_t>(m.x - gClientOffsetX);
    mouse.y = static_cast<int16_t>(m.y - gClientOffsetY);
    mouse.hwnd = display.hwnd;
}

void KeyDown(int32_t vkey) {
    // Only Shift, Control and the navigation keys are looked at here; every
    // other key arrives through its character.
    switch (vkey) {
        case PlVk_Shift: gKeyModifier |= 1; break;
        case PlVk_Control: gKeyModifier |= 2; break;
        case PlVk_Prior: gKeyPressed = '!'; break;
        case PlVk_Next: gKeyPressed = '"'; break;
        case PlVk_End: gKeyPressed = '#'; break;
        case PlVk_Home: gKeyPressed = '$'; break;
        case PlVk_Left: gKeyPressed = 28; break;
        case PlVk_Up: gKeyPressed = 30; break;
        case PlVk_Right: gKeyPressed = 29; break;
        case PlVk_Down: gKeyPressed = 31; break;
        default: break;
    }
}

void KeyUp(int32_t vkey) {
    if (vkey == PlVk_Shift) gKeyModifier &= ~1;
    if (vkey == PlVk_Control) gKeyModifier &= ~2;
    if (vkey == PlVk_Menu) gKeyModifier &= ~4;
}

void SysKeyDown(int32_t vkey) {
    if (vkey == PlVk_Menu)
        gKeyModifier |= 4;
    else
        gKeyPressed = static_cast<int8_t>(vkey & 0xFF);
}

void SysKeyUp(int32_t vkey) {
    if (vkey == PlVk_Menu) gKeyModifier &= ~4;
}

void MouseMove(const PlEvent& m) {
    if (!gSuspended) {
        SetMousePosition(m);
        mouse.lbutton = (m.buttons & PlButtons_Left) ? 1 : 0;
        mouse.rbutton = (m.buttons & PlButtons_Right) ? 1 : 0;
        mouse.mbutton = (m.buttons & PlButtons_Middle) ? 1 : 0;
        mouse.button = (mouse.lbutton || mouse.rbutton || mouse.mbutton) ? 1 : 0;
    }
    mouse.moved = 1;
}

void ButtonDown(const PlEvent& m) {
    SetMousePosition(m);
    mouse.button = 1;
    if (m.button == PlButton_Left) {
        mouse.lbutton = 1;
        mouse.released = 0;
        HandleButtonDown();
        mouse.pressed = 1;
    } else if (m.button == PlButton_Right) {
        mouse.rbutton = 1;
        mouse.rpressed = 1;
        HandleRightButtonDown();
    }
}

void ButtonUp(const PlEvent& m) {
    SetMousePosition(m);
    mouse.button = 0;
    if (m.button == PlButton_Left) {
        mouse.lbutton = 0;
        mouse.released = 1;
        mouse.rreleased = 0;
        HandleButtonUp();
        mouse.pressed = 0;
    } else if (m.button == PlButton_Right) {
        mouse.rbutton = 0;
        mouse.rreleased = 1;
        mouse.released = 0;
        HandleRightButtonUp();
    }
}

// The second press of a left double click. The button is down, yet the
// window reports it up, as it always has.
void DoubleClick(const PlEvent& m) {
    if (m.button != PlButton_Left) return;
    SetMousePosition(m);
    mouse.button = 0;
    mouse.lbutton = 0;
    if (gNoDoubleClick) {
        mouse.pressed = 1;
        mouse.released = 1;
        HandleButtonDown();
        HandleButtonUp();
    } else {
        mouse.dblclk = 1;
        gButtonDblClked = 1;
    }
}

// Takes one message off the queue into gamemsg and dispatches it; false
// when none came.
bool PumpOne(bool wait) {
    PlEvents* q = gPlatform.events;
    if (!q) return false;
    PlEvent msg;
    if (!(wait ? q->Wait(&msg, kIdleWaitMs) : q->Poll(&msg))) return false;
    gamemsg = msg;
    if (msg.type == PlEventType::Quit) {
        EndOnRequest(msg.code);
        return true;
    }
    if (msg.type == PlEventType::Timer) {
        if (gTimerRunning) MyTimerProc();
        return true;
    }
    WndProc(msg);
    return true;
}

}  // namespace

void MyTimerProc() { StepClocks(); }

void HandleTimers() {
    gCurrentGameTime = GetCoreTime();
    // A counter that went backwards wrapped: start counting from here.
    if (gCurrentGameTime < gLastGameTime) gLastGameTime = gCurrentGameTime;
    if (int64_t{gLastGameTime} + 100 <= gCurrentGameTime) {
        StepClocks();
        gLastGameTime = gCurrentGameTime;
    }
}

int16_t StartCoreTimer() {
    // The layer delivers the timer's messages through the queue whenever it
    // is empty and 10 ms have passed; it cannot be refused.
    gTimerRunning = 1;
    return 1;
}

void KillCoreTimer() { gTimerRunning = 0; }

// GameEntrance starts the timer through the core's hooks.
[[maybe_unused]] const bool gTimerHooked = [] {
    gCoreHooks.StartTimer = StartCoreTimer;
    gCoreHooks.KillTimer = KillCoreTimer;
    return true;
}();

namespace {

bool ClocksRun() { return aclok || bclok || cclok || dclok || eclok || gmclok || delayclok; }

// A loop that finds no message waiting sleeps until one comes or its next
// deadline: the timer's next message while a clock counts down, the game's
// next tick when the game has named it, else the timer's next message.
void SleepWhileIdle() {
    PlEvents* q = gPlatform.events;
    if (!q || gSuspended) return;
    const bool clocks = ClocksRun();
    int timeout = kTimerPeriodMs;
    bool forTimer = true;
    if (gWakeArmed) {
        const int32_t left = static_cast<int32_t>(gWakeTime - static_cast<uint32_t>(GetCoreTime()));
        if (left <= 0) {
            gWakeArmed = false;
            return;
        }
        // With every clock at 0 a timer message changes nothing.
        forTimer = clocks;
        timeout = clocks && left > kTimerPeriodMs ? kTimerPeriodMs : left;
    }
    q->WaitPending(timeout, forTimer);
}

}  // namespace

void CoreWakeAfter(int32_t ms) {
    gWakeTime = static_cast<uint32_t>(GetCoreTime()) + static_cast<uint32_t>(ms > 0 ? ms : 0);
    gWakeArmed = true;
}

void DoEventLoop() {
    SleepWhileIdle();
    DoEventLoopNoWait();
}

void DoEventLoopNoWait() {
    HandleTimers();
    PumpOne(false);
    while (gSuspended) DoIdle();
    // Whatever was drawn during this pass reaches the screen once.
    if (gPlatform.screen) gPlatform.screen->PresentIfDirty();
}

namespace {
constexpr int32_t kWindowPumpMs = 50;
int32_t gLastWindowPump;
bool gWindowPumped;
}  // namespace

void PumpWindowEvents() {
    PlEvents* q = gPlatform.events;
    if (!q) return;
    int32_t now = GetCoreTime();
    // A counter that went backwards wrapped: pump now.
    if (gWindowPumped && now >= gLastWindowPump && now - gLastWindowPump < kWindowPumpMs) return;
    gWindowPumped = true;
    gLastWindowPump = now;
    PlEvent msg;
    while (q->PollWindow(&msg)) {
        gamemsg = msg;
        WndProc(msg);
    }
    if (gPlatform.screen) gPlatform.screen->PresentIfDirty();
}

// Waits for messages instead of spinning; the clocks move only by the timer's
// messages meanwhile, not by HandleTimers.
void DoIdle() {
    while (gSuspended) {
        if (!gPlatform.events) {
            gSuspended = 0;  // nothing could ever wake it
            break;
        }
        PumpOne(true);
    }
}

void IdleGame() { Deactivate(); }

void EndOnRequest(int32_t code) {
    static bool ending = false;
    if (ending) return;
    ending = true;
    // GameExit does not return; a test's fake exit unwinds through here.
    struct Served {
        ~Served() { ending = false; }
    } served;
    gExitCode = code;
    if (gCoreEventHooks.EndRequested) gCoreEventHooks.EndRequested();
    GameExit();
}

void EraseFullScreen() {
    PlScreen* s = gPlatform.screen;
    if (!s || !s->Frame()) return;
    for (int y = 0; y < s->Height(); ++y)
        std::memset(s->Frame() + static_cast<size_t>(y) * s->Pitch(), 0, s->Width());
}

int32_t WndProc(const PlEvent& msg) {
    switch (msg.type) {
        case PlEventType::Close:
            KillCoreTimer();
            if (gCoreEventHooks.HandleCD) gCoreEventHooks.HandleCD(1, 0, 0, 0);
            EndOnRequest(0);
            break;
        case PlEventType::FocusLost: Deactivate(); break;
        case PlEventType::FocusGained: Activate(); break;
        case PlEventType::Expose: Paint(); break;
        case PlEventType::KeyDown:
            if (msg.sysKey)
                SysKeyDown(msg.vkey);
            else if (msg.vkey >= 16 && msg.vkey <= 40)
                KeyDown(msg.vkey);
            break;
        case PlEventType::KeyUp:
            if (msg.sysKey)
                SysKeyUp(msg.vkey);
            else
                KeyUp(msg.vkey);
            break;
        case PlEventType::Char: gKeyPressed = static_cast<int8_t>(msg.ch & 0xFF); break;
        case PlEventType::MouseMove: MouseMove(msg); break;
        case PlEventType::ButtonDown: ButtonDown(msg); break;
        case PlEventType::ButtonUp: ButtonUp(msg); break;
        case PlEventType::DoubleClick: DoubleClick(msg); break;
        case PlEventType::MusicDone:
            if (gCoreEventHooks.MusicDone) gCoreEventHooks.MusicDone(msg.code);
            break;
        case PlEventType::Timer:
            if (gTimerRunning) MyTimerProc();
            break;
        case PlEventType::Quit: EndOnRequest(msg.code); break;
        case PlEventType::None: break;
    }
    return 0;
}
