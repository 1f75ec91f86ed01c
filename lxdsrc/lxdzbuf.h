// The depth buffer of the play screen (one byte per pixel of the 640 x 480
// game area; 0 the background, larger nearer) and the run-length blits that
// test and update it, so a nearer tile always stays in front whatever the
// drawing order. Also the clipped copy of a port rectangle to the window.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "core/corespr.h"

// Depth of every square, [boardY][boardX]: 31..255, each once; rows grow
// nearer downwards, and within a row columns 7..14 lie behind 0..6.
extern const uint8_t zBufferTable[15][15];

// The buffer lives in rows 480..959 of `pristine`.
void SetUpZBuffer();
void ClearZBuffer();

// All six take the port's pixel memory and RowBytes (which must equal the
// depth rows'), and draw the sprite at (x, y). A sprite that does not lie
// wholly inside the game area is not drawn.
void SpriteBlitZ(Port* port, CoreSprite* sprite, int32_t x, int32_t y, uint8_t zValue);
void SpriteBlitZSet(Port* port, CoreSprite* sprite, int32_t x, int32_t y, uint8_t zValue);
void SpriteBlitZSave(Port* port, CoreSprite* sprite, int32_t x, int32_t y, uint8_t zValue);
void SpriteBlitZErase(Port* port, CoreSprite* sprite, int32_t x, int32_t y, uint8_t zValue);
void SpriteBlitZClear(Port* port, CoreSprite* sprite, int32_t x, int32_t y, uint8_t zValue);
void SpriteZStore(Port* port, CoreSprite* sprite, int32_t x, int32_t y, uint8_t zValue);

// Copies portRect of port to the window at game position (x, y), clipped to
// gLexidome.gameRect.
void BlitToDisplay(Port* port, const Rect* portRect, int32_t x, int32_t y);
