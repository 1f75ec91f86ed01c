/*
 * Draws run-length coded sprites through a per-pixel depth test, and copies port rectangles to the
 * window. The public sprite calls each pick one variant of ZBlit, and all share the depth bytes at
 * gLexidome.zBuffer. SetUpZBuffer has to run first, because without a buffer those calls return
 * having done nothing. Pixels whose stored depth exceeds the sprite's z are left alone.
 */
#include "lxdsrc/lxdzbuf.h"

#include <cstring>

#include "core/coreprot.h"
#include "core/corevars.h"
#include "lxdsrc/public.h"

namespace {

// In row 0, columns 0..6 give 37 down to 31 and columns 7..14 give 45 down to 38. Each further row
// adds 15, so no two squares share a depth.
constexpr uint8_t Depth(int32_t x, int32_t y) {
    return static_cast<uint8_t>(x < 7 ? 37 + 15 * y - x : 52 + 15 * y - x);
}

struct DepthTable {
    uint8_t v[15][15];
};

constexpr DepthTable MakeTable() {
    DepthTable t{};
    for (int32_t y = 0; y < 15; ++y)
        for (int32_t x = 0; x < 15; ++x) t.v[y][x] = Depth(x, y);
    return t;
}

constexpr DepthTable kTable = MakeTable();

// Blit and Save change pixels but not depth, Set changes both, Erase puts saved pixels back, and
// Clear and Store touch depth alone.
enum class ZOp { Blit, Set, Save, Erase, Clear, Store };

template <ZOp op>
void ZBlit(Port* port, CoreSprite* sprite, int32_t x, int32_t y, uint8_t z) {
    if (!sprite || !port || !port->BaseAddr || !gLexidome.zBuffer) return;
    const int32_t w = sprite->width(), h = sprite->height();
    const int32_t rowBytes = port->RowBytes;
    // One offset and one row step serve both the pixel and the depth pointer, so the two row
    // lengths must match.
    if (rowBytes != gLexidome.zRowBytes) return;
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > rowBytes || x + w > 640 || y + h > 480) return;
    uint8_t* save = nullptr;
    if constexpr (op == ZOp::Save || op == ZOp::Erase) {
        save = sprite->saveArea();
        if (!save) return;
    }
    uint8_t* pix = port->BaseAddr + y * rowBytes + x;
    uint8_t* zb = gLexidome.zBuffer + y * rowBytes + x;
    const uint8_t* code = sprite->baseAddr();
    const int32_t step = rowBytes - w;
    auto pixel = [&](uint8_t colour) {
        // Equal depth passes, so a sprite stored at z can be redrawn, erased or cleared with that
        // same z.
        bool pass = op == ZOp::Store ? *zb < z : *zb <= z;
        if (pass) {
            if constexpr (op == ZOp::Blit) *pix = colour;
            if constexpr (op == ZOp::Set) {
                *pix = colour;
                *zb = z;
            }
            // Only passing pixels are saved, packed without positions. Erase must therefore meet
            // the same sprite, place, z and depth results, or the saved pixels land in the wrong
            // spots.
            if constexpr (op == ZOp::Save) {
                *save++ = *pix;
                *pix = colour;
            }
            if constexpr (op == ZOp::Erase) *pix = *save++;
            if constexpr (op == ZOp::Clear) *zb = 0;
            if constexpr (op == ZOp::Store) *zb = z;
        }
        ++pix;
        ++zb;
    };
    for (int32_t row = 0; row < h; ++row) {
        // A 0 ends the row, 128 skips the next byte's count, higher codes copy c - 128 literal
        // pixels, and lower ones repeat one colour. Thus 3 9 128 4 130 5 6 0 covers nine pixels:
        // three of 9, four skipped, then 5 and 6.
        for (uint8_t c = *code++; c != 0; c = *code++) {
            if (c == 128) {
                uint8_t n = *code++;
                pix += n;
                zb += n;
            } else if (c > 128) {
                for (int32_t i = 0; i < c - 128; ++i) pixel(*code++);
            } else {
                uint8_t colour = *code++;
                for (int32_t i = 0; i < c; ++i) pixel(colour);
            }
        }
        pix += step;
        zb += step;
    }
}

}  // namespace

