// Positional evaluation, checked term by term through the term lists, and
// the pattern-learning routines.
//
// Whole term lists pinned below come from a separate calculation over
// multisets (the same one as the leave tests), and the single terms from
// their tables by hand.
#include <utility>

#include "leave_fixture.h"

namespace {

using Terms = std::vector<std::pair<int, int>>;

class Patterns : public LeaveTest {
protected:
    Terms terms_of(move_struct m, int32_t* total = nullptr) {
        int16_t ids[512], values[512];
        std::fill(std::begin(ids), std::end(ids), int16_t{99});
        int32_t v = pattern_match(&m, ids, values);
        if (total) *total = v;
        Terms out;
        int i = 0;
        for (; ids[i] != 0 && i < 511; ++i) out.emplace_back(ids[i], values[i]);
        EXPECT_EQ(values[i], 0);
        return out;
    }
    static const int* find(const Terms& t, int id) {
        for (const auto& [k, v] : t)
            if (k == id) return &v;
        return nullptr;
    }
};

move_struct exchange_of(const char* tiles) {
    move_struct m{};
    std::strcpy(m.word, tiles);
    return m;
}

TEST_F(Patterns, ExchangesOnTheEmptyBoardListEveryTermInOrder) {
    struct {
        const char* given;
        Terms expect;
        int32_t total;
    } cases[] = {
        {"",  // the pass keeps the whole rack
         {{-32, 0},  {-1, 419},  {-2, 0},  {-6, -4},   {-10, -3},  {-14, -7}, {-19, -3}, {-23, -3},
          {-24, 0},  {-25, -3},  {3, 46},  {11, 463},  {33, 416},  {40, 144}, {41, 129}, {47, 117},
          {49, 391}, {63, -100}, {84, 10}, {101, 130}, {105, 794}, {109, -40}},
         2896},
        {"aeinrst", {{-32, 0}, {-1, 0}, {-2, 134}}, 134},
        {"st",
         {{-32, 0},
          {-1, 61},
          {-2, 38},
          {-6, -4},
          {-10, -3},
          {-14, -7},
          {-19, -3},
          {-23, -3},
          {3, 46},
          {33, 416},
          {40, 144},
          {47, 117},
          {63, -100},
          {84, 10},
          {101, 130}},
         842},
    };
    for (const auto& c : cases) {
        set_game(empty_rows(), "aeinrst");
        int32_t total = 0;
        Terms t = terms_of(exchange_of(c.given), &total);
        EXPECT_EQ(t, c.expect) << '"' << c.given << '"';
        EXPECT_EQ(total, c.total) << '"' << c.given << '"';
        EXPECT_EQ(find(t, TERM_VOWEL_PLACEMENT), nullptr);
    }
}

// The rack pattern identifiers are the pattern_base indices of the strings.
TEST_F(Patterns, RackPatternIdentifiersNameTheirStrings) {
    struct {
        int id;
        const char* letters;
    } cases[] = {{3, "a"}, {11, "aeit"}, {49, "est"}, {105, "s"}, {109, "t"}};
    for (const auto& c : cases) EXPECT_STREQ(pattern_strings + pattern_base[c.id].string, c.letters);
}

TEST_F(Patterns, VowelsNextToOpenPremiumSquaresArePenalised) {
    Rows centre = rows_with(empty_rows(), 8, 8, "it");
    struct {
        const char* name;
        Rows rows;
        const char* word;
        int row, column;
        int penalty;  // 0: no term
    } cases[] = {
        // u below the triple word square (1, 1): before 0, bonus 3, u = 80.
        {"u under an open triple", centre, "up", 2, 1, -80},
        {"the square beyond is taken", rows_with(centre, 3, 1, "e"), "up", 2, 1, 0},
        // a above the triple word square (15, 1): before 1, bonus 3, a = 50.
        {"a over an open triple", centre, "ax", 14, 1, -50},
        // (8, 1) is a triple word square but (7, 1) beyond it holds a tile.
        {"two lines away is taken", rows_with(centre, 7, 1, "e"), "us", 9, 1, 0},
        // Down column 2 from row 1: the lines before and after are columns 1
        // and 3. The e at (1, 2) has the triple word square (1, 1) before it:
        // before 0, bonus 3, e = 5; (1, 3) after it is a plain square.
        {"down view", centre, "ex", 15 + 2, 1, -5},
    };
    for (const auto& c : cases) {
        set_game(c.rows, "aeipsux");
        Terms t = terms_of(placement(c.word, c.row, c.column));
        const int* v = find(t, TERM_VOWEL_PLACEMENT);
        if (c.penalty == 0) {
            EXPECT_EQ(v, nullptr) << c.name;
        } else {
            ASSERT_NE(v, nullptr) << c.name;
            EXPECT_EQ(*v, c.penalty) << c.name;
        }
    }
}

TEST_F(Patterns, QTermsFollowTheUnseenUs) {
    // Two u's on the board leave two unseen. "bad" is laid, "eqrs" kept: three
    // to draw, q without u: ulessq_value[3][2].
    set_game(rows_with(empty_rows(), 8, 7, "uu"), "abdeqrs");
    Terms t = terms_of(placement("bad", 1, 1));
    ASSERT_NE(find(t, TERM_Q_WITHOUT_U), nullptr);
    EXPECT_EQ(*find(t, TERM_Q_WITHOUT_U), -322);
    EXPECT_EQ(find(t, TERM_Q_WITH_U), nullptr);

    // Keeping a u while the q is unseen: (k (qu - ulessq_value[4][n_u]) + n/2) / n
    // with k = 3, n = 93 - 2 = 91 unseen, one u unseen: (3 x (1702 + 912) + 45) / 91.
    set_game(rows_with(empty_rows(), 8, 7, "uu"), "abdersu");
    t = terms_of(placement("bad", 1, 1));
    ASSERT_NE(find(t, TERM_Q_WITH_U), nullptr);
    EXPECT_EQ(*find(t, TERM_Q_WITH_U), (3 * (1702 + 912) + 45) / 91);
    EXPECT_EQ(find(t, TERM_Q_WITHOUT_U), nullptr);
}

TEST_F(Patterns, TimingCountsTheUnseenTilesAfterTheDraw) {
    struct {
        int unseen;
        bool place;  // the 7-tile play, else a pass
        int value;
    } cases[] = {
        {20, true, 100},   // 13 after drawing 7: 2100 - 2000
        {16, true, -200},  // 9 after drawing 7: 1800 - 2000
        {12, false, 0},    // a pass draws nothing: entry 5, 2000 - 2000
        {17, false, 0},    // 17: no term
        {14, true, 0},     // 7 after drawing 7: no term
    };
    const std::string extra = "eeeeeeeeeennnnnnnnnnoooo";
    for (const auto& c : cases) {
        std::string set = "it" + std::string("bcdfghj") + extra.substr(0, c.unseen);
        set_game(rows_with(empty_rows(), 8, 8, "it"), "bcdfghj", "", set.c_str());
        Terms t = terms_of(c.place ? placement("bcdfghj", 1, 1) : exchange_of(""));
        const int* v = find(t, TERM_TIMING);
        bool listed = c.unseen == 20 || c.unseen == 16 || c.unseen == 12;
        ASSERT_EQ(v != nullptr, listed) << c.unseen;
        if (v) {
            EXPECT_EQ(*v, c.value) << c.unseen;
        }
    }
}

TEST_F(Patterns, PatternMatchLeavesThePositionAsItWas) {
    set_game(rows_with(empty_rows(), 8, 6, "quit"), "?aeinrs");
    char boardBefore[32][17];
    int16_t valuesBefore[32][17];
    std::memcpy(boardBefore, board, sizeof board);
    std::memcpy(valuesBefore, square_value, sizeof square_value);
    std::string rackBefore = pro_rack;
    int16_t passBefore = passturn;
    for (move_struct m :
         {placement("sane", 9, 6), placement("rain", 16 + 10, 5), exchange_of("?a"), exchange_of("")}) {
        pattern_match(&m, nullptr, nullptr);
        EXPECT_EQ(std::memcmp(boardBefore, board, sizeof board), 0) << m.word;
        EXPECT_EQ(std::memcmp(valuesBefore, square_value, sizeof square_value), 0) << m.word;
        EXPECT_EQ(rackBefore, pro_rack) << m.word;
        EXPECT_EQ(passturn, passBefore) << m.word;
        for (char c : std::string("?aeinrs")) EXPECT_EQ(tray[static_cast<uint8_t>(c)], 1) << m.word << c;
    }
}

// The shipped tables hold no positional patterns; these are made up to show
// how a positional record is matched.
class PositionalPatterns : public Patterns {
protected:
    void SetUp() override {
        Patterns::SetUp();
        std::memset(records_, 0, sizeof records_);
        // letters: "e" at 0, "qu" at 2, "q" at 5, "x" at 7.
        std::memcpy(letters_, "e\0qu\0q\0x\0", 9);
        pattern_strings = letters_;
        experience = records_;
        pattern_base = edges_;
    }
    // Anchor entries at odd indices, each followed by one chained edge.
    void set_patterns(std::vector<std::pair<PAT_EDGE, PAT_EDGE>> list, std::vector<int> values) {
        std::memset(edges_, 0, sizeof edges_);
        int16_t i = 1;
        for (size_t k = 0; k < list.size(); ++k, i += 2) {
            edges_[i] = list[k].first;
            edges_[i].next = static_cast<int16_t>(i + 1);
            edges_[i].pattern = static_cast<int16_t>(k + 1);
            edges_[i + 1] = list[k].second;
            records_[k + 1].value = values[k];
        }
        pattern_base_length = i;
    }
    Terms match(int16_t positionOnly) {
        int16_t ids[64], values[64];
        positional_pattern_match(ids, values, positionOnly);
        Terms out;
        for (int i = 0; ids[i]; ++i) out.emplace_back(ids[i], values[i]);
        return out;
    }

