// The one screen palette and the ports' colour tables, changed together;
// fades from and to black.
#include <algorithm>

#include "core.h"
#include "platform.h"

namespace {

// Each fade step stays on screen this long, so that a fade is seen.
constexpr uint32_t kFadeStepMs = 15;

// Entries 1 to 254 of the logical palette to the screen; 0 and 255 stay
// black and white there.
void AnimateGodPalette() {
    if (!ghGodPalette || !gPlatform.screen) return;
    PlColor colors[254];
    for (int i = 1; i <= 254; ++i) {
        const tagPALETTEENTRY& e = LogicalPalette.palPalEntry[i];
        colors[i - 1] = {e.peRed, e.peGreen, e.peBlue};
    }
    gPlatform.screen->SetPalette(1, 254, colors);
    gPlatform.screen->Present();
}

// All 256 entries of the logical palette into Info's colour table and the
// colour tables of the five memory ports.
void SetPortColorTables() {
    for (int i = 0; i < 256; ++i) {
        const tagPALETTEENTRY& e = LogicalPalette.palPalEntry[i];
        CoreRGBQuad& q = Info.bmiColors[i];
        q.rgbRed = e.peRed;
        q.rgbGreen = e.peGreen;
        q.rgbBlue = e.peBlue;
    }
    for (Port* p : {&work, &pristine, &pic, &button, &general})
        if (p->hdc) std::copy(std::begin(Info.bmiColors), std::end(Info.bmiColors), p->ColorTable);
}

void ShowGodPalette() {
    AnimateGodPalette();
    SetPortColorTables();
}

void Scale(const CorePal& from, int k, CorePal* to, int first = 0, int last = 255) {
    *to = from;
    for (int i = first; i <= last; ++i) {
        to->colors[i].red = static_cast<uint8_t>(from.colors[i].red * k / 16);
        to->colors[i].green = static_cast<uint8_t>(from.colors[i].green * k / 16);
        to->colors[i].blue = static_cast<uint8_t>(from.colors[i].blue * k / 16);
    }
}

void PaceFade() {
    if (gPlatform.clock) gPlatform.clock->Sleep(kFadeStepMs);
}

}  // namespace

void InitGodPalette() {
    DeleteGodPalette();
    LogicalPalette.palVersion = 0x300;
    LogicalPalette.palNumEntries = 256;
    for (int i = 0; i < 256; ++i) LogicalPalette.palPalEntry[i] = {0, 0, 0, 1};
    LogicalPalette.palPalEntry[0] = {0, 0, 0, 0};
    LogicalPalette.palPalEntry[255] = {255, 255, 255, 0};
    ghGodPalette = 1;
}

void DeleteGodPalette() { ghGodPalette = 0; }

void RealizeGodPalette() {
    if (!ghGodPalette || !gPlatform.screen) return;
    PlColor colors[256];
    for (int i = 0; i < 256; ++i) {
        const tagPALETTEENTRY& e = LogicalPalette.palPalEntry[i];
        colors[i] = {e.peRed, e.peGreen, e.peBlue};
    }
    gPlatform.screen->SetPalette(0, 256, colors);
}

void FillGodPalette(const CorePal* pal) {
    for (int i = 0; i < 256; ++i) {
        tagPALETTEENTRY& e = LogicalPalette.palPalEntry[i];
        e.peRed = pal->colors[i].red;
        e.peGreen = pal->colors[i].green;
        e.peBlue = pal->colors[i].blue;
    }
    ShowGodPalette();
}

void AlterPalette(const CorePal* pal, int16_t startingColor, int16_t numberToDo) {
    // The range is cut to the palette's 256 entries.
    int first = std::max<int>(startingColor, 0);
    int end = std::min<int>(startingColor + numberToDo, 256);
    for (int i = first; i < end; ++i)
        LogicalPalette.palPalEntry[i] = {pal->colors[i].red, pal->colors[i].green, pal->colors[i].blue,
                                         1};
    ShowGodPalette();
}

void FadeIn(int16_t) {
    if (fadedIn != 0) return;
    fadedIn = 1;
    CorePal step;
    for (int k = 0; k <= 16; ++k) {
        Scale(gamepalette, k, &step);
        FillGodPalette(&step);
        PaceFade();
    }
    FillGodPalette(&gamepalette);
    gFaded = 0;
}

void FadeOut(int16_t) {
    if (fadedIn != 1) return;
    fadedIn = 0;
    CorePal step;
    for (int k = 16; k >= 0; --k) {
        Scale(gamepalette, k, &step);
        FillGodPalette(&step);
        PaceFade();
    }
    Scale(gamepalette, 0, &step);
    FillGodPalette(&step);
    gFaded = 1;
}

// The three below leave entries 0 and 255 (and, fading in, the entries
// outside the range) as the palette shown last holds them; they never reach
// the screen.
void BlackenPalette() {
    CorePal black;
    for (int i = 0; i < 256; ++i) {
        const tagPALETTEENTRY& e = LogicalPalette.palPalEntry[i];
        black.colors[i] = {e.peRed, e.peGreen, e.peBlue, 1};
    }
    for (int i = 1; i <= 254; ++i) black.colors[i] = {0, 0, 0, 1};
    FillGodPalette(&black);
    gFaded = 1;
}

void FadeRegistersIn(int16_t delay, uint8_t first, uint8_t last) {
    if (fadedIn != 0) return;
    fadedIn = 1;
    CorePal step;
    for (int k = 1; k <= 16; ++k) {
        Delays(delay);
        Scale(gamepalette, k, &step, first, last);
        FillGodPalette(&step);
    }
    FillGodPalette(&gamepalette);
}

void FadeRegistersOut(int16_t delay, uint8_t first, uint8_t last) {
    if (fadedIn != 1) return;
    fadedIn = 0;
    CorePal step;
    for (int k = 16; k >= 0; --k) {
        Delays(delay);
        Scale(gamepalette, k, &step, first, last);
        FillGodPalette(&step);
    }
    Scale(gamepalette, 0, &step, first, last);
    FillGodPalette(&step);
}
