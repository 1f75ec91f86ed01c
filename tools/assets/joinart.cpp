#include "joinart.h"

#include <algorithm>

#include "camera.h"
#include "ifacelayout.h"
#include "tilemodel.h"

namespace assets {

namespace {

// The join is a thin block of the tile's own material filling the groove
// between the rounded top edges of two neighbouring tiles, its top level
// with theirs, so the two tops read as one slab. It covers the rounded edges
// only, never the printing inside them. Only its top face is kept: the game
// draws joins without a depth test, and the top is the part no neighbour
// hides.
IndexImage Join(int boardX, int boardY, bool right, bool stone) {
    const Vec3 c = SquareCentre(boardX, boardY);
    const double across = kTileRadius;       // over both rounded edges
    const double along = 0.5 - kTileRadius;  // the tiles' flat tops
    TilePose pose;
    pose.centre = right ? Vec3{c.x + 0.5, kTileThickness / 2, c.z}
                        : Vec3{c.x, kTileThickness / 2, c.z - 0.5};
    pose.halfX = right ? across : along;
    pose.halfZ = right ? along : across;
    pose.halfY = kTileThickness / 2;
    pose.radius = 0.01;
    pose.tilt = 0.0;
    const TileSamples ts = SampleTile(BoardCamera(), pose, stone ? Material::Stone : Material::Wood,
                                      uint32_t(boardY * 30 + boardX * 2 + (right ? 1 : 0)), 4, 0.6f);
    ColourImage top(ts.width, ts.height);
    top.x = ts.x;
    top.y = ts.y;
    for (int i = 0; i < ts.width * ts.height; ++i) {
        float r = 0, g = 0, b = 0;
        int hits = 0;
        for (int k = 0; k < ts.perPixel; ++k) {
            const TileSample& s = ts.s[size_t(i) * ts.perPixel + k];
            if (!s.hit || s.u < 0) continue;
            ++hits;
            r += s.colour.r;
            g += s.colour.g;
            b += s.colour.b;
        }
        if (hits) {
            top.colour[size_t(i)] = Rgb{r / hits, g / hits, b / hits};
            top.cover[size_t(i)] = float(hits) / ts.perPixel;
        }
    }
    return Crop(Quantize(top));
}

}  // namespace

std::vector<IndexImage> RenderJoins(bool stone) {
    std::vector<IndexImage> out;
    for (int k = 0; k < layout::kJoinsPerKind; ++k) {
        const int y = k / 29, r = k % 29;
        const bool right = (r & 1) != 0;
        const int x = right ? (r - 1) / 2 : r / 2;
        // Rightward from the last column and downward from the last row the
        // game never draws a join; those numbers hold an empty image.
        if ((right && x >= 14) || (!right && y >= 14))
            out.push_back(IndexImage(1, 1));
        else
            out.push_back(Join(x, y, right, stone));
    }
    return out;
}

}  // namespace assets
