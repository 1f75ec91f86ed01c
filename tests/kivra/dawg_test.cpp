// Queries over tiny lexicons built inside each test.
#include <set>

#include "kivra/lexidome.h"
#include "kivra_fixture.h"

namespace {

std::vector<std::string> gWords;

int16_t collect_word(const char* word, int16_t length) {
    EXPECT_EQ(std::strlen(word), static_cast<size_t>(length));
    gWords.emplace_back(word);
    return 0;
}

int32_t collect_accept(const char* word, void*) {
    gWords.emplace_back(word);
    return 0;
}

class Lexicon : public KivraTest {};

TEST_F(Lexicon, LookupNeedsTheWholeWordEndingOnAWordNode) {
    install_lexicon(0, {"cat", "cats", "dog", "at", "a"});
    struct {
        const char* word;
        int32_t found;
    } cases[] = {
        {"cat", 1},  {"cats", 1},  {"dog", 1}, {"a", 1},   {"at", 1},  {"", 0},  {"ca", 0}, {"c", 0},
        {"dogs", 0}, {"catsx", 0}, {"cab", 0}, {"zzz", 0}, {"Cat", 0}, {"d", 0}, {"b", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lookup_word(c.word), c.found) << c.word;
        EXPECT_EQ(single_lookup_word(0, c.word), c.found ? 256 : 0) << c.word;
    }
    EXPECT_EQ(single_lookup_word(1, "cat"), 0);  // an empty slot holds nothing
}

// With slot 1 empty the common list in slot 2 is parked until the switch.
TEST_F(Lexicon, SwitchedLexiconsSeeOnlyTheCommonList) {
    install_lexicon(0, {"cat", "zebra"});
    install_lexicon(2, {"cat", "cab"});
    struct {
        const char* word;
        int32_t normal;
        int32_t switched;
    } cases[] = {{"cat", 1, 1}, {"zebra", 1, 0}, {"cab", 0, 1}};
    uint32_t* full = lexicons[0].dawg;
    for (const auto& c : cases) EXPECT_EQ(lookup_word(c.word), c.normal) << c.word;
    switch_lexicons();
    EXPECT_EQ(lexicons[1].dawg, nullptr);
    EXPECT_EQ(lexicons[1].root_node, 0u);
    EXPECT_EQ(lexicons[2].dawg, full);
    for (const auto& c : cases) EXPECT_EQ(lookup_word(c.word), c.switched) << c.word;
    switch_lexicons();
    EXPECT_EQ(lexicons[0].dawg, full);
    for (const auto& c : cases) EXPECT_EQ(lookup_word(c.word), c.normal) << c.word;
}

TEST_F(Lexicon, FindDawgNodeGivesTheChildListAfterThePrefix) {
    install_lexicon(0, {"cab", "cat", "cats", "dog"});
    walk_slot(0);
    auto letters_at = [](int32_t i) {
        std::string s;
        for (uint32_t k = static_cast<uint32_t>(i);; ++k) {
            s += static_cast<char>(dawg[k] & DAWG_LETTER);
            if (dawg[k] & DAWG_LAST) return s;
        }
    };
    EXPECT_EQ(find_dawg_node(""), static_cast<int32_t>(root_node));
    EXPECT_EQ(letters_at(find_dawg_node("ca")), "bt");
    EXPECT_EQ(letters_at(find_dawg_node("cat")), "s");
    struct {
        const char* prefix;
        int32_t node;
        int32_t continuation;
    } cases[] = {
        {"dog", 0, 0},                   // a whole word with no longer extension
        {"cats", 0, 0},  {"cx", -1, 0},  // not a path of the graph
        {"dogs", -1, 0},                 // runs past a leaf
        {"b", 0, 0},                     // a placeholder root node: no word starts with b
        {"bx", -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(find_dawg_node(c.prefix), c.node) << c.prefix;
        EXPECT_EQ(lookup_continuation(c.prefix), c.continuation) << c.prefix;
    }
    EXPECT_EQ(lookup_continuation("ca"), find_dawg_node("ca"));
}

TEST_F(Lexicon, GetContinuationListsTheNextLettersOfEverySlot) {
    install_lexicon(0, {"cab", "cat", "cats", "cot"});
    install_lexicon(1, {"cab", "car"});
    char out[64];
    get_continuation(out, "ca", 0);
    EXPECT_STREQ(out, "btbr");  // a letter in two slots comes twice
    get_continuation(out, "c", 1);
    EXPECT_STREQ(out, "");
    get_continuation(out, "cat", 1);
    EXPECT_STREQ(out, "s");
    get_continuation(out, "zz", 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(current_lexicon, 2);  // left at the first empty slot
    EXPECT_EQ(dawg, nullptr);
}

TEST_F(Lexicon, EnumerationsReportEachWordOnceFromItsFirstSlot) {
    install_lexicon(0, {"cat", "dog"});
    install_lexicon(1, {"cat", "emu", "ant"});
    install_lexicon(3, {"fig"});  // behind the empty slot 2: never walked
    gWords.clear();
    lexicon_iterate(collect_word);
    EXPECT_EQ(gWords, (std::vector<std::string>{"cat", "dog", "ant", "emu"}));
    EXPECT_EQ(current_lexicon, 2);

    walk_slot(1);
    EXPECT_EQ(repeated_word("cat"), 1);
    EXPECT_EQ(repeated_word("emu"), 0);
    walk_slot(0);
    EXPECT_EQ(repeated_word("cat"), 0);
}

// Tray of one a and one blank: exactly the one- and two-letter words that
// need nothing beyond them, each once, and the tray given back.
TEST_F(Lexicon, AnagramUsesRealTilesBeforeTheBlank) {
    install_lexicon(0, {"a", "aa", "ab", "at", "ta", "bb", "zo", "tat", "cat", "abc"});
    walk_slot(0);
    uint32_t* walked = dawg;
    tray['a'] = 1;
    tray['?'] = 1;
    gWords.clear();
    EXPECT_EQ(anagram(collect_word), 0);
    EXPECT_EQ(gWords, (std::vector<std::string>{"a", "aa", "ab", "at", "ta"}));
    EXPECT_EQ(tray['a'], 1);
    EXPECT_EQ(tray['?'], 1);
    EXPECT_EQ(last_blank, 'z');  // the last blank step: the z of "zo"
    EXPECT_EQ(dawg, walked);
    EXPECT_EQ(current_lexicon, 0);
}

int16_t stop_at_first(const char*, int16_t) { return 1; }

// A stopped anagram walk leaves the tiles of its path taken.
TEST_F(Lexicon, StoppedAnagramLeavesTheTrayShort) {
    install_lexicon(0, {"ab", "ba"});
    tray['a'] = 1;
    tray['b'] = 1;
    EXPECT_EQ(anagram(stop_at_first), 1);
    EXPECT_EQ(tray['a'], 0);
    EXPECT_EQ(tray['b'], 0);
}

int16_t reject_all(const char*, int16_t) { return 0; }
int16_t only_even(const char*, int16_t length) { return length % 2 == 0; }

TEST_F(Lexicon, SearchLexiconBoundsTheLengthAndFilters) {
    install_lexicon(0, {"a", "aa", "at", "cat", "ta", "tab", "tabs", "zo"});
    install_lexicon(1, {"at", "ox", "oxen"});
    struct {
        int16_t maxLength;
        LexiconWordProc filter;
        std::vector<std::string> words;
    } cases[] = {
        {2, nullptr, {"a", "aa", "at", "ta", "zo", "ox"}},
        {2, reject_all, {}},
        {4, only_even, {"aa", "at", "ta", "tabs", "zo", "ox", "oxen"}},
        {0, nullptr, {}},
        {-1, nullptr, {}},
        {100, nullptr, {"a", "aa", "at", "cat", "ta", "tab", "tabs", "zo", "ox", "oxen"}},
    };
    walk_slot(1);
    for (const auto& c : cases) {
        gWords.clear();
        EXPECT_EQ(search_lexicon(c.maxLength, collect_accept, c.filter, nullptr), 0);
        EXPECT_EQ(gWords, c.words) << "maxLength " << c.maxLength;
        EXPECT_EQ(current_lexicon, 1);
    }
}

int gPolls;
int32_t gPollAnswer;

int32_t count_polls(WLD_Query* data, int32_t hasWord) {
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(hasWord, 0);
    ++gPolls;
    return gPollAnswer;
}

std::vector<std::string> all_two_letter_words() {
    std::vector<std::string> words;
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b) words.push_back({a, b});
    return words;
}

// The word lister is polled once per 500 nodes visited, counted afresh by
// every search, and a nonzero answer ends the search.
TEST_F(Lexicon, SearchLexiconPollsTheWordListerEvery500Nodes) {
    install_lexicon(0, all_two_letter_words());  // 26 root nodes + 676 below
    gKivraHost.WLD_Callback = count_polls;
    gPolls = 0;
    gPollAnswer = 0;
    gWords.clear();
    EXPECT_EQ(search_lexicon(2, collect_accept, nullptr, nullptr), 0);
    EXPECT_EQ(gPolls, 1);  // 702 nodes
    EXPECT_EQ(gWords.size(), 676u);

    gPolls = 0;
    for (int k = 0; k < 20; ++k)  // 26 nodes each: 520 in all, never 500 in one search
        search_lexicon(0, collect_accept, nullptr, nullptr);
    EXPECT_EQ(gPolls, 0);

    gPollAnswer = 5;
    gWords.clear();
    EXPECT_NE(search_lexicon(2, collect_accept, nullptr, nullptr), 0);
    EXPECT_NE(listing_done, 0);
    EXPECT_EQ(gPolls, 1);
    EXPECT_LT(gWords.size(), 500u);
}

TEST_F(Lexicon, MatchPatternTakesLettersOrMasksPositionByPosition) {
    install_lexicon(0, {"at", "cab", "cat", "cot", "cut", "cute", "dot"});
    install_lexicon(1, {"cat", "cit"});
    const char pattern[] = {'c', 0, 't'};
    uint32_t vowels_au[] = {~0u, 1u << 0 | 1u << ('u' - 'a'), ~0u};
    uint32_t first_d[] = {1u << ('d' - 'a'), ~0u, ~0u};
    struct {
        const char* pattern;
        int16_t length;
        const uint32_t* masks;
        std::vector<std::string> words;
    } cases[] = {
        {pattern, 3, nullptr, {"cat", "cot", "cut", "cit"}},
        {pattern, 3, vowels_au, {"cat", "cut"}},
        {nullptr, 3, first_d, {"dot"}},
        {nullptr, 2, nullptr, {"at"}},
        {"cute", 4, nullptr, {"cute"}},
        {nullptr, 0, nullptr, {}},
    };
    walk_slot(0);
    for (const auto& c : cases) {
        gWords.clear();
        EXPECT_EQ(match_pattern(c.pattern, c.length, collect_accept, c.masks, nullptr, 7), 0);
        EXPECT_EQ(gWords, c.words) << "length " << c.length;
        EXPECT_EQ(current_lexicon, 0);
    }
    EXPECT_EQ(do_cancel, 7);
}

int32_t stop_with_9(const char*, void*) { return 9; }

TEST_F(Lexicon, StoppingCallbacksEndTheWalks) {
    install_lexicon(0, {"at", "cat", "ta"});
    EXPECT_EQ(match_pattern(nullptr, 2, stop_with_9, nullptr, nullptr, 0), 9);
    EXPECT_EQ(search_lexicon(3, stop_with_9, nullptr, nullptr), 1);
}

TEST_F(Lexicon, CrcDrawsItsConstantsOnceFromTheEngineGenerator) {
    EXPECT_EQ(crc("", 0), 0u);
    EXPECT_NE(crc_constants[0], 0u);  // no bytes, but the constants are drawn
    for (uint32_t& c : crc_constants) c = 0;

    RandomSeed = 0x17345168;
    uint32_t expect[16];
    for (uint32_t& c : expect) c = LongRandom();
    RandomSeed = 0x17345168;
    uint32_t h = crc("lexidome", 8);
    EXPECT_EQ(std::vector<uint32_t>(crc_constants, crc_constants + 16),
              std::vector<uint32_t>(expect, expect + 16));
    EXPECT_EQ(crc("lexidome", 8), h);
    EXPECT_NE(crc("lexidomf", 8), h);
    // Bytes are signed: 0x80 adds -128.
    EXPECT_EQ(crc("\x80", 1), crc_constants[0] - 128u);
    EXPECT_EQ(crc("\x01\x02", 2),
              crc_constants[(crc_constants[0] + 1) & 15] + ((crc_constants[0] + 1) >> 4) + 2);

    // Drawn later in the run, the constants (and so the hashes) differ.
    reset_lexicon_state();
    LongRandom();
    EXPECT_NE(crc("lexidome", 8), h);
}

}  // namespace
