// The endgame search against a plain minimax of tiny endgames, and the
// search frame's own rules: its pool and its collection, its stop rules,
// transpositions and the candidates it hands back.
#include <filesystem>
#include <fstream>
#include <set>

#include "endgame_fixture.h"
#include "kivra/score_leave.h"
#include "kivra/topten.h"
#include "tools/dawg/dawgbuild.h"

namespace {

// One endgame judged against the minimax.
struct Judged {
    int best;        // the minimax value of the position
    int chosen;      // the minimax value of bestyet[0]
    int searched;    // the minimax value of the root child the search ranks best
    int reported;    // the engine's value of bestyet[0]: score - optim
    bool exact;      // bestyet[0]'s bounds are equal
    bool tiedFirst;  // the search's best is not bestyet[0] but has its total
    EndgameStop stop;
};

class EndgameSearch : public EndgameTest {
protected:
    // Every node the root reaches has ordered bounds and indices inside the
    // pool, no move that empties the rack has children, and the free list
    // holds none of them.
    static void expect_sound_tree() {
        std::vector<char> reached(static_cast<size_t>(ActualTreeSize));
        std::vector<int16_t> todo{0};
        reached[0] = 1;
        while (!todo.empty()) {
            const node_struct& n = tree[todo.back()];
            todo.pop_back();
            ASSERT_GE(n.optim, n.pessim);
            ASSERT_FALSE(n.out && n.kids);
            for (int16_t i = n.kids; i; i = tree[i].brothers) {
                ASSERT_LT(i, ActualTreeSize);
                if (!reached[i]) {
                    reached[i] = 1;
                    todo.push_back(i);
                }
            }
        }
        int steps = 0;
        for (int16_t i = free_nodes_list; i; i = tree[i].brothers) {
            ASSERT_LT(i, ActualTreeSize);
            ASSERT_FALSE(reached[i]) << "node " << i << " is both free and in the tree";
            ASSERT_LT(++steps, ActualTreeSize);
        }
    }

    static std::string lower(std::string w) {
        for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return w;
    }

    static int value_of(Minimax& solver, const TinyEndgame& e, const move_struct& m) {
        if (m.row == 0) return solver.pass_value(e.board, e.mover, e.opponent, false);
        return solver.move_value(e.board, m.row, m.column, lower(m.word), e.mover, e.opponent);
    }

    static Judged judge(Minimax& solver, const TinyEndgame& e, int32_t iterations) {
        Judged j{};
        j.best = solver.value(e.board, e.mover, e.opponent, false);
        set_endgame(e.board.rows(), e.mover, e.opponent);
        end_analyzer(pro_rack, iterations);
        j.stop = endgame_stats.stop;
        expect_sound_tree();
        const move_struct first = bestyet[0];
        j.reported = (first.score + first.rack_leave) / 100;
        j.exact = -first.rack_leave / 100 == first.position;
        j.chosen = value_of(solver, e, first);
        j.searched = j.chosen;
        if (j.stop == kNoPlacement) return j;
        // The root child the search ranks best. At a proof its worst case is
        // the best worst case, so bestyet[0], ranked by the worst case first,
        // ties it there at least.
        const node_struct* best = bestnode(tree);
        move_struct m;
        divide_by_100();
        real_move(&m, best);
        multiply_by_100();
        if (m.row != first.row || m.column != first.column || std::strcmp(m.word, first.word) != 0) {
            j.tiedFirst = true;
            EXPECT_EQ(pessimistic_value(best), j.reported)
                << "bestyet[0] " << first.word << ", search " << m.word;
            j.searched = value_of(solver, e, m);
        }
        return j;
    }

