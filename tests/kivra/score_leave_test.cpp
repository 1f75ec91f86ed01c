// The leave table: canonical masks, the values of leaves, the exchange
// candidates and the mask utilities.
//
// The leave values pinned here come from a separate calculation that works on
// multisets instead of masks: for every sub-multiset L of the rack it adds the
// learned value of every sub-multiset of L that is a rack pattern (with the
// density premium for single letters), the balance value by a direct
// recursion over the draw, the Q terms and draws x poolTotal / unseen, each
// division truncating toward zero. Two such calculations, written apart,
// agree on every figure below.
#include <functional>
#include <map>
#include <random>
#include <set>

#include "leave_fixture.h"

namespace {

class Leaves : public LeaveTest {};

// The canonical mask of a leave, worked out apart from the engine: the kept
// copies of each letter are the last positions of its run, and the positions
// a short rack lacks are set.
int16_t mask_of(const std::string& sortedRack, const std::string& leave) {
    int16_t m = 0;
    for (size_t i = sortedRack.size(); i < 7; ++i) m = static_cast<int16_t>(m | 1 << i);
    std::map<char, int> keep;
    for (char c : leave) ++keep[c];
    for (int i = static_cast<int>(sortedRack.size()) - 1; i >= 0; --i)
        if (keep[sortedRack[i]]-- > 0) m = static_cast<int16_t>(m | 1 << i);
    return m;
}

TEST_F(Leaves, RackPatternIndexHoldsEveryPatternInOrder) {
    ASSERT_EQ(scoreval_len, 125);
    for (int i = 1; i < scoreval_len; ++i)
        EXPECT_LT(std::strcmp(scoreval[i - 1].pattern, scoreval[i].pattern), 0);
    struct {
        const char* pattern;
        int16_t value;
    } cases[] = {{"?", 2791}, {"??", 875}, {"a", 46},    {"adiq", -649}, {"qu", 1702},
                 {"s", 794},  {"z", 259},  {"yy", -771}, {"eeeeee", 0},  {"gin", 600},
                 {"zz", 0},   {"", 0},     {"sa", 0}};
    for (const auto& c : cases) {
        int32_t* stamp = nullptr;
        EXPECT_EQ(pattern_lookup(c.pattern, &stamp), c.value) << c.pattern;
        bool known = std::strcmp(c.pattern, "zz") && *c.pattern && std::strcmp(c.pattern, "sa");
        EXPECT_EQ(stamp != nullptr, known) << c.pattern;
    }
}

TEST_F(Leaves, RepeatedRackPatternStopsStartUp) {
    PAT_EDGE twice[3] = {{}, {0, 0, 1, 0, 0}, {0, 0, 2, 0, 0}};  // both name "?"
    pattern_base = twice;
    pattern_base_length = 3;
    scoreval_len = 0;
    EXPECT_EXIT(make_scoreval(), ::testing::ExitedWithCode(3),
                "Assertion failed: strcmp\\(scoreval\\[first\\]\\.pattern, "
                "scoreval\\[first-1\\]\\.pattern\\) > 0, file KIVRA.KVRGLUE");
}

// Three e's: only the masks that keep the last copies are used, and each
// sub-multiset has exactly one of them.
TEST_F(Leaves, ThreeEsKeepTheirLastCopies) {
    set_game(empty_rows(), "steelre");
    evaluate();
    ASSERT_STREQ(rack, "eeelrst");
    EXPECT_EQ(ok_mask_count, 4 * 2 * 2 * 2 * 2);
    std::set<int16_t> listed(ok_masks, ok_masks + ok_mask_count);
    EXPECT_EQ(listed.size(), static_cast<size_t>(ok_mask_count));
    for (int i = 1; i < ok_mask_count; ++i) EXPECT_GT(ok_masks[i - 1], ok_masks[i]);
    for (int16_t m = 0; m < 128; ++m) {
        std::string leave;
        for (int i = 0; i < 7; ++i)
            if (m >> i & 1) leave += rack[i];
        bool canonical = mask_of(rack, leave) == m;
        EXPECT_EQ(is_ok_mask(m) != 0, canonical) << m;
        EXPECT_EQ(listed.count(m) == 1, canonical) << m;
    }
    EXPECT_EQ(rack_to_mask(rack, "ee"), 0b0000110);
    EXPECT_EQ(rack_to_mask(rack, "e"), 0b0000100);
    // The first e played clears position 0, the second position 1.
    EXPECT_EQ(masks['e'][0], 0x7E);
    EXPECT_EQ(masks['e'][1], 0x7D);
    EXPECT_EQ(masks['e'][2], 0x7B);
    EXPECT_EQ(masks['t'][0], 0x3F);
    EXPECT_EQ(127 & masks['e'][0] & masks['e'][1] & masks['s'][0], mask_of(rack, "elrt"));
}

// A rack of five: the two missing positions are set in every mask, so the
// whole rack is 127 and keeping nothing is 0x60.
TEST_F(Leaves, ShortRackSetsTheMissingPositions) {
    set_game(empty_rows(), "shelc");
    evaluate();
    ASSERT_STREQ(rack, "cehls");
    EXPECT_EQ(ok_mask_count, 32);
    for (int i = 0; i < ok_mask_count; ++i) EXPECT_EQ(ok_masks[i] & 0x60, 0x60) << ok_masks[i];
    EXPECT_EQ(ok_masks[0], 127);
    EXPECT_EQ(ok_masks[ok_mask_count - 1], 0x60);
    EXPECT_STREQ(mask_to_rack(0x60), "");
    EXPECT_STREQ(mask_to_rack(127), "cehls");
    EXPECT_EQ(masks['c'][0], 0x7E);
    EXPECT_EQ(mask_difference(127, 0x60), 127);
    EXPECT_EQ(mask_difference(127, 127), 0x60);
}

TEST_F(Leaves, ValuesOfLeavesOnTheEmptyBoard) {
    struct Case {
        const char* rack;
        int16_t masks;
        std::vector<std::pair<const char*, int16_t>> leaves;
    } cases[] = {
        {"aeinrst",
         128,
         {{"", 134},
          {"s", 904},
          {"e", 524},
          {"er", 837},
          {"est", 1742},
          {"ainst", 987},
          {"rst", 745},
          {"aeinrst", 2919}}},
        {"?eeqsuv",
         96,
         {{"", 57},
          {"?", 2834},
          {"qu", 130},
          {"q", -949},
          {"?s", 3627},
          {"ee", -9},
          {"u", -500},
          {"eeqsuv", 536},
          {"?eeqsuv", 3291}}},
        {"cehls",
         32,
         {{"", 144}, {"c", 99}, {"ch", 71}, {"s", 922}, {"l", 4}, {"ehl", 516}, {"cehls", 1085}}},
        {"eeelrst",
         64,
         {{"", 77},
          {"e", 493},
          {"ee", 14},
          {"eee", -1085},
          {"est", 1728},
          {"eest", 1441},
          {"rst", 713},
          {"eeelrst", 937}}},
    };
    for (const Case& c : cases) {
        set_game(empty_rows(), c.rack);
        evaluate();
        EXPECT_EQ(pool_size, 100 - static_cast<int>(std::strlen(c.rack))) << c.rack;
        EXPECT_EQ(ok_mask_count, c.masks) << c.rack;
        for (const auto& [leave, value] : c.leaves)
            EXPECT_EQ(leave_value(leave), value) << c.rack << " keeping " << leave;
    }
}

// "bcdq" keeps a q with no u left to draw: ulessq_value[3][0] = -2527 is part
// of its value.
TEST_F(Leaves, QWithoutUWhenNoUIsLeft) {
    set_game(rows_with(empty_rows(), 8, 6, "uuuu"), "bcdqrst");
    evaluate();
    EXPECT_EQ(thispool['u'], 0);
    EXPECT_EQ(leave_value("bcdq"), -4385);
    EXPECT_EQ(leave_value("q"), -2819);
}

// With seven or fewer unseen tiles they are the other rack: going out gains
// twice their value; keeping tiles loses their value and twice the tiles
// kept. q + x + z = 28 points unseen here; the rack's tiles are a point each.
TEST_F(Leaves, BagEmptyValuesTheTilesLeftOnTheRacks) {
    struct {
        const char* other;
        std::vector<std::pair<const char*, int16_t>> leaves;
    } cases[] = {
        {"qxz", {{"", 5600}, {"s", -2800 - 200}, {"st", -2800 - 400}, {"aeinrst", -2800 - 1400}}},
        // b + b + c + d = 11 points more: 39 unseen, still the other rack.
        {"qxzbbcd", {{"", 7800}, {"s", -3900 - 200}, {"aeinrst", -3900 - 1400}}},
    };
    for (const auto& c : cases) {
        std::string set = std::string("aeinrst") + c.other;
        set_game(empty_rows(), "aeinrst", c.other, set.c_str());
        evaluate();
        EXPECT_EQ(pool_size, static_cast<int>(std::strlen(c.other)));
        for (const auto& [leave, value] : c.leaves) {
            EXPECT_EQ(leave_value(leave), value) << c.other << " keeping " << leave;
            EXPECT_EQ(mask_tile_sum[rack_to_mask(rack, leave)], 100 * std::strlen(leave));
        }
    }
    // Eight unseen: the bag is not empty and the usual terms apply.
    set_game(empty_rows(), "aeinrst", "qxzbbcdf", "aeinrstqxzbbcdf");
    evaluate();
    EXPECT_EQ(leave_value(""), -509);
    EXPECT_EQ(leave_value("s"), 285);
    EXPECT_EQ(leave_value("aeinrst"), 4106);
}

// Before the endgame: no bag-empty branch and no Q terms; a lone q is worth
// (poolTotal - unseen) / unseen but at most -100, other leaves with a q get
// no pattern value, and a blank while the q is out and no u is left is worth
// the value of "qu" + 600. Twelve tiles are unseen in both positions.
TEST_F(Leaves, PreEndgameLeavesRevalueTheQ) {
    struct {
        const char* rack;
        const char* unseen;
        std::vector<std::pair<const char*, int16_t>> leaves;
    } cases[] = {
        {"aeiqrst",
         "bcdeeilnnoou",
         {{"", -331}, {"q", -431}, {"aq", -369}, {"qs", 369}, {"s", 463}, {"aeiqrst", 2433}}},
        {"?aeirst",
         "bcdeeilnnooq",
         {{"", -105}, {"s", 689}, {"?", 2197}, {"?s", 2899}, {"?aeirst", 4596}}},
    };
    for (const auto& c : cases) {
        std::string set = std::string("at") + c.rack + c.unseen;
        set_game(rows_with(empty_rows(), 8, 8, "at"), c.rack, "", set.c_str());
        make_tray(pro_rack);
        c_late_rack_leaves();
        EXPECT_EQ(pool_size, 12);
        EXPECT_EQ(ok_mask_count, 128);
        for (const auto& [leave, value] : c.leaves) {
            EXPECT_EQ(leave_value(leave), value) << c.rack << " keeping " << leave;
            int32_t sum = 0;
            for (const char* p = leave; *p; ++p) sum += valueof[static_cast<uint8_t>(*p)];
            EXPECT_EQ(mask_tile_sum[rack_to_mask(rack, leave)], sum) << leave;
        }
    }
}

TEST_F(Leaves, DensityPremiumRewardsLettersOverRepresentedAmongTheUnseen) {
    // t = (93 k - (P - 1) n) x value of the doubled letter, then
    // (f t + 93 d / 2) / (93 d) with (f, d) = (1, 8), (3, 18), (2, 10) for
    // 8, 9, 10 unseen and (5, 2n) otherwise.
    struct {
        char c;
        int16_t n, k;
        int32_t expect;
    } cases[] = {
        {'e', 8, 2, -44},    // 98 x -338 = -33124; (-33124 + 372) / 744
        {'e', 9, 5, -221},   // (465 - 99) x -338 = -123708; (3 t + 837) / 1674
        {'e', 10, 0, 80},    // -110 x -338 = 37180; (2 t + 465) / 930
        {'?', 93, 2, 24},    // 93 x 875 = 81375; (5 t + 8649) / 17298
        {'e', 93, 11, 0},    // exactly its share
        {'q', 93, 1, 0},     // a single copy in the set
        {'u', 20, 4, -493},  // (372 - 60) x -1178 = -367536; (5 t + 1860) / 3720
    };
    set_game(empty_rows(), "");  // the full set: P of each letter
    for (const auto& c : cases) EXPECT_EQ(density_premium(c.c, c.n, c.k), c.expect) << c.c << " " << c.n;
}

TEST_F(Leaves, BalanceExpectsTheDrawFromTheUnseenVowelsAndConsonants) {
    // A full rack of 3 vowels and 4 consonants is the table value itself.
    EXPECT_EQ(vc_value_compute(3, 4, 40, 53, 7), 368);
    // Six tiles and one to draw: (368 x 53 + 23 x 40) / 93 = 219.6.
    EXPECT_EQ(vc_value_compute(3, 3, 40, 53, 7), 219);
    // Nothing unseen of either kind: both draws weigh 1.
    EXPECT_EQ(vc_value_compute(3, 3, 0, 0, 7), (368 + 23) / 2);
    // Fewer than seven tiles at the end hold no balance values.
    EXPECT_EQ(vc_value_compute(1, 1, 40, 53, 5), 0);

    int32_t one = static_vc_value(3, 3, 40, 53, 1);
    EXPECT_EQ(one, 219 - vc_value_compute(0, 0, 40, 53, 7));
    EXPECT_EQ(vc_values_saved[3][3], one);
    static_vc_value(1, 1, 41, 52, 5);  // other unseen counts clear the cache
    EXPECT_EQ(vc_values_saved[3][3], 0);
    EXPECT_EQ(static_vc_value(0, 0, 40, 53, 7), 0);

    // A blank is valued as either kind; every leave here draws to seven.
    auto s = [](int v, int k, int draws) {
        return static_vc_value(static_cast<int16_t>(v), static_cast<int16_t>(k), 40, 53,
                               static_cast<int16_t>(draws));
    };
    EXPECT_EQ(vc_value(2, 2, 1, 40, 53, 2), (s(2, 3, 2) + s(3, 2, 2)) / 2);
    EXPECT_EQ(vc_value(1, 2, 2, 40, 53, 2), std::max({s(1, 4, 2), s(2, 3, 2), s(3, 2, 2)}));
    EXPECT_EQ(vc_value(2, 2, 0, 40, 53, 3), s(2, 2, 3));
}

// A pattern's value reaches its own mask and every mask holding it, once,
// however many paths lead there.
TEST_F(Leaves, PropagateReachesEverySupersetOnce) {
    set_game(empty_rows(), "?eeqsuv");
    evaluate();
    int16_t before[128];
    std::memcpy(before, evaluation, sizeof before);
    int16_t q = rack_to_mask(rack, "q");
    ++global_count;
    propagate(q, 7);
    int reached = 0;
    for (int16_t m = 0; m < 128; ++m) {
        bool superset = (m & q) == q;
        EXPECT_EQ(evaluation[m] - before[m], superset ? 7 : 0) << m;
        reached += superset;
    }
    EXPECT_EQ(reached, 64);
    propagate(q, 7);  // the same pass: nothing more
    EXPECT_EQ(evaluation[q] - before[q], 7);
}

TEST_F(Leaves, ExchangeCandidatesIncludeThePassAndAllSevenAndOneStays) {
    set_game(empty_rows(), "aeinrst");
    evaluate();
    static std::vector<move_struct> offered;
    offered.clear();
    qmoves = 0;
    best_exchange([](move_struct* m) {
        offered.push_back(*m);
        top_ten(m);
    });
    ASSERT_EQ(offered.size(), 128u);
    EXPECT_STREQ(offered.front().word, "");  // the pass comes first
    EXPECT_EQ(offered.front().rack_leave, 2919);
    EXPECT_EQ(offered.front().position, 0);
    auto find = [](const char* word) {
        for (const move_struct& m : offered)
            if (!std::strcmp(m.word, word)) return m;
        ADD_FAILURE() << word;
        return move_struct{};
    };
    // 86 tiles in the bag once the other side holds seven; giving back an s
    // costs 2 x 794 / 86, all seven 2 x (46 + 416 - 100 + 10 + 130 + 794 - 40) / 86.
    EXPECT_EQ(find("s").position, -18);
    EXPECT_EQ(find("s").rack_leave, leave_value("aeinrt"));
    EXPECT_EQ(find("aeinrst").position, -29);
    EXPECT_EQ(find("aeinrst").rack_leave, 134);
    for (const move_struct& m : offered) {
        EXPECT_EQ(m.row, 0);
        EXPECT_EQ(m.column, 0);
        EXPECT_EQ(m.score, 0);
        EXPECT_EQ(m.mask, 0);
    }
    ASSERT_EQ(qmoves, 1);
    const move_struct* best = &offered[0];
    for (const move_struct& m : offered)
        if (m.rack_leave + m.position > best->rack_leave + best->position) best = &m;
    EXPECT_STREQ(bestyet[0].word, best->word);
}

TEST_F(Leaves, MaskUtilitiesWorkOnMultisets) {
    set_game(empty_rows(), "eeelrst");
    evaluate();
    auto m = [&](const char* leave) { return rack_to_mask(rack, leave); };
    // Tiles in 127 but not in "e": the complement as a multiset, in its
    // canonical form (not 127 & ~mask).
    EXPECT_EQ(mask_difference(127, m("e")), m("eelrst"));
    EXPECT_EQ(mask_difference(m("eest"), m("et")), m("es"));
    EXPECT_EQ(mask_difference(127, 127), 0);
    EXPECT_EQ(union_mask(m("e"), m("e"), 0), m("ee"));
    EXPECT_EQ(union_mask(m("est"), m("e"), 0), m("eest"));
    EXPECT_EQ(union_mask(m("ee"), m("elr"), 0), m("eeelr"));
    EXPECT_STREQ(mask_to_rack(m("ers")), "ers");
    EXPECT_EQ(check_ok_mask(m("ers")), -1);
    EXPECT_EQ(is_ok_mask(0b0000001), 0);
    EXPECT_EXIT(mask_to_rack(0b0000001), ::testing::ExitedWithCode(3),
                "Assertion failed: is_ok_mask\\(i\\), file KIVRA.SCORE");
    EXPECT_EXIT(rack_to_mask(rack, "zz"), ::testing::ExitedWithCode(3),
                "Assertion failed: FALSE, file KIVRA.SCORE");
    EXPECT_EXIT(mask_difference(m("e"), m("ee")), ::testing::ExitedWithCode(3),
                "Assertion failed: is_subleave\\(i, j\\), file KIVRA.SCORE");
}

TEST_F(Leaves, HookLettersFindsUnseenLettersThatMakeTheCrossWord) {
    install_lexicon(0, {"at", "cat", "zoo"});
    walk_slot(0);
    set_game(rows_with(empty_rows(), 8, 7, "at"), "bcdlmnp");
    int16_t unseen[128] = {};
    unseen['c'] = 1;
    // Left of "at" on row 8: the across run through (8, 6) is "?at".
    // (8, 6) seen down column 6 is line 21, column 8; across it joins "at".
    EXPECT_EQ(hook_letters(unseen, "bc", 21, 8), -1);
    EXPECT_EQ(hook_letters(unseen, "bc", 8, 6), 0);  // nothing above or below it
    unseen['c'] = 0;
    EXPECT_EQ(hook_letters(unseen, "bc", 21, 8), 0);  // the c is not unseen
    EXPECT_EQ(hook_letters(unseen, "z", 3, 3), 0);    // no neighbour
}


// An independent valuation of every leave: multisets instead of masks, the
// patterns of a leave found by testing each against it instead of by
// propagation, the balance by a memoised recursion over the draw.
class ReferenceLeaves {
public:
    ReferenceLeaves(const std::string& sortedRack, const int8_t* unseenCounts) : rack_(sortedRack) {
        for (int c = 0; c < 128; ++c) unseen_[c] = unseenCounts[c];
        for (const char* t = tiles; *t; ++t) n_ += unseen_[static_cast<uint8_t>(*t)];
    }

