// Drawing of the play screen: buttons, player boxes, the rack, board tiles
// with the joins between neighbours, and the screen copies. Elements that
// belong to the background go into `pristine` and `work`, the rest into
// `work` only; a nonzero show copies the changed rectangle to the window.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "core/corespr.h"

// Interface sprite index of the join between square (x, y) and its right
// neighbour (right 1) or the square below it (right 0).
inline int32_t JoinIndex(int32_t x, int32_t y, int32_t right) {
    return 29 * y + 2 * x + (right ? 1 : 0);
}

void DrawPlayAndShuffle(int32_t show, int32_t checkTakeback);
void DrawDoneAndCancel(int32_t show);
void DrawAutoPick(int32_t show);
void DrawShuffle(int32_t show);
void DrawNoButtons(int32_t show);

// The three lines of a seat's box: name, "Score: n", and "LastPlay: n" or
// "Time: m:ss".
void PlayerBoxLines(int32_t player, char lines[3][64]);
void DrawPlayerBox(int32_t player, int32_t show, int32_t dim);
void DrawPlayerBoxes(int32_t show);
void DrawRackTile(int32_t rackTile, int32_t position);
void DrawRackTiles(const char* tiles, int32_t show);
void DrawPlayerRack(int32_t player, int32_t show);

void DrawTile(Port* port, int32_t boardX, int32_t boardY, int32_t tileSet, int32_t show, int32_t setZ,
              int32_t isStone);
void DrawLoadedTile(Port* port, int32_t boardX, int32_t boardY, CoreSprite* sprite, int32_t show,
                    int32_t setZ);
void DrawBandAid(Port* port, int32_t boardX, int32_t boardY);
void RedrawTile(int32_t boardX, int32_t boardY, int32_t zCompValue, int32_t show);
// Takes a tile's image off `work` (its depth cleared where no nearer tile
// covers it, the background put back) and redraws the neighbours behind it.
void RemoveBoardTile(int32_t boardX, int32_t boardY);

void ShowLexidomeBoard();

void DrawTilesPlayedThisTurn(int32_t show);
void RefreshLexidomeBoard(const Rect* rect, int32_t show);
void RedrawLexidomeBoard(int32_t show);
// A null message redraws the stored one.
void DrawLxdMessage(const char* message, int32_t show);
void ClearLxdMessage(int32_t show);
// The text of the running score line for a result code of the engine's
// check of the move in progress.
void CurrentScoreText(int32_t result, int32_t rawScore, char text[128]);
void UpdateCurrentScore();
// The kept answer of the last score check is dropped (new word graphs).
void ForgetCurrentScore();
// The chat box's outgoing and incoming text boxes into `work`.
void DrawChatBox(int32_t show);
// After a remote turn: the rack and boxes without blit, the tiles of the last
// turn, the Play and Shuffle buttons.
void RedrawAfterRemoteTurn();
void DrawVertLine(Port* port, int32_t x, int32_t y1, int32_t y2, uint8_t color);
void MakeLxdScreenShot();
extern int32_t gLxdPicNum;
