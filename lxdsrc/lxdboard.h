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

// Width and height of the player box picture, interface sprite 16 (0, 0
// before the interface sprites are loaded).
Ppoint LxdPlayerBoxSize();

int32_t ReadGridFile(Ppoint* gridH, Ppoint* gridVTop, Ppoint* gridVBottom);
// Parses the sixteen records of a grid text of `size` bytes. 0 when fewer
// than sixteen records stand in the text.
int32_t ParseGridText(const char* text, int32_t size, Ppoint* gridH, Ppoint* gridVTop,
                      Ppoint* gridVBottom);
// 1 when the grid's cells are all there to be clicked: every line on the
// 640 by 480 game area, each vertical line running down, and the lines in
// order with room between them (top to bottom, left to right at both ends).
// ReadGridFile refuses a grid that is not.
int32_t LxdGridIsSound(const Ppoint* gridH, const Ppoint* gridVTop, const Ppoint* gridVBottom);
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

// Points the cache at the module's own fourteen records and the given file
// (start-up carves them from sprite memory instead); every entry empty.
void InitBoardTileCache(int32_t fileID);
void ClearBoardTileCache();
CoreSprite* GetTile(int32_t boardX, int32_t boardY, int32_t tileSet, int32_t isStone, int32_t wasABlank);
// 1 when a record read from "BRDTILES.SPR" can be drawn: its line codes lie
// inside the record and its image inside the game area. Clears the record's
// two pointer slots.
bool LxdBrdTileRecordUsable(CoreSprite* record);
// 1 when every record GetTile can read from the open file is usable: the
// plain sets a to z and the blank, and the sets a to z played as a blank.
int32_t LxdBrdTileRecordsSound(int32_t fileID);
