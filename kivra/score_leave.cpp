// Rack-leave evaluation: the leave table of the rack being analysed, the
// exchange candidates, and the mask utilities of the endgame code.
#include "kivra/score_leave.h"

#include <cstring>

#include "kivra/dawg.h"
#include "kivra/letterset.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"

// Values what stays on the rack after a move, in a table indexed by a 7-bit mask whose bit i means
// that rack position i is kept. c_rack_leaves and c_late_rack_leaves run the preamble, which
// builds the position masks and counts the unseen tiles, then walk the canonical masks from 127
// down, adding pattern values, vowel balance and expected draws. best_exchange and the mask
// utilities rely on the rack and ok_masks left by such a pass, so a changed rack needs a new pass
// first.
#define KIVRA_MODULE "SCORE"
#ifndef FALSE
#define FALSE 0
#endif

int16_t masks[128][16];
int16_t evaluation[128];

char rack[17];
// Canonical masks of the current rack in descending order, which the binary search in is_ok_mask
// depends on.
int16_t ok_masks[128];
int16_t ok_mask_count;
int16_t mask_tile_sum[128];
int8_t thispool[128];
int16_t pool_size;
int32_t count_array[128];
int32_t global_count;
// global_count at the start of the current evaluation; a pattern stamped with a higher number has
// already been counted in it.
int32_t base_count;
// Indexed by consonants, then vowels, and valid for the bag save_V, save_C. Zero means not
// computed yet.
int32_t vc_values_saved[8][8];
int16_t save_V;
int16_t save_C;

namespace {

char buffer[17];  // the answer of mask_to_rack

int16_t rack_length() { return static_cast<int16_t>(std::strlen(rack)); }

// Positions 0-6 that the rack does not fill: set in every canonical mask.
int16_t absent_bits(int16_t length) {
    return length >= 7 ? 0 : static_cast<int16_t>(0x7F & ~((1 << length) - 1));
}

bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// Within a run of equal letters the kept copies are the last ones; absent
// positions are kept.
bool is_canonical(int16_t m, int16_t length) {
    // Neighbours alone are compared, so equal letters must stand together in rack. With aab,
    // keeping one a is bit 1, not bit 0, which agrees with masks clearing the first copy when one
    // a is played.
    int16_t absent = absent_bits(length);
    if ((m & absent) != absent)
        return false;
    for (int16_t i = 0; i + 1 < length && i + 1 < 7; ++i)
        if (rack[i] == rack[i + 1] && (m >> i & 1) && !(m >> (i + 1) & 1))
            return false;
    return true;
}

// The tiles of `from` at the set bits of m (positions below 7).
int16_t select_tiles(const char* from, int16_t m, char* out) {
    int16_t n = 0;
    for (int16_t i = 0; from[i] && i < 7; ++i)
        if (m >> i & 1)
            out[n++] = from[i];
    out[n] = 0;
    return n;
}

void add_to(int16_t* cell, int32_t value) { *cell = static_cast<int16_t>(*cell + value); }

int16_t unseen_u_column(const int8_t* unseen) {
    int16_t u = unseen['u'];
    return u > 4 ? 4 : (u < 0 ? 0 : u);
}

// Set bits of m at positions from to to - 1 (below 16).
int16_t bits_in(int16_t m, int16_t from, int16_t to) {
    const uint32_t span = (static_cast<uint32_t>(static_cast<uint16_t>(m)) >> from) &
                          ((1u << (to - from)) - 1);
    return static_cast<int16_t>(letters_in(span));
}

// The end of the run of equal letters that starts at position a.
int16_t run_end(int16_t a, int16_t length) {
    int16_t b = static_cast<int16_t>(a + 1);
    while (b < length && b < 7 && rack[b] == rack[a])
        ++b;
    return b;
}

}  // namespace

// Every tile kept by j is also kept by i (as multisets of the rack's tiles).
bool is_subleave(int16_t i, int16_t j) {
    int16_t length = rack_length();
    for (int16_t a = 0; a < length && a < 7;) {
        int16_t b = run_end(a, length);
        if (bits_in(j, a, b) > bits_in(i, a, b))
            return false;
        a = b;
    }
    return true;
}

