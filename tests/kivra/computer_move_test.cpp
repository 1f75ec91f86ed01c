// Start-up, the skill levels and the computer's move: the arena and the word
// graphs, which generated moves each level may choose, the running move
// counter, the fallback of the two easiest levels, the move written back into
// the game record, and the hint list.
#include <set>
#include <tuple>

#include "glue_fixture.h"
#include "kivra/pattern_tables.h"
#include "kivra/score.h"
#include "kivra/searcher.h"

namespace {

// "zax" is here but not in kCommon, so looking it up tells which list is in use.
const std::vector<std::string> kFull = {
    "ab",   "ace",  "aces", "acre", "act",  "acts", "arc",  "arcs", "are",  "art",  "arts", "as",
    "at",   "ate",  "ba",   "bar",  "bars", "base", "bat",  "bats", "be",   "bear", "beat", "beats",
    "best", "bet",  "bets", "brat", "cab",  "cabs", "car",  "care", "cars", "cart", "case", "cast",
    "cat",  "cats", "crab", "east", "eat",  "eats", "er",   "era",  "es",   "et",   "race", "rat",
    "rate", "rats", "re",   "rest", "sat",  "scab", "scar", "sea",  "seat", "set",  "stab", "star",
    "ta",   "tab",  "tabs", "tar",  "tars", "tea",  "teas", "zax",  "za",   "ax"};
// A subset of kFull, so a move found with this list is valid under the full one as well.
const std::vector<std::string> kCommon = {"at", "bat", "cat", "cats", "eat", "sat", "sea", "set", "tea"};

using Key = std::tuple<int, int, std::string>;
// Identifies a move by place and word, leaving out its scores.
Key key_of(const move_struct& m) { return {m.row, m.column, m.word}; }
// The value by which the tests weigh moves; GetBestYet reports the same sum as a hint's equity.
int32_t total(const move_struct& m) { return m.score + m.rack_leave + m.position; }

// save_moves takes a plain function with no context argument, so the list being filled is reached
// through this global. It points at a local of offers() and is valid just while that call runs.
std::vector<move_struct>* gOffered;
void record_offer(move_struct* m) { gOffered->push_back(*m); }

class ComputerMove : public GlueTest {
protected:
    void SetUp() override {
        GlueTest::SetUp();
        ASSERT_EQ(start(kFull, kCommon), 1);
    }

    // A position of few unseen tiles (no re-rating by patterns), exchanges
    // allowed when the bag holds 7 or more.
    static void small_game(const std::string& rack, int32_t bag, int level) {
        auto rows = board_of({{7, "......cat......"}});
        down(rows, 4, 3, "sea");
        lay_position(rows, rack);
        // The set is what lies on the board, the rack and eight more tiles, which are the unseen
        // ones. The bag count is set on its own and need not agree: a bag of 50 still leaves eight
        // unseen.
        std::string set = "catsea" + rack + "eeiioouu";
        std::strcpy(gLexidome.initialTiles, set.c_str());
        gLexidome.numTilesLeft = bag;
        gLexidome.players[0].level = static_cast<int8_t>(level);
        // With three seats an empty bag does not start the endgame search, so the static choice
        // stays visible even at level 16.
        gLexidome.numPlayers = 3;
    }

    // Everything the static analysis offers its handler, in order, from the
    // level's word list.
    static std::vector<move_struct> offers(int level) {
        std::vector<move_struct> all;
        gOffered = &all;
        // Brings the record's position into the engine, including pro_rack, which save_moves reads
        // below.
        copy_position();
        top_filter = nullptr;
        // A clear lowest bit in the level's description means the common list. The switch is made
        // again after the generation so that the full list returns to slot 0 for the next caller.
        bool common = !(gLevelDescriptions[level] & 1);
        if (common) switch_lexicons();
        save_moves(pro_rack, record_offer);
        if (common) switch_lexicons();
        return all;
    }

