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
    // The stone tile of every square, as the board draws it.
    std::vector<IndexImage> tiles;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            const TileSamples ts =
                SampleTile(BoardCamera(), BoardTilePose(x, y), Material::Stone, 0, 4, 0.0f);
            tiles.push_back(BoardTileImage(ts, x, 26, false, Material::Stone));
        }
    std::vector<IndexImage> frames;
    frames.reserve(2250);
    int largest = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            // The flash is drawn over the screen without the depth test, so
            // it keeps off the pixels a tile in the nearer row may cover.
            IndexImage mask = tiles[static_cast<size_t>(y * 15 + x)];
            if (y < 14)
                for (int nx = std::max(0, x - 1); nx <= std::min(14, x + 1); ++nx) {
                    const IndexImage& near = tiles[static_cast<size_t>((y + 1) * 15 + nx)];
                    for (int py = 0; py < near.height; ++py)
                        for (int px = 0; px < near.width; ++px) {
                            const int mx = near.x + px - mask.x, my = near.y + py - mask.y;
                            if (near.at(px, py) != kTransparent && mask.Inside(mx, my))
                                mask.at(mx, my) = kTransparent;
                        }
                }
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