namespace {

struct LeaveCounts {
    int16_t length = 0, vowels = 0, consonants = 0, blanks = 0, tileSum = 0;
    bool hasQ = false, hasU = false;
};

LeaveCounts count_leave(const char* leave) {
    LeaveCounts n;
    for (const char* p = leave; *p; ++p) {
        ++n.length;
        n.tileSum = static_cast<int16_t>(n.tileSum + valueof[static_cast<uint8_t>(*p)]);
        if (*p == BLANK)
            ++n.blanks;
        else if (is_vowel(*p))
            ++n.vowels;
        else
            ++n.consonants;
        n.hasQ |= *p == 'q';
        n.hasU |= *p == 'u';
    }
    return n;
}

// Pushes a found pattern's value to its leave and every leave holding it, once
// per pattern per evaluation.
void propagate_pattern(int16_t m, int16_t v, int32_t* stamp) {
    // A leave without a stored pattern has no stamp but may still carry a density premium, so it
    // is pushed without the once-only test.
    if (v == 0 || (stamp && *stamp > base_count))
        return;
    // propagate skips masks marked with the current number, so a new pattern needs a new number
    // first.
    ++global_count;
    if (stamp)
        *stamp = global_count;
    propagate(m, v);
}

}  // namespace

void c_masks_proper() {
    make_leave(rack);
    KIVRA_ASSERT(strlen(rack) < 17);
    int16_t length = rack_length();
    // Racks longer than seven set higher bits too: nine tiles give 0x1FF. The mask falls below
    // 128, where simp_score reads evaluation, once the tiles at positions 7 and 8 are played.
    auto all = static_cast<int16_t>(0x7F | ((1 << length) - 1));
    for (auto& row : masks)
        for (int16_t& m : row)
            m = all;
    int8_t copies[128] = {};
    for (int16_t i = 0; i < length; ++i) {
        auto c = static_cast<uint8_t>(rack[i]);
        int8_t j = copies[c]++;
        if (j < LENGTH(masks[0])) {
            masks[c][j] = static_cast<int16_t>(all & ~(1 << i));
            KIVRA_ASSERT(masks[c][j]);
        }
    }
}

void c_masks() {
    c_masks_proper();
    int16_t length = rack_length();
    ok_mask_count = 0;
    for (int16_t m = 127; m >= 0; --m) {
        if (!is_canonical(m, length))
            continue;
        char leave[17];
        select_tiles(rack, m, leave);
        ok_masks[ok_mask_count++] = m;
        mask_tile_sum[m] = count_leave(leave).tileSum;
    }
}

// poolTotal sums the single-tile pattern values of the unseen tiles, so draws * poolTotal /
// pool_size is the expected worth of a draw. cbag at first includes the blanks: with 40 unseen, 15
// vowels and 2 blanks, 150 < 160 moves them over, giving 17 vowels and 23 consonants.
void c_rack_leaves_preamble(int32_t* poolTotal, int16_t* tile_sum, int16_t* vbag, int16_t* cbag) {
    ++global_count;
    base_count = global_count;
    std::memset(evaluation, 0, sizeof evaluation);
    std::memset(ok_masks, 0, sizeof ok_masks);
    ok_mask_count = 0;
    c_masks_proper();
    pool_size = make_unseen(thispool);

    *poolTotal = 0;
    *tile_sum = 0;
    for (const char* t = tiles; *t; ++t) {
        int c = static_cast<uint8_t>(*t);
        KIVRA_ASSERT(c >= 0 AND c < LENGTH(thispool) AND thispool[c] >= 0);
        *tile_sum = static_cast<int16_t>(*tile_sum + valueof[c] * thispool[c]);
        const char one[2] = {*t, 0};
        *poolTotal += thispool[c] * pattern_lookup(one, nullptr);
    }
    KIVRA_ASSERT(*tile_sum >= 0);

    *vbag = static_cast<int16_t>(thispool['a'] + thispool['e'] + thispool['i'] + thispool['o'] +
                                 thispool['u']);
    *cbag = static_cast<int16_t>(pool_size - *vbag);
    // With vowels under 40 % of the unseen tiles, the blanks will be played as vowels.
    if (*vbag * 10 < pool_size * 4) {
        *vbag = static_cast<int16_t>(*vbag + thispool[static_cast<uint8_t>(BLANK)]);
        *cbag = static_cast<int16_t>(*cbag - thispool[static_cast<uint8_t>(BLANK)]);
    }
}

