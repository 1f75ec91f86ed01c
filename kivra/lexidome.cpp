/*
 * Holds the doubled board, racks and tile pool of a word game, makes and undoes moves on them,
 * draws tiles, and supplies small string and arithmetic helpers. The position is global state:
 * make_tray counts a rack into tray, then make_move spends those counts, fills both views of the
 * board and records its changes in columns_modified, from which unmake_move empties the same
 * squares. That record holds a single move, so nested moves need save_move_context and
 * restore_move_context around them. Board counts read just one view, and a letter whose
 * square_value is 0 counts as a blank. The string helpers touch none of this state.
 */
#include "kivra/lexidome.h"

#include <cmath>
#include <cstring>

#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/kvrhost.h"
#include "kivra/score.h"

#define KIVRA_MODULE "LEXIDOME"

int8_t tray[128];
uint32_t RandomSeed = 0x17345168;

// A 31-bit shift register: the feedback bit is bit 0 of s ^ (s >> 4).
uint32_t LongRandom() {
    // Bits 0 and 4 decide the bit that enters at position 30. State 0x11 has both set, so they
    // cancel and the next state is 0x08; state 0x01 has one set and gives 0x40000000.
    uint32_t s = RandomSeed;
    uint32_t next = s >> 1;
    if ((s ^ (s >> 4)) & 1)
        next += 0x40000000;
    RandomSeed = next;
    return next;
}

// A seed of 0 gives nothing but zeros, because the feedback bit of an all-zero register is 0 as
// well.
void LongRandomSeed(uint32_t seed) { RandomSeed = seed; }

// ---- Fixed tables ------------------------------------------------------------

// The premium layout is symmetric about the diagonal, so lines 16-30 (the
// columns) repeat the digits of lines 1-15.
const int8_t square_multiplier[32][17] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // line 0: scratch
    {0, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 0},
    {0, 2, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 2, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 1, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1, 0},
    {0, 1, 1, 2, 1, 1, 1, 2, 1, 2, 1, 1, 1, 2, 1, 1, 0},
    {0, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 0},
    {0, 1, 1, 2, 1, 1, 1, 2, 1, 2, 1, 1, 1, 2, 1, 1, 0},
    {0, 1, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 2, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 2, 0},
    {0, 1, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 0},
    {0, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 0},
    {0, 2, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 2, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 1, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1, 0},
    {0, 1, 1, 2, 1, 1, 1, 2, 1, 2, 1, 1, 1, 2, 1, 1, 0},
    {0, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 0},
    {0, 1, 1, 2, 1, 1, 1, 2, 1, 2, 1, 1, 1, 2, 1, 1, 0},
    {0, 1, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 2, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 2, 0},
    {0, 1, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // line 31: border
};

const int8_t word_multiplier[32][17] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // line 0: scratch
    {0, 3, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 1, 1, 1, 3, 0},
    {0, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 0},
    {0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 0},
    {0, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 3, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 3, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 0},
    {0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 0},
    {0, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 0},
    {0, 3, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 1, 1, 1, 3, 0},
    {0, 3, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 1, 1, 1, 3, 0},
    {0, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 0},
    {0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 0},
    {0, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 3, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 3, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 0},
    {0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 0},
    {0, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 0},
    {0, 3, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 1, 1, 1, 3, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // line 31: border
};

// '?' is 0; other characters below 'a' -10000, above 'z' -1000.
int16_t valueof[128] = {
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, 0,      -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, 100,    300,    300,    200,    100,    400,    200,    400,    100,    800,    500,
    100,    300,    100,    100,    300,    1000,   100,    100,    100,    100,    400,    400,
    800,    400,    1000,   -1000,  -1000,  -1000,  -1000,  -1000,
};

// Rows run over n = 0-16 and columns over k = 0-7. The largest entry, C(16, 7) = 11440, still fits
// int16_t.
const int16_t pascals_triangle[17][8] = {
    {1, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 0, 0, 0, 0, 0, 0},
    {1, 2, 1, 0, 0, 0, 0, 0},
    {1, 3, 3, 1, 0, 0, 0, 0},
    {1, 4, 6, 4, 1, 0, 0, 0},
    {1, 5, 10, 10, 5, 1, 0, 0},
    {1, 6, 15, 20, 15, 6, 1, 0},
    {1, 7, 21, 35, 35, 21, 7, 1},
    {1, 8, 28, 56, 70, 56, 28, 8},
    {1, 9, 36, 84, 126, 126, 84, 36},
    {1, 10, 45, 120, 210, 252, 210, 120},
    {1, 11, 55, 165, 330, 462, 462, 330},
    {1, 12, 66, 220, 495, 792, 924, 792},
    {1, 13, 78, 286, 715, 1287, 1716, 1716},
    {1, 14, 91, 364, 1001, 2002, 3003, 3432},
    {1, 15, 105, 455, 1365, 3003, 5005, 6435},
    {1, 16, 120, 560, 1820, 4368, 8008, 11440},
};

