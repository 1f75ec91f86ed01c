// Self-play: engine seats play whole games against each other on a game
// record the harness keeps, drawing from a seeded bag. Every computer
// placement is laid again as a human move and must pass the player's-move
// check with the same score and word. Used by the selfplay tool, the tests and
// the benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/engine/gamerecord.h"

struct SelfPlayOptions {
    uint32_t seed = 1;   // shuffles the bag
    int numPlayers = 2;  // 1 to 4 engine seats
    int levels[4] = {16, 16, 16, 16};
    int maxTurns = 0;    // stop after this many turns; 0: play the game out
    bool verify = true;  // lay every placement again through isLegalMove
    // Seconds the endgame search's clock moves at every reading, so that a
    // search of the computer's move (limit 120 s) stops after 120 / step
    // iterations; 0: the calendar clock.
    int endgameClockStep = 0;
    // When set, gets one line per turn ("seat S: ROW COLUMN a|d WORD SCORE" with
    // blanks in upper case, "seat S: exchange TILES", "seat S: pass") and the
    // final scores.
    std::string* transcript = nullptr;
};

struct SelfPlayResult {
    int scores[4] = {};  // end adjustments included when the game was played out
    int turns = 0;
    int placements = 0;
    int exchanges = 0;
    int passes = 0;
    bool finished = false;  // ended by the rules, not by maxTurns
    int failures = 0;       // placements the check refused or scored differently
    std::string firstFailure;
    double seconds[17] = {};  // engine time of the computer's moves, by level
    int moves[17] = {};
    int endgameMoves = 0;  // moves the top level chose by the endgame search
};

// Points the game record at the harness's arena and starts the engine with
// the word graphs of dataFolder ("" or null: the working directory); 1 on
// success. Once per engine start, as in the game.
int selfplay_start(const char* dataFolder);

// Plays one game; the engine's move counter runs on from game to game.
SelfPlayResult selfplay_game(const SelfPlayOptions& options);

// Plays a two-seat game at the top level and keeps the game record before each
// of its first `count` turns, for benchmarks; its endgame searches stop after
// 30 iterations.
std::vector<LexidomeEngineRecord> selfplay_positions(uint32_t seed, int count);
// Puts a kept record back, the seat to move at `level`.
void selfplay_restore(const LexidomeEngineRecord& position, int level);
