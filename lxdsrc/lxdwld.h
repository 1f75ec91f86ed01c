// The word lister dialog ("wordlist.spr"): six ways of listing words of the
// word list (chosen by radio buttons) over up to six fields, a two-column
// scrolling list of the results with their count, and saving a listing to a
// text file. Its record is also the request the word engine's lister reads
// (GoDoListing): the mode, the lengths and the four letter fields in, the
// results appended at displayTextEnd.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdtextbuf.h"
#include "shared/lxdrecord.h"

struct CoreSprite;

// The list's text is the large text buffer.
static_assert(kWLDTextSize == kLargeTextBufferSize);
// The listing shown stops after this many lines (1000 entries of two lines).
constexpr int32_t kWLDMaxLines = 2000;

// The query (mode, lengths, the four letter fields, the text) comes first,
// as the engine sees it.
struct WLD_Data : WLD_Query {
    int32_t activeBox;      // field with the keyboard (0..5), -1 none
    int32_t numFound;       // lines received in this run: 2 per entry
    int32_t scrollUp;       // 1 while the scroll-up button is held, 0 scroll-down
    int32_t doScrollDelay;  // 1 until the first auto-repeat pause has been taken
    int32_t ticksTillScroll;
    int32_t saving;       // 1 while the results go to a file
    int32_t mouseAnchor;  // pointer y less the scroll tab's top, when the tab is pressed
    int32_t saveFileID;
    // The last tick the scroll callbacks handled, or the tick after which the
    // result callback may next pump an event.
    uint32_t lxdTicks;
    CoreSprite** sprites;
    Rect frameRect, okRect;
    Rect textRects[6];
    Rect radioRects[6];
    Rect scrollUpRect, scrollDownRect, scrollBarRect;
    Rect scrollTabRect;
    Rect displayTextRect;
    Rect foundTextRect;
    Rect saveRect, listRect, cancelRect;
    TextBox tBoxes[6];
    StaticTextBox displayTextBox;
    StaticTextBox foundTextBox;
    char minText[3];
    char maxText[3];
    char foundText[7];
};


int32_t DoWordListerDialog();
// The engine's result notice (hasWord 1) and poll (hasWord 0); nonzero asks
// it to stop.
int32_t WLD_Callback(WLD_Data* data, int32_t hasWord);
// The same as the engine's host calls it, on the query of a WLD_Data.
int32_t WLD_EngineCallback(WLD_Query* query, int32_t hasWord);

void WLD_Init(WLD_Data* data);
void WLD_Draw(WLD_Data* data);
void WLD_SetScrollBar(WLD_Data* data);
void WLD_ScrollTabDraw(WLD_Data* data, int32_t show);
void WLD_CheckRadios(WLD_Data* data, const Ppoint* pt);
void WLD_CheckTextRects(WLD_Data* data, const Ppoint* pt);
void WLD_SwitchInputFields(WLD_Data* data);
void WLD_CheckKey(WLD_Data* data, int32_t key);
void WLD_ValidateEntries(WLD_Data* data);
void WLD_StartListing(WLD_Data* data);
int32_t WLD_GetSaveFile(WLD_Data* data);
void WLD_DoSave(WLD_Data* data);
void WLD_ScrollButtonCallback(int32_t buttonIsDown, void* param);
void WLD_ScrollTabCallback(int32_t buttonIsDown, void* param);
void WLD_ScrollBarCallback(int32_t buttonIsDown, void* param);
// Whether the mode offers field `field` (the others are covered).
int32_t WLD_FieldOffered(int32_t mode, int32_t field);
// Stores the mode and the six fields in the options.
void WLD_StoreOptions(const WLD_Data* data);
