// A port for the loopback tests of the links and the network checker.
#pragma once

#include <cstdint>

// A port free for both UDP and TCP on every local address right now, taken
// from the system's own choice of unused ports; 0 when none could be had.
uint16_t FreeLoopbackPort();
