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
// Points the word engine's host services, its game record and its stop box at
// the game's own, overwriting whatever was there; a part that fills a seam of
// lxdhooks.h at start-up does it here. Game then checks every seam
// (LxdCheckHooks).
void LxdInstallHooks();

inline constexpr int32_t kKivraArenaSize = 262144;

// Game ticks: at most one per check, whenever 46 ms or more have passed.
inline constexpr uint32_t kLxdTickMs = 46;
void InitLxdTicks();
uint32_t UpdateLxdTicks();
uint32_t GetLxdTime();  // milliseconds of the core's clock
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
// Its two text boxes over its lines, from the interface images; the outgoing
// one made the active text box (or no box active), whether it is, and set up
// again over an emptied text.
void InitChatTextBoxes();
void ActivateChatOutText(int32_t active);
int32_t ChatOutTextActive();
void ResetChatOutText();

// The menu bar's hint on the message line.
extern const char kLxdMenuHint[];
