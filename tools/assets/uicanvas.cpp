/*
 * Paints shapes into per-pixel colour, coverage and smooth-fill ramp, then maps the finished
 * picture onto palette indices. The shape painters end in Blend, which clips to the canvas and
 * mixes colours by coverage. While a gradient is drawn, painting_ holds its ramp plus one, and
 * Blend stores that in opaque pixels for ToImage to choose between dithering and the nearest
 * colour. ClipToRoundRect and MakeOpaque rewrite coverage alone, so they belong after the painting
 * they shape.
 */
#include "uicanvas.h"

#include <algorithm>
#include <cmath>


namespace assets {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), rgb_(size_t(width) * height), alpha_(size_t(width) * height),
      smooth_(size_t(width) * height) {}

void Canvas::Blend(int x, int y, Rgb c, float a) {
    // Shapes may run past the edges because the excess is dropped here. Refusing a <= 0 also keeps
    // the divisor out above zero.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || a <= 0) return;
    a = std::min(a, 1.0f);
    const int i = Index(x, y);
    const float old = alpha_[i];
    // Half coverage over half coverage gives 0.75, with the new colour weighing two thirds.
    const float out = a + old * (1 - a);
    // Premultiplied "over": the new colour weighs a, the old one old * (1 - a).
    const Rgb o = rgb_[i];
    rgb_[i] = Rgb{(c.r * a + o.r * old * (1 - a)) / out, (c.g * a + o.g * old * (1 - a)) / out,
                  (c.b * a + o.b * old * (1 - a)) / out};
    alpha_[i] = out;
    // An opaque plain paint stores 0 and ends the dithering; a partial one leaves the ramp in
    // place.
    if (a >= 0.999f) smooth_[i] = painting_;
}

void Canvas::FillRect(int x0, int y0, int x1, int y1, Rgb c, float a) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Blend(x, y, c, a);
}

void Canvas::RoundRectSolid(float x0, float y0, float x1, float y1, float radius, Rgb c, float a) {
    RoundRect(
        x0, y0, x1, y1, radius, [&](int, int) { return c; }, a);
}

void Canvas::RoundRectGradient(float x0, float y0, float x1, float y1, float radius, Rgb top,
                               Rgb bottom) {
    // Rows 10 to 19 give h = 9, so the last row reaches bottom exactly; the floor of 1 avoids
    // dividing by zero.
    const float h = std::max(1.0f, y1 - y0 - 1);
    painting_ = uint8_t(1 + BestRamp(top, bottom));
    RoundRect(x0, y0, x1, y1, radius,
              [&](int, int y) { return Mix(top, bottom, std::clamp((y - y0) / h, 0.0f, 1.0f)); });
    // Left set, it would make later solid paints dither too.
    painting_ = 0;
}

void Canvas::VerticalGradient(int x0, int y0, int x1, int y1, Rgb top, Rgb bottom) {
    painting_ = uint8_t(1 + BestRamp(top, bottom));
    const float h = std::max(1, y1 - y0 - 1);
    for (int y = y0; y < y1; ++y) HLine(x0, x1, y, Mix(top, bottom, (y - y0) / h));
    painting_ = 0;
}

void Canvas::Plate(int x0, int y0, int x1, int y1, float radius, Rgb body, bool pressed) {
    // Flat colours read cleanly in 256 colours: a dark rim, a bright upper
    // edge (light from the top left), the body, a shaded lower edge. Pressed
    // plates lose the bright edge and sink by a pixel.
    const Rgb rim = Scale(body, 0.35f);
    const Rgb light = Mix(body, Hex(0xffffff), 0.4f);
    const Rgb shade = Scale(body, 0.7f);
    RoundRectSolid(x0, y0, x1, y1, radius, rim);
    if (!pressed) {
        RoundRectSolid(x0 + 1, y0 + 1, x1 - 1, y1 - 1, radius - 1, shade);
        RoundRectSolid(x0 + 1, y0 + 1, x1 - 1, y1 - 3, radius - 1, light);
        // What stays visible is one light row on top and two shaded rows below.
        RoundRectSolid(x0 + 2, y0 + 2, x1 - 2, y1 - 3, radius - 1.5f, body);
    } else {
        RoundRectSolid(x0 + 1, y0 + 1, x1 - 1, y1 - 1, radius - 1, Scale(body, 0.55f));
        RoundRectSolid(x0 + 2, y0 + 3, x1 - 1, y1 - 1, radius - 1.5f, Scale(body, 0.85f));
    }
}

void Canvas::HLine(int x0, int x1, int y, Rgb c, float a) {
    for (int x = x0; x < x1; ++x) Blend(x, y, c, a);
}

void Canvas::VLine(int x, int y0, int y1, Rgb c, float a) {
    for (int y = y0; y < y1; ++y) Blend(x, y, c, a);
}

void Canvas::Disc(float cx, float cy, float r, Rgb c, float a) {
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            int hits = 0;
            // Sixteen samples on a 4x4 grid; s = 5 lies at (0.375, 0.375) within the pixel.
            for (int s = 0; s < 16; ++s) {
                const float px = x + ((s & 3) + 0.5f) / 4 - cx;
                const float py = y + ((s >> 2) + 0.5f) / 4 - cy;
                if (px * px + py * py <= r * r) ++hits;
            }
            if (hits) Blend(x, y, c, a * hits / 16.0f);
        }
}

// Coverage is replaced, not multiplied, so unpainted pixels inside the outline become opaque too.
void Canvas::ClipToRoundRect(float x0, float y0, float x1, float y1, float radius) {
    Canvas shape(width_, height_);
    shape.RoundRectSolid(x0, y0, x1, y1, radius, Rgb{0, 0, 0});
    for (size_t i = 0; i < alpha_.size(); ++i) alpha_[i] = shape.alpha_[i];
}

void Canvas::MakeOpaque(int x0, int y0, int x1, int y1) {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) alpha_[Index(x, y)] = 1.0f;
}

void Canvas::Copy(const Canvas& from, int fx, int fy, int w, int h, int tx, int ty) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = fx + x, sy = fy + y;
            if (sx < 0 || sy < 0 || sx >= from.width_ || sy >= from.height_) continue;
            const float a = from.alpha_[from.Index(sx, sy)];
            // Ramps of the source are not carried over; an opaque pixel takes this canvas's
            // painting_.
            if (a > 0) Blend(tx + x, ty + y, from.rgb_[from.Index(sx, sy)], a);
        }
}

IndexImage ToImage(const Canvas& c, int x, int y, float threshold, const Rgb* under) {
    IndexImage out(c.width(), c.height(), kTransparent);
    out.x = x;
    out.y = y;
    for (int py = 0; py < c.height(); ++py)
        for (int px = 0; px < c.width(); ++px) {
            const float a = c.Alpha(px, py);
            if (a < threshold) continue;
            Rgb v = c.At(px, py);
            if (under && a < 0.999f) v = Mix(*under, v, a);
            const int ramp = c.SmoothRamp(px, py);
            // The dither threshold follows screen coordinates, so the pattern does not depend on
            // where an image begins.
            out.at(px, py) = ramp >= 0 ? QuantizeDithered(v, ramp, DitherThreshold(x + px, y + py))
                                       : Quantize(v);
        }
    return out;
}

}  // namespace assets
