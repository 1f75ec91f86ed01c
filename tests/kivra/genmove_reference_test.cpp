// The generator against a brute-force reference written from the rules alone:
// every line, start and length, every way to fill the empty squares from the
// rack (a blank as any letter, on any square), main and cross words looked up
// in a plain sorted word list, the best score of each (line, column, word)
// kept. The engine must deliver exactly that set, and its three scorers must
// agree on every move.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "position_fixture.h"
#include "reference_fixture.h"

namespace {

// ---- Checking the engine against the reference ---------------------------------

void expect_same_moves(const Board& b, const WordList& words, const std::string& rack,
                       const std::string& where) {
    std::vector<move_struct> moves = generate(b.rows(), rack, true);
    std::map<std::tuple<int, int, std::string>, int> engine;
    for (const move_struct& m : moves) {
        ASSERT_EQ(m.score % 100, 0) << where;
        auto key = std::make_tuple(int{m.row}, int{m.column}, std::string(m.word));
        ASSERT_TRUE(engine.emplace(key, m.score / 100).second)
            << where << ": delivered twice: " << placement_of(m);
    }
    // Delivery order: lines in order, anchors left to right, at each anchor
    // the words starting there before those with left parts.
    if (!b.empty()) {
        auto is_anchor = [](int line, int j) {
            if (board[line][j]) return false;
            int16_t ol, oj;
            other_direction(static_cast<int16_t>(line), static_cast<int16_t>(j), &ol, &oj);
            return board[line][j - 1] || board[line][j + 1] || board[ol][oj - 1] || board[ol][oj + 1];
        };
        std::tuple<int, int, int> last{0, 0, 0};
        for (const move_struct& m : moves) {
            int j = m.column;
            while (j <= 15 && !is_anchor(m.row, j)) ++j;
            ASSERT_LE(j, 15) << where << ": no anchor under " << placement_of(m);
            int left_part = (j > m.column && !board[m.row][j - 1]) ? 1 : 0;
            std::tuple<int, int, int> here{m.row, j, left_part};
            ASSERT_LE(last, here) << where << ": out of order at " << placement_of(m);
            last = here;
        }
    }
    auto reference = Reference(b, words, rack).run();
    for (auto& [key, points] : reference) {
        auto it = engine.find(key);
        ASSERT_NE(it, engine.end()) << where << ": missed (" << std::get<0>(key) << ","
                                    << std::get<1>(key) << "," << std::get<2>(key) << ")";
        ASSERT_EQ(it->second, points) << where << ": score of " << std::get<2>(key);
    }
    ASSERT_EQ(engine.size(), reference.size()) << where << ": delivered moves that are not legal";

    // The three scorers agree on every move; make and unmake leave no trace.
    const int16_t saved_passturn = passturn;
    std::string rack_before = pro_rack;
    for (const move_struct& gm : moves) {
        move_struct m = gm;
        char leave[8];
        ASSERT_EQ(score(&m, pro_rack, leave), gm.score) << where << " " << placement_of(gm);
        int16_t bx[2] = {kivraX1, kivraX2}, by[2] = {kivraY1, kivraY2};
        for (int k = 0; k < 2; ++k)
            if (bx[k]) {
                int16_t r, c;
                canonical_square(bx[k], by[k], &r, &c);
                gLexidome.board[c - 1][r - 1].wasABlank = 1;
            }
        move_struct human = gm;
        score_players_move(&human);
        for (int k = 0; k < 2; ++k)
            if (bx[k]) {
                int16_t r, c;
                canonical_square(bx[k], by[k], &r, &c);
                gLexidome.board[c - 1][r - 1].wasABlank = 0;
            }
        ASSERT_EQ(human.score, gm.score) << where << " player's move " << placement_of(gm);
        // On the empty board the generator counts a rack as seven tiles, so only
        // a full rack goes out there.
        if (!b.empty() || std::strlen(pro_rack) == 7) {
            ASSERT_EQ(human.out != 0, gm.out != 0) << where << " " << placement_of(gm);
        }

        static char board_before[32][17];
        static int16_t values_before[32][17];
        std::memcpy(board_before, board, sizeof board);
        std::memcpy(values_before, square_value, sizeof square_value);
        char rack[8];
        std::strcpy(rack, pro_rack);
        make_tray(rack);
        make_move(&m, rack);
        ASSERT_EQ(std::strcmp(rack, leave), 0) << where << " leave of " << placement_of(gm);
        unmake_move(rack);
        ASSERT_EQ(std::memcmp(board_before, board, sizeof board), 0) << where;
        ASSERT_EQ(std::memcmp(values_before, square_value, sizeof square_value), 0) << where;
        ASSERT_EQ(rack_before, rack) << where;
        ASSERT_EQ(passturn, saved_passturn) << where;
    }
}

int gLongMoves;  // moves laying more than seven tiles, checked from sixteen

// The generator with the tiles of a 16-tile rack counted in tray (as when the
// unseen tiles stand as the rack): the same set as the reference; each move's
// leave mask keeps exactly the tiles it does not lay; a move of at most seven
// tiles scores the same through score and makes and unmakes without a trace.
void expect_same_moves_from_sixteen(const Board& b, const WordList& words, const std::string& rack,
                                    const std::string& where) {
    ASSERT_EQ(rack.size(), 16u);
    set_position(b.rows(), "");
    copy_position();
    make_tray(rack.c_str());
    c_masks();
    const std::string sorted = ::rack;  // the rack in tile order, as the masks see it
    ASSERT_EQ(sorted.size(), 16u);
    std::vector<move_struct> moves;
    gDelivered = &moves;
    genmoves(keep_move);

    std::map<std::tuple<int, int, std::string>, int> engine;
    for (const move_struct& m : moves) {
        auto key = std::make_tuple(int{m.row}, int{m.column}, std::string(m.word));
        ASSERT_TRUE(engine.emplace(key, m.score / 100).second)
            << where << ": delivered twice: " << placement_of(m);
        // The tiles the move lays (a blank once the real ones of its letter
        // are used) and the tiles its mask keeps make the rack.
        int counts[128] = {};
        for (char c : rack) ++counts[static_cast<unsigned char>(c)];
        std::string laid;
        for (int t = 0; m.word[t]; ++t)
            if (!board[m.row][m.column + t]) {
                char c = m.word[t];
                laid += counts[static_cast<unsigned char>(c)]-- > 0 ? c : '?';
            }
        std::string kept_and_laid = laid;
        for (int i = 0; i < 16; ++i)
            if (static_cast<uint16_t>(m.mask) & (1u << i)) kept_and_laid += sorted[i];
        std::sort(kept_and_laid.begin(), kept_and_laid.end());
        std::string whole = rack;
        std::sort(whole.begin(), whole.end());
        ASSERT_EQ(kept_and_laid, whole) << where << " mask of " << placement_of(m);
        if (laid.size() > 7) {
            ++gLongMoves;
            continue;
        }
        move_struct copy = m;
        char leave[8];
        ASSERT_EQ(score(&copy, rack.c_str(), leave), m.score) << where << " " << placement_of(m);
        static char board_before[32][17];
        std::memcpy(board_before, board, sizeof board);
        char r[17];
        std::strcpy(r, rack.c_str());
        make_tray(r);
        make_move(&copy, r);
        ASSERT_EQ(std::strlen(r), 16 - laid.size()) << where;
        unmake_move(r);
        ASSERT_EQ(std::memcmp(board_before, board, sizeof board), 0) << where;
        ASSERT_EQ(std::string(r), rack) << where;
        make_tray(rack.c_str());
    }
    auto reference = Reference(b, words, rack).run();
    for (auto& [key, points] : reference) {
        auto it = engine.find(key);
        ASSERT_NE(it, engine.end()) << where << ": missed (" << std::get<0>(key) << ","
                                    << std::get<1>(key) << "," << std::get<2>(key) << ")";
        ASSERT_EQ(it->second, points) << where << ": score of " << std::get<2>(key);
    }
    ASSERT_EQ(engine.size(), reference.size()) << where << ": delivered moves that are not legal";
}

// Plays a game of random legal moves from a seeded bag, checking the engine
// against the reference before every move.
// With sixteen, the check is made with sixteen tiles instead: the rack and
// the next nine of the bag.
void play_and_check(const WordList& words, uint32_t seed, int turns, int max_blanks = 2,
                    bool sixteen = false) {
    std::mt19937 rng(seed);
    std::string bag = kInitialTiles;
    std::shuffle(bag.begin(), bag.end(), rng);
    Board b;
    std::string rack;
    auto refill = [&] {
        while (rack.size() < 7 && !bag.empty()) {
            rack += bag.back();
            bag.pop_back();
        }
    };
    refill();
    for (int turn = 0; turn < turns && !rack.empty(); ++turn) {
        std::string where = "seed " + std::to_string(seed) + " turn " + std::to_string(turn) + " rack " +
                            rack;
        if (sixteen) {
            if (rack.size() + bag.size() >= 16) {
                std::string unseen = rack + bag.substr(bag.size() - (16 - rack.size()));
                expect_same_moves_from_sixteen(b, words, unseen, where + " unseen " + unseen);
                if (::testing::Test::HasFatalFailure()) return;
            }
        } else {
            expect_same_moves(b, words, rack, where);
        }
        if (::testing::Test::HasFatalFailure()) return;
        // The same position with a blank (or a second one) in the rack.
        if (!sixteen && std::count(rack.begin(), rack.end(), '?') < max_blanks) {
            std::string with_blank = rack;
            with_blank[rng() % with_blank.size()] = '?';
            expect_same_moves(b, words, with_blank, where + " as " + with_blank);
            if (::testing::Test::HasFatalFailure()) return;
        }
        // Replies to a few of the moves, from the incremental generator.
        if (!sixteen && turn % 3 == 1) {
            std::vector<move_struct> mine = generate(b.rows(), rack);
            for (size_t k = 0; k < mine.size(); k += 1 + mine.size() / 4)
                expect_incremental_replies(mine[k], "aeirst?", where);
        }
        auto moves = Reference(b, words, rack).run();
        if (moves.empty()) {
            // Exchange the whole rack.
            bag += rack;
            rack.clear();
            std::shuffle(bag.begin(), bag.end(), rng);
            refill();
            continue;
        }
        auto it = moves.begin();
        std::advance(it, std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng));
        auto [line, column, word] = it->first;
        bool down = line > 15;
        int fixed = down ? line - 16 : line - 1;
        for (int t = 0; t < static_cast<int>(word.size()); ++t) {
            int r = down ? column - 1 + t : fixed, c = down ? fixed : column - 1 + t;
            if (b.t[r][c]) continue;
            size_t k = rack.find(word[t]);
            if (k == std::string::npos) {
                k = rack.find('?');
                b.blank[r][c] = true;
            }
            rack.erase(k, 1);
            b.t[r][c] = word[t];
        }
        refill();
    }
}


