// Four picture dialogs that show information: the tiles the viewing player
// has not seen ("remain.spr"), the final standings with trumpets and a
// fanfare when a player at this computer won ("winner.spr"), the about
// picture ("about.spr") and the three high-score tables with Clear and Reset
// ("hiscore.spr"). Each returns the result of loading its sprite file.
#pragma once

#include <cstdint>

#include "core/coredefs.h"

struct CoreSprite;

// Images of "remain.spr": the face, one image per tile set (0 'a' .. 25 'z',
// 26 the blank), OK.
enum : int32_t {
    kTRD_Frame = 0,
    kTRD_Tiles = 1,  // + tile set
    kTRD_OkUp = 28,
    kTRD_OkDown = 29,
    kTRD_ImageCount = 30,
};

// Images of "winner.spr": a face for 1 to 4 players (the first gives the
// dialog's rectangle), OK, the name, score and adjustment fields of rows 0
// to 3, the trumpet frames.
enum : int32_t {
    kWD_Frames = 0,  // + numPlayers - 1
    kWD_OkUp = 4,
    kWD_OkDown = 5,
    kWD_Fields = 6,  // + 3 row + (0 name, 1 score, 2 adjustment)
    kWD_FirstTrumpet = 18,
    kWD_LastTrumpet = 27,
    kWD_ImageCount = 28,
};

// Images of "hiscore.spr": the face, the radio mark, the radios of the 2-,
// 3- and 4-player tables, OK, Clear, Reset, the name and score fields of the
// ten rows.
enum : int32_t {
    kHSD_Frame = 0,
    kHSD_Mark = 1,
    kHSD_Radios = 2,  // + table
    kHSD_OkUp = 5,
    kHSD_OkDown = 6,
    kHSD_ClearUp = 7,
    kHSD_ClearDown = 8,
    kHSD_ResetUp = 9,
    kHSD_ResetDown = 10,
    kHSD_Fields = 11,  // + 2 row (name), + 2 row + 1 (score)
    kHSD_ImageCount = 31,
};

struct TRD_Data {
    Rect frameRect;
    Rect okRect;
    CoreSprite** sprites;
    int8_t tileCounts[27];  // unseen tiles per tile set; the blank is 26
};

struct WD_PlayerData {
    int32_t score;
    int32_t adjust;
    int32_t fontHeight;
    int32_t nameWidth;
    int32_t scoreWidth;
    int32_t adjustWidth;
    int32_t whichPlayer;  // the seat
    char name[17];
    char scoreStr[17];   // score + adjustment
    char adjustStr[17];  // "+n" or "-n"
};

struct WD_Data {
    int32_t currentTrumpet;  // kWD_FirstTrumpet .. kWD_LastTrumpet
    int32_t numPlayers;
    int32_t humanHereWon;
    Rect frameRect;
    Rect okRect;
    Rect nameRects[4];
    Rect scoreRects[4];
    Rect adjustedRects[4];
    CoreSprite** sprites;
    WD_PlayerData players[4];  // best first
};

struct HSD_HighScore {
    int16_t nameWidth;
    int16_t scoreWidth;
    int16_t fontHeight;
    char name[17];
    char score[11];
};

struct HSD_Data {
    int32_t whichRadio;  // 0, 1, 2: the table of 2, 3, 4 players
    Rect frameRect;
    Rect okRect;
    Rect clearRect;
    Rect resetRect;
    Rect radioRects[3];
    CoreSprite** sprites;
    HSD_HighScore hiScores[10];
};

int32_t DoTilesRemainDialog();
void TRD_Init(TRD_Data* data);
void TRD_Draw(TRD_Data* data);
// The seat whose view the tiles-remaining dialog shows.
int32_t TRD_ViewingSeat();

int32_t DoWinnerDialog();
void WD_Init(WD_Data* data);
void WD_Draw(WD_Data* data);
void WD_UpdateTrumpets(WD_Data* data);

int32_t DoAboutDialog();

int32_t DoHiScoresDialog();
void HSD_Init(HSD_Data* data);
void HSD_InitHighScores(HSD_Data* data);
// The chosen table back to its default rows (clear 0) or emptied to
// "Nobody" with 0 points (clear 1).
void HSD_ClearHighScores(HSD_Data* data, int32_t clear);
void HSD_Draw(HSD_Data* data);
