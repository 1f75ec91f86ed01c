// The move generator. It works one line of the doubled board at a time, so
// down words are found exactly like across words: cross-check sets per square
// first, then for each anchor the words that start there and those with a left
// part, walking the word graph and the rack together.
#include "kivra/genmove.h"

#include <cctype>
#include <cstring>

#include "kivra/dawg.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/score.h"

#define KIVRA_MODULE "GENMOVE"

MoveHandler the_function;
move_struct* mptr;
char* theword;
int8_t thetray[128];
int16_t out_tiles;
int8_t usage_count[128];
char* boardptr;
char* anchor_row;
char* anchor;
uint32_t* check;
const int8_t* sqmptr;
int32_t cw_array[17];
int16_t is_cw_array[17];
int32_t sqvalues[17];
// Row 0 (no squares) is all 1.
int16_t multipliers[16][17] = {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
char zero[17];
uint32_t crosscheck[32][17];

namespace {

// The record every generated move is built in and handed over in.
move_struct the_move;

constexpr uint32_t kAllLetters = (1u << 26) - 1;
const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz";

inline uint32_t letter_bit(char c) { return bit_mask[c - 'a']; }

// Points the walk state at a slot; false at the first empty slot.
inline bool use_slot(int slot) {
    if (slot >= MAX_LEXICONS || !lexicons[slot].root_node)
        return false;
    dawg = lexicons[slot].dawg;
    root_node = lexicons[slot].root_node;
    current_lexicon = static_cast<int16_t>(slot);
    return true;
}

// The walk state of the caller, given back when a generation ends.
struct SavedWalk {
    uint32_t* dawg = ::dawg;
    uint32_t root_node = ::root_node;
    int16_t current_lexicon = ::current_lexicon;
    ~SavedWalk() {
        ::dawg = dawg;
        ::root_node = root_node;
        ::current_lexicon = current_lexicon;
    }
};

// Takes a tile of letter c from thetray, a blank when none is left; returns
// the character taken, 0 when neither is there.
inline int take_tile(int c) {
    if (thetray[c] > 0) {
        --thetray[c];
        return c;
    }
    if (thetray[BLANK] > 0) {
        --thetray[BLANK];
        return BLANK;
    }
    return 0;
}

// The left parts of one generation, in the order left_part_shell makes them
// (each before the longer ones it begins), so that an anchor replays them
// instead of walking the graph again. Built for slot 0 at the start of a
// generation; when the rack has more left parts than fit, every anchor walks.
struct LeftPart {
    uint32_t node;        // graph node of the part's last letter
    uint32_t followers;   // letters of that node's children
    uint32_t skip;        // index of the next entry not below this one
    uint8_t depth;        // letters in the part
    char letter;
    char used;            // the tile it takes: the letter or a blank
};
constexpr uint32_t kMaxLeftParts = 1 << 15;
LeftPart gLeftParts[kMaxLeftParts];
uint32_t gLeftPartCount;
bool gLeftPartsValid;

uint32_t children_letters(uint32_t node) {
    uint32_t set = 0;
    if (uint32_t i = dawg_child(node))
        for (;; ++i) {
            uint32_t n = dawg[i];
            set |= bit_mask[(n & DAWG_LETTER) - 'a'];
            if (n & DAWG_LAST)
                break;
        }
    return set;
}

// Appends the left parts below node (the same walk as left_part_shell).
bool collect_left_parts(uint32_t node, int depth) {
    for (uint32_t i = dawg_child(node);; ++i) {
        uint32_t n = dawg[i];
        if (dawg_child(n)) {
            int c = static_cast<int>(n & DAWG_LETTER);
            if (int used = take_tile(c)) {
                if (gLeftPartCount == kMaxLeftParts) {
                    ++thetray[used];
                    return false;
                }
                uint32_t k = gLeftPartCount++;
                gLeftParts[k] = LeftPart{n & ~DAWG_END_OF_WORD, children_letters(n), 0,
                                         static_cast<uint8_t>(depth), static_cast<char>(c),
                                         static_cast<char>(used)};
                bool ok = depth >= 7 || collect_left_parts(n, depth + 1);
                ++thetray[used];
                if (!ok)
                    return false;
                gLeftParts[k].skip = gLeftPartCount;
            }
        }
        if (n & DAWG_LAST)
            break;
    }
    return true;
}

// True when the letters of `rest` can be followed from node's children to a
// node that ends a word.
bool follows_to_word(uint32_t node, const char* rest) {
    for (; *rest; ++rest) {
        uint32_t i = dawg_child(node);
        if (!i)
            return false;
        for (;; ++i) {
            uint32_t n = dawg[i];
            char letter = static_cast<char>(n & DAWG_LETTER);
            if (letter == *rest) {
                node = n;
                break;
            }
            if (letter > *rest || (n & DAWG_LAST))
                return false;
        }
    }
    return (node & DAWG_END_OF_WORD) != 0;
}

// The square's cross-check set for the letters of `candidates`.
uint32_t cross_set(int16_t line, int16_t j, const char* candidates) {
    int16_t ik, jk;
    other_direction(line, j, &ik, &jk);
    char* p = word_start(ik, jk);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wparentheses"
    KIVRA_ASSERT(p EQ &board[ik][jk] AND NOT *p OR *p AND NOT *(p - 1));
#pragma GCC diagnostic pop
    return gen_crosswords(p, candidates);
}

}  // namespace

void prepare_genmoves(MoveHandler callback, move_struct* m) {
    std::memset(usage_count, 0, sizeof usage_count);
    *m = move_struct{};
    mptr = m;
    std::memcpy(thetray, tray, sizeof thetray);
    the_function = callback;
}

uint32_t figure_in_rack(char* letters) {
    int n = thetray[BLANK];
    for (char c = 'a'; c <= 'z'; ++c)
        n += thetray[static_cast<int>(c)];
    out_tiles = static_cast<int16_t>(n > 7 ? 7 : n);
    if (thetray[BLANK] > 0) {
        std::strcpy(letters, kAlphabet);
        uint32_t in_rack = kAllLetters;
        KIVRA_ASSERT(bit_mask['z' - 'a'] & in_rack);
        return in_rack;
    }
    uint32_t in_rack = 0;
    char* p = letters;
    for (char c = 'a'; c <= 'z'; ++c)
        if (thetray[static_cast<int>(c)] > 0) {
            *p++ = c;
            in_rack |= letter_bit(c);
        }
    *p = 0;
    return in_rack;
}

uint32_t gen_crosswords(const char* runStart, const char* candidates) {
    const char* below = runStart + std::strlen(runStart) + 1;
    uint32_t found = 0;
    for (int slot = 0; use_slot(slot); ++slot) {
        int32_t node = find_dawg_node(runStart);
        if (node <= 0)
            continue;
        const char* cand = candidates;
        for (uint32_t i = static_cast<uint32_t>(node); *cand; ++i) {
            uint32_t n = dawg[i];
            char letter = static_cast<char>(n & DAWG_LETTER);
            while (*cand && *cand < letter)
                ++cand;
            if (*cand == letter) {
                bool fits = *below ? follows_to_word(n, below) : (n & DAWG_END_OF_WORD) != 0;
                if (fits)
                    found |= letter_bit(letter);
            }
            if (n & DAWG_LAST)
                break;
        }
    }
    return found;
}

int16_t no_multipliers(int16_t line) {
    for (int j = 1; j <= 15; ++j)
        if (!board[line][j] && word_multiplier[line][j] != 1)
            return 0;
    return -1;
}

void calc_sqvalues(int16_t line) {
    sqvalues[0] = 0;
    for (int i = 1; i <= 16; ++i)
        sqvalues[i] = sqvalues[i - 1] + square_value[line][i - 1];
    int32_t sum = 0;
    for (int i = 0; i <= 16; ++i) {
        int32_t here = cw_array[i];
        cw_array[i] = sum;
        sum += here;
    }
}

void calc_multipliers(int16_t line) {
    if (no_multipliers(line)) {
        for (int k = 1; k <= 15; ++k)
            for (int a = 0; a < 17; ++a)
                multipliers[k][a] = 1;
    } else {
        for (int k = 1; k <= 15; ++k)
            for (int a = 0; a + k < 17; ++a) {
                int j = a + k - 1;
                multipliers[k][a] = static_cast<int16_t>(
                    multipliers[k - 1][a] * (board[line][j] ? 1 : word_multiplier[line][j]));
            }
    }
    calc_sqvalues(line);
}

uint32_t between_mask(int16_t a, int16_t b) {
    if (a < 0)
        a = 0;
    if (b > 31)
        b = 31;
    if (a > b)
        return 0;
    uint32_t upto_b = b == 31 ? 0xFFFFFFFFu : (1u << (b + 1)) - 1;
    return upto_b & ~((1u << a) - 1);
}

int16_t empty_squares_before(int16_t line, uint32_t column, int16_t n) {
    if (n <= 0)
        return static_cast<int16_t>(column);
    int16_t met = 0;
    for (int c = static_cast<int>(column); c >= 1; --c)
        if (!board[line][c] && ++met == n)
            return static_cast<int16_t>(c);
    return 1;
}

void user_interface_break() {}

void extend_right_shell(uint32_t node, char* square) {
    uint32_t i = dawg_child(node);
    if (!*square) {
        if (node & DAWG_END_OF_WORD) {
            *theword = 0;
            mptr->column = static_cast<int8_t>((square - boardptr) - (theword - mptr->word));
            simp_score();
        }
        uint32_t allowed = *check;
        if (!i || !allowed)
            return;
        // The list is sorted: nothing past the highest allowed letter fits.
        const int last = 'a' + 31 - __builtin_clz(allowed);
        for (;; ++i) {
            uint32_t n = dawg[i];
            int c = static_cast<int>(n & DAWG_LETTER);
            if (c > last)
                break;
            if (allowed & bit_mask[c - 'a']) {
                if (int used = take_tile(c)) {
                    *theword++ = static_cast<char>(c);
                    ++check;
                    extend_right_shell(n, square + 1);
                    --check;
                    --theword;
                    ++thetray[used];
                }
            }
            if (n & DAWG_LAST)
                break;
        }
    } else {
        if (!i)
            return;
        char x = *square;
        for (;; ++i) {
            uint32_t n = dawg[i];
            char letter = static_cast<char>(n & DAWG_LETTER);
            if (letter == x) {
                *theword++ = x;
                ++check;
                extend_right_shell(n, square + 1);
                --check;
                --theword;
                return;
            }
            if (letter > x || (n & DAWG_LAST))
                return;
        }
    }
}

void left_part_shell(uint32_t node, uint16_t limit) {
    for (uint32_t i = dawg_child(node);; ++i) {
        uint32_t n = dawg[i];
        if (dawg_child(n)) {
            int c = static_cast<int>(n & DAWG_LETTER);
            if (int used = take_tile(c)) {
                *theword++ = static_cast<char>(c);
                extend_right_shell(n & ~DAWG_END_OF_WORD, anchor);
                if (limit > 1)
                    left_part_shell(n, static_cast<uint16_t>(limit - 1));
                --theword;
                ++thetray[used];
            }
        }
        if (n & DAWG_LAST)
            break;
    }
}

namespace {

// left_part_shell(root, limit) from the collected left parts of slot 0.
void replay_left_parts(uint16_t limit) {
    const uint32_t allowed = *check;
    char used[8];
    for (uint32_t k = 0; k < gLeftPartCount;) {
        const LeftPart& e = gLeftParts[k];
        mptr->word[e.depth - 1] = e.letter;
        used[e.depth - 1] = e.used;
        // Nothing can follow onto the anchor: extend_right_shell would find no child.
        if (e.followers & allowed) {
            for (int d = 0; d < e.depth; ++d)
                --thetray[static_cast<unsigned char>(used[d])];
            theword = mptr->word + e.depth;
            extend_right_shell(e.node, anchor);
            for (int d = 0; d < e.depth; ++d)
                ++thetray[static_cast<unsigned char>(used[d])];
        }
        k = e.depth >= limit ? e.skip : k + 1;
    }
}

}  // namespace

void lanagram(int32_t node) {
    for (uint32_t i = static_cast<uint32_t>(node);; ++i) {
        uint32_t n = dawg[i];
        *theword = static_cast<char>(n & DAWG_LETTER);
        KIVRA_ASSERT(islower(*theword));
        if (int used = take_tile(*theword)) {
            if (n & DAWG_END_OF_WORD) {
                int len = static_cast<int>(theword - mptr->word) + 1;
                theword[1] = 0;
                int first = 9 - len < 1 ? 1 : 9 - len;
                int last = 16 - len < 8 ? 16 - len : 8;
                for (int c = first; c <= last; ++c) {
                    mptr->column = static_cast<int8_t>(c);
                    mptr->position = 0;
                    // A vowel next to a premium square of rows 7 and 9 opens it
                    // to the reply; the hundredth apart orders equal placements.
                    for (int t = 0; t < len; ++t) {
                        int j = c + t;
                        if (std::strchr("aeiou", mptr->word[t]) &&
                            (square_multiplier[7][j] > 1 || word_multiplier[7][j] > 1 ||
                             square_multiplier[9][j] > 1 || word_multiplier[9][j] > 1))
                            --mptr->position;
                    }
                    simp_score();
                    mptr->position = 0;
                }
            }
            if (uint32_t child = dawg_child(n)) {
                ++theword;
                lanagram(static_cast<int32_t>(child));
                --theword;
            }
            ++thetray[used];
        }
        if (n & DAWG_LAST)
            break;
    }
    *theword = 0;
}

void genrow(int16_t line, uint32_t inRack, const char* rackLetters, uint16_t mask) {
    if (!mask || line < 1 || line > 30)
        return;
    std::memset(cw_array, 0, sizeof cw_array);
    std::memset(is_cw_array, 0, sizeof is_cw_array);
    uint32_t checkset[17] = {};
    int8_t letter_multipliers[17];
    std::memcpy(letter_multipliers, square_multiplier[line], sizeof letter_multipliers);
    sqmptr = letter_multipliers;
    boardptr = board[line];

    const char* above = (line == 1 || line == 16) ? zero : board[line - 1];
    const char* below = (line == 15 || line == 30) ? zero : board[line + 1];
    bool material = false;
    for (int16_t j = 1; j <= 15; ++j) {
        if (boardptr[j]) {
            checkset[j] = letter_bit(boardptr[j]);
            material = true;
        } else if (!above[j] && !below[j]) {
            checkset[j] = inRack;
        } else {
            checkset[j] = cross_set(line, j, rackLetters);
            is_cw_array[j] =
                static_cast<int16_t>(word_multiplier[line][j] * square_multiplier[line][j]);
            if (checkset[j]) {
                material = true;
                // A '?' in the gap for a moment lets the run read through it.
                int16_t ik, jk;
                other_direction(line, j, &ik, &jk);
                board[ik][jk] = BLANK;
                int32_t sum = 0;
                for (int c = static_cast<int>(word_start(ik, jk) - board[ik]); board[ik][c]; ++c)
                    sum += square_value[ik][c];
                board[ik][jk] = 0;
                cw_array[j] = sum * word_multiplier[line][j];
            }
        }
    }
    if (!material)
        return;

    calc_multipliers(line);
    anchor_row = &boardptr[1];
    mptr->row = static_cast<int8_t>(line);
    int previous = 0;
    for (int j = 1; j <= 15; ++j) {
        if (boardptr[j] || !(is_cw_array[j] || boardptr[j - 1] || boardptr[j + 1]))
            continue;
        anchor = &boardptr[j];
        if ((mask & (1u << j)) && checkset[j]) {
            std::memset(mptr->word, 0, sizeof mptr->word);
            check = &checkset[j];
            if (!boardptr[j - 1]) {
                int k = j - previous - 1;
                for (int slot = 0; use_slot(slot); ++slot) {
                    theword = mptr->word;
                    extend_right_shell(root_node << DAWG_CHILD_SHIFT, anchor);
                    if (k <= 0)
                        continue;
                    uint16_t limit = static_cast<uint16_t>(k < 7 ? k : 7);
                    if (slot == 0 && gLeftPartsValid)
                        replay_left_parts(limit);
                    else
                        left_part_shell(root_node << DAWG_CHILD_SHIFT, limit);
                }
            } else {
                for (int slot = 0; use_slot(slot); ++slot) {
                    char* p = word_start(line, static_cast<int16_t>(j));
                    int32_t node = find_dawg_node(p);
                    if (node > 0) {
                        size_t run = static_cast<size_t>(anchor - p);
                        std::memcpy(mptr->word, p, run);
                        theword = mptr->word + run;
                        extend_right_shell(static_cast<uint32_t>(node) << DAWG_CHILD_SHIFT, anchor);
                    }
                }
            }
        }
        previous = j;
    }
}

void genrows(const uint16_t* masks, MoveHandler callback) {
    SavedWalk saved;
    prepare_genmoves(callback, &the_move);
    char letters[27];
    uint32_t in_rack = figure_in_rack(letters);
    gLeftPartCount = 0;
    gLeftPartsValid = use_slot(0) && collect_left_parts(root_node << DAWG_CHILD_SHIFT, 1);
    user_interface_break();
    for (int16_t line = 0; line <= 30; ++line)
        genrow(line, in_rack, letters, masks[line]);
}

void genmoves(MoveHandler callback) {
    if (iszero(board, sizeof board)) {
        SavedWalk saved;
        prepare_genmoves(callback, &the_move);
        out_tiles = 7;
        std::memset(cw_array, 0, sizeof cw_array);
        std::memset(is_cw_array, 0, sizeof is_cw_array);
        the_move.row = 8;
        theword = the_move.word;
        boardptr = board[8];
        calc_multipliers(8);
        sqmptr = square_multiplier[8];
        for (int slot = 0; use_slot(slot); ++slot)
            lanagram(static_cast<int32_t>(root_node));
        return;
    }
    uint16_t masks[31];
    masks[0] = 0;
    for (int line = 1; line <= 30; ++line)
        masks[line] = 0xFFFF;
    genrows(masks, callback);
}

void incremental_genmoves(move_struct* m, char* rack, MoveHandler callback, char* replyRack) {
    int16_t n = static_cast<int16_t>(std::strlen(replyRack));
    if (n > 7)
        n = 7;
    uint16_t masks[31] = {};
    int16_t r = m->row, k = m->column;
    int16_t e = static_cast<int16_t>(k + std::strlen(m->word));
    auto add = [&](int16_t line, int16_t from, int16_t to) {
        masks[line] = static_cast<uint16_t>(masks[line] | between_mask(from, to));
    };
    const int16_t first_line = r < 16 ? 1 : 16, last_line = r < 16 ? 15 : 30;

    add(r, empty_squares_before(r, static_cast<uint32_t>(k - 1), n), e);
    int16_t ol, p;
    if (k != 1) {
        other_direction(r, static_cast<int16_t>(k - 1), &ol, &p);
        add(ol, empty_squares_before(ol, static_cast<uint32_t>(p), n), p);
    }
    for (int16_t c = k; c < e; ++c) {
        if (board[r][c])
            continue;
        KIVRA_ASSERT(c > 0 AND c < 16);
        int16_t line = r + 1 <= last_line ? static_cast<int16_t>(r + 1) : last_line;
        while (line < last_line && board[line][c])
            ++line;
        if (line > r && !board[line][c])
            add(line, empty_squares_before(line, static_cast<uint32_t>(c), n), c);
        other_direction(line, c, &ol, &p);
        add(ol, empty_squares_before(ol, static_cast<uint32_t>(p), static_cast<int16_t>(n + 2)), p);
        for (line = static_cast<int16_t>(r - 1); line >= first_line; --line)
            if (!board[line][c]) {
                add(line, empty_squares_before(line, static_cast<uint32_t>(c), n), c);
                break;
            }
    }
    if (e != 16) {
        other_direction(r, e, &ol, &p);
        add(ol, empty_squares_before(ol, static_cast<uint32_t>(p), n), p);
    }

    make_tray(rack);
    make_move(m, rack);
    make_tray(replyRack);
    KIVRA_ASSERT(iszero(zero, sizeof(zero)));
    genrows(masks, callback);
    unmake_move(rack);
}

void c_crosscheck() {
    std::memset(crosscheck, 0, sizeof crosscheck);
    for (int16_t line = 1; line <= 30; ++line) {
        const char* above = (line == 1 || line == 16) ? zero : board[line - 1];
        const char* below = (line == 15 || line == 30) ? zero : board[line + 1];
        for (int16_t j = 1; j <= 15; ++j) {
            if (board[line][j])
                crosscheck[line][j] = letter_bit(board[line][j]);
            else if (!above[j] && !below[j])
                crosscheck[line][j] = kAllLetters;
            else
                crosscheck[line][j] = cross_set(line, j, kAlphabet);
        }
    }
}

void reset_generator_state() {
    the_move = move_struct{};
    the_function = nullptr;
    mptr = nullptr;
    theword = nullptr;
    std::memset(thetray, 0, sizeof thetray);
    out_tiles = 0;
    std::memset(usage_count, 0, sizeof usage_count);
    boardptr = anchor_row = anchor = nullptr;
    check = nullptr;
    sqmptr = nullptr;
    std::memset(cw_array, 0, sizeof cw_array);
    std::memset(is_cw_array, 0, sizeof is_cw_array);
    std::memset(sqvalues, 0, sizeof sqvalues);
    std::memset(multipliers, 0, sizeof multipliers);
    for (int a = 0; a < 17; ++a)
        multipliers[0][a] = 1;
    std::memset(zero, 0, sizeof zero);
    std::memset(crosscheck, 0, sizeof crosscheck);
}
