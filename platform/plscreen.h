// The game's screen: one 8-bit paletted frame of the game area, the screen
// palette it is shown through, and presentation. The core draws into the
// frame and changes the palette; nothing else reaches the display.
#pragma once

#include <cstdint>

struct PlDisplayCaps {
    int bitsPerPixel;  // of the surface the game draws on (8: paletted)
    int planes;
    int width;  // the game's screen, in game pixels
    int height;
};

struct PlColor {
    uint8_t r, g, b;
};

class PlScreen {
public:
    virtual ~PlScreen() = default;

    // What the display test sees. The layer reports the game's own surface,
    // not the desktop's: 8 bits per pixel, one plane, the game area's size.
    virtual PlDisplayCaps QueryDisplay() = 0;

    // Makes the game window (hidden until the window service shows it) and
    // its frame of width by height pixels, all colour 0. False on failure.
    virtual bool Open(int width, int height, const char* title) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Top-down rows of Pitch() bytes; null while closed.
    virtual uint8_t* Frame() = 0;
    virtual int Pitch() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Entries first .. first + count - 1 of the screen palette; the range is
    // cut to 0..255. The frame is not redrawn: the next present shows it
    // through the new colours.
    virtual void SetPalette(int first, int count, const PlColor* colors) = 0;
    virtual PlColor PaletteEntry(int index) const = 0;

    // The frame changed; the next PresentIfDirty presents it.
    virtual void Invalidate() = 0;
    // Converts the frame through the palette and shows it at once.
    virtual void Present() = 0;
    virtual void PresentIfDirty() = 0;
};
