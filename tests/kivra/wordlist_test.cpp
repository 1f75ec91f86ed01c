// The word lister's six queries against plain filters over the word list
// (of a small fixture graph and of the game's "wordlist.daw"), anagram
// grouping, stopping, the 15-letter cut and nested walks.
#include <algorithm>
#include <array>
#include <filesystem>
#include <unordered_map>
#include <string>
#include <vector>

#include "kivra/lexidome.h"
#include "kivra/wordlist.h"
#include "kivra_fixture.h"

namespace {

struct Query {
    int mode;
    const char* rack;
    const char* board;
    const char* prefix;
    const char* suffix;
    int min, max;
};

std::string describe(const Query& q) {
    return "mode " + std::to_string(q.mode) + " rack '" + q.rack + "' board '" + q.board + "' prefix '" +
           q.prefix + "' suffix '" + q.suffix + "' " + std::to_string(q.min) + ".." +
           std::to_string(q.max);
}

char gText[kWLDTextSize];
WLD_Query gData;
int gResults;     // result notices received
int gPolls;       // polls received
int gStopAfter;   // answer 1 to the result notice of this number (0 never)
int gStopAtPoll;  // answer 1 to the poll of this number (0 never)

int32_t lister_callback(WLD_Query* data, int32_t hasWord) {
    EXPECT_EQ(data, &gData);
    if (hasWord) return ++gResults == gStopAfter ? 1 : 0;
    return ++gPolls == gStopAtPoll ? 1 : 0;
}

void copy_field(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
}

std::string run(const Query& q) {
    gData = WLD_Query{};
    gData.activeRadio = q.mode;
    gData.minWordLength = q.min;
    gData.maxWordLength = q.max;
    copy_field(gData.yourRackText, sizeof gData.yourRackText, q.rack);
    copy_field(gData.onBoardText, sizeof gData.onBoardText, q.board);
    copy_field(gData.prefixText, sizeof gData.prefixText, q.prefix);
    copy_field(gData.suffixText, sizeof gData.suffixText, q.suffix);
    gText[0] = 0;
    gData.displayText = gData.displayTextEnd = gText;
    gResults = gPolls = 0;
    gKivraHost.WLD_Callback = lister_callback;
    GoDoListing(&gData);
    EXPECT_EQ(gData.displayTextEnd, gText + std::strlen(gText));
    return gText;
}

// ---- The plain filters ---------------------------------------------------------

using Counts = std::array<int, 128>;

Counts count(const std::string& s) {
    Counts c{};
    for (char ch : s) ++c[static_cast<unsigned char>(ch)];
    return c;
}

// A field as the engine reads it: lower case, letters (and '?' when kept),
// at most 15.
std::string field(const char* text, bool keepBlank) {
    std::string out;
    for (const char* p = text; *p && out.size() < 15; ++p) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        if ((c >= 'a' && c <= 'z') || (c == '?' && keepBlank)) out += c;
    }
    return out;
}

// The pattern ('?' any letter) stands in word from position at.
bool fits(const std::string& pattern, const std::string& word, size_t at) {
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != word[at + i]) return false;
    return true;
}

std::string sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

// Groups the qualifying words by their letters; a group is listed from its
// first member (in list order) when first(member) holds, headed by its
// alphagram.
template <class First>
std::string grouped(const std::vector<std::string>& words, const std::vector<bool>& qualifies,
                    First first) {
    std::unordered_map<std::string, std::vector<std::string>> groups;
    std::vector<std::string> heads;
    for (size_t i = 0; i < words.size(); ++i) {
        if (!qualifies[i]) continue;
        auto& g = groups[sorted(words[i])];
        if (g.empty()) heads.push_back(words[i]);
        g.push_back(words[i]);
    }
    std::string out;
    for (const std::string& h : heads) {
        if (!first(h)) continue;
        const auto& g = groups[sorted(h)];
        for (size_t k = 0; k < g.size(); ++k) out += (k == 0 ? sorted(h) : "") + "\n" + g[k] + "\n";
    }
    return out;
}

