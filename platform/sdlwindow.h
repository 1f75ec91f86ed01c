// The game's one window: full screen on the desktop by default, a plain
// window for development when LEXIDOME_WINDOWED=1. Platform-internal.
#pragma once

#include <SDL.h>

#include "plwindow.h"

// Makes the window, hidden until shown. Full screen, it covers the desktop
// at the desktop's size from the start (which also holds without a window
// manager); the renderer's logical size then scales the game area into it
// with black around.
SDL_Window* SdlCreateGameWindow(const char* title, int width, int height);
// True when the window in use is the plain development window.
bool SdlWindowed();

class SdlWindow : public PlWindow {
public:
    void Show() override;
    void Center() override;
    void Minimize() override;
    void Restore() override;
    void Raise() override;
    bool HasFocus() override;
    void SetCursor(PlCursor cursor) override;
    void ShowCursor(bool show) override;
    void ReleaseCapture() override;
    void GetMouse(int16_t* x, int16_t* y) override;
};