    // Seeded tiny endgames: the search settles on a minimax-best move and,
    // when it makes its choice exact, on the minimax value. Its bounds are
    // estimates from the plans, so a proof can rest on a wrong one; this
    // allows one position in twenty to miss, and counts them.
    void check_tiny_endgames(const WordList& words, uint32_t firstSeed, int count, int turns,
                             int maxRack) {
        Minimax solver(words);
        int searchedBest = 0, chosenBest = 0, proofs = 0, exactRight = 0, exacts = 0;
        std::string misses;
        for (uint32_t seed = firstSeed; seed < firstSeed + static_cast<uint32_t>(count); ++seed) {
            TinyEndgame e = tiny_endgame(seed, turns, maxRack);
            SCOPED_TRACE("seed " + std::to_string(seed) + " racks " + e.mover + "/" + e.opponent);
            Judged j = judge(solver, e, 400);
            if (HasFatalFailure()) return;
            EXPECT_NE(j.stop, kStoppedByTime);  // tiny endgames end by proof
            searchedBest += j.searched == j.best;
            chosenBest += j.chosen == j.best;
            if (j.searched != j.best || j.chosen != j.best) misses += " " + std::to_string(seed);
            if (j.stop == kStoppedByProof || j.stop == kStoppedNoAlternative) {
                ++proofs;
                if (j.exact) {
                    ++exacts;
                    exactRight += j.reported == j.best;
                }
            }
        }
        EXPECT_GE(searchedBest * 20, count * 19) << "positions missed:" << misses;
        EXPECT_GE(chosenBest * 20, count * 19) << "positions missed:" << misses;
        EXPECT_GE(exactRight * 20, exacts * 19);
        EXPECT_GT(proofs, count / 2);
        EXPECT_GT(exacts, count / 2);
    }

    static WordList game_word_list() {
        const std::string path = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat/wordlist.daw";
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        std::vector<std::string> list;
        std::string error;
        EXPECT_TRUE(dawg_words(bytes.data(), bytes.size(), &list, &error)) << error;
        lexicons[0].dawg = read_dawg(path.c_str(), &lexicons[0].root_node);
        EXPECT_NE(lexicons[0].dawg, nullptr);
        return WordList(std::move(list));
    }

