// The game's start-up and shut-down, its time base of game ticks, the idle
// step and the two loops of the play screen.
#pragma once

#include <cstdint>

#include "core/coredefs.h"

struct CoreSprite;

// Start-up and shut-down.
void Game();
void InitLxdVars();
void SetUpKivraArea();
int32_t InitLxdFiles();
int32_t InitLxdSound();
void KillLxdSoundMusic();
// Points the word engine's host services and stop box, and the game record
// modules' hooks, at the game's own functions.
void LxdInstallHooks();

inline constexpr int32_t kKivraArenaSize = 262144;

// Game ticks: at most one per check, whenever 46 ms or more have passed.
inline constexpr uint32_t kLxdTickMs = 46;
void InitLxdTicks();
uint32_t UpdateLxdTicks();
uint32_t GetLxdTime();
void DoLxdDelay(uint32_t ticks, int32_t exitOnKeyPress, int32_t exitOnMousePress);
int32_t DoLxdIdleStuff();

void LGL_Main();
void LGL_Playing();
int32_t CheckLxdSpecialKey();
int32_t CheckRemotePlayer();
int32_t CheckIdlePlayer(Ppoint mousePos);
// A test screen of the tick timing; the game does not call it.
void TimeLxdTicks();

// The network chat box (only in games with connections).
int32_t CheckChatMouse(Ppoint mousePos);
void CheckChatKeys();
void SendChatMessage();

// The menu bar's hint on the message line.
extern const char kLxdMenuHint[];

// Operations of the game's other modules that these loops and the start-up
// call. Each stays null until its module installs it; a null call is skipped
// (a loader counts as having succeeded).
struct LxdGameHooks {
    // Command line, opening and the compact-disc speed test.
    void (*TimeLxdCD)();
    void (*CheckCommandLine)();
    void (*DoLxdOpening)();
    void (*FinishLxdOpening)();
    // System configuration: MIDI warnings off.
    int16_t (*CheckProfileString)();
    // Start-up loaders of the board geometry, the menu bar and the dialogs.
    int32_t (*ReadGridFile)(Ppoint* gridH, Ppoint* gridVTop, Ppoint* gridVBottom);
    int32_t (*LoadLxdMenu)();
    void (*InitLxdDialogs)();
    // The chat box's two text boxes over its lines.
    void (*InitChatTextBoxes)();
    // Depth buffer.
    void (*SetUpZBuffer)();
    // Sound effects and music.
    void (*StopLxdSound)();
    void (*StopLxdMusic)();
    void (*PlayLxdTune)();
    // Play screen.
    void (*ShowLexidomeBoard)();
    void (*DrawLxdMessage)(const char* message, int32_t show);
    void (*DrawPlayerBox)(int32_t seat, int32_t show);
    void (*DrawPlayerRack)(int32_t seat, int32_t show);
    void (*DrawPlayButtons)(int32_t show);
    void (*RedrawGameArea)();
    void (*UpdateCurrentScore)();
    void (*MakeLxdScreenShot)();
    void (*ShowLastTilesPlayed)();
    // Rack nova and spinning bag.
    void (*DrawRackNova)();
    void (*DrawSpinTiles)();
    // Text boxes.
    void (*TBox_ActiveCheck)();
    void (*TBox_Deactivate)();
    // Remote seats: polls a seat's channel once and dispatches what arrived
    // (*type: the message type, 10 none; result 0 when it went well), and the
    // messages passed on to other seats.
    int32_t (*LxdCom_CheckMessage)(int32_t seat, int32_t* type);
    int32_t (*LLOut_SendGameUpdate)(int32_t seat, int32_t player);
    int32_t (*LLOut_SendPlayersInfo)(int32_t seat);
    // After a remote turn: rack and boxes without blit, the tiles of the last
    // turn, the Play and Shuffle buttons.
    void (*RedrawAfterRemoteTurn)();
    void (*HandleNewGame)();
    void (*HandleJoinedGame)();
    // Chat box: its drawing, its outgoing text box (made the active text box,
    // or no box active; set up again over an emptied text) and the message
    // that sends it to a seat's channel (with the outgoing text when
    // useOutText, else the incoming one).
    void (*DrawChatBox)(int32_t show);
    void (*ActivateChatOutText)(int32_t active);
    int32_t (*ChatOutTextActive)();
    void (*ResetChatOutText)();
    void (*TBox_KeyCheck)();
    void (*RefreshLexidomeBoard)(const Rect* r, int32_t show);
    int32_t (*LLOut_SendChatMessage)(int32_t seat, int32_t player, int32_t useOutText);
    // Keyboard cursor off (hidden on the screen and removed).
    void (*KeyCursorOff)();
    // Menu bar.
    void (*CheckLxdMenuKey)();
    void (*LGL_MenuBar)();
    // Turns.
    int32_t (*CheckScoreBoxClick)(Ppoint mousePos);
    void (*DoComputerPlayer)();
    void (*DoHumanPlayer)(Ppoint mousePos);
    int32_t (*GetShowingPlayer)();
    // Dialog buttons: tracks a pressed button, 1 when released inside.
    int32_t (*HandleButton)(CoreSprite* buttonOut, CoreSprite* buttonIn, Rect* buttonRect);
};
extern LxdGameHooks gLxdGameHooks;
