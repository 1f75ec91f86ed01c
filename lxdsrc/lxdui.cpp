/*
 * Passes font, board and idle calls on to the hooks in gLxdUi, which must be set before these
 * functions are used.
 */
#include "lxdsrc/lxdui.h"

#include <cstring>

#include "core/corespr.h"
#include "lxdsrc/lxdhooks.h"

int32_t LxdFontHeight(AFont* font) { return gLxdUi.FontHeight(font); }

int32_t LxdFontStringNWidth(AFont* font, const char* str, int32_t numChars) {
    return gLxdUi.FontStringNWidth(font, str, numChars);
}

int32_t LxdFontStringWidth(AFont* font, const char* str) {
    return LxdFontStringNWidth(font, str, static_cast<int32_t>(std::strlen(str)));
}

void LxdDrawFontStringN(AFont* font, const char* str, int32_t numChars, int32_t x, int32_t y) {
    gLxdUi.DrawFontStringN(font, str, numChars, x, y);
}

void LxdRefreshBoard(const Rect* r, int32_t show) { gLxdUi.RefreshLexidomeBoard(r, show); }

int32_t LxdIdleStep() { return gLxdUi.DoLxdIdleStuff(); }

// Without a sprite the result is an empty rectangle at 0, 0. Right is exclusive: x 10 and width 5
// give 15.
Rect LxdSpriteRect(const CoreSprite* sprite) {
    Rect r = {0, 0, 0, 0};
    if (sprite == nullptr) return r;
    r.left = sprite->x();
    r.top = sprite->y();
    r.right = static_cast<int16_t>(sprite->x() + sprite->width());
    r.bottom = static_cast<int16_t>(sprite->y() + sprite->height());
    return r;
}
