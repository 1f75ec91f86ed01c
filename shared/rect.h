// The two geometry records that the multimedia core, the game and the word
// engine share. Nothing beyond the standard library, so each side includes it
// without depending on the others.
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
