// The pre-endgame analyzer: rack counting against the racks counted one by
// one, continuation values worked out by hand from their formulas, threat
// weights against the racks that can really play each threat, the blocking
// fall-through and the leftover racks, the power tiles, the exchange, the
// category lists' room, and whole analyses that leave the position as they
// found it.
#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>

#include "glue_fixture.h"
#include "kivra/endgen.h"
#include "kivra/lateanal.h"
#include "kivra/score_leave.h"
#include "kivra/searcher.h"
#include "selfplay_fixture.h"

namespace {

int32_t total(const move_struct& m) { return m.score + m.rack_leave + m.position; }

std::string in_tile_order(std::string s) {
    std::sort(s.begin(), s.end(),
              [](char a, char b) { return std::strchr(tiles, a) < std::strchr(tiles, b); });
    return s;
}

// The unseen tiles as the analyzer keeps them, and the rack counting set up.
void set_unseen(const std::string& s) {
    std::memset(unseen_tray, 0, sizeof unseen_tray);
    for (char c : s) ++unseen_tray[static_cast<unsigned char>(c)];
    unscount = static_cast<int16_t>(s.size());
    std::strcpy(unseen_tiles, in_tile_order(s).c_str());
    enumerate_category_setup(unseen_tray, uns_tiles);
}

// Every rack of seven of the n unseen tiles, as the set of their slots.
template <typename F>
void for_each_rack(int n, F f) {
    for (uint32_t m = 0; m < (1u << n); ++m)
        if (__builtin_popcount(m) == 7) f(m);
}

// Copies of each tile kind among the slots of m, by place in `tiles`.
using Kinds = std::array<int8_t, 27>;
Kinds kinds_of(uint32_t m) {
    Kinds k{};
    for (int i = 0; unseen_tiles[i]; ++i)
        if (m >> i & 1) ++k[std::strchr(tiles, unseen_tiles[i]) - tiles];
    return k;
}

// The kinds a signature names with their copies, to test many racks by.
std::vector<std::pair<int, int>> named(const Kinds& wanted) {
    std::vector<std::pair<int, int>> v;
    for (int c = 0; c < 27; ++c)
        if (wanted[c]) v.push_back({c, wanted[c]});
    return v;
}

// ---- Rack counting -------------------------------------------------------------

TEST(RackCounting, EveryCategoryCountsTheRacksThatHoldItsTiles) {
    const char* sets[] = {
        "aaeeeiii",          // three kinds
        "?aeinrst",          // a blank
        "?eeiinqrst",        // a q without a u
        "?aeeiiqrstuu",      // a q with two u's
        "??aaeeeiioqsttu",   // two blanks, a q and a u
        "bcdfghjklmnpqrsv",  // sixteen kinds once each
        "??aaaaeeeeiiiioo",  // sixteen, heavily repeated
    };
    std::mt19937 rng(7);
    for (const char* set : sets) {
        SCOPED_TRACE(set);
        set_unseen(set);
        const int n = unscount;
        std::vector<Kinds> racks;
        for_each_rack(n, [&](uint32_t m) { racks.push_back(kinds_of(m)); });
        ASSERT_EQ(racks.size(), static_cast<size_t>(pascals_triangle[n][7]));
        // Every slot and pair of near slots, whole runs of a kind, and
        // random signatures of three to seven slots.
        std::vector<uint16_t> signatures = {0};
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n && j <= i + 2; ++j)
                signatures.push_back(static_cast<uint16_t>(1u << i | 1u << j));
        for (int i = 0; i < n;) {
            int j = i;
            uint16_t run = 0;
            while (unseen_tiles[j] == unseen_tiles[i]) run = static_cast<uint16_t>(run | 1u << j++);
            signatures.push_back(run);
            i = j;
        }
        for (int k = 0; k < 40; ++k) {
            std::vector<int> slots(n);
            for (int i = 0; i < n; ++i) slots[i] = i;
            std::shuffle(slots.begin(), slots.end(), rng);
            uint16_t s = 0;
            for (int i = 0; i < 3 + k % 5; ++i) s = static_cast<uint16_t>(s | 1u << slots[i]);
            signatures.push_back(s);
        }
        for (uint16_t s : signatures) {
            const auto wanted = named(kinds_of(s));
            int expected = 0;
            for (const Kinds& r : racks)
                expected += std::all_of(wanted.begin(), wanted.end(),
                                        [&](auto w) { return r[w.first] >= w.second; });
            EXPECT_EQ(enumerate_category(unseen_tray, static_cast<int16_t>(s)), expected)
                << std::hex << s;
        }
    }
}