    // What the level should choose from `all` with the counter at c: the
    // accepted moves ranked, the exchanges cut to the best one.
    static std::vector<move_struct> expected(const std::vector<move_struct>& all, int level, int c,
                                             move_struct* skipped) {
        // The bits above the lowest two hold how many of the 256 move numbers the level accepts: 8
        // at level 0, 76 at level 8, 256 at level 15.
        int32_t n = gLevelDescriptions[level] >> 2;
        std::set<int> accepted;
        // 17 is odd and so shares no factor with 256: the numbers do not repeat before all 256 are
        // used. Eight of them give 0, 17, 34 and so on up to 119.
        for (int i = 0; i < n; ++i) accepted.insert(17 * i % 256);
        // The ranking goes through top_ten into the engine's own bestyet and qmoves, so this
        // function overwrites the result of an earlier generate_moves. Callers must take chosen()
        // first.
        std::memset(bestyet, 0, sizeof bestyet);
        qmoves = 0;
        *skipped = move_struct{};
        bool exchanges = true;
        for (size_t i = 0; i < all.size(); ++i) {
            move_struct m = all[i];
            // Exchanges, which have row 0, are offered before placements. At the first placement
            // the ranked exchanges are cut to the best one, even when that placement itself is not
            // accepted; with none ranked the count stays 0.
            if (exchanges && m.row != 0) {
                exchanges = false;
                qmoves = qmoves ? 1 : 0;
            }
            // The i-th offer has the number (c + i) % 256: with c = 250 the offer at index 10 has
            // number 4.
            if (!accepted.count((c + static_cast<int>(i)) % 256)) {
                // Keeps the lowest positive total among the placements not accepted; of equal
                // totals the earlier offer stays.
                if (m.row && total(m) > 0 && (!skipped->row || total(*skipped) > total(m))) *skipped = m;
                continue;
            }
            // tiles_played is shared engine state and has to describe this move before it is
            // ranked; an exchange lays nothing.
            if (m.row)
                set_tiles_played(&m);
            else
                tiles_played = 0;
            top_ten(&m);
        }
        return {bestyet, bestyet + qmoves};
    }