// Every move the engine delivers in a test (full and incremental generations,
// in order, masks included) goes into one digest, pinned per test: the same
// moves in the same order, field for field.
class GeneratorReference : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gDeliveredDigest = &digest_;
    }
    void TearDown() override {
        gDeliveredDigest = nullptr;
        EngineTest::TearDown();
    }
    void expect_digest(uint64_t moves, uint64_t hash) {
        EXPECT_EQ(digest_.moves, moves);
        EXPECT_EQ(digest_.hash, hash);
    }
    MoveDigest digest_;
};

// One game per seed, each a test of its own so that they run side by side;
// every case pins the digest of what the engine delivered in it.
struct SeededGame {
    uint32_t seed;
    uint64_t moves;
    uint64_t hash;
};

std::ostream& operator<<(std::ostream& os, const SeededGame& g) { return os << "seed " << g.seed; }

class FixtureLexiconGame : public GeneratorReference,
                           public ::testing::WithParamInterface<SeededGame> {};

TEST_P(FixtureLexiconGame, MatchesBruteForce) {
    WordList words(fixture_words());
    install_lexicon(0, words.words());
    play_and_check(words, GetParam().seed, 10);
    expect_digest(GetParam().moves, GetParam().hash);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FixtureLexiconGame,
                         ::testing::Values(SeededGame{1, 13753, 8290355335954671159u},
                                           SeededGame{2, 21363, 8158519818000540608u},
                                           SeededGame{3, 11170, 14245589299393197388u},
                                           SeededGame{4, 11110, 17097804165525332439u},
                                           SeededGame{5, 13940, 5152455495208035282u},
                                           SeededGame{6, 11064, 2238150136104011867u}));

