// Whole games between engine seats over the generated word lists: every
// placement the engine chooses passes the player's-move check with the same
// score, no tile is lost, and the games end by the rules.
#include "selfplay_fixture.h"

namespace {

class SelfPlay : public SelfPlayEngineTest {};

TEST_F(SelfPlay, GamesAtSeveralLevelsPlayOutCleanly) {
    struct {
        std::vector<int> levels;
        uint32_t seed;
    } games[] = {{{0, 1}, 11}, {{8, 15}, 12}, {{16, 16}, 13}, {{3, 9, 14, 16}, 14}};
    for (const auto& g : games) {
        SelfPlayOptions o;
        o.seed = g.seed;
        o.endgameClockStep = 4;  // the top level's endgame searches stop after 30 iterations
        o.numPlayers = static_cast<int>(g.levels.size());
        std::copy(g.levels.begin(), g.levels.end(), o.levels);
        SCOPED_TRACE(g.seed);
        SelfPlayResult r = selfplay_game(o);
        EXPECT_EQ(r.failures, 0) << r.firstFailure;
        EXPECT_TRUE(r.finished);
        EXPECT_GT(r.placements, 10);
        EXPECT_EQ(r.placements + r.exchanges + r.passes, r.turns);
        for (int s = 0; s < o.numPlayers; ++s) EXPECT_GT(r.scores[s], 0) << "seat " << s;
    }
}

TEST_F(SelfPlay, TopLevelGamesRepeatFromTheSameBag) {
    // Levels 15 and 16 accept every move, so the running counter does not
    // change their games.
    SelfPlayOptions o;
    o.seed = 5;
    o.levels[0] = 16;
    o.levels[1] = 15;
    o.endgameClockStep = 4;
    SelfPlayResult a = selfplay_game(o);
    SelfPlayResult b = selfplay_game(o);
    EXPECT_EQ(a.failures + b.failures, 0) << a.firstFailure << b.firstFailure;
    EXPECT_EQ(std::vector<int>(a.scores, a.scores + 2), std::vector<int>(b.scores, b.scores + 2));
    EXPECT_EQ(a.turns, b.turns);
}

// Two seats at the top level play the endgame by search once the bag is
// empty; every move it chooses passes the player's-move check like the
// others, no tile is lost, and the games end by the rules.
TEST_F(SelfPlay, TheTopLevelPlaysTheEndgameBySearch) {
    int searched = 0;
    for (uint32_t seed : {21u, 22u, 23u, 24u}) {
        SelfPlayOptions o;
        o.seed = seed;
        o.endgameClockStep = 4;
        SCOPED_TRACE(seed);
        SelfPlayResult r = selfplay_game(o);
        EXPECT_EQ(r.failures, 0) << r.firstFailure;
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(r.placements + r.exchanges + r.passes, r.turns);
        searched += r.endgameMoves;
    }
    EXPECT_GT(searched, 4);
}

}  // namespace
