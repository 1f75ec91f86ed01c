// Move simulation: the averages and their order, play-outs against a forced
// opponent rack, the position left as it was found, the iteration counts the
// re-sorting gives, cancelling, the deep analyzers' call sites and deep
// play-outs with the real analyzers, the rack enumeration, and the simulated
// seat named to the engine.
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "glue_fixture.h"
#include "kivra/kvrhost.h"
#include "kivra/lateanal.h"
#include "kivra/searcher.h"
#include "kivra/simulate.h"

namespace {

const std::vector<std::string> kWords = {
    "ab",   "ace",  "aces", "acre", "act",  "acts", "arc",  "arcs", "are",  "art",  "arts", "as",
    "at",   "ate",  "ba",   "bar",  "bars", "base", "bat",  "bats", "be",   "bear", "beat", "beats",
    "best", "bet",  "bets", "brat", "cab",  "cabs", "car",  "care", "cars", "cart", "case", "cast",
    "cat",  "cats", "crab", "east", "eat",  "eats", "er",   "era",  "es",   "et",   "race", "rat",
    "rate", "rats", "re",   "rest", "sat",  "scab", "scar", "sea",  "seat", "set",  "stab", "star",
    "ta",   "tab",  "tabs", "tar",  "tars", "tea",  "teas", "zax",  "za",   "ax",   "tax",  "sax"};

int32_t total(const move_struct& m) { return m.score + m.rack_leave + m.position; }

// The averaging rule: half the iterations added, then a division that cuts
// toward zero; never iterated counts as one iteration.
int32_t average_of(int32_t net, int32_t iterations) {
    int32_t n = iterations ? iterations : 1;
    return (net + n / 2) / n;
}

std::string key(const move_struct& m) {
    return std::to_string(m.row) + "/" + std::to_string(m.column) + "/" + m.word;
}

// What the screen's callback sees: a probe per test.
std::function<void()> gOnDisplay;
void display_probe() {
    if (gOnDisplay) gOnDisplay();
}

class Simulation : public GlueTest {
protected:
    void SetUp() override {
        GlueTest::SetUp();
        ASSERT_EQ(start(kWords, {"at"}), 1);
        gKivraHost.SD_DrawCallback = display_probe;
        GetCoreRandomHook = nullptr;
    }
    void TearDown() override {
        gOnDisplay = nullptr;
        end_analyzer_hook = nullptr;
        late_analyzer_hook = nullptr;
        GetCoreRandomHook = nullptr;
        GlueTest::TearDown();
    }

    // The candidates as the screen takes them: the hint level's list for
    // seat 0's rack, each with nothing summed yet.
    // The static candidate list even with the bag empty (where the hint would
    // ask the endgame search), so that moves going out are among them.
    static void take_candidates(int16_t plies) {
        char rack[8];
        copy_rack(rack, 0);
        auto* search = end_analyzer_hook;
        end_analyzer_hook = nullptr;
        generate_moves_for_seat(0, 1, rack);
        end_analyzer_hook = search;
        SimulateOptionStruct& o = gSimulationOptions;
        o = SimulateOptionStruct{};
        for (int16_t i = 0; i < qmoves; ++i) o.moves[i] = SimulationMove{bestyet[i], 0, 0};
        o.qsearch_moves = qmoves;
        o.PlyToSimulate = plies;
    }

