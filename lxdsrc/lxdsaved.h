// The save and load dialogs over the ten slots of the saved-games file
// ("savegame.spr" and "loadgame.spr", numbered alike). The save dialog lets
// the player pick a slot and edit any of the ten names, saves the running
// game into the slot and writes the file; the load dialog picks a slot and
// gives its number.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "lxdsrc/lxdtbox.h"

struct CoreSprite;

inline constexpr int32_t kSlotNameLen = 32;

// Sprites of both files.
inline constexpr int32_t kSaGD_SlotButtons = 1;  // 1..10
inline constexpr int32_t kSaGD_Mark = 11;
inline constexpr int32_t kSaGD_CancelUp = 12, kSaGD_CancelDown = 13;
inline constexpr int32_t kSaGD_OkUp = 14, kSaGD_OkDown = 15;
inline constexpr int32_t kSaGD_NameBacks = 16;  // 16..25, also the names' click areas
inline constexpr int32_t kSaGD_NameAreas = 26;  // 26..35, where the names are drawn
inline constexpr int32_t kSaGD_Images = 36;

struct SaGD_Data {
    int32_t activeTextArea;  // the selected slot, 0..9
    Rect frameRect;
    Rect okRect, cancelRect;
    Rect textBoxRects[10];
    Rect radioRects[10];
    CoreSprite** sprites;
    TextBox tBoxes[10];
    char text[10][kSlotNameLen + 1];
};

// The load dialog's record has the same fields.
using LoGD_Data = SaGD_Data;

// 1 when the dialog opened (the game was then saved on OK; a slot that
// holds a game is replaced only after a yes to "fileexis.spr").
int32_t DoSaveGameDialog();
// slot: -1, or on OK the chosen slot 0..9 (whether or not it holds a game).
int32_t DoLoadGameDialog(int32_t* slot);

void SaGD_Init(SaGD_Data* data);
void SaGD_Draw(SaGD_Data* data);
void LoGD_Init(LoGD_Data* data);
void LoGD_Draw(LoGD_Data* data);
