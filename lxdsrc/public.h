// The game record: the whole state of the game, one instance (gLexidome) for
// the whole run. The word engine reads the position from it at every call and
// writes its results back into it.
//
// Plain data only. Board squares are indexed by column x, then row y, each
// 0..14. A tile letter is 'a'..'z', the blank '?', an empty rack slot or
// square '-'; in tilesPlayedTile an upper-case letter is a blank. Scores here
// are whole points.
#pragma once

#include <cstdint>

#include "core/coredefs.h"

struct BoardElement {
    int32_t wasABlank;  // 1: the tile is a blank standing for `tile`
    int32_t isStone;    // 1: committed; 0: a tile of the move in progress
    char tile;          // lower case (also for a blank); '-' when empty
};

struct LexidomePlayer {
    int8_t numTiles;  // tiles on the rack, 0..7
    int8_t level;     // engine skill level 0..16; 16 for humans (hints)
    char tiles[8];    // seven slots (letter, '?' or '-') and a NUL
};

struct LexidomeGlobals {
    BoardElement board[15][15];

    // The engine's arena (262,144 bytes from the game's sprite memory).
    char* kivraSpace;
    int32_t kivraSpaceUsed;
    uint32_t kivraReferenceDawgCRC;  // sum of wordlist.daw's nodes; nothing reads it

    int32_t numTilesLeft;   // tiles still in the bag, 0..100
    char initialTiles[101]; // the 100 letters of a full bag in fixed order

    int32_t currentScore;  // points of the move being played
    int32_t rawScore;      // running score shown while tiles are being placed
    int32_t numPlayers;    // 1..4
    int32_t currentPlayer; // seat to move; -1 when no game is on screen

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
    char goodWords[900];      // every word on the board, comma separated
    int32_t numGoodWords;
    int32_t goodWordLen;
    int32_t okWordCount;          // 0..15
    char okWordBuffer[15][16];    // words accepted in spite of the word list
};

extern LexidomeGlobals gLexidome;
