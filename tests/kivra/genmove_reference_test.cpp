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
    std::vector<move_struct> moves = generate(b.rows(), rack);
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
            if (board[line][j])
                return false;
            int16_t ol, oj;
            other_direction(static_cast<int16_t>(line), static_cast<int16_t>(j), &ol, &oj);
            return board[line][j - 1] || board[line][j + 1] || board[ol][oj - 1] || board[ol][oj + 1];
        };
        std::tuple<int, int, int> last{0, 0, 0};
        for (const move_struct& m : moves) {
            int j = m.column;
            while (j <= 15 && !is_anchor(m.row, j))
                ++j;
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

// Plays a game of random legal moves from a seeded bag, checking the engine
// against the reference before every move.
void play_and_check(const WordList& words, uint32_t seed, int turns, int max_blanks = 2) {
    std::mt19937 rng(seed);
    std::string bag = standard_tiles();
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
        std::string where = "seed " + std::to_string(seed) + " turn " + std::to_string(turn) + " rack " + rack;
        expect_same_moves(b, words, rack, where);
        if (::testing::Test::HasFatalFailure())
            return;
        // The same position with a blank (or a second one) in the rack.
        if (std::count(rack.begin(), rack.end(), '?') < max_blanks) {
            std::string with_blank = rack;
            with_blank[rng() % with_blank.size()] = '?';
            expect_same_moves(b, words, with_blank, where + " as " + with_blank);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        // Replies to a few of the moves, from the incremental generator.
        if (turn % 3 == 1) {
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
            if (b.t[r][c])
                continue;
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


class GeneratorReference : public EngineTest {};

TEST_F(GeneratorReference, MatchesBruteForceOnAFixtureLexicon) {
    WordList words(fixture_words());
    install_lexicon(0, words.words());
    for (uint32_t seed = 1; seed <= 6 && !HasFatalFailure(); ++seed)
        play_and_check(words, seed, 10);
}

TEST_F(GeneratorReference, MatchesBruteForceOnTheEmptyBoard) {
    WordList words(fixture_words());
    install_lexicon(0, words.words());
    Board b;
    for (const char* rack : {"?", "??", "?e", "?st", "a?e?", "?aeinst", "??eiprs", "eeeaaat"})
        expect_same_moves(b, words, rack, std::string("empty board, rack ") + rack);
}

TEST_F(GeneratorReference, MatchesBruteForceOnTheGameWordList) {
    const std::string path = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat/wordlist.daw";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no generated word graph " << path;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> list;
    std::string error;
    ASSERT_TRUE(dawg_words(bytes.data(), bytes.size(), &list, &error)) << error;
    WordList words(std::move(list));
    lexicons[0].dawg = read_dawg(path.c_str(), &lexicons[0].root_node);
    ASSERT_NE(lexicons[0].dawg, nullptr);
    for (uint32_t seed = 101; seed <= 102 && !HasFatalFailure(); ++seed)
        play_and_check(words, seed, 7, 1);
}

}  // namespace
