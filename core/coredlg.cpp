// The core's button table, its dialog loop and the one-line edit box. The
// window procedure tracks presses on the table's buttons here; the game never
// fills the table, so in the game nothing is ever hit.
#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>

#include "corechr.h"
#include "coreevent.h"
#include "corepcx.h"
#include "coreprot.h"
#include "corevars.h"

// Keeps one table of buttons that mouse presses are tested against, and lends it to a dialog while
// one is open. A press and a release on the same button become a chosen number, index + 1, which
// HandleDialog picks up in its event loop and acts on by the button's type. PreDialog sets the old
// table and count aside and the closing step puts them back, so the two must be paired; there is
// one save slot, and a second open before the close would overwrite it.
GButton buttons[kCoreButtons];
GButton holdbuttons[kCoreButtons];
int16_t holdgNumberOfButtons = 0;
int16_t gCurrentButtonFile = 0;
Rect gDialogRect = {0, 0, 0, 0};

namespace {

bool Empty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// The count is a shared global, so it is clamped before it bounds a loop over the table: -3 gives
// 0, and a count above kCoreButtons gives kCoreButtons.
int16_t Count() { return std::clamp<int16_t>(gNumberOfButtons, 0, kCoreButtons); }

// The last button of the table whose rectangle holds the pointer and whose
// status is 0, as index + 1; 0 for none.
int16_t ButtonAtMouse() {
    Ppoint pt = {mouse.x, mouse.y};
    int16_t hit = 0;
    // The scan goes on after a match. Where buttons 0 and 4 overlap, 4 wins and the result is 5,
    // in step with the drawing order, which puts 4 on top.
    for (int16_t i = 0; i < Count(); ++i)
        if (buttons[i].status == 0 && PointInRect(&pt, &buttons[i].dstRect))
            hit = static_cast<int16_t>(i + 1);
    return hit;
}

// Only type 0 shows its pressed image here; the other types change when HandleDialog handles the
// choice. A press beside the buttons leaves 0, which Release then ignores.
void Press(int16_t* down) {
    *down = ButtonAtMouse();
    if (*down != 0 && buttons[*down - 1].type == 0) DrawButton(static_cast<int16_t>(*down - 1), 1);
}

// Sliding off the button before letting go cancels the press. In that case *chosen keeps its old
// value, so whoever reads it must also zero it.
void Release(int16_t* down, int16_t* chosen) {
    if (*down != 0) {
        if (buttons[*down - 1].type == 0) DrawButton(static_cast<int16_t>(*down - 1), 0);
        if (ButtonAtMouse() == *down) *chosen = *down;
    }
    *down = 0;
}

// A story button's lines while the dialog is drawn.
StoryData gDialogStory[kMaxStoryLines + 1];

void DrawByType(int16_t i) {
    GButton& b = buttons[i];
    switch (b.type) {
        case 3:
            // The text types are drawn into pic alone; PreDialog's closing ShowDialogRect brings
            // them to the screen.
            if (b.ptr != nullptr)
                DisplayPortMessage(&pic, b.ptr, static_cast<int16_t>(b.dstRect.left + 4),
                                   static_cast<int16_t>(b.dstRect.top + 6), 0, 2);
            break;
        case 4: DrawButton(i, b.auxdata == 1 ? 1 : 0); break;
        // Types 4 and 5 keep their on or off state in auxdata, so the dialog opens with the state
        // the caller passed in.
        case 5: DrawButton(i, b.auxdata); break;
        case 6:
            if (b.ptr != nullptr) DisplayPortMessage(&pic, b.ptr, b.dstRect.left, b.dstRect.top, 0, 2);
            break;
        case 7:
            if (b.ptr != nullptr) {
                PrepareStory(b.ptr, gDialogStory, &b.dstRect, 2, 0);
                DisplayStory(&pic, gDialogStory, &b.dstRect, 0, 2, 0, -1);
            }
            break;
        default: DrawButton(i, 0); break;
    }
}

void ShowDialogRect() {
    Rect r = gDialogRect;
    Blit(&pic, &display, &r, &r);
}

// While a core dialog is open, a window brought back shows it again.
[[maybe_unused]] const bool gRedrawHooked = [] {
    gCoreEventHooks.RedrawCoreDialog = [] {
        if (!gInDialog) return;
        Delays(5);
        ShowDialogRect();
    };
    return true;
}();

}  // namespace

// ---------------------------------------------------------------------------
// Buttons

void SetCoreButtons(int16_t nrButtons, const GButton* btns) {
    // A null btns or a count of 0 or less empties the table by its count; the old entries stay
    // behind it unused.
    const int16_t n = std::clamp<int16_t>(nrButtons, 0, kCoreButtons);
    if (btns != nullptr && n > 0) std::copy(btns, btns + n, buttons);
    gNumberOfButtons = btns != nullptr ? n : 0;
    for (int16_t i = 0; i < gNumberOfButtons; ++i) DrawButton(i, 0);
}

