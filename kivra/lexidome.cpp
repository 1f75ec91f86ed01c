#include "kivra/lexidome.h"

int8_t tray[128];
uint32_t RandomSeed = 0x17345168;

// A 31-bit shift register: the feedback bit is bit 0 of s ^ (s >> 4).
uint32_t LongRandom() {
    uint32_t s = RandomSeed;
    uint32_t next = s >> 1;
    if ((s ^ (s >> 4)) & 1)
        next += 0x40000000;
    RandomSeed = next;
    return next;
}
