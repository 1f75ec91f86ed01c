/*
 * Runs three modal option dialogs, each over a record that holds the sprites, the hit rectangles
 * and the values being edited. Once the sprites are loaded, the Init function takes the rectangles
 * from them and sets the values up, Draw paints everything, and LxdRunDialogLoop hands keys and
 * presses to two handlers until one returns kDone. The handlers for graphics and general
 * preferences change the record alone, and the options are stored after the loop. The timers
 * handlers store the option themselves, since closing by Cancel must leave it as it was.
 */
#include "lxdsrc/lxdgrafd.h"

#include <cstring>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdmarks.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdui.h"

namespace {

// The options behind the check boxes, in the order of their sprites.
int8_t GameOptions::*const kGrafOptions[5] = {
    &GameOptions::flashToGold, &GameOptions::tileNovas,   &GameOptions::perimTileAni,
    &GameOptions::bingoAni,    &GameOptions::tileCrumble,
};
// Entry i belongs to prefCheckBoxes[i] and to sprite kPD_Boxes + i. PD_Init reads and DoPrefDialog
// stores through this one table, so its order may change only together with the sprites.
int8_t GameOptions::*const kPrefOptions[5] = {
    &GameOptions::showCurrentScore,  &GameOptions::autoPickTiles,   &GameOptions::orderRackTiles,
    &GameOptions::showKivraMessages, &GameOptions::showKivrasTiles,
};

constexpr int32_t kBackgrounds = 5;
constexpr int32_t kSpeeds = 4;
constexpr int32_t kDefaultSpeed = 1;

// The boxes are toggled with 1 - v, which works for 0 and 1 alone: a stored 5 would become -4,
// still set, and no press could clear it.
int32_t Flag(int32_t v) { return v != 0 ? 1 : 0; }

// The face, the mark at the chosen radio and the five boxes, as both the
// graphics and the general dialog draw them.
void DrawMarksAndBoxes(CoreSprite** s, int32_t mark, int32_t radios, int32_t choice, int32_t tick,
                       int32_t boxes, const int32_t (&checked)[5]) {
    // The face goes down first and wipes the marks of the last drawing. All this lands in work,
    // and the caller brings it to the screen.
    SpriteBlit(&work, s[0]);
    // The choice is added to a sprite index, so it must already be in range: background 3 puts the
    // mark at sprite 8 + 3 = 11.
    LxdDrawMark(s, mark, radios + choice);
    for (int32_t i = 0; i < 5; ++i) LxdDrawCheck(s, tick, boxes + i, checked[i]);
}

// ---------------------------------------------------------------------------

LxdDialogStep GrafKey(void*, int8_t key) {
    // Escape goes on as well, because these two dialogs have no way to leave without keeping the
    // changes.
    return key == 13 ? LxdDialogStep::kDone : LxdDialogStep::kGoOn;
}

LxdDialogStep GrafPress(void* d, const Ppoint* pt) {
    GD_Data* data = static_cast<GD_Data*>(d);
    CoreSprite** s = data->sprites;
    if (PointInRect(pt, &data->okRect) != 0)
        return HandleButton(s[kGD_OkUp], s[kGD_OkDown], &data->okRect) == 1 ? LxdDialogStep::kDone
                                                                            : LxdDialogStep::kGoOn;
    int32_t radio = LxdRectHit(data->radioRects, kBackgrounds, pt);
    if (radio >= 0) {
        data->whichBackground = radio;
        GD_Draw(data);
        return LxdDialogStep::kGoOn;
    }
    int32_t box = LxdRectHit(data->checkBoxRects, 5, pt);
    if (box >= 0) {
        data->grafCheckBoxes[box] = 1 - data->grafCheckBoxes[box];
        GD_Draw(data);
    }
    return LxdDialogStep::kGoOn;
}

LxdDialogStep PrefPress(void* d, const Ppoint* pt) {
    PD_Data* data = static_cast<PD_Data*>(d);
    CoreSprite** s = data->sprites;
    if (PointInRect(pt, &data->okRect) != 0)
        return HandleButton(s[kPD_OkUp], s[kPD_OkDown], &data->okRect) == 1 ? LxdDialogStep::kDone
                                                                            : LxdDialogStep::kGoOn;
    int32_t radio = LxdRectHit(data->radioRects, 5, pt);
    // The fifth radio lies under OK, which took the press already.
    if (radio >= 0 && radio < kSpeeds) {
        data->kivraSpeed = radio;
        PD_Draw(data);
        return LxdDialogStep::kGoOn;
    }
    int32_t box = LxdRectHit(data->checkBoxRects, 5, pt);
    if (box >= 0) {
        data->prefCheckBoxes[box] = 1 - data->prefCheckBoxes[box];
        PD_Draw(data);
    }
    return LxdDialogStep::kGoOn;
}

// The option says the opposite of the record: timed, 1, is stored as inactive 0. TimD_Init turns
// it round again.
void StoreTimer(const TimD_Data* data) {
    gGameOptions.gameTimerInactive = static_cast<int8_t>(1 - data->lxdGameTimer);
}

// Both keys close with kDone and the caller cannot tell them apart, so Enter has to store before
// it returns.
LxdDialogStep TimersKey(void* d, int8_t key) {
    if (key == 13) {
        StoreTimer(static_cast<TimD_Data*>(d));
        return LxdDialogStep::kDone;
    }
    return key == 27 ? LxdDialogStep::kDone : LxdDialogStep::kGoOn;
}

LxdDialogStep TimersPress(void* d, const Ppoint* pt) {
    TimD_Data* data = static_cast<TimD_Data*>(d);
    CoreSprite** s = data->sprites;
    if (PointInRect(pt, &data->okRect) != 0) {
        if (HandleButton(s[kTimD_OkUp], s[kTimD_OkDown], &data->okRect) != 1)
            return LxdDialogStep::kGoOn;
        StoreTimer(data);
        return LxdDialogStep::kDone;
    }
    if (PointInRect(pt, &data->cancelRect) != 0)
        return HandleButton(s[kTimD_CancelUp], s[kTimD_CancelDown], &data->cancelRect) == 1
                   ? LxdDialogStep::kDone
                   : LxdDialogStep::kGoOn;
    int32_t radio = LxdRectHit(data->gTRadioRects, 2, pt);
    if (radio >= 0) {
        // The old choice is still needed here to find the mark's present place, so the field
        // changes afterwards. Going from timed to untimed moves the mark from sprite 2 to sprite
        // 1.
        LxdMoveMark(s, kTimD_Mark, kTimD_Radios + data->lxdGameTimer, kTimD_Radios + radio);
        data->lxdGameTimer = radio;
        LxdShowRect(&data->frameRect);
    }
    return LxdDialogStep::kGoOn;
}

}  // namespace

