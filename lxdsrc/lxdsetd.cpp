/*
 * Runs five modal settings dialogs, each on a local struct that starts as a copy of fields of
 * gGameOptions. A Do function loads the sprites, lets Init fill the copy and the hit rectangles,
 * draws once and gives LxdRunDialogLoop a redraw, a key handler and a press handler. Of the
 * settings, the handlers change just that struct, so leaving by Cancel needs no undoing. Where
 * there is a Cancel, the ok flag of OkCancel carries the outcome out of the loop. Init must come
 * before Draw, since marks and checks are placed by a sprite index plus the copied value.
 */
#include "lxdsrc/lxdsetd.h"

#include <cstring>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdmarks.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/public.h"

namespace {

// The fallback of ROD_Init. The assert counts the terminator, so the text must be exactly 27
// characters, with '?' for the blank.
constexpr char kDefaultOrder[] = "abcdefghijklmnopqrstuvwxyz?";
static_assert(sizeof(kDefaultOrder) == kUserOrderLen + 1);

// Brings a stored option to 0 or 1. The values are added to sprite indexes or flipped with 1 - v,
// and an option of 5 would flip to -4 instead of 0.
int32_t Flag(int32_t v) { return v != 0 ? 1 : 0; }

LxdDialogStep Done(bool done) { return done ? LxdDialogStep::kDone : LxdDialogStep::kGoOn; }

// Enter is OK and Esc Cancel; every other key is dropped.
struct OkCancel {
    // Stays false after Esc or Cancel; the Do function reads it once the loop has returned.
    bool ok = false;
};

LxdDialogStep OkCancelKey(OkCancel* d, int8_t key) {
    if (key == 13) d->ok = true;
    return Done(key == 13 || key == 27);
}

// The OK and Cancel buttons, tracked; true when the press ended the dialog.
bool OkCancelPress(OkCancel* d, CoreSprite** s, const Rect& okRect, int32_t okUp, const Rect& cancelRect,
                   int32_t cancelUp, const Ppoint* pt, bool* handled) {
    *handled = true;
    // handled stays true for a press on either button, even one that does not end the dialog, so
    // the caller then tries no radios or boxes.
    if (PointInRect(pt, &okRect) != 0) {
        // The pressed image must directly follow the released one in the sprite file, as 11
        // follows 10 for OK in the rack order dialog.
        d->ok = HandleButton(s[okUp], s[okUp + 1], &okRect) == 1;
        return d->ok;
    }
    if (PointInRect(pt, &cancelRect) != 0)
        return HandleButton(s[cancelUp], s[cancelUp + 1], &cancelRect) == 1;
    *handled = false;
    return false;
}

// Looks at exactly 27 characters and stops at the first that has no tile index or was seen before.
// 27 different indexes fill all 27 places, so no tile can be missing; a text starting with "aa"
// fails at its second character.
bool IsPermutation(const char* text) {
    bool seen[27] = {};
    for (int32_t i = 0; i < kUserOrderLen; ++i) {
        int32_t index = LxdTileIndex(text[i]);
        if (index < 0 || seen[index]) return false;
        seen[index] = true;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Rack order

struct RackOrderDialog : OkCancel {
    ROD_Data* data;
};

void ShowOrderBox(ROD_Data* data) { TBox_Draw(&data->userOrder, gLexidome.textBox.showingCursor, 1); }

// Enter and Esc are taken first; other keys go to ROD_CheckKey. That one reads gKeyPressed instead
// of an argument, so the global must still hold the key when the loop calls this handler.
LxdDialogStep RackOrderKey(void* p, int8_t key) {
    RackOrderDialog* d = static_cast<RackOrderDialog*>(p);
    if (key == 13 || key == 27) return OkCancelKey(d, key);
    ROD_CheckKey(d->data);
    return LxdDialogStep::kGoOn;
}

// Tries the buttons, then the four radios, then the order text, and stops at the first that takes
// the press. Moving the text cursor leaves whichOrder as it is.
LxdDialogStep RackOrderPress(void* p, const Ppoint* pt) {
    RackOrderDialog* d = static_cast<RackOrderDialog*>(p);
    ROD_Data* data = d->data;
    bool handled = false;
    bool done = OkCancelPress(d, data->sprites, data->okRect, kROD_OkUp, data->cancelRect, kROD_CancelUp,
                              pt, &handled);
    if (handled) return Done(done);
    int32_t radio = LxdRectHit(data->radioRects, 4, pt);
    if (radio >= 0) {
        // LxdMoveMark needs both the old and the new radio, so whichOrder may change only
        // afterwards: going from 1 to 3 moves the mark from sprite 3 to sprite 5.
        LxdMoveMark(data->sprites, kROD_Mark, kROD_Radios + data->whichOrder, kROD_Radios + radio);
        data->whichOrder = radio;
        LxdShowRect(&data->frameRect);
    } else if (TBox_CursorPointSetPos(&data->userOrder, pt) == 1) {
        ShowOrderBox(data);
    }
    return LxdDialogStep::kGoOn;
}

// ---------------------------------------------------------------------------
// Challenge: no Cancel, and Esc does not close it.

struct ChallengeDialog {
    ChalD_Data* data;
};

LxdDialogStep ChallengeKey(void*, int8_t key) { return Done(key == 13); }

LxdDialogStep ChallengePress(void* p, const Ppoint* pt) {
    ChalD_Data* data = static_cast<ChallengeDialog*>(p)->data;
    CoreSprite** s = data->sprites;
    if (PointInRect(pt, &data->okRect) != 0)
        return Done(HandleButton(s[kChalD_OkUp], s[kChalD_OkDown], &data->okRect) == 1);
    int32_t radio = LxdRectHit(data->radioRects, 2, pt);
    if (radio >= 0) {
        LxdMoveMark(s, kChalD_Mark, kChalD_Radios + data->penalty, kChalD_Radios + radio);
        data->penalty = radio;
        LxdShowRect(&data->frameRect);
    }
    return LxdDialogStep::kGoOn;
}

// ---------------------------------------------------------------------------
// Music

struct MusicDialog : OkCancel {
    MuD_Data* data;
};

LxdDialogStep MusicKey(void* p, int8_t key) { return OkCancelKey(static_cast<MusicDialog*>(p), key); }

LxdDialogStep MusicPress(void* p, const Ppoint* pt) {
    MusicDialog* d = static_cast<MusicDialog*>(p);
    MuD_Data* data = d->data;
    CoreSprite** s = data->sprites;
    bool handled = false;
    bool done = OkCancelPress(d, s, data->okRect, kMuD_OkUp, data->cancelRect, kMuD_CancelUp, pt,
                              &handled);
    if (handled) return Done(done);
    int32_t radio = LxdRectHit(data->onOffRadioRects, 2, pt);
    if (radio >= 0) {
        LxdMoveMark(s, kMuD_Mark, kMuD_OnOffRadios + data->playTunes, kMuD_OnOffRadios + radio);
        data->playTunes = static_cast<int8_t>(radio);
        LxdShowRect(&data->frameRect);
        return LxdDialogStep::kGoOn;
    }
    radio = LxdRectHit(data->tuneRadioRects, 2, pt);
    if (radio >= 0) {
        // The other list brings its own face with the other tunes' names.
        data->showOriginal = static_cast<int8_t>(radio);
        // Has to be set before MuD_Draw, which reads the ten states to show from tuneOffset on.
        data->tuneOffset = radio == 1 ? 10 : 0;
        MuD_Draw(data);
        return LxdDialogStep::kGoOn;
    }
    int32_t box = LxdRectHit(data->checkBoxRects, 10, pt);
    if (box >= 0) {
        // The ten boxes stand for twenty entries: box 4 is entry 4 with the first list and entry
        // 14 with the second. Both halves live in tunesToPlay, so ticks survive a switch of lists.
        int8_t& tune = data->tunesToPlay[data->tuneOffset + box];
        tune = static_cast<int8_t>(tune != 0 ? 0 : 1);
        LxdDrawCheck(s, kMuD_Check, kMuD_Boxes + box, tune);
        LxdShowRect(&data->frameRect);
    }
    return LxdDialogStep::kGoOn;
}

// ---------------------------------------------------------------------------
// Sounds

struct SoundsDialog : OkCancel {
    SndD_Data* data;
};

// Entry i belongs to check box i on the face and to soundCheckBoxes[i]. SndD_Init reads and
// DoSoundsDialog writes through this one table, so a changed order would tie the boxes to other
// options in both directions.
int8_t GameOptions::*const kSoundOptions[9] = {
    &GameOptions::soundThunder,     &GameOptions::soundBingo,
    &GameOptions::soundBlowAway,    &GameOptions::soundNovas,
    &GameOptions::soundTileOnBoard, &GameOptions::soundTileOnRack,
    &GameOptions::soundButton,      &GameOptions::soundNetTurnNotification,
    &GameOptions::soundChatBells,
};

LxdDialogStep SoundsKey(void* p, int8_t key) { return OkCancelKey(static_cast<SoundsDialog*>(p), key); }

LxdDialogStep SoundsPress(void* p, const Ppoint* pt) {
    SoundsDialog* d = static_cast<SoundsDialog*>(p);
    SndD_Data* data = d->data;
    CoreSprite** s = data->sprites;
    bool handled = false;
    bool done = OkCancelPress(d, s, data->okRect, kSndD_OkUp, data->cancelRect, kSndD_CancelUp, pt,
                              &handled);
    if (handled) return Done(done);
    int32_t radio = LxdRectHit(data->radioRects, 2, pt);
    if (radio >= 0) {
        LxdMoveMark(s, kSndD_Mark, kSndD_Radios + data->soundsOff, kSndD_Radios + radio);
        data->soundsOff = radio;
        LxdShowRect(&data->frameRect);
        return LxdDialogStep::kGoOn;
    }
    int32_t box = LxdRectHit(data->checkBoxRects, 9, pt);
    if (box >= 0) {
        data->soundCheckBoxes[box] = 1 - data->soundCheckBoxes[box];
        LxdDrawCheck(s, kSndD_Check, kSndD_Boxes + box, data->soundCheckBoxes[box]);
        LxdShowRect(&data->frameRect);
    }
    return LxdDialogStep::kGoOn;
}

// ---------------------------------------------------------------------------
// Multi-player options

struct MultiDialog : OkCancel {
    MultiD_Data* data;
};

int8_t GameOptions::*const kMultiOptions[5] = {
    &GameOptions::multiDefinitions, &GameOptions::multiWordLister,   &GameOptions::multiHint,
    &GameOptions::multiTimePenalty, &GameOptions::multiPhonyPenalty,
};

LxdDialogStep MultiKey(void* p, int8_t key) { return OkCancelKey(static_cast<MultiDialog*>(p), key); }

LxdDialogStep MultiPress(void* p, const Ppoint* pt) {
    MultiDialog* d = static_cast<MultiDialog*>(p);
    MultiD_Data* data = d->data;
    CoreSprite** s = data->sprites;
    bool handled = false;
    bool done = OkCancelPress(d, s, data->okRect, kMultiD_OkUp, data->cancelRect, kMultiD_CancelUp, pt,
                              &handled);
    if (handled) return Done(done);
    int32_t box = LxdRectHit(data->checkBoxRects, 5, pt);
    if (box >= 0) {
        data->checkBoxes[box] = 1 - data->checkBoxes[box];
        LxdDrawCheck(s, kMultiD_Check, kMultiD_Boxes + box, data->checkBoxes[box]);
        LxdShowRect(&data->frameRect);
    }
    return LxdDialogStep::kGoOn;
}

}  // namespace

// Turns the text inside out: gTileOrder is indexed by tile and holds the place in the text. For a
// text starting "ea", the entry of e becomes 0 and that of a becomes 1. The check runs before the
// first write, so a refused text leaves no half-filled table.
bool LxdTileOrderFromText(const char* text) {
    if (!IsPermutation(text)) return false;
    for (int32_t i = 0; i < kUserOrderLen; ++i) gTileOrder[LxdTileIndex(text[i])] = i;
    return true;
}

// ---------------------------------------------------------------------------
// Rack order

void ROD_Init(ROD_Data* data) {
    const GameOptions& o = gGameOptions;
    data->whichOrder = LxdChoiceIn(o.rackOrder, 4, 0);
    // The order comes from the options file: only a whole permutation is
    // taken, or the box could never hold every tile again.
    std::memset(data->userOrderText, 0, sizeof(data->userOrderText));
    // Copies 27 bytes without a terminator; the zero left by the memset in the last byte ends the
    // text for strchr in ROD_CheckKey.
    std::memcpy(data->userOrderText, o.userTileOrder, kUserOrderLen);
    // The fallback goes into the copy, so a bad stored order is replaced in the options only when
    // the dialog ends with OK.
    if (!IsPermutation(data->userOrderText))
        std::memcpy(data->userOrderText, kDefaultOrder, kUserOrderLen);
    CoreSprite** s = data->sprites;
    data->frameRect = LxdSpriteRect(s[0]);
    data->okRect = LxdSpriteRect(s[kROD_OkUp]);
    data->cancelRect = LxdSpriteRect(s[kROD_CancelUp]);
    data->userOrderRect = LxdSpriteRect(s[kROD_OrderArea]);
    LxdSpriteRects(s, kROD_Radios, 4, data->radioRects);
    CoreSprite* back = s[kROD_OrderBack];
    // The box gets userOrderText itself, and DoRackOrderDialog later saves from that array without
    // asking the box for its text.
    TBox_Init(&data->userOrder, data->userOrderText, &data->userOrderRect, kUserOrderLen, 1, 3,
              gLexidome.text1Entry12, back, back->x(), back->y());
    // Needed for the branch of ROD_CheckKey that calls TBox_KeyCheck, a call that names no box.
    TBox_ActiveSet(&data->userOrder);
}

void ROD_Draw(ROD_Data* data) {
    SpriteBlit(&work, data->sprites[0]);
    LxdDrawMark(data->sprites, kROD_Mark, kROD_Radios + data->whichOrder);
    TBox_Draw(&data->userOrder, 0, 0);
}

// Works out the new cursor place first, then deletes the character where it stands and inserts it
// there. The text has 27 characters before and after, so it can be reordered but not shortened;
// keys outside the two groups below are dropped.
void ROD_CheckKey(ROD_Data* data) {
    TextBox* box = &data->userOrder;
    const int8_t key = gKeyPressed;
    if ((key >= 'a' && key <= 'z') || key == '?') {
        const char* at = std::strchr(data->userOrderText, key);
        // One past the index of the character, so 'c' at index 2 gives 3. The 1 for a missing
        // character is a mere fallback, as a whole permutation holds every key accepted here.
        int32_t p = at != nullptr ? static_cast<int32_t>(at - data->userOrderText) + 1 : 1;
        int32_t k = TBox_CursorGetPos(box);
        // Deleting a character before the cursor pulls the rest one place left. With p at 3, a
        // cursor at 5 has to go to 4, while a cursor at 1 stays at 1.
        if (p <= k) --k;
        TBox_CursorSetPos(box, p);
        // The delete comes before the insert because the box is set up for 27 characters and is
        // already full.
        TBox_TextCharDelete(box);
        TBox_CursorSetPos(box, k);
        TBox_TextCharInsert(box, key);
        ShowOrderBox(data);
    } else if (key >= 28 && key <= 31) {
        TBox_KeyCheck();
        ShowOrderBox(data);
    }
}

// Loads, shows and runs the dialog, then saves. A failed load returns before anything is drawn, so
// there is nothing to close; the result tells whether the file opened, not whether the player
// chose OK.
int32_t DoRackOrderDialog() {
    ROD_Data data = {};
    int32_t result = LoadADialog("rackordr.spr", kROD_Images, &data.sprites);
    if (result != 1) return result;
    ROD_Init(&data);
    ROD_Draw(&data);
    LxdShowRect(&data.frameRect);
    RackOrderDialog d;
    d.data = &data;
    LxdRunDialogLoop(
        &d,
        [](void* p) {
            ROD_Data* r = static_cast<RackOrderDialog*>(p)->data;
            ROD_Draw(r);
            LxdShowRect(&r->frameRect);
        },
        true, RackOrderKey, RackOrderPress);
    LxdCloseDialog(&data.frameRect, true);
    if (d.ok) {
        GameOptions& o = gGameOptions;
        o.rackOrder = static_cast<int8_t>(data.whichOrder);
        std::memcpy(o.userTileOrder, data.userOrderText, kUserOrderLen);
        o.userTileOrder[kUserOrderLen] = '\0';
        // Brings gTileOrder in step with the saved text at once, even when whichOrder is one of
        // the other three choices.
        LxdTileOrderFromText(o.userTileOrder);
    }
    return result;
}

// ---------------------------------------------------------------------------
// Challenge

void ChalD_Init(ChalD_Data* data) {
    data->penalty = LxdChoiceIn(gGameOptions.noPenaltyChallenge, 2, 1);
    CoreSprite** s = data->sprites;
    data->frameRect = LxdSpriteRect(s[0]);
    data->okRect = LxdSpriteRect(s[kChalD_OkUp]);
    LxdSpriteRects(s, kChalD_Radios, 2, data->radioRects);
}

void ChalD_Draw(ChalD_Data* data) {
    SpriteBlit(&work, data->sprites[0]);
    LxdDrawMark(data->sprites, kChalD_Mark, kChalD_Radios + data->penalty);
    LxdShowRect(&data->frameRect);
}

int32_t DoChallengeDialog() {
    ChalD_Data data = {};
    int32_t result = LoadADialog("challeng.spr", kChalD_Images, &data.sprites);
    if (result != 1) return result;
    ChalD_Init(&data);
    ChalD_Draw(&data);
    ChallengeDialog d{&data};
    LxdRunDialogLoop(
        &d, [](void* p) { ChalD_Draw(static_cast<ChallengeDialog*>(p)->data); }, true, ChallengeKey,
        ChallengePress);
    gGameOptions.noPenaltyChallenge = static_cast<int8_t>(data.penalty);
    LxdCloseDialog(&data.frameRect, false);
    return result;
}

// ---------------------------------------------------------------------------
// Music

void MuD_Init(MuD_Data* data) {
    const GameOptions& o = gGameOptions;
    data->playTunes = static_cast<int8_t>(Flag(o.playTunes));
    // The radio is the inverse of the option: a stored 0 gives radio 1, offset 10 and the second
    // face. DoMusicDialog turns it round again when saving.
    data->showOriginal = static_cast<int8_t>(o.showOriginal == 0 ? 1 : 0);
    data->tuneOffset = data->showOriginal == 1 ? 10 : 0;
    for (int32_t i = 0; i < 20; ++i) data->tunesToPlay[i] = static_cast<int8_t>(Flag(o.tunesToPlay[i]));
    CoreSprite** s = data->sprites;
    data->frameRect = LxdSpriteRect(s[0]);
    data->okRect = LxdSpriteRect(s[kMuD_OkUp]);
    data->cancelRect = LxdSpriteRect(s[kMuD_CancelUp]);
    LxdSpriteRects(s, kMuD_OnOffRadios, 2, data->onOffRadioRects);
    LxdSpriteRects(s, kMuD_ListRadios, 2, data->tuneRadioRects);
    LxdSpriteRects(s, kMuD_Boxes, 10, data->checkBoxRects);
}

// Redraws the whole dialog from the struct, so it also serves a change of list. showOriginal picks
// the face and the list mark, tuneOffset the ten states, and the two must agree: 0 with 0, or 1
// with 10.
void MuD_Draw(MuD_Data* data) {
    CoreSprite** s = data->sprites;
    SpriteBlit(&work, s[data->showOriginal == 1 ? kMuD_SecondFace : 0]);
    LxdDrawMark(s, kMuD_Mark, kMuD_OnOffRadios + data->playTunes);
    LxdDrawMark(s, kMuD_Mark, kMuD_ListRadios + data->showOriginal);
    for (int32_t i = 0; i < 10; ++i)
        LxdDrawCheck(s, kMuD_Check, kMuD_Boxes + i, data->tunesToPlay[data->tuneOffset + i]);
    LxdShowRect(&data->frameRect);
}

int32_t DoMusicDialog() {
    MuD_Data data = {};
    int32_t result = LoadADialog("music.spr", kMuD_Images, &data.sprites);
    if (result != 1) return result;
    MuD_Init(&data);
    MuD_Draw(&data);
    MusicDialog d;
    d.data = &data;
    LxdRunDialogLoop(
        &d, [](void* p) { MuD_Draw(static_cast<MusicDialog*>(p)->data); }, true, MusicKey, MusicPress);
    LxdCloseDialog(&data.frameRect, false);
    if (d.ok) {
        // The music itself is started by the rotation and stopped by the menu
        // command.
        GameOptions& o = gGameOptions;
        o.playTunes = data.playTunes;
        // Undoes the inversion of MuD_Init, so opening the dialog and pressing OK keeps the
        // choice; a stored value other than 0 or 1 comes back as 1.
        o.showOriginal = static_cast<int8_t>(data.showOriginal == 1 ? 0 : 1);
        std::memcpy(o.tunesToPlay, data.tunesToPlay, sizeof(o.tunesToPlay));
    }
    return result;
}

// ---------------------------------------------------------------------------
// Sounds

void SndD_Init(SndD_Data* data) {
    const GameOptions& o = gGameOptions;
    data->soundsOff = Flag(o.soundOff);
    for (int32_t i = 0; i < 9; ++i) data->soundCheckBoxes[i] = Flag(o.*kSoundOptions[i]);
    CoreSprite** s = data->sprites;
    data->frameRect = LxdSpriteRect(s[0]);
    data->okRect = LxdSpriteRect(s[kSndD_OkUp]);
    data->cancelRect = LxdSpriteRect(s[kSndD_CancelUp]);
    LxdSpriteRects(s, kSndD_Radios, 2, data->radioRects);
    LxdSpriteRects(s, kSndD_Boxes, 9, data->checkBoxRects);
}

void SndD_Draw(SndD_Data* data) {
    CoreSprite** s = data->sprites;
    SpriteBlit(&work, s[0]);
    LxdDrawMark(s, kSndD_Mark, kSndD_Radios + data->soundsOff);
    for (int32_t i = 0; i < 9; ++i)
        LxdDrawCheck(s, kSndD_Check, kSndD_Boxes + i, data->soundCheckBoxes[i]);
    LxdShowRect(&data->frameRect);
}

int32_t DoSoundsDialog() {
    SndD_Data data = {};
    int32_t result = LoadADialog("sounds.spr", kSndD_Images, &data.sprites);
    if (result != 1) return result;
    SndD_Init(&data);
    SndD_Draw(&data);
    SoundsDialog d;
    d.data = &data;
    LxdRunDialogLoop(
        &d, [](void* p) { SndD_Draw(static_cast<SoundsDialog*>(p)->data); }, true, SoundsKey,
        SoundsPress);
    LxdCloseDialog(&data.frameRect, false);
    if (d.ok) {
        GameOptions& o = gGameOptions;
        o.soundOff = static_cast<int8_t>(data.soundsOff);
        // The boxes are saved at either setting of the main radio, so the single choices are still
        // there when the sounds come on again.
        for (int32_t i = 0; i < 9; ++i)
            o.*kSoundOptions[i] = static_cast<int8_t>(data.soundCheckBoxes[i]);
    }
    return result;
}

// ---------------------------------------------------------------------------
// Multi-player options

void MultiD_Init(MultiD_Data* data) {
    for (int32_t i = 0; i < 5; ++i) data->checkBoxes[i] = Flag(gGameOptions.*kMultiOptions[i]);
    CoreSprite** s = data->sprites;
    data->frameRect = LxdSpriteRect(s[0]);
    data->okRect = LxdSpriteRect(s[kMultiD_OkUp]);
    data->cancelRect = LxdSpriteRect(s[kMultiD_CancelUp]);
    LxdSpriteRects(s, kMultiD_Boxes, 5, data->checkBoxRects);
}

void MultiD_Draw(MultiD_Data* data) {
    CoreSprite** s = data->sprites;
    SpriteBlit(&work, s[0]);
    for (int32_t i = 0; i < 5; ++i)
        LxdDrawCheck(s, kMultiD_Check, kMultiD_Boxes + i, data->checkBoxes[i]);
    LxdShowRect(&data->frameRect);
}

// The sprites have to load before MultiD_Init, which takes the rectangles from them. Cancel and OK
// give the same return value.
int32_t DoMultiOptsDialog() {
    MultiD_Data data = {};
    int32_t result = LoadADialog("mpopts.spr", kMultiD_Images, &data.sprites);
    if (result != 1) return result;
    MultiD_Init(&data);
    MultiD_Draw(&data);
    MultiDialog d;
    d.data = &data;
    LxdRunDialogLoop(
        &d, [](void* p) { MultiD_Draw(static_cast<MultiDialog*>(p)->data); }, true, MultiKey,
        MultiPress);
    LxdCloseDialog(&data.frameRect, false);
    if (d.ok)
        for (int32_t i = 0; i < 5; ++i)
            gGameOptions.*kMultiOptions[i] = static_cast<int8_t>(data.checkBoxes[i]);
    return result;
}
