// The two scrolling text viewers: the manual built into the program
// ("lxdhelp.spr") and the recap of the game in progress, printed from the
// game history, which the player can also save to a text file
// ("recap.spr"). Each has a one-column text box, an up and a down button, a
// scroll bar with a tab to drag, the page keys and OK; the recap also Save.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdtextbuf.h"

struct CoreSprite;

// Images of "lxdhelp.spr" and "recap.spr".
enum : int32_t {
    kHLP_Frame = 0,
    kHLP_Bar = 1,
    kHLP_UpUp = 2,
    kHLP_UpDown = 3,
    kHLP_DownUp = 4,
    kHLP_DownDown = 5,
    kHLP_Tab = 6,
    kHLP_OkUp = 7,
    kHLP_OkDown = 8,
    kHLP_TextArea = 9,  // the help's text area
    kHLP_ImageCount = 10,
    kGRD_SaveUp = 9,
    kGRD_SaveDown = 10,
    kGRD_TextArea = 11,
    kGRD_ImageCount = 12,
};

struct HLP_Data {
    int32_t scrollUp;       // the held scroll button is the up button
    int32_t doScrollDelay;  // the next repeat step waits kLxdFirstRepeatDelay ticks
    int32_t ticksTillScroll;
    int32_t mouseAnchor;  // pointer y less the tab's top when the tab was grabbed
    int32_t saveFileID;   // the file while the recap is saved
    uint32_t lxdTicks;    // the tick of the last repeat check
    CoreSprite** sprites;
    Rect frameRect, okRect;
    Rect displayTextRect;
    Rect scrollUpRect, scrollDownRect, scrollBarRect, scrollTabRect;
    StaticTextBox displayTextBox;
    char* displayText;
};

// The recap's record: the help's with the Save button.
struct GRD_Data : HLP_Data {
    Rect saveRect;
};

// The manual: lines separated by CR LF.
extern const char gHelpText[];

// The recap's text goes into the large text buffer it shares with the word
// lister and the definitions.
inline constexpr int32_t kLxdLargeTextSize = kLargeTextBufferSize;

int32_t DoHelpDialog();
void HLP_Init(HLP_Data* data);
void HLP_SetScrollBar(HLP_Data* data);
void HLP_ScrollTabDraw(HLP_Data* data, int32_t show);
void HLP_Draw(HLP_Data* data);
void HLP_ScrollButtonCallback(int32_t buttonIsDown, void* param);
void HLP_ScrollTabCallback(int32_t buttonIsDown, void* param);
void HLP_ScrollBarCallback(int32_t buttonIsDown, void* param);
void HLP_CheckKey(HLP_Data* data, int32_t key);

int32_t DoGameRecapDialog();
void GRD_Init(GRD_Data* data);
void GRD_SetScrollBar(GRD_Data* data);
void GRD_ScrollTabDraw(GRD_Data* data, int32_t show);
void GRD_Draw(GRD_Data* data);
void GRD_ScrollButtonCallback(int32_t buttonIsDown, void* param);
void GRD_ScrollTabCallback(int32_t buttonIsDown, void* param);
void GRD_ScrollBarCallback(int32_t buttonIsDown, void* param);
void GRD_CheckKey(GRD_Data* data, int32_t key);
// Asks for the file name (and, for a file that exists, whether to replace
// it) and opens the file for writing into saveFileID; 0 when the player
// cancelled or the file cannot be made.
int32_t GRD_GetSaveFile(GRD_Data* data);
void GRD_DoSave(GRD_Data* data);
// The recap of gGameHistory as text into buffer (size bytes, always
// terminated).
void GRD_PrintGameHstory(char* buffer, int32_t size);
