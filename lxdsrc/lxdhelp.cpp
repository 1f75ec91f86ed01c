/*
 * Shows a scrolling text viewer in two uses: the help text, and a recap of the game printed from
 * gGameHistory that can also be saved to a file. After the sprites are loaded, an Init function
 * sets up the rectangles and the text box, the first drawing follows, and RunViewer takes keys and
 * presses until Enter or OK. Whatever scrolls changes the text box first; ShowScrolled then
 * repaints the text and derives the tab's place from the box, so the box alone holds the position.
 * The recap's text stays in gLargeTextBuffer while it is open.
 */
#include "lxdsrc/lxdhelp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdscroll.h"
#include "lxdsrc/lxdstr.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

namespace {

bool Inside(const Rect& r, const Ppoint& pt) { return PointInRect(&pt, &r) != 0; }

void Show(const Rect& r) { BlitToDisplay(&work, &r, r.left, r.top); }

CoreSprite* Tab(const HLP_Data* d) { return d->sprites[kHLP_Tab]; }

void InitViewer(HLP_Data* d, char* text, AFont* font, int32_t textArea) {
    CoreSprite** s = d->sprites;
    d->frameRect = LxdSpriteRect(s[kHLP_Frame]);
    d->okRect = LxdSpriteRect(s[kHLP_OkUp]);
    d->scrollBarRect = LxdSpriteRect(s[kHLP_Bar]);
    d->scrollUpRect = LxdSpriteRect(s[kHLP_UpUp]);
    d->scrollDownRect = LxdSpriteRect(s[kHLP_DownUp]);
    CoreSprite* area = s[textArea];
    d->displayTextRect = LxdSpriteRect(area);
    // The text keeps 2 pixels clear at the left and 4 at the top and right: an area from 100 to
    // 300 gives text from 102 to 296.
    d->displayTextRect.left = static_cast<int16_t>(d->displayTextRect.left + 2);
    d->displayTextRect.top = static_cast<int16_t>(d->displayTextRect.top + 4);
    d->displayTextRect.right = static_cast<int16_t>(d->displayTextRect.right - 4);
    d->displayText = text;
    STBox_Init(&d->displayTextBox, text, &d->displayTextRect, 1, 0, 0, font, area, area->x(), area->y());
    // Comes last because the tab's rectangle is worked out from the text box and the bar's
    // rectangle.
    HLP_SetScrollBar(d);
}

// The text, kept inside its area: a line longer than the box (a long list
// of phony words) is cut at the area's edge instead of running over the bar.
void DrawText(HLP_Data* d, int32_t show) {
    const Rect saved = gSpriteBounds;
    const StaticTextBox& box = d->displayTextBox;
    if (box.backgroundSprite != nullptr) gSpriteBounds = LxdSpriteRect(box.backgroundSprite);
    STBox_Draw(&d->displayTextBox, show);
    gSpriteBounds = saved;
}

// The text and the tab after a scroll, on the screen.
void ShowScrolled(HLP_Data* d) {
    DrawText(d, 1);
    HLP_SetScrollBar(d);
    HLP_ScrollTabDraw(d, 1);
}

bool TakePress(Ppoint* pt) {
    if (mouse.pressed == 0) return false;
    // Clearing the flag makes sure one press is handled once. The position is the mouse's present
    // one, and pt stays unset when there was no press.
    mouse.pressed = 0;
    GetMouseLocation(pt);
    return true;
}

// A press on the viewer's scroll controls; false when it was elsewhere.
bool ScrollPress(HLP_Data* d, const Ppoint& pt) {
    CoreSprite** s = d->sprites;
    if (Inside(d->scrollUpRect, pt) || Inside(d->scrollDownRect, pt)) {
        d->scrollUp = Inside(d->scrollUpRect, pt) ? 1 : 0;
        LxdRepeatStart(&d->doScrollDelay, &d->ticksTillScroll, &d->lxdTicks);
        if (d->scrollUp != 0)
            HandleButtonCallback(s[kHLP_UpUp], s[kHLP_UpDown], &d->scrollUpRect,
                                 HLP_ScrollButtonCallback, d);
        else
            HandleButtonCallback(s[kHLP_DownUp], s[kHLP_DownDown], &d->scrollDownRect,
                                 HLP_ScrollButtonCallback, d);
        return true;
    }
    // The tab lies on the bar and is tested before it; otherwise a grab would land in the bar's
    // callback, which does nothing over the tab.
    if (Inside(d->scrollTabRect, pt)) {
        // The grip's distance from the tab's top keeps the tab from jumping: with the top at 120
        // and a press at 127 it is 7, and a mouse at 150 asks for a top of 143.
        d->mouseAnchor = pt.y - d->scrollTabRect.top;
        HandleButtonCallback(nullptr, nullptr, &d->scrollTabRect, HLP_ScrollTabCallback, d);
        return true;
    }
    if (Inside(d->scrollBarRect, pt)) {
        LxdRepeatStart(&d->doScrollDelay, &d->ticksTillScroll, &d->lxdTicks);
        HandleButtonCallback(nullptr, nullptr, &d->scrollBarRect, HLP_ScrollBarCallback, d);
        return true;
    }
    return false;
}

// The loop both viewers share; the recap's Save button is handled by onSave
// (null for the help).
void RunViewer(HLP_Data* d, void (*redraw)(void*), const Rect* saveRect, void (*onSave)(HLP_Data*)) {
    bool done = false;
    while (!done) {
        LxdDialogPass(redraw, d);
        if (gKeyPressed != 0) {
            // Enter closes; every other key goes to the page keys, so Escape
            // does not.
            const int32_t key = static_cast<uint8_t>(gKeyPressed);
            gKeyPressed = 0;
            gKeyModifier = 0;
            if (key == 13)
                done = true;
            else
                HLP_CheckKey(d, key);
        }
        Ppoint pt;
        if (done || !TakePress(&pt)) continue;
        CoreSprite** s = d->sprites;
        if (Inside(d->okRect, pt)) {
            done = HandleButton(s[kHLP_OkUp], s[kHLP_OkDown], &d->okRect) == 1;
        } else if (saveRect != nullptr && Inside(*saveRect, pt)) {
            if (HandleButton(s[kGRD_SaveUp], s[kGRD_SaveDown], saveRect) == 1) onSave(d);
        } else {
            ScrollPress(d, pt);
        }
    }
    UnloadADialog();
    LxdRefreshBoard(&d->frameRect, 1);
}

// ---------------------------------------------------------------------------
// The recap's text

class Printer {
public:
    Printer(char* buffer, int32_t size) : buffer_(buffer), size_(size) {
        if (size_ > 0) buffer_[0] = '\0';
    }
    template <class... Args>
    void Add(const char* format, Args... args) {
        if (used_ + 1 >= size_) return;
        const int n = std::snprintf(buffer_ + used_, static_cast<size_t>(size_ - used_), format,
                                    args...);
        // snprintf returns the length the whole piece would have needed. With size 10 and 6 used,
        // a piece of 8 stores 3 characters, and the sum of 14 is held at 9. A failure, below zero,
        // adds nothing.
        if (n > 0) used_ = std::min(size_ - 1, used_ + n);
    }

private:
    char* buffer_;
    int32_t size_;
    // Counts the text without its ending zero and stays at or below size_ - 1, so each piece joins
    // where the last one stopped and a full buffer drops the rest.
    int32_t used_ = 0;
};

// Minutes and seconds of a time in milliseconds.
void Clock(uint32_t ms, char text[24]) {
    // Parts of a second are dropped: 125999 ms is 125 seconds, shown as 2:05. Hours are not split
    // off, so 3600000 ms reads 60:00.
    const uint32_t seconds = ms / 1000;
    const int minutes = static_cast<int>(seconds / 60), rest = static_cast<int>(seconds % 60);
    std::snprintf(text, 24, rest >= 10 ? "%d:%d" : "%d:0%d", minutes, rest);
}

// A name of the history, which a game update from the host may have filled
// to the last byte.
int Name(const char* name) { return static_cast<int>(strnlen(name, 16)); }

}  // namespace


