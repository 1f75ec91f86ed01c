#pragma once

#include <functional>

#include "plsystem.h"

class PosixSystem : public PlSystem {
public:
    [[noreturn]] void Exit(int code) override;
    bool TerminationRequested() override;
};

// SIGTERM and SIGINT ask the program to end: from then on the event queue
// gives a Quit and a message box is closed or not shown at all. Installed
// once, before SDL starts (SDL's own handlers stay out).
void PosixCatchTermination();
bool PosixTerminationRequested();
// Forgets a request (tests).
void PosixResetTermination();

// Runs work, which may block for as long as a person takes (a message box),
// on a thread of its own, and waits until it returns or the program is asked
// to end. In the second case the processes that thread started (the box's
// own process) are killed and the thread is waited for a moment, then left.
// True when work returned by itself.
bool PosixRunUntilTerminated(const std::function<void()>& work);
