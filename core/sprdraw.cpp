// Run-length sprite drawing straight into a port's pixel memory.
//
// One walker decodes the line codes for all operations; what happens to the
// pixels of a run or a literal is the operation's (draw, draw with save,
// erase, silhouette, stencil). Clip tests happen once per code. The clip
// window is given in columns of the sprite: [lo, hi).
#include <algorithm>
#include <cstring>

#include "coredefs.h"
#include "corespr.h"
#include "corevars.h"

namespace {

struct DrawOp {
    void Fill(uint8_t* dst, int32_t, int32_t, uint8_t color, int32_t n) {
        std::memset(dst, color, static_cast<size_t>(n));
    }
    void Copy(uint8_t* dst, int32_t, int32_t, const uint8_t* src, int32_t n) {
        std::memcpy(dst, src, static_cast<size_t>(n));
    }
};

// Appends the old pixels to the save area, then writes.
struct SaveOp {
    uint8_t* save;
    void Fill(uint8_t* dst, int32_t, int32_t, uint8_t color, int32_t n) {
        std::memcpy(save, dst, static_cast<size_t>(n));
        save += n;
        std::memset(dst, color, static_cast<size_t>(n));
    }
    void Copy(uint8_t* dst, int32_t, int32_t, const uint8_t* src, int32_t n) {
        std::memcpy(save, dst, static_cast<size_t>(n));
        save += n;
        std::memcpy(dst, src, static_cast<size_t>(n));
    }
};

// Writes back what SaveOp took, along the same shape.
struct EraseOp {
    const uint8_t* save;
    void Fill(uint8_t* dst, int32_t, int32_t, uint8_t, int32_t n) {
        std::memcpy(dst, save, static_cast<size_t>(n));
        save += n;
    }
    void Copy(uint8_t* dst, int32_t, int32_t, const uint8_t*, int32_t n) {
        std::memcpy(dst, save, static_cast<size_t>(n));
        save += n;
    }
};

struct ColorOp {
    uint8_t color;
    void Fill(uint8_t* dst, int32_t, int32_t, uint8_t, int32_t n) {
        std::memset(dst, color, static_cast<size_t>(n));
    }
    void Copy(uint8_t* dst, int32_t, int32_t, const uint8_t*, int32_t n) {
        std::memset(dst, color, static_cast<size_t>(n));
    }
};

// Every opaque position takes the pixel at the same position of `from`.
struct StencilOp {
    const Port* from;
    void Take(uint8_t* dst, int32_t px, int32_t py, int32_t n) {
        std::memcpy(dst, from->BaseAddr + static_cast<ptrdiff_t>(py) * from->RowBytes + px,
                    static_cast<size_t>(n));
    }
    void Fill(uint8_t* dst, int32_t px, int32_t py, uint8_t, int32_t n) { Take(dst, px, py, n); }
    void Copy(uint8_t* dst, int32_t px, int32_t py, const uint8_t*, int32_t n) { Take(dst, px, py, n); }
};

struct Clip {
    int32_t left, top, right, bottom;
};

// gSpriteBounds cut to the port (and to a second port read from, if any).
bool EffectiveClip(const Port* port, const Port* from, Clip* c) {
    c->left = std::max<int32_t>(gSpriteBounds.left, 0);
    c->top = std::max<int32_t>(gSpriteBounds.top, 0);
    c->right = std::min<int32_t>(gSpriteBounds.right, port->width);
    c->bottom = std::min<int32_t>(gSpriteBounds.bottom, port->height);
    if (from != nullptr) {
        c->right = std::min<int32_t>(c->right, from->width);
        c->bottom = std::min<int32_t>(c->bottom, from->height);
    }
    return c->left < c->right && c->top < c->bottom;
}

const uint8_t* PassLine(const uint8_t* p) {
    for (;;) {
        const uint8_t code = *p++;
        if (code == 0x00) return p;
        p += (code <= 0x80) ? 1 : (code & 0x7F);
    }
}

// Decodes `lines` lines from `codes` into rows from `row` down, the sprite's
// left column at port column x, writing only sprite columns lo to hi - 1.
template <bool kClip, class Op>
void Walk(Op& op, const Port* port, const uint8_t* codes, int32_t x, int32_t row, int32_t lines,
          int32_t lo, int32_t hi) {
    const uint8_t* p = codes;
    for (int32_t line = 0; line < lines; ++line, ++row) {
        uint8_t* rowBase = port->BaseAddr + static_cast<ptrdiff_t>(row) * port->RowBytes;
        int32_t col = 0;
        for (;;) {
            const uint8_t code = *p++;
            if (code == 0x00) break;
            if (code == 0x80) {
                col += *p++;
                continue;
            }
            int32_t n;
            const uint8_t* lit = nullptr;
            uint8_t color = 0;
            if (code < 0x80) {
                n = code;
                color = *p++;
            } else {
                n = code & 0x7F;
                lit = p;
                p += n;
            }
            int32_t a = col;
            int32_t b = col + n;
            if (kClip) {
                a = std::max(a, lo);
                b = std::min(b, hi);
            }
            if (a < b) {
                uint8_t* dst = rowBase + (x + a);
                if (lit != nullptr)
                    op.Copy(dst, x + a, row, lit + (a - col), b - a);
                else
                    op.Fill(dst, x + a, row, color, b - a);
            }
            col += n;
        }
    }
}

// The vertical clip and the walk for a sprite whose columns lo to hi - 1 are
// the ones inside the clip rectangle.
template <bool kClip, class Op>
void DrawRows(Op& op, const Port* port, const CoreSprite* sprite, int32_t x, int32_t y, const Clip& clip,
              int32_t lo, int32_t hi) {
    const int32_t height = sprite->height();
    if (clip.top >= y + height || y >= clip.bottom) return;
    int32_t lines = height;
    if (y + height - clip.bottom > 0) lines -= y + height - clip.bottom;
    const uint8_t* codes = sprite->baseAddr();
    int32_t row = y;
    if (clip.top > y) {
        for (int32_t i = 0; i < clip.top - y; ++i) codes = PassLine(codes);
        lines -= clip.top - y;
        row = clip.top;
    }
    Walk<kClip>(op, port, codes, x, row, lines, lo, hi);
}

// Dispatch of the horizontally clipped cases.
enum class Side { kNone, kLeftRight, kLeft, kRight };

Side ChooseSide(int32_t x, int32_t width, int32_t left, int32_t right) {
    if (x >= left) return x < right ? Side::kRight : Side::kNone;
    if (right < x + width) return Side::kLeftRight;
    if (left < x + width) return Side::kLeft;
    return Side::kNone;
}

template <class Op>
void DrawSide(Side side, Op& op, const Port* port, const Port* from, const CoreSprite* sprite, int32_t x,
              int32_t y, int32_t left, int32_t right) {
    Clip clip;
    if (!EffectiveClip(port, from, &clip)) return;
    // Edges given by a caller never reach past the effective rectangle.
    left = std::max(left, clip.left);
    right = std::min(right, clip.right);
    if (side == Side::kNone) return;
    // Each variant applies both edges: the one it is named after is the one
    // that cuts; the other then cuts nothing, and a direct call with a sprite
    // reaching past it still writes nothing outside.
    const int32_t width = sprite->width();
    int32_t lo = left - x;
    int32_t hi = right - x;
    lo = std::max(lo, 0);
    hi = std::min(hi, width);
    if (lo >= hi) return;
    DrawRows<true>(op, port, sprite, x, y, clip, lo, hi);
}

template <class Op>
void Dispatch(Op& op, const Port* port, const Port* from, const CoreSprite* sprite, int32_t x, int32_t y,
              int32_t left, int32_t right) {
    DrawSide(ChooseSide(x, sprite->width(), left, right), op, port, from, sprite, x, y, left, right);
}

// The frame shared by the clipped operations: the fast path for a sprite
// wholly inside horizontally, the dispatcher otherwise.
template <class Op>
void DrawClipped(Op& op, const Port* port, const Port* from, const CoreSprite* sprite, int32_t x,
                 int32_t y) {
    Clip clip;
    if (!EffectiveClip(port, from, &clip)) return;
    const int32_t width = sprite->width();
    if (x >= clip.left && x + width <= clip.right)
        DrawRows<false>(op, port, sprite, x, y, clip, 0, width);
    else
        Dispatch(op, port, from, sprite, x, y, clip.left, clip.right);
}

}  // namespace

