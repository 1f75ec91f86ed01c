// The tile set, the bag of 100 tiles, the racks and the four rack orders.
// Tables are indexed by letter 'a'..'z' (0..25) and the blank (26).
#pragma once

#include <cstdint>

extern const int32_t gTileValues[27];  // face value per tile
extern const int32_t gTileDist[27];    // tiles of each kind, 100 in all
extern int32_t gTileOrder[27];         // position of each tile in the player's own order
extern const char gInitialTiles[101];  // the full bag, alphabetical, blanks last

// Index of a tile letter in the tables: 0..25 for 'a'..'z', 26 for '?', -1 otherwise.
int32_t LxdTileIndex(char tile);

void ResetGameTiles();
void ResetGameBoard();
void RandomizeTiles(char* TileString, int32_t NumberOfTiles);
void AssignNewTile(int32_t player, int32_t rackPos, int32_t clearSpinTile, int32_t whichSpinTile);
void AssignPlayerTiles(int32_t player);
void GiveBackTiles(int32_t show, int32_t drawPlayerRack, int32_t playSound);

// Puts the letters of exchangedTiles back in front of the undrawn tiles (in
// their order), empties exchangedTiles and shuffles the undrawn part.
void LxdReturnExchangedTiles();

void RackOrder_Do(int32_t player);
void RackOrder_Alpha(int32_t player);
void RackOrder_Value(int32_t player);
void RackOrder_VowelConst(int32_t player);
void RackOrder_User(int32_t player);

void CheckTileDistribution(int32_t place);

// gameMode: every write is skipped once the player chose Quit (5).
void SetLxdGameMode(int32_t mode);