TEST_F(GeneratorReference, MatchesBruteForceOnTheEmptyBoard) {
    WordList words(fixture_words());
    install_lexicon(0, words.words());
    Board b;
    for (const char* rack : {"?", "??", "?e", "?st", "a?e?", "?aeinst", "??eiprs", "eeeaaat"})
        expect_same_moves(b, words, rack, std::string("empty board, rack ") + rack);
    expect_digest(3333, 14777271051722663728u);
}

// Words longer than seven letters, so that moves lay more than a rack.
WordList sixteen_tile_words() {
    std::vector<std::string> list = fixture_words();
    for (const char* w : {"stationer", "entertains", "rationales", "orientations", "nationalist",
                          "transient", "intestines", "serotonin"})
        list.push_back(w);
    return WordList(list);
}

TEST_F(GeneratorReference, MatchesBruteForceWithSixteenTilesOnTheEmptyBoard) {
    WordList words = sixteen_tile_words();
    install_lexicon(0, words.words());
    gLongMoves = 0;
    expect_same_moves_from_sixteen(Board{}, words, "aeeinorsst?tlnio", "empty board");
    EXPECT_GT(gLongMoves, 0);
    expect_digest(1462, 11457296564125167300u);
}

class SixteenTileGame : public GeneratorReference, public ::testing::WithParamInterface<SeededGame> {};

