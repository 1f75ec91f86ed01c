// Template part of tileset.h.
#pragma once

#include <algorithm>
#include <cmath>

namespace assets {

// Finds the square's screen box, sends 16 rays through each pixel and meets them with the plane y
// = lift. shape is asked only inside the square, colourAt only where shape is above 0.
template <class Shape, class ColourAt>
ColourImage SquareArt(int boardX, int boardY, double lift, Shape shape, ColourAt colourAt) {
    const Camera& cam = BoardCamera();
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (int k = 0; k < 4; ++k) {
        const Vec3 c = GridCorner(boardX + (k & 1), boardY + (k >> 1));
        const ScreenPoint s = cam.Project({c.x, lift, c.z});
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    ColourImage out(static_cast<int>(std::ceil(maxX)) - static_cast<int>(std::floor(minX)) + 2,
                    static_cast<int>(std::ceil(maxY)) - static_cast<int>(std::floor(minY)) + 2);
    out.x = static_cast<int>(std::floor(minX)) - 1;
    out.y = static_cast<int>(std::floor(minY)) - 1;
    constexpr int kSub = 4;
    for (int py = 0; py < out.height; ++py)
        for (int px = 0; px < out.width; ++px) {
            float cover = 0, r = 0, g = 0, b = 0;
            for (int s = 0; s < kSub * kSub; ++s) {
                Vec3 o, d;
                cam.Ray(out.x + px + (s % kSub + 0.5) / kSub, out.y + py + (s / kSub + 0.5) / kSub, &o,
                        &d);
                // A level or rising ray does not come down to the plane, and d.y = 0 would divide
                // by zero below.
                if (d.y >= 0) continue;
                const Vec3 p = o + d * ((lift - o.y) / d.y);
                // The board is 15 squares centred on the origin, so square 7 spans x from -0.5 to
                // 0.5; v grows as z falls.
                const double u = p.x + 7.5 - boardX, v = 7.5 - p.z - boardY;
                if (u < 0 || v < 0 || u > 1 || v > 1) continue;
                const float c = shape(u, v);
                if (c <= 0) continue;
                const Rgb col = colourAt(u, v);
                cover += c;
                r += col.r * c;
                g += col.g * c;
                b += col.b * c;
            }
            const size_t i = out.Index(px, py);
            // The colours were summed weighted by c, so dividing by cover gives their mean
            // undarkened; the cover itself is averaged over all 16 rays.
            if (cover > 0) out.colour[i] = {r / cover, g / cover, b / cover};
            out.cover[i] = cover / (kSub * kSub);
        }
    return out;
}

}  // namespace assets
