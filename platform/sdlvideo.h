// The SDL window and renderer the screen makes; the window service works on
// the same window. Platform-internal.
#pragma once

#include <SDL.h>

#include "plscreen.h"

// Null until the screen is open.
SDL_Window* SdlGameWindow();
SDL_Renderer* SdlGameRenderer();

class SdlScreen : public PlScreen {
public:
    ~SdlScreen() override;
    PlDisplayCaps QueryDisplay() override;
    bool Open(int width, int height, const char* title) override;
    void Close() override;
    bool IsOpen() const override;
    uint8_t* Frame() override;
    int Pitch() const override;
    int Width() const override;
    int Height() const override;
    void SetPalette(int first, int count, const PlColor* colors) override;
    PlColor PaletteEntry(int index) const override;
    void Invalidate() override;
    void Present() override;
    void PresentIfDirty() override;
};
