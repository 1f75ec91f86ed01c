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

int32_t InitPlayers(LexidomeGameInfo* gameInfo);
void CreateNewGame(LexidomeGameInfo* gameInfo);
// The local state of a game joined over the network; board, bag, racks and
// names come from the host.
void CreateJoinedGame();
void DoComputerPlayer();
void AttemptPlay();
void FinishPlayerTurn();
void UpdatePlayerTime();
void SwitchPlayers(int32_t update);
void UpdatePlayerInfo(int32_t show);
// Tells the remote seats about the turn the seat oldPlayer just finished.
void FinishNetTurn(int32_t oldPlayer);
// A seat of the game whose player sits at another computer.
bool LxdRemoteSeat(int32_t seat);
int32_t GetShowingPlayer();
int32_t CheckScoreBoxClick(Ppoint* mousePos);
// The keyboard cursor hidden on the screen and removed.
void LxdKeyCursorOff();
