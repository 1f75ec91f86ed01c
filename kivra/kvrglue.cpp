// The engine's face toward the game: the lexicon slots and the exchange of
// the full and common word lists, the game record the engine reads and writes,
// the position rebuild, the arena and the scoring of a human's move.
#include <cstring>

#include "kivra/dawg.h"
#include "kivra/genmove.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/lexidome.h"
#include "kivra/score.h"
#include "lxdsrc/public.h"

#define KIVRA_MODULE "KVRGLUE"

LexiconSlot lexicons[MAX_LEXICONS];

void add_new_dawg(const char* fileName) {
    int16_t k = 0;
    while (k < MAX_LEXICONS && lexicons[k].root_node != 0)
        ++k;
    if (k == MAX_LEXICONS)
        return;
    lexicons[k].dawg = read_dawg(fileName, &lexicons[k].root_node);
    dawg = lexicons[k].dawg;
    root_node = lexicons[k].root_node;
    current_lexicon = k;
}

// Slot 0 and slot 2 change places through slot 1, which is empty before and
// after, so every walk still stops after slot 0.
void switch_lexicons() {
    lexicons[1] = lexicons[2];
    lexicons[2] = lexicons[0];
    lexicons[0] = lexicons[1];
    lexicons[1].dawg = nullptr;
    lexicons[1].root_node = 0;
    KIVRA_ASSERT(lexicons[1].dawg == 0);
}

void reset_lexicon_state() {
    for (int k = 0; k < MAX_LEXICONS; ++k) {
        uint32_t* nodes = lexicons[k].dawg;
        if (!nodes)
            continue;
        for (int j = k; j < MAX_LEXICONS; ++j)  // the same array may sit in two slots
            if (lexicons[j].dawg == nodes)
                lexicons[j] = LexiconSlot{};
        if (gKivraHost.FreeLxdMem)
            gKivraHost.FreeLxdMem(nodes);
    }
    std::memset(lexicons, 0, sizeof lexicons);
    dawg = nullptr;
    root_node = 0;
    current_lexicon = 0;
    last_blank = 0;
    gSLR_CallbackCount = 0;
    wld_data = nullptr;
    listing_done = 0;
    do_cancel = 0;
    std::memset(crc_constants, 0, sizeof crc_constants);
    std::memset(tray, 0, sizeof tray);
    RandomSeed = 0x17345168;
}

LexidomeGlobals gLexidome;

void copy_rack(char* dst, int32_t player) {
    char* p = dst;
    if (player >= 0 && player < LENGTH(gLexidome.players)) {
        const char* s = gLexidome.players[player].tiles;
        for (int i = 0; i < 7 && s[i]; ++i) {
            char c = s[i];
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == BLANK)
                *p++ = c;
        }
    }
    *p = 0;
}

void copy_position() {
    std::memset(pool, 0, sizeof pool);
    for (int i = 0; i < 100 && gLexidome.initialTiles[i]; ++i)
        if (static_cast<unsigned char>(gLexidome.initialTiles[i]) < 128)
            ++pool[static_cast<int>(gLexidome.initialTiles[i])];

    copy_rack(pro_rack, gLexidome.currentPlayer);
    stm = pro_rack;
    char* p = pro_rack + std::strlen(pro_rack);

    for (int16_t r = 1; r <= 15; ++r)
        for (int16_t k = 1; k <= 15; ++k) {
            const BoardElement& e = gLexidome.board[k - 1][r - 1];
            char letter = 0;
            int16_t value = 0;
            if (e.tile >= 'a' && e.tile <= 'z') {
                if (e.isStone) {
                    letter = e.tile;
                    value = e.wasABlank ? 0 : valueof[static_cast<int>(e.tile)];
                } else {
                    // A tile of the move in progress goes back to the rack; a
                    // blank comes back as a blank, so hints and the unseen
                    // count see the rack the player really holds.
                    KIVRA_ASSERT(p < pro_rack + LENGTH(pro_rack));
                    *p++ = e.wasABlank ? BLANK : e.tile;
                }
            }
            int16_t oi, oj;
            other_direction(r, k, &oi, &oj);
            board[r][k] = board[oi][oj] = letter;
            square_value[r][k] = square_value[oi][oj] = value;
        }
    KIVRA_ASSERT(p < pro_rack + LENGTH(pro_rack));
    *p = 0;
}