    // Reads what generate_moves left in bestyet, so it must run before expected() or another
    // generation replaces it.
    static std::vector<Key> chosen() {
        std::vector<Key> keys;
        for (int i = 0; i < qmoves; ++i) keys.push_back(key_of(bestyet[i]));
        return keys;
    }
    static std::vector<Key> keys(const std::vector<move_struct>& moves) {
        std::vector<Key> k;
        for (const move_struct& m : moves) k.push_back(key_of(m));
        return k;
    }
};

TEST_F(ComputerMove, StartUpCarvesTheArenaAndLoadsBothLists) {
    // Slot 0 holds the full list and slot 2 the common one; slot 1 is empty unless the lists are
    // switched.
    EXPECT_NE(lexicons[0].dawg, nullptr);
    EXPECT_EQ(lexicons[1].dawg, nullptr);
    EXPECT_NE(lexicons[2].dawg, nullptr);
    EXPECT_EQ(scoreval_len, 125);
    EXPECT_EQ(ActualTreeSize, 4096);
    // The tables lie in the arena one after another, each as long as its use.
    const char* base = gLexidome.kivraSpace;
    // The order of this list matters: each table is checked to begin no earlier than the end of
    // the one before it. Gaps between tables are allowed, overlaps are not.
    std::vector<std::pair<const void*, size_t>> tables = {
        {seen_rack_array, 65536},
        {threat_array, 256 * sizeof(threat_struct)},
        {on_eval, 128 * 9 * 2},
        {on_leave, 128 * 9 * 2},
        {on_risk, 128 * 9 * 2},
        {off_eval, 128 * 9 * 2},
        {off_leave, 128 * 9 * 2},
        {off_risk, 128 * 9 * 2},
        {tree, 4096 * sizeof(node_struct)},
        {blockage, 32 * 17 * 8 * 4},
    };
    // The walk starts behind scoreval, whose 125 entries come first in the arena.
    const char* previous = reinterpret_cast<const char*>(scoreval) + 125 * sizeof(SCOREVAL);
    for (const auto& [table, bytes] : tables) {
        const char* p = static_cast<const char*>(table);
        ASSERT_NE(p, nullptr);
        EXPECT_GE(p, previous);
        previous = p + bytes;
    }
    // After the loop previous is the end of the last table, which must lie within the space
    // counted as used.
    EXPECT_LE(previous, base + gLexidome.kivraSpaceUsed);
    EXPECT_LT(gLexidome.kivraSpaceUsed, KIVRA_ARENA_SIZE);
}

TEST_F(ComputerMove, StartUpFailsWithoutEitherListOrWithTooSmallAnArena) {
    // Read before the loop resets the engine. Starting at KIVRA_ARENA_SIZE - used + 8 leaves 8
    // bytes less than a complete start-up takes.
    const int32_t used = gLexidome.kivraSpaceUsed;
    struct {
        const char* missing;
        int32_t alreadyUsed;
    } cases[] = {
        {"wordlist.daw", 0},
        {"common.daw", 0},
        {"", KIVRA_ARENA_SIZE - used + 8},  // the endgame tables no longer fit
        {"", KIVRA_ARENA_SIZE - 1000},      // not even the pattern index fits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.missing) + " " + std::to_string(c.alreadyUsed));
        reset_kivra_engine();
        gLexidome.kivraSpace = arena_;
        gLexidome.kivraSpaceUsed = c.alreadyUsed;
        // Both graphs are written again in each round because the round before may have removed
        // one; otherwise a later case could fail for the wrong reason.
        write_graph("wordlist.daw", kFull);
        write_graph("common.daw", kCommon);
        if (*c.missing) std::filesystem::remove(dir_ / c.missing);
        EXPECT_EQ(AllocateKivraSpace(), 0);
    }
}

TEST_F(ComputerMove, LevelsAcceptEvenlySpreadMoveNumbers) {
    for (int level : {0, 8, 15}) {
        SCOPED_TRACE(level);
        small_game("abcerst", 3, level);
        generate_moves(0, nullptr);
        int n = level == 0 ? 8 : level == 8 ? 76 : 256;
        std::set<int> marked;
        for (int i = 0; i < n; ++i) marked.insert(17 * i % 256);
        // Guards the test's own arithmetic: a repeated number would make the set smaller than n.
        ASSERT_EQ(marked.size(), static_cast<size_t>(n));
        ASSERT_NE(accept_vector, nullptr);
        for (int k = 0; k < 256; ++k) EXPECT_EQ(accept_vector[k], marked.count(k)) << k;
    }
}

TEST_F(ComputerMove, LevelsChooseAmongTheirMoveNumbersAndTheCounterRunsOn) {
    // No exchange (3 tiles in the bag): every offer is a placement.
    int c = 0;
    std::vector<std::vector<Key>> picks;
    for (int level : {0, 0, 8, 15}) {
        SCOPED_TRACE(level);
        small_game("abcerst", 3, level);
        // Listing the offers must not move the counter, which is checked next; generate_moves is
        // what advances it.
        std::vector<move_struct> all = offers(level);
        // Level 0 accepts 0, 17, 34 and so on, so with 35 offers from counter 0 at least the
        // offers at 0, 17 and 34 are accepted.
        ASSERT_GE(all.size(), 35u);  // level 0's first numbers fall on moves
        EXPECT_EQ(counter % 256, c);
        generate_moves(0, nullptr);
        // Taken before expected(), which reuses bestyet for its own ranking.
        std::vector<Key> got = chosen();
        move_struct skipped;
        EXPECT_EQ(got, keys(expected(all, level, c, &skipped)));
        picks.push_back(got);
        // The counter advances by the number of offers, accepted or not. This is why the two level
        // 0 rounds, with the same offers, choose differently.
        c = static_cast<int>((c + all.size()) % 256);
    }
    // The same position and rack at the same level, one call later.
    EXPECT_NE(picks[0], picks[1]);

    // Levels 15 and 16 accept every move.
    small_game("abcerst", 3, 16);
    // No counter start is needed here: when every number is accepted, the choice does not depend
    // on where the counting begins.
    generate_moves(0, nullptr);
    EXPECT_EQ(chosen(), picks[3]);
}

TEST_F(ComputerMove, EasiestLevelsPlayTheWeakestSkippedPlacementRatherThanGiveUpTheTurn) {
    // With exchanges allowed the rack's 128 exchanges come first, so level 0's
    // numbers 0..119 from counter 0 fall on exchanges only.
    small_game("abcerst", 50, 0);
    // Seven different letters have 2^7 = 128 subsets, the empty one being a pass. They take the
    // offers 0 to 127.
    std::vector<move_struct> all = offers(0);
    move_struct skipped;
    std::vector<move_struct> accepted = expected(all, 0, 0, &skipped);
    ASSERT_FALSE(accepted.empty());
    for (const move_struct& m : accepted) ASSERT_EQ(m.row, 0);
    ASSERT_NE(skipped.row, 0);
    // Found without regard to acceptance. As no placement was accepted, the weakest one skipped
    // must also be the weakest of all with a positive total.
    int32_t lowest = INFINITYL;
    for (const move_struct& m : all)
        if (m.row && total(m) > 0) lowest = std::min(lowest, total(m));
    EXPECT_EQ(total(skipped), lowest);

    small_game("abcerst", 50, 0);
    generate_moves(0, nullptr);
    EXPECT_EQ(key_of(bestyet[0]), key_of(skipped));
    // 0 reports a placement; an exchange or a pass returns 1.
    EXPECT_EQ(make_computer_move(), 0);
}

TEST_F(ComputerMove, EasiestLevelsKeepTheirChoiceWhenAnAcceptedMoveIsAPlacement) {
    // Find a counter start at which level 1 accepts some placement but ranks
    // an exchange first.
    small_game("abcerst", 50, 1);
    std::vector<move_struct> all = offers(1);
    int start = -1;
    move_struct skipped;
    // Move numbers repeat after 256, so these starts cover all the cases there are.
    for (int c = 0; c < 256 && start < 0; ++c) {
        std::vector<move_struct> got = expected(all, 1, c, &skipped);
        bool placement = std::any_of(got.begin(), got.end(), [](const move_struct& m) { return m.row; });
        if (!got.empty() && got[0].row == 0 && placement) start = c;
    }
    ASSERT_GE(start, 0);
    // The search stopped at a good start but skipped may come from any round, so the expected list
    // is built again, and before generate_moves since both use bestyet.
    std::vector<move_struct> want = expected(all, 1, start, &skipped);
    counter = static_cast<uint16_t>(start);
    small_game("abcerst", 50, 1);
    generate_moves(0, nullptr);
    EXPECT_EQ(chosen(), keys(want));
    // The fallback steps in when no placement was accepted. Here one was, so the exchange ranked
    // first must stay first.
    EXPECT_EQ(bestyet[0].row, 0);
}

TEST_F(ComputerMove, EasiestLevelsPlayFromTheCommonList) {
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        small_game("abcerst", 3, level);
        generate_moves(0, nullptr);
        ASSERT_GT(qmoves, 0);
        for (int i = 0; i < qmoves; ++i)
            EXPECT_NE(std::find(kCommon.begin(), kCommon.end(), bestyet[i].word), kCommon.end())
                << bestyet[i].word;
        // The full list is back in slot 0 afterwards.
        EXPECT_EQ(lookup_word("zax"), 1);
        EXPECT_EQ(lexicons[1].dawg, nullptr);
    }
}

