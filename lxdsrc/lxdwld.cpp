/*
 * Runs the word lister dialog. DoWordListerDialog loads the sprites, fills a WLD_Data from the
 * options and the rack on show, and handles keys and clicks until it is closed. A listing or a
 * save goes through BeginRun, GoDoListing and EndRun; meanwhile the engine's callback counts each
 * entry, shows it or writes it to the file, and now and then pumps an event so that the user can
 * stop. The WLD_Data is the shared state; its lxdTicks holds the next pump time during a run but
 * the last tick seen while a scroll control is held.
 */
#include "lxdsrc/lxdwld.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"
#include "kivra/wordlist.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

namespace {

// Per field: the sprite whose rectangle is the box, its background, its
// dimmed cover, the most characters it takes, its character class and
// whether it is centred.
constexpr int32_t kBoxSprite[6] = {34, 35, 36, 37, 31, 33};
constexpr int32_t kBackSprite[6] = {21, 23, 25, 27, 30, 32};
constexpr int32_t kCoverSprite[6] = {22, 24, 26, 28, 1, 2};
// These tables and FieldText share one index: 0 rack, 1 board, 2 prefix, 3 suffix, 4 least length,
// 5 greatest length. A new field needs an entry in each of them.
constexpr int32_t kFieldMax[6] = {kWLDMaxLetters, kWLDMaxLetters, 14, 14, 2, 2};
constexpr int32_t kFieldFilter[6] = {0, 0, 0, 0, 1, 1};
constexpr int32_t kFieldCentred[6] = {0, 0, 0, 0, 1, 1};

// The repeat of a held scroll control: the first step at once, the second
// after this many ticks, then one every tick.
constexpr int32_t kFirstRepeatDelay = 10;
// The result callback pumps an event only once this many ticks have passed.
constexpr uint32_t kPumpEvery = 5;

char* FieldText(WLD_Data* d, int32_t k) {
    switch (k) {
        case 0: return d->yourRackText;
        case 1: return d->onBoardText;
        case 2: return d->prefixText;
        case 3: return d->suffixText;
        case 4: return d->minText;
        default: return d->maxText;
    }
}

// The images of wordlist.spr: the last are the six mode radios, 41 to 46.
constexpr int32_t kWLD_Images = 47;

CoreSprite* Spr(const WLD_Data* d, int32_t i) { return d->sprites[i]; }

// Draws into the work surface only, at the sprite's own place; Show brings it to the display.
void DrawOwn(const WLD_Data* d, int32_t i) {
    CoreSprite* s = Spr(d, i);
    SpriteDrawXY(&work, s, s->x(), s->y());
}

void Show(const Rect& r) { BlitToDisplay(&work, &r, r.left, r.top); }

// Copies at most size - 1 characters and the terminator.
void CopyText(char* to, size_t size, const char* from) {
    // strnlen never looks past size - 1 characters, so a stored text without a NUL is handled as
    // well. size must be at least 1.
    const size_t n = strnlen(from, size - 1);
    std::memcpy(to, from, n);
    to[n] = '\0';
}

// numFound grows by two for each entry, one for each column, so 14 is shown as 7.
void SetFound(WLD_Data* d, int32_t show) {
    char count[16];
    std::snprintf(count, sizeof count, "%d", static_cast<int>(d->numFound / 2));
    CopyText(d->foundText, sizeof d->foundText, count);
    STBox_TextSet(&d->foundTextBox, d->foundText);
    STBox_Draw(&d->foundTextBox, show);
}

// The tab's place is computed from the box's current row, so call this after scrolling, not
// before.
void RedrawList(WLD_Data* d) {
    STBox_Draw(&d->displayTextBox, 1);
    WLD_SetScrollBar(d);
    WLD_ScrollTabDraw(d, 1);
}

// The signed difference stays right when the tick counter wraps: now 3 against mark 0xfffffffe
// gives 5, which has passed. Equal ticks have not.
bool TicksPassed(uint32_t now, uint32_t mark) { return static_cast<int32_t>(now - mark) > 0; }

// Steps 1 to 4 of a listing: the buttons while it runs, the lengths checked,
// the count and the list emptied, the first pump five ticks away.
void BeginRun(WLD_Data* d, int32_t saving) {
    DrawOwn(d, 4);
    DrawOwn(d, 7);
    DrawOwn(d, 13);
    DrawOwn(d, 9);
    // Must come before the engine starts, because it settles minWordLength and maxWordLength and
    // closes the field being edited.
    WLD_ValidateEntries(d);
    d->numFound = 0;
    SetFound(d, 0);
    d->displayText[0] = '\0';
    STBox_TextSet(&d->displayTextBox, d->displayText);
    STBox_Draw(&d->displayTextBox, 0);
    WLD_SetScrollBar(d);
    WLD_ScrollTabDraw(d, 0);
    // The end pointer has to return to the start together with the text; otherwise it would point
    // into the previous list.
    d->displayTextEnd = d->displayText;
    Show(d->frameRect);
    d->lxdTicks = gLexidome.lxdTicks + kPumpEvery;
    d->saving = saving;
}

// The counterpart of the buttons drawn in BeginRun: list, save and OK get their usual images back,
// and Cancel gets the one WLD_Draw gives it outside a run.
void EndRun(WLD_Data* d) {
    DrawOwn(d, 3);
    DrawOwn(d, 6);
    DrawOwn(d, 12);
    DrawOwn(d, 10);
    Show(d->frameRect);
}

// Writes the entry in the text as one line of the file: left column, tab,
// right column, CR LF. False when the write fails.
bool SaveEntry(WLD_Data* d) {
    // Text stops at 128 characters, which leaves 4 for what is added: even a full left column with
    // its tab and CR LF comes to 131. The entry "cat\ndog\n" becomes "cat", a tab, "dog", CR and
    // LF, 9 bytes.
    char line[2 * 64 + 4];
    size_t n = 0;
    const char* p = d->displayText;
    for (int column = 0; column < 2; ++column) {
        while (*p != '\0' && *p != '\n') {
            if (n < sizeof line - 4) line[n++] = *p;
            ++p;
        }
        if (*p == '\n') ++p;
        if (column == 0) line[n++] = '\t';
    }
    line[n++] = '\r';
    line[n++] = '\n';
    int32_t amount = static_cast<int32_t>(n);
    // amount goes in as the bytes wanted and is compared afterwards, so a partial write counts as
    // a failure too.
    const bool ok = WriteToCoreFile(d->saveFileID, line, &amount) != 0 &&
                    amount == static_cast<int32_t>(n);
    // Emptied after every entry, so the next one begins at the front of the buffer and a save
    // never gathers the whole list there.
    d->displayText[0] = '\0';
    d->displayTextEnd = d->displayText;
    return ok;
}

// One event while the engine lists: only Escape and Cancel act.
int32_t PumpOneEvent(WLD_Data* d) {
    // Old input is cleared first, so that only what arrives in this pump can stop the listing.
    gKeyPressed = 0;
    mouse.pressed = 0;
    DoEventLoop();
    int32_t stop = 0;
    if (gKeyPressed != 0) {
        if (gKeyPressed == 27) stop = 1;
        gKeyPressed = 0;
        gKeyModifier = 0;
    }
    // Every click is used up here, also one outside Cancel, so none is left for the dialog to act
    // on after the run.
    if (mouse.pressed != 0) {
        mouse.pressed = 0;
        Ppoint pt;
        GetMouseLocation(&pt);
        if (PointInRect(&pt, &d->cancelRect) && HandleButton(Spr(d, 9), Spr(d, 11), &d->cancelRect) == 1)
            stop = 1;
    }
    return stop;
}

// The tab's top for a given top row of the list.
int32_t TabTopFor(const WLD_Data* d, int32_t row) {
    const StaticTextBox& b = d->displayTextBox;
    // The tab can travel the bar's height less its own. With a bar from 100 to 300, a tab 20 high
    // and 30 rows to scroll, room is 180 and row 10 gives 160.
    const int32_t room = (d->scrollBarRect.bottom - d->scrollBarRect.top) - Spr(d, 20)->height();
    // Nothing to scroll: the tab rests in the middle, and the division below is not reached with
    // zero.
    if (b.rowsToScroll <= 0) return d->scrollBarRect.top + room / 2;
    return d->scrollBarRect.top + row * room / b.rowsToScroll;
}

// The auto-repeat of the scroll buttons and the bar: true when a step is due
// on this call.
bool RepeatStepDue(WLD_Data* d, int32_t onControl) {
    UpdateLxdTicks();
    // At most one count per tick, however often the callback runs within it.
    if (gLexidome.lxdTicks == d->lxdTicks) return false;
    d->lxdTicks = gLexidome.lxdTicks;
    // Off the control the countdown stands still; it goes on when the mouse returns.
    if (onControl == 0) return false;
    // After StartRepeat the count is 1, so the first new tick gives a step. The next comes 10
    // ticks later, and from then on there is one every tick.
    if (--d->ticksTillScroll >= 1) return false;
    d->ticksTillScroll = d->doScrollDelay != 0 ? kFirstRepeatDelay : 1;
    d->doScrollDelay = 0;
    return true;
}

// Call this before handing a held control to its callback; otherwise the countdown left by the
// previous press would go on.
void StartRepeat(WLD_Data* d) {
    UpdateLxdTicks();
    d->lxdTicks = gLexidome.lxdTicks;
    d->ticksTillScroll = 1;
    d->doScrollDelay = 1;
}

bool Pressed(const Rect& r, const Ppoint& pt) { return PointInRect(&pt, &r) != 0; }

}  // namespace

