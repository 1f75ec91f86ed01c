// The candidate list: ranking and ties, the acceptance filters, and the static
// analysis of a rack over small lexicons.
#include "leave_fixture.h"
#include "kivra/searcher.h"

namespace {

class CandidateList : public LeaveTest {
protected:
    void SetUp() override {
        LeaveTest::SetUp();
        qmoves = 0;
        tiles_played = 0;
        top_filter = nullptr;
    }
    static std::vector<std::string> words() {
        std::vector<std::string> w;
        for (int i = 0; i < qmoves; ++i) w.emplace_back(bestyet[i].word);
        return w;
    }
    static const move_struct* entry(const char* word, bool isPlacement) {
        for (int i = 0; i < qmoves; ++i)
            if (!std::strcmp(bestyet[i].word, word) && (bestyet[i].row != 0) == isPlacement)
                return &bestyet[i];
        return nullptr;
    }
};

int32_t total(const move_struct& m) { return m.score + m.rack_leave + m.position; }

// n squares hold the tile set less both racks, whole rows from the centre
// row outward (8, 7, 9, 6, ...), so the centre is always covered.
Rows filled_rows(int n, const std::string& mover, const std::string& other) {
    std::string left = kInitialTiles;
    for (char c : mover + other) left.erase(left.find(c), 1);
    const int order[15] = {8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    Rows rows = empty_rows();
    for (int i = 0; i < n; ++i) rows[order[i / 15] - 1][i % 15] = left[i] == '?' ? 'E' : left[i];
    return rows;
}

TEST_F(CandidateList, TopTenKeepsTheBestTenOlderFirstOnTies) {
    struct {
        const char* word;
        int32_t score, leave, position;
    } offers[] = {
        {"a", 500, 0, 0}, {"b", 600, 150, -50}, {"c", 400, 100, 0}, {"d", 900, 0, 0}, {"e", 700, 0, 0},
        {"f", 100, 0, 0}, {"g", 200, 0, 0},     {"h", 300, 0, 0},   {"i", 150, 0, 0}, {"j", 250, 0, 0},
    };
    for (auto& o : offers) {
        move_struct m = move_worth(o.score, o.word);
        m.rack_leave = o.leave;
        m.position = o.position;
        top_ten(&m);
    }
    // b and e total 700, a and c 500: the one offered first stays ahead.
    EXPECT_EQ(words(), (std::vector<std::string>{"d", "b", "e", "a", "c", "h", "j", "g", "i", "f"}));
    EXPECT_EQ(cutoff, 100);

    move_struct same = move_worth(100, "k");  // equals the tenth: not taken
    top_ten(&same);
    EXPECT_EQ(qmoves, 10);
    EXPECT_STREQ(bestyet[9].word, "f");

    move_struct better = move_worth(500, "l");  // after a and c, which came first
    top_ten(&better);
    EXPECT_EQ(words(), (std::vector<std::string>{"d", "b", "e", "a", "c", "l", "h", "j", "g", "i"}));
    EXPECT_EQ(cutoff, 150);

    not_bestyet(&bestyet[1]);
    EXPECT_EQ(words(), (std::vector<std::string>{"d", "e", "a", "c", "l", "h", "j", "g", "i"}));
    EXPECT_EQ(cutoff, 150);  // removal leaves the cut-off alone
}

TEST_F(CandidateList, GoodEnoughDropsOneTileDownPlaysThatTouchAcross) {
    // Board column c is engine line 15 + c; the t is laid at row 8 under an a
    // at row 7, so the play reads "at" down.
    struct {
        const char* name;
        int column;
        std::vector<std::pair<int, int>> tiles;  // (row, column) of other tiles
        int played;
        int16_t accept;
    } cases[] = {
        {"column 1 alone", 1, {}, 1, 1},
        {"column 1 with a tile right", 1, {{8, 2}}, 1, 0},
        {"column 1: row 15 of the across view lies before it in memory", 1, {{15, 8}}, 1, 1},
        {"column 15 alone", 15, {}, 1, 1},
        {"column 15 with a tile left", 15, {{8, 14}}, 1, 0},
        {"column 5 with a tile left", 5, {{8, 4}}, 1, 0},
        {"column 5 with a tile right", 5, {{8, 6}}, 1, 0},
        {"column 5, tiles beside the old tile only", 5, {{7, 4}, {7, 6}}, 1, 1},
        {"two tiles laid", 5, {{8, 4}}, 2, 1},
    };
    for (const auto& c : cases) {
        Rows rows = rows_with(empty_rows(), 8, 8, "it");
        rows[6][c.column - 1] = 'a';
        for (auto [r, k] : c.tiles) rows[r - 1][k - 1] = 'e';
        set_game(rows, "t");
        move_struct m = placement("at", 15 + c.column, 7);
        tiles_played = static_cast<int16_t>(c.played);
        EXPECT_EQ(good_enough(&m), c.accept) << c.name;
    }
    // An across play is never dropped for its neighbours.
    move_struct across = placement("it", 8, 8);
    tiles_played = 1;
    EXPECT_EQ(good_enough(&across), 1);
}

TEST_F(CandidateList, GoodEnoughAsksTheFilter) {
    move_struct m = move_worth(100, "a");
    top_filter = [](move_struct*) -> int16_t { return 0; };
    EXPECT_EQ(good_enough(&m), 0);
    top_filter = [](move_struct*) -> int16_t { return -1; };
    EXPECT_EQ(good_enough(&m), 1);
}

TEST_F(CandidateList, OnlyOneSpotKeepsTheBestPlacementOfEachWord) {
    top_filter = only_one_spot;
    move_struct cat7 = move_worth(1000, "cat");
    move_struct cat6 = move_worth(1000, "cat");
    cat6.column = 6;
    move_struct cat5 = move_worth(1200, "cat");
    cat5.column = 5;
    top_ten(&cat7);
    top_ten(&cat6);  // as good: the first stays
    ASSERT_EQ(qmoves, 1);
    EXPECT_EQ(bestyet[0].column, 1);
    top_ten(&cat5);  // better: replaces it
    ASSERT_EQ(qmoves, 1);
    EXPECT_EQ(bestyet[0].column, 5);

    // An exchange of a, c and t is no placement of the word "act".
    move_struct exchange{};
    std::strcpy(exchange.word, "act");
    exchange.rack_leave = 2000;
    move_struct act = move_worth(900, "act");
    top_ten(&exchange);
    top_ten(&act);
    EXPECT_NE(entry("act", false), nullptr);
    EXPECT_NE(entry("act", true), nullptr);
    EXPECT_EQ(qmoves, 3);
}

TEST_F(CandidateList, SingleSpotKeepsOneMovePerLeaveAndSquare) {
    top_filter = single_spot;
    move_struct a = move_worth(1000, "at");
    a.mask = 0x0F;
    a.position = 500;  // not counted by the filter
    move_struct b = move_worth(900, "as");
    b.mask = 0x0F;
    b.rack_leave = 100;
    move_struct other = move_worth(900, "is");
    other.mask = 0x0E;
    top_ten(&a);
    top_ten(&b);  // 900 + 100 is not above 1000
    top_ten(&other);
    EXPECT_EQ(words(), (std::vector<std::string>{"at", "is"}));
    b.rack_leave = 101;
    top_ten(&b);
    EXPECT_EQ(words(), (std::vector<std::string>{"as", "is"}));
}

TEST_F(CandidateList, OutPenaltyAddsTheTileValues) {
    EXPECT_EQ(out_penalty(""), 0);
    EXPECT_EQ(out_penalty("?"), 0);
    EXPECT_EQ(out_penalty("qz?e"), 2100);
}

// 80 to 85 tiles on the board: no exchange, no pass, and nothing to lay.
TEST_F(CandidateList, NothingToDoLeavesAnEmptyList) {
    install_lexicon(0, {"qqq"});
    set_game(filled_rows(80, "bcdfghj", "kmpvwxy"), "bcdfghj", "kmpvwxy");
    save_moves(pro_rack, top_ten);
    EXPECT_EQ(qmoves, 0);
    EXPECT_EQ(bestyet[0].score, 0);
}

// The pass at the end of a two-player game costs the other rack's tiles and
// twice the mover's own; the other rack is what the board and the mover's
// rack leave unseen, whatever opp_rack still holds from an earlier call.
TEST_F(CandidateList, EndgamePassIsValuedAgainstTheOtherSeatsRealRack) {
    install_lexicon(0, {"qqq"});
    struct {
        int players;
        int16_t expect;  // 0: no pass offered
    } cases[] = {
        // k 5 + m 3 + p 3 + v 4 + w 4 + x 8 + y 4 = 31; b 3 + c 3 + d 2 + f 4 + g 2 + h 4 + j 8 = 26
        {2, -3100 - 2 * 2600},
        {3, 0},
    };
    for (const auto& c : cases) {
        set_game(filled_rows(86, "bcdfghj", "kmpvwxy"), "bcdfghj", "kmpvwxy", kInitialTiles, c.players);
        ASSERT_EQ(gLexidome.numTilesLeft, 0);
        std::strcpy(opp_rack, "ee");  // left over from an earlier analysis
        save_moves(pro_rack, top_ten);
        if (c.expect == 0) {
            EXPECT_EQ(qmoves, 0) << c.players;
        } else {
            ASSERT_EQ(qmoves, 1) << c.players;
            EXPECT_STREQ(bestyet[0].word, "");
            EXPECT_EQ(bestyet[0].row, 0);
            EXPECT_EQ(bestyet[0].rack_leave, c.expect);
        }
    }
}

// Exchanges need seven tiles in the bag, as for a human; with three or four
// players fewer than 80 tiles on the board does not promise them.
TEST_F(CandidateList, ExchangesNeedSevenTilesInTheBag) {
    install_lexicon(0, {"qqq"});
    struct {
        int players;
        int bag;
        int16_t kept;
    } cases[] = {{2, 26, 1}, {3, 7, 1}, {3, 6, 0}, {4, 0, 0}};
    for (const auto& c : cases) {
        set_game(filled_rows(60, "bcdfghj", "kmpvwxy"), "bcdfghj", "kmpvwxy", kInitialTiles, c.players);
        gLexidome.numTilesLeft = c.bag;
        save_moves(pro_rack, top_ten);
        EXPECT_EQ(qmoves, c.kept) << c.players << " players, " << c.bag << " in the bag";
        if (qmoves) {
            EXPECT_EQ(bestyet[0].row, 0);
        }
    }
}

// The first move: every kept word is tried at each start column that covers
// the centre, one placement per word stays, and the exchange candidate keeps
// its place.
TEST_F(CandidateList, FirstMoveTriesEveryColumnAndKeepsTheExchange) {
    install_lexicon(0, {"ant", "at", "tan"});
    set_game(empty_rows(), "aeinrst");
    top_filter = only_one_spot;
    save_moves(pro_rack, top_ten);

    const move_struct* keep = entry("", false);  // the pass is this rack's best exchange
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(keep->column, 0);
    EXPECT_EQ(keep->position,
              pattern_match(const_cast<move_struct*>(keep), nullptr, nullptr) - keep->rack_leave);

    for (const char* w : {"ant", "at", "tan"}) {
        int found = 0;
        for (int i = 0; i < qmoves; ++i) found += !std::strcmp(bestyet[i].word, w);
        ASSERT_EQ(found, 1) << w;
        const move_struct& kept = *entry(w, true);
        // Re-rate the word at every column by hand: the first column with the
        // best total is the one kept.
        int32_t bestTotal = -INFINITYL;
        int bestColumn = 0;
        for (int col = 9 - static_cast<int>(std::strlen(w)); col <= 8; ++col) {
            move_struct m = kept;
            m.column = static_cast<int8_t>(col);
            m.position = pattern_match(&m, nullptr, nullptr) - m.rack_leave;
            char scratch[17];
            m.score = score(&m, pro_rack, scratch);
            if (total(m) > bestTotal) {
                bestTotal = total(m);
                bestColumn = col;
            }
        }
        EXPECT_EQ(kept.row, 8) << w;
        EXPECT_EQ(kept.column, bestColumn) << w;
        EXPECT_EQ(total(kept), bestTotal) << w;
    }
    EXPECT_EQ(qmoves, 4);
}

// The re-rating reads each candidate's own count of tiles laid: a two-tile
// down play whose first tile touches a tile across must survive even when the
// last move generated laid a single tile.
TEST_F(CandidateList, ReratingCountsEachCandidatesOwnTiles) {
    install_lexicon(0, {"at", "eat", "et"});
    set_game(rows_with(empty_rows(), 8, 8, "at"), "etvvwwz");
    save_moves(pro_rack, [](move_struct* m) {
        top_ten(m);
        tiles_played = 1;  // as a one-tile play delivered last would leave it
    });
    // "et" down column 7 from row 8: its e makes "eat" across.
    const move_struct* et = nullptr;
    for (int i = 0; i < qmoves; ++i)
        if (!std::strcmp(bestyet[i].word, "et") && bestyet[i].row == 15 + 7 && bestyet[i].column == 8)
            et = &bestyet[i];
    ASSERT_NE(et, nullptr);
    move_struct m = *et;
    tiles_played = 1;  // read as a one-tile play it would be dropped
    EXPECT_EQ(good_enough(&m), 0);
}

TEST_F(CandidateList, ReratingStartsAtSeventeenUnseenTiles) {
    install_lexicon(0, {"at", "eat", "et", "tat"});
    const std::string filler = "bcdfghiklmnopqrsuy";
    for (int unseen : {16, 17}) {
        std::string set = "at" + std::string("etvvwwz") + filler.substr(0, unseen);
        set_game(rows_with(empty_rows(), 8, 8, "at"), "etvvwwz", "", set.c_str());
        save_moves(pro_rack, top_ten);
        int placements = 0;
        for (int i = 0; i < qmoves; ++i) {
            move_struct m = bestyet[i];
            if (m.row == 0) continue;
            ++placements;
            int32_t rerated = pattern_match(&m, nullptr, nullptr) - m.rack_leave;
            EXPECT_EQ(m.position, unseen == 17 ? rerated : 0) << unseen << " " << m.word;
        }
        EXPECT_GT(placements, 1) << unseen;
    }
}

// analyzer picks the analysis by the tiles unseen: the static one from 17,
// the pre-endgame analyzer from 8 to 16, the endgame search below.
TEST_F(CandidateList, AnalyzerDispatchesByTheTilesUnseen) {
    install_lexicon(0, {"at", "ta"});
    static std::string called;
    late_analyzer_hook = [](char*, int16_t takeYourTime) -> move_struct* {
        called = "late " + std::to_string(takeYourTime);
        return bestyet;
    };
    end_analyzer_hook = [](char*, int32_t limit) -> move_struct* {
        called = "end " + std::to_string(limit);
        return bestyet;
    };
    const std::string filler = "bcdfghiklmnopqrsuyvw";
    struct {
        int unseen;
        const char* expect;
    } cases[] = {{17, "static"}, {16, "late 1"}, {8, "late 1"}, {7, "end 30"}, {0, "end 30"}};
    for (const auto& c : cases) {
        called = "static";
        std::string set = "aeinrst" + filler.substr(0, c.unseen);
        set_game(empty_rows(), "aeinrst", "", set.c_str());
        top_filter = nullptr;
        EXPECT_EQ(analyzer(pro_rack, 30, 1), bestyet);
        EXPECT_EQ(called, c.expect) << c.unseen;
        if (c.unseen >= 17) {
            EXPECT_EQ(top_filter, only_one_spot);  // the board is empty
            EXPECT_GT(qmoves, 1);
        }
    }
    late_analyzer_hook = nullptr;
    end_analyzer_hook = end_analyzer;
}

}  // namespace
