// Input and window events in a neutral record that the window layer fills
// from the platform's queue and the core's event pump dispatches.
#pragma once

#include <cstdint>

// Virtual-key codes: the numbering the game's key handling is written for.
// Letters are their upper-case codes 'A'..'Z', digits '0'..'9'.
enum PlVirtualKey : int32_t {
    PlVk_Back = 8,
    PlVk_Tab = 9,
    PlVk_Return = 13,
    PlVk_Shift = 16,
    PlVk_Control = 17,
    PlVk_Menu = 18,  // Alt
    PlVk_Pause = 19,
    PlVk_Capital = 20,
    PlVk_Escape = 27,
    PlVk_Space = 32,
    PlVk_Prior = 33,  // Page Up
    PlVk_Next = 34,   // Page Down
    PlVk_End = 35,
    PlVk_Home = 36,
    PlVk_Left = 37,
    PlVk_Up = 38,
    PlVk_Right = 39,
    PlVk_Down = 40,
    PlVk_Insert = 45,
    PlVk_Delete = 46,
    PlVk_F1 = 112,  // F1..F12 are 112..123
    PlVk_F10 = 121,
    PlVk_F12 = 123,
};

enum class PlEventType : uint8_t {
    None,
    KeyDown,      // vkey; sysKey set when Alt is held or for F10
    KeyUp,        // vkey; sysKey as for KeyDown
    Char,         // ch: the typed character (ASCII only)
    MouseMove,    // x, y; buttons
    ButtonDown,   // x, y; button
    ButtonUp,     // x, y; button
    DoubleClick,  // x, y; button (the second press of a double click)
    FocusGained,
    FocusLost,
    Expose,     // the window needs repainting
    Close,      // the window is being destroyed
    Quit,       // code
    MusicDone,  // code: the song's generation number
    Timer,      // a tick of the 10 ms timer
};

enum PlMouseButton : uint8_t {
    PlButton_None = 0,
    PlButton_Left = 1,
    PlButton_Middle = 2,
    PlButton_Right = 3,
};

// Bits of PlEvent::buttons.
enum : uint8_t {
    PlButtons_Left = 1,
    PlButtons_Right = 2,
    PlButtons_Middle = 4,
};

// Bits of PlEvent::modifiers.
enum : uint8_t {
    PlMod_Shift = 1,
    PlMod_Control = 2,
    PlMod_Alt = 4,
};

struct PlEvent {
    PlEventType type = PlEventType::None;
    int32_t vkey = 0;       // PlVirtualKey or a letter/digit code
    int32_t ch = 0;         // character code, 1..127
    uint8_t sysKey = 0;     // 1: a system key (Alt held, or F10)
    uint8_t button = 0;     // PlMouseButton
    uint8_t buttons = 0;    // PlButtons_* held after this event
    uint8_t modifiers = 0;  // PlMod_* held at this event
    int16_t x = 0, y = 0;   // pointer in game coordinates
    int32_t code = 0;       // Quit: exit code; MusicDone: generation
};

class PlEvents {
public:
    virtual ~PlEvents() = default;
    // Takes the oldest pending event without waiting; false when none.
    virtual bool Poll(PlEvent* ev) = 0;
    // As Poll, waiting at most timeoutMs milliseconds for one.
    virtual bool Wait(PlEvent* ev, int timeoutMs) = 0;
    // Sleeps until an event is pending (or, with wakeForTimer, the timer's
    // next message is due), but at most timeoutMs milliseconds; takes
    // nothing off the queue. True when something can be taken now. A queue
    // that cannot sleep returns at once.
    virtual bool WaitPending(int /*timeoutMs*/, bool /*wakeForTimer*/) { return true; }
    // Queues an event from the program itself (music end, quit).
    virtual void Push(const PlEvent& ev) = 0;
    // Drops pending mouse events.
    virtual void FlushMouse() = 0;
    // Takes the oldest pending window event (PlIsWindowEvent) without
    // waiting, and lets the window system know the program still answers;
    // input, timer and the program's own events stay queued in their order.
    // False when none is pending. A queue without window events has none.
    virtual bool PollWindow(PlEvent*) { return false; }
};

// Focus, repaint and the ways out: what keeps a window alive while the
// program is busy.
inline bool PlIsWindowEvent(const PlEvent& ev) {
    return ev.type == PlEventType::FocusGained || ev.type == PlEventType::FocusLost ||
           ev.type == PlEventType::Expose || ev.type == PlEventType::Close ||
           ev.type == PlEventType::Quit;
}
