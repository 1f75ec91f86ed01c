// The pieces of a scrolling list box that the viewers share: where the tab
// of a scroll bar stands for a row, the auto-repeat of held scroll controls,
// the drag of the tab and the page keys. They work on a static text box and
// the rectangles of its bar, so any dialog with a list and a bar can use them.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "lxdsrc/lxdtbox.h"

// Ticks a held control waits after its first step before it repeats.
inline constexpr int32_t kLxdFirstRepeatDelay = 10;

// The tab's top when the box shows `row` at the top: the bar's free length
// (its height less the tab's) in proportion, or the middle when the text
// does not scroll. Divisions truncate.
int32_t LxdScrollTabTop(const StaticTextBox& box, const Rect& bar, int32_t tabHeight, int32_t row);
// The tab's rectangle for the box's current row: one pixel in from the
// bar's left.
Rect LxdScrollTabRect(const StaticTextBox& box, const Rect& bar, int32_t tabWidth, int32_t tabHeight);

// The auto-repeat of a held control. Start takes the tick of the press; a
// step is due at the first new tick, then after kLxdFirstRepeatDelay ticks,
// then on every tick, counting only the ticks while onControl is set (the
// pointer is over the control).
void LxdRepeatStart(int32_t* doScrollDelay, int32_t* ticksTillScroll, uint32_t* lxdTicks);
bool LxdRepeatStepDue(int32_t* doScrollDelay, int32_t* ticksTillScroll, uint32_t* lxdTicks,
                      int32_t onControl);

// Scrolls the box a row at a time towards the tab top `want`, as long as the
// tab does not pass it and the text can move; true when it moved.
bool LxdScrollTowards(StaticTextBox* box, const Rect& bar, int32_t tabHeight, int32_t want);

// Page Up, Page Down, End and Home (the characters '!', '"', '#' and '$'):
// a page is rows - 1 rows. False for any other key.
bool LxdScrollPageKey(StaticTextBox* box, int32_t key);
