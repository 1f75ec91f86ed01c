// The turn cycle on the computer that runs the game: seats from the new-game
// set-up, the start of a new game, the end of every turn (commit, score,
// scoreless cycles, game end with the rack and time adjustments), the
// players' clocks, whose rack is on screen and the score box toggle.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "lxdsrc/public.h"

// Computer display pacing in game ticks, by the option kivraSpeed (0 slowest).
extern const int32_t gKivraSpeed_TilePlace[4];
extern const int32_t gKivraSpeed_WordWait[4];
extern const int32_t gKivraSpeed_ThinkWait[4];
extern const int32_t gKivraSpeed_ExchangeWait[4];
extern const int32_t gKivraSpeed_PassedWait[4];

// Turn effects and the network hand-off, installed by their modules; null
// hooks are skipped. DoTileMorph flashes numTiles tiles of the move lists.
extern void (*gLxdDoTileMorph)(int32_t numTiles);
extern void (*gLxdDoBingo)();
extern void (*gLxdFinishNetTurn)(int32_t oldPlayer);

int32_t InitPlayers(LexidomeGameInfo* gameInfo);
void CreateNewGame(LexidomeGameInfo* gameInfo);
void FinishPlayerTurn();
void UpdatePlayerTime();
void SwitchPlayers(int32_t update);
void UpdatePlayerInfo(int32_t show);
void FinishNetTurn(int32_t oldPlayer);
int32_t GetShowingPlayer();
int32_t CheckScoreBoxClick(Ppoint* mousePos);