    int16_t value(const std::string& leave) const {
        int counts[128] = {};
        for (char c : leave) ++counts[static_cast<uint8_t>(c)];
        int32_t tileSum = 0;
        for (const char* t = tiles; *t; ++t)
            tileSum += valueof[static_cast<uint8_t>(*t)] * unseen_[static_cast<uint8_t>(*t)];
        int32_t own = 0;
        for (char c : leave) own += valueof[static_cast<uint8_t>(c)];
        if (n_ <= 7) return static_cast<int16_t>(leave.empty() ? 2 * tileSum : -tileSum - 2 * own);

        int32_t v = 0;
        for (int16_t i = 0; i < scoreval_len; ++i) {
            int need[128] = {};
            const char* p = scoreval[i].pattern;
            for (const char* q = p; *q; ++q) ++need[static_cast<uint8_t>(*q)];
            bool inside = true;
            for (int c = 0; c < 128; ++c) inside &= need[c] <= counts[c];
            if (!inside) continue;
            v += experience[scoreval[i].eval_param].value;
            if (std::strlen(p) == 1)
                v += density_premium(p[0], static_cast<int16_t>(n_),
                                     unseen_[static_cast<uint8_t>(p[0])]);
        }
        int u = std::min<int>(unseen_['u'], 4);
        int vowels = 0, blanks = counts['?'];
        for (char c : std::string("aeiou")) vowels += counts[static_cast<uint8_t>(c)];
        int consonants = static_cast<int>(leave.size()) - vowels - blanks;
        int draws = std::min(7 - static_cast<int>(leave.size()), n_ - 7);
        int V = 0;
        for (char c : std::string("aeiou")) V += unseen_[static_cast<uint8_t>(c)];
        int C = n_ - V;
        if (V * 10 < n_ * 4) {
            V += unseen_['?'];
            C -= unseen_['?'];
        }
        auto balance = [&](int bv, int bk) -> int32_t {
            if (bv == 0 && bk == 0) return 0;
            int total = std::min(7, bv + bk + draws);
            return expected(bv, bk, V, C, total) - expected(0, 0, V, C, total);
        };
        if (blanks == 2)
            v += std::max({balance(vowels, consonants + 2), balance(vowels + 1, consonants + 1),
                           balance(vowels + 2, consonants)});
        else if (blanks == 1)
            v += (balance(vowels, consonants + 1) + balance(vowels + 1, consonants)) / 2;
        else
            v += balance(vowels, consonants);
        int32_t poolTotal = ulessq_value[4][u];
        for (const char* t = tiles; *t; ++t) {
            const char one[2] = {*t, 0};
            poolTotal += unseen_[static_cast<uint8_t>(*t)] * pattern_lookup(one, nullptr);
        }
        if (counts['q'] && !counts['u']) v += ulessq_value[draws][u];
        if (counts['u'] && unseen_['q'])
            v += (pattern_lookup("qu", nullptr) - ulessq_value[4][u]) * draws / n_;
        v += draws * poolTotal / n_;
        return static_cast<int16_t>(v);
    }