const uint32_t bit_mask[32] = {
    0x00000001u, 0x00000002u, 0x00000004u, 0x00000008u, 0x00000010u, 0x00000020u, 0x00000040u,
    0x00000080u, 0x00000100u, 0x00000200u, 0x00000400u, 0x00000800u, 0x00001000u, 0x00002000u,
    0x00004000u, 0x00008000u, 0x00010000u, 0x00020000u, 0x00040000u, 0x00080000u, 0x00100000u,
    0x00200000u, 0x00400000u, 0x00800000u, 0x01000000u, 0x02000000u, 0x04000000u, 0x08000000u,
    0x10000000u, 0x20000000u, 0x40000000u, 0x80000000u,
};

int16_t bingo_bonus = 5000;
const char tiles[] = "?abcdefghijklmnopqrstuvwxyz";
const char cQString[] = "q";
const char cQUString[] = "qu";
const char cBLANKString[] = "?";

// ---- Position state ----------------------------------------------------------

char board[32][17];
// A zero here under a nonzero board letter is the sole mark of a blank on the board. Code that
// writes one array must keep the other in step, in both views.
int16_t square_value[32][17];
char pro_rack[8];
char opp_rack[8];
char* stm = pro_rack;
int8_t pool[128];
int16_t passturn;
int16_t tiles_played;
int16_t kivraX1, kivraY1, kivraX2, kivraY2;
int8_t columns_modified[MOVE_CONTEXT_SIZE];
move_struct bestyet[10];
int16_t qmoves;
move_struct bestmove;
int32_t (*GetCoreRandomHook)(int32_t n) = nullptr;

namespace {

// Where a placement keeps the passturn it replaced.
constexpr int kSavedPassturn = MOVE_CONTEXT_SIZE - 1;
// Columns of a placement are 1-15, so -1 cannot be mistaken for one.
constexpr int8_t kEndOfColumns = -1;  // 0xFF

// The mask keeps the index inside the 128-entry count and value tables, even where char is signed
// and the character is negative.
inline int letter_index(char c) { return static_cast<unsigned char>(c) & 127; }

}  // namespace

void canonical_square(int16_t i, int16_t j, int16_t* r, int16_t* c) {
    if (i < 16) {
        *r = i;
        *c = j;
    } else {
        *r = j;
        *c = static_cast<int16_t>(i - 15);
    }
}

void other_direction(int16_t i, int16_t j, int16_t* oi, int16_t* oj) {
    // Applying this twice returns the starting square: (5, 3) becomes (18, 5), and (18, 5) becomes
    // (5, 3) again. Writers of the board use it to reach the second copy of a square.
    if (i >= 16) {
        *oi = j;
        *oj = static_cast<int16_t>(i - 15);
    } else {
        *oi = static_cast<int16_t>(j + 15);
        *oj = i;
    }
}

// ---- Racks and counts --------------------------------------------------------

void make_tray(const char* rack) {
    // Clears just the entries of real tile characters before counting, so the rest of tray is not
    // reset.
    for (const char* t = tiles; *t; ++t)
        tray[static_cast<int>(*t)] = 0;
    for (const char* p = rack; *p; ++p)
        if (static_cast<unsigned char>(*p) < 128)
            ++tray[static_cast<int>(*p)];
}

// A rack of more than seven tiles (the unseen tiles standing as a rack, at
// most sixteen) sits in a buffer of 17 characters.
void make_leave(char* rack) {
    // Writing in `tiles` order sorts the rack with blanks first, so equal sets of tiles always
    // give the same string. tray itself is left unchanged.
    char* p = rack;
    for (const char* t = tiles; *t; ++t)
        for (int n = tray[static_cast<int>(*t)]; n > 0; --n) {
            KIVRA_ASSERT(p < rack + 16);
            *p++ = *t;
        }
    *p = 0;
}

