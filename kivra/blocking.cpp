// Which squares stop which threat, and the per-tiles-used move tables the
// plans are built from.
#include <cstddef>
#include <cstring>
#include <utility>

#include "kivra/endgen.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/score_leave.h"

#define KIVRA_MODULE "BLOCKING"

blocked_word blocked[THREAT_BANDWIDTH];

namespace {

// The canonical subset mask of the multiset `counts` taken from `rack`: in
// each run of equal letters the last copies, with the positions the rack
// does not fill.
int16_t subset_mask(const char* r, const int8_t* counts) {
    int length = static_cast<int>(std::strlen(r));
    int mask = length >= 7 ? 0 : 0x7F & ~((1 << length) - 1);
    for (int a = 0; a < length && a < 7;) {
        int b = a + 1;
        while (b < length && b < 7 && r[b] == r[a])
            ++b;
        int n = counts[static_cast<unsigned char>(r[a])];
        for (int i = b - 1; i >= a && n > 0; --i, --n)
            mask |= 1 << i;
        a = b;
    }
    return static_cast<int16_t>(mask);
}

void count_subset(const char* r, int16_t m, int8_t* counts) {
    std::memset(counts, 0, 128);
    for (int i = 0; r[i] && i < 7; ++i)
        if (m >> i & 1)
            ++counts[static_cast<unsigned char>(r[i])];
}

}  // namespace

void blocking_init() { std::memset(blocked, 0, sizeof blocked); }

void make_block(threat_struct* list) {
    std::memset(blockage, 0, 32 * sizeof *blockage);
    for (const threat_struct* t = list; t; t = t->next) {
        int word = t->index / 32;
        KIVRA_ASSERT(word >= 0 AND word < THREAT_BANDWIDTH);
        int bit = t->index % 32;
        KIVRA_ASSERT(bit >= 0 AND bit < LENGTH(bit_mask));
        int row = t->row;
        KIVRA_ASSERT(row >= 0 AND row < 31);
        if (row == 0)
            continue;
        const uint32_t b = bit_mask[bit];
        int c = t->column;
        KIVRA_ASSERT(c > 0 AND c < 15);
        if (c != 1)
            blockage[row][c - 1][word] |= b;
        const int first = row < 16 ? 1 : 16, last = row < 16 ? 15 : 30;
        for (int n = 0; n < t->length; ++n, ++c) {
            KIVRA_ASSERT(c > 0 AND c < 16);
            if (board[row][c])
                continue;
            blockage[row][c][word] |= b;
            // A tile on the first empty square beyond the tiles above or below
            // changes the word the threat makes across this square.
            int r = row + 1;
            while (r <= last && board[r][c])
                ++r;
            if (r <= last)
                blockage[r][c][word] |= b;
            r = row - 1;
            while (r >= first && board[r][c])
                --r;
            if (r >= first)
                blockage[r][c][word] |= b;
        }
        if (c <= 15)
            blockage[row][c][word] |= b;
    }
    xpose_blocks();
}

// Both views of a square get the union of the two.
void xpose_blocks() {
    KIVRA_ASSERT(blockage NE NULL);
    for (int r = 0; r < 32; ++r) {
        std::memset(blockage[r][0], 0, sizeof blockage[r][0]);
        std::memset(blockage[r][16], 0, sizeof blockage[r][16]);
    }
    for (int c = 0; c < 17; ++c) {
        std::memset(blockage[0][c], 0, sizeof blockage[0][c]);
        std::memset(blockage[31][c], 0, sizeof blockage[31][c]);
    }
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 15; ++c)
            for (int w = 0; w < THREAT_BANDWIDTH; ++w) {
                uint32_t u = blockage[r][c][w] | blockage[15 + c][r][w];
                blockage[r][c][w] = blockage[15 + c][r][w] = u;
            }
}

int32_t threat_blocked(const threat_struct* t, const move_struct* m) {
    int word = t->index / 32;
    if (!blocked[word].computed) {
        uint32_t u = 0;
        if (m->row > 0)
            for (int n = 0; m->word[n] && n < 15 && m->column + n <= 15; ++n)
                if (!board[m->row][m->column + n])
                    u |= blockage[m->row][m->column + n][word];
        blocked[word].blocked = static_cast<int32_t>(u);
        blocked[word].computed = 1;
    }
    return blocked[word].blocked & static_cast<int32_t>(bit_mask[t->index % 32]);
}

void xpose_highmoves(const char* r) {
    int length = static_cast<int>(std::strlen(r));
    auto empty = static_cast<int16_t>(128 - (1 << (length < 7 ? length : 7)));
    for (int16_t n = 0; n < ok_mask_count; ++n) {
        int16_t j = ok_masks[n];
        if ((j & empty) != empty)
            continue;
        auto k = static_cast<int16_t>(mask_difference(127, j) | empty);
        if (j >= k) {
            std::swap(highmoves[j], highmoves[k]);
            std::swap(moverisk[j], moverisk[k]);
        }
    }
    if (std::strchr(r, BLANK))
        fix_blanks();
    for (int16_t n = 0; n < ok_mask_count; ++n) {
        int16_t j = ok_masks[n];
        // With one move only, losing it loses its score and leaves its tiles.
        if (moverisk[j] == 0 && highmoves[j] != 0)
            moverisk[j] = highmoves[j] + 2 * mask_tile_sum[j];
        else
            moverisk[j] = highmoves[j] - moverisk[j];
        KIVRA_ASSERT(0 <= moverisk[j]);
    }
}

// A blank can stand in for any letter of a set of tiles used, at the cost of
// that letter's value.
void fix_blanks() {
    int blanks = 0;
    for (const char* p = rack; *p; ++p)
        blanks += *p == BLANK;
    int8_t counts[128];
    for (int16_t n = 0; n < ok_mask_count; ++n) {
        int16_t s = ok_masks[n];
        count_subset(rack, s, counts);
        if (counts[BLANK] >= blanks)
            continue;
        for (int x = 'a'; x <= 'z'; ++x) {
            if (!counts[x])
                continue;
            --counts[x];
            ++counts[BLANK];
            int16_t t = subset_mask(rack, counts);
            ++counts[x];
            --counts[BLANK];
            int32_t v = highmoves[s] - valueof[x];
            if (v > highmoves[t])
                highmoves[t] = v;
        }
    }
}