// The one rule for which fields a mode uses: drawing, clicks and validation ask here.
// WLD_SwitchInputFields spells out the same ranges for the Tab key, so change both together. Field
// -1 is offered in no mode.
int32_t WLD_FieldOffered(int32_t mode, int32_t field) {
    switch (mode) {
        case 0: return field >= 0 && field <= 5;
        case 1: return field == 0;
        case 3: return field >= 2 && field <= 5;
        case 2:
        case 4:
        case 5: return field == 4 || field == 5;
        default: return 0;
    }
}

void WLD_Init(WLD_Data* d) {
    CoreSprite** s = d->sprites;
    // activeRadio is added to 41 to pick a sprite, so a stored mode outside 0 to 5 falls back to
    // 0.
    d->activeRadio = gGameOptions.wordListerMode >= 0 && gGameOptions.wordListerMode <= 5
                         ? gGameOptions.wordListerMode
                         : 0;
    CopyText(d->onBoardText, sizeof d->onBoardText, gGameOptions.wordListerOnBoard);
    CopyText(d->prefixText, sizeof d->prefixText, gGameOptions.wordListerPrefix);
    CopyText(d->suffixText, sizeof d->suffixText, gGameOptions.wordListerSuffix);
    CopyText(d->minText, sizeof d->minText, gGameOptions.wordListerMin);
    CopyText(d->maxText, sizeof d->maxText, gGameOptions.wordListerMax);
    const int32_t seat = GetShowingPlayer();
    // For a human seat the rack comes from the game with empty slots closed up: "ca-t--s" becomes
    // "cats". For a computer seat, or none, the stored rack is used.
    if (seat >= 0 && seat < 4 && gLexidome.players[seat].isComputer == 0) {
        char* r = d->yourRackText;
        for (int32_t i = 0; i < 7; ++i)
            if (gLexidome.players[seat].tiles[i] != '-' && gLexidome.players[seat].tiles[i] != '\0')
                *r++ = gLexidome.players[seat].tiles[i];
        *r = '\0';
    } else {
        CopyText(d->yourRackText, sizeof d->yourRackText, gGameOptions.wordListerYourRack);
    }

    d->frameRect = LxdSpriteRect(s[0]);
    d->okRect = LxdSpriteRect(s[12]);
    for (int32_t k = 0; k < 6; ++k) {
        d->textRects[k] = LxdSpriteRect(s[kBoxSprite[k]]);
        d->radioRects[k] = LxdSpriteRect(s[41 + k]);
    }
    d->scrollUpRect = LxdSpriteRect(s[16]);
    d->scrollDownRect = LxdSpriteRect(s[18]);
    d->scrollBarRect = LxdSpriteRect(s[15]);
    Rect list = LxdSpriteRect(s[39]);
    // Sets the list inside its sprite, 2 in from the left, 4 from the top, 4 from the right and 6
    // from the bottom.
    d->displayTextRect = {static_cast<int16_t>(list.left + 2), static_cast<int16_t>(list.top + 4),
                          static_cast<int16_t>(list.right - 4), static_cast<int16_t>(list.bottom - 6)};
    d->foundTextRect = LxdSpriteRect(s[38]);
    d->saveRect = LxdSpriteRect(s[6]);
    d->listRect = LxdSpriteRect(s[3]);
    d->cancelRect = LxdSpriteRect(s[9]);

    // The rack and board boxes take 15 letters, as many as the engine reads;
    // a longer stored text is cut there.
    for (int32_t k = 0; k < 6; ++k) {
        CoreSprite* back = s[kBackSprite[k]];
        // The box is given the field's own buffer, the same one that WLD_ValidateEntries and
        // WLD_StoreOptions read later.
        TBox_Init(&d->tBoxes[k], FieldText(d, k), &d->textRects[k], kFieldMax[k], kFieldCentred[k],
                  kFieldFilter[k], gLexidome.text1Entry12, back, back->x(), back->y());
    }
    // The list lives in a shared global buffer, so other code that writes to it while the dialog
    // is open would overwrite the list.
    d->displayText = gLargeTextBuffer;
    d->displayText[0] = '\0';
    d->displayTextEnd = d->displayText;
    STBox_Init(&d->displayTextBox, d->displayText, &d->displayTextRect, 2, 0, 0, gLexidome.text3Entry12,
               s[39], s[39]->x(), s[39]->y());
    d->numFound = 0;
    std::strcpy(d->foundText, "0");
    STBox_Init(&d->foundTextBox, d->foundText, &d->foundTextRect, 1, 0, 1, gLexidome.text3Entry12, s[29],
               s[29]->x(), s[29]->y());
    // Needs scrollBarRect and the initialised list box, so it cannot move further up.
    WLD_SetScrollBar(d);
    d->activeBox = -1;
    // An empty field gives 0 here; WLD_ValidateEntries replaces both lengths before a run.
    d->minWordLength = std::atoi(d->minText);
    d->maxWordLength = std::atoi(d->maxText);
}

