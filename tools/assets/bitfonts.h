// The game's nine bitmap fonts: a ".fnt" description and a glyph sprite file
// each, codes 32 to 126, every glyph one line high so the blank (the lowest
// code) gives the line height.
#pragma once

#include <string>
#include <vector>

#include "image.h"
#include "uicanvas.h"

namespace assets {

struct BitFontLook {
    const char* fntName;  // the description, as the game names it
    const char* sprName;  // the glyph sprite file the description names
    const char* face;     // DejaVu face
    int pixels;           // em size
    int lineHeight;       // height of every glyph
    Rgb ink;
    Rgb paper;  // the colour the font is drawn on
};

const std::vector<BitFontLook>& BitFontLooks();

constexpr int kFirstGlyphCode = 32;
constexpr int kLastGlyphCode = 126;

// The text of a description naming sprFile for codes 32 to 126.
std::string FontDescription(const std::string& sprFile);

// The glyph images of one font, index = code - 32.
std::vector<IndexImage> RenderBitFont(const BitFontLook& look);

}  // namespace assets
