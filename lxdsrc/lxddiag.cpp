/*
 * Loads dialogs from sprite files, tracks their buttons and runs four small dialogs: file name,
 * yes or no, picture with OK, and the letter of a blank. gDialogArea points at the first free byte
 * of the dialog stack; LoadADialog moves it up and UnloadADialog back, so the last dialog loaded
 * must be the first unloaded. Each Do function loads, fills its data from the sprites, draws, then
 * loops over LxdDialogPass and handles the key and the press of that pass. It returns the load
 * result, while a choice by the user comes back through a pointer.
 */
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

#include <cstring>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"

uint8_t* gDialogArea = nullptr;
int32_t gDialogNumber = 0;
int32_t gDialogAreaAmountUsed[kMaxDialogs] = {};

void InitLxdDialogs() {
    // Has to run once the game's sprite sets are in place: dialogs start where those end, and
    // LoadADialog measures the remaining room from the same address.
    gDialogArea = spriteareas[gSpriteAreaCount];
    gDialogNumber = 0;
    for (int32_t& used : gDialogAreaAmountUsed) used = 0;
}

int32_t LoadADialog(const char* dialogFile, int32_t numImages, CoreSprite*** sprites) {
    // A fifth dialog is refused with 0, before *sprites is set and without the error box.
    if (gDialogNumber >= kMaxDialogs) return 0;
    *sprites = nullptr;
    int32_t id = 0;
    int32_t numSprites = 0;
    int32_t result = OpenLxdSprFile(dialogFile, &id, &numSprites, 0);
    if (result != 1) {
        LxdError_Dialog(dialogFile);
        return result;
    }
    // The dialogs may use what the sprite memory has left behind the sets.
    int64_t capacity = int64_t{SpriteAreaRemaining()} - (gDialogArea - spriteareas[gSpriteAreaCount]);
    int32_t indexSize = 0;
    int32_t spritesSize = 0;
    int64_t tableSize = 8 * int64_t{numSprites};
    // A file with fewer images than the dialog draws would leave it reading
    // pointers that were never loaded.
    result = numSprites > 0 && numSprites >= numImages && capacity > 0 ? 1 : 0;
    // The memory receives the index, the pointer table and the sprites, one behind another.
    // gDialogArea moves only when all of them have loaded, so a failure leaves the stack
    // unchanged.
    if (result == 1)
        result = SpriteFileLoadIndex(id, reinterpret_cast<uint32_t*>(gDialogArea), &indexSize,
                                     static_cast<int32_t>(capacity));
    if (result == 1) {
        // The pointer table starts 8-byte aligned behind the index.
        int64_t tableAt = (int64_t{indexSize} + 7) & ~int64_t{7};
        // With an index of 100 bytes and 53 sprites the table starts at 104 and the sprites at 104
        // + 424 = 528.
        int64_t left = capacity - tableAt - tableSize;
        CoreSprite** table = reinterpret_cast<CoreSprite**>(gDialogArea + tableAt);
        CoreSprite* records = reinterpret_cast<CoreSprite*>(gDialogArea + tableAt + tableSize);
        result = left > 0 ? SpriteFileLoadSprites(id, 0, numSprites - 1, records, table, &spritesSize,
                                                  static_cast<int32_t>(left))
                          : 0;
        if (result == 1) {
            *sprites = table;
            // Rounded up to 8 so that the next dialog starts aligned: 1529 bytes count as 1536.
            int64_t used = (tableAt + tableSize + spritesSize + 7) & ~int64_t{7};
            gDialogAreaAmountUsed[gDialogNumber] = static_cast<int32_t>(used);
            gDialogArea += used;
            ++gDialogNumber;
        }
    }
    SpriteFileClose(id);
    if (result != 1) LxdError_Dialog(dialogFile);
    return result;
}

void UnloadADialog() {
    // With no dialog loaded nothing happens. Otherwise the memory is free for the next load, so
    // the popped dialog's sprites must not be used again.
    if (gDialogNumber <= 0) return;
    --gDialogNumber;
    gDialogArea -= gDialogAreaAmountUsed[gDialogNumber];
    gDialogAreaAmountUsed[gDialogNumber] = 0;
}

namespace {

void DrawOwn(CoreSprite* sprite) {
    if (sprite != nullptr) SpriteDrawXY(&work, sprite, sprite->x(), sprite->y());
}

void ShowRect(const Rect* r) { BlitToDisplay(&work, r, r->left, r->top); }

bool PressedAt(const Rect* r, const Ppoint* pt) { return PointInRect(pt, r) != 0; }

}  // namespace

