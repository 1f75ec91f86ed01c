// The move generator. It works one line of the doubled board at a time, so
// down words are found exactly like across words: cross-check sets per square
// first, then for each anchor the words that start there and those with a left
// part, walking the word graph and the rack together.
#include "kivra/genmove.h"

#include <cctype>
#include <cstring>

#include "kivra/childsets.h"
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

// The line's cross-check sets, by column; `check` points into it.
uint32_t gCheckset[17];

// The slots of the generation under way (up to the first empty one): their
// child-set tables and the pseudo-entries of their root lists.
int gSlots;
const uint64_t* gSlotTable[MAX_LEXICONS];
uint64_t gSlotRoot[MAX_LEXICONS];
const uint64_t* gTable;  // the table of the slot being searched

// Letters of which thetray holds a real tile; with a blank left, every letter
// can be laid.
uint32_t gRackLetters;
inline uint32_t layable() { return gRackLetters | (kAllLetters & (0u - (thetray[BLANK] > 0))); }

// Takes a tile for letter c (bit its letter bit, which must be layable): the
// real tile when one is left, else a blank. Returns the character taken.
// Written without branches: which of the two it is cannot be foreseen.
inline int take_tile(int c, uint32_t bit) {
    const int used = thetray[c] > 0 ? c : BLANK;
    --thetray[used];
    gRackLetters &= ~(bit & (0u - (thetray[c] <= 0)));
    return used;
}

inline void give_back(int used, uint32_t bit) {
    ++thetray[used];
    gRackLetters |= bit & (0u - (used != BLANK));
}

void rack_letters_from_tray() {
    gRackLetters = 0;
    for (int c = 'a'; c <= 'z'; ++c)
        if (thetray[c] > 0)
            gRackLetters |= bit_mask[c - 'a'];
}

// Points the walk state at a slot; false at the first empty slot.
inline bool use_slot(int slot) {
    if (slot >= MAX_LEXICONS || !lexicons[slot].root_node)
        return false;
    dawg = lexicons[slot].dawg;
    root_node = lexicons[slot].root_node;
    current_lexicon = static_cast<int16_t>(slot);
    return true;
}

