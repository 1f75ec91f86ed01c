// "IFACEPC.SPR": the interface images of the play screen, in the game's
// numbering (buttons 0-15, player boxes, chat, bubbles, the spinning bag,
// the menu bar 54-170, the communication box 171-181, the joins 182-1051).
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace assets {

// Every interface image in order, 1052 of them (the joins from joinart.h).
std::vector<IndexImage> RenderInterface();

}  // namespace assets