    // Every sub-multiset of the rack, each once.
    std::vector<std::string> leaves() const {
        std::vector<std::string> out{""};
        for (size_t i = 0; i < rack_.size();) {
            size_t j = i;
            while (j < rack_.size() && rack_[j] == rack_[i]) ++j;
            std::vector<std::string> more;
            for (const std::string& l : out)
                for (size_t k = 0; k <= j - i; ++k) more.push_back(l + std::string(k, rack_[i]));
            out = more;
            i = j;
        }
        return out;
    }

private:
    // The expected seven-tile balance after drawing from (x consonants, y
    // vowels) held up to `total` tiles.
    static int32_t expected(int v, int k, int V, int C, int total) {
        std::map<std::pair<int, int>, int32_t> memo;
        std::function<int32_t(int, int)> X = [&](int x, int y) -> int32_t {
            if (x + y == total) return vc_balance[total][x].value;
            auto key = std::make_pair(x, y);
            if (auto it = memo.find(key); it != memo.end()) return it->second;
            int wc = std::max(0, C - (x - k));
            int wv = std::max(0, V - (y - v));
            if (wc == 0 && wv == 0) wc = wv = 1;
            return memo[key] = (X(x + 1, y) * wc + X(x, y + 1) * wv) / (wc + wv);
        };
        return X(k, v);
    }

    std::string rack_;
    int unseen_[128] = {};
    int n_ = 0;
};

TEST_F(Leaves, EveryLeaveOfRandomRacksMatchesTheReferenceValuation) {
    std::mt19937 rng(4);
    const Rows boards[] = {empty_rows(),
                           rows_with(rows_with(empty_rows(), 8, 5, "quixotic"), 9, 4, "jab")};
    int compared = 0;
    for (const Rows& rows : boards) {
        for (int trial = 0; trial < 40; ++trial) {
            std::string bag = kInitialTiles;
            for (const std::string& row : rows)
                for (char c : row)
                    if (c != '.') bag.erase(bag.find(c), 1);
            std::shuffle(bag.begin(), bag.end(), rng);
            std::string mover = bag.substr(0, 2 + trial % 6);
            set_game(rows, mover);
            evaluate();
            ReferenceLeaves reference(rack, thispool);
            std::vector<std::string> all = reference.leaves();
            ASSERT_EQ(static_cast<size_t>(ok_mask_count), all.size()) << rack;
            for (const std::string& leave : all) {
                EXPECT_EQ(leave_value(leave), reference.value(leave)) << rack << " keeping " << leave;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

}  // namespace