void c_rack_leaves() {
    int32_t poolTotal;
    int16_t tileSum, vbag, cbag;
    c_rack_leaves_preamble(&poolTotal, &tileSum, &vbag, &cbag);
    int16_t u = unseen_u_column(thispool);
    poolTotal += ulessq_value[4][u];
    int16_t quValue = pattern_lookup(cQUString, nullptr);
    int16_t length = rack_length();

    for (int16_t m = 127; m >= 0; --m) {
        if (!is_canonical(m, length))
            continue;
        char leave[17];
        select_tiles(rack, m, leave);
        LeaveCounts n = count_leave(leave);
        ok_masks[ok_mask_count++] = m;

        // The bag is empty and the unseen tiles are the other rack: going out
        // wins twice their value, anything kept costs them plus twice itself.
        if (pool_size <= 7) {
            // In this function mask_tile_sum is refreshed in this branch alone. With 1200 unseen,
            // an empty leave is worth 2400 and one holding 300 is worth -1200 - 600 = -1800.
            mask_tile_sum[m] = n.tileSum;
            evaluation[m] = static_cast<int16_t>(n.length == 0 ? 2 * tileSum
                                                               : -tileSum - 2 * n.tileSum);
            continue;
        }

        int16_t draws = static_cast<int16_t>(7 - n.length);
        // With nine tiles unseen the bag holds two, so a leave of four draws two, not three.
        if (draws > pool_size - 7)
            draws = static_cast<int16_t>(pool_size - 7);
        int32_t* stamp = nullptr;
        int16_t v = value_lookup(leave, &stamp);
        propagate_pattern(m, v, stamp);
        add_to(&evaluation[m], vc_value(n.vowels, n.consonants, n.blanks, vbag, cbag, draws));
        if (n.hasQ && !n.hasU)
            add_to(&evaluation[m], ulessq_value[draws][u]);
        // Weights the gain of a Q with a U over one without by the chance of drawing the Q: 3
        // draws from 30 tiles add a tenth of the difference.
        if (n.hasU && thispool['q'] > 0)
            add_to(&evaluation[m], (quValue - ulessq_value[4][u]) * draws / pool_size);
        add_to(&evaluation[m], draws * poolTotal / pool_size);
    }
}

// There is no empty-bag branch here, so at least seven tiles must be unseen: with fewer, draws
// turns negative, which static_vc_value asserts against.
void c_late_rack_leaves() {
    int32_t poolTotal;
    int16_t tileSum, vbag, cbag;
    c_rack_leaves_preamble(&poolTotal, &tileSum, &vbag, &cbag);
    poolTotal -= thispool['q'] * pattern_lookup(cQString, nullptr);
    int16_t quValue = pattern_lookup(cQUString, nullptr);
    bool qWithoutU = thispool['q'] > 0 && thispool['u'] == 0;
    int16_t length = rack_length();

    for (int16_t m = 127; m >= 0; --m) {
        if (!is_canonical(m, length))
            continue;
        char leave[17];
        select_tiles(rack, m, leave);
        LeaveCounts n = count_leave(leave);
        ok_masks[ok_mask_count++] = m;
        mask_tile_sum[m] = n.tileSum;

        int16_t draws = static_cast<int16_t>(7 - n.length);
        if (draws > pool_size - 7)
            draws = static_cast<int16_t>(pool_size - 7);
        int32_t* stamp = nullptr;
        int16_t v = value_lookup(leave, &stamp);
        if (v != 0 && (!stamp || *stamp <= base_count)) {
            // The lone q carries the cost to the leaves that contain it, and longer patterns with
            // a q add nothing. The cost is the average draw less one, but at most -100: with 10
            // unseen tiles, a poolTotal of 500 gives 49 and so -100, while -2000 gives -201.
            if (std::strcmp(leave, cQString) == 0) {
                int32_t q = (poolTotal - pool_size) / pool_size;
                v = static_cast<int16_t>(q > -100 ? -100 : q);
            } else if (n.hasQ) {
                v = 0;
            } else if (std::strcmp(leave, cBLANKString) == 0 && qWithoutU) {
                v = static_cast<int16_t>(quValue + 600);
            }
            propagate_pattern(m, v, stamp);
        }
        add_to(&evaluation[m], vc_value(n.vowels, n.consonants, n.blanks, vbag, cbag, draws));
        add_to(&evaluation[m], draws * poolTotal / pool_size);
    }
}