const uint8_t zBufferTable[15][15] = {
#define ROW(y)                                                                                     \
    {                                                                                              \
        Depth(0, y), Depth(1, y), Depth(2, y), Depth(3, y), Depth(4, y), Depth(5, y), Depth(6, y), \
            Depth(7, y), Depth(8, y), Depth(9, y), Depth(10, y), Depth(11, y), Depth(12, y),       \
            Depth(13, y), Depth(14, y)                                                             \
    }
    ROW(0), ROW(1), ROW(2),  ROW(3),  ROW(4),  ROW(5),  ROW(6), ROW(7),
    ROW(8), ROW(9), ROW(10), ROW(11), ROW(12), ROW(13), ROW(14)
#undef ROW
};
// The largest depth, 255, just fits a byte.
static_assert(kTable.v[0][7] == 45 && kTable.v[14][6] == 241 && kTable.v[14][7] == 255);

void SetUpZBuffer() {
    gLexidome.zRowBytes = pristine.RowBytes;
    // The pointer is computed only here, so this must run again if the memory of pristine moves.
    gLexidome.zBuffer = pristine.BaseAddr ? pristine.BaseAddr + 480 * pristine.RowBytes : nullptr;
    ClearZBuffer();
}

void ClearZBuffer() {
    if (!gLexidome.zBuffer) return;
    for (int32_t row = 0; row < 480; ++row)
        std::memset(gLexidome.zBuffer + row * gLexidome.zRowBytes, 0, 640);
}

void SpriteBlitZ(Port* port, CoreSprite* s, int32_t x, int32_t y, uint8_t z) {
    ZBlit<ZOp::Blit>(port, s, x, y, z);
}
void SpriteBlitZSet(Port* port, CoreSprite* s, int32_t x, int32_t y, uint8_t z) {
    ZBlit<ZOp::Set>(port, s, x, y, z);
}
void SpriteBlitZSave(Port* port, CoreSprite* s, int32_t x, int32_t y, uint8_t z) {
    ZBlit<ZOp::Save>(port, s, x, y, z);
}
void SpriteBlitZErase(Port* port, CoreSprite* s, int32_t x, int32_t y, uint8_t z) {
    ZBlit<ZOp::Erase>(port, s, x, y, z);
}
void SpriteBlitZClear(Port* port, CoreSprite* s, int32_t x, int32_t y, uint8_t z) {
    ZBlit<ZOp::Clear>(port, s, x, y, z);
}
void SpriteZStore(Port* port, CoreSprite* s, int32_t x, int32_t y, uint8_t z) {
    ZBlit<ZOp::Store>(port, s, x, y, z);
}

void BlitToDisplay(Port* port, const Rect* portRect, int32_t x, int32_t y) {
    const Rect& game = gLexidome.gameRect;
    int32_t left = portRect->left, top = portRect->top, right = portRect->right,
            bottom = portRect->bottom;
    // With game.left 0, an x of -10 moves the source's left edge in by 10 and draws from 0.
    if (x < game.left) {
        left += game.left - x;
        x = game.left;
    }
    int32_t width = right - left;
    if (width <= 0) return;
    // At x 620 a width of 50 passes 640 by 30, leaving 20.
    if (x + width > game.right) {
        right -= x + width - game.right;
        width = right - left;
        if (width <= 0) return;
    }
    if (y < game.top) {
        top += game.top - y;
        y = game.top;
    }
    int32_t height = bottom - top;
    if (height <= 0) return;
    if (y + height > game.bottom) {
        bottom -= y + height - game.bottom;
        height = bottom - top;
        if (height <= 0) return;
    }
    Rect src = {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom)};
    Rect dst = {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + width),
                static_cast<int16_t>(y + height)};
    Blit(port, &display, &src, &dst);
}
