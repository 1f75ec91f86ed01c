// The text of the network game's protocol, apart from links and the game
// record: frames with their markers and check sum, the receive buffer of a
// channel cut into frames, and the payloads of the ten messages written
// from and read into plain records. Nothing here sends, waits or changes the
// game; the channels (lxdcom.cpp) and the messages' handlers (lxdmsg.cpp)
// do that with what these functions give them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdlink.h"
#include "lxdsrc/public.h"

// ---- Frames

// The body's bytes summed as signed 8-bit values, modulo 65536.
uint16_t LxdWire_CheckSum(const char* body, size_t length);
// The check sum as four lower-case hexadecimal digits and a NUL.
void LxdWire_CheckSumText(const char* body, size_t length, char text[5]);
// True when text holds either marker: such a text cannot travel in a frame,
// whose end is the first end marker the receiver finds.
bool LxdWire_HoldsMarker(const char* text);
// Writes the frame of a body into frame (kLxdMaxFrame + 1 bytes, NUL
// terminated); its length, or 0 when the body is too long.
int32_t LxdWire_Frame(const char* body, char* frame);

// ---- The receive buffer of a channel: kLxdComBufferSize characters and a
// NUL, `length` of them in use.

// Appends what a read gave, up to the free room; a NUL received ends the
// text there and the rest of that read is dropped. The new length.
int32_t LxdWire_Append(char* buffer, int32_t* length, const char* data, int32_t count);
// The length of the first complete frame at the front of the buffer, or 0.
// Text before a start marker is dropped. *junk is set when the buffer was
// emptied because it held 6 or more characters without a start marker, or
// was full without an end marker: the sender is then told with error 10.
int32_t LxdWire_FindFrame(char* buffer, int32_t* length, int32_t* junk);
// Moves the first frameLength characters of the buffer into frame
// (kLxdComBufferSize + 1 bytes, NUL terminated).
void LxdWire_TakeFrame(char* buffer, int32_t* length, int32_t frameLength, char* frame);
// Checks a frame taken from the buffer: 0 with its type and its payload
// (NUL terminated in place), or 10 (short), 11 (check sum) or 7 (tag).
int32_t LxdWire_CheckFrame(char* frame, int32_t frameLength, int32_t* type, char** payload);

// ---- Payloads. Every reader takes the text after the tag and answers true
// only when the whole text it needs reads and every number lies in its range;
// the record is then complete. Names come with '_' turned back into blanks.

struct LxdWireStart {
    int32_t numPlayers;  // 1..4
    int32_t seat;        // the receiver's seat, 0..numPlayers - 1
    char flags[6];       // five 't' or 'f' (any other character counts as 'f')
};

// One finished turn (Lxd_GU).
struct LxdWireUpdate {
    int32_t turn;  // history index of the turn
    int32_t seat;  // 0..3
    // numTiles, level, score, lastScore, adjustment, lastPlayTime, totalTime
    // and tiles of the seat that played; its other fields are not carried.
    LexidomePlayer player;
    int32_t numLaid;  // 0..7
    int32_t laidX[7], laidY[7];
    char laidLetter[7];  // upper case for a blank
    int32_t recordTurn;  // the history index once more
    int32_t action;      // 0..4
    int32_t startX, startY;
    int32_t recordLastScore, recordTotalScore;
    char recordRack[8];
    char word[149];  // actions 0, 2 and 3 only; empty otherwise
    char bag[101];
    int32_t tilesLeft;  // 0..100
    int32_t nextSeat;   // 0..3
    int32_t gameOver;   // 1 when the turn ended the game
};

// The board as 225 characters, column by column, and the bag (Lxd_GS).
struct LxdWireState {
    char board[225];  // '-' empty, a-z a tile, A-Z a blank standing for that letter
    char bag[101];
    int32_t tilesLeft;
};

// The readers' bounds. Turn indexes reach as far as the history holds.
inline constexpr int32_t kLxdMaxTurnIndex = kGameHistoryTurns - 1;

// Writers: each writes the whole body, tag first, into body (kLxdMaxBody + 1
// bytes) and returns its length, or 0 when it does not fit.
int32_t LxdWire_WriteError(char* body, int32_t code);
int32_t LxdWire_WriteStart(char* body, const LxdWireStart& start);
int32_t LxdWire_WriteStartAck(char* body, int32_t seat, const char* name);
int32_t LxdWire_WriteState(char* body, const LxdWireState& state);
int32_t LxdWire_WriteUpdate(char* body, const LxdWireUpdate& update);
int32_t LxdWire_WritePlayers(char* body, const LexidomePlayer* seats, int32_t numPlayers);
int32_t LxdWire_WriteChat(char* body, int32_t seat, const char* text);
int32_t LxdWire_WriteEndGame(char* body, int32_t seat, int32_t wantsOut);
int32_t LxdWire_WriteEndConnection(char* body, int32_t seat);
// A name as the wire carries it: each blank as '_'. out holds 17 bytes.
void LxdWire_NameOut(const char* name, char* out);

// Readers. seatsMax bounds the seats a message may name (the number of
// seats in the game).
bool LxdWire_ReadError(const char* payload, int32_t* code);
bool LxdWire_ReadStart(const char* payload, LxdWireStart* start);
bool LxdWire_ReadStartAck(const char* payload, int32_t* seat, char name[17]);
// False also for a payload too short to hold the board and the bag, which
// *tooShort tells apart (it gets no answer).
bool LxdWire_ReadState(const char* payload, LxdWireState* state, int32_t* tooShort);
// The first number of an update: its turn, for the check for repeats that
// comes before everything else. False when it does not read or lies out of
// range.
bool LxdWire_ReadUpdateTurn(const char* payload, int32_t* turn);
bool LxdWire_ReadUpdate(const char* payload, LxdWireUpdate* update, int32_t seatsMax);
bool LxdWire_ReadPlayers(const char* payload, LexidomePlayer* seats, int32_t numPlayers);
bool LxdWire_ReadChat(const char* payload, int32_t* seat, char text[kLxdChatMax + 1], int32_t seatsMax);
bool LxdWire_ReadEndGame(const char* payload, int32_t* seat, int32_t* wantsOut, int32_t seatsMax);
bool LxdWire_ReadEndConnection(const char* payload, int32_t* seat, int32_t seatsMax);

// One seat's items of the players' information and of an update, read from
// text into seat; true with *rest behind them.
int32_t LLIn_PI_Validate(LexidomePlayer* seat, char* text, char** rest);
int32_t LLIn_GU_Validate(LexidomePlayer* seat, char* text, char** rest);
