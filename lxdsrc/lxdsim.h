// The simulation screen: a dialog over the board ("simulate.spr") that lists
// the engine's best candidates for the rack on screen and, on request, runs
// the engine's move simulation over them, showing each candidate's value as
// the simulation refines it. The same module holds a board editor and a
// rack chooser, which the Simulate command does not open.
#pragma once

#include <cstdint>

#include "core/coredefs.h"

struct CoreSprite;

// Images of "simulate.spr".
enum : int32_t {
    kSD_Frame = 0,
    kSD_Options = 1,  // a button without an action
    kSD_SimulateUp = 4,
    kSD_SimulateCover = 5,  // over Simulate while a simulation runs
    kSD_SimulateDown = 6,
    kSD_CancelUp = 7,
    kSD_CancelCover = 8,  // over Cancel while no simulation runs
    kSD_CancelDown = 9,
    kSD_OkUp = 16,
    kSD_OkCover = 17,  // over OK while a simulation runs
    kSD_OkDown = 18,
    kSD_SelectMark = 19,
    kSD_RowSelector = 20,  // 20, 21, 22
    kSD_ScrollUpUp = 23,
    kSD_ScrollUpDown = 24,
    kSD_ScrollDownUp = 25,
    kSD_ScrollDownDown = 26,
    kSD_IterationBox = 27,
    kSD_Cells = 28,  // row r: 28 + 3r number, 29 + 3r word, 30 + 3r value
    kSD_ImageCount = 37,
};

struct SD_Data {
    int32_t activeBox;     // selected row 0..2; -1 without candidates
    int32_t scrollIndent;  // candidate shown in the top row
    int32_t numWords;      // candidates
    int32_t isSimulating;  // 1 while a simulation runs
    int32_t iterations;    // not used
    Rect frameRect, okRect, cancelRect, simulateRect, optionsRect, scrollUpRect, scrollDownRect;
    Rect radioRects[3];
    CoreSprite** sprites;
};

// The open dialog's record, for the engine's progress callback.
extern SD_Data* gDataPtr;

// The seat's full rack against the current position: 7 when the rack holds
// fewer than 7 tiles (nothing is shown), else the dialog's result.
int32_t DoSimulation(int32_t allowModifyBoard, int32_t currentPlayer);
// The tile counts less the committed tiles, wood tiles off the board and an
// empty rack string of seven '-'.
void DS_Init(int32_t tileDist[27], char rack[8]);
// 1 when "simulate.spr" loaded, else its load result.
int32_t DoSimulateDialog(int32_t showWords, int32_t tileDist[27], char rack[8]);
void SD_Init(SD_Data* data);
void SD_Draw(SD_Data* data);
// Called by the engine after every simulated candidate: one event, Esc or
// the Cancel button stops the run, the scroll buttons scroll, then a redraw.
void SD_DrawCallback();

// One step of the list, as the arrows and the scroll buttons take it; 1 when
// the step was taken (and the dialog redrawn).
int32_t SD_ScrollUp(SD_Data* data);
int32_t SD_ScrollDown(SD_Data* data);

// A value in hundredths of a point as shown: rounded to the tenth, halves
// away from zero ("12.3", "-0.5", "0.0").
void SD_ValueText(int32_t hundredths, char text[16]);

// ---------------------------------------------------------------------------
// Board editor: stone tiles typed at the keyboard cursor (upper case: a
// blank standing for the letter), counted down in tileDist (27 counts, the
// blank last). Backspace lifts the last tile laid, a press lifts the tile
// pressed, Shift+Backspace clears the board after asking; Done or Enter
// keeps the board, Cancel or Esc puts it back as it was. 1 for Done.
int32_t CreateBoard(int32_t tileDist[27]);
void CB_Init();
// 1 when the key was used.
int32_t CB_CheckKeys(int8_t key, int32_t tileDist[27]);
int32_t CB_PutDownKeyTile(int8_t key, int32_t tileDist[27]);
void CB_PickUpTile(int32_t boardX, int32_t boardY, int32_t tileDist[27]);
void CB_GiveBackOneTile(int32_t tileDist[27]);
void CB_GiveBackAllTiles(int32_t tileDist[27]);
void CB_RedrawTile(int32_t boardX, int32_t boardY);

// Rack chooser: up to seven typed tiles ('?' or Space a blank) for the
// simulated rack, taken from tileDist; Backspace takes back the last,
// Shift+Backspace all. Done or Enter keeps the rack (1), Cancel or Esc
// gives everything back (0). rack holds seven slots and a NUL.
int32_t ChoosePlayerRack(char rack[8], int32_t tileDist[27]);
void CPR_Init(char rack[8]);
// 1 when the key was used.
int32_t CPR_CheckKeys(int8_t key, char rack[8], int32_t tileDist[27]);