// ---- Continuation values -------------------------------------------------------

class LateAnalyzer : public GlueTest {
protected:
    void start_with(const std::vector<std::string>& words) { ASSERT_EQ(start(words, {"at"}), 1); }

    // The position in the record and the engine: the board rows, seat 0 to
    // move with `mover`, and a tile set of the board, the rack and `unseen`.
    static void set_game(const std::vector<std::string>& rows, const std::string& mover,
                         const std::string& unseen) {
        set_position(rows, mover);
        std::string set = mover + unseen;
        for (const std::string& row : rows)
            for (char c : row)
                if (c != '.') set += c >= 'A' && c <= 'Z' ? '?' : c;
        std::strcpy(gLexidome.initialTiles, set.c_str());
        copy_position();
        make_tray(pro_rack);
        passturn = 0;
    }
};

struct Continuation {
    const char* what;
    int n;           // unseen tiles
    bool placement;  // else an exchange or a pass
    const char* rack;
    const char* laid;  // the candidate's tiles
    bool tws;
    int32_t L, leaveTiles;
    int32_t S, P, T, M, out;
    bool qUnseen, playsQ;
    int32_t expected;
};

TEST_F(LateAnalyzer, ContinuationValuesFollowTheirFormulas) {
    start_with({"at"});
    // Worked by hand from the formulas, divisions cut toward zero.
    const Continuation cases[] = {
        // v = 500 - 2000; he draws 2 of 3; v -= 0 + 7 x 1000 / 8; + no-q timing[1].
        {"pass", 10, false, "bcdfghj", "", false, 500, 0, 2000, 0, 2, 1000, 0, false, false, -375},
        // The q goes back and the reply empties the bag: the 8 by 8 tables at 7 and 7.
        {"exchange of the q", 10, false, "qvbcdfg", "qv", false, 200, 0, 2500, 100, 3, 900, 0, false,
         false, 847},
        // The q unseen with more than 13 tiles unseen: the terms are replaced.
        {"exchange, q unseen", 14, false, "aeibcdf", "aei", false, 300, 0, 2000, 0, 4, 1000, 0, true,
         false, -2652},
        {"placement", 16, true, "bcdfghj", "bcd", false, 800, 0, 3000, -200, 4, 2000, 0, false, false,
         -1366},
        // Emptying the bag with a blank kept and seven tiles in hand: -1200.
        {"blank kept, bag emptied", 10, true, "?abcdef", "abc", false, 1000, 0, 1500, 0, 2, 600, 0,
         false, false, -164},
        // The same with the q staying with the opponent: the 1200 comes back.
        {"blank kept, q with him", 10, true, "?abcdef", "abc", false, 1000, 0, 1500, 0, 2, 600, 0, true,
         false, -1252},
        // Both go out: the leave shifted right by 7, less his out value and
        // twice what the mover keeps.
        {"both out", 9, true, "abcdefg", "ab", false, 1000, 300, 4000, 0, 7, 0, 9000, false, false,
         -9593},
        {"both out, negative leave", 9, true, "abcdefg", "ab", false, -1000, 300, 4000, 0, 7, 0, 9000,
         false, false, -9608},
        // The q unseen, few tiles laid from a full bag: the terms are replaced.
        {"placement, q unseen, u kept", 16, true, "uabcdef", "ab", false, 500, 0, 2500, 0, 3, 1500, 0,
         true, false, -2552},
        // The q unseen otherwise; a triple word keeps the positional value.
        {"placement on a triple word", 12, true, "bcdfghj", "bc", true, 100, 0, 1000, 50, 2, 800, 0,
         true, false, -1967},
        {"q and u kept, bag emptied", 9, true, "quabcde", "abcd", false, -600, 0, 1200, 0, 3, 500, 0,
         false, false, -1991},
    };
    std::memset(valuations, 0, sizeof valuations);
    valuations['a'] = 50;
    valuations['e'] = 400;
    valuations['i'] = -100;
    valuations['v'] = -700;
    valuations['q'] = -4000;
    qu_value = 1702;
    for (const Continuation& c : cases) {
        SCOPED_TRACE(c.what);
        unscount = static_cast<int16_t>(c.n);
        bag_tile_count = static_cast<int16_t>(c.n - 7);
        my_tile_count = his_tile_count = 7;
        q_is_unseen = c.qUnseen ? 1 : 0;
        make_tray(c.rack);
        std::memset(usage_count, 0, sizeof usage_count);
        for (const char* p = c.laid; *p; ++p) ++usage_count[static_cast<unsigned char>(*p)];
        tiles_played = static_cast<int16_t>(std::strlen(c.laid));
        covers_tws = c.tws ? 1 : 0;
        move_struct m{};
        m.row = static_cast<int8_t>(c.placement ? 8 : 0);
        m.column = static_cast<int8_t>(c.placement ? 1 : 0);
        m.mask = 5;
        m.rack_leave = 777;
        evaluation[5] = static_cast<int16_t>(c.L);
        mask_tile_sum[5] = static_cast<int16_t>(c.leaveTiles);
        nd_threat_struct h{};
        h.move.score = c.S;
        h.move.rack_leave = c.P;
        h.tiles_played = static_cast<int8_t>(c.T);
        h.mean_tile_value = static_cast<int16_t>(c.M);
        h.out_score = c.out;
        h.played_q = c.playsQ ? 1 : 0;
        EXPECT_EQ(eval_continuation(&m, &h), c.expected);
        EXPECT_EQ(m.rack_leave, 0);
        EXPECT_EQ(bag_tile_count, c.n - 7);
        EXPECT_EQ(my_tile_count, 7);
        EXPECT_EQ(his_tile_count, 7);
    }
}