// A blank counts as one more vowel or consonant. Two blanks take the best of the three splits; one
// takes the mean, so 40 as a consonant and -10 as a vowel give 15.
int32_t vc_value(int16_t v, int16_t k, int16_t blanks, int16_t V, int16_t C, int16_t draws) {
    auto at = [&](int dv, int dk) {
        return static_vc_value(static_cast<int16_t>(v + dv), static_cast<int16_t>(k + dk), V, C,
                               draws);
    };
    if (blanks == 2) {
        int32_t best = at(0, 2);
        int32_t mixed = at(1, 1);
        if (mixed > best)
            best = mixed;
        int32_t vowels = at(2, 0);
        if (vowels > best)
            best = vowels;
        return best;
    }
    if (blanks == 1)
        return (at(0, 1) + at(1, 0)) / 2;
    return at(0, 0);
}

int32_t static_vc_value(int16_t v, int16_t k, int16_t V, int16_t C, int16_t draws) {
    KIVRA_ASSERT(draws >= 0);
    if (v + k + draws > 7)
        draws = static_cast<int16_t>(7 - v - k);
    if (v == 0 && k == 0)
        return 0;
    if (v + k > 7)  // the balance table covers a rack of seven
        return 0;
    // The cache key leaves out draws. This works because in both evaluation passes draws follows
    // from v + k and the bag size V + C; a caller passing different draws for the same bag would
    // get the value stored first.
    if (V != save_V || C != save_C) {
        std::memset(vc_values_saved, 0, sizeof vc_values_saved);
        save_V = V;
        save_C = C;
    }
    int32_t& cell = vc_values_saved[k][v];
    if (cell == 0) {
        auto total = static_cast<int16_t>(v + k + draws);
        // Subtracting the balance expected of a rack drawn wholly from the bag leaves what the
        // kept tiles change.
        cell = vc_value_compute(v, k, V, C, total) - vc_value_compute(0, 0, V, C, total);
    }
    return cell;
}

int32_t vc_value_compute(int16_t v, int16_t k, int16_t V, int16_t C, int16_t total) {
    // X[consonants][vowels]: the expected balance once the rack holds `total`
    // tiles, drawn from V vowels and C consonants.
    int32_t X[8][8] = {};
    for (int16_t i = 0; i <= total; ++i)
        X[i][total - i] = vc_balance[total][i].value;
    // Works back from the full rack, as a cell reads the two cells with one more tile. The weights
    // are the tiles not yet drawn: with v 1, k 1, V 3, C 5 and total 3, X[1][1] = (X[2][1] * 5 +
    // X[1][2] * 3) / 8. If total equals v + k, the table entry itself is the answer.
    for (int16_t s = static_cast<int16_t>(total - 1); s >= v + k; --s) {
        for (int16_t x = k; x <= s - v; ++x) {
            int16_t y = static_cast<int16_t>(s - x);
            int32_t wc = C - (x - k);
            int32_t wv = V - (y - v);
            if (wc < 0)
                wc = 0;
            if (wv < 0)
                wv = 0;
            if (wc == 0 && wv == 0)
                wc = wv = 1;
            X[x][y] = (X[x + 1][y] * wc + X[x][y + 1] * wv) / (wc + wv);
        }
    }
    return X[k][v];
}

int16_t pattern_lookup(const char* pattern, int32_t** stamp) {
    KIVRA_ASSERT(scoreval);
    int32_t i = find_rack_pattern(pattern);
    if (i >= 0) {
        if (stamp)
            *stamp = &scoreval[i].match_count;
        return static_cast<int16_t>(experience[scoreval[i].eval_param].value);
    }
    if (stamp)
        *stamp = nullptr;
    return 0;
}

