// Fuzz target: a font description (.fnt) from outside. The text is parsed
// alone, then loaded as the start-up loads a font, over a glyph file of 95
// small images that every input may name ("glyphs.spr"), into room of a
// fixed size whose end is guarded; a font that loads is measured, drawn and
// checked for the characters the game draws.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzzgame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        World().fake.files.Put("glyphs.spr", SolidSprites(95, 3, 5));
        return true;
    }();
    (void)once;
    ResetGame();
    const std::string text(reinterpret_cast<const char*>(data), size);

    char spriteFile[128];
    int32_t ids[128];
    int32_t count = 0;
    LxdParseFontText(text.data(), static_cast<int32_t>(text.size()), spriteFile, sizeof spriteFile, ids,
                     &count);
    if (std::strlen(spriteFile) > 127) std::abort();

    World().fake.files.Put("fuzz.fnt", text);
    // The room the font may take, then guard bytes that must stay.
    constexpr int32_t kRoom = 8192, kGuard = 256;
    static std::vector<uint8_t> area(kRoom + kGuard);
    std::memset(area.data(), 0, kRoom);
    std::memset(area.data() + kRoom, 0xA5, kGuard);
    AFont* font = reinterpret_cast<AFont*>(area.data());
    int32_t used = -1;
    const int32_t result = LoadLxdFont("fuzz.fnt", font, &used, 1, kRoom);
    for (int32_t i = 0; i < kGuard; ++i)
        if (area[kRoom + i] != 0xA5) std::abort();
    if (result == 1) {
        if (used < static_cast<int32_t>(sizeof(AFont)) || used > kRoom) std::abort();
        LxdFontCoversGameText(font);
        const char* sample = "Player 1 Score: 123 (Last #4) ?!";
        FontHeight(font);
        FontStringWidth(font, sample);
        FontStringNWidth(font, sample, 5);
        DrawFontString(font, sample, 10, 10);
        DrawFontStringN(font, sample, 7, -20, 470);
    }
    return 0;
}
