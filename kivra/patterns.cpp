// Positional evaluation of candidate moves, and pattern learning.
#include "kivra/patterns.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/score_leave.h"

// Scores a candidate move: pattern_match adds up terms for the board, the leave, the coming draw
// and the matching table patterns, and can list their ids and values for pattern_sum. It plays the
// move on shared state such as stm and tray, evaluates, and takes it back.
// positional_pattern_match works on board and tray as they stand at that moment. evaluate_pattern
// turns collected outcomes into the kind of value these matches read, with loc_sqrt for the error.
#define KIVRA_MODULE "PATTERNS"

const int16_t no_q_pre_endgame_timing[10] = {0,    2000, 1800, 1600, 1800,
                                             2000, 2100, 2200, 2100, 2000};

namespace {

// Only the engine's own letters count as lower case.
bool islower(char c) { return c >= 'a' && c <= 'z'; }

int idx(char c) { return static_cast<uint8_t>(c); }

// Two parallel lists, either of which may be null; n counts the terms regardless. The caller's
// arrays must have room for all terms and the closing zero.
struct TermList {
    int16_t* terms;
    int16_t* values;
    int n = 0;

    void add(int32_t id, int32_t value) {
        if (terms)
            terms[n] = static_cast<int16_t>(id);
        if (values)
            values[n] = static_cast<int16_t>(value);
        ++n;
    }
    void end() {
        if (terms)
            terms[n] = 0;
        if (values)
            values[n] = 0;
    }
    int16_t* terms_here() const { return terms ? terms + n : nullptr; }
    int16_t* values_here() const { return values ? values + n : nullptr; }
};

bool on_board(int r, int c) { return r >= 1 && r <= 15 && c >= 1 && c <= 15; }

int product_at(int r, int c) { return word_multiplier[r][c] * square_multiplier[r][c]; }

int32_t vowel_bonus_sum(char vowel, int before, int bonus) {
    int32_t total = 0;
    for (const VOWEL_BONUS& entry : vowel_bonus_array)
        if (entry.vowel == static_cast<uint8_t>(vowel) && entry.before == before &&
            entry.bonus == bonus)
            total += entry.value;
    return total;
}

// The penalty for a new tile on line r, column c, next to an empty premium
// square on the line before or after it, when that square stays open on its
// far side and the tile's other side is clear. Lines 1 and 16 start a view,
// lines 15 and 30 end one.
int32_t vowel_penalty(char letter, int r, int c) {
    int32_t penalty = 0;
    if (r != 1 && r != 16 && !board[r - 1][c] && product_at(r - 1, c) != 1 &&
        (r == 2 || r == 17 || !board[r - 2][c]) && (r == 15 || r == 30 || !board[r + 1][c]))
        penalty += vowel_bonus_sum(letter, 0, product_at(r - 1, c));
    if (r != 15 && r != 30 && !board[r + 1][c] && product_at(r + 1, c) != 1 &&
        (r == 1 || r == 16 || !board[r - 1][c]) && (r == 14 || r == 29 || !board[r + 2][c]))
        penalty += vowel_bonus_sum(letter, 1, product_at(r + 1, c));
    return penalty;
}

bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// (k x value + n / 2) / n, truncated toward zero; 0 with nothing unseen.
int32_t share_of_draw(int32_t k, int32_t value, int32_t n) {
    // With k = 3 and n = 40, a value of 100 gives 320 / 40 = 8, and -100 gives -280 / 40 = -7.
    return n > 0 ? (k * value + n / 2) / n : 0;
}

}  // namespace