void WLD_Draw(WLD_Data* d) {
    // The frame goes first because everything after it is drawn on top. Only the Show at the end
    // reaches the display, so the dialog appears in one step.
    SpriteBlit(&work, Spr(d, 0));
    CoreSprite* radio = Spr(d, 41 + d->activeRadio);
    SpriteDrawXY(&work, Spr(d, 40), radio->x(), radio->y());
    WLD_ScrollTabDraw(d, 0);
    STBox_Draw(&d->displayTextBox, 0);
    STBox_Draw(&d->foundTextBox, 0);
    for (int32_t k = 0; k < 6; ++k) {
        // A field that the mode does not use gets its cover instead of its text, though the text
        // itself is kept for when the mode changes back.
        if (WLD_FieldOffered(d->activeRadio, k))
            TBox_Draw(&d->tBoxes[k], k == d->activeBox ? gLexidome.textBox.showingCursor : 0, 0);
        else
            DrawOwn(d, kCoverSprite[k]);
    }
    DrawOwn(d, 10);
    Show(d->frameRect);
}

// Call this after any change of the list's text or current row: both the drawing and the hit test
// of the tab use the rectangle set here.
void WLD_SetScrollBar(WLD_Data* d) {
    const int32_t y = TabTopFor(d, d->displayTextBox.currentRow);
    CoreSprite* tab = Spr(d, 20);
    const int16_t left = static_cast<int16_t>(d->scrollBarRect.left + 1);
    d->scrollTabRect = {left, static_cast<int16_t>(y), static_cast<int16_t>(left + tab->width()),
                        static_cast<int16_t>(y + tab->height())};
}

