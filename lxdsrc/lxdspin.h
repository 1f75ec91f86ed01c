// The bag as one hundred small tiles around the screen (30 down the left, 40
// along the top, 30 down the right), their animation, clicks on them, and the
// bursts on the rack slot a drawn letter lands in. The pictures only mirror
// the bag's count: the letter drawn is always the bag's next one.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "core/corespr.h"
#include "lxdsrc/public.h"

// Frames are interface sprite numbers: 30..36 in the bag, 37..43 out of it,
// 44..53 the nova of a tile being drawn. A tile is in the bag exactly when
// start is 30.
struct SpinTile {
    int16_t frame;
    int16_t lastFrame;  // frame at the last drawing; -1 forces the next one
    int16_t speed;      // steps left until the frame advances
    int16_t aSpeed;     // step period 1..7; 7 rests
    int16_t start, end;
    int16_t rackNovaTileSet, rackNovaRackPos;  // burst when the nova ends; -1 none
};

extern SpinTile gLxdSpinTiles[100];

// The three strips of spinTileRects.
void SetUpSpinTiles();

void InitSpinTiles(int32_t how);
void ResetSpinTiles(int32_t how);
void RandomizeSpinTiles();
int32_t CountSpinTiles();
void CorrectSpinTiles();
void CheckSpinTiles();
int32_t FindASpinTile();
void ClearSpinTile(int32_t spinTile);
void AwakenSpinTile();
int32_t GetLxdSpinTilePos(Ppoint pt, int32_t* spinTile);
void DrawSpinTiles(int32_t show);
void EraseSpinTiles(int32_t show);
void StartRackNova(int32_t tileSet, int32_t rackPos);
int32_t GetRackNovas(int32_t tileSet, int32_t rackPos);
void DrawRackNova();
