// A game on this computer, alone or as the hub of a network game: the seats
// from the New Game dialog, a link to every remote seat, the start, board and
// seats sent to each, the game, the winner and the question to play again.
#pragma once

#include <cstdint>

struct LexidomeGameInfo;

void HandleNewGame();
int32_t EstablishConnections(LexidomeGameInfo* gameInfo);
int32_t EC_Serial(LexidomeGameInfo* gameInfo, int32_t seat);
int32_t EC_Modem(LexidomeGameInfo* gameInfo, int32_t seat);
int32_t EC_Network(LexidomeGameInfo* gameInfo, int32_t seat);
int32_t EC_Internet(LexidomeGameInfo* gameInfo, int32_t seat);
int32_t SendConnectInfo(LexidomeGameInfo* gameInfo, int32_t seat);
int32_t SendGameStateToPlayers();
int32_t SGS_ToPlayer(int32_t seat);
int32_t CloseConnections();
int32_t HNG_PlayAgain();
int32_t HNG_PlayAgainCB();
void HNG_GameOver();

// Module state of the host's play-again wait.
extern int32_t gHNG_PlayAgain_ConnectionEnded;
