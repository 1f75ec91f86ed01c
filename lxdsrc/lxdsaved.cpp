/*
 * Runs the save and load dialogs on one set of helpers, with the editable flag as the difference
 * between them. InitSlots takes the layout from the loaded sprites and copies the slot names into
 * the dialog's own text; LxdRunDialogLoop then passes keys and clicks to SlotKey and SlotPress,
 * which move the selection or end the dialog. Edits reach gSavedGames only after OK in the save
 * dialog, so Cancel leaves the names there untouched. The load dialog only reports a slot number
 * and loads no game itself.
 */
#include "lxdsrc/lxdsaved.h"

#include <cstring>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdmarks.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/public.h"

namespace {

// Slot names hold letters, digits and blanks.
constexpr int32_t kNameFilter = 2;

// A name of at most 32 characters, terminated, from a field that may lack
// its terminator.
void CopyName(char (&to)[kSlotNameLen + 1], const char* from, size_t fromSize) {
    // A 33-byte field with no terminator yields 32 characters, and the cleared last byte ends the
    // string. The clearing also removes the tail of a longer earlier name. It comes before the
    // copy, so from must not point into to.
    size_t n = strnlen(from, fromSize < kSlotNameLen ? fromSize : kSlotNameLen);
    std::memset(to, 0, sizeof(to));
    std::memcpy(to, from, n);
}

// The state handed through the dialog loop as a void pointer. Only Confirm sets ok, so every other
// way out counts as Cancel.
struct SlotDialog {
    SaGD_Data* data;
    bool editable;  // the save dialog
    bool ok = false;
};

// Needs data->sprites loaded, since every rectangle is read from them.
void InitSlots(SaGD_Data* data, bool editable) {
    CoreSprite** s = data->sprites;
    SpriteBlit(&work, s[0]);
    data->frameRect = LxdSpriteRect(s[0]);
    data->okRect = LxdSpriteRect(s[kSaGD_OkUp]);
    data->cancelRect = LxdSpriteRect(s[kSaGD_CancelUp]);
    LxdSpriteRects(s, kSaGD_NameBacks, 10, data->textBoxRects);
    LxdSpriteRects(s, kSaGD_SlotButtons, 10, data->radioRects);
    AFont* font = editable ? gLexidome.text1Entry12 : gLexidome.text3Entry12;
    for (int32_t i = 0; i < 10; ++i) {
        CopyName(data->text[i], gSavedGames.saveLoadText[i], sizeof(gSavedGames.saveLoadText[i]));
        // Two sprites serve each name: slot 3 has its background and click area in sprite 19 and
        // its text area in sprite 29.
        Rect area = LxdSpriteRect(s[kSaGD_NameAreas + i]);
        CoreSprite* back = s[kSaGD_NameBacks + i];
        // The box edits data->text[i] in place, which is where DoSaveGameDialog reads the names
        // back.
        TBox_Init(&data->tBoxes[i], data->text[i], &area, kSlotNameLen, 0, kNameFilter, font, back,
                  back->x(), back->y());
        TBox_Draw(&data->tBoxes[i], 0, 0);
    }
    data->activeTextArea = 0;
    LxdDrawMark(s, kSaGD_Mark, kSaGD_SlotButtons);
    // The load dialog leaves no box active, so its names are for display only.
    TBox_ActiveSet(editable ? &data->tBoxes[0] : nullptr);
}

// Paints the whole dialog into work, background first, and shows it with one call at the end.
// Confirm uses it to cover the place of the question box.
void DrawSlots(SaGD_Data* data) {
    SpriteBlit(&work, data->sprites[0]);
    for (TextBox& box : data->tBoxes) TBox_Draw(&box, 0, 0);
    LxdDrawMark(data->sprites, kSaGD_Mark, kSaGD_SlotButtons + data->activeTextArea);
    LxdShowRect(&data->frameRect);
}

// Selects a slot; a click on a name (at) also puts the cursor there.
void SelectSlot(SlotDialog* d, int32_t slot, const Ppoint* at) {
    SaGD_Data* data = d->data;
    CoreSprite** s = data->sprites;
    const int32_t old = data->activeTextArea;
    if (slot != old) {
        // Redrawing the old button's own sprite wipes the mark off it before the mark is drawn on
        // the new one.
        LxdDrawOwn(s[kSaGD_SlotButtons + old]);
        if (d->editable) TBox_Draw(&data->tBoxes[old], 0, 0);
    }
    data->activeTextArea = slot;
    if (d->editable) {
        TextBox* box = &data->tBoxes[slot];
        // Choosing the slot that is already selected skips this, so a second click in a name only
        // moves the cursor.
        if (slot != old) TBox_ActiveSet(box);
        if (at != nullptr) TBox_CursorPointSetPos(box, at);
        TBox_Draw(box, 1, 0);
    }
    LxdDrawMark(s, kSaGD_Mark, kSaGD_SlotButtons + slot);
    LxdShowRect(&data->frameRect);
}

// OK in the save dialog: a slot that holds a game is replaced only when the
// player says so; otherwise the dialog goes on, drawn again over the
// question's place.
LxdDialogStep Confirm(SlotDialog* d) {
    // The load dialog passes straight through, even for an empty slot.
    if (d->editable && gSavedGames.games[d->data->activeTextArea].thisSlotUsed != 0) {
        // Starts as no, so the saved game is kept unless the question sets an answer.
        int32_t yes = 0;
        DoYesNoDialog("fileexis.spr", &yes);
        if (yes == 0) {
            DrawSlots(d->data);
            return LxdDialogStep::kGoOn;
        }
    }
    d->ok = true;
    return LxdDialogStep::kDone;
}

LxdDialogStep SlotKey(void* p, int8_t key) {
    SlotDialog* d = static_cast<SlotDialog*>(p);
    // The active text box gets the key before the dialog does. If no key is pending after that,
    // the pass only redraws the cursor.
    TBox_KeyCheck();
    if (gKeyPressed == 0) {
        TBox_ActiveDraw(gLexidome.textBox.showingCursor, 1);
        return LxdDialogStep::kGoOn;
    }
    // Enter confirms, Escape leaves with ok still false, and Tab goes to the next slot, wrapping
    // from 9 to 0.
    if (key == 13) return Confirm(d);
    if (key == 27) return LxdDialogStep::kDone;
    if (key == 9) SelectSlot(d, (d->data->activeTextArea + 1) % 10, nullptr);
    return LxdDialogStep::kGoOn;
}

// A press on OK or Cancel counts only when HandleButton returns 1; otherwise the dialog goes on. A
// slot button selects without placing the cursor, while a click on a name passes its point along.
LxdDialogStep SlotPress(void* p, const Ppoint* pt) {
    SlotDialog* d = static_cast<SlotDialog*>(p);
    SaGD_Data* data = d->data;
    CoreSprite** s = data->sprites;
    if (PointInRect(pt, &data->cancelRect) != 0)
        return HandleButton(s[kSaGD_CancelUp], s[kSaGD_CancelDown], &data->cancelRect) == 1
                   ? LxdDialogStep::kDone
                   : LxdDialogStep::kGoOn;
    if (PointInRect(pt, &data->okRect) != 0) {
        if (HandleButton(s[kSaGD_OkUp], s[kSaGD_OkDown], &data->okRect) != 1)
            return LxdDialogStep::kGoOn;
        return Confirm(d);
    }
    int32_t slot = LxdRectHit(data->radioRects, 10, pt);
    if (slot >= 0) {
        SelectSlot(d, slot, nullptr);
        return LxdDialogStep::kGoOn;
    }
    slot = LxdRectHit(data->textBoxRects, 10, pt);
    if (slot >= 0) SelectSlot(d, slot, pt);
    return LxdDialogStep::kGoOn;
}

void RedrawSlots(void* p) { DrawSlots(static_cast<SlotDialog*>(p)->data); }

// Runs either dialog over its loaded file; true on OK.
bool RunSlots(SaGD_Data* data, bool editable) {
    // Lives on this stack frame, which is enough because the loop returns before d.ok is read.
    SlotDialog d{data, editable};
    LxdRunDialogLoop(&d, RedrawSlots, true, SlotKey, SlotPress);
    LxdCloseDialog(&data->frameRect, true);
    return d.ok;
}

}  // namespace

