/*
 * Keeps the keyboard cursor's square, direction and image in gLexidome.cursorData, moves it
 * between empty squares and draws it into `work`. The moves change only numbers and mostly end in
 * SetKeySprite, which places the cursor or hides it by setting the square to -1, keeping the old
 * square for FindANewKeySpitePosition. Drawing loads the image for the current square and saves
 * what lies beneath. Erasing relies on that same image and square, so it has to come before a
 * move.
 */
#include "lxdsrc/lxdkeyspr.h"

#include "core/corevars.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

namespace {

bool OnBoard(int32_t x, int32_t y) { return x >= 0 && x <= 14 && y >= 0 && y <= 14; }
// False off the board too, so an outside square is treated like an occupied one.
bool Empty(int32_t x, int32_t y) { return OnBoard(x, y) && gLexidome.board[x][y].tile == '-'; }

Rect KeyRect() {
    const CoreSprite* s = gLexidome.cursorData.keySprite;
    return {s->x(), s->y(), static_cast<int16_t>(s->x() + s->width()),
            static_cast<int16_t>(s->y() + s->height())};
}

}  // namespace

void InitKeySprite() {
    CursorInfo& c = gLexidome.cursorData;
    c.keyX = c.keyY = c.oldKeyX = c.oldKeyY = -1;
    c.keySpriteSet = -1;
    c.down = 0;
}

int32_t CheckKeySprite() { return gLexidome.cursorData.keyX != -1 && gLexidome.cursorData.keyY != -1; }

void SetKeySprite(int32_t keyX, int32_t keyY, int32_t toggle) {
    CursorInfo& c = gLexidome.cursorData;
    if (Empty(keyX, keyY)) {
        if (keyX == c.keyX && keyY == c.keyY) {
            if (toggle) c.down = c.down ? 0 : 1;
            return;
        }
        c.oldKeyX = c.keyX;
        c.oldKeyY = c.keyY;
        c.keyX = keyX;
        c.keyY = keyY;
        return;
    }
    // Only a placed cursor is remembered, so hiding twice does not replace the old square with -1.
    if (CheckKeySprite()) {
        c.oldKeyX = c.keyX;
        c.oldKeyY = c.keyY;
    }
    c.keyX = c.keyY = -1;
    c.keySpriteSet = -1;
}

void SetKeySpriteDirection(int32_t arrowToRight) { gLexidome.cursorData.down = arrowToRight ? 0 : 1; }

// An occupied square serves only as the start of the search: with (7,7) and (8,7) taken and the
// cursor pointing across, it lands on (9,7). With no empty square before the edge the cursor is
// hidden.
void SetKeySpriteWithSearch(int32_t keyX, int32_t keyY) {
    CursorInfo& c = gLexidome.cursorData;
    if (OnBoard(keyX, keyY) && !Empty(keyX, keyY)) {
        c.keyX = keyX;
        c.keyY = keyY;
        if (c.down)
            MoveKeyTileUpDown(0, 0);
        else
            MoveKeyTileLeftRight(0, 0);
        return;
    }
    SetKeySprite(keyX, keyY, 0);
}

// Steps at least once, past occupied squares. From column 14 going right x becomes 15: constrain
// brings it back to 14 and the cursor stays, otherwise SetKeySprite hides it.
void MoveKeyTileLeftRight(int32_t goLeft, int32_t constrain) {
    CursorInfo& c = gLexidome.cursorData;
    if (!CheckKeySprite()) return;
    int32_t x = c.keyX;
    do {
        x += goLeft ? -1 : 1;
    } while (x >= 0 && x <= 14 && !Empty(x, c.keyY));
    if (constrain) x = x < 0 ? 0 : (x > 14 ? 14 : x);
    if (x == c.keyX) return;
    SetKeySprite(x, c.keyY, 0);
}

void MoveKeyTileUpDown(int32_t goUp, int32_t constrain) {
    CursorInfo& c = gLexidome.cursorData;
    if (!CheckKeySprite()) return;
    int32_t y = c.keyY;
    do {
        y += goUp ? -1 : 1;
    } while (y >= 0 && y <= 14 && !Empty(c.keyX, y));
    if (constrain) y = y < 0 ? 0 : (y > 14 ? 14 : y);
    if (y == c.keyY) return;
    SetKeySprite(c.keyX, y, 0);
}

void FindANewKeySpitePosition() {
    CursorInfo& c = gLexidome.cursorData;
    if (CheckKeySprite()) return;
    if (Empty(c.oldKeyX, c.oldKeyY)) {
        c.keyX = c.oldKeyX;
        c.keyY = c.oldKeyY;
        return;
    }
    // Square rings round the centre, growing outwards: the first is (7,7) alone, the next has o =
    // 6 and size 3, the last o = 0 and size 15. A full board leaves the cursor hidden.
    for (int32_t r = 0, size = 1; size <= 15; ++r, size += 2) {
        const int32_t o = 7 - r;
        auto take = [&](int32_t x, int32_t y) {
            if (!Empty(x, y)) return false;
            c.keyX = x;
            c.keyY = y;
            return true;
        };
        for (int32_t i = 0; i < size; ++i)
            if (take(o + i, o)) return;
        for (int32_t i = 0; i < size; ++i)
            if (take(o + i, o + size - 1)) return;
        for (int32_t i = 0; i < size; ++i)
            if (take(o, o + i)) return;
        for (int32_t i = 0; i < size; ++i)
            if (take(o + size - 1, o + i)) return;
    }
}

void DrawKeySprite(int32_t show) {
    CursorInfo& c = gLexidome.cursorData;
    if (!CheckKeySprite()) return;
    // The loader keeps the image number only once the image is loaded.
    if (LoadAKeySprite() != 1 || !c.keySprite) return;
    const CoreSprite* s = c.keySprite;
    // The depth blits do not clip.
    if (s->x() < 0 || s->y() < 0 || s->x() + s->width() > 640 || s->y() + s->height() > 480) return;
    // The depth table is indexed row first, the board column first.
    SpriteBlitZSave(&work, c.keySprite, c.keySprite->x(), c.keySprite->y(),
                    zBufferTable[c.keyY][c.keyX]);
    if (show) {
        Rect r = KeyRect();
        BlitToDisplay(&work, &r, r.left, r.top);
    }
}

void EraseKeySprite(int32_t show) {
    CursorInfo& c = gLexidome.cursorData;
    if (!CheckKeySprite() || c.keySpriteSet < 0) return;
    SpriteBlitZErase(&work, c.keySprite, c.keySprite->x(), c.keySprite->y(),
                     zBufferTable[c.keyY][c.keyX]);
    if (show) {
        Rect r = KeyRect();
        BlitToDisplay(&work, &r, r.left, r.top);
    }
}

// Leaves `work` alone and copies it over the cursor's place on the screen.
void ClearDisplayKeySprite() {
    CursorInfo& c = gLexidome.cursorData;
    if (!CheckKeySprite() || c.keySpriteSet < 0) return;
    Rect r = KeyRect();
    BlitToDisplay(&work, &r, r.left, r.top);
}
