// HILITE.SPR: the mark on the square a carried tile would land on.
#include <algorithm>
#include <string>

#include "assets.h"
#include "modules.h"
#include "tileset.h"

namespace assets {

void BuildHilites(DataFolder& out) {
    std::vector<IndexImage> images;
    int maxW = 0, maxH = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            // A gold frame just inside the square, lit on its far and left
            // sides.
            const double w = 0.15;
            const ColourImage c = SquareArt(
                x, y, 0.01,
                [&](double u, double v) {
                    return std::min({u, v, 1 - u, 1 - v}) < w ? 1.0f : 0.0f;
                },
                [&](double u, double v) {
                    const double e = std::min({u, v, 1 - u, 1 - v});
                    if (e > w - 0.035) return Rgb{90, 52, 6};
                    const bool lit = (u < w || v < w) && !(1 - u < w) && !(1 - v < w);
                    return lit ? Rgb{255, 234, 120} : Rgb{218, 158, 34};
                });
            IndexImage img = Crop(Quantize(c));
            if (!OnScreen(img)) out.Fail("HILITE.SPR: a highlight lies outside the screen");
            maxW = std::max(maxW, img.width);
            maxH = std::max(maxH, img.height);
            images.push_back(std::move(img));
        }
    out.Note("HILITE.SPR: save area " + std::to_string(maxW * maxH) + " bytes");
    out.Write("HILITE.SPR", SpriteFileBytes(images));
}

}  // namespace assets
