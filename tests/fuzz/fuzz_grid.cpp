// Fuzz target: "GRID.TXT" from outside. The text is parsed alone, then read
// as the start-up reads it; a grid it accepts becomes the board's geometry
// and every point of a coarse sweep of the screen (and points far off it)
// is turned into a square, which must be on the board or -1, and must come
// back in bounded time.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzgame.h"
#include "lxdsrc/lxdboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetGame();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Ppoint h[16] = {}, top[16] = {}, bottom[16] = {};
    ParseGridText(text.data(), static_cast<int32_t>(text.size()), h, top, bottom);
    LxdGridIsSound(h, top, bottom);

    World().fake.files.Put("GRID.TXT", text);
    LexidomeGlobals& g = gLexidome;
    if (ReadGridFile(g.gridH, g.gridVTop, g.gridVBottom) != 1) return 0;
    if (!LxdGridIsSound(g.gridH, g.gridVTop, g.gridVBottom) || !ComputeGridRect()) std::abort();
    for (int16_t y = -40; y < 520; y += 7) {
        for (int16_t x = -40; x < 680; x += 9) {
            const Ppoint pt = {x, y};
            int32_t bx = 99, by = 99;
            const int32_t on = GetLxdBoardPos(pt, &bx, &by);
            if (bx < -1 || bx > 14 || by < -1 || by > 14) std::abort();
            if (on != (bx >= 0 && by >= 0 ? 1 : 0)) std::abort();
        }
    }
    for (const Ppoint pt : {Ppoint{-32768, -32768}, Ppoint{32767, 32767}, Ppoint{0, 32767}}) {
        int32_t bx = 0, by = 0;
        GetLxdBoardPos(pt, &bx, &by);
    }
    return 0;
}
