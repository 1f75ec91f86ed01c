/*
 * Loads a font through FreeType and renders single characters as coverage from 0 to 1, with
 * whole-pixel advances. Drawing and measuring a string render each character afresh and add up the
 * same advances, so their widths agree. All calls share one FreeType face.
 */
#include "glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace assets {

// Pixel centres lie at halves: x = 1.5 gives column 1 unmixed, and x = 2 gives the mean of columns
// 1 and 2. Near the border it asks at() for neighbours outside the bitmap.
float Coverage::Sample(float x, float y) const {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

std::string FontPath(const std::string& fileName) {
#ifdef LEXIDOME_FONT_DIR
    return std::string(LEXIDOME_FONT_DIR) + "/" + fileName;
#else
    return "/usr/share/fonts/truetype/dejavu/" + fileName;
#endif
}

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

Font::Font(const std::string& fileName) : impl_(std::make_unique<Impl>()) {
    const std::string path = FontPath(fileName);
    // A failure ends the program, so a constructed Font has both handles.
    if (FT_Init_FreeType(&impl_->library) != 0 ||
        FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
        std::fprintf(stderr, "mkassets: cannot load the font %s (package fonts-dejavu-core)\n",
                     path.c_str());
        std::exit(1);
    }
}

Font::~Font() {
    // The face goes first, because closing the library also destroys the faces it still owns.
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

Font::Glyph Font::Render(char32_t code, int pixelSize) const {
    Glyph g;
    // Set on every call, since the shared face keeps whatever size was used last.
    FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize));
    if (FT_Load_Char(impl_->face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return g;
    const FT_GlyphSlot slot = impl_->face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.bitmap = Coverage(static_cast<int>(bm.width), static_cast<int>(bm.rows));
    // FreeType's rows are pitch bytes apart, which may be more than the width; the copy is packed.
    for (unsigned y = 0; y < bm.rows; ++y)
        for (unsigned x = 0; x < bm.width; ++x)
            g.bitmap.v[y * bm.width + x] = bm.buffer[y * bm.pitch + x] / 255.0f;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // Advances are in 64ths of a pixel, and adding 32 rounds to nearest: 480, or 7.5 pixels,
    // becomes 8.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    return g;
}

void Font::Metrics(int pixelSize, int* ascender, int* descender) const {
    FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize));
    *ascender = static_cast<int>((impl_->face->size->metrics.ascender + 32) >> 6);
    *descender = static_cast<int>((-impl_->face->size->metrics.descender + 32) >> 6);
}

int Font::Draw(Coverage* into, const std::string& text, int pixelSize, int x, int y) const {
    int pen = x;
    for (unsigned char c : text) {
        const Glyph g = Render(c, pixelSize);
        for (int gy = 0; gy < g.bitmap.height; ++gy)
            for (int gx = 0; gx < g.bitmap.width; ++gx) {
                const int tx = pen + g.left + gx, ty = y - g.top + gy;
                if (tx < 0 || ty < 0 || tx >= into->width || ty >= into->height) continue;
                float& d = into->v[static_cast<size_t>(ty) * into->width + tx];
                // Keeps the stronger coverage where glyphs overlap: 0.6 over 0.5 stays 0.6, so the
                // result cannot pass 1 by adding up.
                d = std::max(d, g.bitmap.at(gx, gy));
            }
        pen += g.advance;
    }
    // The full advance of the text, including any part clipped away.
    return pen - x;
}

int Font::Measure(const std::string& text, int pixelSize) const {
    int w = 0;
    for (unsigned char c : text) w += Render(c, pixelSize).advance;
    return w;
}

}  // namespace assets