// Works as HandleButton does, but either sprite may be null, in which case nothing is drawn for
// it. The callback runs after each event with the button's state, so other work can go on while
// the button is held.
int32_t HandleButtonCallback(CoreSprite* buttonOut, CoreSprite* buttonIn, const Rect* buttonRect,
                             void (*callback)(int32_t buttonIsDown, void* param), void* param) {
    LxdSound(kSoundButtonIn);
    DrawOwn(buttonIn);
    if (buttonIn != nullptr) ShowRect(buttonRect);
    int32_t pressed = 1;
    int32_t inRect = 1;
    // A release left over from before would end the loop at once.
    mouse.released = 0;
    while (mouse.released == 0) {
        DoEventLoop();
        Ppoint pt;
        GetMouseLocation(&pt);
        inRect = PointInRect(&pt, buttonRect) != 0 ? 1 : 0;
        if (inRect != 0 && pressed == 0) {
            DrawOwn(buttonIn);
            if (buttonIn != nullptr) ShowRect(buttonRect);
            pressed = 1;
        } else if (inRect == 0 && pressed != 0) {
            DrawOwn(buttonOut);
            if (buttonOut != nullptr) ShowRect(buttonRect);
            pressed = 0;
        }
        if (callback != nullptr) callback(pressed, param);
    }
    if (pressed != 0 && buttonOut != nullptr) {
        DrawOwn(buttonOut);
        ShowRect(buttonRect);
    }
    return inRect;
}

// Does not return until the mouse button is released, drawing the button up or down as the pointer
// leaves and enters. The result is 1 if the pointer was inside at the release and 0 if it had been
// moved off, which lets the user back out of a press.
int32_t HandleButton(CoreSprite* buttonOut, CoreSprite* buttonIn, const Rect* buttonRect) {
    LxdSound(kSoundButtonIn);
    DrawOwn(buttonIn);
    ShowRect(buttonRect);
    int32_t pressed = 1;
    int32_t inRect = 1;
    mouse.released = 0;
    while (mouse.released == 0) {
        DoEventLoop();
        Ppoint pt;
        GetMouseLocation(&pt);
        inRect = PointInRect(&pt, buttonRect) != 0 ? 1 : 0;
        if (inRect != 0 && pressed == 0) {
            DrawOwn(buttonIn);
            ShowRect(buttonRect);
            pressed = 1;
        } else if (inRect == 0 && pressed != 0) {
            DrawOwn(buttonOut);
            ShowRect(buttonRect);
            pressed = 0;
        }
    }
    // If the pointer is outside, the button has already been drawn up.
    if (pressed != 0) {
        DrawOwn(buttonOut);
        ShowRect(buttonRect);
    }
    return inRect;
}

void LxdDialogPass(void (*redraw)(void* data), void* data) {
    // Cleared before the event is pumped, so what the caller finds afterwards belongs to this
    // pass. A press or key it does not handle before the next pass is lost.
    mouse.pressed = 0;
    gKeyPressed = 0;
    DoEventLoop();
    CheckLxdSpecialKey();
    if (LxdIdleStep() != 0 && redraw != nullptr) {
        redraw(data);
        ShowRect(&gLexidome.gameRect);
    }
}

namespace {

// Ends a dialog: pops it, lets go of its text box and restores the board.
void CloseDialog(const Rect* frameRect, bool hadTextBoxes) {
    // frameRect lies in the dialog's own data, not in the sprite memory, so it is still good after
    // the unload. The text box lies there too and must not stay active once the dialog function
    // returns.
    UnloadADialog();
    if (hadTextBoxes) TBox_ActiveClear();
    LxdRefreshBoard(frameRect, 1);
}

void ClearKey() {
    gKeyPressed = 0;
    gKeyModifier = 0;
}

// Hands a pending key to the active text box; true when it took it.
bool TextBoxTookKey() {
    // A key of zero afterwards is the sign that the box used it, so call this only with a key
    // pending; with none it would answer true.
    TBox_KeyCheck();
    if (gKeyPressed != 0) return false;
    TBox_ActiveDraw(gLexidome.textBox.showingCursor, 1);
    return true;
}

void CopyName(char* to, const char* from) {
    // strncpy adds no terminator to a name of full length, hence the next line. It also fills the
    // rest with zeros, so the target needs kTBoxMaxText + 1 bytes even for a short name.
    std::strncpy(to, from, kTBoxMaxText);
    to[kTBoxMaxText] = '\0';
}

}  // namespace