void SaGD_Init(SaGD_Data* data) { InitSlots(data, true); }
void SaGD_Draw(SaGD_Data* data) { DrawSlots(data); }
void LoGD_Init(LoGD_Data* data) { InitSlots(data, false); }
void LoGD_Draw(LoGD_Data* data) { DrawSlots(data); }

// Returns what LoadADialog gave, so 1 does not mean that a game was saved: Cancel and a failed
// write return 1 as well.
int32_t DoSaveGameDialog() {
    SaGD_Data data = {};
    int32_t result = LoadADialog("savegame.spr", kSaGD_Images, &data.sprites);
    if (result != 1) return result;
    SaGD_Init(&data);
    LxdShowRect(&data.frameRect);
    if (!RunSlots(&data, true)) return result;
    // Every name counts, so a slot renamed before another was chosen keeps
    // its new name.
    for (int32_t i = 0; i < 10; ++i) {
        char(&name)[kSlotNameLen + 1] = gSavedGames.saveLoadText[i];
        CopyName(name, data.text[i], sizeof(data.text[i]));
    }
    // The names and the game have to be in gSavedGames before SaveSavedGames, which writes the
    // whole block.
    SaveLxdGame(data.activeTextArea);
    // The message comes after the file is written: a failed write has shown
    // its box instead.
    if (SaveSavedGames() == 1) {
        DrawLxdMessage("The Game Is Saved", 1);
        DoLxdDelay(60, 1, 1);
    }
    return result;
}

// Callers must test *slot and not just the result: after Cancel the result is 1 and *slot is -1.
int32_t DoLoadGameDialog(int32_t* slot) {
    *slot = -1;
    LoGD_Data data = {};
    int32_t result = LoadADialog("loadgame.spr", kSaGD_Images, &data.sprites);
    if (result != 1) return result;
    LoGD_Init(&data);
    LxdShowRect(&data.frameRect);
    if (RunSlots(&data, false)) *slot = data.activeTextArea;
    return result;
}