int32_t pattern_match(move_struct* m, int16_t* terms, int16_t* values) {
    TermList list{terms, values};
    make_tray(stm);
    int8_t unseen[128];
    int32_t n = make_unseen(unseen);
    int u_column = unseen['u'] > 4 ? 4 : unseen['u'];
    bool placement = m->row != 0;
    int32_t sum = 0;

    if (!board[8][8]) {
        int length = placement ? static_cast<int>(std::strlen(m->word)) : 0;
        int32_t v = first_length[length > 7 ? 7 : length].value;
        sum += v;
        list.add(TERM_FIRST_MOVE, v);
    }

    if (placement) {
        int32_t placementValue = 0;
        int row = m->row;
        int col = m->column;
        for (const char* p = m->word; *p; ++p, ++col) {
            KIVRA_ASSERT(islower(*p));
            KIVRA_ASSERT(row >= 1 AND row <= 30 AND col >= 1 AND col <= 15);
            if (board[row][col]) {
                KIVRA_ASSERT(*p EQ board[row][col]);
                continue;
            }
            placementValue -= vowel_penalty(*p, row, col);
        }
        if (placementValue != 0) {
            sum += placementValue;
            list.add(TERM_VOWEL_PLACEMENT, placementValue);
        }
    }

    make_move(m, stm);  // stm is now the leave, and tray counts it

    int32_t UV = unseen['a'] + unseen['e'] + unseen['i'] + unseen['o'] + unseen['u'];
    int32_t UC = n - UV;
    // With vowels under 40% of the unseen tiles, the blanks count as vowels: of 50 unseen, 19
    // vowels shift them and 20 do not.
    if (10 * UV < 4 * n) {
        UV += unseen[idx(BLANK)];
        UC -= unseen[idx(BLANK)];
    }
    int16_t LV = 0, LC = 0, LB = 0;
    bool leaveHasQ = false, leaveHasU = false;
    for (const char* p = stm; *p; ++p) {
        if (*p == BLANK)
            ++LB;
        else if (is_vowel(*p))
            ++LV;
        else
            ++LC;
        leaveHasQ |= *p == 'q';
        leaveHasU |= *p == 'u';
    }
    int32_t draws = 7 - LV - LC - LB;
    // Seven of the unseen tiles are taken as out of reach: a leave of 3 with n = 9 draws 2, not 4.
    if (n - 7 < draws)
        draws = n > 7 ? n - 7 : 0;
    int32_t balance = vc_value(LV, LC, LB, static_cast<int16_t>(UV), static_cast<int16_t>(UC),
                               static_cast<int16_t>(draws));
    sum += balance;
    list.add(TERM_BALANCE, balance);

    // Without a placement the number of unseen tiles stays n. In the timing term, 10 tiles give
    // 1600 - 2000 = -400 and 14 give 2200 - 2000 = 200.
    int32_t unseenAfter = placement ? n - draws : n;
    if (unseenAfter >= 8 && unseenAfter <= 16) {
        int32_t v = no_q_pre_endgame_timing[unseenAfter - 7] - no_q_pre_endgame_timing[1];
        sum += v;
        list.add(TERM_TIMING, v);
    }

    int32_t S = 0;
    for (const char* t = tiles; *t; ++t) {
        if (*t == 'q' || unseen[idx(*t)] <= 0)
            continue;
        const char one[2] = {*t, 0};
        S += pattern_lookup(one, nullptr) * unseen[idx(*t)];
    }
    if (unseen['q'] > 0)
        S += pattern_lookup(cQString, nullptr) + ulessq_value[4][u_column];
    int32_t k = 7 - static_cast<int32_t>(std::strlen(stm));
    // S / n is the mean value of one unseen tile, so this is the worth of k average draws. k fills
    // the rack to seven and, unlike draws, is not limited by n - 7.
    int32_t drawValue = share_of_draw(k, S, n);
    sum += drawValue;
    list.add(TERM_DRAW, drawValue);

    if (leaveHasU && unseen['q'] > 0) {
        // S already holds the q with ulessq_value[4]; when a u is kept, the same share of that is
        // taken back and the pair's value added.
        int32_t v = share_of_draw(k, pattern_lookup(cQUString, nullptr) - ulessq_value[4][u_column],
                                  n);
        sum += v;
        list.add(TERM_Q_WITH_U, v);
    }
    if (leaveHasQ && !leaveHasU) {
        // The leave holds at least the q, so k is at most 6 and stays within the seven rows.
        int32_t v = ulessq_value[k][u_column];
        sum += v;
        list.add(TERM_Q_WITHOUT_U, v);
    }

    for (const char* p = stm; *p; ++p) {
        // A run of equal letters counts once, by its last one; this needs equal letters side by
        // side in stm.
        if (p[1] == *p)
            continue;
        int16_t x = static_cast<int16_t>(idx(*p));
        int32_t v = density_premium(x, static_cast<int16_t>(n), unseen[x]) -
                    density_premium(x, 96, static_cast<int16_t>(pool[x] - 1));
        sum += v;
        list.add(TERM_DENSITY_BLANK - static_cast<int32_t>(std::strchr(tiles, *p) - tiles), v);
    }

    // Must come last: it goes on where the list stands, writes the closing zero and needs tray to
    // count the leave. With the built-in patterns, a leave of e, s and t finds e 416, s 794, t -40
    // and est 391, together 1561.
    sum += positional_pattern_match(list.terms_here(), list.values_here(), 0);

    for (const auto* p = reinterpret_cast<const uint8_t*>(stm); *p; ++p)
        KIVRA_ASSERT(tray[*p] > 0);
    unmake_move(stm);
    make_tray(stm);
    return sum;
}

