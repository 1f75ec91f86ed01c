/*
 * Turns character codes into byte coverage masks and draws, measures and underlines text from
 * them. Each mask is rendered on first use and then kept, so measuring and drawing share the same
 * advances. The constructor already goes through that cache to read its metrics, so the font must
 * exist first.
 */
#include "fontrender.h"

#include <algorithm>

namespace assets {

TypeFace::TypeFace(const std::string& file, int pixels)
    : font_(std::make_unique<Font>(file)), pixels_(pixels) {
    // Cap height from the hinted 'H', descender from the deepest descender.
    cap_ = Glyph('H').top;
    descent_ = 0;
    for (unsigned char c : {'g', 'y', 'p', 'j', 'q'}) {
        // Rows below the baseline are the height less the rows above it: height 12 with top 9
        // gives 3.
        const GlyphMask& g = Glyph(c);
        descent_ = std::max(descent_, g.height - g.top);
    }
}

TypeFace::~TypeFace() = default;

// The returned reference stays valid while later characters are added, because std::map does not
// move its elements.
const GlyphMask& TypeFace::Glyph(unsigned char code) {
    auto it = cache_.find(code);
    if (it != cache_.end()) return it->second;
    const Font::Glyph r = font_->Render(code, pixels_);
    GlyphMask g;
    g.advance = r.advance;
    g.left = r.left;
    g.top = r.top;
    g.width = r.bitmap.width;
    g.height = r.bitmap.height;
    g.coverage.resize(r.bitmap.v.size());
    // Rounds to the nearest byte: coverage 0.5 becomes 128 and 1.0 becomes 255.
    for (size_t i = 0; i < r.bitmap.v.size(); ++i)
        g.coverage[i] = uint8_t(std::clamp(r.bitmap.v[i], 0.0f, 1.0f) * 255.0f + 0.5f);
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
                if (cov)
                    canvas.Blend(x + g.left + gx, baseline - g.top + y, colour, alpha * cov / 255.0f);
            }
        x += g.advance;
    }
}

void TypeFace::Underline(Canvas& canvas, const std::string& text, size_t i, int x, int baseline,
                         Rgb colour) {
    // An index past the end, or an empty text, draws nothing.
    if (i >= text.size()) return;
    const int start = x + TextWidth(text.substr(0, i));
    const GlyphMask& g = Glyph(static_cast<unsigned char>(text[i]));
    canvas.HLine(start, start + std::max(1, g.advance - 1), baseline + 2, colour, 0.9f);
}

}  // namespace assets