TEST_F(LateAnalyzer, NoContinuationDividesByZero) {
    start_with({"at"});
    qu_value = 1702;
    // Every count of unseen tiles, tiles laid by both sides and q, u and
    // blank kept or not: the divisions all have a positive divisor (a zero
    // one would stop the test).
    for (int n = 8; n <= 16; ++n)
        for (int T = 0; T <= 7; ++T)
            for (int tp = 0; tp <= 7; ++tp)
                for (int variant = 0; variant < 8; ++variant) {
                    unscount = static_cast<int16_t>(n);
                    bag_tile_count = static_cast<int16_t>(n - 7);
                    my_tile_count = his_tile_count = 7;
                    q_is_unseen = variant & 1;
                    make_tray(variant & 2 ? "?uabcde" : "qfghjkl");
                    std::memset(usage_count, 0, sizeof usage_count);
                    tiles_played = static_cast<int16_t>(tp);
                    covers_tws = 0;
                    move_struct m{};
                    m.row = static_cast<int8_t>(variant & 4 ? 8 : 0);
                    m.column = m.row ? 1 : 0;
                    if (m.row && tp == 0) continue;
                    m.mask = 127;
                    nd_threat_struct h{};
                    h.move.score = 2500;
                    h.tiles_played = static_cast<int8_t>(T);
                    h.mean_tile_value = -300;
                    eval_continuation(&m, &h);
                    ASSERT_EQ(bag_tile_count, n - 7);
                }
}

// ---- Rating --------------------------------------------------------------------

// A threat of the given value at a square of line 8, in a list of its own.
nd_threat_struct threat_at(int32_t value, int column, int length, uint16_t weight, int32_t score) {
    nd_threat_struct t{};
    t.threat.score = value;
    t.threat.row = 8;
    t.threat.column = static_cast<int8_t>(column);
    t.threat.length = static_cast<int8_t>(length);
    t.move.score = score;
    t.move.row = 8;
    t.move.column = static_cast<int8_t>(column);
    t.tiles_played = 2;
    t.mean_tile_value = 400;
    t.weight = weight;
    return t;
}

// Analysis state for rate_blocking over 9 unseen tiles without a q.
void rating_state() {
    unscount = 9;
    qracks = 36;
    bag_tile_count = 2;
    my_tile_count = his_tile_count = 7;
    q_is_unseen = 0;
    per_tile = 0;
    q_categories = 1;
    categories[0] = 0;
    category_limit_array[0] = 36;
    residual_score = -INFINITYL;
    worst_worst_score = INFINITYL;
    for (auto& f : residual_future) f[0] = f[1] = INFINITYL;
    setup_array = nullptr;
    qmoves = 0;
    top_filter = nullptr;
}