int32_t positional_pattern_match(int16_t* terms, int16_t* values, int16_t position_only) {
    TermList list{terms, values};
    int32_t sum = 0;
    for (int16_t i = 1; i < pattern_base_length; ++i) {
        const PAT_EDGE& edge = pattern_base[i];
        if (!edge.pattern || edge.pattern >= max_pat)
            continue;
        const char* letters = pattern_strings + edge.string;

        if (edge.row == 0) {
            if (position_only)
                continue;
            // Take each letter from the tray in turn, then put them all back.
            const char* p = letters;
            // Taking the letters out one by one makes repeats count: "aa" fails on a tray with one
            // a. p stops at the letter that failed, so only those before it are put back.
            while (*p && tray[idx(*p)] > 0)
                --tray[idx(*p++)];
            bool match = !*p;
            for (const char* q = letters; q < p; ++q)
                ++tray[idx(*q)];
            if (match) {
                int32_t v = experience[edge.pattern].value;
                sum += v;
                // The id is the edge number i, not edge.pattern, because is_rack_pattern looks it
                // up in pattern_base.
                list.add(i, v);
            }
            continue;
        }

        int col = edge.col;
        int row = edge.row;
        KIVRA_ASSERT(col > 0 AND col < 17);
        KIVRA_ASSERT(row > 0 AND row < 17);
        if (!on_board(row, col))
            continue;
        char anchor = board[row][col];
        if (!anchor || !std::strchr(letters, anchor))
            continue;
        // The chained edges name squares that must be empty; a square off the
        // board is never read and fails the match.
        bool clear = true;
        int steps = 0;
        for (int16_t j = edge.next; j && clear; j = pattern_base[j].next) {
            // The step limit ends a chain that loops back on itself; such a chain, or a link
            // outside the table, fails the match.
            if (j < 0 || j >= pattern_base_length || ++steps > pattern_base_length) {
                clear = false;
                break;
            }
            int r = row + pattern_base[j].row;
            int c = col + pattern_base[j].col;
            clear = on_board(r, c) && !board[r][c];
        }
        if (!clear)
            continue;
        int32_t v = experience[edge.pattern].value;
        if (square_value[row][col] == 0) {
            // A blank anchor is worth less either way: move toward 0.
            int32_t face = 2 * valueof[idx(anchor)];
            if (v < 0)
                v = v + face > 0 ? 0 : v + face;
            else
                v = v - face < 0 ? 0 : v - face;
        } else if (anchor == 'q' && std::strlen(letters) > 1) {
            v /= 2;
        }
        sum += v;
        list.add(i, v);
    }
    list.end();
    return sum;
}

int16_t positional_pattern(int16_t index) {
    return index > 0 && index < pattern_base_length && pattern_base[index].row != 0;
}

// Negative ids count as rack terms without a table entry, so pattern_sum keeps them under
// do_rack_only.
int16_t is_rack_pattern(int16_t index) {
    return index < 0 || (index < pattern_base_length && pattern_base[index].row == 0);
}

int32_t pattern_sum(const int16_t* terms, const int16_t* values, int16_t do_rack_only) {
    KIVRA_ASSERT(values);
    KIVRA_ASSERT(terms);
    int32_t sum = 0;
    for (int i = 0; terms[i] != 0; ++i)
        if (!do_rack_only || is_rack_pattern(terms[i]))
            sum += values[i];
    return sum;
}

void evaluate_pattern(EXPERIENCE* e) {
    if (!e)
        return;
    // Fewer than 20 outcomes give the value 0, which also rules out a division by zero below.
    if (e->count < 20) {
        e->value = 0;
        return;
    }
    double mean = e->sum / e->count;
    // Rounding can leave a hair below zero when every outcome was the same.
    double variance = (e->sos / e->count - mean * mean) / e->count;
    if (variance < 0.0)
        variance = 0.0;
    double s = loc_sqrt(variance);  // the standard error of the mean
    if (s > 80) {
        // An error above 80 pulls the mean toward 0 by its own size: with s = 100, a mean of 250
        // becomes about 150 and one of 60 becomes 0.
        if (mean > s)
            mean -= s;
        else if (mean < -s)
            mean += s;
        else
            mean = 0;
    }
    e->value = static_cast<int32_t>(mean);
}

double loc_sqrt(double val) {
    KIVRA_ASSERT(val >= 0.0);
    double x;
    if (val < 9.0e18) {
        auto whole = static_cast<uint64_t>(val);
        // Shifting out half the bits gives a start near the root: 10000 has 14 bits, 10000 >> 7 is
        // 78, and the steps below go to 103.1, 100.05 and on toward 100.
        int bits = std::bit_width(whole);
        x = static_cast<double>(whole >> (bits / 2));
    } else {
        int exponent;
        std::frexp(val, &exponent);
        x = std::ldexp(val, -(exponent / 2));
    }
    // A val below 1 has no whole part and gives 0 above, which the first step would divide by.
    if (x == 0.0)
        x = 1.0;
    for (int i = 0; i < 5 && x > 0.0; ++i)
        x = (val / x + x) * 0.5;
    return x;
}
