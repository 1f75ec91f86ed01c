// The screen geometry of the play screen: the perspective board grid read from
// "GRID.TXT" and the mapping of a point to a square, the seven rack slots, the
// player boxes, and the board tile images of "BRDTILES.SPR" read through a
// seven-entry cache.
//
// Game coordinates: 0..639 across, 0..479 down. Squares are (boardX, boardY)
// = (column, row), 0..14 each.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "core/corespr.h"

// One record of "BRDTILES.SPR": a sprite head and its line codes, padded.
constexpr int32_t kBrdTileRecordSize = 1152;
constexpr int32_t kBrdTileMaxCodes = kBrdTileRecordSize - CoreSprite::kHeadSize;
constexpr int32_t kBrdTileBlankBase = 12150;  // first record of the blank sets
constexpr int32_t kBrdTileRecords = 24300;

struct BoardTileInfo {
    int32_t brdTilesFileID;     // "BRDTILES.SPR", open for the whole run; -1 none
    uint32_t tileTickCount[7];  // lxdTicks when the entry was last asked for
    int32_t tileSet[7];         // -1: entry empty
    int32_t boardX[7];
    int32_t boardY[7];
    int32_t wasABlank[7];
    CoreSprite* brdTileSet[14];  // entry e: 2e wood, 2e + 1 stone
    CoreSprite* brdTileSprites;  // 14 records of 1152 bytes back to back
};
extern BoardTileInfo gLxdBrdTiles;

// Width and height of the player box picture (interface sprite 16) and of a
// rack slot (rack sprite 0); the asset loader sets them.
extern Ppoint gLxdPlayerBoxSize;

int32_t ReadGridFile(Ppoint* gridH, Ppoint* gridVTop, Ppoint* gridVBottom);
// Parses the sixteen records of a grid text of `size` bytes. 0 when fewer
// than sixteen records stand in the text.
int32_t ParseGridText(const char* text, int32_t size, Ppoint* gridH, Ppoint* gridVTop,
                      Ppoint* gridVBottom);
// gridRect and the two approximate cell sizes from the grid lines; 0 when a
// cell size comes out 0 (the grid is unusable).
int32_t ComputeGridRect();

int32_t ComputeHalfSpaceSign(Ppoint lp1, Ppoint lp2, Ppoint pt);
int32_t CalcXLxdGridPos(Ppoint pt);
int32_t CalcYLxdGridPos(Ppoint pt);
int32_t GetLxdBoardPos(Ppoint pt, int32_t* boardX, int32_t* boardY);

// Slots from the size of rack sprite 0.
void SetLxdRackPositions(int16_t slotWidth, int16_t slotHeight);
int32_t GetLxdRackPos(Ppoint pt, int32_t* rackPos);

void SetPlayerBoxes1();
void SetPlayerBoxes2();
void SetPlayerBoxes3();
void SetPlayerBoxes4();
// The layout for a number of seats: 2, 3, 4 their own, anything else one.
void SetPlayerBoxesFor(int32_t numPlayers);
void ClearPlayerBox(int32_t which, int32_t show);

int32_t FindPtInRects(Ppoint pt, const Rect* rects, int32_t howManyRects);

// The cache: records in the given memory (14 x 1152 bytes; null: the
// module's own) and the file handle; every entry empty.
void InitBoardTileCache(int32_t fileID, uint8_t* records);
void ClearBoardTileCache();
CoreSprite* GetTile(int32_t boardX, int32_t boardY, int32_t tileSet, int32_t isStone,
                    int32_t wasABlank);
