// Engine-wide tables and helpers shared by every engine module.
#pragma once

#include <cstdint>

// Count of each tile character of the rack being worked on, indexed by
// character; '?' counts blanks.
extern int8_t tray[128];

// State of LongRandom; 0x17345168 at load, never reseeded in play.
extern uint32_t RandomSeed;

// Next value of the engine's own generator (below 2^31). The sequence depends
// only on how many values were drawn since the program started.
uint32_t LongRandom();
