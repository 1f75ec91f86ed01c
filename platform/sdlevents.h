// SDL's event queue as the core's window messages. Platform-internal.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>

#include "plevents.h"

// The virtual-key code of an SDL key, 0 for keys the game has no code for.
int32_t SdlKeyToVirtualKey(SDL_Keycode key);

// Turns SDL events into neutral events the way the original platform's
// message translation did: a key press gives its key-down message and, for
// keys that type a control character (Enter, Escape, Backspace, Tab,
// Control+letter), the character message after it; typed text gives
// character messages; a key pressed while Alt is held, and F10, is a system
// key, which types nothing, so the text SDL sends for it is dropped.
class SdlEventTranslator {
public:
    // Appends what the event stands for to out (nothing for events the core
    // has no message for).
    void Translate(const SDL_Event& e, std::deque<PlEvent>* out);

    // The SDL event type that carries events the program pushes itself.
    static uint32_t PushedEventType();
    static SDL_Event Encode(const PlEvent& ev);

private:
    bool dropText_ = false;
};

class SdlEvents : public PlEvents {
public:
    // Milliseconds between two messages of the periodic timer.
    static constexpr uint32_t kTimerPeriod = 10;

    bool Poll(PlEvent* ev) override;
    bool Wait(PlEvent* ev, int timeoutMs) override;
    bool WaitPending(int timeoutMs, bool wakeForTimer) override;
    // Safe from any thread (the music-finished hook runs on the audio thread).
    void Push(const PlEvent& ev) override;
    void FlushMouse() override;
    bool PollWindow(PlEvent* ev) override;

    // The milliseconds the timer is paced by (tests set their own).
    uint64_t (*ticks)() = SDL_GetTicks64;

private:
    bool TakePending(PlEvent* ev);
    bool TimerDue(uint64_t now);
    // Milliseconds until the timer's next message, 0 when it is due.
    uint64_t UntilTimer(uint64_t now);

    // A request to end the process, given once as a Quit.
    bool TakeTermination(PlEvent* ev);

    SdlEventTranslator translator_;
    std::deque<PlEvent> pending_;
    bool terminationTaken_ = false;
    uint64_t lastTick_ = 0;
};
