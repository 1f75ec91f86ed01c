// The title pictures as palette indices, for the modules that animate them.
#pragma once

#include "image.h"
#include "uicanvas.h"

namespace assets {

// 0: "LX#1.PCX" (the emblem), 1: "LX#2.PCX" (the title).
IndexImage TitleImage(int which);

// The pieces the title pictures are painted with: the night sky from top to
// bottom colour, and a wooden letter tile of `size` pixels at (x, y), lit
// from the top left, with its face value.
void TitleSky(Canvas& c, Rgb top, Rgb bottom);
void TitleTile(Canvas& c, float x, float y, float size, char letter, int value);

}  // namespace assets
