// Copies between ports and to the screen, fills and pixels.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core.h"
#include "platform.h"

namespace {

// Stands before the pixel access in the functions below, so a null port, `display` or a port
// without pixels is refused before BaseAddr is used. `display` is told by its address, since its
// pixels are the screen's frame.
bool IsMemoryPort(const Port* p) { return p && p != &display && p->BaseAddr; }

// The screen's frame stands for `display`: the game area at the client
// offset. Copies to it are cut to the frame and to the source port.
void BlitToScreen(Port* srcP, const Rect* srcR, const Rect* dstR, int w, int h,
                  const uint8_t* transparent) {
    PlScreen* screen = gPlatform.screen;
    if (!screen || !IsMemoryPort(srcP)) return;
    uint8_t* frame = screen->Frame();
    if (!frame) return;
    // Just the top-left corner of dstR counts. The size comes in as w and h, taken from the source
    // rectangle, so nothing is scaled.
    int sx = srcR->left, sy = srcR->top;
    int dx = dstR->left + gClientOffsetX, dy = dstR->top + gClientOffsetY;
    // Cut against the source port.
    if (sx < 0) {
        // sx is negative here, so adding it shortens the copy and subtracting it moves the
        // destination right. With sx -5, w 20 and dx 10 the result is sx 0, w 15, dx 15.
        w += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    w = std::min(w, srcP->width - sx);
    h = std::min(h, srcP->height - sy);
    // Cut against the screen.
    if (dx < 0) {
        // The same cut seen from the other side: dx -8, w 20, sx 3 become dx 0, w 12, sx 11. As sx
        // grows by what w loses, sx + w is unchanged and the cut against the source port still
        // holds.
        w += dx;
        sx -= dx;
        dx = 0;
    }
    if (dy < 0) {
        h += dy;
        sy -= dy;
        dy = 0;
    }
    w = std::min(w, screen->Width() - dx);
    h = std::min(h, screen->Height() - dy);
    // A rectangle wholly outside leaves a size of zero or below. It has to stop here, because a
    // negative w would turn into a huge size_t in the copy.
    if (w <= 0 || h <= 0) return;
    int pitch = screen->Pitch();
    for (int i = 0; i < h; ++i) {
        const uint8_t* s = srcP->BaseAddr + static_cast<ptrdiff_t>(sy + i) * srcP->RowBytes + sx;
        uint8_t* d = frame + static_cast<ptrdiff_t>(dy + i) * pitch + dx;
        if (transparent) {
            for (int x = 0; x < w; ++x)
                if (s[x] != *transparent) d[x] = s[x];
        } else {
            std::memcpy(d, s, static_cast<size_t>(w));
        }
    }
    // Reached just when rows were copied; the early returns above leave the screen as it was.
    screen->Invalidate();
}

// The corner checks and cuts of a copy between memory ports. False when
// nothing is to be copied.
bool CutMemoryBlit(const Port* srcP, const Port* dstP, const Rect* srcR, const Rect* dstR, int* w,
                   int* h) {
    // Unlike the copy to the screen, a corner left of or above a port refuses the whole copy
    // instead of cutting it. A corner exactly at the width passes, but the cut below then brings
    // the size to 0.
    if (srcR->left < 0 || srcR->left > srcP->width) return false;
    if (dstR->left < 0 || dstR->left > dstP->width) return false;
    // w and h come in as the wanted size and go out as the size to copy. On a port 640 wide, a
    // copy of 20 from left 630 keeps 10.
    if (srcR->left + *w > srcP->width) *w = srcP->width - srcR->left;
    if (dstR->left + *w > dstP->width) *w = dstP->width - dstR->left;
    if (srcR->top < 0 || srcR->top > srcP->height) return false;
    if (dstR->top < 0 || dstR->top > dstP->height) return false;
    if (srcR->top + *h > srcP->height) *h = srcP->height - srcR->top;
    if (dstR->top + *h > dstP->height) *h = dstP->height - dstR->top;
    // An inverted rectangle copies nothing.
    return *w > 0 && *h > 0;
}

// Both public copies end here; a null transparent means that all pixels are copied. srcR is read
// before the ports are tested, so it has to be a real rectangle even for a copy that is refused.
// `display` can be a destination, not a source.
void CoreBlit(Port* srcP, Port* dstP, const Rect* srcR, const Rect* dstR, const uint8_t* transparent) {
    int w = srcR->right - srcR->left;
    int h = srcR->bottom - srcR->top;
    if (!srcP || !dstP || srcP == &display) return;
    if (dstP == &display) {
        // Transparency does not apply on the screen.
        BlitToScreen(srcP, srcR, dstR, w, h, nullptr);
        return;
    }
    if (!IsMemoryPort(srcP) || !IsMemoryPort(dstP)) return;
    if (!CutMemoryBlit(srcP, dstP, srcR, dstR, &w, &h)) return;
    for (int i = 0; i < h; ++i) {
        const uint8_t* s = srcP->BaseAddr + static_cast<ptrdiff_t>(srcR->top + i) * srcP->RowBytes +
                           srcR->left;
        uint8_t* d = dstP->BaseAddr + static_cast<ptrdiff_t>(dstR->top + i) * dstP->RowBytes +
                     dstR->left;
        if (transparent) {
            for (int x = 0; x < w; ++x)
                if (s[x] != *transparent) d[x] = s[x];
        } else {
            // memmove, because source and destination may be the same port, and a sideways shift
            // then overlaps within the row.
            std::memmove(d, s, static_cast<size_t>(w));
        }
    }
}

}  // namespace

void Blit(Port* srcP, Port* dstP, const Rect* srcR, const Rect* dstR) {
    CoreBlit(srcP, dstP, srcR, dstR, nullptr);
}

void TransparentBlit(Port* srcP, Port* dstP, const Rect* srcR, const Rect* dstR,
                     uint8_t transparentColor) {
    // The pointer to the by-value parameter is good for the length of this call, which is as long
    // as CoreBlit uses it.
    CoreBlit(srcP, dstP, srcR, dstR, &transparentColor);
}

void BlitWH(Port* srcP, Port* dstP, int16_t w, int16_t h, int16_t xS, int16_t yS, int16_t xD,
            int16_t yD) {
    // The sums are made as int and narrowed to the 16 bits of a Rect, so a corner plus its size
    // must stay within that range.
    Rect srcR = {xS, yS, static_cast<int16_t>(xS + w), static_cast<int16_t>(yS + h)};
    Rect dstR = {xD, yD, static_cast<int16_t>(xD + w), static_cast<int16_t>(yD + h)};
    Blit(srcP, dstP, &srcR, &dstR);
}

void CoreBlockMove(const void* src, void* dest, int32_t nbytes) {
    // A count of zero or below moves nothing; a negative one would otherwise become a huge size_t.
    // The two blocks may overlap.
    if (nbytes > 0) std::memmove(dest, src, static_cast<size_t>(nbytes));
}

void FullToDisplay(Port* port) { Blit(port, &display, &fullrect, &fullrect); }

// Puts the untouched picture back over whatever was drawn in `work`. The screen does not change
// until UpdateRect copies the same rectangle on.
void RestoreRect(const Rect* r) { Blit(&pristine, &work, r, r); }

void UpdateRect(const Rect* r) { Blit(&work, &display, r, r); }

void FillPort(Port* port, uint8_t color) {
    if (!IsMemoryPort(port)) return;
    // Goes row by row and writes width bytes in each, because rows lie RowBytes apart and that
    // distance need not equal the width.
    for (int y = 0; y < port->height; ++y)
        std::memset(port->BaseAddr + static_cast<ptrdiff_t>(y) * port->RowBytes, color,
                    static_cast<size_t>(port->width));
}

void FillCoreRect(Port* port, const Rect* r, uint8_t color) {
    if (!IsMemoryPort(port)) return;
    // Cut to the port on every side, so no write leaves its pixels.
    int left = std::max<int>(r->left, 0), top = std::max<int>(r->top, 0);
    // Right and bottom are exclusive. A rectangle from -10 to 30 on a port 20 wide fills columns 0
    // to 19.
    int right = std::min<int>(r->right, port->width), bottom = std::min<int>(r->bottom, port->height);
    if (right <= left || bottom <= top) return;
    for (int y = top; y < bottom; ++y)
        std::memset(port->BaseAddr + static_cast<ptrdiff_t>(y) * port->RowBytes + left, color,
                    static_cast<size_t>(right - left));
}

// Pixels outside the port are neither written nor read (reads give 0).
void SetCorePixel(Port* port, int16_t x, int16_t y, uint8_t color) {
    if (!IsMemoryPort(port) || x < 0 || y < 0 || x >= port->width || y >= port->height) return;
    port->BaseAddr[static_cast<ptrdiff_t>(y) * port->RowBytes + x] = color;
}

uint8_t GetCorePixel(Port* port, int16_t x, int16_t y) {
    if (!IsMemoryPort(port) || x < 0 || y < 0 || x >= port->width || y >= port->height) return 0;
    return port->BaseAddr[static_cast<ptrdiff_t>(y) * port->RowBytes + x];
}

// Cuts to the port's own rect, not to its width and height, so that rect has to lie within the
// pixels. Gives 1 whenever an area was gone through, even if no pixel had the colour `from`, and 0
// for an empty area or a port without memory.
int16_t SwapColors(Port* port, const Rect* r, uint8_t from, uint8_t to) {
    if (!IsMemoryPort(port)) return 0;
    int left = std::max(r->left, port->rect.left), top = std::max(r->top, port->rect.top);
    int right = std::min(r->right, port->rect.right), bottom = std::min(r->bottom, port->rect.bottom);
    if (right <= left || bottom <= top) return 0;
    for (int y = top; y < bottom; ++y) {
        uint8_t* row = port->BaseAddr + static_cast<ptrdiff_t>(y) * port->RowBytes;
        for (int x = left; x < right; ++x)
            if (row[x] == from) row[x] = to;
    }
    return 1;
}

// Bresenham's line with both end points drawn. Pixels go through SetCorePixel, so parts outside
// the port are stepped over without being written. From (0,0) to (3,1), dx is 3, dy -1 and err 2,
// and the pixels are (0,0), (1,0), (2,1), (3,1).
void DrawCoreLine(Port* port, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t color) {
    int x = x1, y = y1;
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        SetCorePixel(port, static_cast<int16_t>(x), static_cast<int16_t>(y), color);
        // Tested after the pixel is set, so a line whose ends coincide still gives one pixel.
        if (x == x2 && y == y2) break;
        // Taken once for both tests, so that a single pass can step in x and y together; that is
        // the diagonal step.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void BlackenScreen() {
    // Colour 1 is the core's black.
    FillPort(&work, 1);
    // FillPort refuses `display`, so the screen turns black by way of this copy.
    Blit(&work, &display, &fullrect, &fullrect);
}

void SetFont(Port* port, int16_t which) { port->font = which; }
