/*
 * Draws the choices of the settings dialogs and turns keys and presses into handler calls. Sprite
 * positions serve both drawing and hit testing, so a control's picture and its press area stay
 * together. Marks and boxes are drawn into work only, and a change reaches the window once
 * LxdShowRect or a redraw copies it.
 */
#include "lxdsrc/lxdmarks.h"

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

void LxdSpriteRects(CoreSprite** sprites, int32_t first, int32_t count, Rect* rects) {
    for (int32_t i = 0; i < count; ++i) rects[i] = LxdSpriteRect(sprites[first + i]);
}

int32_t LxdRectHit(const Rect* rects, int32_t count, const Ppoint* pt) {
    // Where rectangles overlap, the lowest index wins.
    for (int32_t i = 0; i < count; ++i)
        if (PointInRect(pt, &rects[i]) != 0) return i;
    return -1;
}

int32_t LxdChoiceIn(int32_t value, int32_t count, int32_t fallback) {
    // With count 3, the values 0 to 2 pass and both -1 and 3 give fallback, which is itself not
    // checked.
    return value >= 0 && value < count ? value : fallback;
}

void LxdDrawOwn(CoreSprite* sprite) {
    if (sprite != nullptr) SpriteDrawXY(&work, sprite, sprite->x(), sprite->y());
}

void LxdDrawMark(CoreSprite** sprites, int32_t mark, int32_t radio) {
    const CoreSprite* at = sprites[radio];
    SpriteDrawXY(&work, sprites[mark], at->x(), at->y());
}

void LxdMoveMark(CoreSprite** sprites, int32_t mark, int32_t from, int32_t to) {
    // The old radio is drawn first, so the mark survives when from and to are the same.
    LxdDrawOwn(sprites[from]);
    LxdDrawMark(sprites, mark, to);
}

void LxdDrawCheck(CoreSprite** sprites, int32_t check, int32_t box, int32_t set) {
    if (set != 0)
        LxdDrawMark(sprites, check, box);
    else
        LxdDrawOwn(sprites[box]);
}

void LxdShowRect(const Rect* r) { BlitToDisplay(&work, r, r->left, r->top); }

void LxdRunDialogLoop(void* data, void (*redraw)(void* data), bool withIdle,
                      LxdDialogStep (*onKey)(void* data, int8_t key),
                      LxdDialogStep (*onPress)(void* data, const Ppoint* pt)) {
    for (;;) {
        if (withIdle) {
            LxdDialogPass(redraw, data);
        } else {
            mouse.pressed = 0;
            gKeyPressed = 0;
            DoEventLoop();
            CheckLxdSpecialKey();
        }
        if (gKeyPressed != 0) {
            LxdDialogStep step = onKey(data, gKeyPressed);
            // Cleared before the step is tested, so the key that closes the dialog does not reach
            // the caller's loop.
            gKeyPressed = 0;
            gKeyModifier = 0;
            if (step == LxdDialogStep::kDone) return;
        }
        if (mouse.pressed != 0) {
            mouse.pressed = 0;
            Ppoint pt;
            GetMouseLocation(&pt);
            if (onPress(data, &pt) == LxdDialogStep::kDone) return;
        }
    }
}

void LxdCloseDialog(const Rect* frameRect, bool hadTextBoxes) {
    UnloadADialog();
    if (hadTextBoxes) TBox_ActiveClear();
    LxdRefreshBoard(frameRect, 1);
}