int16_t make_unseen(int8_t* unseen) {
    // Starts from the full pool and takes away the board, then tray. unseen must have 128 entries,
    // as the whole pool is copied into it.
    std::memcpy(unseen, pool, sizeof pool);
    for (int r = 1; r <= 15; ++r)
        for (int k = 1; k <= 15; ++k)
            if (char c = board[r][k])
                --unseen[square_value[r][k] ? letter_index(c) : BLANK];
    int16_t total = 0;
    for (const char* t = tiles; *t; ++t) {
        int c = *t;
        unseen[c] = static_cast<int8_t>(unseen[c] - tray[c]);
        // A count goes negative when board and tray together hold more of a tile than the pool
        // does; it is raised to 0 so that it cannot lower the total.
        if (unseen[c] < 0)
            unseen[c] = 0;
        total = static_cast<int16_t>(total + unseen[c]);
    }
    return total;
}

uint32_t tiles_off_board(char* out) {
    int counts[128];
    for (int c = 0; c < 128; ++c)
        counts[c] = pool[c];
    for (int k = 0; k <= 15; ++k)
        if (char c = board[0][k])
            --counts[letter_index(c)];
    for (int r = 1; r <= 15; ++r)
        for (int k = 0; k <= 15; ++k)
            if (char c = board[r][k])
                --counts[square_value[r][k] ? letter_index(c) : BLANK];
    // Both global racks are subtracted whole, so they must be up to date before the call,
    // whichever rack is about to be filled.
    for (const char* p = pro_rack; *p; ++p)
        --counts[letter_index(*p)];
    for (const char* p = opp_rack; *p; ++p)
        --counts[letter_index(*p)];
    uint32_t n = 0;
    // Negative counts simply add nothing. The output is grouped in `tiles` order and terminated,
    // so out needs one character more than the tiles left.
    for (const char* t = tiles; *t; ++t)
        for (int i = counts[static_cast<int>(*t)]; i > 0; --i)
            out[n++] = *t;
    out[n] = 0;
    return n;
}

void fill_rack(char* rack) {
    char buffer[128];
    size_t n = std::strlen(rack);
    // Taken once, before any tile is added to rack; from here on buffer alone tracks what remains
    // to be drawn.
    uint32_t avail = tiles_off_board(buffer);
    uint32_t k = 0;
    // The test on avail also protects the remainder below from a division by zero when the tiles
    // run out before the rack has seven.
    while (n < 7 && avail > 0) {
        uint32_t core = GetCoreRandomHook ? static_cast<uint32_t>(GetCoreRandomHook(32767)) : 0;
        // Draws without replacement. With 5 tiles left and a sum of 12 the index is 2; tile 2 is
        // taken, tile 4 moves into its place and the next draw is among 4.
        uint32_t index = (LongRandom() + core + k) % avail;
        rack[n++] = buffer[index];
        --avail;
        buffer[index] = buffer[avail];  // the last remaining tile fills the hole
        k += 211;
    }
    rack[n] = 0;
    std::memset(board[0], 0, sizeof board[0]);
}

// Must run before the move is laid on the board, since it counts the still empty squares under the
// word. An exchange or pass gives 0.
void set_tiles_played(const move_struct* m) {
    int16_t n = 0;
    if (m->row > 0 && m->row <= 30 && m->column > 0)
        for (int j = m->column, i = 0; m->word[i] && j <= 15; ++i, ++j)
            if (!board[m->row][j])
                ++n;
    tiles_played = n;
}

// Walks back over filled squares until an empty one. The empty column 0 ends the walk at the edge,
// so column must be at least 1.
char* word_start(int16_t row, int16_t column) {
    char* p = &board[row][column];
    while (*(p - 1))
        --p;
    return p;
}

int16_t tile_count() {
    int16_t n = 0;
    for (int r = 1; r <= 15; ++r)
        for (int k = 1; k <= 15; ++k)
            if (board[r][k])
                ++n;
    return n;
}

// With a pool of 100 and two full racks, 79 tiles on the board leave 7 to draw and 80 leave only
// 6.
int16_t can_exchange() { return tile_count() < 80; }

// With the same 100 tiles, 86 on the board and 14 on the racks leave nothing to draw.
int16_t isendgame() { return tile_count() >= 86; }

// An empty opp_rack reads as a player who has gone out, so it has to be filled before this is
// asked. Otherwise play ends after six non-placements in a row, or after two once exchanging is no
// longer possible.
int16_t game_over() {
    return !pro_rack[0] || !opp_rack[0] || passturn == 6 || (passturn == 2 && !can_exchange());
}

