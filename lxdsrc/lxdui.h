// What the text boxes, dialogs and menus call in the game, through the seam
// their tests replace (gLxdUi, lxdhooks.h): the fonts, the idle step of their
// loops and the board under them.
#pragma once

#include <cstdint>

#include "core/coredefs.h"

struct AFont;
struct CoreSprite;

int32_t LxdFontHeight(AFont* font);
int32_t LxdFontStringNWidth(AFont* font, const char* str, int32_t numChars);
int32_t LxdFontStringWidth(AFont* font, const char* str);
void LxdDrawFontStringN(AFont* font, const char* str, int32_t numChars, int32_t x, int32_t y);
void LxdRefreshBoard(const Rect* r, int32_t show);
int32_t LxdIdleStep();

// left = x, top = y, right = x + width, bottom = y + height of a sprite.
Rect LxdSpriteRect(const CoreSprite* sprite);