void GRD_PrintGameHstory(char* buffer, int32_t size) {
    if (buffer == nullptr || size <= 0) return;
    Printer out(buffer, size);
    const GameHistory& h = gGameHistory;
    // The clamp keeps the loop below inside names; the count printed in the heading is the
    // unclamped one.
    const int32_t seats = std::clamp<int32_t>(h.numPlayers, 0, 4);
    out.Add("%s\n%s: %d\n", "The Game Of Lexidome", "Number Of Players", static_cast<int>(h.numPlayers));
    for (int32_t s = 0; s < seats; ++s) out.Add("%.*s  ", Name(h.names[s]), h.names[s]);
    out.Add("\n");
    bool gameOver = false;
    const int32_t turns = std::clamp<int32_t>(h.numTurns, 0, 100);
    for (int32_t t = 0; t < turns; ++t) {
        const GameHistory_OneTurn& turn = h.turns[t];
        // A turn's seat follows from its place in the history's own count of seats.
        const int32_t seat = seats > 0 ? t % seats : 0;
        // With three seats, turn index 5 belongs to seat 5 % 3 = 2. No seats at all gives seat 0
        // rather than a division by zero.
        const char* name = h.names[seat];
        // Actions 0 to 3 are turns and 4 is a final score; an entry with another value prints
        // nothing.
        if (turn.action >= 0 && turn.action <= 3) {
            char total[24], last[24];
            Clock(turn.totalTime, total);
            Clock(turn.lastTime, last);
            out.Add("\n%s %d: %.*s\n%s %s (%s)\n%s:%.*s\n", "Turn", static_cast<int>(t + 1), Name(name),
                    name, "Time:", total, last, "Rack", static_cast<int>(strnlen(turn.rack, 8)),
                    turn.rack);
            const int word = static_cast<int>(strnlen(turn.theWord, sizeof turn.theWord - 1));
            switch (turn.action) {
                case 0:
                    // startY is shown counting from 1 and startX as a letter: startX 7 and startY
                    // 3 print as (4,H).
                    out.Add("%s: %.*s  (%d,%c)\n", "Played Word", word, turn.theWord, turn.startY + 1,
                            'A' + turn.startX);
                    break;
                case 1: out.Add("%s\n", "Passed Turn"); break;
                case 2: out.Add("%s: %.*s\n", "Exchanged Tiles", word, turn.theWord); break;
                default:
                    out.Add("%s: %.*s\n",
                            std::memchr(turn.theWord, ',', static_cast<size_t>(word)) != nullptr
                                ? "Played Phony Words"
                                : "Played Phony Word",
                            word, turn.theWord);
                    break;
            }
            out.Add("%s: %hd   %s %hd\n", "Total Score", turn.totalScore, "LastPlay:", turn.lastScore);
        } else if (turn.action == 4) {
            // Several final scores may follow one another; the flag puts the heading before the
            // first alone.
            if (!gameOver) out.Add("\n\n%s", "Game Over");
            gameOver = true;
            // In these entries lastScore holds the seat, not a score, and it indexes names, hence
            // the clamp to 0 to 3.
            const int32_t who = std::clamp<int32_t>(turn.lastScore, 0, 3);
            out.Add("\n%-24.*s %s: %hd\n", Name(h.names[who]), h.names[who], "Total Score",
                    turn.totalScore);
        }
    }
}

