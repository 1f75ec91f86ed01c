// The hint dialog ("hint.spr"): the best moves the word engine finds for the
// player to move, up to ten, three rows at a time, each with its rank, the
// word (or the tiles to exchange, or a pass), its score and the tiles that
// would stay on the rack. The selected row's move is marked on the board by
// the keyboard cursor at its first free square, pointing its way, so that the
// player can type the word after closing the dialog.
#pragma once

#include <cstdint>

#include "core/coredefs.h"

struct CoreSprite;

constexpr int32_t kHintMoves = 10;

struct HD_Data {
    int32_t activeBox;     // selected row 0..2; -1 without moves
    int32_t scrollIndent;  // move shown on row 0
    int32_t numWords;      // moves listed, 0..10
    Rect frameRect, okRect, cancelRect, scrollUpRect, scrollDownRect;
    Rect radioRects[3];
    CoreSprite** sprites;
    int32_t scores[kHintMoves];  // whole points; -1 for an exchange or a pass
    int32_t equity[kHintMoves];  // hundredths of a point
    int32_t boardX[kHintMoves];
    int32_t boardY[kHintMoves];
    int32_t moveIsAcross[kHintMoves];
    char rank[kHintMoves][8];
    char words[kHintMoves][24];
    char scoreStrs[kHintMoves][8];
    char racks[kHintMoves][8];
};

// showWords 0 (Shift held) hides the words and leaves behind stars.
int32_t DoHintDialog(int32_t showWords);
void HD_Init(HD_Data* data, int32_t showWords);
void HD_Draw(HD_Data* data);
void HD_CalcRack(HD_Data* data, int32_t index);
// The selection one move up or down (scrolling at the ends of the rows);
// false when there is none that way.
bool HD_MoveUp(HD_Data* data);
bool HD_MoveDown(HD_Data* data);
