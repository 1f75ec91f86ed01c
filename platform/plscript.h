// A person's input as the window would report it, appended to a queue of
// events: for test scripts and the network checker, which play the game by
// its own mouse and keys.
#pragma once

#include <deque>

#include "plevents.h"

// Event-less turns of the pump: an empty event is no message.
inline void PushIdle(std::deque<PlEvent>& queue, int turns) {
    for (int i = 0; i < turns; ++i) queue.push_back(PlEvent{});
}

inline void PushMove(std::deque<PlEvent>& queue, int x, int y) {
    PlEvent e;
    e.type = PlEventType::MouseMove;
    e.x = static_cast<int16_t>(x);
    e.y = static_cast<int16_t>(y);
    queue.push_back(e);
}

// A left click at (x, y), the pointer brought there first.
inline void PushClick(std::deque<PlEvent>& queue, int x, int y) {
    PushMove(queue, x, y);
    PlEvent down;
    down.type = PlEventType::ButtonDown;
    down.button = PlButton_Left;
    down.buttons = PlButtons_Left;
    down.x = static_cast<int16_t>(x);
    down.y = static_cast<int16_t>(y);
    PlEvent up = down;
    up.type = PlEventType::ButtonUp;
    up.buttons = 0;
    queue.push_back(down);
    queue.push_back(up);
}

inline void PushChar(std::deque<PlEvent>& queue, int c) {
    PlEvent e;
    e.type = PlEventType::Char;
    e.ch = c;
    queue.push_back(e);
}
