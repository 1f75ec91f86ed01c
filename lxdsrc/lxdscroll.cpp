/*
 * Positions the tab of a text box's scroll bar and turns held controls, tab drags and page keys
 * into row scrolling. The tab's place is always worked out from the current row, and a drag steps
 * rows until that place fits the pointer. The repeat timer keeps its state in the caller's three
 * variables, which LxdRepeatStart must set before LxdRepeatStepDue is used.
 */
#include "lxdsrc/lxdscroll.h"

#include "lxdsrc/lxdgame.h"
#include "lxdsrc/public.h"

// For a bar from 10 to 110 and a tab of 20 the range is 80: with 8 rows to scroll, row 3 gives 40,
// and row 8 gives 90, where the tab touches the bottom. With nothing to scroll the tab sits in the
// middle, at 50, and the division by zero is avoided.
int32_t LxdScrollTabTop(const StaticTextBox& box, const Rect& bar, int32_t tabHeight, int32_t row) {
    const int32_t range = bar.bottom - bar.top - tabHeight;
    if (box.rowsToScroll <= 0) return bar.top + range / 2;
    return bar.top + row * range / box.rowsToScroll;
}

Rect LxdScrollTabRect(const StaticTextBox& box, const Rect& bar, int32_t tabWidth, int32_t tabHeight) {
    const int32_t y = LxdScrollTabTop(box, bar, tabHeight, box.currentRow);
    const int32_t left = bar.left + 1;
    return Rect{static_cast<int16_t>(left), static_cast<int16_t>(y),
                static_cast<int16_t>(left + tabWidth), static_cast<int16_t>(y + tabHeight)};
}

// The count of 1 makes the first step due on the next tick; the flag makes the wait after it the
// long one.
void LxdRepeatStart(int32_t* doScrollDelay, int32_t* ticksTillScroll, uint32_t* lxdTicks) {
    UpdateLxdTicks();
    *lxdTicks = gLexidome.lxdTicks;
    *ticksTillScroll = 1;
    *doScrollDelay = 1;
}

bool LxdRepeatStepDue(int32_t* doScrollDelay, int32_t* ticksTillScroll, uint32_t* lxdTicks,
                      int32_t onControl) {
    // The tracker of a held control runs no idle step: the ticks are taken here.
    UpdateLxdTicks();
    if (gLexidome.lxdTicks == *lxdTicks) return false;
    *lxdTicks = gLexidome.lxdTicks;
    // Off the control the tick is used up but the countdown stands still, so it resumes when the
    // pointer returns.
    if (onControl == 0) return false;
    if (--*ticksTillScroll > 0) return false;
    *ticksTillScroll = *doScrollDelay != 0 ? kLxdFirstRepeatDelay : 1;
    *doScrollDelay = 0;
    return true;
}

// With rows at 10, 20, 30 and so on, a pointer at 37 stops a downward drag at 30 and an upward one
// at 40. Never stepping past the pointer keeps the text from jumping back and forth.
bool LxdScrollTowards(StaticTextBox* box, const Rect& bar, int32_t tabHeight, int32_t want) {
    bool moved = false;
    for (;;) {
        const int32_t row = box->currentRow;
        const int32_t top = LxdScrollTabTop(*box, bar, tabHeight, row);
        // A row further would carry the tab past the pointer, or the text
        // is at its end: the drag settles here until the pointer moves.
        if (want > top && row < box->rowsToScroll &&
            LxdScrollTabTop(*box, bar, tabHeight, row + 1) <= want)
            STBox_ScrollDown(box, 1);
        else if (want < top && row > 0 && LxdScrollTabTop(*box, bar, tabHeight, row - 1) >= want)
            STBox_ScrollUp(box, 1);
        else
            return moved;
        // A scroll call that changes nothing would otherwise repeat forever.
        if (box->currentRow == row) return moved;
        moved = true;
    }
}

// The characters equal the Windows key codes for Page Up, Page Down, End and Home. A page is one
// row less than the box shows, so one line stays in view. True means the key was recognised, even
// if nothing moved.
bool LxdScrollPageKey(StaticTextBox* box, int32_t key) {
    switch (key) {
        case '!': STBox_ScrollUp(box, box->rows - 1); return true;
        case '"': STBox_ScrollDown(box, box->rows - 1); return true;
        case '#': STBox_ScrollDown(box, box->rowsToScroll - box->currentRow); return true;
        case '$': STBox_ScrollUp(box, box->currentRow); return true;
        default: return false;
    }
}