// ---------------------------------------------------------------------------
// Graphics

void GD_Init(GD_Data* data) {
    CoreSprite** s = data->sprites;
    data->frameRect = LxdSpriteRect(s[0]);
    data->okRect = LxdSpriteRect(s[kGD_OkUp]);
    LxdSpriteRects(s, kGD_Boxes, 5, data->checkBoxRects);
    LxdSpriteRects(s, kGD_Radios, kBackgrounds, data->radioRects);
    // The caller's values come from the options file.
    data->whichBackground = LxdChoiceIn(data->whichBackground, kBackgrounds, 0);
    for (int32_t& v : data->grafCheckBoxes) v = Flag(v);
}

void GD_Draw(GD_Data* data) {
    DrawMarksAndBoxes(data->sprites, kGD_Mark, kGD_Radios, data->whichBackground, kGD_Tick, kGD_Boxes,
                      data->grafCheckBoxes);
    LxdShowRect(&data->frameRect);
}

int32_t DoGrafDialog(GD_Data* data) {
    int32_t result = LoadADialog("graphics.spr", kGD_Images, &data->sprites);
    if (result != 1) return result;
    GD_Init(data);
    GD_Draw(data);
    LxdRunDialogLoop(
        data, [](void* d) { GD_Draw(static_cast<GD_Data*>(d)); }, true, GrafKey, GrafPress);
    LxdCloseDialog(&data->frameRect, false);
    return result;
}

