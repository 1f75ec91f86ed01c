// LXDSRC\LXDLINK: the network game's messages and the channels that carry
// them. Each seat has a channel (gLexidome.comLinks[seat]) over its core
// link (gLexidome.playerLinks[seat]). A message is a six-character tag and
// its payload, sent as a frame with start and end markers and a check sum;
// a sender may wait for the answer it expects, sending again every 15
// seconds, 20 times at most. The receiving side collects each link's bytes,
// cuts out frames and hands each to the handler of its tag.
#pragma once

#include <cstdint>

#include "core/corelink.h"
#include "lxdsrc/lxdcodes.h"

inline constexpr char kLxdStartMarker[] = "LxDcOm";
inline constexpr char kLxdEndMarker[] = "lXdCoM";
inline constexpr int32_t kLxdMarkerLength = 6;
inline constexpr int32_t kLxdTagLength = 6;
// A body (tag and payload) is at most this long; a frame adds 16 characters.
inline constexpr int32_t kLxdMaxBody = 496;
inline constexpr int32_t kLxdMaxFrame = kLxdMaxBody + 16;
// Characters a channel collects before it cuts frames out of them.
inline constexpr int32_t kLxdComBufferSize = 1024;
// The longest chat text and player name the messages carry.
inline constexpr int32_t kLxdChatMax = 63;
inline constexpr int32_t kLxdNameMax = 16;

// The message channel of one seat.
struct LxdComLink {
    CoreLink* link;                           // entry i of comLinks uses entry i of playerLinks
    int32_t inputLen;                         // characters in inputBuffer
    int32_t number;                           // the seat shown in the progress messages; entry i holds i
    char inputBuffer[kLxdComBufferSize + 1];  // received text not yet taken, NUL terminated
};

// Message types are the index of the tag in gLxdLinkComStr (lxdcodes.h
// names them).
inline constexpr int32_t kLxdMessageTypes = 10;
extern const char* const gLxdLinkComStr[kLxdMessageTypes];

// Result codes of the channels and the handlers.
enum : int32_t {
    kLxdComOk = 0,
    kLxdComTooLong = 3,       // body over 496 characters or holding a marker; nothing sent
    kLxdComWriteFailed = 4,   // the first write failed or was short
    kLxdComResendFailed = 5,  // a resend failed or was short
    kLxdComRefused = 6,       // a handler refused the payload
    kLxdComBadTag = 7,
    kLxdComPollFailed = 8,  // the link could not tell how many bytes wait
    kLxdComReadFailed = 9,
    kLxdComShortFrame = 10,  // a frame under 16 characters, or junk thrown away
    kLxdComBadCheckSum = 11,
    kLxdComLost = 12,     // the connection was lost
    kLxdComNotOpen = 13,  // the link is not open
};

// A sender waits this long for its answer before it sends again, and sends
// at most this many times.
inline constexpr uint32_t kLxdResendMs = 15000;
inline constexpr int32_t kLxdMaxSends = 20;

// ---- Channels (lxdcom.cpp)

void LxdCom_ComputeCheckSum(const char* message, char* checkSumStr);
// Frames and sends message (the body: tag and payload); with awaitResponse
// waits until a message of type responseCommand has arrived on this channel
// and its handler accepted it.
int32_t LxdCom_SendMessage(LxdComLink* comLink, const char* message, int32_t awaitResponse,
                           int32_t responseCommand);
// Polls the link once and takes at most one complete frame; *messageCommand
// receives its type, kMessageNone when none was taken.
int32_t LxdCom_CheckMessage(LxdComLink* comLink, int32_t* messageCommand);
int32_t LxdCom_CheckResponse(LxdComLink* comLink);
int32_t LxdCom_DecodeResponse(LxdComLink* comLink, int32_t responseLen, int32_t* responseCommand);
int32_t LxdCom_InitLink(LxdComLink* comLink);
// Points every seat's channel at its link record; the links stay as they are.
void LxdCom_BindChannels();
// The connection of a channel is lost: the progress box says so and waits
// for OK, the link is closed and the game ends (gameMode 0 unless the
// player quit); the host tells the other remote seats that the seat left.
// Returns kLxdComLost.
int32_t LxdCom_LoseConnection(LxdComLink* comLink);

extern int32_t (*const gLxdComLinkFuncs[kLxdMessageTypes])(LxdComLink* comLink, char* payload);

// ---- Messages (lxdmsg.cpp). Senders return LxdCom_SendMessage's result.

int32_t LLOut_SendOK(LxdComLink* comLink);
int32_t LLOut_SendError(LxdComLink* comLink, int32_t errorCode);
int32_t LLOut_SendStartGame(LxdComLink* comLink, int32_t numPlayers, int32_t player);
int32_t LLOut_SendStartGameAck(LxdComLink* comLink, int32_t player);
int32_t LLOut_SendGameState(LxdComLink* comLink);
int32_t LLOut_SendGameUpdate(LxdComLink* comLink, int32_t player);
int32_t LLOut_SendPlayersInfo(LxdComLink* comLink);
// The chat box's outgoing text when useOutText, else its incoming one (a
// line passed on).
int32_t LLOut_SendChatMessage(LxdComLink* comLink, int32_t player, int32_t useOutText);
int32_t LLOut_SendEndGame(LxdComLink* comLink, int32_t player);
int32_t LLOut_SendEndConnection(LxdComLink* comLink, int32_t player);

int32_t LLIn_OK(LxdComLink* comLink, char* payload);
int32_t LLIn_Error(LxdComLink* comLink, char* payload);
int32_t LLIn_StartGame(LxdComLink* comLink, char* payload);
int32_t LLIn_StartGameAck(LxdComLink* comLink, char* payload);
int32_t LLIn_GameState(LxdComLink* comLink, char* payload);
int32_t LLIn_GameUpdate(LxdComLink* comLink, char* payload);
int32_t LLIn_PlayersInfo(LxdComLink* comLink, char* payload);
int32_t LLIn_ChatMessage(LxdComLink* comLink, char* payload);
int32_t LLIn_EndGame(LxdComLink* comLink, char* payload);
int32_t LLIn_EndConnection(LxdComLink* comLink, char* payload);

// The channel of a seat, or null outside 0..3.
LxdComLink* LxdSeatChannel(int32_t seat);
