// The part of the game record that the word engine reads and writes: the
// squares, the seats, the bag's count and full set, the move in progress, the
// engine's arena and its results. The game's record (LexidomeGlobals) begins
// with it; programs that run the engine without the game keep one of these
// alone. Plain data, included by the engine and the game alike. Beside it,
// the word lister's query (WLD_Query), which the word lister dialog's record
// begins with in the same way.
//
// Board squares are indexed by column x, then row y, each 0..14. A tile letter
// is 'a'..'z', the blank '?', an empty rack slot or square '-'; in
// tilesPlayedTile an upper-case letter is a blank. Scores here are whole
// points.
#pragma once

#include <cstdint>

#include "rect.h"

struct BoardElement {
    int32_t wasABlank;         // 1: the tile is a blank standing for `tile`
    int32_t isStone;           // 1: committed; 0: a tile of the move in progress
    char tile;                 // lower case (also for a blank); '-' when empty
    int32_t rackPos;           // rack slot 0..6 the tile came from (move in progress)
    int32_t tilesPlayedIndex;  // index in tilesPlayedX/Y/Tile (move in progress)
    int32_t type;              // reserved; 0 after a reset
    Rect tileRect;             // screen rectangle of the tile image on the square
};

struct LexidomePlayer {
    int8_t numTiles;    // tiles on the rack, 0..7
    int8_t level;       // engine skill level 0..16; 16 for humans (hints)
    char tiles[8];      // seven slots (letter, '?' or '-') and a NUL
    int8_t isComputer;  // 1 for the computer opponent Kivra
    // 0 this computer; 1 serial cable or modem; 3 IPX network; 4 TCP/IP;
    // 5 a seat of a joined game before the host's data arrives.
    int8_t location;
    int8_t updateTime;      // 1 while this seat's clock runs
    int32_t score;          // points from moves
    int32_t lastScore;      // points of the seat's last move
    int32_t adjustment;     // end-of-game adjustments; shown score is score + adjustment
    uint32_t totalTime;     // milliseconds used in the whole game
    uint32_t lastTime;      // millisecond time the running clock was last brought up to date
    uint32_t lastPlayTime;  // milliseconds used in the current (or last) turn
    Ppoint boxAnchor;       // top-left corner of the seat's player box
    char name[17];
};

struct LexidomeEngineRecord {
    BoardElement board[15][15];

    // The engine's arena (262,144 bytes from the game's sprite memory).
    char* kivraSpace;
    int32_t kivraSpaceUsed;
    uint32_t kivraReferenceDawgCRC;  // sum of wordlist.daw's nodes; nothing reads it

    int32_t numTilesLeft;    // tiles still in the bag, 0..100
    char initialTiles[101];  // the 100 letters of a full bag in fixed order

    int32_t currentScore;   // points of the move being played
    int32_t rawScore;       // running score shown while tiles are being placed
    int32_t numPlayers;     // 1..4
    int32_t currentPlayer;  // seat to move; -1 when no game is on screen

    LexidomePlayer players[4];

    // The move in progress, in placing order.
    int32_t tilesPlayed;
    int32_t tilesPlayedX[7];
    int32_t tilesPlayedY[7];
    char tilesPlayedTile[7];

    // Engine results.
    char lastWordPlayed[16];  // main word of the last legal move, lower case
    char exchangedTiles[8];   // tiles being exchanged this turn, NUL-terminated
    char phonyWords[148];     // words of a move not in the word list, comma separated
    int32_t numPhony;
    char goodWords[900];  // every word on the board, comma separated
    int32_t numGoodWords;
    int32_t goodWordLen;
    int32_t okWordCount;        // 0..15
    char okWordBuffer[15][16];  // words accepted in spite of the word list
};

// The word lister's query and its output: what the engine's lister
// (GoDoListing) reads and writes of the word lister dialog's record
// (WLD_Data, which derives from it). Programs without the dialog keep one of
// these alone.
//
// Room of the output text, the terminator included (the game's large text
// buffer); the engine appends nothing that would not fit.
constexpr int32_t kWLDTextSize = 32768;
// Letters the rack and board fields (and the engine) take.
constexpr int32_t kWLDMaxLetters = 15;

struct WLD_Query {
    int32_t activeRadio;    // listing mode 0..5
    int32_t minWordLength;  // 2..15
    int32_t maxWordLength;  // minWordLength..15
    char yourRackText[101];
    char onBoardText[101];
    char prefixText[15];
    char suffixText[15];
    char* displayText;     // the output text
    char* displayTextEnd;  // where the engine appends the next result
};
