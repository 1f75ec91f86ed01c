// The keyboard cursor: an arrow on an empty square pointing across or down,
// where typed letters are laid. It never stays in `work`: it is drawn,
// shown and erased at once, and hidden from the screen before it moves.
#pragma once

#include <cstdint>

#include "core/corespr.h"

struct CursorInfo {
    int32_t keyX, keyY;        // the cursor's square; -1, -1 when there is none
    int32_t down;              // 1 typing goes down the column, 0 across
    int32_t oldKeyX, oldKeyY;  // the last square the cursor left; -1 none
    int32_t keySpriteSet;      // cursor image loaded, -1 none
    CoreSprite* keySprite;     // room for 2304 bytes
    uint8_t* keySpriteSaveArea;  // 2304 bytes
    int32_t fileID;            // "CURTILES.SPR"; -1 none
};
extern CursorInfo gLxdCursorData;

constexpr int32_t kKeySpriteSize = 2304;
// Image numbers in "CURTILES.SPR".
inline int32_t KeySpriteNumber(int32_t x, int32_t y, int32_t down) { return (down ? 1276 : 1501) + x + 15 * y; }

// No cursor, no old square, no image; the file as given.
void InitKeySprite(int32_t fileID);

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
