#include "lxdsrc/lxdui.h"

#include <cstring>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"
#include "lxdsrc/lxdhooks.h"

LxdUiHooks gLxdUi = {};

int32_t LxdFontHeight(AFont* font) {
    return gLxdUi.FontHeight != nullptr ? gLxdUi.FontHeight(font) : 0;
}

int32_t LxdFontStringNWidth(AFont* font, const char* str, int32_t numChars) {
    return gLxdUi.FontStringNWidth != nullptr ? gLxdUi.FontStringNWidth(font, str, numChars) : 0;
}

int32_t LxdFontStringWidth(AFont* font, const char* str) {
    return LxdFontStringNWidth(font, str, static_cast<int32_t>(std::strlen(str)));
}

void LxdDrawFontStringN(AFont* font, const char* str, int32_t numChars, int32_t x, int32_t y) {
    if (gLxdUi.DrawFontStringN != nullptr) gLxdUi.DrawFontStringN(font, str, numChars, x, y);
}

void LxdBlitToDisplay(Port* port, const Rect* r, int32_t x, int32_t y) {
    if (gLxdUi.BlitToDisplay != nullptr) {
        gLxdUi.BlitToDisplay(port, r, x, y);
        return;
    }
    if (port == nullptr || port->BaseAddr == nullptr || display.hdc == 0) return;
    Rect src = *r;
    Rect game = {0, 0, 640, 480};
    if (src.left < game.left) src.left = game.left;
    if (src.top < game.top) src.top = game.top;
    if (src.right > game.right) src.right = game.right;
    if (src.bottom > game.bottom) src.bottom = game.bottom;
    if (src.right <= src.left || src.bottom <= src.top) return;
    Rect dst = src;
    AdjustCoreRect(&dst, static_cast<int16_t>(x - r->left), static_cast<int16_t>(y - r->top));
    Blit(port, &display, &src, &dst);
}

void LxdRefreshBoard(const Rect* r, int32_t show) {
    if (gLxdUi.RefreshLexidomeBoard != nullptr) gLxdUi.RefreshLexidomeBoard(r, show);
}

int32_t LxdIdleStep() {
    return gLxdUi.DoLxdIdleStuff != nullptr ? gLxdUi.DoLxdIdleStuff() : 0;
}

void LxdSpecialKey() {
    if (gLxdUi.CheckLxdSpecialKey != nullptr) gLxdUi.CheckLxdSpecialKey();
}

int32_t LxdOpenSprFile(const char* fileName, int32_t* spriteFileID, int32_t* numSprites,
                       int32_t where) {
    if (gLxdUi.OpenLxdSprFile != nullptr)
        return gLxdUi.OpenLxdSprFile(fileName, spriteFileID, numSprites, where);
    char path[256];
    if (gLxdFindDataFile != nullptr) {
        if (gLxdFindDataFile(fileName, path, where) != 1) return 0;
    } else {
        std::strncpy(path, fileName, sizeof(path) - 1);
        path[sizeof(path) - 1] = '\0';
    }
    return SpriteFileOpen(path, spriteFileID, numSprites);
}

Rect LxdSpriteRect(const CoreSprite* sprite) {
    Rect r = {0, 0, 0, 0};
    if (sprite == nullptr) return r;
    r.left = sprite->x();
    r.top = sprite->y();
    r.right = static_cast<int16_t>(sprite->x() + sprite->width());
    r.bottom = static_cast<int16_t>(sprite->y() + sprite->height());
    return r;
}
