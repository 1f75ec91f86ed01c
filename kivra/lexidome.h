// The engine's position and move model: the doubled board, the fixed tables,
// the racks and the tile pool, the move record, making and unmaking moves, the
// phase tests, the arena and the engine's own random generator.
//
// Engine coordinates: line 1-15 is a board row read across (column 1-15 its
// columns); line 15 + k is board column k read downwards, its column index
// being the across row. Every square is therefore stored twice, at [r][k] and
// at [15 + k][r]. Line 0 is scratch for the tiles of an exchange; line 31 and
// columns 0 and 16 are always empty borders. Lines 15 and 16 are adjacent in
// memory but belong to different views. Values are in hundredths of a point.
#pragma once

#include <cstdint>

// Count of each tile character of the rack being worked on, indexed by
// character; '?' counts blanks.
extern int8_t tray[128];

// State of LongRandom; 0x17345168 at load, never reseeded in play.
extern uint32_t RandomSeed;

// Next value of the engine's own generator (below 2^31). The sequence depends
// only on how many values were drawn since the program started.
uint32_t LongRandom();
void LongRandomSeed(uint32_t seed);

constexpr int BLANK = '?';  // an int, so it indexes the count tables
constexpr char kNoTile = '-';
constexpr int32_t KIVRA_ARENA_SIZE = 0x40000;  // 262,144 bytes
constexpr int32_t INFINITYL = 200000000;       // the engine's "no value" is -INFINITYL

// ---- The doubled board -------------------------------------------------------

extern char board[32][17];            // 0 empty, else the letter (a blank as its letter)
extern int16_t square_value[32][17];  // value of the tile; 0 for a blank or an empty square

void canonical_square(int16_t i, int16_t j, int16_t* r, int16_t* c);   // across row, column
void other_direction(int16_t i, int16_t j, int16_t* oi, int16_t* oj);  // same square, other view

// ---- Fixed tables ------------------------------------------------------------

// valueof and bingo_bonus are in hundredths except while the endgame search
// runs, which works in whole points and divides them by 100 for its duration.
extern int16_t valueof[128];                    // by character; '?' 0
extern const int8_t square_multiplier[32][17];  // letter multiplier; 0 on the borders
extern const int8_t word_multiplier[32][17];    // word multiplier; 0 on the borders
extern const uint32_t bit_mask[32];             // 1 << i
extern const int16_t pascals_triangle[17][8];   // C(n, k), 0 for k > n
extern int16_t bingo_bonus;                     // 5000: all seven tiles played
extern const char tiles[];                      // "?abc...z": the canonical tile order
extern const char cQString[];                   // "q"
extern const char cQUString[];                  // "qu"
extern const char cBLANKString[];               // "?"

// ---- Racks, pool and counts --------------------------------------------------

extern char pro_rack[8];      // the side to move's rack, NUL-terminated
extern char opp_rack[8];      // the other side's rack where known
extern char* stm;             // points at pro_rack
extern int8_t pool[128];      // the game's full tile set, by character
extern int16_t passturn;      // consecutive non-placements in the engine's line of play
extern int16_t tiles_played;  // new tiles of the move last scored or counted
// Line and column (in the move's view) of up to two blank squares of the move
// last scored; 0 when there is none.
extern int16_t kivraX1, kivraY1, kivraX2, kivraY2;

// Undo record of the last make_move: [0] the move's line, then the columns of
// the squares it filled up to a 0xFF mark, then the rack before the move. The
// last byte keeps passturn as it was before a placement. Long enough for a
// rack of 16 tiles (the unseen tiles standing as a rack) and a move of 15.
constexpr int MOVE_CONTEXT_SIZE = 35;
extern int8_t columns_modified[MOVE_CONTEXT_SIZE];

// ---- Moves -------------------------------------------------------------------

struct move_struct {
    char word[16];       // placement: the whole main word; exchange: the tiles; pass: ""
    int32_t score;       // hundredths, bingo bonus included
    int32_t rack_leave;  // value of the tiles kept, hundredths
    int32_t position;    // positional adjustment, hundredths
    int16_t out;         // nonzero when the move plays the last tiles of the rack
    int16_t mask;        // bit i set: tile i of the sorted rack stays
    int8_t row;          // 1-15 across row, 16-30 down (15 + column), 0 exchange or pass
    int8_t column;       // first square of the word along the line; 0 exchange or pass
};

typedef void (*MoveHandler)(move_struct* m);

extern move_struct bestyet[10];  // the ranked candidates, best first
extern int16_t qmoves;           // valid entries of bestyet, 0-10
extern move_struct bestmove;     // the skill filter's fallback placement

// ---- Operations --------------------------------------------------------------

