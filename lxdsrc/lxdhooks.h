// Every call of the game that goes through a pointer is declared here; every
// other call between the game's modules is direct. Two kinds:
//
// - Services that may be absent: the sound effects and music, the online-play
//   library. A null member is skipped (silence; a menu row that stays
//   dimmed).
// - Seams the tests replace: tables that start as the game's own functions
//   and are never null in the game. LxdCheckHooks, run once at start-up,
//   stops the program naming any that is.
//
// The word engine's seams are its host table (kivra/kvrhost.h), which the game
// fills in LxdInstallHooks, and its stop box.
#pragma once

#include <cstdint>

#include "core/coredefs.h"

struct AFont;
struct CoreSprite;

// ---- Services that may be absent ---------------------------------------------

// Sound effects by number (lxdcodes.h) and the music rotation.
struct LxdSoundServices {
    void (*PlayLxdSound)(int32_t soundID);
    void (*StopLxdSound)();
    void (*PlayLxdTune)();  // one step of the music rotation, every tick
    void (*StopLxdTune)();
    // Keeps the sequencer's warnings off in the system configuration.
    int16_t (*CheckProfileString)();
};
extern LxdSoundServices gLxdSound;

// The one home of each sound call: nothing while the service is absent.
void LxdSound(int32_t soundID);
void LxdStopSound();
void LxdPlayTune();
void LxdStopTune();

// The outside online-play service's library, loaded by name when the player
// chooses it; nonzero when it took over. Null: the Online row stays dimmed.
extern int32_t (*gLxdPlayOnlineNow)();

// ---- Seams the tests replace -------------------------------------------------

// What the main loops, the idle step, the chat box, the menu commands and the
// human's turn call.
struct LxdGameHooks {
    void (*CheckLxdMenuKey)();
    void (*DrawLxdMessage)(const char* message, int32_t show);
    void (*DrawPlayerBox)(int32_t seat, int32_t show);  // the clock box of a seat
    void (*DrawPlayerRack)(int32_t seat, int32_t show);
    void (*DrawPlayButtons)(int32_t show);
    void (*RedrawGameArea)();
    void (*UpdateCurrentScore)();
    void (*MakeLxdScreenShot)();
    void (*DrawRackNova)();
    void (*DrawSpinTiles)();
    void (*TBox_ActiveCheck)();
    void (*TBox_KeyCheck)();
    void (*DoComputerPlayer)();
    void (*DoHumanPlayer)(Ppoint mousePos);
    int32_t (*GetShowingPlayer)();
    // Tracks a pressed button; 1 when released inside.
    int32_t (*HandleButton)(CoreSprite* buttonOut, CoreSprite* buttonIn, Rect* buttonRect);
    // The chat box's outgoing text box made the active one (or none active),
    // and whether it is.
    void (*ActivateChatOutText)(int32_t active);
    int32_t (*ChatOutTextActive)();
    // The Tab browser over the tiles of the last turns.
    void (*ShowLastTilesPlayed)();
};
extern LxdGameHooks gLxdGameHooks;

// A button of the play screen tracked through HandleButton with the interface
// images out and in; 1 when released inside. Without those images a press
// counts as a click.
int32_t LxdTrackButton(int32_t out, int32_t in, Rect* r);

// The message line, shown at once: the one home of every module's message.
void LxdMessage(const char* text);

// What the text boxes, dialogs and menus call in the game: the fonts, the
// idle step of their loops, the board under them, the New command and the
// playing loop a loaded game is played in.
struct LxdUiHooks {
    int32_t (*FontHeight)(AFont* font);
    int32_t (*FontStringNWidth)(AFont* font, const char* str, int32_t numChars);
    void (*DrawFontStringN)(AFont* font, const char* str, int32_t numChars, int32_t x, int32_t y);
    int32_t (*DoLxdIdleStuff)();  // nonzero when it drew on the screen
    void (*RefreshLexidomeBoard)(const Rect* r, int32_t show);
    void (*HandleNewGame)();
    void (*LGL_Playing)();
};
extern LxdUiHooks gLxdUi;