// A placement across line 8 from `column` laying `word`, with its tiles
// counted for the mover's rack.
move_struct candidate(const char* word, int column, int16_t mask) {
    move_struct m{};
    std::strcpy(m.word, word);
    m.row = 8;
    m.column = static_cast<int8_t>(column);
    m.score = 1000;
    m.mask = mask;
    m.rack_leave = 321;
    make_usage_count(&m);
    return m;
}

TEST_F(LateAnalyzer, BlockingTheStrongestThreatLetsItsRacksFallThroughToTheNext) {
    start_with({"at"});
    set_game(empty_rows(), "abcdefg", "hijklmnop");
    rating_state();
    evaluation[3] = 250;
    // The strong threat lies on columns 3-4 of line 8 and 20 racks allow it;
    // the weak one on columns 11-12 is allowed by every rack.
    nd_threat_struct list[2] = {threat_at(3000, 3, 2, 20, 2800), threat_at(1000, 11, 2, 36, 900)};
    list[0].threat.next = &list[1].threat;
    list[0].threat.index = 0;
    list[1].threat.index = 1;
    for (nd_threat_struct& t : list) t.category_ptr = nullptr;
    primary_threat_array = &list[0].threat;
    weakest_threat = &list[1].threat;
    make_block(primary_threat_array);

    move_struct open = candidate("ab", 6, 3), shut = candidate("ab", 4, 3);
    move_struct o = open, s = shut;
    const int32_t strong = eval_continuation(&o, &list[0]), weak = eval_continuation(&o, &list[1]);
    const int32_t weakShut = eval_continuation(&s, &list[1]);
    rate_blocking(&open);
    EXPECT_EQ(open.position, (20 * strong + 16 * weak) / 36);
    rate_blocking(&shut);
    EXPECT_EQ(shut.position, weakShut);  // all 36 racks answer with the weak one
    EXPECT_EQ(open.rack_leave, 0);
    EXPECT_EQ(shut.rack_leave, 0);
    EXPECT_EQ(qmoves, 2);
}

TEST_F(LateAnalyzer, RacksLeftOverAfterEveryThreatAreValuedWithTheMovesOwnLeave) {
    start_with({"at"});
    set_game(empty_rows(), "abcdefg", "hijklmnop");
    rating_state();
    // No threat claims a rack: every rack takes the weakest threat's value
    // plus three points, computed once per tiles laid and kept for the next
    // move with its own leave value put back in.
    nd_threat_struct weakest = threat_at(1000, 11, 2, 36, 900);
    primary_threat_array = nullptr;
    weakest_threat = &weakest.threat;
    evaluation[3] = 250;
    evaluation[9] = -400;
    move_struct first = candidate("ab", 6, 3), second = candidate("ab", 6, 9);
    move_struct copy = first;
    const int32_t future = eval_continuation(&copy, &weakest) + 300 - 250;
    rate_blocking(&first);
    rate_blocking(&second);
    EXPECT_EQ(first.position, future + 250);
    EXPECT_EQ(second.position, future - 400);
    EXPECT_EQ(second.rack_leave, 0);
}

}  // namespace

// ---- Threats and their racks -----------------------------------------------------

const std::vector<std::string> kWords = {"ad", "an",  "ant", "as",  "at", "ax",  "cat", "cats", "dot",
                                         "it", "its", "no",  "not", "on", "ox",  "sat", "scat", "sit",
                                         "ta", "tad", "tan", "tax", "to", "tod", "ton", "xi"};

// The board the threat tests play on: "cat" across the centre, "to" down
// from its t.
std::vector<std::string> threat_board() {
    std::vector<std::string> rows = empty_rows();
    rows[7].replace(6, 3, "cat");
    rows[8][8] = 'o';
    return rows;
}

// What each threat family (start square, tiles laid and power tiles laid)
// can be played by: the racks, and the tile sets they play it with.
struct Family {
    std::set<uint32_t> racks;
    std::set<std::string> tileSets;
};
using FamilyKey = std::tuple<int, int, int, int, int, int, int>;
std::map<FamilyKey, Family>* gFamilies;
uint32_t gRack;

FamilyKey key_of(int row, int column, int laid, const int8_t* power) {
    return {row, column, laid, power[0], power[1], power[2], power[3]};
}

