// FLASH.SPR: ten frames of a gold shine running over the tile on every
// square, in the two palette entries the lightning ramps.
#include <algorithm>
#include <cmath>
#include <string>

#include "assets.h"
#include "modules.h"
#include "tileset.h"

namespace assets {

void BuildFlashes(DataFolder& out) {
    std::vector<IndexImage> frames;
    frames.reserve(2250);
    int largest = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            const TileSamples ts =
                SampleTile(BoardCamera(), BoardTilePose(x, y), Material::Stone, 0, 2, 0.0f);
            const IndexImage mask = BoardTileImage(ts, x, 26, false, Material::Stone);
            int bytes = 0;
            for (int f = 0; f < 10; ++f) {
                IndexImage img(mask.width, mask.height);
                img.x = mask.x;
                img.y = mask.y;
                const double centre = -0.2 + 1.4 * f / 9.0;
                for (int py = 0; py < img.height; ++py)
                    for (int px = 0; px < img.width; ++px) {
                        if (mask.at(px, py) == kTransparent) continue;
                        const double d = (px / double(img.width) + py / double(img.height)) / 2;
                        const double off = std::fabs(d - centre);
                        bool rim = false;
                        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                            rim |= !mask.Inside(px + dx, py + dy) ||
                                   mask.at(px + dx, py + dy) == kTransparent;
                        if (off < 0.10) img.at(px, py) = kFlashBlue;
                        else if (off < 0.2 || (rim && f >= 2 && f <= 7)) img.at(px, py) = kFlashRed;
                    }
                img = Crop(img);
                bytes += 24 + CodeBytes(img);
                if (!OnScreen(img)) out.Fail("FLASH.SPR: a frame lies outside the screen");
                frames.push_back(std::move(img));
            }
            largest = std::max(largest, bytes);
        }
    if (largest > 8096)
        out.Fail("FLASH.SPR: ten frames take " + std::to_string(largest) +
                 " bytes, more than the 8,096 kept for a tile");
    out.Note("FLASH.SPR: the largest ten frames take " + std::to_string(largest) + " of 8096 bytes");
    out.Write("FLASH.SPR", SpriteFileBytes(frames));
}

}  // namespace assets
