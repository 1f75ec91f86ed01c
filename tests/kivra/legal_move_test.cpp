// The check and scoring of a player's move: the result codes in their order of
// decision, the words listed for a challenge and for look-ups, and the
// accepted-words list.
#include "glue_fixture.h"

namespace {

const std::vector<std::string> kWords = {"ab",   "as",  "at", "ba",  "bat", "cat",
                                         "cats", "sat", "ta", "tab", "tat"};

class LegalMove : public GlueTest {
protected:
    void SetUp() override {
        GlueTest::SetUp();
        ASSERT_EQ(start(kWords, {"at", "cat"}), 1);
    }
};

struct LegalCase {
    const char* name;
    std::vector<std::string> rows;
    int32_t code;
    const char* word;  // lastWordPlayed / bestyet[0].word for code 0
    int line, column;  // bestyet[0] for code 0
    int32_t rawScore;
    const char* phony;  // phonyWords for codes 4 and 8
};

void PrintTo(const LegalCase& c, std::ostream* os) { *os << c.name; }

std::vector<LegalCase> legal_cases() {
    const char* cat = "......cat......";
    std::vector<LegalCase> cases = {
        {"TileRightOfAWordReadsAcross", board_of({{7, "......catS....."}}), 0, "cats", 8, 7, 6, ""},
        {"TileBelowATileReadsDown", board_of({{7, cat}, {8, "........A......"}}), 0, "ta", 24, 8, 3, ""},
        {"TileAboveATileReadsDown", board_of({{6, "........A......"}, {7, cat}}), 0, "at", 24, 7, 3, ""},
        {"CommittedTileInsideTheRunIsNoGap", board_of({{7, "......CaT......"}}), 0, "cat", 8, 7, 5, ""},
        {"TilesInNeitherOneRowNorOneColumn",
         board_of({{6, ".....A........."}, {7, cat}, {8, "..........S...."}}), 3, "", 0, 0, 0, ""},
        {"OneTileOnTheEmptyBoard", board_of({{7, ".......A......."}}), 8, "", 0, 0, 0, "a"},
        {"EmptySquareBetweenLaidTiles", board_of({{7, "......catS.A..."}}), 5, "", 0, 0, 6, ""},
        {"NoCommittedTileTouched", board_of({{0, "AT............."}, {7, cat}}), 6, "", 0, 0, 6, ""},
        {"FirstMoveOffTheCentre", board_of({{0, "AT............."}}), 7, "", 0, 0, 6, ""},
        {"ValidWordWithAnInvalidCrossWord", board_of({{6, "........TA....."}, {7, cat}}), 4, "", 0, 0, 6,
         "TT"},
        // Across words before down words; across words in order of their column.
        {"InvalidWordsInScanOrder",
         board_of({{0, ".....zz........"},
                   {3, "..............x"},
                   {4, "..............x"},
                   {7, "......catS....."},
                   {14, "qq............."}}),
         4, "", 0, 0, 6, "QQ,ZZ,XX"},
        // The square below row 15 and the square left of column 1 lie in the
        // other view of the engine board; the tiles there never touch the move.
        {"RowFifteenDoesNotTouchColumnOne",
         [&] {
             auto rows = board_of({{7, cat}, {14, "....AT........."}});
             down(rows, 0, 4, "tab");
             return rows;
         }(),
         6, "", 0, 0, 2, ""},
        {"ColumnOneDoesNotTouchRowFifteen",
         [&] {
             auto rows = board_of({{7, cat}, {14, "...ta.........."}});
             down(rows, 0, 3, "AT");
             return rows;
         }(),
         6, "", 0, 0, 3, ""},
        {"RowFifteenTouchesRowFourteen",
         board_of({{7, cat}, {13, "....at........."}, {14, "....TA........."}}), 0, "ta", 15, 5, 6, ""},
    };
    return cases;
}

class DecisionOrder : public LegalMove, public ::testing::WithParamInterface<LegalCase> {};

TEST_P(DecisionOrder, GivesTheFirstRuleBroken) {
    const LegalCase& c = GetParam();
    lay_position(c.rows, "");
    gLexidome.currentScore = gLexidome.rawScore = 99;
    EXPECT_EQ(isLegalMove(0), c.code);
    EXPECT_EQ(gLexidome.rawScore, c.rawScore);
    if (c.code == 0) {
        EXPECT_EQ(gLexidome.currentScore, c.rawScore);
        EXPECT_STREQ(gLexidome.lastWordPlayed, c.word);
        EXPECT_STREQ(bestyet[0].word, c.word);
        EXPECT_EQ(bestyet[0].row, c.line);
        EXPECT_EQ(bestyet[0].column, c.column);
    } else {
        EXPECT_EQ(gLexidome.currentScore, 0);
    }
    if (c.code == 4 || c.code == 8) {
        EXPECT_STREQ(gLexidome.phonyWords, c.phony);
        EXPECT_EQ(gLexidome.numPhony,
                  static_cast<int32_t>(std::count(c.phony, c.phony + std::strlen(c.phony), ',')) + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, DecisionOrder, ::testing::ValuesIn(legal_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegalMove, PlayWithNothingLaid) {
    struct {
        const char* rack;
        const char* exchange;
        int32_t code;
        const char* word;
    } cases[] = {
        {"ab", "", 2, ""},      // tab fits: passing by Play is refused
        {"zz", "", 0, ""},      // nothing fits: a pass
        {"ab", "ab", 0, "ab"},  // an exchange is pending
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rack) + "/" + c.exchange);
        lay_position(board_of({{7, "......cat......"}}), c.rack);
        std::strcpy(gLexidome.exchangedTiles, c.exchange);
        EXPECT_EQ(isLegalMove(0), c.code);
        EXPECT_STREQ(bestyet[0].word, c.word);
        EXPECT_EQ(bestyet[0].row, 0);
        EXPECT_EQ(gLexidome.rawScore, 0);
    }
}

TEST_F(LegalMove, ABlankLaidThisTurnScoresNothing) {
    lay_position(board_of({{7, "......caTS....."}}), "");
    lay(8, 7, 't', true);
    EXPECT_EQ(isLegalMove(0), 0);
    EXPECT_STREQ(gLexidome.lastWordPlayed, "cats");
    EXPECT_EQ(gLexidome.currentScore, 5);
}

TEST_F(LegalMove, InvalidWordsListedWithinTheirSpace) {
    // Ten invalid words of 15 letters: the list keeps the nine that fit whole
    // and the count keeps all ten.
    std::vector<std::string> rows = empty_rows();
    for (int y = 0; y < 15; ++y) rows[y] = y % 2 ? "q.............q" : "qqqqqqqqqqqqqqq";
    set_position(rows, "");
    EXPECT_EQ(CheckAllWords(), 10);
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += (i ? "," : "") + std::string(15, 'Q');
    EXPECT_EQ(std::string(gLexidome.phonyWords), nine);

    // A word on the accepted list is no longer invalid.
    gLexidome.okWordCount = 1;
    std::strcpy(gLexidome.okWordBuffer[0], "qqqqqqqqqqqqqqq");
    EXPECT_EQ(CheckAllWords(), 0);
    EXPECT_STREQ(gLexidome.phonyWords, "");
}

TEST_F(LegalMove, GoodWordsAreTheCommittedWords) {
    auto rows = board_of({{7, "......catS....."}});
    down(rows, 7, 8, "t");  // "at" down through the a
    lay_position(rows, "");
    GenerateAllGoodWords();
    EXPECT_STREQ(gLexidome.goodWords, "cat,at");
    EXPECT_EQ(gLexidome.numGoodWords, 2);
    EXPECT_EQ(gLexidome.goodWordLen, 6);
}

TEST_F(LegalMove, AcceptedListGivesUpItsOldestWhenFull) {
    for (int i = 0; i < 16; ++i)
        newoverride(std::string(1, static_cast<char>('A' + i)).append("X").c_str());
    EXPECT_EQ(gLexidome.okWordCount, 15);
    EXPECT_EQ(override("ax"), 0);
    EXPECT_EQ(override("bx"), 1);
    EXPECT_EQ(override("px"), 1);

    gLexidome.okWordCount = 0;
    std::strcpy(gLexidome.phonyWords, "QQ,ZZX1,XX");
    override_phony();
    EXPECT_EQ(gLexidome.okWordCount, 3);
    EXPECT_STREQ(gLexidome.okWordBuffer[1], "zzx");
    lay_position(board_of({{7, "......cat......"}, {14, "qq............."}}), "");
    EXPECT_EQ(CheckAllWords(), 0);
}

}  // namespace
