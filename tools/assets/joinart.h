// The joins between neighbouring tiles (interface images 182 + k for two
// committed stone tiles, 617 + k for two wood tiles of the move in progress):
// k = 29 y + 2 x for the square (x, y) and the one below it, k = 29 y + 2 x + 1
// for (x, y) and its right neighbour.
#pragma once

#include <vector>

#include "image.h"

namespace assets {

// The 435 joins of one kind in k order; joins the game never draws (from
// the last column rightwards, from the last row downwards) are empty.
std::vector<IndexImage> RenderJoins(bool stone);

}  // namespace assets
