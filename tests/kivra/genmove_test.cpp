// The move generator's binding rules on small boards, and the scorers' rules.
#include <algorithm>
#include <map>
#include <set>

#include "position_fixture.h"

namespace {

class Generator : public EngineTest {};

std::vector<Placement> placements(const std::vector<move_struct>& moves) {
    std::vector<Placement> out;
    for (const move_struct& m : moves) out.push_back(Placement{m.row, m.column, m.word, 0});
    return out;
}

TEST_F(Generator, DeliversInTheBindingOrder) {
    install_lexicon(0, {"at", "ta", "tat", "eat", "tea", "ate", "eta"});
    std::vector<std::string> rows = empty_rows();
    rows[7][7] = 't';
    // Lines in order; at each anchor the words starting there, then those with
    // left parts; letters in graph order.
    std::vector<Placement> expect = {
        {8, 7, "at", 0},   {8, 7, "ate", 0},  {8, 7, "eta", 0}, {8, 6, "eat", 0},
        {8, 8, "ta", 0},   {8, 8, "tea", 0},  {23, 7, "at", 0}, {23, 7, "ate", 0},
        {23, 7, "eta", 0}, {23, 6, "eat", 0}, {23, 8, "ta", 0}, {23, 8, "tea", 0},
    };
    EXPECT_EQ(placements(generate(rows, "ae")), expect);
}

TEST_F(Generator, EmptyBoardPlacesEveryWordThroughTheCentreOfRowEight) {
    install_lexicon(0, {"stare", "tears", "at", "sea"});
    std::vector<move_struct> moves = generate(empty_rows(), "aerst");
    std::map<std::string, std::vector<int>> columns;
    for (const move_struct& m : moves) {
        EXPECT_EQ(m.row, 8);
        int len = static_cast<int>(std::strlen(m.word));
        EXPECT_LE(m.column, 8);
        EXPECT_GE(m.column + len - 1, 8);
        columns[m.word].push_back(m.column);
    }
    EXPECT_EQ(columns["stare"], (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(columns["at"], (std::vector<int>{7, 8}));
    EXPECT_EQ(moves.size(), 5u + 5u + 2u + 3u);
    // The empty board counts every rack as seven tiles: a short rack played
    // whole does not go out there.
    for (const move_struct& m : generate(empty_rows(), "sea")) {
        EXPECT_EQ(m.out, 0) << placement_of(m);
    }
    moves = generate(empty_rows(), "aerst");
    // A vowel beside a premium square of rows 7 and 9 costs a hundredth.
    for (const move_struct& m : moves) {
        if (std::string(m.word) == "at") {
            EXPECT_EQ(m.position, m.column == 7 ? -1 : 0);
        }
    }
}

TEST_F(Generator, UsesARealTileBeforeTheBlank) {
    install_lexicon(0, {"aa", "ab"});
    std::vector<move_struct> moves = generate(empty_rows(), "a?");
    std::vector<Placement> expect = {
        {8, 7, "aa", 200}, {8, 8, "aa", 200}, {8, 7, "ab", 200}, {8, 8, "ab", 200}};
    std::vector<Placement> got;
    for (const move_struct& m : moves) got.push_back(placement_of(m));
    EXPECT_EQ(got, expect);
}

TEST_F(Generator, AOneTilePlayTouchingBothWaysComesFromEachView) {
    install_lexicon(0, {"at", "ta"});
    std::vector<std::string> rows = empty_rows();
    rows[7][7] = 't';
    rows[8][8] = 't';
    std::set<Placement> got;
    for (const move_struct& m : generate(rows, "a")) got.insert(Placement{m.row, m.column, m.word, 0});
    // An a at (8,9) or (9,8) makes a word both ways and comes once per view.
    std::set<Placement> expect = {
        {8, 7, "at", 0},  {8, 8, "ta", 0},  {9, 8, "at", 0},  {9, 9, "ta", 0},
        {23, 7, "at", 0}, {23, 8, "ta", 0}, {24, 8, "at", 0}, {24, 9, "ta", 0},
    };
    EXPECT_EQ(got, expect);
}

TEST_F(Generator, SwitchedLexiconsGenerateFromTheCommonListOnly) {
    install_lexicon(0, {"at", "ta", "tat", "eat", "tea", "ate", "eta"});
    install_lexicon(2, {"at", "eat"});
    std::vector<std::string> rows = empty_rows();
    rows[7][7] = 't';
    switch_lexicons();
    std::set<std::string> words;
    for (const move_struct& m : generate(rows, "ae")) words.insert(m.word);
    switch_lexicons();
    EXPECT_EQ(words, (std::set<std::string>{"at", "eat"}));
    EXPECT_EQ(generate(rows, "ae").size(), 12u);
}

TEST_F(Generator, EachWordComesOnceFromItsFirstSlot) {
    // Every letter fits above the a; with the list in two slots each cross
    // check collects 52 letters.
    std::vector<std::string> words;
    for (char c = 'a'; c <= 'z'; ++c) words.push_back(std::string(1, c) + "a");
    install_lexicon(0, words);
    install_lexicon(1, words);
    std::vector<std::string> rows = empty_rows();
    rows[7][7] = 'a';
    std::vector<move_struct> moves = generate(rows, "?");
    std::set<Placement> unique;
    for (const move_struct& m : moves)
        EXPECT_TRUE(unique.insert(placement_of(m)).second) << placement_of(m);
    // In each view: the 26 words ending on the a, and "aa" starting on it.
    EXPECT_EQ(moves.size(), 54u);
}

TEST_F(Generator, LineZeroNeverYieldsMoves) {
    install_lexicon(0, {"at", "ta", "tat", "eat", "tea", "ate", "eta"});
    std::vector<std::string> rows = empty_rows();
    rows[7][7] = 't';
    size_t without = generate(rows, "ae").size();
    board[0][1] = 'e';
    board[0][2] = 'a';
    std::vector<move_struct> moves;
    gDelivered = &moves;
    genmoves(keep_move);
    EXPECT_EQ(moves.size(), without);
    for (const move_struct& m : moves) EXPECT_GT(m.row, 0);
    // A board empty but for an exchange's tiles is not the empty board, and has
    // no line with material: nothing is generated.
    std::memset(board, 0, sizeof board);
    board[0][1] = 'e';
    moves.clear();
    genmoves(keep_move);
    EXPECT_TRUE(moves.empty());
}

TEST_F(Generator, CrossCheckTableHoldsEveryLinesSets) {
    install_lexicon(0, {"at", "ta", "tat"});
    std::vector<std::string> rows = empty_rows();
    rows[7][7] = 't';
    rows[9][7] = 't';
    set_position(rows, "");
    copy_position();
    c_crosscheck();
    const uint32_t all = (1u << 26) - 1, a = 1u << 0, t = 1u << ('t' - 'a');
    struct Case {
        int line, column;
        uint32_t set;
    } cases[] = {
        {8, 8, t},   {23, 8, t},   // the tiles themselves
        {7, 8, a},   {11, 8, a},   // above and below the column's run
        {9, 8, a},                 // between the t's: only "tat"
        {24, 8, a},  {22, 8, a},   // beside the t across: "ta" and "at"
        {1, 1, all}, {8, 7, all},  // no perpendicular neighbour
    };
    for (const Case& c : cases)
        EXPECT_EQ(crosscheck[c.line][c.column], c.set) << c.line << "," << c.column;
}

TEST_F(Generator, WordMultipliersLookAtTheBoardSquaresOnly) {
    struct Case {
        int16_t line;
        std::vector<int> covered;  // columns holding tiles
        int16_t none;
    } cases[] = {
        {6, {}, -1},                       // no word premium in row 6
        {1, {}, 0},                        // triple words at columns 1, 8 and 15
        {1, {1, 8, 15}, -1},               // all of them covered
        {1, {1, 8}, 0},      {23, {}, 0},  // column 8 holds the centre
    };
    for (const Case& c : cases) {
        std::memset(board, 0, sizeof board);
        for (int j : c.covered) board[c.line][j] = 'e';
        EXPECT_EQ(no_multipliers(c.line), c.none) << "line " << c.line;
    }
}

TEST_F(Generator, IncrementalRepliesAreTheRepliesNearTheMove) {
    install_lexicon(0, {"at",   "ta",  "tat", "eat",  "tea",  "ate",  "eta",  "tae",  "ae",
                        "ea",   "et",  "te",  "teat", "tate", "etat", "ates", "eats", "teas",
                        "seat", "sat", "set", "sea",  "es",   "as",   "st"});
    std::vector<std::string> rows = empty_rows();
    rows[7] = ".....tea.......";
    rows[8] = ".......t.......";
    std::vector<move_struct> first = generate(rows, "eats");
    ASSERT_FALSE(first.empty());
    for (const move_struct& m : first) expect_incremental_replies(m, "aest", "");
    EXPECT_EQ(board[8][6], 't');
    EXPECT_EQ(board[9][7], 0);
}

class Scoring : public EngineTest {};

TEST_F(Scoring, HandCheckedScores) {
    struct Case {
        const char* word;
        int8_t row, column;
        const char* rack;
        int32_t score;
        const char* leave;
    } cases[] = {
        {"cat", 8, 7, "catsxyz", 1000, "sxyz"},  // (3+1+1) x 2
        {"retains", 8, 2, "aeinrst", 6600, ""},  // DL on the e, DW, 50 for seven
        {"retain", 8, 3, "aeinrt", 1400, ""},    // six tiles going out: no bonus
        {"rEtain", 8, 3, "?ainrt", 1000, ""},    // the blank on the e's double letter
        {"cat", 23, 7, "act", 1000, ""},         // down through the centre
    };
    for (const Case& c : cases) {
        gLexidome = LexidomeEngineRecord{};
        set_position(empty_rows(), c.rack);
        copy_position();
        move_struct m{};
        for (int i = 0; c.word[i]; ++i) m.word[i] = static_cast<char>(std::tolower(c.word[i]));
        m.row = c.row;
        m.column = c.column;
        char leave[8] = "garbage";
        EXPECT_EQ(score(&m, c.rack, leave), c.score) << c.word;
        EXPECT_STREQ(leave, c.leave) << c.word;
    }
}

TEST_F(Scoring, BlanksGoWhereTheyCostLeast) {
    // Row 1 across from column 1: a t on the triple word, an e on the double
    // letter at column 4 that also makes a cross word with the e below it.
    std::vector<std::string> rows = empty_rows();
    rows[1][3] = 'e';
    set_position(rows, "t?ee");
    copy_position();
    // "tete": t(1) e(2) t(3) e(4); cross "ee" down column 4.
    move_struct m{};
    std::strcpy(m.word, "tete");
    m.row = 1;
    m.column = 1;
    int32_t with_blank_t = score(&m, "t?ee", nullptr);
    // Weights: t at 1: 1 x 3; t at 3: 1 x 3. The blank takes the first t.
    EXPECT_EQ(kivraX1, 1);
    EXPECT_EQ(kivraY1, 1);
    EXPECT_EQ(with_blank_t, 100 * ((0 + 1 + 1 + 2 * 1) * 3 + (1 + 2 * 1) * 1));
    // A blank e rather goes to column 2 than to the double letter with the cross word.
    int32_t with_blank_e = score(&m, "tt?e", nullptr);
    EXPECT_EQ(kivraY1, 2);
    EXPECT_EQ(with_blank_e, 100 * ((1 + 0 + 1 + 2 * 1) * 3 + (1 + 2 * 1) * 1));
    // Two blanks for one letter take the two cheapest of its squares.
    int32_t two = score(&m, "??ee", nullptr);
    EXPECT_EQ(kivraX2, 1);
    EXPECT_EQ(kivraY1, 1);
    EXPECT_EQ(kivraY2, 3);
    EXPECT_EQ(two, 100 * ((0 + 1 + 0 + 2 * 1) * 3 + (1 + 2 * 1) * 1));
}

TEST_F(Scoring, PlayersBlanksScoreZeroWhereTheyLie) {
    set_position(empty_rows(), "a?");
    copy_position();
    move_struct m{};
    std::strcpy(m.word, "aa");
    m.row = 8;
    m.column = 4;                              // the double letter at column 4
    EXPECT_EQ(score(&m, "a?", nullptr), 200);  // the blank on column 5
    gLexidome.board[3][7].wasABlank = 1;       // the player put it on column 4
    score_players_move(&m);
    EXPECT_EQ(m.score, 100);
    EXPECT_EQ(kivraX1, 8);
    EXPECT_EQ(kivraY1, 4);
    EXPECT_EQ(m.out, 1);
    EXPECT_EQ(m.mask, 0);
}

TEST_F(Scoring, ExchangesAndUnplayableMovesScoreNothing) {
    set_position(empty_rows(), "abc");
    copy_position();
    kivraX1 = kivraY1 = 3;
    move_struct exchange{};
    std::strcpy(exchange.word, "ab");
    char leave[8] = "keep";
    EXPECT_EQ(score(&exchange, "abc", leave), 0);
    EXPECT_EQ(kivraX1, 0);
    EXPECT_STREQ(leave, "keep");
    struct Case {
        const char* word;
        int8_t row, column;
    } bad[] = {
        {"cab", 8, 7},   // no c on the rack
        {"abba", 8, 7},  // only one b
        {"ab", 8, 15},   // runs off the board
        {"ab", 31, 1},  {"ab", 8, 0},
    };
    for (const Case& c : bad) {
        move_struct m{};
        std::strcpy(m.word, c.word);
        m.row = c.row;
        m.column = c.column;
        EXPECT_EQ(score(&m, "ab", nullptr), UNPLAYABLE_SCORE) << c.word;
    }
}

}  // namespace
