// Type for the interface art: a face of the shared glyph renderer at one
// size, with the metrics the bitmap fonts need and drawing onto a canvas.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "glyphs.h"
#include "uicanvas.h"

namespace assets {

struct GlyphMask {
    int advance = 0;  // whole pixels
    int left = 0;     // bitmap's left edge from the pen position
    int top = 0;      // bitmap's top row above the baseline
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width * height, 0..255
};

class TypeFace {
public:
    // file: a face of the DejaVu folder, e.g. "DejaVuSans-Bold.ttf"; pixels:
    // the em size.
    TypeFace(const std::string& file, int pixels);
    ~TypeFace();
    TypeFace(const TypeFace&) = delete;
    TypeFace& operator=(const TypeFace&) = delete;

    const GlyphMask& Glyph(unsigned char code);
    int pixels() const { return pixels_; }
    // Cap height and descender depth in whole pixels (rounded up), the
    // parts of a line the bitmap fonts keep.
    int capHeight() const { return cap_; }
    int descent() const { return descent_; }
    int TextWidth(const std::string& text);
    // Draws text with its baseline at y and its pen starting at x.
    void Draw(Canvas& canvas, const std::string& text, int x, int baseline, Rgb colour,
              float alpha = 1.0f);
    // Underlines the i-th character of a string drawn at (x, baseline).
    void Underline(Canvas& canvas, const std::string& text, size_t i, int x, int baseline, Rgb colour);

private:
    std::unique_ptr<Font> font_;
    int pixels_;
    int cap_ = 0;
    int descent_ = 0;
    std::map<unsigned char, GlyphMask> cache_;
};

}  // namespace assets
