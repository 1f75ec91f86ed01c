// Three option dialogs of the Options menu: graphics ("graphics.spr", five
// animation switches and the board picture), general preferences
// ("genpref.spr", five play switches and Kivra's speed) and timers
// ("timers.spr", timed or untimed games). The first two have only OK, so
// every change counts; the timers dialog has OK and Cancel.
#pragma once

#include <cstdint>

#include "core/coredefs.h"

struct CoreSprite;

// Sprites of "graphics.spr".
inline constexpr int32_t kGD_Tick = 1, kGD_Boxes = 2, kGD_Mark = 7, kGD_Radios = 8, kGD_OkUp = 13,
                         kGD_OkDown = 14, kGD_Images = 15;
// Sprites of "genpref.spr": its fifth radio is the OK button itself.
inline constexpr int32_t kPD_Tick = 1, kPD_Boxes = 2, kPD_Mark = 7, kPD_Radios = 8, kPD_OkUp = 12,
                         kPD_OkDown = 13, kPD_Images = 14;
// Sprites of "timers.spr".
inline constexpr int32_t kTimD_Radios = 1, kTimD_Mark = 3, kTimD_CancelUp = 4, kTimD_CancelDown = 5,
                         kTimD_OkUp = 6, kTimD_OkDown = 7, kTimD_Images = 8;

struct GD_Data {
    int32_t grafCheckBoxes[5];  // flashToGold, tileNovas, perimTileAni, bingoAni, tileCrumble
    int32_t whichBackground;    // the board picture, 0..4
    CoreSprite** sprites;
    CoreSprite* sprite;  // not used
    Rect frameRect, okRect;
    Rect checkBoxRects[5];
    Rect radioRects[5];
};

struct PD_Data {
    // showCurrentScore, autoPickTiles, orderRackTiles, showKivraMessages, showKivrasTiles
    int32_t prefCheckBoxes[5];
    int32_t kivraSpeed;  // 0 slowest .. 3 fastest
    CoreSprite** sprites;
    CoreSprite* sprite;  // not used
    Rect frameRect, okRect;
    Rect checkBoxRects[5];
    Rect radioRects[5];  // the fifth is the OK button's, which is tested first
};

struct TimD_Data {
    int32_t lxdGameTimer;  // 0 untimed, 1 timed
    CoreSprite** sprites;
    Rect frameRect, okRect, cancelRect;
    Rect gTRadioRects[2];
};

// The graphics dialog over a record the caller filled; the caller reads it
// back afterwards.
int32_t DoGrafDialog(GD_Data* data);
// The general dialog: fills the record from the options and stores it back
// into them whenever it closes.
int32_t DoPrefDialog(PD_Data* data);
int32_t DoTimersDialog();

void GD_Init(GD_Data* data);
void GD_Draw(GD_Data* data);
void PD_Init(PD_Data* data);
void PD_Draw(PD_Data* data);
void TimD_Init(TimD_Data* data);
void TimD_Draw(TimD_Data* data);

// The Options menu's Graphics command: the five switches and the board
// picture through the dialog, and the board redrawn with a new picture.
void DoGraphicsFromOptions();