int16_t face_value(int16_t ch) {
    if (ch < 0 || ch > 127)
        return 0;
    // Values below 100 pass through unchanged, so the result holds in both scales: 1000 gives 10,
    // and 10 stays 10 while valueof is in whole points.
    int16_t v = valueof[ch];
    return v >= 100 ? static_cast<int16_t>(v / 100) : v;
}

// ---- Making and unmaking moves -----------------------------------------------

void make_move(move_struct* m, char* rack) {
    columns_modified[0] = m->row;
    int qmodified = 1;
    if (m->row == 0) {
        ++passturn;
        // The exchanged tiles leave tray here, so the make_leave at the end yields the kept tiles.
        // A pass has an empty word and changes neither.
        for (const char* p = m->word; *p; ++p)
            --tray[letter_index(*p)];
        std::memset(board[0], 0, sizeof board[0]);
        for (int i = 0; i < 15 && m->word[i]; ++i)
            board[0][i + 1] = m->word[i];
    } else {
        KIVRA_ASSERT(m->row > 0 AND m->row <= 30 AND m->column > 0);
        // A placement resets passturn to 0, so the old value has to be kept for unmake_move. An
        // exchange needs no copy, as subtracting 1 undoes it.
        columns_modified[kSavedPassturn] = static_cast<int8_t>(passturn);
        passturn = 0;
        // Scoring works on a copy, so the score held in the caller's move stays as it was.
        move_struct tempmove = *m;
        char scratch[8];
        // Must come before any tile is laid, while the word's new squares are still empty. It also
        // sets the blank coordinates read after the loop.
        tempmove.score = score(&tempmove, rack, scratch);
        KIVRA_ASSERT(tempmove.score >= 0);
        int16_t row = m->row, column = m->column, orow, ocolumn;
        other_direction(row, column, &orow, &ocolumn);
        for (const char* p = m->word; *p; ++p, ++column, ++orow) {
            KIVRA_ASSERT(p - m->word < 15);
            KIVRA_ASSERT(column < LENGTH(board[0]) - 1);
            KIVRA_ASSERT(board[row][column] EQ *p OR board[row][column] EQ 0);
            KIVRA_ASSERT(board[orow][ocolumn] EQ *p OR board[orow][ocolumn] EQ 0);
            // A letter already on the board costs no tile and is not recorded, so undoing the move
            // leaves it in place.
            if (board[row][column])
                continue;
            int c = letter_index(*p);
            // A letter tile is spent first and a blank only when none is left. A word with two
            // 'e's and a tray of one 'e' and one '?' uses both.
            if (tray[c] > 0) {
                --tray[c];
            } else {
                KIVRA_ASSERT(tray[BLANK] > 0);
                --tray[BLANK];
            }
            columns_modified[qmodified++] = static_cast<int8_t>(column);
            board[row][column] = board[orow][ocolumn] = *p;
            // Each new square first gets its letter's full value, even when a blank was just spent
            // for it.
            square_value[row][column] = square_value[orow][ocolumn] = valueof[c];
        }
        // The blanks lie where the scorer put them.
        int16_t bx[2] = {kivraX1, kivraX2}, by[2] = {kivraY1, kivraY2};
        for (int b = 0; b < 2; ++b)
            if (bx[b]) {
                int16_t oi, oj;
                other_direction(bx[b], by[b], &oi, &oj);
                square_value[bx[b]][by[b]] = square_value[oi][oj] = 0;
            }
    }
    columns_modified[qmodified] = kEndOfColumns;
    // Keeps the rack text and its terminator clear of the last byte, which holds passturn. The
    // largest case fits: 15 squares make qmodified 16, and with 16 rack tiles the sum is 32, below
    // 33.
    KIVRA_ASSERT(qmodified + static_cast<int>(std::strlen(rack)) < LENGTH(columns_modified) - 2);
    // The old rack must be stored before make_leave overwrites it.
    std::strcpy(reinterpret_cast<char*>(&columns_modified[qmodified + 1]), rack);
    make_leave(rack);
}