void WLD_ScrollTabDraw(WLD_Data* d, int32_t show) {
    // Drawing the whole bar first wipes the tab from its old place.
    DrawOwn(d, 15);
    SpriteDrawXY(&work, Spr(d, 20), d->scrollTabRect.left, d->scrollTabRect.top);
    if (show != 0) Show(d->scrollBarRect);
}

void WLD_CheckRadios(WLD_Data* d, const Ppoint* pt) {
    for (int32_t k = 0; k < 6; ++k) {
        if (!PointInRect(pt, &d->radioRects[k])) continue;
        d->activeRadio = k;
        // The field being edited is given up only if the new mode covers it, so that typing cannot
        // go into a hidden field.
        if (d->activeBox != -1 && !WLD_FieldOffered(k, d->activeBox)) {
            d->activeBox = -1;
            TBox_ActiveClear();
        }
        WLD_Draw(d);
        return;
    }
}

void WLD_CheckTextRects(WLD_Data* d, const Ppoint* pt) {
    for (int32_t k = 0; k < 6; ++k) {
        if (!PointInRect(pt, &d->textRects[k])) continue;
        if (!WLD_FieldOffered(d->activeRadio, k)) return;
        // The old field is redrawn without its cursor before activeBox changes, or the cursor
        // image would stay behind in it.
        if (d->activeBox != -1) TBox_Draw(&d->tBoxes[d->activeBox], 0, 1);
        d->activeBox = k;
        // A copy, because the call takes a pointer to a changeable point and the caller passes the
        // same point on to WLD_CheckRadios.
        Ppoint p = *pt;
        TBox_CursorPointSetPos(&d->tBoxes[k], &p);
        TBox_ActiveSet(&d->tBoxes[k]);
        TBox_Draw(&d->tBoxes[k], 1, 1);
        return;
    }
}