// A single tile's premium reads pool_size and thispool, so the preamble must have run for this
// position.
int16_t value_lookup(const char* leave, int32_t** stamp) {
    int32_t v = pattern_lookup(leave, stamp);
    if (leave[0] && !leave[1]) {
        auto c = static_cast<uint8_t>(leave[0]);
        v += density_premium(c, pool_size, thispool[c]);
    }
    return static_cast<int16_t>(v);
}

// Compares the letter's share of the unseen tiles with (P - 1) / 93 and scales the difference by
// the value of its doubled pattern. With P 4, 3 of 31 unseen and a doubled value of -100, t = (279
// - 93) * -100 = -18600, and (5 * -18600 + 2883) / 5766 gives -15.
int32_t density_premium(int16_t c, int16_t poolSize, int16_t poolCount) {
    int64_t P = pool[c];
    if (P == 1)
        return 0;
    const char doubled[3] = {static_cast<char>(c), static_cast<char>(c), 0};
    int64_t s = pattern_lookup(doubled, nullptr);
    // 93 = the unseen tiles at the start: the full set less one rack.
    int64_t t = (93 * static_cast<int64_t>(poolCount) - (P - 1) * poolSize) * s;
    int64_t f = 5, d = 2 * static_cast<int64_t>(poolSize);
    // f / d times poolSize is 1, 1.5 and 2 for 8, 9 and 10 unseen tiles, and 2.5 for other sizes.
    if (poolSize == 8)
        f = 1, d = 8;
    else if (poolSize == 9)
        f = 3, d = 18;
    else if (poolSize == 10)
        f = 2, d = 10;
    if (d == 0)
        return 0;
    return static_cast<int32_t>((f * t + (93 * d) / 2) / (93 * d));
}

// The value goes to the mask and to every mask that keeps its tiles and more,
// each once per pass: a mask already reached in this pass has passed it on to
// all of those before.
void propagate(int16_t mask, int16_t value) {
    if (count_array[mask] == global_count)
        return;
    // The step visits the masks that contain mask: from 5 it goes to 7, 13, 15, 21. Since
    // canonical masks keep the last copies, containing the bits means containing the tiles.
    for (int32_t m = mask; m < 128; m = (m + 1) | mask) {
        if (count_array[m] == global_count)
            continue;
        count_array[m] = global_count;
        add_to(&evaluation[m], value);
    }
}

// Offers one candidate per canonical mask, starting with 127, which gives up nothing. A leave pass
// over the same rack must have filled ok_masks and evaluation.
void best_exchange(MoveHandler handler) {
    int8_t unseen[128];
    // The other side is taken to hold seven of the unseen tiles.
    auto bag = static_cast<int16_t>(make_unseen(unseen) - 7);
    int16_t single[128] = {};
    for (const char* p = rack; *p; ++p) {
        const char one[2] = {*p, 0};
        single[static_cast<uint8_t>(*p)] = value_lookup(one, nullptr);
    }
    for (int16_t i = 0; i < ok_mask_count; ++i) {
        int16_t m = ok_masks[i];
        move_struct move{};
        move.rack_leave = evaluation[m];
        // Copied at once, because the next mask_to_rack call overwrites the shared buffer.
        std::strcpy(move.word, mask_to_rack(mask_difference(127, m)));
        int32_t given = 0;
        for (const char* p = move.word; *p; ++p)
            given += single[static_cast<uint8_t>(*p)];
        // Tiles given back are charged at twice their value spread over the bag: 300 returned to a
        // bag of 20 gives -30.
        move.position = bag > 0 ? static_cast<int16_t>(-2 * given / bag) : 0;
        handler(&move);
    }
    if (qmoves != 0)
        qmoves = 1;
}

char* mask_to_rack(int16_t i) {
    KIVRA_ASSERT(is_ok_mask(i));
    select_tiles(rack, i, buffer);
    return buffer;
}

int16_t is_ok_mask(int16_t mask) {
    int16_t low = 0;
    auto high = static_cast<int16_t>(ok_mask_count - 1);
    while (low <= high) {
        auto middle = static_cast<int16_t>((low + high) / 2);
        if (ok_masks[middle] == mask)
            return -1;
        if (ok_masks[middle] > mask)
            low = static_cast<int16_t>(middle + 1);
        else
            high = static_cast<int16_t>(middle - 1);
    }
    return 0;
}