std::vector<std::string> gHookRacks;
// Stands in for the endgame search: it notes both racks and the seconds allowed, and returns
// bestyet so that the statically ranked move stands.
move_struct* endgame_probe(char* rack, int32_t seconds) {
    gHookRacks.push_back(std::string(rack) + "/" + opp_rack + "/" + std::to_string(seconds));
    return bestyet;
}

TEST_F(ComputerMove, OnlyTheTopLevelInATwoSeatGameSearchesTheEmptyBagEndgame) {
    struct {
        int level, seats, bag;
        // The first case meets all three conditions, top level, two seats and empty bag; each of
        // the others breaks exactly one.
        bool searches;
    } cases[] = {{16, 2, 0, true}, {15, 2, 0, false}, {16, 3, 0, false}, {16, 2, 1, false}};
    end_analyzer_hook = endgame_probe;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        gHookRacks.clear();
        small_game("abc", c.bag, c.level);
        gLexidome.numPlayers = c.seats;
        // The dashes are empty slots and must not reach the search, which is expected to see
        // "rst".
        std::strcpy(gLexidome.players[1].tiles, "rst----");
        generate_moves(0, nullptr);
        EXPECT_EQ(gHookRacks,
                  c.searches ? std::vector<std::string>{"abc/rst/120"} : std::vector<std::string>{});
    }
    // The engine's own search plays it, for up to 120 seconds (here a clock
    // that moves a second at every reading).
    end_analyzer_hook = end_analyzer;
    // Static because the clock is a lambda without captures; set back to 0 separately so that a
    // repeated run in the same process starts afresh.
    static int32_t sSeconds;
    sSeconds = 0;
    gKivraHost.CalendarSeconds = [] { return ++sSeconds; };
    small_game("abc", 0, 16);
    gLexidome.numPlayers = 2;
    std::strcpy(gLexidome.players[1].tiles, "rst----");
    generate_moves(0, nullptr);
    EXPECT_GT(endgame_stats.iterations, 0);
    EXPECT_LE(endgame_stats.iterations, 120);
    EXPECT_GT(qmoves, 0);
    EXPECT_NE(bestyet[0].row, 0);
}