void DrawButton(int16_t which, int16_t state) {
    if (which < 0 || which >= Count()) return;
    const GButton& b = buttons[which];
    if (Empty(b.dstRect)) return;
    // Picks one of four images: status 0 gives 0 or 1 by state, status 1 gives 2 or 3. A nonzero
    // sound forces image 1 whatever the state.
    const int32_t image = b.sound != 0 ? 1 : b.status * 2 + state;
    if (image < 0 || image > 3) return;
    Rect src = b.srcRect[image];
    Rect dst = b.dstRect;
    // A dialog takes its button images from pic and is composed there too, which leaves work
    // untouched for Close to restore the screen from.
    Port* from = gInDialog ? &pic : &button;
    Port* to = gInDialog ? &pic : &work;
    Blit(from, to, &src, &dst);
    Blit(to, &display, &dst, &dst);
}

void RedrawAllButtons() {
    for (int16_t i = 0; i < Count(); ++i) DrawButton(i, 0);
}

void LoadButtons(int16_t picnr) {
    GetPIC(picnr, 4);
    gCurrentButtonFile = picnr;
}

int16_t GetButtonDown() {
    // Both flags are cleared first so that only a press arriving in this one pass of the loop
    // counts.
    mouse.pressed = 0;
    mouse.released = 0;
    DoEventLoop();
    return mouse.pressed != 0 ? 1 : 0;
}

int16_t GetButtonUp() {
    mouse.pressed = 0;
    mouse.released = 0;
    DoEventLoop();
    return mouse.released != 0 ? 1 : 0;
}

void WaitForButton() {
    // A button already held does not end the wait until a further mouse message reports it down.
    mouse.button = 0;
    while (mouse.button == 0) DoEventLoop();
}

int16_t ButtonDelays(int16_t count, int16_t delayamt) {
    // Each step is one delay of at least 1 and one event pass. A release seen in that pass ends
    // the wait early with 1; a count of 0 or less returns 0 at once.
    for (int16_t i = 0; i < count; ++i) {
        Delays(std::max<int16_t>(delayamt, 1));
        if (GetButtonUp()) return 1;
    }
    return 0;
}

void HandleButtonDown() { Press(&gButtonDown); }
void HandleButtonUp() { Release(&gButtonDown, &gButtonChosen); }
void HandleRightButtonDown() { Press(&gRightButtonDown); }
void HandleRightButtonUp() { Release(&gRightButtonDown, &gRightButtonChosen); }

// ---------------------------------------------------------------------------
// Dialogs

void PreDialog(const DialogHeader* dhPtr, GButton* btns) {
    if (dhPtr == nullptr) return;
    // Set before anything is drawn, since DrawButton chooses its ports by it.
    gInDialog = 1;
    gDialogRect = dhPtr->pictureLocation;
    if (dhPtr->pictureNumber != 0) GetPIC(dhPtr->pictureNumber, 5);
    holdgNumberOfButtons = gNumberOfButtons;
    std::copy(std::begin(buttons), std::end(buttons), holdbuttons);
    const int16_t n = btns != nullptr ? std::clamp<int16_t>(dhPtr->numberOfButtons, 0, kCoreButtons) : 0;
    if (n > 0) std::copy(btns, btns + n, buttons);
    gNumberOfButtons = n;
    // A press begun before the dialog opened would otherwise count as an index into the new table.
    gButtonDown = 0;
    gButtonChosen = 0;
    for (int16_t i = 0; i < n; ++i) DrawByType(i);
    ShowDialogRect();
}

namespace {

void Close(const DialogHeader* dhPtr, GButton* btns, int16_t redraw, bool keepChosen) {
    if (dhPtr == nullptr) return;
    const int16_t n = std::clamp<int16_t>(gNumberOfButtons, 0, kCoreButtons);
    // The caller gets its buttons back with their changed auxdata. This must come before the next
    // two steps, which replace both the table and the count that n was taken from.
    if (btns != nullptr && n > 0) std::copy(buttons, buttons + n, btns);
    std::copy(std::begin(holdbuttons), std::end(holdbuttons), buttons);
    gNumberOfButtons = holdgNumberOfButtons;
    if (dhPtr->pictureNumber != 0) GetPIC(gLastPicLoaded, 5);
    // work still holds what was under the dialog. With any other redraw value the dialog's pixels
    // stay on the screen.
    if (redraw == 1) {
        Rect r = gDialogRect;
        Blit(&work, &display, &r, &r);
    }
    // HandleDialogPauseClose keeps the choice so that its caller can still read it after the
    // close.
    if (!keepChosen) gButtonChosen = 0;
    gInDialog = 0;
}

}  // namespace

