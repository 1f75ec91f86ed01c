// Glyph coverage from the DejaVu TrueType fonts through FreeType: anti-
// aliased letters for tile faces, square labels and (in the font modules)
// the game's bitmap fonts.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace assets {

// A coverage bitmap, 0 (empty) .. 1 (full).
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<float> v;

    Coverage() = default;
    Coverage(int w, int h) : width(w), height(h), v(static_cast<size_t>(w) * h, 0.0f) {}
    float at(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0.0f
                                                             : v[static_cast<size_t>(y) * width + x];
    }
    // Bilinear sample at a point in pixel units (pixel centres at .5).
    float Sample(float x, float y) const;
};

// Full path of a font file of the DejaVu folder.
std::string FontPath(const std::string& fileName);

class Font {
public:
    // Fails the process with a message when the font cannot be loaded: no
    // data folder is built without its fonts.
    explicit Font(const std::string& fileName);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct Glyph {
        Coverage bitmap;
        int left = 0;     // pen to the bitmap's left edge
        int top = 0;      // baseline to the bitmap's top edge (up is positive)
        int advance = 0;  // pixels
    };
    // One character at a pixel size (the em height), hinted for crispness.
    Glyph Render(char32_t code, int pixelSize) const;
    // Ascender and descender of the face at a pixel size (both positive).
    void Metrics(int pixelSize, int* ascender, int* descender) const;

    // Draws text into a coverage map with its baseline starting at (x, y),
    // keeping the larger coverage where glyphs meet; gives the advance.
    int Draw(Coverage* into, const std::string& text, int pixelSize, int x, int y) const;
    // Width in pixels of a text (sum of advances).
    int Measure(const std::string& text, int pixelSize) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace assets