TEST_F(ComputerMove, ChosenWordGoesToTheRecordOnlyForTheComputersMove) {
    small_game("abcerst", 3, 16);
    // The call with 1 comes first: after the computer's own move the record would hold a word, and
    // the empty string could no longer be seen.
    generate_moves(1, nullptr);
    EXPECT_STREQ(gLexidome.lastWordPlayed, "");
    generate_moves(0, nullptr);
    EXPECT_STREQ(gLexidome.lastWordPlayed, bestyet[0].word);
    EXPECT_GE(bestyet[0].score, 1);
}

struct WrittenMove {
    const char* name;
    std::vector<std::string> rows;
    const char* rack;
    move_struct move;
    int32_t result;
    int32_t points;
    const char* tilesPlayed;  // x, y and tile of each, "x,y,T;"
    const char* rackAfter;
    const char* exchanged;
};

void PrintTo(const WrittenMove& c, std::ostream* os) { *os << c.name; }

// Rows 1 to 15 run across and rows from 16 on run down, with the column counted from 1 along the
// word. Row 8, column 7 starts at x 6, y 7; row 24, column 8 starts at x 8, y 7. The score stays
// 0, so the points a test expects in the record cannot come from the move.
move_struct placement(const char* word, int row, int column) {
    move_struct m{};
    std::strcpy(m.word, word);
    m.row = static_cast<int8_t>(row);
    m.column = static_cast<int8_t>(column);
    return m;
}

class WritesTheMove : public ComputerMove, public ::testing::WithParamInterface<WrittenMove> {};