// ---------------------------------------------------------------------------
// File name

void GFND_Init(GFND_Data* data) {
    CoreSprite** s = data->sprites;
    data->frameRect = LxdSpriteRect(s[0]);
    data->cancelRect = LxdSpriteRect(s[1]);
    data->okRect = LxdSpriteRect(s[3]);
    data->fileNameRect = LxdSpriteRect(s[6]);
    TBox_Init(&data->fileNameBox, data->fileNameText, &data->fileNameRect, kTBoxMaxText, 0, 3,
              gLexidome.text1Entry12, s[5], s[5]->x(), s[5]->y());
    TBox_ActiveSet(&data->fileNameBox);
}

void GFND_Draw(GFND_Data* data) {
    SpriteBlit(&work, data->sprites[0]);
    TBox_Draw(&data->fileNameBox, 0, 0);
    ShowRect(&data->frameRect);
}

int32_t DoGetFileNameDialog(char* fileName, int32_t* gotOne) {
    *gotOne = 0;
    GFND_Data data = {};
    // The name passed in is offered for editing. fileName is written again only on Enter or OK, so
    // Cancel and Escape leave it unchanged.
    CopyName(data.fileNameText, fileName);
    int32_t result = LoadADialog("getfile.spr", kGFND_Images, &data.sprites);
    if (result != 1) return result;
    GFND_Init(&data);
    GFND_Draw(&data);
    bool done = false;
    while (!done) {
        LxdDialogPass([](void* d) { GFND_Draw(static_cast<GFND_Data*>(d)); }, &data);
        if (gKeyPressed != 0) {
            // The text box is asked first; Enter and Escape count when it leaves them.
            if (!TextBoxTookKey()) {
                if (gKeyPressed == 13) {
                    *gotOne = 1;
                    CopyName(fileName, data.fileNameText);
                    done = true;
                } else if (gKeyPressed == 27) {
                    done = true;
                }
            }
            ClearKey();
        }
        if (!done && mouse.pressed != 0) {
            mouse.pressed = 0;
            Ppoint pt;
            GetMouseLocation(&pt);
            if (PressedAt(&data.cancelRect, &pt)) {
                if (HandleButton(data.sprites[1], data.sprites[2], &data.cancelRect) == 1) done = true;
            } else if (PressedAt(&data.okRect, &pt)) {
                if (HandleButton(data.sprites[3], data.sprites[4], &data.okRect) == 1) {
                    *gotOne = 1;
                    CopyName(fileName, data.fileNameText);
                    done = true;
                }
            }
        }
    }
    CloseDialog(&data.frameRect, true);
    return result;
}

// ---------------------------------------------------------------------------
// Yes or no

void YND_Init(YND_Data* data) {
    data->frameRect = LxdSpriteRect(data->sprites[0]);
    data->noRect = LxdSpriteRect(data->sprites[1]);
    data->yesRect = LxdSpriteRect(data->sprites[3]);
}

void YND_Draw(YND_Data* data) {
    SpriteBlit(&work, data->sprites[0]);
    ShowRect(&data->frameRect);
}

// Returns 1 for No as well as for Yes; *yes tells them apart, and stays 0 if the dialog could not
// be loaded.
int32_t DoYesNoDialog(const char* dialogFile, int32_t* yes) {
    *yes = 0;
    YND_Data data = {};
    int32_t result = LoadADialog(dialogFile, kYND_Images, &data.sprites);
    if (result != 1) return result;
    YND_Init(&data);
    YND_Draw(&data);
    bool done = false;
    while (!done) {
        LxdDialogPass([](void* d) { YND_Draw(static_cast<YND_Data*>(d)); }, &data);
        if (gKeyPressed != 0) {
            int8_t k = gKeyPressed;
            // Enter counts as Yes and Escape as No; other keys are dropped.
            if (k == 'y' || k == 'Y' || k == 13) {
                *yes = 1;
                done = true;
            } else if (k == 'n' || k == 'N' || k == 27) {
                done = true;
            }
            ClearKey();
        }
        if (!done && mouse.pressed != 0) {
            mouse.pressed = 0;
            Ppoint pt;
            GetMouseLocation(&pt);
            if (PressedAt(&data.noRect, &pt)) {
                if (HandleButton(data.sprites[1], data.sprites[2], &data.noRect) == 1) done = true;
            } else if (PressedAt(&data.yesRect, &pt)) {
                if (HandleButton(data.sprites[3], data.sprites[4], &data.yesRect) == 1) {
                    *yes = 1;
                    done = true;
                }
            }
        }
    }
    CloseDialog(&data.frameRect, false);
    return result;
}

