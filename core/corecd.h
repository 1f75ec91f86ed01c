// Compact-disc audio. This platform has no compact-disc audio device: the
// device never opens, so every command fails quietly, as with a missing drive.
#pragma once

#include <cstdint>

// Opens the compact-disc device shareable: its device, 0 on failure.
uint16_t InitializeCD();
// Commands on gGlobalCDID: 0 play from a track and time (waiting howlong
// seconds when nonzero), 1 stop, 2 open the door, 3 pause or resume, 4 next
// track, 5 previous, 6 go to a track, 8 close. 0 when the device refuses.
uint32_t HandleCD(int16_t command, int16_t whattrack, int16_t starttime, int16_t howlong);
