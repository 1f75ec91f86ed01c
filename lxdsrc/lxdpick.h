// The human's drawing of tiles through the spinning bag, and the choice of
// tiles to exchange.
#pragma once

#include <cstdint>

void LGL_PickTiles();
void LGL_ExchangeTiles();
