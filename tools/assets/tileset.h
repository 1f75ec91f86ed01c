// Helpers shared by the tile sprite modules: the record layout of the flat
// board-tile file and the depth table of the squares.
#pragma once

#include <cstdint>

#include "image.h"
#include "tilemodel.h"

namespace assets {

inline constexpr int kTileSets = 27;         // 'a'..'z', then the blank
inline constexpr int kBoardTileRecord = 1152;  // bytes per record of BRDTILES.SPR
inline constexpr int kBoardTileCodes = 1128;   // line codes a record can hold
inline constexpr int kBoardTileRecords = 24300;

// Record number of a tile image in BRDTILES.SPR.
inline int BoardTileRecord(int tileSet, int boardX, int boardY, bool stone, bool asBlank) {
    return (asBlank ? 12150 : 0) + tileSet * 450 + boardY * 30 + boardX * 2 + (stone ? 1 : 0);
}

// Depth of a square in the play screen's depth buffer (larger is nearer).
inline int SquareDepth(int boardX, int boardY) {
    return (boardX < 7 ? 37 : 52) + 15 * boardY - boardX;
}

// A printed board tile as the game draws it on its square: quantized,
// kept inside its column strip and cropped.
IndexImage BoardTileImage(const TileSamples& samples, int boardX, int tileSet, bool asBlank,
                          Material material);

// True when the picture lies wholly inside the 640 by 480 game area.
inline bool OnScreen(const IndexImage& i) {
    return i.x >= 0 && i.y >= 0 && i.x + i.width <= 640 && i.y + i.height <= 480;
}

}  // namespace assets