// Rebuilds the engine position from gLexidome: pool, pro_rack (with the tiles
// of the move in progress taken back into it) and both views of the board.
void copy_position();
// The rack of seat `player` (letters of either case and '?'), NUL-terminated.
void copy_rack(char* dst, int32_t player);

// Plays m and turns rack into the leave; tray must hold rack's counts.
void make_move(move_struct* m, char* rack);
// Takes back the last make_move and restores rack (and passturn).
void unmake_move(char* rack);
void save_move_context(int8_t* buffer);  // MOVE_CONTEXT_SIZE bytes
void restore_move_context(const int8_t* buffer);

void make_leave(char* rack);          // rack = the tiles counted in tray, in `tiles` order
void make_tray(const char* rack);     // tray = the counts of rack
int16_t make_unseen(int8_t* unseen);  // pool - board - tray; returns the total
uint32_t tiles_off_board(char* out);  // the tiles still to be drawn
void fill_rack(char* rack);           // draws by chance up to 7, then clears line 0
void set_tiles_played(const move_struct* m);
char* word_start(int16_t row, int16_t column);
int16_t tile_count();    // tiles on the board
int16_t can_exchange();  // fewer than 80 tiles on the board
int16_t isendgame();     // 86 or more tiles on the board
int16_t game_over();
int16_t face_value(int16_t ch);  // whole points of a tile

// The arena: hands out gLexidome.kivraSpace + kivraSpaceUsed. A request that
// would bring the total to KIVRA_ARENA_SIZE or more gets null and changes
// nothing. Sizes are rounded up to 8 bytes so every block suits any table.
void* GetMem(int32_t size);

// The core's C-library generator (0..n-1); fill_rack mixes it into its draws.
// The game installs it at start-up; while it is null (the tools and the
// engine's tests) the draws use the engine generator alone.
extern int32_t (*GetCoreRandomHook)(int32_t n);

int32_t iszero(const void* p, int32_t n);
void clear_ptr(void* p, int32_t n);
void huge_memset(void* p, int32_t value, int32_t n);
void CopyMem(const void* src, void* dst, int32_t n);
// Whole seconds of the calendar clock, read through the host's clock
// (gKivraHost.CalendarSeconds), which tests replace.
void BeginTiming(int32_t* t);
int32_t ElapsedSeconds(int32_t t);

// Puts the position model back to its load-time state.
void reset_position_state();
// A fresh engine: every engine module's state back to its load-time values,
// the loaded word graphs given back.
void reset_kivra_engine();

// ---- String and arithmetic utilities -----------------------------------------

int32_t isvowel(int32_t c);  // one of "aeiou", lower case only
// Ignores the case of A-Z: 1 when a sorts after b, -1 before, 0 equal; a
// proper prefix sorts first.
int32_t Strcmpi(const char* a, const char* b);
int32_t Strncmpi(const char* a, const char* b, int32_t n);
char* StrLower(char* dst, const char* src);
char* StrUpper(char* dst, const char* src);
int32_t StrFirst(const char* set, const char* s);  // first character of s in set, else 0
void StrIntersect(char* dst, const char* s, const char* set);
int32_t StrHash(const char* s);
void StrStripSpace(char* dst, const char* s);
// Length-prefixed strings: a length byte, then the characters.
void ctop(char* dst, const char* s);
void ctopstrcpy(char* dst, const char* s, int32_t size);  // at most size - 1 characters
int32_t pstrcmp(const char* a, const char* b);            // 0 when equal, else 1
// s starts with ( [ { or <: the length up to and including the matching
// closing bracket of the same kind; -2 when there is none.
uint32_t BalanceBracket(const char* s);
int32_t StrMatch(const char* pattern, const char* s);  // '*' any run, '?' any one character
// Bounded copy / append into a buffer of size bytes; the result is always terminated.
char* Strncpy0(char* dst, const char* src, int32_t size);
char* Strncat0(char* dst, const char* src, int32_t size);
// Skips white space; the token is an identifier (letters, digits, '_') or one
// other character; its length goes to *len (0 at the end of s).
const char* StrGetToken(const char* s, uint32_t* len);
const char* StrSkipSpace(const char* s);
int32_t StrNonBlank(const char* s);                // first non-blank character, 0 if none
const char* StrGetWord(char* dst, const char* s);  // copies one blank-delimited word
void StripNewline(char* s);
void StripTrailingWhitespace(char* s);
// In-place filters of program text.
void StripStrings(char* s);        // removes quoted strings
void StripComments(char* s);       // removes // and /* */ comments
void StripPreprocessor(char* s);   // removes lines starting with '#'
void StripBetweenBraces(char* s);  // removes the text between braces
int32_t RoundUp(int32_t p);        // the next multiple of 4 (p itself when it is one)
int32_t small_prime(int32_t n);
int32_t int_sqrt(int32_t n);
int32_t gcd(int32_t a, int32_t b);
int32_t fibonacci(int32_t n);
