// The network game beyond the messages: a joined game from its connection
// to the host's decision to play again, the modem's progress in the
// communication box, what a lost seat leaves behind, and the redraw after a
// remote turn.
#pragma once

#include <cstdint>

#include "lxdsrc/lxdlink.h"

// A serial line's settings (port, speed, stop bits, parity, data bits) from
// the modem options, which the cable and the modem share.
void LxdSerialSettings(LinkType_Serial* serial);
// A modem link's record from the modem options: its serial line, the
// strings for the modem and, for the host, the number it dials.
void LxdModemSettings(LinkType_Modem* modem, int32_t isHost, const char* dial);

// A joined game (File, Join, or the command line's join switch).
void HandleJoinedGame();
void HJG_Init();
// Connect once and wait for the host's start; 1 when it arrived.
int32_t HJG_Serial();
int32_t HJG_Modem();
int32_t HJG_Network();
int32_t HJG_Internet();
int32_t HJG_StartGameCB();
// Waits for the board and then the seats; 1 when both arrived.
int32_t HJG_GetGameData();
int32_t HJG_GameDataCB();
// The wait for the host's decision: 1 play again, 2 not.
int32_t HJG_PlayAgain();
int32_t HJG_PlayAgainCB();
void HJG_GameOver();

// A game on screen from its start to the winner and the high scores, as
// both kinds of computer play it once the seats are connected.
void LxdNet_PlayGame();

// The modem's progress callback of both sides; nonzero cancels.
int32_t EC_HJG_Callback(CoreLink* link, int32_t operation, void* data);

// Module state of the joiner's waits.
extern int32_t gHJG_StartGameCB_Command;
extern int32_t gHJG_StartGameCB_GotCommand;
extern LxdComLink* gHJG_StartGameCB_ComLink;
extern int32_t gHJG_GameDataCB_Command;
extern int32_t gHJG_GameDataCB_GotCommand;
extern int32_t gHJG_HJG_PlayAgainCB_GotStartGame;
extern int32_t gHJG_HJG_PlayAgainCB_ShouldSendEndConn;

// Tells the remote seats about the turn this computer's seat oldPlayer just
// finished: every remote seat from the host, the host from a joined game;
// the players' information follows when the turn ended the game.
void LxdNet_FinishTurn(int32_t oldPlayer);
// The connection to a seat is gone: the seat counts as having left, and the
// host tells the other remote seats so.
void LxdNet_SeatLost(int32_t seat);
// The messages by seat, over the seat's channel (for the end of a game, -1
// is a joined computer's channel to the host). They fill the game's seam of
// the network game (gLxdNetGame).
int32_t LxdSeat_CheckMessage(int32_t seat, int32_t* type);
int32_t LxdSeat_SendStartGame(int32_t seat, int32_t numSeats, int32_t toSeat);
int32_t LxdSeat_SendGameState(int32_t seat);
int32_t LxdSeat_SendGameUpdate(int32_t seat, int32_t player);
int32_t LxdSeat_SendPlayersInfo(int32_t seat);
int32_t LxdSeat_SendChatMessage(int32_t seat, int32_t player, int32_t useOutText);
void LxdSeat_SendEndGame(int32_t seat, int32_t player, int32_t wantsOut);
int32_t LxdSeat_SendEndConnection(int32_t seat, int32_t player);
// True while every remote seat's link is open (on a joined computer: the
// link to the host).
bool LxdNetLinksOpen();
