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

int gAnchorColumn;

// The search in two builds; which one runs is settled once, by the processor.
struct Search {
    void (*anchors)(int16_t line, uint16_t mask);
    bool (*collect_left_parts)(uint64_t entry, int depth);
    void (*anagram_row_eight)(uint64_t parent);
    void (*extend)(uint64_t entry, int column);
    void (*left_parts)(uint64_t entry, int limit);
};

namespace portable {
#define LETTERS_IN(set) letters_in(set)
#include "kivra/genmove_search.inc"
#undef LETTERS_IN
constexpr Search kSearch{anchors, collect_left_parts, anagram_row_eight, extend, left_parts};
}  // namespace portable

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC target("popcnt")
namespace counted {
#define LETTERS_IN(set) static_cast<uint32_t>(__builtin_popcount(set))
#include "kivra/genmove_search.inc"
#undef LETTERS_IN
constexpr Search kSearch{anchors, collect_left_parts, anagram_row_eight, extend, left_parts};
}  // namespace counted
#pragma GCC pop_options

const Search* choose_search() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") ? &counted::kSearch : &portable::kSearch;
}
#else
const Search* choose_search() { return &portable::kSearch; }
#endif

const Search* gSearch = choose_search();

}  // namespace

void use_portable_search(bool on) { gSearch = on ? &portable::kSearch : choose_search(); }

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
        uint64_t entry = slot < gSlots && gSlotTable[slot] == table ? gSlotRoot[slot] : list_entry(dawg, root_node);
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
    gSearch->extend(entry, column);
    theword = start;
}

void left_part_shell(uint32_t node, uint16_t limit) {
    gTable = child_sets(dawg, root_node);
    KIVRA_ASSERT(gTable);
    gAnchorColumn = static_cast<int>(anchor - boardptr);
    gSearch->left_parts(list_entry(dawg, dawg_child(node)), limit);
}

void lanagram(int32_t node) {
    gTable = child_sets(dawg, root_node);
    KIVRA_ASSERT(gTable);
    gSearch->anagram_row_eight(list_entry(dawg, static_cast<uint32_t>(node)));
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
    gSearch->anchors(line, mask);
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
        gLeftPartsValid = gSearch->collect_left_parts(gSlotRoot[0], 1);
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
            gSearch->anagram_row_eight(gSlotRoot[slot]);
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
