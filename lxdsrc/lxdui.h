// Services that the text boxes, dialogs and menus call in modules of the game
// that are installed by their own start-up: the fonts, the main loop's idle
// step, the play-screen drawing, the turn cycle, the data-file search and the
// error boxes. Each hook stays null until its module sets it; a null hook is
// skipped (a null BlitToDisplay copies the rectangle of the port to the
// screen with the core's Blit, and a null sprite-file opener opens the name
// found by gLxdFindDataFile).
#pragma once

#include <cstdint>

#include "core/coredefs.h"

struct AFont;
struct CoreSprite;

struct LxdUiHooks {
    // Fonts.
    int32_t (*FontHeight)(AFont* font);
    int32_t (*FontStringNWidth)(AFont* font, const char* str, int32_t numChars);
    void (*DrawFontStringN)(AFont* font, const char* str, int32_t numChars, int32_t x, int32_t y);
    int32_t (*MenuStringSize)(const char* menuStr);

    // Main loop: the idle step (nonzero when it drew on the screen), the
    // special keys, and a wait in game ticks that a key or a press may end.
    int32_t (*DoLxdIdleStuff)();
    void (*CheckLxdSpecialKey)();
    void (*DoLxdDelay)(uint32_t ticks, int32_t keyEnds, int32_t pressEnds);

    // Play screen.
    void (*BlitToDisplay)(Port* port, const Rect* r, int32_t x, int32_t y);
    void (*RefreshLexidomeBoard)(const Rect* r, int32_t show);
    void (*RedrawLexidomeBoard)(int32_t show);
    void (*DrawVertLine)(Port* port, int32_t x, int32_t y1, int32_t y2, uint8_t color);
    void (*DrawKeySprite)(int32_t show);
    void (*EraseKeySprite)(int32_t show);
    void (*ClearDisplayKeySprite)();
    void (*SetKeySprite)(int32_t x, int32_t y, int32_t toggle);
    void (*DrawLxdMessage)(const char* message, int32_t show);
    void (*ClearLxdMessage)(int32_t show);
    void (*DrawPlayerRack)(int32_t seat, int32_t show);
    void (*DrawPlayerBox)(int32_t seat, int32_t show, int32_t hilite);
    void (*DrawChatBox)(int32_t show);

    // Turn cycle and network game.
    int32_t (*GetShowingPlayer)();
    void (*UpdatePlayerTime)();
    void (*FinishPlayerTurn)();
    void (*SwitchPlayers)(int32_t next);
    void (*FinishNetTurn)(int32_t seat);
    void (*LGL_ExchangeTiles)();
    void (*HandleNewGame)();
    void (*LLOut_SendEndGame)(int32_t link, int32_t seat, int32_t wantsOut);

    // Data files: as OpenLxdFile and OpenLxdSprFile of the file search.
    int32_t (*OpenLxdFile)(const char* fileName, int32_t* fileID, int32_t mode, int32_t where);
    int32_t (*OpenLxdSprFile)(const char* fileName, int32_t* spriteFileID, int32_t* numSprites,
                              int32_t where);

    // The fatal error box (acts only on a result of 0).
    void (*LxdError_Fatal)(int32_t result, int32_t errorType, int32_t error);
};

extern LxdUiHooks gLxdUi;

// Calls through the hooks, with the fallbacks above.
int32_t LxdFontHeight(AFont* font);
int32_t LxdFontStringNWidth(AFont* font, const char* str, int32_t numChars);
int32_t LxdFontStringWidth(AFont* font, const char* str);
void LxdDrawFontStringN(AFont* font, const char* str, int32_t numChars, int32_t x, int32_t y);
void LxdBlitToDisplay(Port* port, const Rect* r, int32_t x, int32_t y);
void LxdRefreshBoard(const Rect* r, int32_t show);
int32_t LxdIdleStep();
void LxdSpecialKey();
int32_t LxdOpenSprFile(const char* fileName, int32_t* spriteFileID, int32_t* numSprites,
                       int32_t where);

// Points the hooks above at the game's modules, and the main loops' hooks
// of the text boxes, menus and dialogs at these modules.
void LxdInstallInterfaceHooks();

// left = x, top = y, right = x + width, bottom = y + height of a sprite.
Rect LxdSpriteRect(const CoreSprite* sprite);
