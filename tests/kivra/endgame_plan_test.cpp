// The endgame's plan tables, duels and blocking sets on values worked out by
// hand from their rules.
#include "endgame_fixture.h"
#include "kivra/score_leave.h"

namespace {

class EndgamePlans : public EndgameTest {
protected:
    void SetUp() override {
        EndgameTest::SetUp();
        divide_by_100();  // the search's whole points
    }
    void TearDown() override {
        multiply_by_100();
        EndgameTest::TearDown();
    }

    static void rack_of(const char* r) {
        char rack[8];
        std::strcpy(rack, r);
        make_tray(rack);
        c_masks();
    }

    static std::vector<int> row(int16_t (*table)[kPlanTurns], int mask) {
        return std::vector<int>(table[mask], table[mask] + kPlanTurns);
    }
};

// Rack "ab" (a 1 point, b 3): masks 127 hold both, 126 b, 125 a, 124 none.
// Best moves by the leave they keep: a alone 5 (second best 3), b alone 4,
// both 8. Playing b then a beats playing both at once: 9 against 8.
TEST_F(EndgamePlans, BuildEvalPlaysTheBestSequenceOfMovesPerSubset) {
    rack_of("ab");
    ASSERT_EQ(std::vector<int16_t>(ok_masks, ok_masks + ok_mask_count),
              (std::vector<int16_t>{127, 126, 125, 124}));
    highmoves[126] = 5;  // keeps b: plays a
    moverisk[126] = 3;
    highmoves[125] = 4;  // keeps a: plays b
    highmoves[124] = 8;  // plays both
    EXPECT_EQ(build_eval(-1, "ab"), 3);

    // Now by the tiles used, each with its risk: the score less the second
    // best, or with no second move the score and twice the tiles.
    EXPECT_EQ(highmoves[125], 5);
    EXPECT_EQ(moverisk[125], 2);
    EXPECT_EQ(highmoves[126], 4);
    EXPECT_EQ(moverisk[126], 4 + 2 * 3);
    EXPECT_EQ(highmoves[127], 8);
    EXPECT_EQ(moverisk[127], 8 + 2 * 4);

    EXPECT_EQ(row(on_eval, 127), (std::vector<int>{0, 8, 9, 9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(row(on_leave, 127), (std::vector<int>{4, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row(on_risk, 127), (std::vector<int>{0, 16, 10, 10, 10, 10, 10, 10, 10}));
    // A subset whose only move uses all its tiles is out on turn 1 for good.
    EXPECT_EQ(row(on_eval, 126), (std::vector<int>{0, 4, 4, 4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(row(on_leave, 126), (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row(on_risk, 126), (std::vector<int>{0, 10, 10, 10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(row(on_eval, 125), (std::vector<int>{0, 5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(row(on_risk, 125), (std::vector<int>{0, 2, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(row(on_eval, 124), (std::vector<int>(9, 0)));
}

// A rack shorter than seven: the slots it lacks are in every mask, and the
// whole rack's value is the opponent's leave of 127 before any turn.
TEST_F(EndgamePlans, TheOpponentsTablesOfAShortRack) {
    rack_of("ab");
    highmoves[124] = 8;
    build_eval(0, "ab");
    EXPECT_EQ(off_leave[127][0], 4);
    EXPECT_EQ(off_eval[127][1], 8);
    EXPECT_EQ(off_leave[127][1], 0);
    for (int16_t i = 0; i < ok_mask_count; ++i) EXPECT_EQ(ok_masks[i] & 124, 124);
}

// Rack "eer" (positions e, e, r): leaves are multisets, the kept copies of
// a letter being the last ones, so a follow-up using "an e" fits a leave
// that kept the second e; and nothing taken from a leave is the empty leave.
TEST_F(EndgamePlans, LeavesAreMultisetsOfTheRack) {
    rack_of("eer");
    const int16_t keepER = 120 | 6, keepE = 120 | 2, keepR = 120 | 4, none = 120;
    struct {
        int16_t i, j;
        bool sub;
    } cases[] = {{keepER, keepE, true}, {keepE, keepER, false}, {keepER, keepR, true},
                 {keepE, keepR, false}, {127, keepER, true},    {keepE, none, true}};
    for (auto& c : cases) EXPECT_EQ(is_subleave(c.i, c.j), c.sub) << c.i << " " << c.j;
    EXPECT_EQ(mask_difference(keepER, keepER), none);
    EXPECT_EQ(mask_difference(127, keepE), keepER);
    EXPECT_EQ(mask_difference(keepER, keepE), keepR);
}

// Rack "?a": a blank can stand in for the a at the a's value.
TEST_F(EndgamePlans, ABlankStandsInForALetterAtItsValue) {
    rack_of("?a");
    highmoves[125] = 6;  // keeps the blank: plays the a
    xpose_highmoves("?a");
    EXPECT_EQ(highmoves[126], 6);  // the a
    EXPECT_EQ(highmoves[125], 5);  // the blank, as an a
    EXPECT_EQ(moverisk[126], 6 + 2 * 1);
    EXPECT_EQ(moverisk[125], 5);
}

// Hand-made plans: the mover (row 1) out on his third turn, the opponent
// (row 2) on his fourth.
struct Plans {
    int meEval[9], meLeave[9], meRisk[9];
    int himEval[9], himLeave[9], himRisk[9];
};

void lay(const Plans& p) {
    for (int t = 0; t < 9; ++t) {
        on_eval[1][t] = static_cast<int16_t>(p.meEval[t]);
        on_leave[1][t] = static_cast<int16_t>(p.meLeave[t]);
        on_risk[1][t] = static_cast<int16_t>(p.meRisk[t]);
        off_eval[2][t] = static_cast<int16_t>(p.himEval[t]);
        off_leave[2][t] = static_cast<int16_t>(p.himLeave[t]);
        off_risk[2][t] = static_cast<int16_t>(p.himRisk[t]);
    }
}

const Plans kRace = {
    {0, 10, 18, 24, 24, 24, 24, 24, 24}, {9, 5, 2, 0, 0, 0, 0, 0, 0},  {0, 3, 3, 4, 4, 4, 4, 4, 4},
    {0, 6, 11, 15, 18, 18, 18, 18, 18},  {12, 8, 5, 2, 0, 0, 0, 0, 0}, {0, 1, 2, 2, 5, 5, 5, 5, 5},
};

TEST_F(EndgamePlans, NewduelCreditsTheTilesHeHoldsWhenTheMoverGoesOutFirst) {
    lay(kRace);
    int32_t up = -1, down = -1;
    // Out on his third turn, the mover finds the opponent after two turns:
    // 24 - 11 + 2 x 5.
    EXPECT_EQ(newduel(1, 2, &up, &down), 23);
    EXPECT_EQ(up, 2);    // the opponent's risk after two turns
    EXPECT_EQ(down, 4);  // the mover's after three
    EXPECT_EQ(duel(1, 2, &up, &down), 23);
    EXPECT_EQ(up, 2);
}

TEST_F(EndgamePlans, NewduelTakesTheOpponentGoingOutFirst) {
    // The opponent out on his first turn, before the mover's plan is done:
    // 10 - 6 - 2 x 5.
    Plans p = kRace;
    for (int t = 1; t < 9; ++t) {
        p.himEval[t] = 6;
        p.himLeave[t] = 0;
        p.himRisk[t] = 1;
    }
    lay(p);
    int32_t up, down;
    EXPECT_EQ(newduel(1, 2, &up, &down), -6);
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 3);
}

TEST_F(EndgamePlans, DuelWhenTheOpponentsWholePlanHangsOnOneMove) {
    Plans p = kRace;
    p.himRisk[8] = 18 + 2 * 12;  // his one move, blocked, leaves him all his tiles
    lay(p);
    int32_t up, down;
    EXPECT_EQ(duel(1, 2, &up, &down), 23);
    EXPECT_EQ(up, 24 + 2 * 12 - 23);
}

TEST_F(EndgamePlans, StuckEvalWhenTheOpponentCannotReply) {
    lay(kRace);
    off_leave[127][0] = 12;  // his whole rack
    int32_t up = -1, down = -1;
    EXPECT_EQ(stuck_eval(1, &up, &down), 24 + 2 * 12);  // the mover goes out
    EXPECT_EQ(up, 0);
    EXPECT_EQ(down, 4);
    on_leave[1][8] = 3;
    EXPECT_EQ(stuck_eval(1, &up, &down), 24 + 12 - 3);  // both keep tiles
}

// An opponent's reply that empties his rack costs the mover twice the tiles
// his move keeps; with no reply left the mover's plan runs alone.
TEST_F(EndgamePlans, BestStrategyAgainstAnOutReplyAndAgainstNone) {
    rack_of("ab");
    std::memset(blockage, 0, 32 * sizeof *blockage);
    threat_struct out = {};
    out.score = 7;
    out.out = -1;
    out.row = 3;
    out.column = 3;
    out.length = 2;
    threat_list = &out;
    move_struct m = {};
    std::strcpy(m.word, "ax");
    m.row = 8;
    m.column = 8;
    m.score = 10;
    m.mask = 126;  // keeps the b
    int32_t optim = -INFINITYL, pessim = -INFINITYL;
    int16_t oOut = 0, plays = 0;
    EXPECT_EQ(best_strategy(&m, &optim, &pessim, &oOut, &plays), 0);
    EXPECT_EQ(optim, 10 - 7 - 2 * 3);
    EXPECT_EQ(pessim, 10 - 7 - 2 * 3);
    EXPECT_EQ(oOut, -1);
    EXPECT_EQ(plays, -1);

    threat_list = nullptr;
    on_eval[126][8] = 4;
    on_leave[126][8] = 0;
    on_risk[126][8] = 1;
    off_leave[127][0] = 5;
    optim = pessim = -INFINITYL;
    EXPECT_EQ(best_strategy(&m, &optim, &pessim, &oOut, &plays), 0);
    EXPECT_EQ(optim, 10 + 4 + 2 * 5);
    EXPECT_EQ(pessim, 10 + 4 + 2 * 5 - 1);
    EXPECT_EQ(plays, 0);
}

// The threats' numbers: the pairs in array order, then those of his ten best
// that are neither of their mask's pair.
TEST_F(EndgamePlans, ThreatsAreNumberedPairsFirst) {
    std::memset(static_cast<void*>(threat_array), 0, kThreatCount * sizeof(threat_struct));
    auto reply = [](int score, int mask, int row, int column, const char* word) {
        move_struct m = {};
        std::strcpy(m.word, word);
        m.score = score;
        m.mask = static_cast<int16_t>(mask);
        m.row = static_cast<int8_t>(row);
        m.column = static_cast<int8_t>(column);
        return m;
    };
    move_struct a = reply(9, 3, 2, 2, "at"), b = reply(7, 3, 4, 4, "to"), c = reply(5, 5, 6, 6, "it");
    move_to_threat(&threat_array[6], &a);
    move_to_threat(&threat_array[7], &b);
    move_to_threat(&threat_array[10], &c);
    qmoves = 2;
    bestyet[0] = a;                         // one of mask 3's pair
    bestyet[1] = reply(6, 5, 9, 3, "tie");  // not one of mask 5's
    threat_struct* list = make_threats(threat_array);
    std::vector<std::pair<int, int>> got;  // score, index
    for (threat_struct* t = list; t; t = t->next) got.push_back({t->score, t->index});
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{6, 3}, {9, 2}, {7, 1}, {5, 0}}));
}

// A threat laying "t" after the "a" on the centre (row 8, columns 8-9) is
// stopped by a tile just before or after it, on its empty square, or on the
// first empty squares above and below that square, in either view.
TEST_F(EndgamePlans, BlockingMarksTheWordItsEndsAndItsCrossingSquares) {
    for (bool tileBelow : {false, true}) {
        SCOPED_TRACE(tileBelow ? "a tile below the threat's square" : "open board");
        std::memset(board, 0, sizeof board);
        auto put = [](int r, int c, char letter) {
            int16_t oi, oj;
            other_direction(static_cast<int16_t>(r), static_cast<int16_t>(c), &oi, &oj);
            board[r][c] = board[oi][oj] = letter;
        };
        put(8, 8, 'a');
        if (tileBelow) put(9, 9, 'o');
        threat_struct t = {};
        t.row = 8;
        t.column = 8;
        t.length = 2;
        t.index = 37;  // the second word of threat bits
        make_block(&t);
        auto across = [](int r, int c, const char* word) {
            move_struct m = {};
            std::strcpy(m.word, word);
            m.row = static_cast<int8_t>(r);
            m.column = static_cast<int8_t>(c);
            return m;
        };
        auto down = [](int r, int c, const char* word) {  // first square (r, c), board column c
            move_struct m = {};
            std::strcpy(m.word, word);
            m.row = static_cast<int8_t>(15 + c);
            m.column = static_cast<int8_t>(r);
            return m;
        };
        struct {
            const char* what;
            move_struct move;
            bool blocks;
        } cases[] = {
            {"the square after", across(8, 10, "xy"), true},
            {"the square before, down", down(7, 7, "xy"), true},
            {"the threat's own square", down(8, 9, "xy"), true},
            {"the square above it, down", down(6, 9, "xy"), true},
            {"the square below it", across(9, 9, "xy"), !tileBelow},
            {"below the tile under it", across(10, 9, "xy"), tileBelow},
            {"two below", across(11, 9, "xy"), false},
            {"beside the word", across(7, 11, "xy"), false},
        };
        for (auto& c : cases) {
            blocking_init();
            EXPECT_EQ(threat_blocked(&t, &c.move) != 0, c.blocks) << c.what;
        }
    }
}

}  // namespace
