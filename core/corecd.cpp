// Compact-disc audio over a device that this platform does not have: the
// open at start-up fails and gGlobalCDID stays 0. Every command on device 0
// is refused at once (no play starts, so command 0 never waits, and command
// 8 leaves gGlobalCDID as it is), which the callers take as a missing drive.
#include "corecd.h"

uint16_t InitializeCD() { return 0; }

uint32_t HandleCD(int16_t, int16_t, int16_t, int16_t) { return 0; }