// Sets up the slots' tables for a generation.
void prepare_slots() {
    gSlots = 0;
    for (int slot = 0; slot < MAX_LEXICONS && lexicons[slot].root_node; ++slot) {
        const uint64_t* table = child_sets(lexicons[slot].dawg, lexicons[slot].root_node);
        KIVRA_ASSERT(table);
        gSlotTable[slot] = table;
        gSlotRoot[slot] = list_entry(lexicons[slot].dawg, lexicons[slot].root_node);
        gSlots = slot + 1;
    }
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

inline void report(int column) {
    *theword = 0;
    mptr->column = static_cast<int8_t>(column - (theword - mptr->word));
    simp_score();
}

// extend_right_shell over the child sets, from an empty square (the border
// column 16 counts as one that takes no letter): entry is the node reached so
// far. Each letter laid is followed at once through the tiles after it, and a
// branch goes deeper only when the next empty square can end a word there or
// take a letter that follows.
void extend(uint64_t entry, int column) {
    if (entry & DAWG_END_OF_WORD)
        report(column);
    const uint32_t set = child_letters(entry);
    uint32_t fits = set & gCheckset[column] & layable();
    if (!fits)
        return;
    const uint64_t* children = gTable + dawg_child(entry_node(entry));
    do {
        const uint32_t bit = fits & (0u - fits);
        fits ^= bit;
        uint64_t next = children[letters_in(set & (bit - 1))];
        // Its own children are read next, from anywhere in the table.
        __builtin_prefetch(gTable + dawg_child(entry_node(next)));
        int after = column + 1;
        for (char x; (x = boardptr[after]) != 0; ++after) {
            const uint32_t xbit = letter_bit(x);
            const uint32_t xset = child_letters(next);
            if (!(xset & xbit))
                goto dead_end;
            next = gTable[dawg_child(entry_node(next)) + letters_in(xset & (xbit - 1))];
        }
        // The tiles left after this one are at most those now: a square that
        // none of them fits, where no word ends, leads nowhere; one where a
        // word ends and nothing fits only ends the word.
        if (const uint32_t more = child_letters(next) & gCheckset[after] & layable();
            more || (next & DAWG_END_OF_WORD)) {
            const int c = 'a' + __builtin_ctz(bit);
            const int used = take_tile(c, bit);
            char* const start = theword;
            *theword++ = static_cast<char>(c);
            for (int j = column + 1; j < after; ++j)
                *theword++ = boardptr[j];
            if (more)
                extend(next, after);
            else
                report(after);
            theword = start;
            give_back(used, bit);
        }
    dead_end:;
    } while (fits);
}

int gAnchorColumn;

// left_part_shell over the child sets.
void left_parts(uint64_t entry, int limit) {
    const uint32_t set = child_letters(entry);
    uint32_t fits = set & layable();
    const uint64_t* children = gTable + dawg_child(entry_node(entry));
    while (fits) {
        const uint32_t bit = fits & (0u - fits);
        fits ^= bit;
        const uint64_t child = children[letters_in(set & (bit - 1))];
        if (!dawg_child(entry_node(child)))
            continue;
        const int c = 'a' + __builtin_ctz(bit);
        const int used = take_tile(c, bit);
        *theword++ = static_cast<char>(c);
        extend(child & ~uint64_t{DAWG_END_OF_WORD}, gAnchorColumn);
        if (limit > 1)
            left_parts(child, limit - 1);
        --theword;
        give_back(used, bit);
    }
}

// The left parts of one generation, in the order left_part_shell makes them
// (each before the longer ones it begins), so that an anchor replays them
// instead of walking the graph again. Built for slot 0 at the start of a
// generation; when the rack has more left parts than fit, every anchor walks.
struct LeftPart {
    uint64_t entry;    // the part's last node, end-of-word bit cleared
    uint32_t skip;     // index of the next entry not below this one
    uint32_t reach;    // letters that can follow this part or a longer one it begins
    uint32_t second;   // letters that can come second after this part
    uint32_t reach2;   // the same for this part and every longer one it begins
    uint8_t depth;     // letters in the part
    char letter;
    char used;         // the tile it takes: the letter or a blank
};
constexpr uint32_t kMaxLeftParts = 1 << 15;
LeftPart gLeftParts[kMaxLeftParts];
uint32_t gLeftPartCount;
bool gLeftPartsValid;

// Appends the left parts below entry (the same walk as left_parts).
bool collect_left_parts(uint64_t entry, int depth) {
    const uint32_t set = child_letters(entry);
    uint32_t fits = set & layable();
    const uint64_t* children = gTable + dawg_child(entry_node(entry));
    while (fits) {
        const uint32_t bit = fits & (0u - fits);
        fits ^= bit;
        const uint64_t child = children[letters_in(set & (bit - 1))];
        if (!dawg_child(entry_node(child)))
            continue;
        if (gLeftPartCount == kMaxLeftParts)
            return false;
        const int c = 'a' + __builtin_ctz(bit);
        const int used = take_tile(c, bit);
        uint32_t k = gLeftPartCount++;
        uint32_t second = 0;
        const uint64_t* grandchildren = gTable + dawg_child(entry_node(child));
        for (uint32_t i = 0, n = letters_in(child_letters(child)); i < n; ++i)
            second |= child_letters(grandchildren[i]);
        gLeftParts[k] = LeftPart{child & ~uint64_t{DAWG_END_OF_WORD}, 0, 0, second, 0,
                                 static_cast<uint8_t>(depth), static_cast<char>(c), static_cast<char>(used)};
        bool ok = depth >= 7 || collect_left_parts(child, depth + 1);
        give_back(used, bit);
        if (!ok)
            return false;
        gLeftParts[k].skip = gLeftPartCount;
    }
    return true;
}

// Each part's reach: its own followers and those of every part below it.
void reach_left_parts() {
    for (uint32_t k = gLeftPartCount; k-- > 0;) {
        LeftPart& p = gLeftParts[k];
        uint32_t reach = child_letters(p.entry), reach2 = p.second;
        for (uint32_t i = k + 1; i < p.skip; i = gLeftParts[i].skip) {
            reach |= gLeftParts[i].reach;
            reach2 |= gLeftParts[i].reach2;
        }
        p.reach = reach;
        p.reach2 = reach2;
    }
}

// left_parts(root, limit) from the collected parts [k, end) of one depth. A
// part (and every longer one it begins) is passed over when no letter that
// could follow it fits the anchor with the tiles left, or when the square after
// the anchor holds a tile (`after`, its letter's bit; else 0) that cannot come
// second after it.
void replay_left_parts(uint32_t k, uint32_t end, int depth, int limit, uint32_t allowed, uint32_t after) {
    while (k < end) {
        const LeftPart& p = gLeftParts[k];
        if ((p.reach & allowed & layable()) && (!after || (p.reach2 & after))) {
            const uint32_t bit = letter_bit(p.letter);
            --thetray[static_cast<int>(p.used)];
            gRackLetters &= ~(bit & (0u - (thetray[static_cast<int>(p.letter)] <= 0)));
            mptr->word[depth - 1] = p.letter;
            if ((child_letters(p.entry) & allowed) && (!after || (p.second & after))) {
                theword = mptr->word + depth;
                extend(p.entry, gAnchorColumn);
            }
            if (depth < limit)
                replay_left_parts(k + 1, p.skip, depth + 1, limit, allowed, after);
            give_back(p.used, bit);
        }
        k = p.skip;
    }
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

// Columns of line 8 whose square in row 7 or row 9 has a premium: a vowel there
// opens it to the reply.
bool gOpensPremium[17];

// lanagram over the child sets: every word of the list below parent.
void anagram_row_eight(uint64_t parent) {
    const uint32_t set = child_letters(parent);
    uint32_t fits = set & layable();
    const uint64_t* children = gTable + dawg_child(entry_node(parent));
    while (fits) {
        const uint32_t bit = fits & (0u - fits);
        fits ^= bit;
        const uint64_t child = children[letters_in(set & (bit - 1))];
        const int c = 'a' + __builtin_ctz(bit);
        *theword = static_cast<char>(c);
        KIVRA_ASSERT(islower(*theword));
        const int used = take_tile(c, bit);
        if (child & DAWG_END_OF_WORD) {
            int len = static_cast<int>(theword - mptr->word) + 1;
            theword[1] = 0;
            int first = 9 - len < 1 ? 1 : 9 - len;
            int last = 16 - len < 8 ? 16 - len : 8;
            for (int col = first; col <= last; ++col) {
                mptr->column = static_cast<int8_t>(col);
                mptr->position = 0;
                // The hundredth apart orders equal placements.
                for (int t = 0; t < len; ++t)
                    if (gOpensPremium[col + t] && isvowel(mptr->word[t]))
                        --mptr->position;
                simp_score();
                mptr->position = 0;
            }
        }
        if (dawg_child(entry_node(child))) {
            ++theword;
            anagram_row_eight(child);
            --theword;
        }
        give_back(used, bit);
    }
    *theword = 0;
}

}  // namespace

void prepare_genmoves(MoveHandler callback, move_struct* m) {
    std::memset(usage_count, 0, sizeof usage_count);
    *m = move_struct{};
    mptr = m;
    std::memcpy(thetray, tray, sizeof thetray);
    rack_letters_from_tray();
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
    uint32_t wanted = 0;
    for (const char* c = candidates; *c; ++c)
        if (*c >= 'a' && *c <= 'z')
            wanted |= letter_bit(*c);
    const char* const gap = runStart + std::strlen(runStart);
    const char* const below = gap + 1;
    uint32_t found = 0;
    for (int slot = 0; use_slot(slot); ++slot) {
        const uint64_t* table = child_sets(dawg, root_node);
        KIVRA_ASSERT(table);
        // The run above, then each candidate in the gap, then the run below
        // to a node that ends a word.
        uint64_t entry = list_entry(dawg, root_node);
        const char* p = runStart;
        for (; p < gap; ++p) {
            const uint32_t bit = letter_bit(*p);
            if (!(child_letters(entry) & bit))
                break;
            entry = child_entry(table, entry, bit);
        }
        if (p < gap)
            continue;
        const uint32_t set = child_letters(entry);
        for (uint32_t fits = set & wanted; fits; fits &= fits - 1) {
            const uint32_t bit = fits & (0u - fits);
            uint64_t next = table[dawg_child(entry_node(entry)) + letters_in(set & (bit - 1))];
            const char* q = below;
            for (; *q; ++q) {
                const uint32_t qbit = letter_bit(*q);
                if (!(child_letters(next) & qbit))
                    break;
                next = child_entry(table, next, qbit);
            }
            if (!*q && (next & DAWG_END_OF_WORD))
                found |= bit;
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

// The named steps of the search, for a node value as the graph stores it;
// the generation itself walks the child-set entries directly.
void extend_right_shell(uint32_t node, char* square) {
    gTable = child_sets(dawg, root_node);
    KIVRA_ASSERT(gTable);
    uint64_t entry = uint64_t{child_letters(list_entry(dawg, dawg_child(node)))} << 32 | node;
    int column = static_cast<int>(square - boardptr);
    // An occupied square: its tiles are followed to the next empty one first.
    char* start = theword;
    for (char x; (x = boardptr[column]) != 0; ++column) {
        const uint32_t xbit = letter_bit(x);
        if (!(child_letters(entry) & xbit)) {
            theword = start;
            return;
        }
        entry = child_entry(gTable, entry, xbit);
        *theword++ = x;
    }
    extend(entry, column);
    theword = start;
}

void left_part_shell(uint32_t node, uint16_t limit) {
    gTable = child_sets(dawg, root_node);
    KIVRA_ASSERT(gTable);
    gAnchorColumn = static_cast<int>(anchor - boardptr);
    left_parts(list_entry(dawg, dawg_child(node)), limit);
}

void lanagram(int32_t node) {
    gTable = child_sets(dawg, root_node);
    KIVRA_ASSERT(gTable);
    anagram_row_eight(list_entry(dawg, static_cast<uint32_t>(node)));
}

void genrow(int16_t line, uint32_t inRack, const char* rackLetters, uint16_t mask) {
    if (!mask || line < 1 || line > 30)
        return;
    std::memset(cw_array, 0, sizeof cw_array);
    std::memset(is_cw_array, 0, sizeof is_cw_array);
    uint32_t* checkset = gCheckset;
    std::memset(gCheckset, 0, sizeof gCheckset);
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
        gAnchorColumn = j;
        if ((mask & (1u << j)) && checkset[j]) {
            std::memset(mptr->word, 0, sizeof mptr->word);
            check = &checkset[j];
            if (!boardptr[j - 1]) {
                int k = j - previous - 1;
                for (int slot = 0; slot < gSlots && use_slot(slot); ++slot) {
                    gTable = gSlotTable[slot];
                    theword = mptr->word;
                    extend(gSlotRoot[slot], j);
                    if (k <= 0)
                        continue;
                    int limit = k < 7 ? k : 7;
                    if (slot == 0 && gLeftPartsValid)
                        replay_left_parts(0, gLeftPartCount, 1, limit, checkset[j],
                                          boardptr[j + 1] ? letter_bit(boardptr[j + 1]) : 0);
                    else
                        left_parts(gSlotRoot[slot], limit);
                }
            } else {
                const char* p = word_start(line, static_cast<int16_t>(j));
                for (int slot = 0; slot < gSlots && use_slot(slot); ++slot) {
                    gTable = gSlotTable[slot];
                    // The run of tiles before the anchor, followed letter by
                    // letter; it must lead to a node with children.
                    uint64_t entry = gSlotRoot[slot];
                    const char* q = p;
                    for (; q < anchor; ++q) {
                        const uint32_t bit = letter_bit(*q);
                        const uint32_t set = child_letters(entry);
                        if (!(set & bit))
                            break;
                        entry = gTable[dawg_child(entry_node(entry)) + letters_in(set & (bit - 1))];
                    }
                    if (q < anchor || !dawg_child(entry_node(entry)))
                        continue;
                    size_t run = static_cast<size_t>(anchor - p);
                    std::memcpy(mptr->word, p, run);
                    theword = mptr->word + run;
                    extend(entry & ~uint64_t{DAWG_END_OF_WORD}, j);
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
    prepare_slots();
    gLeftPartCount = 0;
    gLeftPartsValid = false;
    if (gSlots > 0) {
        gTable = gSlotTable[0];
        gLeftPartsValid = collect_left_parts(gSlotRoot[0], 1);
        if (gLeftPartsValid)
            reach_left_parts();
    }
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
        for (int j = 0; j < 17; ++j)
            gOpensPremium[j] = square_multiplier[7][j] > 1 || word_multiplier[7][j] > 1 ||
                               square_multiplier[9][j] > 1 || word_multiplier[9][j] > 1;
        prepare_slots();
        for (int slot = 0; slot < gSlots && use_slot(slot); ++slot) {
            gTable = gSlotTable[slot];
            anagram_row_eight(gSlotRoot[slot]);
        }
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
    std::memset(gCheckset, 0, sizeof gCheckset);
    gSlots = 0;
    gTable = nullptr;
    gRackLetters = 0;
    gLeftPartCount = 0;
    gLeftPartsValid = false;
}
