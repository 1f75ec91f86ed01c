// The learned-value tables. The rack patterns below are the whole shipped
// set; the positional pattern records were never shipped with it, so
// pattern_base holds the rack patterns and no positional entries, and the
// positional matcher (patterns.cpp) finds nothing to match on the board.
#include "kivra/pattern_tables.h"

#include <cstring>
#include <string_view>

#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/lexidome.h"

// Fills static tables with learned values and finds rack patterns by binary search.
// pattern_tables_init copies the built-in patterns into the edge, string and experience tables and
// points the globals at them; make_scoreval then builds a sorted index over the rack patterns, and
// find_rack_pattern searches it. That order is required, since the index is made from pattern_base
// and its entries point into pattern_strings. reset_pattern_tables clears the globals and must
// come before make_scoreval is run a second time.
#define KIVRA_MODULE "KVRGLUE"

namespace {

struct RackPattern {
    const char* letters;  // sorted ascending, '?' before the letters
    int32_t value;
};

// The rack patterns and their learned values, in strcmp order.
constexpr RackPattern kRackPatterns[] = {
    {"?", 2791},     {"??", 875},    {"a", 46},     {"aa", -569},   {"aaa", -1027}, {"aaaa", -158},
    {"aaaaa", -100}, {"adiq", -649}, {"adq", 256},  {"aeg", 28},    {"aeit", 463},  {"aiq", 158},
    {"amn", 101},    {"aq", -150},   {"aqt", 290},  {"ary", -33},   {"b", -349},    {"bb", -703},
    {"bel", 16},     {"boy", -130},  {"c", -30},    {"cc", -899},   {"ch", 25},     {"ck", -265},
    {"d", -35},      {"dd", -647},   {"ddd", -531}, {"dddd", 0},    {"de", -25},    {"dei", 187},
    {"dio", -120},   {"diq", -15},   {"e", 416},    {"ee", -338},   {"eee", -845},  {"eeee", -389},
    {"eeeee", 0},    {"eeeeee", 0},  {"eikl", 45},  {"eir", 144},   {"eist", 129},  {"eiv", 169},
    {"eiz", -12},    {"elss", 424},  {"emn", -139}, {"enss", 410},  {"er", 117},    {"ery", -233},
    {"est", 391},    {"f", -276},    {"ff", -450},  {"fiy", 320},   {"flu", 85},    {"g", -362},
    {"gg", -840},    {"ggg", -393},  {"gin", 600},  {"h", 29},      {"hh", -591},   {"his", -204},
    {"ht", -133},    {"hw", -102},   {"i", -100},   {"ii", -996},   {"iii", -1031}, {"iiii", -515},
    {"iiiii", 0},    {"ily", 0},     {"imu", -100}, {"ino", 132},   {"inot", 22},   {"ity", -165},
    {"iu", -172},    {"iy", -531},   {"j", -274},   {"k", -200},    {"l", -125},    {"ll", -599},
    {"lll", -934},   {"llll", -728}, {"ly", -30},   {"m", -45},     {"mm", -647},   {"n", 10},
    {"nn", -791},    {"nnn", -1046}, {"nnnn", 0},   {"o", -233},    {"oo", -687},   {"ooo", -587},
    {"oooo", 0},     {"ooooo", 0},   {"ory", -323}, {"osu", -14},   {"otu", 64},    {"p", -150},
    {"pp", -432},    {"q", -1150},   {"qt", -180},  {"qu", 1702},   {"r", 130},     {"rr", -731},
    {"rrr", -1078},  {"rrrr", -206}, {"s", 794},    {"ss", -50},    {"sss", -617},  {"ssss", 0},
    {"t", -40},      {"tt", -640},   {"ttt", -915}, {"tttt", -505}, {"u", -542},    {"uu", -1178},
    {"uuu", -829},   {"uuuu", 0},    {"uw", -562},  {"v", -637},    {"vv", -1178},  {"w", -401},
    {"ww", -789},    {"x", 348},     {"y", -211},   {"yy", -771},   {"z", 259},
};
constexpr int kRackPatternCount = sizeof kRackPatterns / sizeof kRackPatterns[0];
static_assert(kRackPatternCount == 125);
// Patterns take records 1 to 125, record 0 being left out, so the count must stay below max_pat.
static_assert(kRackPatternCount < max_pat);

// Counts each pattern with its terminating zero, so pattern_strings_table is exactly as long as
// what pattern_tables_init copies. With six letters at most to a pattern, the total stays far
// inside the int16_t offsets.
constexpr int stringBytes() {
    int n = 0;
    for (const RackPattern& p : kRackPatterns)
        n += static_cast<int>(std::string_view(p.letters).size()) + 1;
    return n;
}

EXPERIENCE experience_table[max_pat];
PAT_EDGE pattern_base_table[1 + kRackPatternCount];
char pattern_strings_table[stringBytes()];

// Balance values of k consonants among 7 tiles; fewer tiles hold no values.
EXPERIENCE vc_balance_table[8 * 8];
// Indexed by the number of consonants: the best seven tiles have four, worth 368, and the worst
// have none, at -1757.
constexpr int32_t kSevenTileBalance[8] = {-1757, -1016, -713, 23, 368, 11, -605, -1238};

EXPERIENCE multiple_tiles_table[27 * 8];
EXPERIENCE first_length_table[8];

}  // namespace

