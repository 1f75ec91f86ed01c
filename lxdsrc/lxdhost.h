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

// The link layer and the game's messages, installed by their own modules.
// Each stays null until then; a seat whose link or message service is
// missing cannot be connected, and the set-up fails as any failed link does.
// Links are named by seat: the link layer fills a seat's link record from the
// options (kind 0 serial cable, 1 modem, 3 IPX listening, 4 TCP/IP
// listening) and keeps it.
struct LxdNetHooks {
    void (*LxdCom_InitLink)(int32_t seat);
    // Opens the seat's link of that kind; 0 when open, else the link's result
    // (the modem results 22 to 31 tell why).
    int32_t (*LinkOpen)(int32_t seat, int32_t kind);
    int32_t (*LinkClose)(int32_t seat);
    int32_t (*LinkInUse)(int32_t seat);
    // One connecting step of a listening link: 1 still searching, 2 a remote
    // computer was taken, 0 the search failed.
    int32_t (*LinkCheckOpen)(int32_t seat);
    // The seat's link record becomes a copy of the listening link on its
    // accepted connection.
    void (*LinkCopyAccepted)(int32_t seat, int32_t listeningSeat, int32_t connection);
    int32_t (*LastSocketError)();
    // Messages; 0 when the seat acknowledged.
    int32_t (*LLOut_SendStartGame)(int32_t seat, int32_t numSeats, int32_t toSeat);
    int32_t (*LLOut_SendGameState)(int32_t seat);
    int32_t (*LLOut_SendEndConnection)(int32_t seat, int32_t player);
};
extern LxdNetHooks gLxdNetHooks;

// Module state of the host's play-again wait.
extern int32_t gHNG_PlayAgain_ConnectionEnded;