    // Runs `passes` whole passes.
    static void run_passes(int passes) {
        int calls = passes * gSimulationOptions.qsearch_moves;
        auto before = gOnDisplay;
        gOnDisplay = [calls, before]() mutable {
            if (before) before();
            if (--calls == 0) gSimulationOptions.UserCancel = 1;
        };
        SimulateMoves();
        gOnDisplay = before;
    }
};

TEST_F(Simulation, AveragesRoundHalfAnIterationAndTheSortKeepsEqualsInOrder) {
    struct {
        int32_t net, iterations, average;
    } rows[] = {{150, 2, 75}, {151, 2, 76}, {-151, 2, -75}, {0, 0, 0}, {-7, 3, -2}, {1000, 3, 333}};
    SimulateOptionStruct& o = gSimulationOptions;
    o.qsearch_moves = 6;
    for (int i = 0; i < 6; ++i) {
        o.moves[i].move.score = 300 * i;
        o.moves[i].move.rack_leave = -50;
        o.moves[i].net = rows[i].net;
        o.moves[i].iterations = rows[i].iterations;
    }
    int calls = 0;
    gOnDisplay = [&] { ++calls; };
    DisplaySimulationResults(0);
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(total(o.moves[i].move), rows[i].average) << i;
    EXPECT_EQ(o.UserCancel, 0);

    // Totals 2, 2, 2, 1, 2, 2 in hundredths: descending, and the five equal
    // entries in the order they stood.
    const int32_t nets[6] = {2, 2, 2, 1, 2, 2};
    for (int i = 0; i < 6; ++i) {
        o.moves[i] = SimulationMove{};
        o.moves[i].move.column = static_cast<int8_t>(i);
        o.moves[i].net = nets[i];
        o.moves[i].iterations = 1;
    }
    DisplaySimulationResults(1);
    const int order[6] = {0, 1, 2, 4, 5, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(o.moves[i].move.column, order[i]) << i;

    // A sum out of range stops the run.
    o.moves[2].net = 2000000001;
    DisplaySimulationResults(0);
    EXPECT_EQ(o.UserCancel, 1);
    o.UserCancel = 0;
    o.moves[2].net = -2000000001;
    DisplaySimulationResults(0);
    EXPECT_EQ(o.UserCancel, 1);
}

// A line played with the engine directly: the candidate, then the opponent
// and the simulating side in turn with their best static choice, each side
// refilled, then the leaves or the end-of-game tile values.
int32_t line_value(const move_struct& candidate, const std::string& mine, const std::string& theirs,
                   int plies) {
    char saved_board[sizeof board];
    int16_t saved_values[32][17];
    std::memcpy(saved_board, board, sizeof board);
    std::memcpy(saved_values, square_value, sizeof square_value);
    const int16_t saved_passturn = passturn;
    const std::string saved_pro = pro_rack, saved_opp = opp_rack;
    char s[8], o[8];
    std::strcpy(s, mine.c_str());
    std::strcpy(o, theirs.c_str());
    std::strcpy(opp_rack, s);
    std::strcpy(pro_rack, o);
    int32_t sScore = candidate.score, sLeave = candidate.rack_leave, oScore = 0, oLeave = 0;
    move_struct c = candidate;
    make_tray(opp_rack);
    make_move(&c, opp_rack);
    fill_rack(opp_rack);  // nothing is left to draw
    for (int d = 0; d < 2 * plies && !game_over(); ++d) {
        char* rack = d % 2 == 0 ? pro_rack : opp_rack;
        stm = rack;
        save_moves(rack, top_ten);
        move_struct m = qmoves ? bestyet[0] : move_struct{};
        make_tray(rack);
        make_move(&m, rack);
        fill_rack(rack);
        (d % 2 == 0 ? oScore : sScore) += m.score;
        (d % 2 == 0 ? oLeave : sLeave) = m.rack_leave;
    }
    int32_t value;
    if (!game_over())
        value = sScore + sLeave - oScore - oLeave;
    else if (!pro_rack[0])
        value = sScore - oScore - 2 * out_penalty(opp_rack);
    else if (!opp_rack[0])
        value = sScore + 2 * out_penalty(pro_rack) - oScore;
    else
        value = sScore + out_penalty(pro_rack) - oScore - out_penalty(opp_rack);
    std::memcpy(board, saved_board, sizeof board);
    std::memcpy(square_value, saved_values, sizeof square_value);
    passturn = saved_passturn;
    std::strcpy(pro_rack, saved_pro.c_str());
    std::strcpy(opp_rack, saved_opp.c_str());
    stm = pro_rack;
    return value;
}

TEST_F(Simulation, WithTheBagEmptyEachAverageIsItsLinesOwnValue) {
    // The tile set is the board, the simulating rack and the opponent's
    // rack, so every drawn rack is "rtz".
    auto rows = board_of({{7, "......cat......"}});
    lay_position(rows, "abes");
    std::strcpy(gLexidome.initialTiles, "catabesrtz");
    gLexidome.numTilesLeft = 0;
    for (int16_t plies : {1, 2}) {
        SCOPED_TRACE(plies);
        take_candidates(plies);
        ASSERT_GE(gSimulationOptions.qsearch_moves, 5);
        std::map<std::string, int32_t> expected;
        bool goesOut = false;
        for (int16_t i = 0; i < gSimulationOptions.qsearch_moves; ++i) {
            const move_struct& m = gSimulationOptions.moves[i].move;
            expected[key(m)] = line_value(m, "abes", "rtz", plies);
            if (m.out) {
                // Going out ends the line at once: twice the opponent's tiles.
                EXPECT_EQ(expected[key(m)], m.score + 2 * (100 + 100 + 1000)) << key(m);
                goesOut = true;
            }
        }
        EXPECT_TRUE(goesOut);
        run_passes(5);
        const SimulateOptionStruct& o = gSimulationOptions;
        for (int16_t i = 0; i < o.qsearch_moves; ++i) {
            const SimulationMove& c = o.moves[i];
            ASSERT_TRUE(expected.count(key(c.move))) << key(c.move);
            const int32_t v = expected[key(c.move)];
            EXPECT_EQ(c.net, v * c.iterations) << key(c.move);
            EXPECT_EQ(total(c.move), average_of(v * c.iterations, c.iterations)) << key(c.move);
        }
    }
}


TEST_F(Simulation, PlayOutsLeaveThePositionAndCountTheIterationsTheSortGives) {
    struct Case {
        std::vector<std::pair<int, std::string>> rows;
        const char* rack;
        int bag;
        uint32_t seed;
    } cases[] = {
        {{{7, "......cat......"}}, "aberstz", 60, 1},
        {{{5, "......b........"},
          {6, "......e........"},
          {7, "....rats......."},
          {8, "......s........"}},
         "acesrtx",
         40,
         2},
        // Exchanges among the candidates and in the play-outs.
        {{{7, "......bat......"}}, "zxqvwkj", 50, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rack);
        std::vector<std::string> rows = empty_rows();
        for (const auto& [y, text] : c.rows) rows[y] = text;
        lay_position(rows, c.rack);
        gLexidome.numTilesLeft = c.bag;
        std::mt19937 rng(c.seed);
        static std::mt19937* draws;
        draws = &rng;
        GetCoreRandomHook = [](int32_t n) {
            return static_cast<int32_t>((*draws)() % static_cast<uint32_t>(n));
        };
        take_candidates(c.seed == 2 ? 2 : 1);
        const SimulateOptionStruct& o = gSimulationOptions;
        ASSERT_GE(o.qsearch_moves, 2);
        passturn = 1;  // the opponent passed last
        std::strcpy(opp_rack, "qqq");
        EngineSnapshot before = EngineSnapshot::take();

        // The expected counts follow the candidates by name: entry 0 of each
        // pass is the one at the top before the pass, the others are read
        // where they stand once the pass has sorted.
        std::map<std::string, int32_t> counts;
        std::vector<SimulationMove> previous(o.moves, o.moves + o.qsearch_moves);
        int k = 0;
        gOnDisplay = [&] {
            const int q = o.qsearch_moves;
            if (k % q == 0) {
                ++counts[key(previous[0].move)];
                for (int i = 1; i < q; ++i) {
                    const int32_t a = total(o.moves[i - 1].move), b = total(o.moves[i].move);
                    EXPECT_GE(a, b);
                    if (a != b) continue;
                    // Equal totals stand as they stood before the sort.
                    auto at = [&](const SimulationMove& m) {
                        return std::find_if(
                                   previous.begin(), previous.end(),
                                   [&](const SimulationMove& p) { return key(p.move) == key(m.move); }) -
                               previous.begin();
                    };
                    EXPECT_LT(at(o.moves[i - 1]), at(o.moves[i]));
                }
            } else {
                ++counts[key(o.moves[k % q].move)];
            }
            ++k;
            if (k % q == 0) previous.assign(o.moves, o.moves + q);
        };
        run_passes(6);
        EXPECT_EQ(k, 6 * o.qsearch_moves);
        for (int16_t i = 0; i < o.qsearch_moves; ++i)
            EXPECT_EQ(o.moves[i].iterations, counts[key(o.moves[i].move)]) << key(o.moves[i].move);
        before.expect_same(EngineSnapshot::take());
        gOnDisplay = nullptr;
    }
}

TEST_F(Simulation, NoCandidateReturnsAtOnceAndCancelWaitsForTheCandidateInHand) {
    lay_position(board_of({{7, "......cat......"}}), "aberstz");
    gLexidome.numTilesLeft = 60;
    take_candidates(1);
    const int16_t q = gSimulationOptions.qsearch_moves;
    ASSERT_GE(q, 3);
    gSimulationOptions.qsearch_moves = 0;
    int calls = 0;
    gOnDisplay = [&] { ++calls; };
    SimulateMoves();
    EXPECT_EQ(calls, 0);

    // Cancelled from the callback of the second candidate of the second pass.
    gSimulationOptions.qsearch_moves = q;
    gOnDisplay = [&] {
        if (++calls == q + 2) gSimulationOptions.UserCancel = 1;
    };
    SimulateMoves();
    EXPECT_EQ(calls, q + 2);
    int32_t iterations = 0;
    for (int16_t i = 0; i < q; ++i) iterations += gSimulationOptions.moves[i].iterations;
    EXPECT_EQ(iterations, q + 2);
}

// The analyzers' call sites: which one a play-out's move asks for, and that
// the two racks hold the two sides while it runs.
std::vector<std::string> gAsked;
std::string sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}
move_struct* probe_end(char* rack, int32_t limit) {
    gAsked.push_back(std::string(rack == opp_rack   ? "end mine "
                                 : rack == pro_rack ? "end theirs "
                                                    : "end ? ") +
                     std::to_string(limit) + " " + sorted(pro_rack) + "/" + sorted(opp_rack));
    save_moves(rack, top_ten);
    return bestyet;
}
move_struct* probe_late(char* rack, int16_t take) {
    gAsked.push_back(std::string(rack == opp_rack ? "late mine " : "late theirs ") +
                     std::to_string(take));
    save_moves(rack, top_ten);
    return bestyet;
}

TEST_F(Simulation, DeepPlayOutsAskTheAnalyzersByTheTilesUnseen) {
    auto rows = board_of({{7, "......cat......"}});
    struct {
        const char* set;
        bool deep, hooks;
        std::vector<std::string> asked;
    } cases[] = {
        // 3 unseen to either side: the endgame search, both racks known.
        {"catabesrtz", true, true, {"end theirs 120 rtz/", "end mine 120 "}},
        // 11 to 14 unseen to either side: the pre-endgame analyzer.
        {"catabesrtzeeiioouunnlllll", true, true, {"late theirs 0", "late mine 0"}},
        {"catabesrtz", false, true, {}},
        {"catabesrtz", true, false, {}},  // nothing installed: the static analysis
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + (c.deep ? " deep" : "") + (c.hooks ? " hooks" : ""));
        lay_position(rows, "abes");
        std::strcpy(gLexidome.initialTiles, c.set);
        gLexidome.numTilesLeft = 0;
        take_candidates(1);
        gSimulationOptions.UseDeepAnalyzers = c.deep ? 1 : 0;
        end_analyzer_hook = c.hooks ? probe_end : nullptr;
        late_analyzer_hook = c.hooks ? probe_late : nullptr;
        // One play-out of the first candidate that does not go out.
        int16_t keep = 0;
        while (keep < gSimulationOptions.qsearch_moves && gSimulationOptions.moves[keep].move.out)
            ++keep;
        ASSERT_LT(keep, gSimulationOptions.qsearch_moves);
        gSimulationOptions.moves[0] = gSimulationOptions.moves[keep];
        gSimulationOptions.qsearch_moves = 1;
        gAsked.clear();
        gOnDisplay = [] { gSimulationOptions.UserCancel = 1; };
        SimulateMoves();
        ASSERT_EQ(gAsked.size(), c.asked.size());
        for (size_t i = 0; i < gAsked.size(); ++i)
            EXPECT_EQ(gAsked[i].substr(0, c.asked[i].size()), c.asked[i]);
        EXPECT_EQ(gSimulationOptions.moves[0].iterations, 1);
    }
}