    char letters_[16];
    EXPERIENCE records_[16];
    PAT_EDGE edges_[32];
};

PAT_EDGE anchor(int16_t string, int8_t row, int8_t col) { return PAT_EDGE{0, string, 0, row, col}; }
PAT_EDGE offset(int8_t row, int8_t col) { return PAT_EDGE{0, 0, 0, row, col}; }

TEST_F(PositionalPatterns, BlankAnchorsMoveTowardZeroAndQAnchorsHalve) {
    Rows rows = rows_with(empty_rows(), 8, 8, "Eiq");
    rows = rows_with(rows, 8, 15, "x");
    set_game(rows, "abc");
    struct {
        PAT_EDGE anchorEdge, chain;
        int value;
        int expect;  // -1: no match
    } cases[] = {
        {anchor(0, 8, 8), offset(1, 0), 150, 0},      // blank e: 150 - 2 x 100, floored at 0
        {anchor(0, 8, 8), offset(1, 0), 250, 50},     // 250 - 200
        {anchor(0, 8, 8), offset(1, 0), -150, 0},     // -150 + 200, capped at 0
        {anchor(0, 8, 8), offset(1, 0), -250, -50},   // -250 + 200
        {anchor(2, 8, 10), offset(-1, 0), 301, 150},  // q in "qu": halved
        {anchor(5, 8, 10), offset(-1, 0), 301, 301},  // q alone: as it stands
        {anchor(0, 8, 8), offset(0, 1), 500, -1},     // the square right of it holds the i
        {anchor(2, 8, 9), offset(1, 0), 500, -1},     // i is not in "qu"
        {anchor(7, 8, 15), offset(0, 1), 500, -1},    // column 16 is off the board
        {anchor(7, 8, 15), offset(0, -20), 500, -1},  // far off the board
        {anchor(7, 8, 15), offset(-8, 0), 500, -1},   // row 0 is off the board
        {anchor(7, 8, 15), offset(7, 0), 500, 500},   // (15, 15) is empty
        {anchor(7, 8, 15), offset(8, 0), 500, -1},    // row 16 is the other view
    };
    for (const auto& c : cases) {
        set_patterns({{c.anchorEdge, c.chain}}, {c.value});
        Terms t = match(1);
        if (c.expect == -1) {
            EXPECT_TRUE(t.empty()) << c.value;
        } else {
            EXPECT_EQ(t, (Terms{{1, c.expect}})) << c.value;
        }
    }
}

TEST_F(PositionalPatterns, RackPatternsNeedEveryLetterAndAreSkippedForPositionOnly) {
    set_game(rows_with(empty_rows(), 8, 8, "it"), "qux");
    std::memset(edges_, 0, sizeof edges_);
    edges_[1] = PAT_EDGE{0, 2, 1, 0, 0};  // "qu"
    edges_[2] = PAT_EDGE{0, 5, 2, 0, 0};  // "q"
    edges_[3] = PAT_EDGE{0, 0, 3, 0, 0};  // "e": not on the rack
    pattern_base_length = 4;
    records_[1].value = 1702;
    records_[2].value = -1150;
    records_[3].value = 416;
    make_tray(pro_rack);
    EXPECT_EQ(match(0), (Terms{{1, 1702}, {2, -1150}}));
    EXPECT_TRUE(match(1).empty());
    EXPECT_EQ(tray['q'], 1);
    EXPECT_EQ(tray['u'], 1);
}

TEST(PatternLearning, EvaluatePatternShrinksNoisyMeansTowardZero) {
    auto record = [](double each, double spread, int count) {
        // count outcomes, half at each + spread and half at each - spread
        EXPERIENCE e{};
        for (int i = 0; i < count; ++i) {
            double x = each + (i % 2 ? spread : -spread);
            e.sum += x;
            e.sos += x * x;
            ++e.count;
        }
        e.value = 12345;
        return e;
    };
    struct {
        EXPERIENCE e;
        int32_t expect;
    } cases[] = {
        {record(500, 100, 19), 0},                                // too few observations
        {record(500, 100, 20), 500},                              // standard error 100 / sqrt(20) = 22.4
        {record(500, 400, 20), 410},                              // error 89.4: 500 - 89.4
        {record(-500, 400, 20), -410}, {record(50, 400, 20), 0},  // the error swallows the mean
        {record(7.7, 0, 20), 7},  // all alike; rounding leaves the variance a hair below 0
    };
    for (auto& c : cases) {
        evaluate_pattern(&c.e);
        EXPECT_EQ(c.e.value, c.expect) << c.e.sum / c.e.count;
    }
    evaluate_pattern(nullptr);
}

TEST(PatternLearning, LocSqrtTakesFiveNewtonSteps) {
    EXPECT_DOUBLE_EQ(loc_sqrt(100.0), 10.0);
    EXPECT_NEAR(loc_sqrt(2.0), 1.41421356, 1e-8);
    EXPECT_NEAR(loc_sqrt(0.25), 0.5, 1e-6);
    EXPECT_NEAR(loc_sqrt(0.0), 1.0 / 32, 1e-12);  // halves from 1.0 five times
    EXPECT_EXIT(loc_sqrt(-1.0), ::testing::ExitedWithCode(3),
                "Assertion failed: val >= 0.0, file KIVRA.PATTERNS");
}

TEST_F(Patterns, TermListHelpers) {
    const int16_t ids[] = {-32, 20000, -1, 3, 105, 0};
    const int16_t values[] = {1, 2, 4, 8, 16, 0};
    EXPECT_EQ(pattern_sum(ids, values, 0), 31);
    EXPECT_EQ(pattern_sum(ids, values, 1), 1 + 4 + 8 + 16);  // 20000 is no rack term
    EXPECT_EQ(is_rack_pattern(-3), 1);
    EXPECT_EQ(is_rack_pattern(105), 1);
    EXPECT_EQ(is_rack_pattern(pattern_base_length), 0);
    EXPECT_EQ(positional_pattern(105), 0);
    EXPECT_EQ(positional_pattern(0), 0);
    EXPECT_EXIT(pattern_sum(ids, nullptr, 0), ::testing::ExitedWithCode(3),
                "Assertion failed: values, file KIVRA.PATTERNS");
}

}  // namespace
