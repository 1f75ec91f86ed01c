// Plain types the multimedia core shares with the game. Nothing beyond the
// standard library and the shared geometry records.
#pragma once

#include <cstdint>

#include "../shared/rect.h"  // Rect and Ppoint

// A handle of the drawing layer; 0 when none.
typedef uintptr_t CoreHandle;

// One colour-table entry of a port, in the bitmap order blue, green, red.
struct CoreRGBQuad {
    uint8_t rgbBlue;
    uint8_t rgbGreen;
    uint8_t rgbRed;
    uint8_t rgbReserved;
};

// An 8-bit paletted drawing surface. The memory ports own top-down pixel
// memory with RowBytes == width; `display` has none and stands for the
// screen.
struct Port {
    CoreHandle hdc;     // nonzero once the port is made
    CoreHandle hwnd;    // `display` only
    CoreHandle bitmap;  // the pixel block of a memory port
    CoreHandle origbitmap;
    Rect rect;  // 0, 0, width, height
    int16_t width;
    int16_t height;
    int16_t font;  // -1 when made
    int16_t RowBytes;
    void* Header;       // not used
    uint8_t* BaseAddr;  // pixel (x, y) at BaseAddr + y * RowBytes + x
    int16_t pGraf;      // not used
    CoreRGBQuad ColorTable[256];
};

struct rgbquad {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t flag;
};

struct CorePal {
    rgbquad colors[256];
};

// One entry of the platform-style logical palette.
struct tagPALETTEENTRY {
    uint8_t peRed;
    uint8_t peGreen;
    uint8_t peBlue;
    uint8_t peFlags;  // 1: reserved, animatable
};

struct CoreLogPalette {
    uint16_t palVersion;     // 0x300
    uint16_t palNumEntries;  // 256
    tagPALETTEENTRY palPalEntry[256];
};

// The bitmap format every memory port is made in.
struct CoreBitmapInfoHeader {
    uint32_t biSize;  // 40
    int32_t biWidth;
    int32_t biHeight;  // negative: top-down
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};

struct CoreBitmapInfo {
    CoreBitmapInfoHeader bmiHeader;
    CoreRGBQuad bmiColors[256];
};

// The mouse as the window procedure reports it, in game coordinates.
struct MousePut {
    int16_t x;
    int16_t y;
    CoreHandle hwnd;
    int16_t button;
    int16_t lbutton;
    int16_t mbutton;
    int16_t rbutton;
    int16_t dblclk;
    int16_t moved;
    int16_t released;
    int16_t pressed;
    int16_t rreleased;
    int16_t rpressed;
    int16_t actptr;
    int16_t hidden;
};

struct CoreCursorState {
    int16_t active;
};

// One queued mouse action of the old mouse queue.
struct CoreMouseEvent {
    int16_t action;
    int16_t x;
    int16_t y;
    int16_t buttons;
};
