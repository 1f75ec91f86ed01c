// A human's turn at this computer: dragging tiles between the rack and the
// board, typing at the keyboard cursor, taking tiles back, shuffling and
// asking to play. The move in progress is the wood tiles on the board with
// the lists tilesPlayedX/Y/Tile, entry i of each describing the same tile.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "core/corespr.h"

// Key codes of the arrows, Backspace, Enter and Space as the core reports them.
enum : int8_t {
    kLxdKeyBackspace = 8,
    kLxdKeyEnter = 13,
    kLxdKeyEscape = 27,
    kLxdKeyLeft = 28,
    kLxdKeyRight = 29,
    kLxdKeyUp = 30,
    kLxdKeyDown = 31,
    kLxdKeySpace = 32
};

void DoHumanPlayer(Ppoint* mousePos);
int32_t CheckPlayerKeys(int8_t userKey);
int32_t PutDownKeyTile(int8_t tile);
void PickFromRack(int32_t rackPos);
void PickUpTile(int32_t boardX, int32_t boardY);
void GiveBackOneTile();
void LGL_PlaceTile(int32_t tile, int32_t rackPos, Rect* updateRect);
int32_t PutDownTile(int32_t tile, Rect* blitRect, int32_t boardX, int32_t boardY, int32_t rackPos);
void SwitchRackPositions(int32_t tile, int32_t rackPos, int32_t newRackPos);
void DrawCursorTile(int32_t tileSet, Rect* lastRect, int32_t useLastRect, Ppoint* retMousePos,
                    int32_t* boardX, int32_t* boardY);
CoreSprite* GetCursorTile(int32_t tileSet, Ppoint mousePos);
CoreSprite* GetCurHilite(int32_t boardX, int32_t boardY, const Rect* curSprRect, Rect* hiSprRect,
                         Rect* blitRect);
// The image index of a carried tile for the pointer: 0..45 a tile image,
// 100 + k cancel image k.
int32_t CursorTileIndex(Ppoint mousePos);