// The unclipped blits keep their speed for every sprite that lies in the
// port; one that reaches outside it is cut to the port instead of writing
// past its pixel memory.
void SpriteBlitXY(Port* port, CoreSprite* sprite, int32_t x, int32_t y) {
    DrawOp op;
    const int32_t width = sprite->width();
    const int32_t height = sprite->height();
    const Clip whole{0, 0, port->width, port->height};
    if (x >= 0 && y >= 0 && x + width <= port->width && y + height <= port->height) {
        Walk<false>(op, port, sprite->baseAddr(), x, y, height, 0, width);
        return;
    }
    if (x >= whole.right || x + width <= 0) return;
    DrawRows<true>(op, port, sprite, x, y, whole, std::max(0, -x), std::min(width, whole.right - x));
}

void SpriteBlit(Port* port, CoreSprite* sprite) { SpriteBlitXY(port, sprite, sprite->x(), sprite->y()); }

void SpriteDrawXY(Port* port, CoreSprite* sprite, int32_t x, int32_t y) {
    DrawOp op;
    DrawClipped(op, port, nullptr, sprite, x, y);
}

void SpriteDrawSaveXY(Port* port, CoreSprite* sprite, int32_t x, int32_t y) {
    uint8_t* save = sprite->saveArea();
    if (save == nullptr) return;
    SaveOp op{save};
    DrawClipped(op, port, nullptr, sprite, x, y);
}