void WLD_SwitchInputFields(WLD_Data* d) {
    TBox_ActiveDraw(0, 1);
    TBox_ActiveClear();
    // Steps to the next field and wraps within those the mode offers. In mode 3, field 5 leads to
    // 6 and so back to 2; in mode 2, Tab alternates between 4 and 5.
    int32_t next = (d->activeBox < 0 ? 0 : d->activeBox) + 1;
    switch (d->activeRadio) {
        case 0:
            if (next > 5) next = 0;
            break;
        case 1: next = 0; break;
        case 3:
            if (next < 2 || next > 5) next = 2;
            break;
        default:
            if (next < 4 || next > 5) next = 4;
            break;
    }
    d->activeBox = next;
    TBox_ActiveSet(&d->tBoxes[next]);
    TBox_Draw(&d->tBoxes[next], 1, 1);
}

// Enter and Tab return at once as they do their own drawing; the scroll keys share the redraw at
// the end, and other keys do nothing.
void WLD_CheckKey(WLD_Data* d, int32_t key) {
    StaticTextBox* b = &d->displayTextBox;
    switch (key) {
        case 13: WLD_StartListing(d); return;
        case 9: WLD_SwitchInputFields(d); return;
        // A page is one row less than the box shows, so a row stays in view: with 12 rows it moves
        // by 11.
        case 33: STBox_ScrollUp(b, b->rows - 1); break;
        case 34: STBox_ScrollDown(b, b->rows - 1); break;
        // End covers exactly the rows that remain, for instance 40 - 15 = 25, as Home goes back by
        // the current row.
        case 35: STBox_ScrollDown(b, b->rowsToScroll - b->currentRow); break;
        case 36: STBox_ScrollUp(b, b->currentRow); break;
        default: return;
    }
    RedrawList(d);
}

