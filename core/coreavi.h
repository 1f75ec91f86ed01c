// Video. This platform has no video device: it never opens, and PlayAVI
// returns at once with nothing shown.
#pragma once

#include <cstdint>

#include "coredefs.h"

extern uint32_t gwMCIDeviceID;
extern int32_t gfMovieOpen;
extern int32_t gfPlaying;
extern CoreHandle ghwndMovie;

// 1 when the video device opened.
int16_t InitAVI();
// Plays a video file centred in the game window until a press, a key or its
// end.
void PlayAVI(const char* name, const Rect* r);
// Closes the video device (GameExit).
void termAVI();