// ---------------------------------------------------------------------------
// Shared operations

void HLP_SetScrollBar(HLP_Data* d) {
    const CoreSprite* tab = Tab(d);
    d->scrollTabRect = LxdScrollTabRect(d->displayTextBox, d->scrollBarRect, tab->width(),
                                        tab->height());
}

void HLP_ScrollTabDraw(HLP_Data* d, int32_t show) {
    CoreSprite* bar = d->sprites[kHLP_Bar];
    // Painting the bar again wipes the tab from its old place. Without show the result stays in
    // work, for HLP_Draw to copy with the rest of the frame.
    SpriteDrawXY(&work, bar, bar->x(), bar->y());
    SpriteDrawXY(&work, Tab(d), d->scrollTabRect.left, d->scrollTabRect.top);
    if (show != 0) Show(d->scrollBarRect);
}

void HLP_Draw(HLP_Data* d) {
    SpriteBlit(&work, d->sprites[kHLP_Frame]);
    HLP_ScrollTabDraw(d, 0);
    DrawText(d, 0);
    Show(d->frameRect);
}

void HLP_CheckKey(HLP_Data* d, int32_t key) {
    if (LxdScrollPageKey(&d->displayTextBox, key)) ShowScrolled(d);
}

void HLP_ScrollButtonCallback(int32_t buttonIsDown, void* param) {
    HLP_Data* d = static_cast<HLP_Data*>(param);
    if (!LxdRepeatStepDue(&d->doScrollDelay, &d->ticksTillScroll, &d->lxdTicks, buttonIsDown)) return;
    if (d->scrollUp != 0)
        STBox_ScrollUp(&d->displayTextBox, 1);
    else
        STBox_ScrollDown(&d->displayTextBox, 1);
    ShowScrolled(d);
}