void WLD_ValidateEntries(WLD_Data* d) {
    TBox_ActiveDraw(0, 1);
    TBox_ActiveClear();
    d->activeBox = -1;
    // Both lengths are held within 2 to 15. An empty least becomes 2 and an empty greatest 15;
    // text that is no number reads as 0 and so becomes 2.
    auto clamp = [](int32_t v) { return v < 2 ? 2 : (v > 15 ? 15 : v); };
    const int32_t least = d->minText[0] == '\0' ? 2 : clamp(std::atoi(d->minText));
    int32_t most = d->maxText[0] == '\0' ? 15 : clamp(std::atoi(d->maxText));
    // A greatest length below the least is raised to it: 9 and 5 become 9 and 9.
    if (most < least) most = least;
    // Written back to the fields, so that they show the lengths the listing really uses.
    std::snprintf(d->minText, sizeof d->minText, "%d", static_cast<int>(least));
    std::snprintf(d->maxText, sizeof d->maxText, "%d", static_cast<int>(most));
    d->minWordLength = least;
    d->maxWordLength = most;
    for (int32_t k = 4; k < 6; ++k) {
        TBox_TextSet(&d->tBoxes[k], FieldText(d, k), 1);
        // A covered field keeps its cover.
        if (WLD_FieldOffered(d->activeRadio, k)) TBox_Draw(&d->tBoxes[k], 0, 1);
    }
}

void WLD_StartListing(WLD_Data* d) {
    BeginRun(d, 0);
    GoDoListing(d);
    EndRun(d);
}

// Returns 1 to ask for a stop and 0 to go on. A call without a word only gives the event pump its
// turn.
int32_t WLD_Callback(WLD_Data* d, int32_t hasWord) {
    int32_t stop = 0;
    if (hasWord != 0) {
        d->numFound += 2;
        SetFound(d, 1);
        if (d->saving != 0) {
            // A failed write ends the run, as later entries would leave a gap in the file.
            if (!SaveEntry(d)) stop = 1;
        } else {
            STBox_TextSet(&d->displayTextBox, d->displayText);
            // The list grows on the screen until it is full; then only the
            // count and the scroll bar move.
            if (d->numFound / 2 <= d->displayTextBox.rows) STBox_Draw(&d->displayTextBox, 1);
            WLD_SetScrollBar(d);
            WLD_ScrollTabDraw(d, 1);
            // The limit holds only for the list on the screen, whose text keeps growing; a save
            // empties its text after every entry and runs on.
            if (d->numFound >= kWLDMaxLines) stop = 1;
        }
    }
    if (stop != 0) return 1;
    UpdateLxdTicks();
    if (!TicksPassed(gLexidome.lxdTicks, d->lxdTicks)) return 0;
    // A pump at tick 100 sets the mark to 105, and since the mark itself must have passed, the
    // next comes at 106 at the earliest.
    d->lxdTicks = gLexidome.lxdTicks + kPumpEvery;
    return PumpOneEvent(d);
}

int32_t WLD_EngineCallback(WLD_Query* query, int32_t hasWord) {
    // The cast down holds only if the query is part of a WLD_Data, as it is for the one that
    // WLD_StartListing and WLD_DoSave hand to GoDoListing.
    return WLD_Callback(static_cast<WLD_Data*>(query), hasWord);
}

int32_t WLD_GetSaveFile(WLD_Data* d) {
    char name[kTBoxMaxText + 1] = "";
    int32_t gotOne = 0;
    DoGetFileNameDialog(name, &gotOne);
    // The file name dialog was drawn over this one, so it is redrawn even when no name was given;
    // the same goes for the question below.
    WLD_Draw(d);
    if (gotOne == 0 || name[0] == '\0') return 0;
    int32_t id = 0;
    // This first opening only finds out whether the file exists. It is closed before the question,
    // so declining leaves no file open.
    if (OpenCoreFile(name, &id, 1) != 0) {
        CloseCoreFile(id);
        int32_t yes = 0;
        DoYesNoDialog("fileexis.spr", &yes);
        WLD_Draw(d);
        if (yes == 0) return 0;
    }
    if (OpenCoreFile(name, &id, 6) == 0) return 0;
    d->saveFileID = id;
    return 1;
}

