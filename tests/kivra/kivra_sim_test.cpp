// kivra-sim, the command-line view of the move simulation: its output,
// its seed, a forced opponent rack, and its answers to bad input.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tool_runner.h"
#include "tools/engine/gamerecord.h"

#ifdef KIVRA_SIM

namespace {

class KivraSim : public KivraToolTest {
protected:
    void SetUp() override {
        KivraToolTest::SetUp();
        write_graph("words.daw", {"at",  "ate", "be",   "bat",  "bats", "beat", "beats", "best",
                                  "bet", "cat", "cats", "eat",  "eats", "sat",  "sea",   "seat",
                                  "set", "ta",  "tab",  "tabs", "tea",  "teas", "za"});
    }

    Outcome run(const std::string& input, const std::string& args) {
        return run_tool(KIVRA_SIM, args, &input);
    }
};

TEST_F(KivraSim, PrintsEachCandidateBestAverageFirstAndTheSeedRepeats) {
    const std::string position = board({{8, "......cat......"}}) + "abestz\n";
    Outcome a = run(position, "--passes 4 --seed 9");
    ASSERT_EQ(a.code, 0) << a.err;
    std::vector<std::string> rows = lines(a.out);
    ASSERT_GE(rows.size(), 3u);
    ASSERT_LE(rows.size(), 10u);
    double last = 1e9;
    int iterations = 0;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        int r, c, score, n;
        std::string dir, word, average;
        ASSERT_TRUE(in >> r >> c >> dir >> word >> score >> average >> n) << row;
        EXPECT_TRUE(dir == "a" || dir == "d" || dir == "x" || dir == "p") << row;
        // Points with one decimal.
        ASSERT_GE(average.size(), 3u) << row;
        EXPECT_EQ(average[average.size() - 2], '.') << row;
        EXPECT_LE(std::stod(average), last) << row;
        last = std::stod(average);
        iterations += n;
    }
    EXPECT_EQ(iterations, 4 * static_cast<int>(rows.size()));
    EXPECT_EQ(run(position, "--passes 4 --seed 9").out, a.out);
    EXPECT_EQ(run(position, "--passes 4 --seed 9 --plies 2").code, 0);
}

TEST_F(KivraSim, AForcedOpponentRackGivesTheExactAverage) {
    // Rows 8, 7, 9, 6, 10 and most of 5 hold the tile set less "abes" and
    // the opponent's forced "jkqvwxz": no placement exists for either side,
    // so the only candidate is the endgame pass; the opponent passes too,
    // which ends the game, and each side is credited with the other's
    // tiles: 49 - 6 = 43 points on every play-out.
    std::string left = kInitialTiles;
    for (char c : std::string("abesjkqvwxz")) left.erase(left.find(c), 1);
    ASSERT_EQ(left.size(), 89u);
    std::vector<std::string> b(15, std::string(15, '.'));
    const int order[6] = {8, 7, 9, 6, 10, 5};
    for (size_t i = 0; i < left.size(); ++i)
        b[order[i / 15] - 1][i % 15] = left[i] == '?' ? 'E' : left[i];
    std::string position;
    for (auto& row : b) position += row + "\n";
    Outcome r = run(position + "abes\n", "--passes 5");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "0 0 p - 0 43.0 5\n");
}

// Rows 1 to 6 hold the tile set less the rack, `unseen` and the "cat" laid
// across the centre (blanks standing as e); then the rack line.
std::string crowded_position(const std::string& rack, const std::string& unseen) {
    std::string left = kInitialTiles;
    for (char c : rack + unseen + "cat") left.erase(left.find(c), 1);
    std::vector<std::string> b(15, std::string(15, '.'));
    for (size_t i = 0; i < left.size(); ++i) b[i / 15][i % 15] = left[i] == '?' ? 'E' : left[i];
    b[7].replace(6, 3, "cat");
    std::string position;
    for (auto& row : b) position += row + "\n";
    return position + rack + "\n";
}

TEST_F(KivraSim, DeepTakesTheAnalyzersCandidatesAndPlaysThemOutWithIt) {
    struct {
        const char* what;
        const char* rack;
        const char* unseen;
    } cases[] = {
        // The bag empty: the endgame search against the unseen tiles.
        {"bag empty", "abes", "rtz"},
        // 12 unseen: the pre-endgame analyzer.
        {"12 unseen", "abestaz", "aeeirsstuoln"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string position = crowded_position(c.rack, c.unseen);
        Outcome deep = run(position, "--passes 3 --deep");
        ASSERT_EQ(deep.code, 0) << deep.err;
        std::vector<std::string> rows = lines(deep.out);
        ASSERT_GE(rows.size(), 2u);
        double last = 1e9;
        int iterations = 0;
        std::set<std::string> candidates;
        for (const std::string& row : rows) {
            std::istringstream in(row);
            int r, col, score, n;
            std::string dir, word, average;
            ASSERT_TRUE(in >> r >> col >> dir >> word >> score >> average >> n) << row;
            EXPECT_EQ(average[average.size() - 2], '.') << row;
            EXPECT_LE(std::stod(average), last) << row;
            last = std::stod(average);
            iterations += n;
            candidates.insert(
                row.substr(0, row.find(' ', row.find(' ', row.find(' ', row.find(' ') + 1) + 1) + 1)));
        }
        EXPECT_EQ(iterations, 3 * static_cast<int>(rows.size()));
        EXPECT_EQ(run(position, "--passes 3 --deep").out, deep.out);
        Outcome plain = run(position, "--passes 3");
        ASSERT_EQ(plain.code, 0) << plain.err;
        if (std::string(c.what) == "bag empty") {
            // The hint level searches the endgame too: the same candidates.
            std::set<std::string> same;
            for (const std::string& row : lines(plain.out))
                same.insert(row.substr(
                    0, row.find(' ', row.find(' ', row.find(' ', row.find(' ') + 1) + 1) + 1)));
            EXPECT_EQ(same, candidates);
        }
    }
}

TEST_F(KivraSim, RefusesBadInputWithOneLine) {
    struct Case {
        std::string input, args, says;
    } cases[] = {
        {board({{3, "....."}}) + "abc\n", "", "line 3:"},
        {board({}) + "ab1\n", "", "line 16:"},
        {board({}) + "\n", "", "line 16:"},
        {board({{8, "......zzz......"}}) + "abc\n", "", "line 16:"},  // one z in the set
        {board({}) + "abc\n", "--passes 0", "--passes"},
        {board({}) + "abc\n", "--plies x", "--plies"},
        {board({}) + "abc\n", "--seed", "--seed"},
        {board({}) + "abc\n", "--fast", "--fast"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.input, c.args);
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_EQ(r.out, "") << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace

#endif
