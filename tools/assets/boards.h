// The board pictures: one board, drawn by the board camera with its premium
// squares, over five different scenes.
#pragma once

#include "image.h"

namespace assets {

inline constexpr int kBoardPictures = 5;
// "BOARD.PCX", "CITYNITE.PCX", "SAILING.PCX", "CANYON2.PCX", "WATERFAL.PCX"
const char* BoardPictureName(int which);
// The whole 640 by 480 picture of one background.
IndexImage BoardPicture(int which);

}  // namespace assets
