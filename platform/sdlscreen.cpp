/*
 * Keeps the game's picture as one byte per pixel in memory and turns it into colours only when it
 * is presented. Callers draw into the frame and mark it dirty; presenting looks each byte up in
 * the palette, fills a streaming texture and lets the renderer scale that to the window. The state
 * is one file-level record, so separate screen objects would share the same window, frame and
 * palette.
 */
#include <cstring>
#include <vector>

#include "sdlvideo.h"
#include "sdlwindow.h"

namespace {

struct Video {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::vector<uint8_t> frame;
    PlColor palette[256] = {};
    uint32_t argb[256] = {};  // the palette as texture pixels
    bool dirty = false;
    // Set only when Open started SDL's video itself, so Close leaves video running that was
    // started elsewhere.
    bool ownsVideo = false;
};

Video gVideo;

uint32_t Argb(const PlColor& c) {
    // Opaque alpha on top, then red, green, blue: (255, 128, 0) gives 0xFFFF8000.
    return 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

// Whole multiples of the game area when the window holds them, else the
// largest picture that fits; the renderer letterboxes in black.
void UpdateScaling() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(gVideo.renderer, &w, &h) != 0) return;
    // A 640x480 game in 1920x1080 output is drawn at 2x, 1280x960. Output smaller than the game in
    // either direction needs a fraction below one, so whole multiples are switched off.
    SDL_bool integer = (w >= gVideo.width && h >= gVideo.height) ? SDL_TRUE : SDL_FALSE;
    if (SDL_RenderGetIntegerScale(gVideo.renderer) != integer)
        SDL_RenderSetIntegerScale(gVideo.renderer, integer);
}

}  // namespace

SDL_Window* SdlGameWindow() { return gVideo.window; }
SDL_Renderer* SdlGameRenderer() { return gVideo.renderer; }

SdlScreen::~SdlScreen() { Close(); }

PlDisplayCaps SdlScreen::QueryDisplay() {
    // The game draws on its own paletted surface whatever the desktop's depth;
    // the renderer converts at present time.
    return {8, 1, 640, 480};
}

bool SdlScreen::Open(int width, int height, const char* title) {
    // A second Open keeps the existing window and ignores the new size and title.
    if (gVideo.window) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        gVideo.ownsVideo = true;
    }
    gVideo.window = SdlCreateGameWindow(title, width, height);
    if (gVideo.window) {
        gVideo.renderer = SDL_CreateRenderer(gVideo.window, -1, 0);
        if (!gVideo.renderer)
            gVideo.renderer = SDL_CreateRenderer(gVideo.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (gVideo.renderer) {
        // SDL takes the scale quality when a texture is created, so the hint must come first.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        SDL_RenderSetLogicalSize(gVideo.renderer, width, height);
        gVideo.texture = SDL_CreateTexture(gVideo.renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, width, height);
    }
    // Each step runs only if the one before succeeded, so a missing texture covers every failure,
    // and Close undoes whatever was made.
    if (!gVideo.texture) {
        Close();
        return false;
    }
    gVideo.width = width;
    gVideo.height = height;
    gVideo.frame.assign(static_cast<size_t>(width) * height, 0);
    return true;
}

void SdlScreen::Close() {
    if (gVideo.texture) SDL_DestroyTexture(gVideo.texture);
    if (gVideo.renderer) SDL_DestroyRenderer(gVideo.renderer);
    if (gVideo.window) SDL_DestroyWindow(gVideo.window);
    gVideo.texture = nullptr;
    gVideo.renderer = nullptr;
    gVideo.window = nullptr;
    gVideo.frame.clear();
    gVideo.width = gVideo.height = 0;
    if (gVideo.ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        gVideo.ownsVideo = false;
    }
}

bool SdlScreen::IsOpen() const { return gVideo.window != nullptr; }
uint8_t* SdlScreen::Frame() { return gVideo.frame.empty() ? nullptr : gVideo.frame.data(); }
int SdlScreen::Pitch() const { return gVideo.width; }
int SdlScreen::Width() const { return gVideo.width; }
int SdlScreen::Height() const { return gVideo.height; }

void SdlScreen::SetPalette(int first, int count, const PlColor* colors) {
    for (int i = 0; i < count; ++i) {
        int index = first + i;
        // Entries outside the table are skipped one by one: first -2 with count 4 sets entries 0
        // and 1 from colors[2] and colors[3].
        if (index < 0 || index > 255) continue;
        gVideo.palette[index] = colors[i];
        gVideo.argb[index] = Argb(colors[i]);
    }
}

PlColor SdlScreen::PaletteEntry(int index) const {
    if (index < 0 || index > 255) return {0, 0, 0};
    return gVideo.palette[index];
}

void SdlScreen::Invalidate() { gVideo.dirty = true; }

void SdlScreen::Present() {
    gVideo.dirty = false;
    if (!gVideo.texture) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(gVideo.texture, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < gVideo.height; ++y) {
            const uint8_t* src = gVideo.frame.data() + static_cast<size_t>(y) * gVideo.width;
            // The texture's pitch is in bytes and may exceed four times the width, so the row is
            // found before the cast.
            uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                                        static_cast<size_t>(y) * pitch);
            for (int x = 0; x < gVideo.width; ++x) dst[x] = gVideo.argb[src[x]];
        }
        SDL_UnlockTexture(gVideo.texture);
    }
    UpdateScaling();
    SDL_SetRenderDrawColor(gVideo.renderer, 0, 0, 0, 255);
    // Also blackens the bars around the picture.
    SDL_RenderClear(gVideo.renderer);
    SDL_RenderCopy(gVideo.renderer, gVideo.texture, nullptr, nullptr);
    SDL_RenderPresent(gVideo.renderer);
}

void SdlScreen::PresentIfDirty() {
    if (gVideo.dirty) Present();
}