std::string reference(const std::vector<std::string>& words, const Query& q) {
    const std::string rack = field(q.rack, true), board = field(q.board, false);
    const std::string pre = field(q.prefix, true), suf = field(q.suffix, true);
    auto prefixOk = [&](const std::string& w) { return w.size() >= pre.size() && fits(pre, w, 0); };
    auto suffixOk = [&](const std::string& w) {
        return w.size() >= suf.size() && fits(suf, w, w.size() - suf.size());
    };
    std::vector<bool> ok(words.size());
    switch (q.mode) {
        case 0: {
            Counts r = count(rack), b = count(board), p = count(pre), s = count(suf);
            // Tiles of each letter: rack and board, or the prefix's or the
            // suffix's own when they need more.
            int have[26], must[26];
            for (int k = 0; k < 26; ++k) {
                const int ch = 'a' + k;
                have[k] = std::max({r[ch] + b[ch], p[ch], s[ch]});
                must[k] = b[ch];
            }
            for (size_t i = 0; i < words.size(); ++i) {
                const std::string& w = words[i];
                if (int(w.size()) < q.min || int(w.size()) > q.max || !prefixOk(w) || !suffixOk(w))
                    continue;
                int c[26] = {};
                for (char ch : w) ++c[ch - 'a'];
                int missing = 0;
                bool usesBoard = true;
                for (int k = 0; k < 26; ++k) {
                    if (c[k] > have[k]) missing += c[k] - have[k];
                    if (c[k] < must[k]) usesBoard = false;
                }
                ok[i] = missing <= r['?'] && usesBoard;
            }
            return grouped(words, ok, [](const std::string&) { return true; });
        }
        case 1: {
            Counts r = count(rack);
            for (size_t i = 0; i < words.size(); ++i) {
                Counts c = count(words[i]);
                bool all = words[i].size() == rack.size() + 1;
                for (int ch = 'a'; ch <= 'z'; ++ch) all = all && c[ch] >= r[ch];
                ok[i] = all;
            }
            return grouped(words, ok, [](const std::string&) { return true; });
        }
        case 2:
        case 4:
        case 5: {
            int depth = q.mode == 2 ? std::min(q.max, 9) : q.mode == 5 ? std::min(q.max, 6) : q.max;
            // Only groups whose letters could pass the filter matter.
            const char* needs = q.mode == 2 ? "q" : q.mode == 4 ? "jqxz" : nullptr;
            for (size_t i = 0; i < words.size(); ++i) {
                int n = int(words[i].size());
                ok[i] = n >= q.min && n <= q.max && n <= depth &&
                        (!needs || words[i].find_first_of(needs) != std::string::npos);
            }
            auto qNoU = [](const std::string& w) {
                size_t at = w.find('q');
                return at != std::string::npos && (at + 1 == w.size() || w[at + 1] != 'u');
            };
            auto jqxz = [](const std::string& w) {
                return w.find_first_of("jqxz") != std::string::npos;
            };
            auto vdump = [](const std::string& w) {
                int v = 0, iou = 0;
                for (char c : w) {
                    if (std::strchr("aeiou", c)) ++v;
                    if (std::strchr("iou", c)) ++iou;
                }
                int c = int(w.size()) - v;
                return w.size() <= 6 && (v > c || (v == c && iou >= 3));
            };
            if (q.mode == 2) return grouped(words, ok, qNoU);
            if (q.mode == 4) return grouped(words, ok, jqxz);
            return grouped(words, ok, vdump);
        }
        case 3: {
            std::string out;
            for (const std::string& w : words) {
                if (int(w.size()) > q.max) continue;
                for (int front = 1; front >= 0; --front)
                    for (char c = 'a'; c <= 'z'; ++c) {
                        std::string h = front ? std::string(1, c) + w : w + c;
                        if (prefixOk(h) && suffixOk(h) &&
                            std::binary_search(words.begin(), words.end(), h))
                            out += (front ? "?" + w : w + "?") + "\n" + h + "\n";
                    }
            }
            return out;
        }
    }
    return "";
}

std::vector<std::string>* gInto;
int16_t keep_word(const char* word, int16_t) {
    gInto->emplace_back(word);
    return 0;
}