void PostDialog(const DialogHeader* dhPtr, GButton* btns, int16_t redraw) {
    Close(dhPtr, btns, redraw, false);
}

void HandleDialogPauseOpen(const DialogHeader* dhPtr, GButton* btns) { PreDialog(dhPtr, btns); }

void HandleDialogPauseClose(const DialogHeader* dhPtr, GButton* btns, int16_t redraw) {
    Close(dhPtr, btns, redraw, true);
}

// Runs until a type 0 button is chosen and returns 1 only when that button's id is 1, otherwise 0.
// A dialog without buttons closes at once, as nothing could end it.
int16_t HandleDialog(const DialogHeader* dhPtr, GButton* btns, int16_t redraw) {
    if (dhPtr == nullptr) return 0;
    PreDialog(dhPtr, btns);
    int16_t endingId = 0;
    bool done = gNumberOfButtons == 0;
    while (!done) {
        DoEventLoop();
        if (gButtonChosen == 0) continue;
        const int16_t which = static_cast<int16_t>(gButtonChosen - 1);
        // Cleared before acting, because EditBox pumps events itself and a choice made there must
        // survive for the next turn.
        gButtonChosen = 0;
        GButton& b = buttons[which];
        switch (b.type) {
            case 0:
                endingId = b.id;
                done = true;
                break;
            case 2:
            case 3:
                if (b.ptr != nullptr)
                    EditBox(&pic, &pic, &b.srcRect[0], &b.dstRect, b.ptr, b.type == 3 ? 1 : 0, 2);
                break;
            case 4:
                // One radio of each hundred of ids is on.
                for (int16_t i = 0; i < gNumberOfButtons; ++i) {
                    GButton& o = buttons[i];
                    // Ids 201 and 205 both divide to 2, so choosing one clears the other, while
                    // 301 is left alone.
                    if (o.type == 4 && o.id / 100 == b.id / 100) {
                        o.auxdata = 0;
                        DrawButton(i, 0);
                    }
                }
                // Set after the loop, which clears the chosen button along with its group.
                b.auxdata = 1;
                DrawButton(which, 1);
                break;
            case 5:
                b.auxdata = b.auxdata != 0 ? 0 : 1;
                DrawButton(which, b.auxdata);
                break;
            default: break;
        }
    }
    PostDialog(dhPtr, btns, redraw);
    return endingId == 1 ? 1 : 0;
}

// Edits text in place until Enter or a left press; both keep what was typed. In HandleDialog the
// source and target ports are the same, so srcR has to hold a clean background.
void EditBox(Port* srcP, Port* dstP, const Rect* srcR, const Rect* dstR, char* text, int16_t numbersOnly,
             int16_t font) {
    if (srcP == nullptr || dstP == nullptr || srcR == nullptr || dstR == nullptr || text == nullptr)
        return;
    // text must have room for kCoreEditSize bytes; longer content is cut to fit.
    text[strnlen(text, kCoreEditSize - 1)] = '\0';
    uint8_t color = 3;
    auto draw = [&](bool cursor) {
        Rect from = *srcR, to = *dstR;
        // The background is copied again on each draw, or the old letters and cursor would show
        // through.
        Blit(srcP, dstP, &from, &to);
        char shown[kCoreEditSize + 1];
        std::snprintf(shown, sizeof shown, "%s%s", text, cursor ? "-" : "");
        DisplayMessageInRect(dstP, shown, to.left, to.top, color, font, &to);
        Blit(dstP, &display, &to, &to);
        // The first draw uses colour 3 and the later ones 2.
        color = 2;
    };
    draw(true);
    gKeyPressed = 0;
    mouse.pressed = 0;
    for (;;) {
        DoEventLoop();
        if (mouse.pressed != 0) break;
        // A code held as a negative signed byte, such as -28, becomes 228 and fails the printable
        // test below.
        const int32_t key = static_cast<uint8_t>(gKeyPressed);
        if (key == 0) continue;
        gKeyPressed = 0;
        if (key == 13) break;
        size_t len = std::strlen(text);
        if (key == 8) {
            if (len > 0) text[len - 1] = '\0';
        } else if (key >= 32 && key < 127) {
            const bool number = (key >= '0' && key <= '9') || key == '+' || key == ',' || key == '-' ||
                                key == '.';
            // The buffer keeps its last byte for the terminator.
            if ((numbersOnly == 0 || number) && len + 1 < static_cast<size_t>(kCoreEditSize)) {
                text[len] = static_cast<char>(key);
                text[len + 1] = '\0';
            }
        } else {
            continue;
        }
        draw(true);
    }
    // Consumes the press that ended the edit, then draws the text once more without its cursor.
    mouse.pressed = 0;
    draw(false);
}
