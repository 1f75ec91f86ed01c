// The keyboard cursor: an arrow on an empty square pointing across or down,
// where typed letters are laid. It never stays in `work`: it is drawn,
// shown and erased at once, and hidden from the screen before it moves.
#pragma once

#include <cstdint>

#include "core/corespr.h"
#include "lxdsrc/public.h"

constexpr int32_t kKeySpriteSize = 2304;
// Image numbers in "CURTILES.SPR".
inline int32_t KeySpriteNumber(int32_t x, int32_t y, int32_t down) {
    return (down ? 1276 : 1501) + x + 15 * y;
}

// No cursor, no old square, no image, pointing across.
void InitKeySprite();

int32_t CheckKeySprite();
void SetKeySprite(int32_t keyX, int32_t keyY, int32_t toggle);
void SetKeySpriteDirection(int32_t arrowToRight);
void SetKeySpriteWithSearch(int32_t keyX, int32_t keyY);
void MoveKeyTileLeftRight(int32_t goLeft, int32_t constrain);
void MoveKeyTileUpDown(int32_t goUp, int32_t constrain);
void FindANewKeySpitePosition();
void DrawKeySprite(int32_t show);
void EraseKeySprite(int32_t show);
void ClearDisplayKeySprite();