std::vector<std::string> slot0_words() {
    std::vector<std::string> words;
    gInto = &words;
    lexicon_iterate(keep_word);
    return words;
}

// Words with anagrams, Q with and without U, J/X/Z, vowel dumps and hooks.
const std::vector<std::string> kFixture = {
    "aa",      "aal",     "ae",      "aeon",   "ai",    "aide",  "aie",     "aioli",   "ar",
    "are",     "area",    "arete",   "at",     "ate",   "ax",    "bar",     "bare",    "bat",
    "bate",    "bear",    "beat",    "bra",    "brae",  "cat",   "eat",     "eta",     "ear",
    "era",     "ex",      "jo",      "jot",    "jota",  "oe",    "ouzo",    "qaid",    "qat",
    "qats",    "quart",   "quat",    "quit",   "rat",   "rate",  "re",      "rete",    "suq",
    "ta",      "tae",     "tar",     "tare",   "tea",   "tear",  "tranq",   "xi",      "za",
    "zax",     "zoea",    "zooea",   "eerie",  "aerie", "qanat", "ratines", "retains", "stainer",
    "nastier", "anestri", "retinas", "inerts", "insert"};

class WordLister : public KivraTest {
protected:
    void SetUp() override {
        KivraTest::SetUp();
        reset_wordlist_state();
    }
};

const Query kQueries[] = {
    {0, "aer?", "", "", "", 2, 15},
    {0, "AER?", "", "", "", 3, 3},
    {0, "abrte", "", "", "", 2, 15},
    {0, "abrte", "r", "", "", 2, 15},
    {0, "abrte", "?rr", "", "", 2, 15},  // '?' and a second r among the board letters
    {0, "ate", "b", "", "", 2, 15},      // board letters join the rack
    {0, "??", "", "?e", "", 2, 15},
    {0, "???", "", "", "?s", 2, 15},
    {0, "t", "", "", "are", 2, 15},  // suffix letters count as tiles
    {0, "", "", "", "", 2, 15},
    {0, "aeinrst", "", "", "", 7, 7},
    {0, "aeinrst?", "", "re", "", 5, 9},
    {1, "aeinst", "", "", "", 2, 15},
    {1, "aer", "", "", "", 2, 15},
    {1, "ae?", "", "b", "", 2, 15},  // prefix letters are ignored, not lost
    {1, "", "", "", "", 2, 15},
    {2, "", "", "", "", 2, 15},
    {2, "", "", "", "", 4, 4},
    {3, "", "", "", "", 2, 15},
    {3, "", "", "?e", "", 2, 15},
    {3, "", "", "", "t?", 2, 3},
    {4, "", "", "", "", 2, 15},
    {4, "", "", "", "", 3, 3},
    {5, "", "", "", "", 2, 15},
    {5, "", "", "", "", 5, 15},
};

TEST_F(WordLister, EveryModeListsWhatAPlainFilterFindsInAFixture) {
    install_lexicon(0, kFixture);
    std::vector<std::string> words = slot0_words();
    int listed = 0;
    for (const Query& q : kQueries) {
        std::string got = run(q);
        listed += !got.empty();
        EXPECT_EQ(got, reference(words, q)) << describe(q);
    }
    EXPECT_GE(listed, 21);  // all but the empty racks and the too-long vowel dumps
}

TEST_F(WordLister, EveryModeListsWhatAPlainFilterFindsInTheGameWordList) {
    const std::string dat = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat";
    if (!std::filesystem::exists(dat + "/wordlist.daw")) GTEST_SKIP() << "no word graph in " << dat;
    KivraSetDataFolder(dat.c_str());
    lexicons[0].dawg = read_dawg("wordlist.daw", &lexicons[0].root_node);
    ASSERT_NE(lexicons[0].dawg, nullptr);
    std::vector<std::string> words = slot0_words();
    const Query queries[] = {
        {0, "retains", "", "", "", 2, 15}, {0, "qu?zi", "z", "", "", 2, 15},
        {0, "st??", "", "?e", "s", 4, 6},  {1, "aeinst", "", "", "", 2, 15},
        {1, "sat?", "", "", "", 2, 15},    {2, "", "", "", "", 2, 6},
        {3, "", "", "ex", "", 2, 5},       {3, "", "", "", "?z", 2, 4},
        {4, "", "", "", "", 2, 4},         {5, "", "", "", "", 4, 15},
    };
    for (const Query& q : queries) {
        std::string got = run(q);
        EXPECT_FALSE(got.empty()) << describe(q);
        EXPECT_EQ(got, reference(words, q)) << describe(q);
    }
}