void DoGraphicsFromOptions() {
    GameOptions& o = gGameOptions;
    GD_Data data = {};
    for (int32_t i = 0; i < 5; ++i) data.grafCheckBoxes[i] = o.*kGrafOptions[i];
    data.whichBackground = o.whichBackground;
    // Taken from the option as stored, not from the record, which GD_Init may correct. A stored
    // number that had to be corrected therefore counts as a new picture.
    const int32_t before = o.whichBackground;
    if (DoGrafDialog(&data) != 1) return;
    // No Cancel: whatever the dialog shows when it closes counts.
    for (int32_t i = 0; i < 5; ++i) o.*kGrafOptions[i] = static_cast<int8_t>(data.grafCheckBoxes[i]);
    o.whichBackground = static_cast<int8_t>(data.whichBackground);
    if (o.whichBackground == before) return;
    // The wait notice below takes over the message line, so its present text is copied to be put
    // back after the redraw.
    char saved[sizeof(gLexidome.messageArea)];
    std::memcpy(saved, gLexidome.messageArea, sizeof(saved));
    saved[sizeof(saved) - 1] = '\0';
    DrawLxdMessage("Redrawing Board   Please Wait", 1);
    RedrawLexidomeBoard(1);
    if (saved[0] != '\0')
        DrawLxdMessage(saved, 1);
    else
        ClearLxdMessage(1);
}

// ---------------------------------------------------------------------------
// General preferences

void PD_Init(PD_Data* data) {
    const GameOptions& o = gGameOptions;
    for (int32_t i = 0; i < 5; ++i) data->prefCheckBoxes[i] = Flag(o.*kPrefOptions[i]);
    data->kivraSpeed = LxdChoiceIn(o.kivraSpeed, kSpeeds, kDefaultSpeed);
    CoreSprite** s = data->sprites;
    data->frameRect = LxdSpriteRect(s[0]);
    data->okRect = LxdSpriteRect(s[kPD_OkUp]);
    LxdSpriteRects(s, kPD_Boxes, 5, data->checkBoxRects);
    LxdSpriteRects(s, kPD_Radios, 5, data->radioRects);
}

void PD_Draw(PD_Data* data) {
    DrawMarksAndBoxes(data->sprites, kPD_Mark, kPD_Radios, data->kivraSpeed, kPD_Tick, kPD_Boxes,
                      data->prefCheckBoxes);
    LxdShowRect(&data->frameRect);
}

int32_t DoPrefDialog(PD_Data* data) {
    int32_t result = LoadADialog("genpref.spr", kPD_Images, &data->sprites);
    if (result != 1) return result;
    PD_Init(data);
    PD_Draw(data);
    LxdRunDialogLoop(
        data, [](void* d) { PD_Draw(static_cast<PD_Data*>(d)); }, true, GrafKey, PrefPress);
    // The record is stored whichever way the loop ended; after a failed load this is not reached
    // and the options stay.
    GameOptions& o = gGameOptions;
    for (int32_t i = 0; i < 5; ++i) o.*kPrefOptions[i] = static_cast<int8_t>(data->prefCheckBoxes[i]);
    o.kivraSpeed = static_cast<int8_t>(data->kivraSpeed);
    LxdCloseDialog(&data->frameRect, false);
    return result;
}

// ---------------------------------------------------------------------------
// Timers

void TimD_Init(TimD_Data* data) {
    // Any nonzero option counts as untimed, so the record holds just 0 or 1 and can pick one of
    // the two radios.
    data->lxdGameTimer = gGameOptions.gameTimerInactive == 0 ? 1 : 0;
    CoreSprite** s = data->sprites;
    data->frameRect = LxdSpriteRect(s[0]);
    data->okRect = LxdSpriteRect(s[kTimD_OkUp]);
    data->cancelRect = LxdSpriteRect(s[kTimD_CancelUp]);
    LxdSpriteRects(s, kTimD_Radios, 2, data->gTRadioRects);
}

// Needed once, at opening: the loop gets no redraw function, and later changes of the mark are
// drawn by TimersPress.
void TimD_Draw(TimD_Data* data) {
    SpriteBlit(&work, data->sprites[0]);
    LxdDrawMark(data->sprites, kTimD_Mark, kTimD_Radios + data->lxdGameTimer);
    LxdShowRect(&data->frameRect);
}

// The result tells only whether the dialog could be loaded; OK and Cancel both return 1.
int32_t DoTimersDialog() {
    TimD_Data data = {};
    int32_t result = LoadADialog("timers.spr", kTimD_Images, &data.sprites);
    if (result != 1) return result;
    TimD_Init(&data);
    TimD_Draw(&data);
    // While it is open the clocks, the music and the remote seats wait.
    LxdRunDialogLoop(&data, nullptr, false, TimersKey, TimersPress);
    LxdCloseDialog(&data.frameRect, false);
    return result;
}
