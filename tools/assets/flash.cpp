// FLASH.SPR: ten frames for every square of the tile just played turning to
// gold and back. The flash takes the tile's place on the screen (the game
// restores the board under it after every frame and lays the stone tile
// afterwards), so every frame is the whole tile: gold shaded like the tile,
// a band of light sweeping over it in entry 31 while the lightning pulls
// that entry's blue, and a crackling rim in entry 30 while the lightning
// pulls its red. The last frames cool towards the stone that follows.
#include <algorithm>
#include <cmath>
#include <string>

#include "assets.h"
#include "modules.h"
#include "noise.h"
#include "tileset.h"

namespace assets {

namespace {

constexpr int kFrames = 10;
// How far each frame has turned to gold (0 the stone, 1 full gold).
constexpr float kHeat[kFrames] = {0.55f, 0.8f, 1.0f, 1.0f, 1.0f, 1.0f, 0.95f, 0.8f, 0.55f, 0.3f};

float Luma(Rgb c) { return (0.3f * c.r + 0.55f * c.g + 0.15f * c.b) / 255.0f; }

}  // namespace

void BuildFlashes(DataFolder& out) {
    // The plain stone tile of every square, as the board draws it.
    std::vector<IndexImage> tiles;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            const TileSamples ts = SampleTile(BoardCamera(), BoardTilePose(x, y), Material::Stone, 0, 4,
                                              0.0f);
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
            for (int f = 0; f < kFrames; ++f) {
                IndexImage img(mask.width, mask.height);
                img.x = mask.x;
                img.y = mask.y;
                // The sweep runs from the top left corner to the bottom right
                // over frames 0 to 6.
                const double centre = -0.25 + 1.5 * f / 6.0;
                for (int py = 0; py < img.height; ++py)
                    for (int px = 0; px < img.width; ++px) {
                        const uint8_t under = mask.at(px, py);
                        if (under == kTransparent) continue;
                        bool rim = false;
                        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                            rim |= !mask.Inside(px + dx, py + dy) ||
                                   mask.at(px + dx, py + dy) == kTransparent;
                        const float light = Luma(Entry(under));
                        // Four shades keep the rows in long runs.
                        const float shade = std::round(std::clamp(light * 1.25f, 0.0f, 1.0f) * 3) / 3;
                        const double d = (px / double(img.width) + py / double(img.height)) / 2;
                        const double off = std::fabs(d - centre);
                        const Rgb gold = Entry(kGold.At(0.22f + 0.55f * shade));
                        const Rgb stone = Entry(under);
                        uint8_t ink = Quantize(Mix(stone, gold, kHeat[f]));
                        if (f <= 6 && off < 0.09) {
                            ink = kFlashBlue;
                        } else if (f <= 6 && off < 0.18) {
                            ink = kGold.At(0.93f);
                        } else if (rim && f >= 3 && f <= 8) {
                            ink = kFlashRed;
                        }
                        img.at(px, py) = ink;
                    }
                // A few sparks on the face while the rim crackles.
                if (f >= 4 && f <= 7) {
                    uint32_t seed = static_cast<uint32_t>((y * 15 + x) * 16 + f);
                    for (int k = 0; k < 2; ++k) {
                        const int sx = 2 + static_cast<int>(Hash01(k, f, seed++) *
                                                            std::max(1, img.width - 4));
                        const int sy = 2 + static_cast<int>(Hash01(k, f, seed++) *
                                                            std::max(1, img.height - 6));
                        for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                            if (img.Inside(sx + dx, sy + dy) && img.at(sx + dx, sy + dy) != kTransparent)
                                img.at(sx + dx, sy + dy) = kFlashRed;
                    }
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