TEST_F(WordLister, AnagramsComeTogetherUnderTheAlphagramOfTheFirst) {
    install_lexicon(0, kFixture);
    // Each group once, in the order of its first member; the alphagram only
    // beside that member.
    EXPECT_EQ(run({0, "aer?", "", "", "", 3, 3}),
              "aei\naie\n"
              "aer\nare\n\near\n\nera\n"
              "aet\nate\n\neat\n\neta\n\ntae\n\ntea\n"
              "abr\nbar\n\nbra\n"
              "art\nrat\n\ntar\n");
    // A group whose first member fails the suffix is headed by the next one.
    EXPECT_EQ(run({0, "aer", "", "", "r", 3, 3}), "aer\near\n");
    // Bingos: all six tiles and one letter more, grouped.
    EXPECT_EQ(run({1, "aeinst", "", "", "", 2, 15}),
              "aeinrst\nanestri\n\nnastier\n\nratines\n\nretains\n\nretinas\n\nstainer\n");
}

TEST_F(WordLister, FiltersPickTheirWords) {
    install_lexicon(0, kFixture);
    std::string q = run({2, "", "", "", "", 2, 15});
    EXPECT_NE(q.find("\nqat\n"), std::string::npos);
    EXPECT_NE(q.find("\nsuq\n"), std::string::npos);  // a final q
    EXPECT_NE(q.find("\ntranq\n"), std::string::npos);
    EXPECT_EQ(q.find("\nquit\n"), std::string::npos);
    EXPECT_EQ(q.find("\nquat\n"), std::string::npos);  // the first q decides
    EXPECT_EQ(run({5, "", "", "", "", 2, 15}).find("ratines"), std::string::npos);
    EXPECT_EQ(run({5, "", "", "", "", 7, 15}), "");  // never seven letters
    EXPECT_NE(run({3, "", "", "", "", 2, 2}).find("?at\nbat\n?at\ncat\n?at\neat\n"), std::string::npos);
}

TEST_F(WordLister, StopsAtTheFirstNonzeroAnswer) {
    install_lexicon(0, kFixture);
    for (int mode : {0, 1, 2, 3, 4, 5}) {
        const Query q = {mode, mode == 1 ? "aeinst" : "aeinrst??", "", "", "", 2, 15};
        gStopAfter = 0;
        gStopAtPoll = 0;
        std::string all = run(q);
        int entries = gResults;
        ASSERT_GT(entries, 2) << mode;
        gStopAfter = 2;  // the second result notice answers stop
        std::string two = run(q);
        EXPECT_EQ(gResults, 2) << mode;
        EXPECT_EQ(all.compare(0, two.size(), two), 0) << mode;
        EXPECT_EQ(std::count(two.begin(), two.end(), '\n'), 4) << mode;
        gStopAfter = 0;
        gStopAtPoll = 1;
        if (mode <= 1) {  // the rack walk polls at its first letter
            EXPECT_EQ(run(q), "") << mode;
            EXPECT_EQ(gPolls, 1) << mode;
            EXPECT_EQ(gResults, 0) << mode;
            EXPECT_NE(listing_done, 0);
        }
        gStopAtPoll = 0;
    }
    // The lexicon searches poll every 500 nodes: a graph of 702 nodes.
    std::vector<std::string> pairs;
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b) pairs.push_back({a, b});
    reset_lexicon_state();  // gives the fixture's graph back
    install_lexicon(0, pairs);
    gStopAtPoll = 1;
    std::string some = run({4, "", "", "", "", 2, 15});
    EXPECT_EQ(gPolls, 1);
    EXPECT_GT(gResults, 0);
    EXPECT_LT(gResults, 26 * 4 + 4 * 26);
    EXPECT_EQ(std::count(some.begin(), some.end(), '\n'), 2 * gResults);
    gStopAtPoll = 0;
}