void SpriteEraseXY(Port* port, CoreSprite* sprite, int32_t x, int32_t y) {
    const uint8_t* save = sprite->saveArea();
    if (save == nullptr) return;
    EraseOp op{save};
    DrawClipped(op, port, nullptr, sprite, x, y);
}

void SpriteBlitColor(Port* port, CoreSprite* sprite, int32_t x, int32_t y, uint8_t color) {
    ColorOp op{color};
    DrawClipped(op, port, nullptr, sprite, x, y);
}

// The stencil is also cut to fromPort, so it never reads outside it.
void SpriteBlitPort(Port* toPort, Port* fromPort, CoreSprite* sprite, int32_t x, int32_t y) {
    StencilOp op{fromPort};
    DrawClipped(op, toPort, fromPort, sprite, x, y);
}

void ClearColors(Port* port, uint8_t colorMin, uint8_t colorMax, uint8_t setColor) {
    for (int32_t row = 0; row < port->height; ++row) {
        uint8_t* p = port->BaseAddr + static_cast<ptrdiff_t>(row) * port->RowBytes;
        for (int32_t col = 0; col < port->width; ++col)
            if (p[col] >= colorMin && p[col] <= colorMax) p[col] = setColor;
    }
}

// The dispatchers and clipping variants by name.

void SprDrawXYClip(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left, int32_t right) {
    DrawOp op;
    Dispatch(op, port, nullptr, sprite, x, y, left, right);
}
void SprDrawXYClipLeftRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                            int32_t right) {
    DrawOp op;
    DrawSide(Side::kLeftRight, op, port, nullptr, sprite, x, y, left, right);
}
void SprDrawXYClipLeft(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                       int32_t right) {
    DrawOp op;
    DrawSide(Side::kLeft, op, port, nullptr, sprite, x, y, left, right);
}
void SprDrawXYClipRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                        int32_t right) {
    DrawOp op;
    DrawSide(Side::kRight, op, port, nullptr, sprite, x, y, left, right);
}

