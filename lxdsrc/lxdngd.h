// The New Game dialog ("newgame.spr"): up to four contiguous seats, each
// empty, a human (here, modem or cable, IPX, TCP/IP) or Kivra (four named
// strengths or the champion strength with its rating). It edits a copy of
// the options' set-up and writes the copy back on every way out.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/public.h"

struct CoreSprite;

struct NGD_Data {
    LexidomeGameInfo gameInfo;
    CoreSprite** sprites;
    Rect frameRect, okRect, cancelRect;
    Rect textAreaBig;    // seat 0's name or telephone field area
    Rect textAreaSmall;  // seat 0's rating area
    Rect playerBoxes[4];
    Rect playerRadioRects[3];  // seat 0: human, computer, none
    Rect champArrowUpRect, champArrowDownRect;
    Rect locationRadioRects[5];  // seat 0: four locations or strengths, then the champion
    int32_t activePlayerBox;     // seat whose field has the keyboard, -1 none
    TextBox textBox[4];
};

int32_t DoNewGameDialog(int32_t* ok, LexidomeGameInfo* gameInfo);
void NGD_Init(NGD_Data* data);
void NGD_UpdatePlayerBox(NGD_Data* data, int32_t seat, int32_t show);
void NGD_UpdatePlayerNone(NGD_Data* data, int32_t seat, int32_t offset);
void NGD_UpdatePlayerHuman(NGD_Data* data, int32_t seat, int32_t offset);
void NGD_UpdatePlayerComputer(NGD_Data* data, int32_t seat, int32_t offset);
void NGD_SetPlayerBoxData(NGD_Data* data, int32_t seat);
void NGD_FindNewActiveTextBox(NGD_Data* data);
void NGD_SwitchPlayers(NGD_Data* data, int32_t seat, int32_t radio);
void NGD_SwitchLocLevel(NGD_Data* data, int32_t seat, int32_t radio);
void NGD_CheckPlayerBoxes(NGD_Data* data, const Ppoint* mousePos);
int32_t NGD_SeatOffset(const NGD_Data* data, int32_t seat);
// "1620" for engine level 4 up to "2100" for level 16.
const char* NGD_RatingText(int32_t champLevel);