void* GetMem(int32_t size) {
    if (!gLexidome.kivraSpace || size < 0)
        return nullptr;
    int64_t rounded = (static_cast<int64_t>(size) + 7) & ~int64_t{7};
    if (gLexidome.kivraSpaceUsed < 0 || gLexidome.kivraSpaceUsed + rounded >= KIVRA_ARENA_SIZE)
        return nullptr;
    void* block = gLexidome.kivraSpace + gLexidome.kivraSpaceUsed;
    gLexidome.kivraSpaceUsed += static_cast<int32_t>(rounded);
    return block;
}

namespace {

// Value of the perpendicular run through (line, column), the square itself
// excluded; -1 when the square has no perpendicular neighbour.
int32_t perpendicular_sum(int16_t line, int16_t column) {
    int16_t ol, oc;
    other_direction(line, column, &ol, &oc);
    if (!board[ol][oc - 1] && !board[ol][oc + 1])
        return -1;
    int32_t sum = 0;
    for (int j = oc - 1; board[ol][j]; --j)
        sum += square_value[ol][j];
    for (int j = oc + 1; board[ol][j]; ++j)
        sum += square_value[ol][j];
    return sum;
}

}  // namespace

void score_players_move(move_struct* m) {
    m->rack_leave = m->position = 0;
    m->out = m->mask = 0;
    m->score = 0;
    kivraX1 = kivraY1 = kivraX2 = kivraY2 = 0;
    tiles_played = 0;
    if (m->row == 0)
        return;
    int16_t line = m->row;
    int len = static_cast<int>(strnlen(m->word, sizeof m->word));
    if (line < 1 || line > 30 || m->column < 1 || len < 1 || m->column + len - 1 > 15)
        return;
    int16_t r, c;
    canonical_square(line, m->column, &r, &c);
    int x = c - 1, y = r - 1;
    bool across = line < 16;
    int32_t wm = 1, main = 0, cross = 0;
    int blanks = 0;
    for (int t = 0; t < len; ++t) {
        int16_t column = static_cast<int16_t>(m->column + t);
        if (!board[line][column]) {
            ++tiles_played;
            wm *= word_multiplier[line][column];
            int32_t value = valueof[static_cast<unsigned char>(m->word[t]) & 127];
            if (gLexidome.board[x][y].wasABlank) {
                value = 0;
                if (blanks == 0) {
                    kivraX1 = line;
                    kivraY1 = column;
                } else if (blanks == 1) {
                    kivraX2 = line;
                    kivraY2 = column;
                }
                ++blanks;
            }
            int32_t lm = square_multiplier[line][column];
            main += lm * value;
            int32_t run = perpendicular_sum(line, column);
            if (run >= 0)
                cross += (run + lm * value) * word_multiplier[line][column];
        } else if (square_value[line][column]) {
            main += square_value[line][column];
        }
        if (across)
            ++x;
        else
            ++y;
    }
    KIVRA_ASSERT(wm EQ 1 OR wm EQ 2 OR wm EQ 3 OR wm EQ 4 OR wm EQ 9 OR wm EQ 27);
    int32_t total = cross + wm * main;
    if (tiles_played == static_cast<int16_t>(std::strlen(pro_rack))) {
        m->out = 1;
        m->mask = 0;
        if (tiles_played == 7)
            total += bingo_bonus;
    }
    m->score = total;
}

void reset_kivra_engine() {
    reset_lexicon_state();
    reset_position_state();
    reset_generator_state();
    reset_score_state();
}
