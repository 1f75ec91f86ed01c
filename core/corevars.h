// The core's globals: ports, memory areas, display state, palettes, paths,
// clocks and input state. Defined in corevars.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "coredefs.h"

// Drawing ports.
extern Port display;   // the screen: 640 by 480, no pixel memory
extern Port pristine;  // 640 by 960: the clean play screen, then the depth buffer
extern Port work;      // 640 by 512: every frame is composed here
extern Port pic;       // 640 by 480
extern Port button;    // 800 by 600
extern Port general;   // 640 by 480; its pixels are also gGeneralArea

// The memory ports' sizes (the game's own layout).
extern Rect pristineBounds;
extern Rect workBounds;
extern Rect picBounds;
extern Rect buttonBounds;
extern Rect generalBounds;

extern CoreBitmapInfo Info;
extern int16_t Orientation;  // -1: every port is top-down

// Memory areas, allocated at start-up and freed by GameExit.
constexpr size_t kObjAreaSize = 1000;
constexpr size_t kChrAreaSize = 120000;
constexpr size_t kWavAreaSize = 100;
constexpr size_t kWavDataSize = 1024;
constexpr size_t kSpriteAreaSize = 1413120;
constexpr size_t kSpriteSaveAreaSize = 100000;
constexpr size_t kGeneralAreaSize = 307200;

extern uint8_t* gObjArea;
extern uint8_t* gChrArea;
extern uint8_t* gWavArea;
extern uint8_t* gwavdata;
extern uint8_t* gwavdata1;
extern uint8_t* gwavdata2;
extern uint8_t* gwavdata3;
extern uint8_t* gwavdata4;
extern uint8_t* gwavdata5;
extern uint8_t* gwavdata6;
extern uint8_t* gwavdata7;
extern uint8_t* gwavdata8;
extern uint8_t* gSpriteArea;
extern uint8_t* gSpriteSaveArea;
extern uint8_t* gGeneralArea;  // general.BaseAddr: a 307,200-byte load buffer

extern Rect gSpriteBounds;  // clip rectangle of the sprite drawing

// Display and window state.
extern int16_t bitspixel;
extern int16_t planes;
extern int16_t horzRes;
extern int16_t vertRes;
extern int16_t window640x480;
extern int16_t gClientOffsetX;
extern int16_t gClientOffsetY;
extern CoreHandle thisInstance;
constexpr size_t kCommandLineSize = 1024;
extern char gCommandLine[kCommandLineSize];

// Process exit status of GameExit: 0 for a normal end, the quit request's
// code for a quit, 1 after a fatal error.
extern int gExitCode;

// Cursors.
constexpr int16_t gNumberOfCursors = 3;
extern const int16_t cursorIDs[gNumberOfCursors];
extern CoreHandle hCursor[gNumberOfCursors];
extern int16_t gCurrentCursor;
extern CoreCursorState gCursors;

// Palettes.
extern CorePal gamepalette;
extern CoreLogPalette LogicalPalette;
extern CoreHandle ghGodPalette;
extern uint8_t fadedIn;
extern int16_t gFaded;

// Rectangles of the game area.
extern Rect fullrect;
extern Rect fullRect;
extern Rect gChrBounds;

// Files and the data drive.
constexpr size_t kOopsNameSize = 128;
extern char oopsname[kOopsNameSize];
constexpr size_t kFilenameSize = 64;
extern char gFilename[kFilenameSize];
extern char gCDRomdriveletter[4];
extern char gPicDrive[4];
extern char gSprDrive[4];
extern char gDataDrive[4];
extern char gMovsDrive[4];
extern char gSndDrive[4];
extern char gPathName[50];
extern const char cdromname[];

// Event pump, clocks, keyboard and mouse.
extern int16_t gSuspended;
extern int32_t gIconDisplay;
extern int32_t aclok, bclok, cclok, dclok, eclok, gmclok, delayclok;
extern int32_t gStartGameTime;
extern int32_t gCurrentGameTime;
extern int32_t gLastGameTime;
extern int8_t gKeyPressed;
extern int32_t gKeyModifier;  // 1 Shift, 2 Control, 4 Alt
extern MousePut mouse;
extern int16_t gNoDoubleClick;
extern int16_t gButtonDblClked;

// The old mouse queue and memory blocks.
extern CoreMouseEvent Mevent;
extern void* tallptr;

// Services that later parts of the core install; each stays null until
// then, and the core skips its call.
struct CoreHooks {
    int16_t (*InitializeCD)();  // gives the compact-disc device, 0 when none
    int16_t (*SpriteInit)();    // 0 when the sprite system cannot start
    void (*PresetFonts)();
    int16_t (*StartTimer)();  // the 10 ms timer; 0 when refused
    void (*KillTimer)();
    void (*termAVI)();
};
extern CoreHooks gCoreHooks;
extern int16_t gGlobalCDID;