void unmake_move(char* rack) {
    int16_t row = columns_modified[0];
    int i = 1;
    if (row != 0) {
        // Only squares the move filled are listed, so emptying both of their copies brings back
        // the earlier board.
        for (; columns_modified[i] != kEndOfColumns; ++i) {
            int16_t column = columns_modified[i], oi, oj;
            other_direction(row, column, &oi, &oj);
            board[row][column] = board[oi][oj] = 0;
            square_value[row][column] = square_value[oi][oj] = 0;
        }
        passturn = columns_modified[kSavedPassturn];
    } else {
        KIVRA_ASSERT(columns_modified[1] EQ -1);
        --passturn;
        std::memset(board[0], 0, sizeof board[0]);
    }
    // In both branches i stands on the end mark (it is still 1 for an exchange), so the rack text
    // starts one byte later. tray is not restored; call make_tray before the next make_move.
    std::strcpy(rack, reinterpret_cast<const char*>(&columns_modified[i + 1]));
}

void save_move_context(int8_t* buffer) {
    // Needed before a second make_move on top of the first, which overwrites the only undo record.
    std::memcpy(buffer, columns_modified, sizeof columns_modified);
}

void restore_move_context(const int8_t* buffer) {
    std::memcpy(columns_modified, buffer, sizeof columns_modified);
}

// ---- Memory and time ---------------------------------------------------------

int32_t iszero(const void* p, int32_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    // An n of 0 or less looks at nothing and reports zero memory.
    for (int32_t i = 0; i < n; ++i)
        if (b[i])
            return 0;
    return 1;
}

void clear_ptr(void* p, int32_t n) {
    // Without this test a negative n would turn into a huge size_t.
    if (n > 0)
        std::memset(p, 0, static_cast<size_t>(n));
}

void huge_memset(void* p, int32_t value, int32_t n) {
    if (n > 0)
        std::memset(p, value & 0xFF, static_cast<size_t>(n));
}

void CopyMem(const void* src, void* dst, int32_t n) {
    // The source comes first, unlike in memcpy, and the two ranges may overlap.
    if (n > 0)
        std::memmove(dst, src, static_cast<size_t>(n));
}

void BeginTiming(int32_t* t) { *t = gKivraHost.CalendarSeconds(); }

int32_t ElapsedSeconds(int32_t t) { return gKivraHost.CalendarSeconds() - t; }

void reset_position_state() {
    // RandomSeed and GetCoreRandomHook are left alone, so the random sequence runs on across a
    // reset.
    std::memset(tray, 0, sizeof tray);
    std::memset(board, 0, sizeof board);
    std::memset(square_value, 0, sizeof square_value);
    std::memset(pro_rack, 0, sizeof pro_rack);
    std::memset(opp_rack, 0, sizeof opp_rack);
    stm = pro_rack;
    std::memset(pool, 0, sizeof pool);
    passturn = 0;
    tiles_played = 0;
    kivraX1 = kivraY1 = kivraX2 = kivraY2 = 0;
    std::memset(columns_modified, 0, sizeof columns_modified);
    std::memset(bestyet, 0, sizeof bestyet);
    qmoves = 0;
    bestmove = move_struct{};
}

// ---- String and arithmetic utilities -----------------------------------------

namespace {

inline int fold(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
inline bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
inline bool is_ident(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Removes [from, to) from the string holding them.
void cut(char* from, char* to) { std::memmove(from, to, std::strlen(to) + 1); }

}  // namespace

int32_t isvowel(int32_t c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

int32_t Strncmpi(const char* a, const char* b, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        // Comparing as unsigned puts characters above 127 after the ASCII letters, whatever the
        // sign of char.
        int x = fold(static_cast<unsigned char>(a[i])), y = fold(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x > y ? 1 : -1;
        if (!x)
            return 0;
    }
    return 0;
}

int32_t Strcmpi(const char* a, const char* b) { return Strncmpi(a, b, INT32_MAX); }

char* StrLower(char* dst, const char* src) {
    char* d = dst;
    // The terminator is copied by the same assignment that ends the loop. dst may be src itself.
    while ((*d++ = static_cast<char>(fold(static_cast<unsigned char>(*src++)))))
        ;
    return dst;
}

char* StrUpper(char* dst, const char* src) {
    char* d = dst;
    for (; *src; ++src)
        *d++ = (*src >= 'a' && *src <= 'z') ? static_cast<char>(*src - 'a' + 'A') : *src;
    *d = 0;
    return dst;
}

int32_t StrFirst(const char* set, const char* s) {
    for (; *s; ++s)
        if (std::strchr(set, *s))
            return static_cast<unsigned char>(*s);
    return 0;
}

void StrIntersect(char* dst, const char* s, const char* set) {
    for (; *s; ++s)
        if (std::strchr(set, *s))
            *dst++ = *s;
    *dst = 0;
}

int32_t StrHash(const char* s) {
    uint32_t h = 0;
    // Rotates left by 3 bits, then adds the character: "ab" gives 97, then 776 + 98 = 874. The
    // signed cast makes the hash the same on platforms with signed and unsigned char.
    for (; *s; ++s)
        h = ((h << 3) | (h >> 29)) +
            static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*s)));
    return static_cast<int32_t>(h & 0x7FFFFFFF);
}