TEST_F(WordLister, FieldsAreCutAtFifteenLettersAndBoardBlanksDropped) {
    install_lexicon(0, {"aa", "ab", "az", "ba", "za"});
    // 16 letters: the z comes too late.
    EXPECT_EQ(run({0, "aaaaaaaaaaaaaaaz", "", "", "", 2, 15}), "aa\naa\n");
    EXPECT_STREQ(may_string, "aaaaaaaaaaaaaaa");
    EXPECT_EQ(may_use['z'], 0);
    // A hundred characters in each box reach no further than 15 letters.
    std::string hundred(100, 'b');
    Query q = {0, hundred.c_str(), hundred.c_str(), hundred.c_str(), hundred.c_str(), 2, 15};
    run(q);
    EXPECT_EQ(std::strlen(may_string), 15u);
    EXPECT_EQ(std::strlen(must_string), 15u);
    EXPECT_EQ(std::strlen(prefix), 14u);  // the field itself holds 14
    // '?' on the board stands for nothing; other characters are dropped too.
    EXPECT_EQ(run({0, "ab", "?b", "", "", 2, 15}), "ab\nab\n\nba\n");
    EXPECT_STREQ(must_string, "b");
    EXPECT_EQ(run({0, "a1-b\x80", "", "", "", 2, 15}), "ab\nab\n\nba\n");
}

TEST_F(WordLister, AFullTextEndsTheListing) {
    install_lexicon(0, kFixture);
    gData = WLD_Query{};
    gData.activeRadio = 4;
    gData.minWordLength = 2;
    gData.maxWordLength = 15;
    std::memset(gText, 'x', sizeof gText);
    gData.displayText = gText;
    gData.displayTextEnd = gText + kWLDTextSize - 8;  // room for "ax\nax\n" and its zero
    *gData.displayTextEnd = 0;
    gResults = gPolls = 0;
    gStopAfter = gStopAtPoll = 0;
    gKivraHost.WLD_Callback = lister_callback;
    GoDoListing(&gData);
    EXPECT_EQ(gResults, 1);
    EXPECT_STREQ(gText + kWLDTextSize - 8, "ax\nax\n");
    EXPECT_EQ(gData.displayTextEnd, gText + kWLDTextSize - 2);
    EXPECT_NE(listing_done, 0);
}

// A callback that walks again (or leaves the walk state elsewhere) does not
// move the walk it runs in.
int16_t ignore_word(const char*, int16_t) { return 0; }
std::vector<std::string> gOuter;
int32_t walk_again(const char* word, void*) {
    gOuter.emplace_back(word);
    lexicon_iterate(ignore_word);  // leaves the walk state at the first empty slot
    char out[64];
    get_continuation(out, "a", 0);
    return 0;
}
int16_t anagram_again(const char* word, int16_t) {
    gOuter.emplace_back(word);
    lexicon_iterate(ignore_word);
    return 0;
}

TEST_F(WordLister, NestedWalksLeaveTheOuterWalkAlone) {
    install_lexicon(0, {"at", "ate", "eat", "tea"});
    install_lexicon(1, {"at", "ta", "tae"});
    gKivraHost.WLD_Callback = nullptr;
    gOuter.clear();
    EXPECT_EQ(search_lexicon(15, walk_again, nullptr, nullptr), 0);
    EXPECT_EQ(gOuter, (std::vector<std::string>{"at", "ate", "eat", "tea", "ta", "tae"}));
    gOuter.clear();
    make_tray("aet");
    anagram(anagram_again);
    EXPECT_EQ(gOuter, (std::vector<std::string>{"at", "ate", "eat", "tea", "ta", "tae"}));
    // Two slots, each word listed from the first that holds it.
    gKivraHost.WLD_Callback = lister_callback;
    EXPECT_EQ(run({0, "aet", "", "", "", 2, 15}), "at\nat\n\nta\naet\nate\n\neat\n\ntea\n\ntae\n");
}

}  // namespace
