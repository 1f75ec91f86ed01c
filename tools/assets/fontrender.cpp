#include "fontrender.h"

#include <cmath>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace assets {

namespace {
std::string& Folder() {
    static std::string folder = "/usr/share/fonts/truetype/dejavu";
    return folder;
}

FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l)) throw std::runtime_error("FreeType does not start");
        return l;
    }();
    return lib;
}
}  // namespace

std::string DejaVuFolder() { return Folder(); }
void SetDejaVuFolder(const std::string& folder) { Folder() = folder; }

struct TypeFace::Impl {
    FT_Face face = nullptr;
};

TypeFace::TypeFace(const std::string& file, int pixels) : impl_(new Impl), pixels_(pixels) {
    const std::string path = Folder() + "/" + file;
    if (FT_New_Face(Library(), path.c_str(), 0, &impl_->face))
        throw std::runtime_error("cannot read the face " + path);
    FT_Set_Pixel_Sizes(impl_->face, 0, pixels);
    // Cap height from the hinted 'H', descender from the hinted 'g' and 'y'.
    cap_ = Glyph('H').top;
    descent_ = 0;
    for (unsigned char c : {'g', 'y', 'p', 'j', 'q'}) {
        const GlyphMask& g = Glyph(c);
        descent_ = std::max(descent_, g.height - g.top);
    }
}

TypeFace::~TypeFace() {
    if (impl_->face) FT_Done_Face(impl_->face);
}

const GlyphMask& TypeFace::Glyph(unsigned char code) {
    auto it = cache_.find(code);
    if (it != cache_.end()) return it->second;
    GlyphMask g;
    FT_Face f = impl_->face;
    const FT_UInt index = FT_Get_Char_Index(f, code);
    // Light hinting keeps the shapes true and snaps them to whole rows, which
    // is what reads best at ten to fourteen pixels.
    if (!FT_Load_Glyph(f, index, FT_LOAD_TARGET_LIGHT) &&
        !FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL)) {
        const FT_GlyphSlot s = f->glyph;
        g.advance = int(std::lround(s->advance.x / 64.0));
        g.left = s->bitmap_left;
        g.top = s->bitmap_top;
        g.width = int(s->bitmap.width);
        g.height = int(s->bitmap.rows);
        g.coverage.resize(size_t(g.width) * g.height);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.coverage[size_t(y) * g.width + x] = s->bitmap.buffer[y * s->bitmap.pitch + x];
    }
    return cache_.emplace(code, std::move(g)).first->second;
}

int TypeFace::TextWidth(const std::string& text) {
    int w = 0;
    for (unsigned char c : text) w += Glyph(c).advance;
    return w;
}

void TypeFace::Draw(Canvas& canvas, const std::string& text, int x, int baseline, Rgb colour,
                    float alpha) {
    for (unsigned char c : text) {
        const GlyphMask& g = Glyph(c);
        for (int y = 0; y < g.height; ++y)
            for (int gx = 0; gx < g.width; ++gx) {
                const int cov = g.coverage[size_t(y) * g.width + gx];
                if (cov) canvas.Blend(x + g.left + gx, baseline - g.top + y, colour,
                                      alpha * cov / 255.0f);
            }
        x += g.advance;
    }
}

void TypeFace::Underline(Canvas& canvas, const std::string& text, size_t i, int x, int baseline,
                         Rgb colour) {
    if (i >= text.size()) return;
    const int start = x + TextWidth(text.substr(0, i));
    const GlyphMask& g = Glyph(static_cast<unsigned char>(text[i]));
    canvas.HLine(start, start + std::max(1, g.advance - 1), baseline + 2, colour, 0.9f);
}

}  // namespace assets
