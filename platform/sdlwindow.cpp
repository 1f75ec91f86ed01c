#include "sdlwindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "sdlvideo.h"

namespace {

struct WindowState {
    bool windowed = false;
    bool centered = false;
    int session = 0;  // one per window made; cursors belong to one session
    int cursorSession = -1;
    SDL_Cursor* cursors[2] = {nullptr, nullptr};
};

WindowState gWin;

bool WindowedWanted() {
    const char* v = std::getenv("LEXIDOME_WINDOWED");
    return v && std::strcmp(v, "1") == 0;
}

}  // namespace

SDL_Window* SdlCreateGameWindow(const char* title, int width, int height) {
    // The core minimises the window itself when it loses the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    ++gWin.session;
    gWin.centered = false;
    SDL_Window* window = nullptr;
    SDL_Rect desk;
    if (!WindowedWanted() && SDL_GetDisplayBounds(0, &desk) == 0) {
        window = SDL_CreateWindow(title, desk.x, desk.y, desk.w, desk.h,
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    gWin.windowed = window == nullptr;
    if (!window) {
        window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    }
    return window;
}

bool SdlWindowed() { return gWin.windowed; }

void SdlWindow::Show() {
    SDL_Window* w = SdlGameWindow();
    if (!w) return;
    SDL_ShowWindow(w);
    SDL_RaiseWindow(w);
}

// Full screen there is nothing to centre. The development window is centred
// when it first appears and afterwards stays where the developer puts it.
void SdlWindow::Center() {
    SDL_Window* w = SdlGameWindow();
    if (!w || !gWin.windowed || gWin.centered) return;
    SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    gWin.centered = true;
}

// The development window stays open in the background.
void SdlWindow::Minimize() {
    SDL_Window* w = SdlGameWindow();
    if (w && !gWin.windowed) SDL_MinimizeWindow(w);
}

void SdlWindow::Restore() {
    SDL_Window* w = SdlGameWindow();
    if (w && (SDL_GetWindowFlags(w) & SDL_WINDOW_MINIMIZED)) SDL_RestoreWindow(w);
}

void SdlWindow::Raise() {
    if (SDL_Window* w = SdlGameWindow()) SDL_RaiseWindow(w);
}

bool SdlWindow::HasFocus() {
    SDL_Window* w = SdlGameWindow();
    return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_INPUT_FOCUS);
}

void SdlWindow::SetCursor(PlCursor cursor) {
    if (!SdlGameWindow()) return;
    // SDL frees its cursors when video shuts down; a new window starts afresh.
    if (gWin.cursorSession != gWin.session) {
        gWin.cursors[0] = gWin.cursors[1] = nullptr;
        gWin.cursorSession = gWin.session;
    }
    int i = cursor == PlCursor::Wait ? 1 : 0;
    if (!gWin.cursors[i])
        gWin.cursors[i] = SDL_CreateSystemCursor(i ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
    if (gWin.cursors[i]) SDL_SetCursor(gWin.cursors[i]);
}

void SdlWindow::ShowCursor(bool show) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::ReleaseCapture() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_CaptureMouse(SDL_FALSE);
}

void SdlWindow::GetMouse(int16_t* x, int16_t* y) {
    *x = *y = 0;
    SDL_Renderer* r = SdlGameRenderer();
    if (!r) return;
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(r, wx, wy, &lx, &ly);
    *x = static_cast<int16_t>(std::clamp(std::floor(lx), -32768.0f, 32767.0f));
    *y = static_cast<int16_t>(std::clamp(std::floor(ly), -32768.0f, 32767.0f));
}
