// A true-colour drawing surface for the interface art (panels, buttons,
// bubbles, glyphs). Art is painted in linear RGB with coverage, then mapped
// once onto the master palette; pixels left uncovered become transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"
#include "palette.h"

namespace assets {

constexpr Rgb Hex(uint32_t v) {
    return Rgb{float((v >> 16) & 255), float((v >> 8) & 255), float(v & 255)};
}

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints colour c over (x, y) with coverage a (0..1): the colour is mixed
    // over what is there and the pixel becomes (more) opaque.
    void Blend(int x, int y, Rgb c, float a);
    Rgb At(int x, int y) const { return rgb_[Index(x, y)]; }
    float Alpha(int x, int y) const { return alpha_[Index(x, y)]; }

    void FillRect(int x0, int y0, int x1, int y1, Rgb c, float a = 1.0f);
    // A rounded rectangle (right and bottom exclusive) with an anti-aliased
    // edge; colour from fill(x, y) so gradients can be passed in.
    template <class F>
    void RoundRect(float x0, float y0, float x1, float y1, float radius, F fill, float alpha = 1.0f);
    void RoundRectSolid(float x0, float y0, float x1, float y1, float radius, Rgb c, float a = 1.0f);
    // A vertical gradient rounded rectangle. Gradients are smooth fills:
    // they are dithered inside the palette's ramps when the canvas becomes
    // palette indices (until an opaque paint covers them).
    void RoundRectGradient(float x0, float y0, float x1, float y1, float radius, Rgb top, Rgb bottom);
    // Rows x0..x1-1 of y0..y1-1 shading from top to bottom, a smooth fill.
    void VerticalGradient(int x0, int y0, int x1, int y1, Rgb top, Rgb bottom);
    // The ramp a smooth fill left at a pixel, -1 for none.
    int SmoothRamp(int x, int y) const { return int(smooth_[Index(x, y)]) - 1; }
    // A bevelled plate: a dark rim, a light top edge and a shaded body, lit
    // from the top left like the rest of the art.
    void Plate(int x0, int y0, int x1, int y1, float radius, Rgb body, bool pressed);
    void HLine(int x0, int x1, int y, Rgb c, float a = 1.0f);
    void VLine(int x, int y0, int y1, Rgb c, float a = 1.0f);
    void Disc(float cx, float cy, float r, Rgb c, float a = 1.0f);

    // Sets every pixel's coverage to that of one rounded rectangle, so
    // pictures painted in layers share one outline.
    void ClipToRoundRect(float x0, float y0, float x1, float y1, float radius);
    // Everything opaque from here on (for covers and plates that must hide).
    void MakeOpaque(int x0, int y0, int x1, int y1);
    void Copy(const Canvas& from, int fx, int fy, int w, int h, int tx, int ty);

private:
    int Index(int x, int y) const { return y * width_ + x; }
    int width_;
    int height_;
    std::vector<Rgb> rgb_;
    std::vector<float> alpha_;
    std::vector<uint8_t> smooth_;  // 1 + the ramp of the smooth fill that last painted opaque
    uint8_t painting_ = 0;         // what an opaque paint leaves in smooth_
};

template <class F>
void Canvas::RoundRect(float x0, float y0, float x1, float y1, float radius, F fill, float alpha) {
    for (int y = int(y0); y < int(y1 + 0.999f); ++y) {
        if (y < 0 || y >= height_) continue;
        for (int x = int(x0); x < int(x1 + 0.999f); ++x) {
            if (x < 0 || x >= width_) continue;
            // 4x4 supersampling of the shape's coverage.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
                    if (px < x0 || px >= x1 || py < y0 || py >= y1) continue;
                    const float cx = px < x0 + radius   ? x0 + radius
                                     : px > x1 - radius ? x1 - radius
                                                        : px;
                    const float cy = py < y0 + radius   ? y0 + radius
                                     : py > y1 - radius ? y1 - radius
                                                        : py;
                    const float dx = px - cx, dy = py - cy;
                    if (dx * dx + dy * dy <= radius * radius) ++hits;
                }
            if (hits) Blend(x, y, fill(x, y), alpha * hits / 16.0f);
        }
    }
}

// The canvas as palette indices at screen position (x, y): the nearest art
// entry for every pixel covered at least `threshold`, transparent (0)
// elsewhere. Partly covered pixels are first mixed over `under` when given
// (the colour the art is drawn on in the game).
IndexImage ToImage(const Canvas& c, int x, int y, float threshold = 0.5f, const Rgb* under = nullptr);

}  // namespace assets
