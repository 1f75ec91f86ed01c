#include "kivra/lexidome.h"

#include <cstring>
#include <ctime>

#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/score.h"

#define KIVRA_MODULE "LEXIDOME"

int8_t tray[128];
uint32_t RandomSeed = 0x17345168;

// A 31-bit shift register: the feedback bit is bit 0 of s ^ (s >> 4).
uint32_t LongRandom() {
    uint32_t s = RandomSeed;
    uint32_t next = s >> 1;
    if ((s ^ (s >> 4)) & 1)
        next += 0x40000000;
    RandomSeed = next;
    return next;
}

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
const int16_t valueof[128] = {
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, 0,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, -10000, -10000, -10000, -10000, -10000, -10000, -10000,
    -10000, 100, 300, 300, 200, 100, 400, 200,
    400, 100, 800, 500, 100, 300, 100, 100,
    300, 1000, 100, 100, 100, 100, 400, 400,
    800, 400, 1000, -1000, -1000, -1000, -1000, -1000,
};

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
    0x00000001u, 0x00000002u, 0x00000004u, 0x00000008u,
    0x00000010u, 0x00000020u, 0x00000040u, 0x00000080u,
    0x00000100u, 0x00000200u, 0x00000400u, 0x00000800u,
    0x00001000u, 0x00002000u, 0x00004000u, 0x00008000u,
    0x00010000u, 0x00020000u, 0x00040000u, 0x00080000u,
    0x00100000u, 0x00200000u, 0x00400000u, 0x00800000u,
    0x01000000u, 0x02000000u, 0x04000000u, 0x08000000u,
    0x10000000u, 0x20000000u, 0x40000000u, 0x80000000u,
};

const int16_t bingo_bonus = 5000;
const char tiles[] = "?abcdefghijklmnopqrstuvwxyz";
const char cQString[] = "q";
const char cQUString[] = "qu";
const char cBLANKString[] = "?";

// ---- Position state ----------------------------------------------------------

char board[32][17];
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
constexpr int8_t kEndOfColumns = -1;  // 0xFF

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
    for (const char* t = tiles; *t; ++t)
        tray[static_cast<int>(*t)] = 0;
    for (const char* p = rack; *p; ++p)
        if (static_cast<unsigned char>(*p) < 128)
            ++tray[static_cast<int>(*p)];
}

void make_leave(char* rack) {
    char* p = rack;
    for (const char* t = tiles; *t; ++t)
        for (int n = tray[static_cast<int>(*t)]; n > 0; --n) {
            KIVRA_ASSERT(p < rack + 7);
            *p++ = *t;
        }
    *p = 0;
}

