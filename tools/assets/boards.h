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

// The wooden console below the board, the same in every picture: the rack
// stands in its middle and the two action buttons on its ends, so the
// covers that take the buttons away show the console itself. False outside
// it; else its palette entry at the screen pixel.
bool ConsolePixel(int x, int y, uint8_t* index);

}  // namespace assets