void note_family(move_struct* m) {
    int8_t power[4] = {static_cast<int8_t>(j_tile ? usage_count[j_tile] : 0),
                       static_cast<int8_t>(q_tile ? usage_count[q_tile] : 0),
                       static_cast<int8_t>(x_tile ? usage_count[x_tile] : 0),
                       static_cast<int8_t>(z_tile ? usage_count[z_tile] : 0)};
    Family& f = (*gFamilies)[key_of(m->row, m->column, tiles_played, power)];
    f.racks.insert(gRack);
    std::string laid;
    for (const char* t = tiles; *t; ++t) laid.append(usage_count[static_cast<unsigned char>(*t)], *t);
    f.tileSets.insert(laid);
}

TEST_F(LateAnalyzer, ThreatWeightsCountTheRacksThatCanPlayThem) {
    start_with(kWords);
    // All kinds unseen once, then repeated kinds.
    for (const char* unseen : {"adinorstx", "aadinostt"}) {
        SCOPED_TRACE(unseen);
        set_game(threat_board(), "beglmuw", unseen);
        late_analyzer(pro_rack, 0);
        struct Seen {
            FamilyKey key;
            uint16_t weight;
            int16_t category;
        };
        std::vector<Seen> threats;
        for (threat_struct* t = primary_threat_array; t; t = t->next) {
            const nd_threat_struct* q = nd_of(t);
            const int8_t power[4] = {q->played_j, q->played_q, q->played_x, q->played_z};
            threats.push_back(
                {key_of(q->move.row, q->move.column, q->tiles_played, power), q->weight, q->category});
        }
        ASSERT_GT(threats.size(), 10u);
        ASSERT_LT(threats.size(), static_cast<size_t>(MAX_THREATS));  // every reply was kept

        // Each rack of seven of the unseen tiles, generated on its own.
        std::map<FamilyKey, Family> families;
        gFamilies = &families;
        const std::string order = unseen_tiles;
        const int n = static_cast<int>(order.size());
        for_each_rack(n, [&](uint32_t m) {
            std::string r;
            for (int i = 0; i < n; ++i)
                if (m >> i & 1) r += order[i];
            gRack = m;
            make_tray(r.c_str());
            genmoves(note_family);
        });
        int exactOnes = 0, boundedOnes = 0;
        for (const Seen& t : threats) {
            ASSERT_TRUE(families.count(t.key));
            const Family& f = families[t.key];
            const int racks = static_cast<int>(f.racks.size());
            // A rack counted once per way of choosing each tile set among
            // the unseen copies: the count itself when there is one set and
            // it takes every copy of its kinds, never less otherwise.
            bool exact = f.tileSets.size() == 1;
            for (char c : *f.tileSets.begin())
                exact = exact && std::count(f.tileSets.begin()->begin(), f.tileSets.begin()->end(), c) ==
                                     unseen_tray[static_cast<unsigned char>(c)];
            if (exact)
                EXPECT_EQ(t.weight, racks) << *f.tileSets.begin();
            else
                EXPECT_GE(t.weight, racks) << *f.tileSets.begin();
            ++(exact ? exactOnes : boundedOnes);
            EXPECT_LE(t.weight, qracks);
            // Every rack that can play it holds the tiles of its category.
            const Kinds wanted = kinds_of(static_cast<uint16_t>(t.category));
            for (uint32_t r : f.racks) {
                const Kinds has = kinds_of(r);
                for (int c = 0; c < 27; ++c) ASSERT_GE(has[c], wanted[c]) << *f.tileSets.begin();
            }
        }
        EXPECT_GT(exactOnes, 5);
    }
}

// ---- Power tiles, the fallback, the exchange -------------------------------------

