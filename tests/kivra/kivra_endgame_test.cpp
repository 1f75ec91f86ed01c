// kivra-endgame, the command-line view of the endgame search: its output
// format and its answers to malformed positions.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "tool_runner.h"

#ifdef KIVRA_ENDGAME

namespace {

class KivraEndgame : public KivraToolTest {
protected:
    void SetUp() override {
        KivraToolTest::SetUp();
        write_graph("words.daw", {"at", "ta", "tat"});
    }

    Outcome run(const std::string& input, const std::string& options = "") {
        return run_tool(KIVRA_ENDGAME, options, &input);
    }

    // Fifteen rows with "at" across the centre, and any rows given.
    static std::string board(std::vector<std::pair<int, std::string>> rows = {}) {
        rows.insert(rows.begin(), {8, ".......at......"});
        return KivraToolTest::board(rows);
    }
};

// The mover's t goes out through "tat" (3 points and twice the opponent's
// q and x); the opponent can lay nothing, so a pass ends the game.
TEST_F(KivraEndgame, PrintsTheCandidatesBestFirstThenTheSearchsValue) {
    Outcome r = run(board() + "t\nqx\n", "--seconds 5");
    EXPECT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string first, second, last;
    std::getline(lines, first);
    std::getline(lines, second);
    std::getline(lines, last);
    EXPECT_EQ(first, "8 7 a tat 3");
    EXPECT_EQ(second, "pass 0");
    EXPECT_TRUE(std::regex_match(last, std::regex("value 39 nodes [0-9]+ seconds [0-9]+\\.[0-9][0-9]")))
        << last;
    EXPECT_EQ(r.err, "");
}

TEST_F(KivraEndgame, RefusesMalformedPositions) {
    struct Case {
        std::string input;
        std::string line;
    } cases[] = {
        {board().substr(0, 16 * 4), "line 5:"},
        {board({{3, "....."}}) + "t\nqx\n", "line 3:"},
        {board({{5, "......x#......."}}) + "t\nqx\n", "line 5:"},
        {board({{2, "..zz..........."}}) + "t\nqx\n", "line 2:"},  // one z in the set
        {board({{1, "..at..........."}}).replace(7 * 16, 15, std::string(15, '.')) + "t\nqx\n",
         "line 8:"},
        {board(), "line 16:"},
        {board() + "\nqx\n", "line 16:"},
        {board() + "abcdefgh\nqx\n", "line 16:"},
        {board() + "ab1\nqx\n", "line 16:"},
        {board() + "t\n", "line 17:"},
        {board() + "t\nq1x\n", "line 17:"},
        {board() + "t\n???\n", "line 17:"},  // two blanks in the set
        {board() + "t\nqx\nmore\n", "line 18:"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.input);
        EXPECT_EQ(r.code, 2) << c.line << " " << r.err;
        EXPECT_EQ(r.out, "") << c.line;
        EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    for (const char* options : {"--seconds", "--seconds x", "--seconds -1", "--depth 3"}) {
        Outcome r = run(board() + "t\nqx\n", options);
        EXPECT_EQ(r.code, 2) << options;
        EXPECT_NE(r.err.find("usage"), std::string::npos) << options;
    }
}

}  // namespace

#endif
