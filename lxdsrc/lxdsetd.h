// Five settings dialogs of the Options menu: rack order ("rackordr.spr"),
// challenge ("challeng.spr"), music ("music.spr"), sounds ("sounds.spr") and
// the multi-player options ("mpopts.spr"). Each works on a copy of the
// fields it shows and writes them back on OK; the challenge dialog, which has
// no Cancel, always writes back.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "lxdsrc/lxdtbox.h"

struct CoreSprite;

// Sprites of "rackordr.spr" (6 and 7 are not used).
inline constexpr int32_t kROD_Mark = 1, kROD_Radios = 2, kROD_CancelUp = 8, kROD_CancelDown = 9,
                         kROD_OkUp = 10, kROD_OkDown = 11, kROD_OrderBack = 12, kROD_OrderArea = 13,
                         kROD_Images = 14;
// Sprites of "challeng.spr".
inline constexpr int32_t kChalD_Mark = 1, kChalD_Radios = 2, kChalD_OkUp = 4, kChalD_OkDown = 5,
                         kChalD_Images = 6;
// Sprites of "music.spr": 0 the face with the first ten tunes, 1 with the
// second ten (both in one place).
inline constexpr int32_t kMuD_SecondFace = 1, kMuD_Mark = 2, kMuD_OnOffRadios = 3, kMuD_ListRadios = 5,
                         kMuD_Check = 7, kMuD_Boxes = 8, kMuD_CancelUp = 18, kMuD_CancelDown = 19,
                         kMuD_OkUp = 20, kMuD_OkDown = 21, kMuD_Images = 22;
// Sprites of "sounds.spr": radio 1 sounds on, 2 off.
inline constexpr int32_t kSndD_Radios = 1, kSndD_Mark = 3, kSndD_CancelUp = 4, kSndD_CancelDown = 5,
                         kSndD_OkUp = 6, kSndD_OkDown = 7, kSndD_Check = 8, kSndD_Boxes = 9,
                         kSndD_Images = 18;
// Sprites of "mpopts.spr".
inline constexpr int32_t kMultiD_CancelUp = 1, kMultiD_CancelDown = 2, kMultiD_OkUp = 3,
                         kMultiD_OkDown = 4, kMultiD_Check = 5, kMultiD_Boxes = 6, kMultiD_Images = 11;

inline constexpr int32_t kUserOrderLen = 27;  // the 26 letters and the blank

struct ROD_Data {
    int32_t whichOrder;  // 0 alphabetical, 1 by value, 2 vowels first, 3 the player's own
    CoreSprite** sprites;
    Rect frameRect, okRect, cancelRect, userOrderRect;
    Rect radioRects[4];
    TextBox userOrder;
    char userOrderText[kUserOrderLen + 1];
};

struct ChalD_Data {
    int32_t penalty;  // the radio: noPenaltyChallenge
    Rect frameRect, okRect;
    Rect radioRects[2];
    CoreSprite** sprites;
};

struct MuD_Data {
    int32_t tuneOffset;  // 0 or 10: which ten tunes the boxes show
    Rect frameRect, okRect, cancelRect;
    Rect onOffRadioRects[2];
    Rect tuneRadioRects[2];
    Rect checkBoxRects[10];
    CoreSprite** sprites;
    int8_t playTunes;     // the on/off radio, 0 or 1
    int8_t showOriginal;  // here the list radio: 1 when the option showOriginal is 0
    int8_t tunesToPlay[20];
};

struct SndD_Data {
    int32_t soundsOff;  // the radio
    // soundThunder, soundBingo, soundBlowAway, soundNovas, soundTileOnBoard,
    // soundTileOnRack, soundButton, soundNetTurnNotification, soundChatBells
    int32_t soundCheckBoxes[9];
    Rect frameRect, okRect, cancelRect;
    Rect radioRects[2];
    Rect checkBoxRects[9];
    CoreSprite** sprites;
};

struct MultiD_Data {
    // multiDefinitions, multiWordLister, multiHint, multiTimePenalty, multiPhonyPenalty
    int32_t checkBoxes[5];
    Rect frameRect, okRect, cancelRect;
    Rect checkBoxRects[5];
    CoreSprite** sprites;
};

// Each returns the result of loading its sprite file (1 when it opened).
int32_t DoRackOrderDialog();
int32_t DoChallengeDialog();
int32_t DoMusicDialog();
int32_t DoSoundsDialog();
int32_t DoMultiOptsDialog();

void ROD_Init(ROD_Data* data);
// Leaves the copy to the screen to its caller.
void ROD_Draw(ROD_Data* data);
// A typed letter or blank moves that character of the order to the cursor,
// so the text stays a permutation of the 26 letters and the blank.
void ROD_CheckKey(ROD_Data* data);
void ChalD_Init(ChalD_Data* data);
void ChalD_Draw(ChalD_Data* data);
void MuD_Init(MuD_Data* data);
void MuD_Draw(MuD_Data* data);
void SndD_Init(SndD_Data* data);
void SndD_Draw(SndD_Data* data);
void MultiD_Init(MultiD_Data* data);
void MultiD_Draw(MultiD_Data* data);

// gTileOrder from a permutation of the 26 letters and the blank: the
// position of each in the text. False (and nothing changed) for any other
// text.
bool LxdTileOrderFromText(const char* text);
