// The one 3D tile of the game: a rounded wooden (or stone) block, its faces
// lit by the single light, with the letter and face value printed on its top
// face. Every tile picture of the data folder (board tiles, carried tiles,
// rack tiles, novas, flashes) is this block, placed in the world and seen
// through the board camera.
#pragma once

#include <cstdint>
#include <vector>

#include "camera.h"
#include "glyphs.h"
#include "image.h"

namespace assets {

enum class Material { Wood, Stone };

// A tile in the world: a block of 2 halfX by 2 halfY (its thickness) by
// 2 halfZ with edges rounded by radius, centred at centre, its top face
// tipped towards the player by tilt radians (0 = lying flat). A tile lying
// on the board stands on it with straight sides (squareFoot): only its top
// edges are rounded, and nothing of it below the board's plane is seen, so
// it covers its square to the edges.
struct TilePose {
    Vec3 centre;
    double halfX, halfY, halfZ;
    double radius;
    double tilt;
    bool squareFoot = false;
};

// Tile proportions in board squares. A board tile covers its whole square
// and touches its neighbours; a tile in hand or on the rack keeps a margin.
inline constexpr double kTileThickness = 0.28;
inline constexpr double kTileRadius = 0.08;
inline constexpr double kHeldTileHalf = 0.44;  // half the width of a tile off the board

// The tile lying on a board square.
TilePose BoardTilePose(int boardX, int boardY);

// One sample of a tile picture.
struct TileSample {
    Rgb colour;   // lit surface colour
    float light;  // the lighting factor, for the ink printed on it
    float u, v;   // top-face coordinates 0..1 (u right, v towards the player); -1 off it
    bool hit;
};

// The tile's picture before printing: samples per pixel over the screen box
// the tile covers.
struct TileSamples {
    int x = 0, y = 0, width = 0, height = 0;
    int perPixel = 0;
    std::vector<TileSample> s;
};

// Renders the bare block under a camera. grain scales the wood grain or the
// stone's mottle (0 plain, 1 full); seed varies it from tile to tile.
TileSamples SampleTile(const Camera& camera, const TilePose& pose, Material material, uint32_t seed,
                       int subsamples, float grain);

// What is printed on a top face: coverage maps over the face, 0..1 both ways.
struct FaceArt {
    Coverage letter;
    Coverage value;
};

// Tile sets 0..25 are 'a'..'z', 26 the blank. A blank standing for a letter
// shows the letter alone (no value); set 26 has nothing printed. Letter and
// value never come closer than a clearance, two-digit values included.
const FaceArt& TileFace(int tileSet, bool asBlank);
// True when a face's letter keeps the clearance from its value.
bool FaceClear(const FaceArt& art);
// The face values of the tile sets.
int TileValue(int tileSet);

struct Inks {
    Rgb letter;
    Rgb value;
};
Inks TileInks(Material material, bool asBlank);

// The printed tile: coverage from the samples, the inks mixed in.
ColourImage ComposeTile(const TileSamples& samples, const FaceArt* art, Inks inks);

}  // namespace assets
