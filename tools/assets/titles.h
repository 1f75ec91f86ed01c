// The title pictures as palette indices, for the modules that animate them.
#pragma once

#include "image.h"

namespace assets {

// 0: "LX#1.PCX" (the emblem), 1: "LX#2.PCX" (the title).
IndexImage TitleImage(int which);

}  // namespace assets
