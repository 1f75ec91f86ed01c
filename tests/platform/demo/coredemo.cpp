// The core's demo program: opens the game window, loads nothing, fades a
// generated palette in and out and echoes the key and mouse state, on
// screen and on standard output. Escape ends it. Not the game.
//
// On screen, each state is a row of squares, most significant bit first,
// white for 1 and black for 0: the last key, the modifier keys, the pointer's
// x and y, and the flags pressed, released, rpressed, rreleased, dblclk.
#include <cstdio>

#include "core.h"
#include "platform.h"

namespace {

constexpr int kSquare = 24;
constexpr int kPitch = 32;  // from one square to the next
constexpr int kLeft = 40;
constexpr int kTop = 40;
constexpr int kRowPitch = 40;

// Colour bands over the whole game area in the entries 1 to 254.
void DrawBackground() {
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            work.BaseAddr[y * work.RowBytes + x] = static_cast<uint8_t>(1 + (x / 3 + y / 5) % 254);
}

void MakePalette() {
    for (int i = 0; i < 256; ++i) {
        gamepalette.colors[i].red = static_cast<uint8_t>(i);
        gamepalette.colors[i].green = static_cast<uint8_t>(64 + i / 2);
        gamepalette.colors[i].blue = static_cast<uint8_t>(255 - i);
        gamepalette.colors[i].flag = 1;
    }
}

void DrawBits(int row, int bits, uint32_t value) {
    for (int i = 0; i < bits; ++i) {
        bool on = (value >> (bits - 1 - i)) & 1;
        int x0 = kLeft + i * kPitch, y0 = kTop + row * kRowPitch;
        for (int y = y0; y < y0 + kSquare; ++y)
            for (int x = x0; x < x0 + kSquare; ++x) work.BaseAddr[y * work.RowBytes + x] = on ? 255 : 0;
    }
}

struct Shown {
    int key = 0, modifier = 0, x = 0, y = 0, flags = 0;
};

int Flags() {
    return (mouse.pressed ? 16 : 0) | (mouse.released ? 8 : 0) | (mouse.rpressed ? 4 : 0) |
           (mouse.rreleased ? 2 : 0) | (mouse.dblclk ? 1 : 0);
}

void Draw(const Shown& s) {
    DrawBits(0, 8, static_cast<uint8_t>(s.key));
    DrawBits(1, 3, static_cast<uint32_t>(s.modifier));
    DrawBits(2, 10, static_cast<uint32_t>(s.x) & 0x3FF);
    DrawBits(3, 10, static_cast<uint32_t>(s.y) & 0x3FF);
    DrawBits(4, 5, static_cast<uint32_t>(s.flags));
    Rect r;
    SetCoreRect(&r, 0, 0, 640, 480);
    Blit(&work, &display, &r, &r);
}

}  // namespace

void Game() {
    MakePalette();
    DrawBackground();
    Shown shown;
    Draw(shown);
    FadeIn(0);
    std::printf("ready\n");
    std::fflush(stdout);

    bool echo = false;
    for (;;) {
        DoEventLoop();
        // The pass that drew the change has presented it by now.
        if (echo) {
            std::printf("key %d mod %d mouse %d %d flags %d\n", shown.key, shown.modifier, shown.x,
                        shown.y, shown.flags);
            std::fflush(stdout);
            echo = false;
        }
        if (gKeyPressed == 27) break;
        Shown now = shown;
        if (gKeyPressed) now.key = static_cast<uint8_t>(gKeyPressed);
        now.modifier = gKeyModifier;
        now.x = mouse.x;
        now.y = mouse.y;
        now.flags = Flags();
        gKeyPressed = 0;
        mouse.moved = 0;
        if (now.key != shown.key || now.modifier != shown.modifier || now.x != shown.x ||
            now.y != shown.y || now.flags != shown.flags) {
            shown = now;
            Draw(shown);
            echo = true;
        }
    }
    FadeOut(0);
    std::printf("bye\n");
    std::fflush(stdout);
}

int main(int argc, char** argv) {
    PlatformUseReal();
    return WinMain(argc, argv);
}