EXPERIENCE* experience = nullptr;
PAT_EDGE* pattern_base = nullptr;
int16_t pattern_base_length = 0;
const char* pattern_strings = nullptr;
EXPERIENCE* vc_balance[8];
EXPERIENCE* multiple_tiles[27];
EXPERIENCE* first_length = nullptr;

SCOREVAL* scoreval = nullptr;
int16_t scoreval_len = 0;

const int16_t ulessq_value[7][5] = {
    {-2900, -1490, -1100, -800, -655}, {-2700, -1180, -725, -582, -415},
    {-2500, -1202, -435, -211, -236},  {-2527, -928, -322, -264, -164},
    {-2495, -912, -140, -98, 91},      {-1683, -939, -101, 139, 99},
    {-1893, -979, 141, 157, 212},
};

// A vowel, side and multiplier occur together only once. Entry {'u', 0, 3, 80} charges 80 for a u
// just after an empty square of multiplier 3; multipliers other than 2 and 3 have no entry and
// cost nothing.
const VOWEL_BONUS vowel_bonus_array[20] = {
    {'a', 1, 3, 50}, {'e', 1, 3, 40}, {'i', 1, 3, 2},  {'o', 1, 3, 20}, {'u', 1, 3, 2},
    {'a', 1, 2, 1},  {'e', 1, 2, 10}, {'i', 1, 2, 4},  {'o', 1, 2, 1},  {'u', 1, 2, 1},
    {'a', 0, 3, 2},  {'e', 0, 3, 5},  {'i', 0, 3, 20}, {'o', 0, 3, 1},  {'u', 0, 3, 80},
    {'a', 0, 2, 1},  {'e', 0, 2, 1},  {'i', 0, 2, 1},  {'o', 0, 2, 1},  {'u', 0, 2, 30},
};

void pattern_tables_init(char*) {
    // Entry 0 of both tables is never a pattern; rack pattern n is edge n and
    // learned record n.
    std::memset(experience_table, 0, sizeof experience_table);
    std::memset(pattern_base_table, 0, sizeof pattern_base_table);
    int16_t offset = 0;
    for (int i = 0; i < kRackPatternCount; ++i) {
        const RackPattern& p = kRackPatterns[i];
        size_t length = std::strlen(p.letters);
        std::memcpy(pattern_strings_table + offset, p.letters, length + 1);
        PAT_EDGE& edge = pattern_base_table[i + 1];
        edge.next = 0;
        edge.string = offset;
        edge.pattern = static_cast<int16_t>(i + 1);
        edge.row = 0;
        edge.col = 0;
        experience_table[i + 1].value = p.value;
        offset = static_cast<int16_t>(offset + length + 1);
    }
    std::memset(vc_balance_table, 0, sizeof vc_balance_table);
    // Row 7 begins at element 56, so vc_balance[7][4] comes to hold 368.
    for (int k = 0; k < 8; ++k)
        vc_balance_table[7 * 8 + k].value = kSevenTileBalance[k];
    std::memset(multiple_tiles_table, 0, sizeof multiple_tiles_table);
    std::memset(first_length_table, 0, sizeof first_length_table);

    experience = experience_table;
    pattern_base = pattern_base_table;
    pattern_base_length = static_cast<int16_t>(1 + kRackPatternCount);
    pattern_strings = pattern_strings_table;
    for (int t = 0; t < 8; ++t)
        vc_balance[t] = &vc_balance_table[8 * t];
    for (int c = 0; c < 27; ++c)
        multiple_tiles[c] = &multiple_tiles_table[8 * c];
    first_length = first_length_table;
}

namespace {

// The patterns of scoreval packed into numbers, in the same order: the
// characters from the most significant byte down, zeros after the end, so
// that comparing numbers compares strings as strcmp does.
constexpr int kMaxPacked = 512;
uint64_t gPacked[kMaxPacked];
// Equals scoreval_len only when gPacked covers the whole index; otherwise it is 0 and the strings
// are searched.
int32_t gPackedCount;

// False when the string is longer than eight characters.
bool pack(const char* s, uint64_t* key) {
    uint64_t k = 0;
    int n = 0;
    for (; s[n]; ++n) {
        if (n == 8)
            return false;
        // Character n fills byte n from the top: "ab" becomes 0x6162000000000000, below "b" at
        // 0x6200000000000000. The unsigned cast keeps a negative char from setting the bytes above
        // its own.
        k |= uint64_t{static_cast<unsigned char>(s[n])} << (56 - 8 * n);
    }
    *key = k;
    return true;
}

}  // namespace

