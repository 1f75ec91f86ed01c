// Reading the data folder back through the game's own loaders: what the
// build's last step and the tests check.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "camera.h"
#include "corespr.h"

namespace assets {

// GRID.TXT as the game reads it: sixteen records, each right after the next
// capital G, six numbers of at most three characters. False when fewer than
// sixteen records are found or a number is missing.
bool ParseGridText(const std::string& text, Grid* grid);

// A sprite file loaded whole through the core's loaders.
struct LoadedSprites {
    std::vector<uint8_t> memory;
    std::vector<const CoreSprite*> sprites;
    std::vector<int32_t> sizes;  // bytes of each record, head included
};
// False (with the reason) when the core's loaders refuse the file.
bool LoadSpriteFile(const std::string& path, LoadedSprites* out, std::string* why);

// Sprite memory the start-up sets take as the game carves them, from the
// files in the data folder; the files not built yet are listed in missing.
struct Budget {
    int64_t used = 0;
    std::vector<std::string> lines;
    std::vector<std::string> missing;
};
class DataFolder;
Budget SpriteMemoryBudget(const DataFolder& data);

// The palette entries a sprite's pixels use.
void MarkColours(const CoreSprite* sprite, bool used[256]);

}  // namespace assets
