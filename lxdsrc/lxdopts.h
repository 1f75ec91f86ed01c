// The three records that persist between runs: the options ("lxdopt.dat"),
// the ten saved games ("lxdsave.dat") and the three high-score tables
// ("lxdhisc.dat"). Each file is the packed little-endian image of its whole
// record (lxdimage.h gives the byte layouts); in memory they are plain records.
#pragma once

#include <cstdint>

#include "lxdsrc/public.h"

struct LxdNetworkOptions {
    uint16_t broadcastSocketNum;  // IPX discovery socket
    uint16_t linkSocketNum;       // IPX link socket
};

struct LxdInternetOptions {
    uint16_t portNum;  // TCP port
};

struct LxdModemOptions {
    uint16_t directConnect;  // 1 serial cable, 0 modem
    uint16_t port;           // 0..3 = COM1..COM4
    uint16_t baud;           // speed code 0..8 (3 = 9600)
    uint16_t stopBits;       // 0 one, 1 one and a half, 2 two
    uint16_t parity;         // 0 none, 1 even, 2 odd
    uint16_t dataBits;       // 0 seven, 1 eight
    char initString[129];
    char preDial[129];
    char postDial[129];
};

struct GameOptions {
    int8_t rackOrder;        // 0 alphabetical, 1 value, 2 vowels first, 3 own order
    char userTileOrder[28];  // the 26 letters and '?' in the player's order, NUL
    int8_t whichBackground;  // board picture 0..4
    int8_t flashToGold;
    int8_t tileNovas;
    int8_t perimTileAni;
    int8_t bingoAni;
    int8_t tileCrumble;
    int8_t showLastScoreInBox[4];  // per seat: 1 last score, 0 time
    int8_t showCurrentScore;
    int8_t autoPickTiles;
    int8_t orderRackTiles;
    int8_t showKivraMessages;
    int8_t showKivrasTiles;
    int8_t kivraSpeed;  // 0..3
    int8_t noPenaltyChallenge;
    int8_t gameTimerInactive;
    int8_t multiDefinitions;
    int8_t multiWordLister;
    int8_t multiHint;
    int8_t multiTimePenalty;
    int8_t multiPhonyPenalty;
    int8_t playTunes;
    int8_t whichTune;  // 0..19
    int8_t showOriginal;
    int8_t tunesToPlay[20];
    int8_t soundOff;
    int8_t soundThunder;
    int8_t soundBingo;
    int8_t soundBlowAway;
    int8_t soundNovas;
    int8_t soundTileOnBoard;
    int8_t soundTileOnRack;
    int8_t soundButton;
    int8_t soundNetTurnNotification;
    int8_t soundChatBells;
    int8_t studyGuideList;
    int8_t studyGuideListOrder;
    int8_t simulationUseDeepAnal;
    int8_t simulationLookAhead;
    int8_t wordListerMode;  // 0..5
    char wordListerYourRack[101];
    char wordListerOnBoard[101];
    char wordListerPrefix[15];
    char wordListerSuffix[15];
    char wordListerMin[3];  // shortest length, as text
    char wordListerMax[3];  // longest length, as text
    char defineWord[15];
    int8_t joinOption;  // 0 serial cable or modem, 1 IPX, 2 TCP/IP
    char joinName[17];
    char joinIPAddress[65];
    LxdNetworkOptions networkOptions;
    LxdInternetOptions internetOptions;
    LxdModemOptions modemOptions;
    LexidomeGameInfo gameInfo;  // the last new-game set-up
};

struct SavedGame {
    int8_t thisSlotUsed;  // 1 when the slot holds a game
    int8_t numPlayers;
    int8_t currentPlayer;
    int8_t scoreMadeThisTurn;
    int8_t turnsWithNoScore;
    int8_t numTilesLeft;
    LexidomePlayer players[4];   // only the first numPlayers are stored
    BoardElement board[15][15];  // by column, then row
    char tiles[101];             // the bag: 100 letters and NUL
};

struct SavedGameBlock {
    SavedGame games[10];
    char saveLoadText[10][33];  // the slot names
};

struct LxdHiScore {
    int16_t score;
    char name[17];
};

struct LxdHiScores {
    LxdHiScore players2[10];  // best first
    LxdHiScore players3[10];
    LxdHiScore players4[10];
};

extern GameOptions gGameOptions;
extern SavedGameBlock gSavedGames;
extern LxdHiScores gLxdHiScores;
// Per file (0 options, 1 saved games, 2 high scores): 1 when it could not be
// used as it was (unreadable, or entries replaced by defaults), so that the
// first save keeps it beside as "<name>.bad" before writing over it.
extern int32_t gLxdKeepAsBad[3];

// File numbers shown in the error boxes.
inline constexpr int32_t kLxdOptionsFile = 0;
inline constexpr int32_t kLxdSavedGamesFile = 1;
inline constexpr int32_t kLxdHiScoresFile = 2;

void LoadGameOptions();
void SaveGameOptions();
void InitGameOptions();
void InitGameInfo();

void LoadSavedGames();
// 1 when the file was written; a failure has shown its box.
int32_t SaveSavedGames();
void InitSavedGames();

void LoadLxdHiScores();
void SaveLxdHiScores();
void InitLxdHiScores();
void Init2LxdHiScores();
void Init3LxdHiScores();
void Init4LxdHiScores();

void SaveLxdGame(int32_t gameSlot);
void LoadLxdGame(int32_t gameSlot);
int32_t UpdateHiScores();

// Rebuilds the rack-order positions gTileOrder from userTileOrder.
void LxdSetTileOrderFromOptions();