TEST_P(WritesTheMove, IntoTheGameRecord) {
    const WrittenMove& c = GetParam();
    lay_position(c.rows, c.rack);
    copy_position();
    // Set after the position is copied, so that make_computer_move finds exactly this move and no
    // generation is needed.
    bestyet[0] = c.move;
    qmoves = 1;
    EXPECT_EQ(make_computer_move(), c.result);
    EXPECT_EQ(gLexidome.currentScore, c.points);
    std::string listed;
    for (int i = 0; i < gLexidome.tilesPlayed; ++i)
        listed += std::to_string(gLexidome.tilesPlayedX[i]) + "," +
                  std::to_string(gLexidome.tilesPlayedY[i]) + "," + gLexidome.tilesPlayedTile[i] + ";";
    EXPECT_EQ(listed, c.tilesPlayed);
    EXPECT_STREQ(gLexidome.players[0].tiles, c.rackAfter);
    // The rack keeps seven slots with gaps where tiles left it; numTiles must count the filled
    // ones, 2 for "x--y---".
    EXPECT_EQ(gLexidome.players[0].numTiles,
              std::count_if(c.rackAfter, c.rackAfter + 7, [](char t) { return t != kNoTile; }));
    EXPECT_STREQ(gLexidome.exchangedTiles, c.exchanged);
    for (int i = 0; i < gLexidome.tilesPlayed; ++i) {
        // An upper-case letter marks a blank, and its square on the board must say the same.
        bool blank = gLexidome.tilesPlayedTile[i] >= 'A' && gLexidome.tilesPlayedTile[i] <= 'Z';
        EXPECT_EQ(gLexidome.board[gLexidome.tilesPlayedX[i]][gLexidome.tilesPlayedY[i]].wasABlank,
                  blank ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, WritesTheMove,
    ::testing::Values(
        // The blank is the t: listed upper case, its square marked, the '?' slot emptied.
        WrittenMove{"BlankAcross", empty_rows(), "c?a----", placement("cat", 8, 7), 0, 8,
                    "6,7,c;7,7,a;8,7,T;", "-------", ""},
        // Two e's from an e and a blank: the blank takes the earlier of two
        // equal squares; the real e's slot goes first, then the '?' slot.
        WrittenMove{"BlankBesideTheSameLetter", empty_rows(), "e?t----", placement("tee", 8, 7), 0, 4,
                    "6,7,t;7,7,E;8,7,e;", "-------", ""},
        WrittenMove{"Down", board_of({{7, "......cat......"}}), "xbay---", placement("tab", 24, 8), 0, 6,
                    "8,8,a;8,9,b;", "x--y---", ""},
        WrittenMove{"ExchangeOfThree", empty_rows(), "abcdefg", placement("bdf", 0, 0), 1, 0, "",
                    "a-c-e-g", "bdf"},
        WrittenMove{"Pass", empty_rows(), "abcdefg", placement("", 0, 0), 1, 0, "", "abcdefg", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComputerMove, HintsListTheWholeRackWithLaidTilesBackAsTheyAre) {
    // Reference: nothing laid.
    small_game("abc?rst", 50, 16);
    char words[10][24], words2[10][24];
    int32_t scores[10], equity[10], bx[10], by[10], across[10];
    int32_t scores2[10], equity2[10], bx2[10], by2[10], across2[10];
    int32_t n = GetBestYet(words, scores, equity, bx, by, across);
    ASSERT_GT(n, 1);

    // The same rack with its a and its blank (shown as e) lying on the board.
    small_game("bc-rst-", 50, 16);
    lay(9, 7, 'a');
    lay(10, 7, 'e', true);
    // small_game built the set from the rack with its gaps, so the a and the blank now lying on
    // the board would be missing from it. The set is written again with the whole rack.
    std::strcpy(gLexidome.initialTiles, ("catsea" + std::string("abc?rst") + "eeiioouu").c_str());
    EXPECT_EQ(GetBestYet(words2, scores2, equity2, bx2, by2, across2), n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(words2[i], words[i]);
        EXPECT_EQ(scores2[i], scores[i]);
        EXPECT_EQ(equity2[i], equity[i]);
        // An exchange has score -1 and its square is never filled in, so comparing those entries
        // would read uninitialized values.
        if (scores[i] >= 0) {
            EXPECT_EQ(std::tie(bx2[i], by2[i], across2[i]), std::tie(bx[i], by[i], across[i]));
        }
    }
}

TEST_F(ComputerMove, HintsGiveAnExchangeNoScoreAndNoSquare) {
    small_game("abcerst", 50, 16);
    char words[10][24];
    int32_t scores[10], equity[10], across[10];
    int32_t bx[10], by[10];
    // 77 lies off the board and is no direction flag, so an entry that still holds it was not
    // written.
    std::fill(std::begin(bx), std::end(bx), 77);
    std::fill(std::begin(by), std::end(by), 77);
    std::fill(std::begin(across), std::end(across), 77);
    int32_t n = GetBestYet(words, scores, equity, bx, by, across);
    // Both kinds must be in the list, or one branch of the loop below would check nothing.
    ASSERT_TRUE(std::any_of(bestyet, bestyet + n, [](const move_struct& m) { return m.row == 0; }));
    ASSERT_TRUE(std::any_of(bestyet, bestyet + n, [](const move_struct& m) { return m.row != 0; }));
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(words[i]);
        EXPECT_EQ(equity[i], total(bestyet[i]));
        if (bestyet[i].row == 0) {
            EXPECT_EQ(scores[i], -1);
            EXPECT_EQ(std::tie(bx[i], by[i], across[i]), std::make_tuple(77, 77, 77));
        } else {
            int16_t r, col;
            canonical_square(bestyet[i].row, bestyet[i].column, &r, &col);
            // The engine keeps scores in hundredths of a point, while the hint list gives whole
            // points.
            EXPECT_EQ(scores[i], bestyet[i].score / 100);
            // canonical_square counts rows and columns from 1, the hint list from 0, with x taken
            // from the column and y from the row.
            EXPECT_EQ(std::tie(bx[i], by[i]), std::make_tuple(col - 1, r - 1));
            EXPECT_EQ(across[i], bestyet[i].row < 16 ? 1 : 0);
        }
    }
}

TEST_F(ComputerMove, QuickTestFindsAPlacementOrNone) {
    struct {
        const char* rack;
        // -1 means that a placement exists and 0 that there is none; the single z can still use
        // the letters on the board.
        int16_t found;
    } cases[] = {{"abc", -1}, {"z", -1}, {"qqq", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rack);
        small_game(c.rack, 50, 16);
        copy_position();
        // A count left over from earlier, to show that the quick test clears it.
        qmoves = 3;
        EXPECT_EQ(are_there_any_moves(pro_rack), c.found);
        EXPECT_EQ(qmoves, 0);
        // 127 has the seven lowest bits set, one for each slot of a rack.
        EXPECT_EQ(bestyet[0].mask, 127);
        EXPECT_EQ(bestyet[0].row, 0);
        EXPECT_EQ(ExcDepth, 0);
        // The generator's walk state is the caller's again.
        EXPECT_EQ(current_lexicon, 0);
    }
}

TEST_F(ComputerMove, InconsistentRecordsStopTheProgramNamingTheCheck) {
    // The four backslashes become two in the pattern, which match a single one in the message. The
    // line number is left open so that edits to the source do not break the test.
    const std::string where = ", file KIVRA\\\\KVRGLUE, line [0-9]+";
    small_game("abc", 50, 17);
    // EXPECT_EXIT runs its statement in a child process, so what is set up here remains as it was
    // for the checks that follow.
    EXPECT_EXIT(generate_moves(0, nullptr), ::testing::ExitedWithCode(3), "level < kMaxLevels" + where);
    char dashed[] = "ab-";
    EXPECT_EXIT(generate_moves(1, dashed), ::testing::ExitedWithCode(3),
                "0 == strchr\\(pro_rack, kNoTile\\)" + where);

    small_game("abc", 3, 16);
    // An exchange of two tiles with 3 in the bag, fewer than the 7 it takes.
    std::strcpy(gLexidome.exchangedTiles, "ab");
    EXPECT_EXIT(isLegalMove(0), ::testing::ExitedWithCode(3),
                "gLexidome.exchangedTiles\\[0\\] EQ '.0' OR gLexidome.numTilesLeft >= 7" + where);
    // The exchange is still marked, so the turn now both lays and exchanges tiles, which fails a
    // different check.
    lay(9, 7, 's');
    EXPECT_EXIT(isLegalMove(0), ::testing::ExitedWithCode(3),
                "gLexidome.exchangedTiles\\[0\\] EQ 0" + where);

    small_game("abc", 50, 16);
    copy_position();
    bestyet[0] = move_struct{};
    // Row 0 makes this an exchange of a and z. The rack "abc" has the a, but no slot is found for
    // the z.
    std::strcpy(bestyet[0].word, "az");
    EXPECT_EXIT(make_computer_move(), ::testing::ExitedWithCode(3), "Assertion failed: q" + where);
}

}  // namespace
