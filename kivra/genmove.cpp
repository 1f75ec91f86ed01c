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
uint64_t tile_factor[17];
int8_t tiles_before[18];
char blank_letters[3];

namespace {

// The record every generated move is built in and handed over in.
move_struct the_move;

constexpr uint32_t kAllLetters = (1u << 26) - 1;
const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz";

inline uint32_t letter_bit(char c) { return bit_mask[c - 'a']; }

// The line's cross-check sets, by column; `check` points into it.
uint32_t gCheckset[17];
// Whether rows 1-15 of multipliers are all 1 (as calc_multipliers left them).
bool gMultipliersAllOne;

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

// The leave mask of a branch that has taken no tile yet.
constexpr uint32_t kFullMask = 0xFFFF;

// What taking a tile does to a branch's leave mask: [c][r], with r tiles of
// character c left, clears the rack position of the copy taken (as simp_score
// finds it from the tiles of c used before). Filled for the rack's
// characters at the start of a generation.
// (Indexed by r & 15: a rack holds at most 16 tiles.)
uint16_t gTakeMask[128][16];

void fill_take_masks() {
    for (int c = 0; c < 128; ++c)
        for (int r = 1; r <= tray[c]; ++r)
            gTakeMask[c][r & 15] = static_cast<uint16_t>(masks[c][(tray[c] - r) & 15]);
}

// Where a blank laid with r blanks left notes its letter (2: past the two
// simp_score records).
inline int blank_slot(int r) {
    const int before = tray[BLANK] - r;
    return before < 2 ? before : 2;
}

// take_tile for the search: also clears the tile's rack position from the
// branch's leave mask and, for a blank, notes the letter it stands for.
inline int take(int c, uint32_t bit, uint32_t& mask) {
    const int used = thetray[c] > 0 ? c : BLANK;
    const int r = thetray[used];
    mask &= gTakeMask[used][r & 15];
    blank_letters[used == BLANK ? blank_slot(r) : 2] = static_cast<char>(c);
    thetray[used] = static_cast<int8_t>(r - 1);
    gRackLetters &= ~(bit & (0u - (thetray[c] <= 0)));
    return used;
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

// Set while the named steps run for a caller, whose word and tiles the
// search did not lay itself: the moves are then scored from their words.
bool gScoreByWord;

// Scores a move of the search, which kept the sums of its new tiles as it
// laid them (letter-multiplied values in the low half of sums, cross-word
// shares in the high half, blanks counting 0) and their leave mask, and whose
// tiles are those missing from thetray; end is the column after the word,
// whose start is mptr's column; then passes it to the_function, unless an
// earlier lexicon slot holds the word. (Here, so that the search's report
// takes it in.)
constexpr int kLetterBlock = 'a' - 1;
static_assert(kLetterBlock + 32 <= 128 && kLetterBlock + 32 > 'z');

inline void simp_score_sums(int end, uint64_t sums, uint16_t mask) {
    move_struct* const m = mptr;
    if (current_lexicon > 0 && repeated_word(m->word))
        return;
    const int column = m->column;
    const int len = end - column;
    const int played = len - (tiles_before[end] - tiles_before[column]);
    tiles_played = static_cast<int16_t>(played);
    const int32_t w = multipliers[len][column];
    covers_tws = static_cast<int16_t>((w == 3) | (w == 9));
    const int32_t main =
        (static_cast<int32_t>(static_cast<uint32_t>(sums)) + sqvalues[end] - sqvalues[column]) * w;
    int32_t total = static_cast<int32_t>(sums >> 32) + main + cw_array[end] - cw_array[column];
    const bool out = played == out_tiles;
    m->out = static_cast<int16_t>(-static_cast<int>(out));
    const int32_t bonus = out && played == 7 ? bingo_bonus : 0;
    m->mask = static_cast<int16_t>(mask);
    if (mask < 128)
        m->rack_leave = evaluation[mask];

    // A blank laid where its letter has no real tile in the move already
    // sits where the letter weighs least: its square's share is what it
    // takes off. Otherwise the word is walked again.
    if (const int blanks = tray[BLANK] - thetray[BLANK]) {
        need[0] = blank_letters[0];
        if (blanks > 1)
            need[1] = blank_letters[1];
        if (blanks > 2 || tray[static_cast<int>(need[0])] > 0 ||
            (blanks == 2 && tray[static_cast<int>(need[1])] > 0))
            total = total_from_word(m);
    }
    total += bonus;
    KIVRA_ASSERT(total >= 0);
    m->score = total;
    // The handler reads the move's tiles as simp_score counts them (real
    // tiles of a letter before blanks, as the search takes them): what is
    // missing from thetray. The letters are worked out as one block of the 32
    // characters from '`' on; the others in it are never in a rack.
    usage_count[BLANK] = static_cast<int8_t>(tray[BLANK] - thetray[BLANK]);
    for (int c = kLetterBlock; c < kLetterBlock + 32; ++c)
        usage_count[c] = static_cast<int8_t>(tray[c] - thetray[c]);
    the_function(m);
    usage_count[BLANK] = 0;
    std::memset(&usage_count[kLetterBlock], 0, 32);
}

// A word of the search, written up to `word_end`, ends before column `end`.
inline void report(int end, char* word_end, uint64_t sums, uint32_t mask) {
    theword = word_end;
    *word_end = 0;
    mptr->column = static_cast<int8_t>(end - (word_end - mptr->word));
    if (gScoreByWord)
        simp_score();
    else
        simp_score_sums(end, sums, static_cast<uint16_t>(mask));
}

// The values of the tiles of the left part being laid, by position (0 for a
// blank; a part takes at most the 16 tiles of a rack), and their sums for a
// part of `depth` letters before the anchor.
int32_t gPartValues[16];
int gAnchorColumn;

inline uint64_t left_part_sums(int depth) {
    uint64_t sums = 0;
    const uint64_t* factor = tile_factor + gAnchorColumn - depth;
    for (int i = 0; i < depth; ++i)
        sums += static_cast<uint64_t>(gPartValues[i]) * factor[i];
    return sums;
}

// The left parts of one generation, so that an anchor replays them instead
// of walking the graph again: the parts one shorter part (or the anchor
// itself) begins lie side by side in letter order, as left_part_shell makes
// them, so that an anchor tests a whole group without a branch for each part.
// A group is given by its first entry << 5 and its size (at most 26, one for
// each letter). Built for slot 0 at the start of a generation; when the rack
// has more left parts than fit, every anchor walks.
//
// What the tiles left allow is settled by the part itself, so it is kept
// with it: reach counts only letters that can be laid before the part's own
// tile is taken, fits only those that can be laid after.
struct LeftPart {
    uint64_t entry;   // the part's last node, end-of-word bit cleared
    uint32_t reach;   // letters that can follow this part or a longer one it begins
    uint32_t reach2;  // letters that can come second after this part or a longer one it begins
    uint32_t longer;  // the group of the parts one letter longer
    uint32_t second;  // letters that can come second after this part
    uint32_t fits;    // letters that can follow this part
    uint32_t rack;    // the letters of which real tiles are left after the part
    uint16_t mask;    // the leave mask once the part's tiles are taken
    int16_t value;    // its last tile's value: 0 for a blank
    char letter;
    char used;           // the tile it takes: the letter or a blank
    uint8_t blank_slot;  // where a blank notes its letter (2: nowhere)
    uint8_t blanks;      // blanks left after the part
};
constexpr uint32_t kMaxLeftParts = 1 << 15;
LeftPart gLeftParts[kMaxLeftParts];
uint32_t gLeftPartCount;  // parts found so far
uint32_t gLeftPartsKept;  // parts in place in gLeftParts (their groups complete)
uint32_t gRootGroup;      // the parts of one letter
// The parts are collected when the first anchor with room before it needs
// them: a generation of a few squares whose anchors have none never does.
enum class LeftParts { kToCollect, kCollected, kTooMany };
LeftParts gLeftPartsState;

// The letters of `wanted` that fill the gap (the empty square `gap`) between
// the run above it (from runStart) and the run below it (from gap + 1 to its
// end) in one graph's table, from the table's root entry: the run above, then
// each candidate in the gap, then the run below to a node that ends a word.
inline uint32_t gap_letters(const uint64_t* table, uint64_t entry, const char* runStart,
                            const char* gap, uint32_t wanted) {
    for (const char* p = runStart; p < gap; ++p) {
        const uint32_t bit = letter_bit(*p);
        if (!(child_letters(entry) & bit))
            return 0;
        entry = child_entry(table, entry, bit);
    }
    const char* const below = gap + 1;
    uint32_t found = 0;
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
    return found;
}

// The letters of `wanted` that fill the gap (the empty square `gap`) in the
// perpendicular run at runStart (as gen_crosswords), over the slots set up
// for the generation.
uint32_t crossword_letters(const char* runStart, const char* gap, uint32_t wanted) {
    uint32_t found = 0;
    for (int slot = 0; slot < gSlots; ++slot)
        found |= gap_letters(gSlotTable[slot], gSlotRoot[slot], runStart, gap, wanted);
    return found;
}

// The set of the letters of a candidate string.
uint32_t letters_of(const char* candidates) {
    uint32_t wanted = 0;
    for (const char* c = candidates; *c; ++c)
        if (*c >= 'a' && *c <= 'z')
            wanted |= letter_bit(*c);
    return wanted;
}

// The square's cross-check set for the letters of `wanted`, over the slots
// set up for the generation.
uint32_t cross_set(int16_t line, int16_t j, uint32_t wanted) {
    int16_t ik, jk;
    other_direction(line, j, &ik, &jk);
    char* p = word_start(ik, jk);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wparentheses"
    KIVRA_ASSERT(p EQ &board[ik][jk] AND NOT *p OR *p AND NOT *(p - 1));
#pragma GCC diagnostic pop
    return crossword_letters(p, p + std::strlen(p), wanted);
}

// Columns of line 8 whose square in row 7 or row 9 has a premium: a vowel there
// opens it to the reply.
bool gOpensPremium[17];

// The search in two builds; which one runs is settled once, by the processor.
struct Search {
    void (*anchors)(int16_t line, uint16_t mask);
    void (*anagram_row_eight)(uint64_t parent);
    void (*start_extend)(uint64_t entry, int column, uint64_t sums, uint32_t mask, char* word);
    void (*left_parts)(uint64_t entry, int limit, int depth, uint32_t mask, char* word);
};

namespace portable {
#define LETTERS_IN(set) letters_in(set)
#include "kivra/genmove_search.inc"
#undef LETTERS_IN
constexpr Search kSearch{anchors, anagram_row_eight, start_extend, left_parts};
}  // namespace portable

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC target("popcnt,bmi,bmi2")
namespace counted {
#define LETTERS_IN(set) static_cast<uint32_t>(__builtin_popcount(set))
#include "kivra/genmove_search.inc"
#undef LETTERS_IN
constexpr Search kSearch{anchors, anagram_row_eight, start_extend, left_parts};
}  // namespace counted
#pragma GCC pop_options

const Search* choose_search() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
                   __builtin_cpu_supports("bmi2")
               ? &counted::kSearch
               : &portable::kSearch;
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
    const uint32_t wanted = letters_of(candidates);
    const char* const gap = runStart + std::strlen(runStart);
    uint32_t found = 0;
    for (int slot = 0; use_slot(slot); ++slot) {
        const uint64_t* table = child_sets(dawg, root_node);
        KIVRA_ASSERT(table);
        uint64_t entry = slot < gSlots && gSlotTable[slot] == table ? gSlotRoot[slot]
                                                                    : list_entry(dawg, root_node);
        found |= gap_letters(table, entry, runStart, gap, wanted);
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
    // Each square's word multiplier when a tile is laid there; past the last
    // column 1, so that each row below is one stretch of the same operation
    // (entries past the line are never read).
    // (Whole-row loops without early exits, which the compiler vectorises.)
    int16_t w[32];
    const char* const tiles = board[line];
    const int8_t* const premium = word_multiplier[line];
    for (int j = 0; j < 17; ++j) {
        const int16_t m = premium[j];
        w[j] = tiles[j] ? int16_t{1} : m;
    }
    int premiums = 0;
    for (int j = 1; j <= 15; ++j)
        premiums |= w[j] ^ 1;
    if (!premiums) {
        // The table of the last line often is this one already.
        if (!gMultipliersAllOne) {
            for (int k = 1; k <= 15; ++k)
                for (int a = 0; a < 17; ++a)
                    multipliers[k][a] = 1;
            gMultipliersAllOne = true;
        }
    } else {
        for (int j = 17; j < 32; ++j)
            w[j] = 1;
        for (int k = 1; k <= 15; ++k)
            for (int a = 0; a < 17; ++a)
                multipliers[k][a] = static_cast<int16_t>(multipliers[k - 1][a] * w[a + k - 1]);
        gMultipliersAllOne = false;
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
    gScoreByWord = true;
    gSearch->start_extend(entry, column, 0, kFullMask, theword);
    gScoreByWord = false;
    theword = start;
}

void left_part_shell(uint32_t node, uint16_t limit) {
    gTable = child_sets(dawg, root_node);
    KIVRA_ASSERT(gTable);
    gAnchorColumn = static_cast<int>(anchor - boardptr);
    char* start = theword;
    gScoreByWord = true;
    gSearch->left_parts(list_entry(dawg, dawg_child(node)), limit, 1, kFullMask, start);
    gScoreByWord = false;
    theword = start;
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
    // No word of the line's anchors lays a tile on a square with a cross word
    // before the first anchor column of the mask (a left part lies on squares
    // that are no anchors), so their cross-checks are not worked out; that
    // they are anchors still counts.
    const int first = __builtin_ctz(mask);
    uint32_t wanted = 0;  // the letters of rackLetters, found at the first square that needs them
    bool material = false;
    for (int16_t j = 1; j <= 15; ++j) {
        if (boardptr[j]) {
            checkset[j] = letter_bit(boardptr[j]);
            material = true;
        } else if (!above[j] && !below[j]) {
            checkset[j] = inRack;
        } else {
            is_cw_array[j] = static_cast<int16_t>(word_multiplier[line][j] *
                                                  square_multiplier[line][j]);
            if (j < first)
                continue;
            if (!wanted)
                wanted = letters_of(rackLetters);
            // The square in the other direction (as other_direction finds
            // it) and the run of tiles through it.
            const int ik = line >= 16 ? j : j + 15, jk = line >= 16 ? line - 15 : line;
            const char* const gap = &board[ik][jk];
            const char* start = gap;
            while (start[-1])
                --start;
            checkset[j] = crossword_letters(start, gap, wanted);
            if (checkset[j]) {
                material = true;
                int32_t sum = 0;
                for (const char* q = start; q == gap || *q; ++q)
                    sum += square_value[ik][q - board[ik]];
                cw_array[j] = sum * word_multiplier[line][j];
            }
        }
    }
    if (!material)
        return;

    calc_multipliers(line);
    tiles_before[0] = 0;
    for (int j = 0; j < 17; ++j) {
        tile_factor[j] = static_cast<uint64_t>(letter_multipliers[j]) |
                         static_cast<uint64_t>(static_cast<uint16_t>(is_cw_array[j])) << 32;
        tiles_before[j + 1] = static_cast<int8_t>(tiles_before[j] + (boardptr[j] != 0));
    }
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
    fill_take_masks();
    gLeftPartCount = 0;
    gLeftPartsState = LeftParts::kToCollect;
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
    prepare_slots();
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
                crosscheck[line][j] = cross_set(line, j, kAllLetters);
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
    gMultipliersAllOne = false;
    std::memset(zero, 0, sizeof zero);
    std::memset(crosscheck, 0, sizeof crosscheck);
    std::memset(tile_factor, 0, sizeof tile_factor);
    std::memset(tiles_before, 0, sizeof tiles_before);
    std::memset(blank_letters, 0, sizeof blank_letters);
    std::memset(gCheckset, 0, sizeof gCheckset);
    std::memset(gPartValues, 0, sizeof gPartValues);
    gScoreByWord = false;
    gSlots = 0;
    gTable = nullptr;
    gRackLetters = 0;
    gLeftPartCount = 0;
    gLeftPartsKept = 0;
    gLeftPartsState = LeftParts::kToCollect;
}