void SprDrawErXYClip(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left, int32_t right) {
    if (sprite->saveArea() == nullptr) return;
    SaveOp op{sprite->saveArea()};
    Dispatch(op, port, nullptr, sprite, x, y, left, right);
}
void SprDrawErXYClipLeftRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                              int32_t right) {
    if (sprite->saveArea() == nullptr) return;
    SaveOp op{sprite->saveArea()};
    DrawSide(Side::kLeftRight, op, port, nullptr, sprite, x, y, left, right);
}
void SprDrawErXYClipLeft(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                         int32_t right) {
    if (sprite->saveArea() == nullptr) return;
    SaveOp op{sprite->saveArea()};
    DrawSide(Side::kLeft, op, port, nullptr, sprite, x, y, left, right);
}
void SprDrawErXYClipRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                          int32_t right) {
    if (sprite->saveArea() == nullptr) return;
    SaveOp op{sprite->saveArea()};
    DrawSide(Side::kRight, op, port, nullptr, sprite, x, y, left, right);
}

void SprEraseXYClip(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left, int32_t right) {
    if (sprite->saveArea() == nullptr) return;
    EraseOp op{sprite->saveArea()};
    Dispatch(op, port, nullptr, sprite, x, y, left, right);
}
void SprEraseXYClipLeftRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                             int32_t right) {
    if (sprite->saveArea() == nullptr) return;
    EraseOp op{sprite->saveArea()};
    DrawSide(Side::kLeftRight, op, port, nullptr, sprite, x, y, left, right);
}
void SprEraseXYClipLeft(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                        int32_t right) {
    if (sprite->saveArea() == nullptr) return;
    EraseOp op{sprite->saveArea()};
    DrawSide(Side::kLeft, op, port, nullptr, sprite, x, y, left, right);
}
void SprEraseXYClipRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                         int32_t right) {
    if (sprite->saveArea() == nullptr) return;
    EraseOp op{sprite->saveArea()};
    DrawSide(Side::kRight, op, port, nullptr, sprite, x, y, left, right);
}

void SprBlitColorClip(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left, int32_t right,
                      uint8_t color) {
    ColorOp op{color};
    Dispatch(op, port, nullptr, sprite, x, y, left, right);
}
void SprBCClipLeftRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                        int32_t right, uint8_t color) {
    ColorOp op{color};
    DrawSide(Side::kLeftRight, op, port, nullptr, sprite, x, y, left, right);
}
void SprBCClipLeft(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left, int32_t right,
                   uint8_t color) {
    ColorOp op{color};
    DrawSide(Side::kLeft, op, port, nullptr, sprite, x, y, left, right);
}
void SprBCClipRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left, int32_t right,
                    uint8_t color) {
    ColorOp op{color};
    DrawSide(Side::kRight, op, port, nullptr, sprite, x, y, left, right);
}

void SprBlitPortClip(Port* toPort, Port* fromPort, CoreSprite* sprite, int32_t x, int32_t y,
                     int32_t left, int32_t right) {
    StencilOp op{fromPort};
    Dispatch(op, toPort, fromPort, sprite, x, y, left, right);
}
void SprBPClipLeftRight(Port* toPort, Port* fromPort, CoreSprite* sprite, int32_t x, int32_t y,
                        int32_t left, int32_t right) {
    StencilOp op{fromPort};
    DrawSide(Side::kLeftRight, op, toPort, fromPort, sprite, x, y, left, right);
}
void SprBPClipLeft(Port* toPort, Port* fromPort, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                   int32_t right) {
    StencilOp op{fromPort};
    DrawSide(Side::kLeft, op, toPort, fromPort, sprite, x, y, left, right);
}
void SprBPClipRight(Port* toPort, Port* fromPort, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                    int32_t right) {
    StencilOp op{fromPort};
    DrawSide(Side::kRight, op, toPort, fromPort, sprite, x, y, left, right);
}
