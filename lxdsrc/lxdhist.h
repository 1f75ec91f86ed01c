// The game history: one record per turn of the game in progress, written at
// the end of every turn before the turn is committed, and at the end one
// record per seat with its final score. It holds every turn of a game; not
// saved.
#pragma once

#include <cstdint>

struct GameHistory_OneTurn {
    int8_t action;       // 0 word, 1 pass, 2 exchange, 3 phony word (turn lost), 4 game over
    int8_t tilesPlayed;  // tiles laid (0, 3) or exchanged (2); 0 otherwise
    char rack[8];        // rack at the start of the turn: letters kept, then those laid ('?' a blank)
    char played[8];      // letters laid in placing order, upper case for a blank
    int8_t playedX[8];   // their columns, 0..14
    int8_t playedY[8];   // and rows
    int8_t startX;       // first square of the main word (0 for actions 1, 2, 4)
    int8_t startY;
    char theWord[149];   // 0 the main word, 2 the exchanged letters, 3 the phony words
    int16_t lastScore;   // 0: points of the move; 4: the seat of this game-over record
    int16_t totalScore;  // the seat's score with adjustments after the turn
    uint32_t lastTime;   // milliseconds of the turn
    uint32_t totalTime;  // milliseconds the seat has used in the game
};

// A game has at most one scoring turn per tile (100), each followed by no
// more than the rest of its cycle, a cycle that does not count and three
// scoreless cycles (19 turns with four seats), then one record per seat at
// the end: fewer than 2048 records. Network updates name a turn by its index.
inline constexpr int32_t kGameHistoryTurns = 2048;

struct GameHistory {
    int8_t numPlayers;
    int32_t numTurns;  // records written, 0..kGameHistoryTurns
    char names[4][17];
    GameHistory_OneTurn turns[kGameHistoryTurns];
};

extern GameHistory gGameHistory;

void InitGameHistory();
void UpdateGameHistory(int32_t action);
