// The type renderer: DejaVu faces rasterised by FreeType into coverage
// masks, with the metrics the bitmap fonts and the interface art need.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "uicanvas.h"

namespace assets {

// Folder of the DejaVu faces (Debian's fonts-dejavu-core).
std::string DejaVuFolder();
void SetDejaVuFolder(const std::string& folder);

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
    // the em size. Throws std::runtime_error when the face cannot be read.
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
    void Underline(Canvas& canvas, const std::string& text, size_t i, int x, int baseline,
                   Rgb colour);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int pixels_;
    int cap_ = 0;
    int descent_ = 0;
    std::map<unsigned char, GlyphMask> cache_;
};

}  // namespace assets