void StrStripSpace(char* dst, const char* s) {
    for (; *s; ++s)
        if (!is_space(*s))
            *dst++ = *s;
    *dst = 0;
}

void ctopstrcpy(char* dst, const char* s, int32_t size) {
    if (size < 1)
        return;
    size_t n = std::strlen(s);
    // The length must fit both the buffer and its own single byte. Size 4 with "hello" stores 3,
    // then "hel", without a terminator.
    size_t most = static_cast<size_t>(size - 1) < 255 ? static_cast<size_t>(size - 1) : 255;
    if (n > most)
        n = most;
    dst[0] = static_cast<char>(n);
    std::memcpy(dst + 1, s, n);
}

void ctop(char* dst, const char* s) { ctopstrcpy(dst, s, 256); }

int32_t pstrcmp(const char* a, const char* b) {
    unsigned char n = static_cast<unsigned char>(a[0]);
    // The lengths are compared first, so memcmp runs only over characters both strings have.
    return n == static_cast<unsigned char>(b[0]) && std::memcmp(a + 1, b + 1, n) == 0 ? 0 : 1;
}

uint32_t BalanceBracket(const char* s) {
    const char* open = "([{<";
    const char* close = ")]}>";
    // The test for an empty s is needed because strchr would find the terminator of open.
    const char* kind = *s ? std::strchr(open, *s) : nullptr;
    if (!kind)
        return static_cast<uint32_t>(-2);
    char o = *kind, c = close[kind - open];
    int depth = 0;
    // Counts only brackets of the opening kind: "(a(b))c" gives 6, and other kinds in between are
    // ignored.
    for (const char* p = s; *p; ++p) {
        if (*p == o)
            ++depth;
        else if (*p == c && --depth == 0)
            return static_cast<uint32_t>(p - s + 1);
    }
    return static_cast<uint32_t>(-2);
}

int32_t StrMatch(const char* pattern, const char* s) {
    // Iterative match with one back-up point for the last '*'.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*s) {
        if (*pattern == '*') {
            star = pattern++;
            resume = s;
        } else if (*pattern == '?' || *pattern == *s) {
            ++pattern;
            ++s;
        } else if (star) {
            // On a mismatch the last '*' swallows one more character and matching restarts after
            // it. For "a*bc" on "abxbc", "bc" is tried at index 1, fails at 'x', fails at index 2
            // and succeeds at index 3.
            pattern = star + 1;
            s = ++resume;
        } else {
            return 0;
        }
    }
    // Stars left at the end may match an empty run.
    while (*pattern == '*')
        ++pattern;
    return *pattern == 0;
}

char* Strncpy0(char* dst, const char* src, int32_t size) {
    if (size < 1)
        return dst;
    int32_t i = 0;
    for (; i < size - 1 && src[i]; ++i)
        dst[i] = src[i];
    dst[i] = 0;
    return dst;
}

char* Strncat0(char* dst, const char* src, int32_t size) {
    // The search for the end of dst is bounded by size. If no terminator lies within it, n equals
    // size and nothing is appended.
    int32_t n = static_cast<int32_t>(strnlen(dst, static_cast<size_t>(size > 0 ? size : 0)));
    if (n < size)
        Strncpy0(dst + n, src, size - n);
    return dst;
}

const char* StrSkipSpace(const char* s) {
    while (is_space(*s))
        ++s;
    return s;
}

int32_t StrNonBlank(const char* s) { return static_cast<unsigned char>(*StrSkipSpace(s)); }

const char* StrGetToken(const char* s, uint32_t* len) {
    s = StrSkipSpace(s);
    uint32_t n = 0;
    if (is_ident(*s))
        while (is_ident(s[n]))
            ++n;
    else if (*s)
        n = 1;
    *len = n;
    // Returns the start of the token, not its end, so the caller moves on by *len. For "  foo+1"
    // that is "foo" with length 3.
    return s;
}