void HLP_ScrollBarCallback(int32_t buttonIsDown, void* param) {
    HLP_Data* d = static_cast<HLP_Data*>(param);
    if (!LxdRepeatStepDue(&d->doScrollDelay, &d->ticksTillScroll, &d->lxdTicks, buttonIsDown)) return;
    Ppoint pt;
    GetMouseLocation(&pt);
    StaticTextBox* box = &d->displayTextBox;
    // The mouse is read afresh at each step, so paging stops once the tab has come under it. A
    // page is one row less than the box shows: with 20 rows it moves 19 and one line stays in
    // sight.
    if (pt.y < d->scrollTabRect.top)
        STBox_ScrollUp(box, box->rows - 1);
    else if (pt.y >= d->scrollTabRect.bottom)
        STBox_ScrollDown(box, box->rows - 1);
    else
        return;
    ShowScrolled(d);
}

void HLP_ScrollTabCallback(int32_t, void* param) {
    HLP_Data* d = static_cast<HLP_Data*>(param);
    Ppoint pt;
    GetMouseLocation(&pt);
    if (!Inside(d->scrollBarRect, pt)) return;
    if (LxdScrollTowards(&d->displayTextBox, d->scrollBarRect, Tab(d)->height(), pt.y - d->mouseAnchor))
        ShowScrolled(d);
}

// ---------------------------------------------------------------------------
// Help

void HLP_Init(HLP_Data* d) {
    // The cast is there for the char* parameter; the help text is constant and must not be written
    // through displayText.
    InitViewer(d, const_cast<char*>(gHelpText), gLexidome.text3Entry12, kHLP_TextArea);
}

int32_t DoHelpDialog() {
    HLP_Data data = {};
    const int32_t result = LoadADialog("lxdhelp.spr", kHLP_ImageCount, &data.sprites);
    if (result != 1) return result;
    HLP_Init(&data);
    HLP_Draw(&data);
    RunViewer(
        &data, [](void* d) { HLP_Draw(static_cast<HLP_Data*>(d)); }, nullptr, nullptr);
    return result;
}

// ---------------------------------------------------------------------------
// Recap