int16_t check_ok_mask(int16_t i) {
    KIVRA_ASSERT(is_ok_mask(i));
    return -1;
}

// baseRack must be the rack ok_masks was built from, and r must list its tiles in the same order,
// since the strings are compared exactly.
int16_t rack_to_mask(const char* baseRack, const char* r) {
    for (int16_t i = 0; i < ok_mask_count; ++i) {
        char chosen[17];
        select_tiles(baseRack, ok_masks[i], chosen);
        if (std::strcmp(chosen, r) == 0)
            return ok_masks[i];
    }
    KIVRA_ASSERT(FALSE);
    return 0;
}

// Counts copies per letter, because i & ~j can pick the wrong ones. With the rack aab, 127 less
// 122 (one a kept) would leave bits 0 and 2; the canonical answer is bits 1 and 2, or 126 with the
// absent positions.
int16_t mask_difference(int16_t i, int16_t j) {
    int16_t length = rack_length();
    int32_t result = absent_bits(length);
    for (int16_t a = 0; a < length && a < 7;) {
        int16_t b = run_end(a, length);
        int16_t kept = bits_in(i, a, b), taken = bits_in(j, a, b);
        if (taken > kept)
            KIVRA_ASSERT(is_subleave(i, j));
        int16_t extra = static_cast<int16_t>(kept - taken);
        // The copies kept are the last ones of the run.
        if (extra > 0) {
            int32_t k = ((1 << extra) - 1) << (b - extra);
            KIVRA_ASSERT(k NE 0);
            KIVRA_ASSERT(k < 128);
            result |= k;
        }
        a = b;
    }
    return static_cast<int16_t>(result);
}

// Both masks may keep the same last copy, so a tile of j whose position is taken slides down to a
// free one: with aab and f 0, 122 and 122 give 123, both a's. Positions in f count once. Together
// the masks must not need more copies of a letter than the rack has, or the slide reaches another
// letter's positions.
int16_t union_mask(int16_t i, int16_t j, int16_t f) {
    int16_t length = rack_length();
    int16_t absent = absent_bits(length);
    int32_t occupied = i & ~f;
    for (int16_t p = static_cast<int16_t>((length < 7 ? length : 7) - 1); p >= 0; --p) {
        if (!(j >> p & 1))
            continue;
        int16_t q = p;
        while (q >= 0 && (occupied >> q & 1))
            --q;
        if (q >= 0)
            occupied |= 1 << q;
    }
    return static_cast<int16_t>(occupied | f | absent);
}

// Returns -1 when an unseen tile among letters would make a word of the run crossing this square,
// and 0 when none does or no tile touches the square in that direction.
int16_t hook_letters(const int16_t* unseen, const char* letters, int16_t line, int16_t column) {
    int16_t oi, oj;
    other_direction(line, column, &oi, &oj);
    int16_t start = oj, end = oj;
    while (start > 1 && board[oi][start - 1])
        --start;
    while (end < 15 && board[oi][end + 1])
        ++end;
    if (start == end)
        return 0;
    for (const char* p = letters; *p; ++p) {
        if (unseen[static_cast<uint8_t>(*p)] <= 0)
            continue;
        char word[16];
        int16_t n = 0;
        for (int16_t c = start; c <= end; ++c)
            word[n++] = c == oj ? *p : board[oi][c];
        word[n] = 0;
        if (lookup_word(word))
            return -1;
    }
    return 0;
}

// count_array and global_count must restart together: an old mark could equal a reused number and
// make propagate skip that mask.
void reset_leave_state() {
    std::memset(masks, 0, sizeof masks);
    std::memset(evaluation, 0, sizeof evaluation);
    std::memset(rack, 0, sizeof rack);
    std::memset(ok_masks, 0, sizeof ok_masks);
    ok_mask_count = 0;
    std::memset(mask_tile_sum, 0, sizeof mask_tile_sum);
    std::memset(thispool, 0, sizeof thispool);
    pool_size = 0;
    std::memset(count_array, 0, sizeof count_array);
    global_count = 0;
    base_count = 0;
    std::memset(vc_values_saved, 0, sizeof vc_values_saved);
    save_V = 0;
    save_C = 0;
    std::memset(buffer, 0, sizeof buffer);
}