// ---------------------------------------------------------------------------
// Picture with OK

void GenD_Init(GenD_Data* data) {
    data->frameRect = LxdSpriteRect(data->sprites[0]);
    data->okRect = LxdSpriteRect(data->sprites[1]);
}

void GenD_Draw(GenD_Data* data) {
    SpriteBlit(&work, data->sprites[0]);
    ShowRect(&data->frameRect);
}

int32_t DoGeneralDialog(const char* dialogFile) {
    GenD_Data data = {};
    int32_t result = LoadADialog(dialogFile, kGenD_Images, &data.sprites);
    if (result != 1) return result;
    GenD_Init(&data);
    GenD_Draw(&data);
    bool done = false;
    while (!done) {
        LxdDialogPass([](void* d) { GenD_Draw(static_cast<GenD_Data*>(d)); }, &data);
        if (gKeyPressed != 0) {
            // Enter is the one key that closes this dialog; Escape does nothing here.
            if (gKeyPressed == 13) done = true;
            ClearKey();
        }
        if (!done && mouse.pressed != 0) {
            mouse.pressed = 0;
            Ppoint pt;
            GetMouseLocation(&pt);
            if (PressedAt(&data.okRect, &pt) &&
                HandleButton(data.sprites[1], data.sprites[2], &data.okRect) == 1)
                done = true;
        }
    }
    CloseDialog(&data.frameRect, false);
    return result;
}

// ---------------------------------------------------------------------------
// Letter of a blank

void BlkD_Init(BlkD_Data* data) {
    data->frameRect = LxdSpriteRect(data->sprites[0]);
    // The button of letter i is sprite 2i + 1 and its highlight 2i + 2: 1 and 2 for 'a', 51 and 52
    // for 'z', which makes 53 with the face.
    for (int32_t i = 0; i < 26; ++i) data->letterRects[i] = LxdSpriteRect(data->sprites[2 * i + 1]);
    data->whichLetterRect = -1;
    data->lastLetterRect = -1;
}

void BlkD_Draw(BlkD_Data* data) {
    SpriteBlit(&work, data->sprites[0]);
    if (data->whichLetterRect != -1) DrawOwn(data->sprites[2 * data->whichLetterRect + 2]);
    ShowRect(&data->frameRect);
}

// Once open it ends only with a letter, as there is no way to cancel. If it cannot be loaded, the
// answer is 'a'.
int32_t DoBlankDialog(char* useForBlank) {
    *useForBlank = 'a';
    BlkD_Data data = {};
    int32_t result = LoadADialog("specify.spr", kBlkD_Images, &data.sprites);
    if (result != 1) return result;
    BlkD_Init(&data);
    BlkD_Draw(&data);
    bool done = false;
    while (!done) {
        LxdDialogPass([](void* d) { BlkD_Draw(static_cast<BlkD_Data*>(d)); }, &data);
        Ppoint pt;
        GetMouseLocation(&pt);
        // Worked out again in each pass and before the press is looked at, so a click takes the
        // letter now under the pointer.
        data.whichLetterRect = -1;
        for (int32_t i = 0; i < 26; ++i) {
            if (PressedAt(&data.letterRects[i], &pt)) {
                data.whichLetterRect = i;
                break;
            }
        }
        if (data.whichLetterRect != data.lastLetterRect) {
            BlkD_Draw(&data);
            data.lastLetterRect = data.whichLetterRect;
        }
        if (gKeyPressed != 0) {
            int8_t k = gKeyPressed;
            // Shift or Caps Lock makes no difference: 'Q' is stored as 'q'.
            if (k >= 'A' && k <= 'Z') k = static_cast<int8_t>(k - 'A' + 'a');
            if (k >= 'a' && k <= 'z') {
                *useForBlank = static_cast<char>(k);
                done = true;
            }
            ClearKey();
        }
        if (!done && mouse.pressed != 0) {
            mouse.pressed = 0;
            // The press itself chooses the letter, without HandleButton's wait for the release; a
            // press beside the letters is ignored.
            if (data.whichLetterRect != -1) {
                *useForBlank = static_cast<char>('a' + data.whichLetterRect);
                done = true;
            }
        }
    }
    CloseDialog(&data.frameRect, false);
    return result;
}