void WLD_DoSave(WLD_Data* d) {
    // The file has to be open before the run starts, because the callback writes to saveFileID
    // from the first word on.
    if (WLD_GetSaveFile(d) == 0) return;
    BeginRun(d, 1);
    GoDoListing(d);
    // A run that was stopped is closed the same way, and the lines written until then stay in the
    // file.
    CloseCoreFile(d->saveFileID);
    d->saving = 0;
    // The list on the screen is empty after a save, so the count goes back to 0 to match it.
    d->numFound = 0;
    SetFound(d, 1);
    EndRun(d);
}

void WLD_ScrollButtonCallback(int32_t buttonIsDown, void* param) {
    WLD_Data* d = static_cast<WLD_Data*>(param);
    if (!RepeatStepDue(d, buttonIsDown)) return;
    // scrollUp was set by the dialog when the button was pressed; one callback serves both
    // buttons.
    if (d->scrollUp != 0)
        STBox_ScrollUp(&d->displayTextBox, 1);
    else
        STBox_ScrollDown(&d->displayTextBox, 1);
    RedrawList(d);
}

void WLD_ScrollBarCallback(int32_t buttonIsDown, void* param) {
    WLD_Data* d = static_cast<WLD_Data*>(param);
    if (!RepeatStepDue(d, buttonIsDown)) return;
    Ppoint pt;
    GetMouseLocation(&pt);
    StaticTextBox* b = &d->displayTextBox;
    // Pages toward the mouse until the tab lies under it, then does nothing more, so a held button
    // does not make the tab jump back and forth.
    if (pt.y < d->scrollTabRect.top)
        STBox_ScrollUp(b, b->rows - 1);
    else if (pt.y >= d->scrollTabRect.bottom)
        STBox_ScrollDown(b, b->rows - 1);
    else
        return;
    RedrawList(d);
}

void WLD_ScrollTabCallback(int32_t, void* param) {
    WLD_Data* d = static_cast<WLD_Data*>(param);
    Ppoint pt;
    GetMouseLocation(&pt);
    // While the mouse is off the bar the list stays where it is, and the drag goes on when it
    // returns.
    if (!PointInRect(&pt, &d->scrollBarRect)) return;
    StaticTextBox* b = &d->displayTextBox;
    // The anchor is how far below its top the tab was gripped. Gripped 10 down with the mouse now
    // at 160, the top should be at 150.
    const int32_t want = pt.y - d->mouseAnchor;
    bool moved = false;
    for (;;) {
        const int32_t top = d->scrollTabRect.top;
        const int32_t row = b->currentRow;
        // Moves a row only if the tab would not pass the wanted place. With tops 6 apart from 100
        // and row 3 at 118, a wish of 133 goes on to row 5 at 130 and stops, as row 6 would be at
        // 136.
        if (want > top && row < b->rowsToScroll && TabTopFor(d, row + 1) <= want) {
            STBox_ScrollDown(b, 1);
        } else if (want < top && row > 0 && TabTopFor(d, row - 1) >= want) {
            STBox_ScrollUp(b, 1);
        } else {
            break;
        }
        // Ends the loop if the box did not move, which would otherwise repeat the same step for
        // ever.
        if (b->currentRow == row) break;
        WLD_SetScrollBar(d);
        moved = true;
    }
    if (!moved) return;
    // Drawn once after all steps, so a fast drag does not paint each row on the way.
    WLD_ScrollTabDraw(d, 1);
    STBox_Draw(b, 1);
}

