// The generator's whole output pinned on the benchmark's mid-game positions:
// every field of every delivered move, in delivery order, with the leave
// values of each rack, and the signature kivra-bench prints. A change made for
// speed must leave both as they are.
#include <cstring>
#include <filesystem>

#include "bench/kivra/midgame.h"
#include "kivra/pattern_tables.h"
#include "kivra/score_leave.h"
#include "move_digest.h"
#include "position_fixture.h"

namespace {

MoveDigest* gDigest;
void digest_move(move_struct* m) { gDigest->add(*m); }

class GeneratorDigest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::string path = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat/wordlist.daw";
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "no generated word graph " << path;
        gLexidome.kivraSpace = arena_;
        gLexidome.kivraSpaceUsed = 0;
        pattern_tables_init(nullptr);
        ASSERT_EQ(make_scoreval(), 1);
        ASSERT_TRUE(midgame::load_wordlist());
        ASSERT_EQ(midgame::positions().size(), midgame::kCount);
    }
    void TearDown() override {
        reset_pattern_tables();
        EngineTest::TearDown();
    }
    alignas(8) char arena_[KIVRA_ARENA_SIZE];
};

TEST_F(GeneratorDigest, PinsEveryMoveOnTheMidGamePositions) {
    std::memset(pool, 0, sizeof pool);
    for (const char* p = kInitialTiles; *p; ++p) ++pool[static_cast<uint8_t>(*p)];
    gLexidome.numPlayers = 2;
    MoveDigest with_blank, blank_free;
    int racks[3] = {};
    for (const midgame::Position& s : midgame::positions()) {
        ++racks[midgame::blanks_in(s.rack)];
        midgame::restore_board(s);
        std::strcpy(pro_rack, s.rack);
        stm = pro_rack;
        gLexidome.numTilesLeft = s.bag;
        make_tray(pro_rack);
        c_rack_leaves();
        gDigest = midgame::blanks_in(s.rack) ? &with_blank : &blank_free;
        genmoves(digest_move);
    }
    EXPECT_EQ(racks[0], 140);
    EXPECT_EQ(racks[1], 50);
    EXPECT_EQ(racks[2], 10);
    EXPECT_EQ(blank_free.moves, 57392u);
    EXPECT_EQ(blank_free.hash, 15090432197478021261u);
    EXPECT_EQ(with_blank.moves, 299937u);
    EXPECT_EQ(with_blank.hash, 6238982529052536005u);
}

// What a handler reads of the move it is handed, counted again from the word
// as simp_score counts it: real tiles of a letter first, then blanks.
int64_t gMoves, gMiscounted;
void check_tile_counts(move_struct* m) {
    ++gMoves;
    int8_t counted[128] = {};
    int played = 0;
    for (int t = 0; m->word[t]; ++t) {
        if (board[m->row][m->column + t]) continue;
        const int ch = static_cast<unsigned char>(m->word[t]);
        ++counted[counted[ch] == tray[ch] ? BLANK : ch];
        ++played;
    }
    if (std::memcmp(counted, usage_count, sizeof counted) != 0 || played != tiles_played) ++gMiscounted;
}

TEST_F(GeneratorDigest, TellsTheHandlerTheTilesOfEachMove) {
    gMoves = gMiscounted = 0;
    for (const midgame::Position& s : midgame::positions()) {
        midgame::restore_board(s);
        make_tray(s.rack);
        genmoves(check_tile_counts);
        const int8_t none[128] = {};
        ASSERT_EQ(std::memcmp(none, usage_count, sizeof none), 0) << s.rack;
    }
    EXPECT_EQ(gMoves, 357329);
    EXPECT_EQ(gMiscounted, 0);
}

TEST_F(GeneratorDigest, PinsTheBenchSignature) {
    // Both builds of the search: the one this processor runs, and the one
    // that counts letters without its population count.
    for (bool portable : {false, true}) {
        use_portable_search(portable);
        midgame::Signature sig = midgame::signature();
        EXPECT_EQ(sig.moves, 357329) << portable;
        EXPECT_EQ(sig.score_sum, 260405300) << portable;
    }
    use_portable_search(false);
}

}  // namespace