const char* StrGetWord(char* dst, const char* s) {
    s = StrSkipSpace(s);
    while (*s && !is_space(*s))
        *dst++ = *s++;
    *dst = 0;
    // Points just past the copied word, so repeated calls walk through s. At the end of s, dst
    // becomes empty.
    return s;
}

void StripNewline(char* s) {
    if (char* p = std::strpbrk(s, "\r\n"))
        *p = 0;
}

void StripTrailingWhitespace(char* s) {
    size_t n = std::strlen(s);
    while (n > 0 && is_space(s[n - 1]))
        s[--n] = 0;
}

void StripStrings(char* s) {
    for (char* p = s; *p; ++p) {
        if (*p != '"' && *p != '\'')
            continue;
        char q = *p;
        char* e = p + 1;
        // A backslash skips the character after it, so an escaped quote does not end the string.
        // The test on e[1] keeps the step from passing the terminator.
        while (*e && *e != q)
            e += (*e == '\\' && e[1]) ? 2 : 1;
        cut(p, *e ? e + 1 : e);
        --p;
    }
}

void StripComments(char* s) {
    for (char* p = s; *p; ++p) {
        if (p[0] == '/' && p[1] == '/') {
            char* e = std::strchr(p, '\n');
            // The newline survives, so the following line stays separate.
            cut(p, e ? e : p + std::strlen(p));
            --p;
        } else if (p[0] == '/' && p[1] == '*') {
            char* e = std::strstr(p + 2, "*/");
            cut(p, e ? e + 2 : p + std::strlen(p));
            --p;
        }
    }
}

void StripPreprocessor(char* s) {
    char* line = s;
    while (*line) {
        char* end = std::strchr(line, '\n');
        char* next = end ? end + 1 : line + std::strlen(line);
        // StrSkipSpace also runs over newlines, so a blank line before "#if" would look like a
        // directive; the second test requires the '#' to be on this very line.
        if (*StrSkipSpace(line) == '#' && StrSkipSpace(line) < next) {
            // line does not move after a cut, since the next line has slid into its place.
            cut(line, next);
        } else {
            line = next;
        }
    }
}

void StripBetweenBraces(char* s) {
    for (char* p = s; *p; ++p) {
        if (*p != '{')
            continue;
        int depth = 0;
        char* e = p;
        for (; *e; ++e) {
            if (*e == '{')
                ++depth;
            else if (*e == '}' && --depth == 0)
                break;
        }
        // A brace that is never closed ends the work and leaves the rest of the text as it is.
        if (!*e)
            break;
        // Nested braces go with the outer text: "f{a{b}c}g" becomes "f{}g".
        cut(p + 1, e);  // keeps the braces themselves
        ++p;
    }
}

int32_t RoundUp(int32_t p) { return (p + 3) & ~3; }

int32_t small_prime(int32_t n) {
    // Only odd candidates are tried, so 2 gives 3. From 24 the search passes 25 and 27 and returns
    // 29.
    n |= 1;
    for (;; n += 2) {
        // Dividing n by d, instead of squaring d, keeps the loop bound from overflowing.
        bool prime = true;
        for (int32_t d = 3; d <= n / d; d += 2)
            if (n % d == 0) {
                prime = false;
                break;
            }
        if (prime)
            return n;
    }
}

int32_t int_sqrt(int32_t n) {
    if (n < 1)
        return 0;
    // The floating-point root is only a first estimate; the two loops make it exact. They need 64
    // bits, because for n = 2147483647 the root is 46340 and 46341 squared exceeds int32_t.
    int64_t r = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
    while (r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return static_cast<int32_t>(r);
}

int32_t gcd(int32_t a, int32_t b) {
    // When a is smaller than b, the first step merely swaps them: (12, 18), (18, 12), (12, 6), (6,
    // 0) gives 6. A b of 0 returns a.
    while (b != 0) {
        int32_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

int32_t fibonacci(int32_t n) {
    if (n < 0)
        return 0;
    // Both 0 and 1 give 1, then 2, 3, 5. b runs one term ahead of the result, so n must not exceed
    // 44 if the sum is to stay within int32_t.
    int32_t a = 1, b = 1;
    for (int32_t i = 0; i < n; ++i) {
        int32_t t = a + b;
        a = b;
        b = t;
    }
    return a;
}