void WLD_StoreOptions(const WLD_Data* d) {
    // The mode lies within 0 to 5, so it fits the narrower type.
    gGameOptions.wordListerMode = static_cast<int8_t>(d->activeRadio);
    CopyText(gGameOptions.wordListerYourRack, sizeof gGameOptions.wordListerYourRack, d->yourRackText);
    CopyText(gGameOptions.wordListerOnBoard, sizeof gGameOptions.wordListerOnBoard, d->onBoardText);
    CopyText(gGameOptions.wordListerPrefix, sizeof gGameOptions.wordListerPrefix, d->prefixText);
    CopyText(gGameOptions.wordListerSuffix, sizeof gGameOptions.wordListerSuffix, d->suffixText);
    CopyText(gGameOptions.wordListerMin, sizeof gGameOptions.wordListerMin, d->minText);
    CopyText(gGameOptions.wordListerMax, sizeof gGameOptions.wordListerMax, d->maxText);
}

int32_t DoWordListerDialog() {
    WLD_Data data = {};
    int32_t result = LoadADialog("wordlist.spr", kWLD_Images, &data.sprites);
    // Without the sprites there is nothing to draw or unload, so the loader's result goes straight
    // back.
    if (result != 1) return result;
    WLD_Init(&data);
    WLD_Draw(&data);
    bool done = false;
    while (!done) {
        LxdDialogPass([](void* d) { WLD_Draw(static_cast<WLD_Data*>(d)); }, &data);
        if (gKeyPressed != 0) {
            // The text field has the first chance at the key and clears gKeyPressed when it takes
            // it; only a key left over can close the dialog or go to WLD_CheckKey.
            TBox_KeyCheck();
            if (gKeyPressed == 0)
                TBox_ActiveDraw(gLexidome.textBox.showingCursor, 1);
            else if (gKeyPressed == 27)
                done = true;
            else
                WLD_CheckKey(&data, gKeyPressed);
            gKeyPressed = 0;
            gKeyModifier = 0;
        }
        if (done || mouse.pressed == 0) continue;
        // Cleared before the click is handled, so that it is acted on once and clicks made
        // meanwhile count anew.
        mouse.pressed = 0;
        Ppoint pt;
        GetMouseLocation(&pt);
        CoreSprite** s = data.sprites;
        if (Pressed(data.okRect, pt)) {
            if (HandleButton(s[12], s[14], &data.okRect) == 1) done = true;
        } else if (Pressed(data.saveRect, pt)) {
            if (HandleButton(s[6], s[8], &data.saveRect) == 1) WLD_DoSave(&data);
        } else if (Pressed(data.listRect, pt)) {
            if (HandleButton(s[3], s[5], &data.listRect) == 1) {
                TBox_ActiveDraw(0, 1);
                TBox_ActiveClear();
                data.activeBox = -1;
                WLD_StartListing(&data);
            }
        } else if (Pressed(data.scrollUpRect, pt) || Pressed(data.scrollDownRect, pt)) {
            const bool up = Pressed(data.scrollUpRect, pt);
            data.scrollUp = up ? 1 : 0;
            StartRepeat(&data);
            HandleButtonCallback(s[up ? 16 : 18], s[up ? 17 : 19],
                                 up ? &data.scrollUpRect : &data.scrollDownRect,
                                 WLD_ScrollButtonCallback, &data);
        } else if (Pressed(data.scrollTabRect, pt)) {
            // The tab lies on the bar, so it is tested first; the other way round a grip on the
            // tab would count as a click on the bar.
            data.mouseAnchor = pt.y - data.scrollTabRect.top;
            HandleButtonCallback(nullptr, nullptr, &data.scrollTabRect, WLD_ScrollTabCallback, &data);
        } else if (Pressed(data.scrollBarRect, pt)) {
            StartRepeat(&data);
            HandleButtonCallback(nullptr, nullptr, &data.scrollBarRect, WLD_ScrollBarCallback, &data);
        } else {
            // Whatever hit no button may be a field or a radio; both get the same point, and each
            // ignores a point outside its rectangles.
            WLD_CheckTextRects(&data, &pt);
            WLD_CheckRadios(&data, &pt);
        }
    }
    // Reached by OK and by Escape alike, so the entries are remembered either way.
    WLD_StoreOptions(&data);
    UnloadADialog();
    // The text boxes are part of the local data, so none may stay active after the return.
    TBox_ActiveClear();
    LxdRefreshBoard(&data.frameRect, 1);
    return result;
}
