// The engine's face toward the game: start-up, the skill levels, the
// computer's move, the hint list, and the check and score of a player's move.
//
// Every call rebuilds the engine position from the game record its host gives
// it (gLexidome, game_record() in kvrhost.h) first and writes its results back
// into that record and into bestyet/qmoves. Board squares of the
// game record are (x, y), column then row, 0-14; engine row = y + 1 and
// engine column = x + 1.
#pragma once

#include <cstdint>

#include "kivra/lexidome.h"
#include "kivra/searcher.h"  // the search tree carved here

// ---- Skill levels ------------------------------------------------------------

constexpr int32_t kMaxLevels = 17;
constexpr int32_t kBoardSize = 15;

// Bit 0 set: the level plays from the full word list, clear: from the common
// list. The value shifted right by 2: how many of every 256 generated moves
// the level may choose. Bit 1 marks the top level and is not read.
extern const int32_t gLevelDescriptions[kMaxLevels];

// Number (modulo 256) of the next generated move the skill filter sees. 0 at
// start-up and never reset, so which moves a level skips depends on every
// move generated since the program started.
extern uint16_t counter;
// accept_vector[k] is 1 when move number k of the cycle may be chosen.
extern uint8_t* accept_vector;

// ---- Tables carved out of the arena at start-up ------------------------------
// Record layouts are the native ones; each table is as long as its use needs.

// One reply of the opponent in the endgame expansion.
struct threat_struct {
    threat_struct* next;
    int32_t score;
    int8_t out;
    int8_t mask;
    int8_t row;
    int8_t column;
    int8_t length;
    uint8_t index;
};

constexpr int32_t kSeenRackBytes = 65536;
constexpr int32_t kThreatCount = 256;  // a best and a second-best reply per leave mask
constexpr int32_t kPlanTurns = 9;      // plan tables: [leave mask 0-127][turns 0-8]

extern int8_t* seen_rack_array;         // kSeenRackBytes
extern threat_struct* threat_array;     // kThreatCount
extern int16_t (*on_eval)[kPlanTurns];  // 128 rows each
extern int16_t (*on_leave)[kPlanTurns];
extern int16_t (*on_risk)[kPlanTurns];
extern int16_t (*off_eval)[kPlanTurns];
extern int16_t (*off_leave)[kPlanTurns];
extern int16_t (*off_risk)[kPlanTurns];
extern uint32_t (*blockage)[17][8];  // 32 rows: 256 threat bits per square

// ---- Start-up and the computer's move ----------------------------------------

// Points the pattern tables, builds the rack-pattern index, carves the work
// tables out of the arena (gLexidome.kivraSpace, which the game sets up first)
// and loads "wordlist.daw" into slot 0 and "common.daw" into slot 2 through the
// host. 1 on success; 0 when the arena is too small or a graph cannot be
// loaded (nothing is given back on that path).
int32_t AllocateKivraSpace();
// Step 3 of the start-up alone: carves the work tables out of the arena (the
// search tree among them). 1 on success, 0 when the arena is too small.
int32_t AllocateKivraTables();

// Fills bestyet/qmoves for the seat to move. isKibitz nonzero (hints,
// analysis): level 16 and nothing written to the record; else the seat's
// level, and the chosen word goes to lastWordPlayed. rack, when given,
// replaces the seat's rack.
void generate_moves(int32_t isKibitz, char* rack);
// The same for the given seat, whatever currentPlayer holds (the simulation
// screen holds it at -1): its level, and in a two-player game with the bag
// empty the other seat's rack as the opponent's. A seat outside 0..1 knows
// no opponent, and the static analysis decides.
void generate_moves_for_seat(int32_t seat, int32_t isKibitz, char* rack);
// The skill filter's generation handler.
void ignore_some(move_struct* m);
// Writes bestyet[0] into the record: the tiles to lay (tilesPlayed and its
// lists, blanks upper case and marked wasABlank on the board) or the tiles to
// exchange (exchangedTiles, empty for a pass), the rack slots they leave '-'
// and the seat's numTiles. 0 for a placement, 1 for an exchange or a pass.
int32_t make_computer_move();
// The hint list for the seat to move (its whole rack, tiles lying on the board
// included); returns qmoves. words: 24 characters per entry; equity in
// hundredths; for an exchange or pass scores[i] is -1 and the other three
// arrays are not written; boardX/boardY are the game square of the first
// letter.
int32_t GetBestYet(char words[][24], int32_t* scores, int32_t* equity, int32_t* boardX,
                   int32_t* boardY, int32_t* moveIsAcross);

// ---- A player's move ---------------------------------------------------------

// Result codes of isLegalMove, in the order they are decided.
enum : int32_t {
    kLegalMove = 0,  // a legal placement, an exchange or a pass
    kTileNotOnRack = 1,
    kMustPlaceTiles = 2,  // Play with nothing laid while a placement exists
    kNotInLine = 3,
    kWordHasGap = 5,
    kNoContact = 6,
    kMissesCentre = 7,
    kSingleFirstTile = 8,  // a word needs two tiles
    kPhonyWords = 4,
};

// Checks and scores the tiles of the move in progress (isStone 0). Writes
// rawScore on every outcome, currentScore and lastWordPlayed for a legal
// placement, phonyWords/numPhony for code 4 (and the single letter for code
// 8) and the move into bestyet[0]. Every caller in the game passes 0.
int32_t isLegalMove(int32_t notAccidentalHit);
// The words on the board that are not in the word list, upper case, comma
// separated, across words first; returns numPhony.
int32_t CheckAllWords();
void CheckWords(int32_t dx, int32_t dy);
// The committed words on the board, lower case, comma separated.
void GenerateAllGoodWords();
void GenerateGoodWords(int32_t dx, int32_t dy);
// The list of words accepted in spite of the word list (okWordBuffer).
int16_t override(const char* word);
void newoverride(const char* word);
void override_phony();

// Back to the load-time state (test support).
void reset_glue_state();