// The real analyzers in deep play-outs, counted as they are asked.
int gEndSearches, gLateAnalyses;
move_struct* counted_end(char* rack, int32_t limit) {
    ++gEndSearches;
    return end_analyzer(rack, limit);
}
move_struct* counted_late(char* rack, int16_t take) {
    ++gLateAnalyses;
    return late_analyzer(rack, take);
}
int32_t gSeconds;
int32_t ticking_seconds() { return ++gSeconds; }  // a search stops after as many expansions as its limit

TEST_F(Simulation, DeepPlayOutsWithTheRealAnalyzersLeaveThePositionAsTheyFoundIt) {
    gKivraHost.CalendarSeconds = ticking_seconds;
    struct {
        const char* what;
        const char* rack;
        const char* unseen;
        bool searches, analyses;  // which analyzer the play-outs must reach
    } cases[] = {
        // The bag empty: every play-out move is the endgame search's.
        {"bag empty", "abes", "rtz", true, false},
        // 16 unseen before the candidate: the pre-endgame analyzer answers.
        {"16 unseen", "abesrtc", "aabceeerrssttxza", false, true},
        // 12: the pre-endgame analyzer, then the endgame search once the bag
        // runs out.
        {"12 unseen", "abesrtc", "abceeerrsstt", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lay_position(board_of({{7, "......cat......"}}), c.rack);
        std::strcpy(gLexidome.initialTiles, (std::string("cat") + c.rack + c.unseen).c_str());
        const int unseen = static_cast<int>(std::strlen(c.unseen));
        gLexidome.numTilesLeft = unseen > 7 ? unseen - 7 : 0;
        take_candidates(1);
        ASSERT_GE(gSimulationOptions.qsearch_moves, 2);
        // Four candidates, those that do not go out first.
        SimulationMove* m = gSimulationOptions.moves;
        std::stable_partition(m, m + gSimulationOptions.qsearch_moves,
                              [](const SimulationMove& x) { return !x.move.out; });
        gSimulationOptions.qsearch_moves = std::min<int16_t>(gSimulationOptions.qsearch_moves, 4);
        gSimulationOptions.UseDeepAnalyzers = 1;
        end_analyzer_hook = counted_end;
        late_analyzer_hook = counted_late;
        gEndSearches = gLateAnalyses = 0;
        passturn = 1;  // the opponent passed last
        copy_rack(opp_rack, 1);
        const EngineSnapshot before = EngineSnapshot::take();
        // After every candidate's play-out the board, the simulating side's
        // rack (in opp_rack) and passturn are back.
        gOnDisplay = [&] {
            EXPECT_EQ(std::memcmp(board, before.board, sizeof board), 0);
            EXPECT_EQ(std::memcmp(square_value, before.values, sizeof square_value), 0);
            EXPECT_EQ(sorted(opp_rack), sorted(c.rack));
            EXPECT_EQ(passturn, before.passturn);
        };
        run_passes(2);
        gOnDisplay = nullptr;
        before.expect_same(EngineSnapshot::take());
        EXPECT_EQ(gEndSearches > 0, c.searches) << gEndSearches;
        EXPECT_EQ(gLateAnalyses > 0, c.analyses) << gLateAnalyses;
        int32_t iterations = 0;
        for (int16_t i = 0; i < gSimulationOptions.qsearch_moves; ++i)
            iterations += gSimulationOptions.moves[i].iterations;
        EXPECT_EQ(iterations, 2 * gSimulationOptions.qsearch_moves);
    }
}

TEST_F(Simulation, EnumerationOffersEveryRackOnceWithItsWays) {
    // The opponent may hold any 7 of: a a a b b c d e e (9 tiles).
    lay_position(board_of({{7, "......cat......"}}), "rst");
    std::strcpy(gLexidome.initialTiles, "catrstaaabbcdee");
    copy_position();
    std::strcpy(opp_rack, "rst");
    static std::set<std::string> seen;
    static int64_t ways;
    static int offered;
    seen.clear();
    ways = 0;
    offered = 0;
    enumerate_racks([](char* rack, int32_t weight) -> int16_t {
        EXPECT_EQ(std::strlen(rack), 7u);
        EXPECT_TRUE(seen.insert(rack).second) << rack;
        ways += weight;
        ++offered;
        return 0;
    });
    EXPECT_EQ(ways, 36);  // C(9, 7)
    EXPECT_TRUE(seen.count("aaabbcd"));
    EXPECT_TRUE(seen.count("abbcdee"));
    // A nonzero answer stops the enumeration there.
    const int all = offered;
    offered = 0;
    enumerate_racks([](char*, int32_t) -> int16_t { return ++offered == 3 ? 5 : 0; });
    EXPECT_EQ(offered, 3);
    EXPECT_GT(all, 3);
    EXPECT_EQ(deduction_match(opp_rack), -1);
}

std::string gOpponent;
move_struct* record_opponent(char*, int32_t) {
    gOpponent = opp_rack;
    return bestyet;
}

TEST_F(Simulation, TheSeatNamedToTheEngineGivesTheOpponentWhileNoSeatIsToMove) {
    // The simulation screen holds currentPlayer at -1; in a two-seat game
    // with the bag empty the named seat's opponent is the other seat.
    lay_position(board_of({{7, "......cat......"}}), "abes");
    std::strcpy(gLexidome.players[1].tiles, "rtz----");
    gLexidome.numTilesLeft = 0;
    gLexidome.currentPlayer = -1;
    end_analyzer_hook = record_opponent;
    char rack[8] = "abes";
    for (int seat : {0, 1}) {
        std::strcpy(gLexidome.players[seat].tiles, seat == 0 ? "abes---" : "rtz----");
        gOpponent = "none";
        generate_moves_for_seat(seat, 1, rack);
        EXPECT_EQ(gOpponent, seat == 0 ? "rtz" : "abes") << seat;
    }
    // No seat named: no opponent to search against, the static analysis.
    gOpponent = "none";
    generate_moves(1, rack);
    EXPECT_EQ(gOpponent, "none");
    EXPECT_GT(qmoves, 0);
}

}  // namespace
