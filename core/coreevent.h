// The event pump's insides: the window procedure, the timer, activation and
// the services of later parts of the core that the pump calls.
#pragma once

#include <cstdint>

#include "plevents.h"

// The message most recently taken from the queue.
extern PlEvent gamemsg;

// 1 while the 10 ms timer runs (from GameEntrance until the window goes).
extern int16_t gTimerRunning;

// Button tracking of the core's dialog kit (0 = none, else index + 1). The
// game never fills the kit's button table, so these stay 0.
extern int16_t gNumberOfButtons;
extern int16_t gButtonDown;
extern int16_t gButtonChosen;
extern int16_t gRightButtonDown;
extern int16_t gRightButtonChosen;

// Services of later parts that the pump and the window procedure call; each
// stays null until its part installs it, and the call is skipped.
struct CoreEventHooks {
    void (*PauseMidi)();  // the window goes to the background
    void (*PlayMidi)();   // ... and comes back
    int32_t (*HandleCD)(int16_t command, int32_t a, int32_t b, int32_t c);
    void (*MusicDone)(int32_t generation);  // a song ended by itself
    int16_t (*VideoPlaying)();              // nonzero while a video plays
    // While a core dialog is open: wait, then show its picture again.
    void (*RedrawCoreDialog)();
    // The window was closed or the process was asked to end: the game's way
    // out before GameExit (it saves what Quit saves).
    void (*EndRequested)();
};
extern CoreEventHooks gCoreEventHooks;

// Handles one window message.
int32_t WndProc(const PlEvent& msg);
// The way out of a closed window or a request to end the process: the
// game's EndRequested, then GameExit with this code. A request that comes
// while the first is being served (the game pumps as it saves) is let be.
void EndOnRequest(int32_t code);
// One message of the 10 ms timer: every running clock loses one unit.
void MyTimerProc();
// Steps the clocks by the millisecond clock: at most one unit per call.
void HandleTimers();
// Pumps while the game is suspended.
void DoIdle();
// The game's Intermission: suspends it until the window is activated again.
void IdleGame();
void EraseFullScreen();

int16_t StartCoreTimer();
void KillCoreTimer();

void HandleButtonDown();
void HandleButtonUp();
void HandleRightButtonDown();
void HandleRightButtonUp();