// What the turn cycle calls: the picture dialog of an illegal move and the
// turn effects.
struct LxdPlayHooks {
    int32_t (*DoGeneralDialog)(const char* dialogFile);
    // Flashes morphTiles.numTilesToMorph tiles of the move lists to gold.
    void (*DoTileMorph)();
    void (*DoBingo)();
    // Blows away the tiles a lost challenge returned (tilesPlayed of them).
    void (*DoCrumble)();
};
extern LxdPlayHooks gLxdPlayHooks;

// What the tile bag calls: the spinning bag (retire a tile, -1 lets the bag
// choose; wake one) and the play screen (take a tile's image off the board,
// copy a rectangle of the work port to the screen, redraw the current rack
// with the Play and Shuffle buttons).
struct LxdBagHooks {
    void (*ClearSpinTile)(int32_t whichSpinTile);
    void (*AwakenSpinTile)();
    void (*RemoveBoardTile)(int32_t x, int32_t y);
    void (*ShowRect)(const Rect* r);
    void (*DrawRackAndButtons)(int32_t show);
};
extern LxdBagHooks gLxdBagHooks;

// The network game by seat: what the turn loops, the chat box, the menu
// commands and the host's set-up send over a seat's channel and poll it for
// (lxdnet.h); the tests put a peer of their own in its place.
struct LxdNetGameServices {
    // Polls a seat's channel once and dispatches what arrived (*type: the
    // message type, kMessageNone when nothing came; result 0 when it went well).
    int32_t (*LxdCom_CheckMessage)(int32_t seat, int32_t* type);
    // Senders; 0 when the seat acknowledged.
    int32_t (*LLOut_SendStartGame)(int32_t seat, int32_t numSeats, int32_t toSeat);
    int32_t (*LLOut_SendGameState)(int32_t seat);
    int32_t (*LLOut_SendGameUpdate)(int32_t seat, int32_t player);
    int32_t (*LLOut_SendPlayersInfo)(int32_t seat);
    // With the outgoing chat text when useOutText, else the incoming one.
    int32_t (*LLOut_SendChatMessage)(int32_t seat, int32_t player, int32_t useOutText);
    // seat -1: over the joiner's own link to the host.
    void (*LLOut_SendEndGame)(int32_t seat, int32_t player, int32_t wantsOut);
    int32_t (*LLOut_SendEndConnection)(int32_t seat, int32_t player);
    // A game this computer joins (after the join dialog, or from the command line).
    void (*HandleJoinedGame)();
};
extern LxdNetGameServices gLxdNetGame;

// The non-fatal error box, called as LxdError_NonFatal is: it does nothing
// unless result is 0. Kinds used through it: 1 a file could not be written,
// 2 a file (or part of it) was refused when read; error names the file: 0
// options, 1 saved games, 2 high scores. The speed-test note uses kind 0.
extern void (*gLxdErrorNonFatal)(int32_t result, int32_t errorType, int32_t error);

// What the opening and the speed test do to the screen, the sound and the
// clock.
struct LxdOpeningServices {
    // A picture into the work port (where as the data-file search takes
    // it); 1 when the file was found.
    int32_t (*LoadPicture)(const char* fileName, int32_t where);
    // 1 when the animation was found (a broken one also counts as found).
    int32_t (*PlayFlic)(const char* fileName, int32_t where);
    void (*ShowPicture)();  // the whole game area of the work port to the screen
    void (*FadeOut)();
    void (*FadeIn)();
    void (*PlaySound)(int32_t id);
    void (*Wait)(uint32_t ticks);  // neither a key nor a press ends it
    void (*Note)();                // the box saying the speed test runs once
};
extern LxdOpeningServices gLxdOpening;
// The real calls gLxdOpening starts with.
LxdOpeningServices LxdRealOpening();

// Every seam back to its start: the test seams to the game's own functions,
// the absent services to null. For the tests; the game never calls it.
void LxdResetHooks();

// Stops the program with the fatal box when a seam that must be set, or a
// service of the engine's host, is null; the box names it.
void LxdCheckHooks();