int16_t make_unseen(int8_t* unseen) {
    std::memcpy(unseen, pool, sizeof pool);
    for (int r = 1; r <= 15; ++r)
        for (int k = 1; k <= 15; ++k)
            if (char c = board[r][k])
                --unseen[square_value[r][k] ? letter_index(c) : BLANK];
    int16_t total = 0;
    for (const char* t = tiles; *t; ++t) {
        int c = *t;
        unseen[c] = static_cast<int8_t>(unseen[c] - tray[c]);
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
    for (const char* p = pro_rack; *p; ++p)
        --counts[letter_index(*p)];
    for (const char* p = opp_rack; *p; ++p)
        --counts[letter_index(*p)];
    uint32_t n = 0;
    for (const char* t = tiles; *t; ++t)
        for (int i = counts[static_cast<int>(*t)]; i > 0; --i)
            out[n++] = *t;
    out[n] = 0;
    return n;
}

void fill_rack(char* rack) {
    char buffer[128];
    size_t n = std::strlen(rack);
    uint32_t avail = tiles_off_board(buffer);
    uint32_t k = 0;
    while (n < 7 && avail > 0) {
        uint32_t core = GetCoreRandomHook ? static_cast<uint32_t>(GetCoreRandomHook(32767)) : 0;
        uint32_t index = (LongRandom() + core + k) % avail;
        rack[n++] = buffer[index];
        --avail;
        buffer[index] = buffer[avail];  // the last remaining tile fills the hole
        k += 211;
    }
    rack[n] = 0;
    std::memset(board[0], 0, sizeof board[0]);
}

void set_tiles_played(const move_struct* m) {
    int16_t n = 0;
    if (m->row > 0 && m->row <= 30 && m->column > 0)
        for (int j = m->column, i = 0; m->word[i] && j <= 15; ++i, ++j)
            if (!board[m->row][j])
                ++n;
    tiles_played = n;
}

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

int16_t can_exchange() { return tile_count() < 80; }

int16_t isendgame() { return tile_count() >= 86; }

int16_t game_over() {
    return !pro_rack[0] || !opp_rack[0] || passturn == 6 || (passturn == 2 && !can_exchange());
}

int16_t face_value(int16_t ch) {
    if (ch < 0 || ch > 127)
        return 0;
    int16_t v = valueof[ch];
    return v >= 100 ? static_cast<int16_t>(v / 100) : v;
}

// ---- Making and unmaking moves -----------------------------------------------

void make_move(move_struct* m, char* rack) {
    columns_modified[0] = m->row;
    int qmodified = 1;
    if (m->row == 0) {
        ++passturn;
        for (const char* p = m->word; *p; ++p)
            --tray[letter_index(*p)];
        std::memset(board[0], 0, sizeof board[0]);
        for (int i = 0; i < 15 && m->word[i]; ++i)
            board[0][i + 1] = m->word[i];
    } else {
        KIVRA_ASSERT(m->row > 0 AND m->row <= 30 AND m->column > 0);
        columns_modified[kSavedPassturn] = static_cast<int8_t>(passturn);
        passturn = 0;
        move_struct tempmove = *m;
        char scratch[8];
        tempmove.score = score(&tempmove, rack, scratch);
        KIVRA_ASSERT(tempmove.score >= 0);
        int16_t row = m->row, column = m->column, orow, ocolumn;
        other_direction(row, column, &orow, &ocolumn);
        for (const char* p = m->word; *p; ++p, ++column, ++orow) {
            KIVRA_ASSERT(p - m->word < 15);
            KIVRA_ASSERT(column < LENGTH(board[0]) - 1);
            KIVRA_ASSERT(board[row][column] EQ *p OR board[row][column] EQ 0);
            KIVRA_ASSERT(board[orow][ocolumn] EQ *p OR board[orow][ocolumn] EQ 0);
            if (board[row][column])
                continue;
            int c = letter_index(*p);
            if (tray[c] > 0) {
                --tray[c];
            } else {
                KIVRA_ASSERT(tray[BLANK] > 0);
                --tray[BLANK];
            }
            columns_modified[qmodified++] = static_cast<int8_t>(column);
            board[row][column] = board[orow][ocolumn] = *p;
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
    KIVRA_ASSERT(qmodified + static_cast<int>(std::strlen(rack)) < LENGTH(columns_modified) - 2);
    std::strcpy(reinterpret_cast<char*>(&columns_modified[qmodified + 1]), rack);
    make_leave(rack);
}

void unmake_move(char* rack) {
    int16_t row = columns_modified[0];
    int i = 1;
    if (row != 0) {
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
    std::strcpy(rack, reinterpret_cast<const char*>(&columns_modified[i + 1]));
}

void save_move_context(int8_t* buffer) { std::memcpy(buffer, columns_modified, sizeof columns_modified); }

void restore_move_context(const int8_t* buffer) {
    std::memcpy(columns_modified, buffer, sizeof columns_modified);
}

// ---- Memory and time ---------------------------------------------------------

int32_t iszero(const void* p, int32_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (int32_t i = 0; i < n; ++i)
        if (b[i])
            return 0;
    return 1;
}

void clear_ptr(void* p, int32_t n) {
    if (n > 0)
        std::memset(p, 0, static_cast<size_t>(n));
}

void huge_memset(void* p, int32_t value, int32_t n) {
    if (n > 0)
        std::memset(p, value & 0xFF, static_cast<size_t>(n));
}

void CopyMem(const void* src, void* dst, int32_t n) {
    if (n > 0)
        std::memmove(dst, src, static_cast<size_t>(n));
}

void BeginTiming(int32_t* t) { *t = static_cast<int32_t>(std::time(nullptr)); }

int32_t ElapsedSeconds(int32_t t) { return static_cast<int32_t>(std::time(nullptr)) - t; }

void reset_position_state() {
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
