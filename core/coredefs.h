// Plain types the multimedia core shares with the game and the word engine.
// This header includes nothing beyond the standard library, so the engine can
// use it without depending on the core's code.
#pragma once

#include <cstdint>

// Right and bottom are exclusive.
struct Rect {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};

struct Ppoint {
    int16_t x;
    int16_t y;
};