int32_t make_scoreval() {
    KIVRA_ASSERT(scoreval_len EQ 0);
    int16_t count = 0;
    // The first pass only counts, to size the allocation; the second applies the same test, so it
    // fills exactly count entries.
    for (int16_t i = 1; i < pattern_base_length; ++i)
        if (pattern_base[i].pattern && pattern_base[i].row == 0)
            ++count;
    auto* index = static_cast<SCOREVAL*>(GetMem(count * static_cast<int32_t>(sizeof(SCOREVAL))));
    if (!index)
        return 0;
    scoreval = index;

    int16_t n = 0;
    for (int16_t i = 1; i < pattern_base_length; ++i) {
        const PAT_EDGE& edge = pattern_base[i];
        if (!edge.pattern || edge.row != 0)
            continue;
        const char* string = pattern_strings + edge.string;
        // The letters must ascend. For an empty string p starts beyond the terminator, and the
        // test of *(p - 1) stops the loop before *p is read.
        for (const char* p = string + 1; *(p - 1) && *p; ++p)
            KIVRA_ASSERT(*p >= *(p-1));
        // The entry points into pattern_strings and holds no copy, so that table must outlive the
        // index.
        scoreval[n].pattern = string;
        scoreval[n].match_count = 0;
        scoreval[n].eval_param = edge.pattern;
        ++n;
    }

    // Shell sort: for 125 patterns the gaps are 121, 40, 13, 4 and 1. The last pass, with gap 1,
    // is a plain insertion sort and settles the order on its own.
    int16_t gap = 1;
    while (3 * gap + 1 < count)
        gap = static_cast<int16_t>(3 * gap + 1);
    for (; gap > 0; gap = static_cast<int16_t>(gap / 3)) {
        for (int16_t i = gap; i < count; ++i) {
            SCOREVAL held = scoreval[i];
            int16_t j = i;
            for (; j >= gap && std::strcmp(scoreval[j - gap].pattern, held.pattern) > 0; j -= gap)
                scoreval[j] = scoreval[j - gap];
            scoreval[j] = held;
        }
    }
    // A repeated pattern would make the lookup ambiguous.
    for (int16_t first = 1; first < count; ++first)
        KIVRA_ASSERT(strcmp(scoreval[first].pattern, scoreval[first-1].pattern) > 0);
    scoreval_len = count;
    gPackedCount = 0;
    // One pattern over eight characters, or more than 512 patterns, leaves gPackedCount at 0 and
    // sends the lookups to the strings.
    bool packable = count <= kMaxPacked;
    for (int16_t i = 0; i < count && packable; ++i)
        packable = pack(scoreval[i].pattern, &gPacked[i]);
    if (packable)
        gPackedCount = count;
    return 1;
}

int32_t find_rack_pattern(const char* pattern) {
    int32_t first = 0;
    int32_t last = scoreval_len - 1;
    uint64_t key;
    if (gPackedCount == scoreval_len && pack(pattern, &key)) {
        // The packed numbers stand in the order of scoreval, so middle is an index there too. With
        // 125 entries the first probe is 62, "i"; "aa" is smaller and goes on in 0 to 61.
        while (first <= last) {
            int32_t middle = (first + last) / 2;
            if (gPacked[middle] == key)
                return middle;
            if (key < gPacked[middle])
                last = middle - 1;
            else
                first = middle + 1;
        }
        return -1;
    }
    while (first <= last) {
        int32_t middle = (first + last) / 2;
        int cmp = std::strcmp(pattern, scoreval[middle].pattern);
        if (cmp == 0)
            return middle;
        if (cmp < 0)
            last = middle - 1;
        else
            first = middle + 1;
    }
    return -1;
}

// Clears pointers and lengths only: the static tables keep their contents, and the arena space of
// the index is not given back here. gPackedCount goes to 0 together with scoreval_len, so a lookup
// sees an empty range and gives -1.
void reset_pattern_tables() {
    experience = nullptr;
    pattern_base = nullptr;
    pattern_base_length = 0;
    pattern_strings = nullptr;
    for (EXPERIENCE*& group : vc_balance)
        group = nullptr;
    for (EXPERIENCE*& group : multiple_tiles)
        group = nullptr;
    first_length = nullptr;
    scoreval = nullptr;
    scoreval_len = 0;
    gPackedCount = 0;
}
