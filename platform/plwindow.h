// The game window beyond its frame: showing, placing, focus and the pointer.
#pragma once

#include <cstdint>

enum class PlCursor : uint8_t {
    Arrow,
    Wait,
};

class PlWindow {
public:
    virtual ~PlWindow() = default;
    virtual void Show() = 0;
    virtual void Center() = 0;
    virtual void Minimize() = 0;
    virtual void Restore() = 0;  // shows the window at its full size again
    virtual void Raise() = 0;    // activates the window and gives it the keyboard
    virtual bool HasFocus() = 0;
    virtual void SetCursor(PlCursor cursor) = 0;
    virtual void ShowCursor(bool show) = 0;
    virtual void ReleaseCapture() = 0;
    // The live pointer position in the game area's client coordinates
    // (the renderer's scaling already undone).
    virtual void GetMouse(int16_t* x, int16_t* y) = 0;
};
