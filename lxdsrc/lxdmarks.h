// Radio buttons, check boxes and the loop of the settings dialogs.
//
// A radio group is a run of sprites, one per choice, each at its own place,
// and one mark sprite drawn at the place of the chosen radio; the mark is
// moved by drawing the old radio's own sprite over it. A check box is one
// sprite at its own place; when set, the check sprite is drawn there instead.
// Every choice read back from the options goes through LxdChoiceIn before it
// picks a sprite.
#pragma once

#include <cstdint>

#include "core/coredefs.h"

struct CoreSprite;

// The rectangles of count sprites from first, one after the other.
void LxdSpriteRects(CoreSprite** sprites, int32_t first, int32_t count, Rect* rects);
// The first of count rectangles that holds pt, or -1.
int32_t LxdRectHit(const Rect* rects, int32_t count, const Ppoint* pt);
// value when it lies in 0..count-1, else fallback.
int32_t LxdChoiceIn(int32_t value, int32_t count, int32_t fallback);

// Draws sprite `mark` into work at the place of sprite `radio`.
void LxdDrawMark(CoreSprite** sprites, int32_t mark, int32_t radio);
// Takes the mark off radio `from` (drawing its own sprite) and puts it on
// radio `to`.
void LxdMoveMark(CoreSprite** sprites, int32_t mark, int32_t from, int32_t to);
// A check box: the check at the box's place when set, else the box itself.
void LxdDrawCheck(CoreSprite** sprites, int32_t check, int32_t box, int32_t set);
// Draws a sprite into work at its own place.
void LxdDrawOwn(CoreSprite* sprite);
// Copies a rectangle of work to the window.
void LxdShowRect(const Rect* r);

// What a dialog's key or press handler tells the loop.
enum class LxdDialogStep { kGoOn, kDone };

// The loop of a dialog, until a handler answers kDone. Each pass clears the
// press and the pending key, pumps one event and runs the special keys, then
// the idle step unless withIdle is false (when the idle step drew on the
// screen, redraw(data) runs and the game area is copied to the window). A
// pending key goes to onKey and is cleared with its modifiers afterwards; a
// press goes to onPress with the pointer's position.
void LxdRunDialogLoop(void* data, void (*redraw)(void* data), bool withIdle,
                      LxdDialogStep (*onKey)(void* data, int8_t key),
                      LxdDialogStep (*onPress)(void* data, const Ppoint* pt));

// Closes a dialog: pops its sprite file, lets go of the active text box when
// it had text boxes, and restores the screen under frameRect.
void LxdCloseDialog(const Rect* frameRect, bool hadTextBoxes);