    static bool have_game_word_list() {
        return std::filesystem::exists(std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat/wordlist.daw");
    }
};

TEST_F(EndgameSearch, SettlesOnTheMinimaxBestInTinyEndgamesOfAFixtureLexicon) {
    WordList words(fixture_words());
    install_lexicon(0, words.words());
    check_tiny_endgames(words, 1, 40, 14, 3);
}

TEST_F(EndgameSearch, SettlesOnTheMinimaxBestInTinyEndgamesOfTheGameWordList) {
    if (!have_game_word_list()) GTEST_SKIP() << "no generated word graph";
    WordList words = game_word_list();
    check_tiny_endgames(words, 1000, 12, 16, 2);
}

// A pool of a few dozen nodes is collected over and over; the line being
// expanded survives every collection and the search still gives a legal
// move and stops.
TEST_F(EndgameSearch, ATinyPoolIsCollectedConstantlyAndTheSearchGoesOn) {
    WordList words(fixture_words());
    install_lexicon(0, words.words());
    int collected = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        TinyEndgame e = tiny_endgame(seed, 14, 5);
        SCOPED_TRACE("seed " + std::to_string(seed) + " racks " + e.mover + "/" + e.opponent);
        ActualTreeSize = 30;
        set_endgame(e.board.rows(), e.mover, e.opponent);
        end_analyzer(pro_rack, 200);
        expect_sound_tree();
        collected += endgame_stats.collections;
        ASSERT_GT(qmoves, 0);
        const move_struct& m = bestyet[0];
        if (m.row != 0) {
            auto moves = Reference(e.board, words, e.mover).run();
            EXPECT_TRUE(moves.count({m.row, m.column, lower(m.word)})) << m.word;
        }
        EXPECT_LE(endgame_stats.iterations, 200);
    }
    EXPECT_GT(collected, 20);
}

// The search in progress follows root -> a -> c, a being the root's best by
// its best case but not exact, while a brother b is exact at that same
// value. Collection prunes what cannot matter (b's worst case is a's best),
// yet never a node of the line being expanded.
TEST_F(EndgameSearch, CollectionKeepsTheLineBeingExpanded) {
    for (bool onLine : {true, false}) {
        SCOPED_TRACE(onLine ? "a on the line" : "a off the line");
        ActualTreeSize = 8;
        init_tree();
        auto child = [](node_struct* parent, int score, int optim, int pessim) {
            node_struct* n = new_node();
            n->score = static_cast<int16_t>(score);
            n->optim = static_cast<int16_t>(optim);
            n->pessim = static_cast<int16_t>(pessim);
            n->row = 8;
            n->letters_played[0] = 'a';
            add_kid(parent, n);
            return n;
        };
        node_struct* b = child(tree, 10, 4, 4);  // exactly 6
        node_struct* a = child(tree, 10, 8, 4);  // 2 to 6
        node_struct* d = child(tree, 1, 0, 0);   // exactly 1
        node_struct* c = child(a, 0, 2, -3);
        node_struct* cKid = child(c, 0, 0, 0);
        descent[0] = tree;
        descent[1] = a;
        descent[2] = c;
        descent_depth = onLine ? 3 : 0;
        curnode = expanding_node = c;
        while (free_nodes_list) add_kid(c, new_node());
        node_struct* more = new_node();  // the pool is full: collects first
        std::set<const node_struct*> reached;
        for (int16_t i = tree->kids; i; i = tree[i].brothers) reached.insert(&tree[i]);
        EXPECT_TRUE(reached.count(b));
        EXPECT_FALSE(reached.count(d));
        EXPECT_EQ(reached.count(a) == 1, onLine);
        if (onLine) {
            EXPECT_EQ(a->kids, c - tree);
            bool kept = false;
            for (int16_t i = c->kids; i; i = tree[i].brothers) kept = kept || &tree[i] == cKid;
            EXPECT_TRUE(kept);
            ASSERT_NE(more, nullptr);
            EXPECT_NE(more, a);
            EXPECT_NE(more, c);
            EXPECT_NE(more, cKid);
        }
        expect_sound_tree();
    }
}

// Board rows with "at" across the centre (row 8, columns 8 and 9).
std::vector<std::string> at_on_the_centre() {
    std::vector<std::string> rows = empty_rows();
    rows[7] = ".......at......";
    return rows;
}

TEST_F(EndgameSearch, AMoverWithoutAPlacementPassesWithoutSearching) {
    install_lexicon(0, {"at", "ta", "tat"});
    set_endgame(at_on_the_centre(), "qx", "t");
    EXPECT_EQ(end_analyzer(pro_rack, 50), bestyet);
    EXPECT_EQ(endgame_stats.stop, kNoPlacement);
    EXPECT_EQ(endgame_stats.iterations, 0);
    ASSERT_EQ(qmoves, 1);
    EXPECT_EQ(bestyet[0].row, 0);
    EXPECT_EQ(bestyet[0].mask, 127);
    EXPECT_STREQ(bestyet[0].word, "");
    EXPECT_EQ(bestyet[0].score + bestyet[0].rack_leave + bestyet[0].position, 0);
    // The values stay in hundredths.
    EXPECT_EQ(valueof['q'], 1000);
    EXPECT_EQ(bingo_bonus, 5000);
    EXPECT_EQ(square_value[8][8], 100);
}

TEST_F(EndgameSearch, ARootWithASingleChildStopsAfterTheFirstIteration) {
    install_lexicon(0, {"at", "ta", "tat"});
    ActualTreeSize = 2;  // the root and one child
    set_endgame(at_on_the_centre(), "t", "e");
    end_analyzer(pro_rack, 50);
    EXPECT_EQ(endgame_stats.iterations, 1);
    EXPECT_EQ(endgame_stats.stop, kStoppedNoAlternative);
    EXPECT_EQ(qmoves, 1);
    EXPECT_EQ(valueof['t'], 100);
}

// The opponent cannot reply: the mover's pass is answered by his and the
// game ends with both racks counted; going out earns twice his rack.
TEST_F(EndgameSearch, TwoPassesEndTheGameAndGoingOutEarnsTwiceTheOtherRack) {
    install_lexicon(0, {"at", "ta", "tat"});
    set_endgame(at_on_the_centre(), "t", "qx");
    end_analyzer(pro_rack, 50);
    int passes = 0, outs = 0;
    for (int i = 0; i < qmoves; ++i) {
        const move_struct& m = bestyet[i];
        EXPECT_EQ(-m.rack_leave / 100, m.position) << m.word << " is exact";
        int32_t value = (m.score + m.rack_leave) / 100;
        if (m.row == 0) {
            ++passes;
            EXPECT_EQ(value, (1000 + 800 - 100) / 100);
        } else {
            ++outs;
            EXPECT_EQ(value, m.score / 100 + 2 * 18) << m.word;
        }
    }
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(outs, 1);  // only the best move that goes out is a child
    EXPECT_STREQ(bestyet[0].word, "tat");
}

TEST_F(EndgameSearch, APassAfterTheOpponentsPassIsValuedByBothRacks) {
    install_lexicon(0, {"at", "ta", "tat"});
    set_endgame(at_on_the_centre(), "te", "qx");
    passturn = 1;
    end_analyzer(pro_rack, 50);
    EXPECT_EQ(passturn, 1);
    bool found = false;
    for (int i = 0; i < qmoves; ++i)
        if (bestyet[i].row == 0) {
            found = true;
            EXPECT_EQ(bestyet[i].score, 100 * (10 + 8 - 1 - 1));
            EXPECT_EQ(bestyet[i].rack_leave, 0);
            EXPECT_EQ(bestyet[i].position, 0);
        }
    EXPECT_TRUE(found);
}

// A root child of 30 points with optim 12 and pessim 5 is offered with score
// 3000, rack_leave -1200 and position 5: total 1805.
TEST_F(EndgameSearch, CandidatesCarryTheRootChildrensBounds) {
    install_lexicon(0, {"at", "cat", "ta"});
    set_endgame(at_on_the_centre(), "ce", "qx");
    ActualTreeSize = 8;
    init_tree();
    divide_by_100();
    node_struct* cat = new_node();
    cat->score = 30;
    cat->optim = 12;
    cat->pessim = 5;
    cat->row = 8;
    cat->column = 7;
    cat->mask = 126;
    std::strcpy(cat->letters_played, "c");
    add_kid(tree, cat);
    node_struct* pass = new_node();
    pass->mask = 127;
    pass->optim = 3;
    pass->pessim = -2;
    add_kid(tree, pass);
    offer_root_children(0, pro_rack, opp_rack);
    multiply_by_100();
    ASSERT_EQ(qmoves, 2);
    EXPECT_STREQ(bestyet[0].word, "cat");
    EXPECT_EQ(bestyet[0].score, 3000);
    EXPECT_EQ(bestyet[0].rack_leave, -1200);
    EXPECT_EQ(bestyet[0].position, 5);
    EXPECT_EQ(bestyet[0].score + bestyet[0].rack_leave + bestyet[0].position, 1805);
    EXPECT_EQ(bestyet[1].row, 0);
    EXPECT_EQ(bestyet[1].rack_leave, -300);
    EXPECT_EQ(bestyet[1].position, -2);
}

// Equal positions share one list of children; one found without children
// and with unequal bounds is expanded anyway.
TEST_F(EndgameSearch, TranspositionsShareChildLists) {
    install_lexicon(0, {"at", "ta"});
    set_endgame(at_on_the_centre(), "te", "ae");
    ActualTreeSize = 16;
    init_tree();
    node_struct* a = new_node();
    add_kid(tree, a);
    node_struct* b = new_node();
    add_kid(tree, b);
    curnode = a;
    EXPECT_EQ(transposition(a, pro_rack, opp_rack), nullptr);
    EXPECT_NE(a->position_hash, 0u);
    add_kid(a, new_node());
    a->optim = 5;
    a->pessim = 1;
    curnode = b;
    EXPECT_EQ(transposition(b, pro_rack, opp_rack), a);
    EXPECT_EQ(b->kids, a->kids);
    EXPECT_EQ(b->optim, 5);
    EXPECT_EQ(b->pessim, 1);

    // Other positions, first met unexpanded: inexact ones are expanded
    // anyway, an exact one needs nothing more.
    for (bool exact : {false, true}) {
        std::strcpy(opp_rack, exact ? "ee" : "ea");
        node_struct* c = new_node();
        add_kid(tree, c);
        curnode = c;
        EXPECT_EQ(transposition(c, pro_rack, opp_rack), nullptr);
        c->optim = 3;
        c->pessim = exact ? 3 : 1;
        node_struct* d = new_node();  // reached another way
        add_kid(tree, d);
        curnode = d;
        EXPECT_EQ(transposition(d, pro_rack, opp_rack), exact ? c : nullptr) << exact;
        EXPECT_EQ(d->optim, 3);
        EXPECT_EQ(d->pessim, c->pessim);
        EXPECT_EQ(d->kids, 0);
    }
}

// The test clock moves a second at every reading, so a limit of n seconds
// allows n iterations.
TEST_F(EndgameSearch, TheClockStopsTheSearchAfterItsLimit) {
    WordList words(fixture_words());
    install_lexicon(0, words.words());
    bool found = false;
    for (uint32_t seed = 1; seed <= 80 && !found; ++seed) {
        TinyEndgame e = tiny_endgame(seed, 14, 3);
        set_endgame(e.board.rows(), e.mover, e.opponent);
        end_analyzer(pro_rack, 400);
        if (endgame_stats.iterations <= 5) continue;
        found = true;
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_NE(endgame_stats.stop, kStoppedByTime);
        set_endgame(e.board.rows(), e.mover, e.opponent);
        end_analyzer(pro_rack, 5);
        EXPECT_EQ(endgame_stats.stop, kStoppedByTime);
        EXPECT_EQ(endgame_stats.iterations, 5);
        EXPECT_EQ(endgame_stats.seconds, 5);
        EXPECT_GT(qmoves, 0);
    }
    EXPECT_TRUE(found);
}

// With both racks equal, the position after a pass is the position before
// it with the other side to move, and hashes the same. Sharing the children
// of an ancestor would make the tree loop (and collection stop the program).
TEST_F(EndgameSearch, APositionIsNeverSharedWithItsOwnAncestor) {
    install_lexicon(0, {"at", "ta", "tat"});
    set_endgame(at_on_the_centre(), "te", "te");
    ActualTreeSize = 8;
    init_tree();
    EXPECT_EQ(transposition(tree, pro_rack, opp_rack), nullptr);
    node_struct* placement = new_node();
    placement->row = 8;
    add_kid(tree, placement);
    node_struct* pass = new_node();
    pass->mask = 127;
    add_kid(tree, pass);
    curnode = pass;
    EXPECT_EQ(transposition(pass, opp_rack, pro_rack), nullptr);
    EXPECT_EQ(pass->kids, 0);
    EXPECT_EQ(pass->position_hash, tree->position_hash);
}

// A game's first position with the bag empty, where a root child found
// exact through an equal position is the best: it is never expanded, and the
// search must go on to the proof instead of waiting for its time.
TEST_F(EndgameSearch, AnExactBestThatIsNeverExpandedStillLetsTheSearchEnd) {
    if (!have_game_word_list()) GTEST_SKIP() << "no generated word graph";
    game_word_list();
    const std::vector<std::string> rows = {
        "..............i", "..............l", ".....g......a.e", "..marrow..carex", ".....o......v..",
        ".....w...j..i..", "..d..n...o..c..", "..e.kuru.l..o..", "..p..p.huemulS.", ".batts...de.eh.",
        "b.i.......i..o.", "e.N....v..niffy", "g.t..qaid.i..a.", "anserine..e..r.", "t......d...oosy",
    };
    set_endgame(rows, "saetioa", "lnnzgte");
    end_analyzer(pro_rack, 400);
    EXPECT_EQ(endgame_stats.stop, kStoppedByProof);
    EXPECT_LT(endgame_stats.iterations, 400);
    expect_sound_tree();
}

// With seven tiles or fewer unseen the analysis is the endgame search.
TEST_F(EndgameSearch, AnalyzerSearchesWithSevenOrFewerTilesUnseen) {
    install_lexicon(0, {"at", "ta", "tat", "eat", "tea"});
    set_endgame(at_on_the_centre(), "te", "qx");
    std::strcpy(gLexidome.initialTiles, "atteqx");  // the board and both racks
    copy_position();
    EXPECT_EQ(analyzer(pro_rack, 50, 0), bestyet);
    EXPECT_GT(endgame_stats.iterations, 0);
    ASSERT_GT(qmoves, 0);
    EXPECT_EQ(-bestyet[0].rack_leave / 100, bestyet[0].position);  // an exact value
}

}  // namespace
