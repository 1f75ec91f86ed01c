// LXDSRC\LXDDIAG: the dialog framework. Every dialog is a sprite file whose
// sprite 0 is the face at its own screen position; buttons are an up and a
// down sprite, hit areas the sprites' rectangles. Loaded dialogs stack in the
// sprite memory that the game's sets leave free, four deep at most.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "lxdsrc/lxdtbox.h"

struct CoreSprite;

constexpr int32_t kMaxDialogs = 4;

extern uint8_t* gDialogArea;
extern int32_t gDialogNumber;
extern int32_t gDialogAreaAmountUsed[kMaxDialogs];

void InitLxdDialogs();
// Pushes a dialog's sprite file; 1 with its images in *sprites. A file that
// cannot be opened or read, or holds fewer than numImages images (the
// images the dialog uses), is refused with the non-fatal box naming it.
int32_t LoadADialog(const char* dialogFile, int32_t numImages, CoreSprite*** sprites);
void UnloadADialog();
int32_t HandleButton(CoreSprite* buttonOut, CoreSprite* buttonIn, const Rect* buttonRect);
int32_t HandleButtonCallback(CoreSprite* buttonOut, CoreSprite* buttonIn, const Rect* buttonRect,
                             void (*callback)(int32_t buttonIsDown, void* param), void* param);

// One pass of a dialog's loop up to its own work: clears the press and the
// key, pumps one event, runs the special keys and the idle step. When the
// idle step drew on the screen, redraw(data) runs and the whole game area is
// copied to the window, so the dialog stays on top.
void LxdDialogPass(void (*redraw)(void* data), void* data);

// The images each of the small dialogs uses.
constexpr int32_t kGFND_Images = 7;   // face, Cancel, OK, the name field's back and place
constexpr int32_t kYND_Images = 5;    // face, No, Yes
constexpr int32_t kGenD_Images = 3;   // face, OK
constexpr int32_t kBlkD_Images = 53;  // face, then a button and a highlight per letter

struct GFND_Data {
    Rect frameRect, okRect, cancelRect, fileNameRect;
    TextBox fileNameBox;
    CoreSprite** sprites;
    char fileNameText[kTBoxMaxText + 1];
};

struct YND_Data {
    Rect frameRect, yesRect, noRect;
    CoreSprite** sprites;
};

struct GenD_Data {
    Rect frameRect, okRect;
    CoreSprite** sprites;
};

struct BlkD_Data {
    int32_t whichLetterRect;  // letter under the pointer, 0 = 'a'; -1 none
    int32_t lastLetterRect;
    Rect frameRect;
    Rect letterRects[26];
    CoreSprite** sprites;
};

// fileName holds at least 129 bytes.
int32_t DoGetFileNameDialog(char* fileName, int32_t* gotOne);
int32_t DoYesNoDialog(const char* dialogFile, int32_t* yes);
int32_t DoGeneralDialog(const char* dialogFile);
int32_t DoBlankDialog(char* useForBlank);

void GFND_Init(GFND_Data* data);
void GFND_Draw(GFND_Data* data);
void YND_Init(YND_Data* data);
void YND_Draw(YND_Data* data);
void GenD_Init(GenD_Data* data);
void GenD_Draw(GenD_Data* data);
void BlkD_Init(BlkD_Data* data);
void BlkD_Draw(BlkD_Data* data);
