// Helpers shared by the tile sprite modules: the record layout of the flat
// board-tile file and the depth table of the squares.
#pragma once

#include <cstdint>

#include "image.h"
#include "tilemodel.h"

namespace assets {

inline constexpr int kTileSets = 27;           // 'a'..'z', then the blank
inline constexpr int kBoardTileRecord = 1152;  // bytes per record of BRDTILES.SPR
inline constexpr int kBoardTileCodes = 1128;   // line codes a record can hold
inline constexpr int kBoardTileRecords = 24300;

// Record number of a tile image in BRDTILES.SPR.
inline int BoardTileRecord(int tileSet, int boardX, int boardY, bool stone, bool asBlank) {
    return (asBlank ? 12150 : 0) + tileSet * 450 + boardY * 30 + boardX * 2 + (stone ? 1 : 0);
}

// Depth of a square in the play screen's depth buffer (larger is nearer).
inline int SquareDepth(int boardX, int boardY) { return (boardX < 7 ? 37 : 52) + 15 * boardY - boardX; }

// A printed board tile as the game draws it on its square: quantized,
// kept inside its column strip and cropped.
IndexImage BoardTileImage(const TileSamples& samples, int boardX, int tileSet, bool asBlank,
                          Material material);

// One board tile picture as BRDTILES.SPR holds it (for art that must fit
// around the tiles, such as the joins between neighbours).
IndexImage BoardTile(int boardX, int boardY, Material material, int tileSet, bool asBlank);

// True when the picture lies wholly inside the 640 by 480 game area.
inline bool OnScreen(const IndexImage& i) {
    return i.x >= 0 && i.y >= 0 && i.x + i.width <= 640 && i.y + i.height <= 480;
}

}  // namespace assets

namespace assets {

// The rack: seven slots of 40 by 40 at (174 + 42 i, 418).
inline constexpr int kRackSlots = 7;
inline constexpr int kRackSlotWidth = 40;
inline constexpr int kRackSlotHeight = 40;
inline constexpr int kRackTop = 418;
inline int RackSlotLeft(int slot) { return 174 + 42 * slot; }

// The tile standing in the rack's middle slot, leaning back towards the
// player, seen through the board camera.
TilePose RackTilePose();
// A tile held above the board over a square (world position of the square,
// lifted towards the camera).
TilePose CarriedTilePose(double worldX, double worldZ);

// A printed tile as a colour picture (letter and value of the set, or plain
// for the blank; asBlank prints the letter alone).
ColourImage PrintedTile(const TilePose& pose, Material material, int tileSet, bool asBlank,
                        uint32_t seed, float grain);

// Per-pixel coverage of a square's face on the board plane (0..1 both ways)
// drawn into a picture at the square's own screen place: shape(u, v) gives
// the coverage of a point. Pixels at least half covered take colourAt(u, v).
template <class Shape, class ColourAt>
ColourImage SquareArt(int boardX, int boardY, double lift, Shape shape, ColourAt colourAt);

}  // namespace assets

#include "tileset_impl.h"
