/*
 * Gives the core's shared globals their storage and starting values. Plain variables without an
 * initialiser are zeroed before any code runs, so the memory areas and hooks are null until they
 * are set. There is no locking or access function: code such as Delays, LoadFile and the cursor
 * calls reads and writes these variables directly and shares state through them.
 */
#include "corevars.h"

Port display;
Port pristine;
Port work;
Port pic;
Port button;
Port general;

Rect pristineBounds = {0, 0, 640, 960};
Rect workBounds = {0, 0, 640, 512};
Rect picBounds = {0, 0, 640, 480};
Rect buttonBounds = {0, 0, 800, 600};
Rect generalBounds = {0, 0, 640, 480};

CoreBitmapInfo Info;
int16_t Orientation = -1;

uint8_t* gObjArea;
uint8_t* gChrArea;
uint8_t* gWavArea;
uint8_t* gwavdata;
uint8_t* gwavdata1;
uint8_t* gwavdata2;
uint8_t* gwavdata3;
uint8_t* gwavdata4;
uint8_t* gwavdata5;
uint8_t* gwavdata6;
uint8_t* gwavdata7;
uint8_t* gwavdata8;
uint8_t* gSpriteArea;
uint8_t* gSpriteSaveArea;
uint8_t* gGeneralArea;

Rect gSpriteBounds;

int16_t bitspixel;
int16_t planes;
int16_t horzRes;
int16_t vertRes;
int16_t window640x480;
int16_t gClientOffsetX;
int16_t gClientOffsetY;
CoreHandle thisInstance;
char gCommandLine[kCommandLineSize];
int gExitCode;

const int16_t cursorIDs[gNumberOfCursors] = {0, 1, 128};
CoreHandle hCursor[gNumberOfCursors];
int16_t gCurrentCursor;
CoreCursorState gCursors = {1};

CorePal gamepalette;
CoreLogPalette LogicalPalette;
CoreHandle ghGodPalette;
uint8_t fadedIn;
int16_t gFaded;

Rect fullrect = {0, 0, 640, 480};
Rect fullRect = {0, 0, 640, 480};
Rect gChrBounds = {0, 0, 640, 480};

char oopsname[kOopsNameSize];
char gFilename[kFilenameSize];
// Each holds the colon already, after an empty first character, so writing
// the drive letter there makes "X:".
char gCDRomdriveletter[4] = {'\0', ':', '\0', '\0'};
char gPicDrive[4] = {'\0', ':', '\0', '\0'};
char gSprDrive[4] = {'\0', ':', '\0', '\0'};
// LoadFile puts this string in front of its path. With a letter written, the third character ends
// it after the colon; before that, the first character ends it at once and no drive is named.
char gDataDrive[4] = {'\0', ':', '\0', '\0'};
char gMovsDrive[4] = {'\0', ':', '\0', '\0'};
char gSndDrive[4] = {'\0', ':', '\0', '\0'};
char gPathName[50] = "\\lexidome\\";
const char cdromname[] = "lxd.pal";

int16_t gSuspended;
int32_t gIconDisplay = 1;
// Delays spins on aclok until it is zero, so loading aclok during such a wait changes its length.
int32_t aclok, bclok, cclok, dclok, eclok, gmclok, delayclok;
int32_t gStartGameTime;
int32_t gCurrentGameTime;
int32_t gLastGameTime;
int8_t gKeyPressed;
int32_t gKeyModifier;
MousePut mouse;
int16_t gNoDoubleClick;
int16_t gButtonDblClked;

CoreMouseEvent Mevent;
void* tallptr;

CoreHooks gCoreHooks;
int16_t gGlobalCDID;