TEST_P(SixteenTileGame, MatchesBruteForce) {
    WordList words = sixteen_tile_words();
    install_lexicon(0, words.words());
    play_and_check(words, GetParam().seed, 4, 2, true);
    expect_digest(GetParam().moves, GetParam().hash);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SixteenTileGame,
                         ::testing::Values(SeededGame{21, 1539, 11706916589257485782u},
                                           SeededGame{26, 1425, 1401719204559220662u},
                                           SeededGame{23, 1716, 4937930208525189821u}));

class GameWordListGame : public GeneratorReference, public ::testing::WithParamInterface<SeededGame> {};

TEST_P(GameWordListGame, MatchesBruteForce) {
    const std::string path = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat/wordlist.daw";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no generated word graph " << path;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> list;
    std::string error;
    ASSERT_TRUE(dawg_words(bytes.data(), bytes.size(), &list, &error)) << error;
    WordList words(std::move(list));
    lexicons[0].dawg = read_dawg(path.c_str(), &lexicons[0].root_node);
    ASSERT_NE(lexicons[0].dawg, nullptr);
    play_and_check(words, GetParam().seed, 7, 1);
    expect_digest(GetParam().moves, GetParam().hash);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameWordListGame,
                         ::testing::Values(SeededGame{101, 182114, 4149945633933191465u},
                                           SeededGame{102, 190089, 2443336356688773069u}));

}  // namespace