void GRD_Init(GRD_Data* d) {
    gLargeTextBuffer[0] = '\0';
    // The text must be complete before InitViewer builds the box over it. The buffer is global, so
    // nothing else may fill it until the recap closes: the save reads it too.
    GRD_PrintGameHstory(gLargeTextBuffer, kLxdLargeTextSize);
    d->saveRect = LxdSpriteRect(d->sprites[kGRD_SaveUp]);
    InitViewer(d, gLargeTextBuffer, gLexidome.text1Entry12, kGRD_TextArea);
}

void GRD_SetScrollBar(GRD_Data* d) { HLP_SetScrollBar(d); }
void GRD_ScrollTabDraw(GRD_Data* d, int32_t show) { HLP_ScrollTabDraw(d, show); }
void GRD_Draw(GRD_Data* d) { HLP_Draw(d); }
void GRD_ScrollButtonCallback(int32_t buttonIsDown, void* param) {
    HLP_ScrollButtonCallback(buttonIsDown, param);
}
void GRD_ScrollTabCallback(int32_t buttonIsDown, void* param) {
    HLP_ScrollTabCallback(buttonIsDown, param);
}
void GRD_ScrollBarCallback(int32_t buttonIsDown, void* param) {
    HLP_ScrollBarCallback(buttonIsDown, param);
}
void GRD_CheckKey(GRD_Data* d, int32_t key) { HLP_CheckKey(d, key); }

namespace {

void CantWrite(const char* name) {
    char line[kTBoxMaxText + 32];
    std::snprintf(line, sizeof line, "%s (%s)", gLxdErrStrings[13], name);
    DoNonFatalErrDialog(gLxdErrStrings[2], line, "Can't Save The Game Recap", gLxdErrStrings[0]);
}

}  // namespace

// Returns 1 with the file open in saveFileID, which the caller must close, and 0 with no file
// chosen. A refusal or an empty name is silent, while a failed open has already been reported.
int32_t GRD_GetSaveFile(GRD_Data* d) {
    char name[kTBoxMaxText + 1] = "";
    int32_t gotOne = 0;
    DoGetFileNameDialog(name, &gotOne);
    GRD_Draw(d);
    // An empty name chooses no file.
    if (gotOne == 0 || name[std::strspn(name, " ")] == '\0') return 0;
    int32_t file = 0;
    if (OpenCoreFile(name, &file, 1)) {
        // This open only tests whether the name is taken; the file is closed before the question
        // and opened anew for writing.
        CloseCoreFile(file);
        int32_t yes = 0;
        DoYesNoDialog("fileexis.spr", &yes);
        GRD_Draw(d);
        if (yes == 0) return 0;
    }
    if (!OpenCoreFile(name, &file, 6)) {
        CantWrite(name);
        return 0;
    }
    d->saveFileID = file;
    return 1;
}

void GRD_DoSave(GRD_Data* d) {
    if (GRD_GetSaveFile(d) == 0) return;
    const int32_t length = static_cast<int32_t>(std::strlen(d->displayText));
    // Goes in as the bytes to write and comes back as the bytes written, so a short write shows as
    // a difference from length.
    int32_t amount = length;
    const int16_t written = WriteToCoreFile(d->saveFileID, d->displayText, &amount);
    CloseCoreFile(d->saveFileID);
    // oopsname still holds the name the file was opened by.
    if (written == 0 || amount != length) CantWrite(oopsname);
}

int32_t DoGameRecapDialog() {
    GRD_Data data = {};
    const int32_t result = LoadADialog("recap.spr", kGRD_ImageCount, &data.sprites);
    if (result != 1) return result;
    GRD_Init(&data);
    GRD_Draw(&data);
    RunViewer(
        &data, [](void* d) { HLP_Draw(static_cast<HLP_Data*>(d)); }, &data.saveRect,
        [](HLP_Data* d) { GRD_DoSave(static_cast<GRD_Data*>(d)); });
    return result;
}