TEST_F(LateAnalyzer, PowerTilesAreTheUnseenKindsRankedHighestAndCheapOnesDrop) {
    start_with(kWords);
    struct {
        const char* unseen;
        const char* power;  // q_tile, z_tile, j_tile, x_tile; '-' for none
    } cases[] = {
        // Three kinds only: the last power tile stays empty.
        {"aaatttoo", "oat-"},
        // 11 unseen and the second worth less than a b: only the first.
        {"qaeeinorstu", "q---"},
        {"qzaeeinorst", "qzia"},
        // 14 unseen and the third worth no more than a b: the first two.
        {"qzaaeeiinorstu", "qz--"},
        {"qzxjaeinorstuu", "qzjx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unseen);
        set_game(threat_board(), "beglmuw", c.unseen);
        late_analyzer(pro_rack, 0);
        const int16_t power[4] = {q_tile, z_tile, j_tile, x_tile};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(power[i] ? power[i] : '-', c.power[i]) << i;
        EXPECT_GT(qmoves, 0);
        if (std::strlen(c.unseen) == 11 && !z_tile) {
            // The first category after all racks is the q's slot.
            ASSERT_GT(q_categories, 1);
            EXPECT_EQ(categories[1], 1 << (std::strchr(unseen_tiles, 'q') - unseen_tiles));
        }
    }
}

TEST_F(LateAnalyzer, WithoutAnyReplyTheStaticAnalysisDecides) {
    start_with(kWords);
    // No word of the list can be made of the unseen tiles on this board.
    set_game(threat_board(), "aetsnod", "bcfghjklm");
    save_moves(pro_rack, top_ten);
    std::vector<move_struct> expected(bestyet, bestyet + qmoves);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(late_analyzer(pro_rack, 1), bestyet);
    ASSERT_EQ(qmoves, static_cast<int16_t>(expected.size()));
    for (int i = 0; i < qmoves; ++i) {
        EXPECT_STREQ(bestyet[i].word, expected[i].word);
        EXPECT_EQ(total(bestyet[i]), total(expected[i]));
    }
}

TEST_F(LateAnalyzer, TheExchangeTakesTheQAlongAndKeepsTheU) {
    start_with(kWords);
    struct {
        const char* rack;
        const char* proposed;
        const char* exchanged;
    } turns[] = {
        {"qkuvwyz", "kvw", "kqvw"},                               // the q kept: it goes too
        {"qkuvwyz", "", "q"},                                     // even instead of a pass
        {"qkuvwyz", "kquv", "kqv"},                               // the q and the u: the u stays
        {"qquuvwk", "qquuv", "qquv"}, {"kuvwyzx", "kuv", "kuv"},  // no q: as proposed
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(std::string(t.rack) + " " + t.proposed);
        set_game(threat_board(), t.rack, "aadinnoorsttxi");
        c_late_rack_leaves();
        move_struct m{};
        std::strcpy(m.word, t.proposed);
        fix_exchange(&m);
        EXPECT_STREQ(m.word, t.exchanged);
        std::string kept = rack;
        for (const char* p = t.exchanged; *p; ++p) kept.erase(kept.find(*p), 1);
        EXPECT_EQ(m.mask, rack_to_mask(rack, kept.c_str()));
    }

    // Through the analyzer: racks with no placement, so the exchange is the
    // only candidate (14 tiles unseen: an exchange is allowed).
    for (const char* r : {"quvwyzk", "qquuvww", "uuvwyzk"}) {
        SCOPED_TRACE(r);
        set_game(threat_board(), r, "aadinnoorsttxi");
        top_filter = nullptr;
        c_late_rack_leaves();
        std::memset(bestyet, 0, sizeof bestyet);
        qmoves = 0;
        best_exchange(top_ten);
        ASSERT_EQ(qmoves, 1);
        move_struct expected = bestyet[0];
        fix_exchange(&expected);
        late_analyzer(pro_rack, 0);
        ASSERT_EQ(qmoves, 1);
        EXPECT_EQ(bestyet[0].row, 0);
        EXPECT_STREQ(bestyet[0].word, expected.word);
        EXPECT_EQ(bestyet[0].mask, expected.mask);
        EXPECT_EQ(bestyet[0].rack_leave, 0);
    }
}

// ---- The weights' product and the category lists' room ---------------------------

TEST_F(LateAnalyzer, ThreatWeightsAreMultipliedInFullBeforeTheyAreCapped) {
    start_with(kWords);
    set_game(threat_board(), "beglmuw", "aadeinorsstttuxy");
    set_unseen("aadeinorsstttuxy");
    for (int16_t i = 0; i < 8; ++i) using_n_tiles[i] = pascals_triangle[16 - i][7 - i];
    qracks = using_n_tiles[0];
    per_tile = 0;
    // "cats" lays one tile: 5005 racks hold any given tile. 14 x 5005 does
    // not fit in 16 bits (it would wrap to 4534); 2 x 5005 does.
    std::memset(static_cast<void*>(primary_threats), 0, sizeof primary_threats);
    for (int i = 0; i < 2; ++i) {
        nd_threat_struct& t = primary_threats[i];
        std::strcpy(t.move.word, "cats");
        t.move.row = 8;
        t.move.column = 7;
        t.tiles_played = 1;
        t.weight = i == 0 ? 14 : 2;
    }
    threat_moves = primary_threats;
    qmoves = 2;
    threat_struct* list = make_threat_list(primary_threats);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(nd_of(list)->weight, 11440);
    EXPECT_EQ(nd_of(list->next)->weight, 10010);
    EXPECT_EQ(list->next->next, nullptr);
}

TEST_F(LateAnalyzer, CategoryListsStayInsideTheRoomTheyHave) {
    start_with(kWords);
    const size_t poolBytes = static_cast<size_t>(kTreeNodes) * sizeof(node_struct);
    for (int32_t room : {0, 1, 12, 200}) {
        SCOPED_TRACE(room);
        set_game(threat_board(), "beglmuw", "aadinostt");
        category_space = room;
        std::memset(static_cast<void*>(tree), 0x5A, poolBytes);
        late_analyzer(pro_rack, 1);
        EXPECT_GT(qmoves, 0);
        const auto* bytes = reinterpret_cast<const unsigned char*>(tree);
        const size_t used = static_cast<size_t>(room) * sizeof(int16_t);
        EXPECT_EQ(std::count(bytes + used, bytes + poolBytes, 0x5A),
                  static_cast<long>(poolBytes - used));
        const auto* first = reinterpret_cast<const int16_t*>(bytes);
        for (threat_struct* t = primary_threat_array; t; t = t->next) {
            const int16_t* c;
            std::memcpy(&c, &nd_of(t)->category_ptr, sizeof c);
            ASSERT_NE(c, nullptr);
            if (c >= first && c < first + room) {
                while (*c) ASSERT_LT(++c, first + room);
            } else {
                EXPECT_EQ(*c, 0);  // no room at all: an empty list of its own
            }
        }
    }
    category_space = kTreeNodes * static_cast<int32_t>(sizeof(node_struct)) / 2;
}

// ---- Whole analyses ----------------------------------------------------------------


// The candidates come ranked by score + position, each a real move of the
// rack with its score.
void expect_ranked_moves_of(const char* r) {
    ASSERT_GT(qmoves, 0);
    for (int16_t i = 0; i < qmoves; ++i) {
        const move_struct& m = bestyet[i];
        EXPECT_EQ(m.rack_leave, 0) << m.word;
        if (i > 0) {
            EXPECT_GE(total(bestyet[i - 1]), total(m)) << m.word;
        }
        if (m.row != 0) {
            move_struct copy = m;
            char leave[17];
            EXPECT_EQ(score(&copy, r, leave), m.score) << m.word;
        }
    }
}

class LateAnalyzerGames : public SelfPlayEngineTest {};

TEST_F(LateAnalyzerGames, SeededPositionsFromEightToSixteenUnseenAreRankedAndLeftAsTheyWere) {
    // Top-level games from these bags pass every count of unseen tiles from
    // 8 to 16 on the way to their end.
    std::set<int> counts;
    for (uint32_t seed : {1u, 9u, 10u, 26u})
        for (const LexidomeEngineRecord& g : selfplay_positions(seed, 200)) {
            const int unseen = g.numTilesLeft + 7;
            if (g.numTilesLeft < 1 || g.numTilesLeft > 9 || !counts.insert(unseen).second) continue;
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(unseen) + " unseen");
            selfplay_restore(g, 16);
            copy_position();
            copy_rack(opp_rack, 1 - g.currentPlayer);
            passturn = 1;  // the opponent passed last
            int8_t counted[128];
            make_tray(pro_rack);
            ASSERT_EQ(make_unseen(counted), unseen);
            const EngineSnapshot before = EngineSnapshot::take();
            for (int16_t take : {0, 1}) {
                EXPECT_EQ(late_analyzer(pro_rack, take), bestyet);
                expect_ranked_moves_of(pro_rack);
                before.expect_same(EngineSnapshot::take());
                int8_t rackCounts[128];
                std::memcpy(rackCounts, tray, sizeof rackCounts);
                make_tray(pro_rack);
                EXPECT_EQ(std::memcmp(rackCounts, tray, sizeof rackCounts), 0);
            }
            // Through the dispatcher, as the simulation's play-outs reach it.
            EXPECT_EQ(analyzer(pro_rack, 120, 0), bestyet);
            expect_ranked_moves_of(pro_rack);
            before.expect_same(EngineSnapshot::take());
        }
    EXPECT_EQ(counts, (std::set<int>{8, 9, 10, 11, 12, 13, 14, 15, 16}));
}
