// kivra-endgame, the command-line view of the endgame search: its output
// format and its answers to malformed positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tools/dawg/dawgbuild.h"

#ifdef KIVRA_ENDGAME

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

class KivraEndgame : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(::testing::TempDir()) / ("kivra_endgame_test_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        std::vector<uint8_t> bytes = dawg_build({"at", "ta", "tat"});
        std::ofstream((dir_ / "words.daw").string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    Outcome run(const std::string& input, const std::string& options = "") {
        std::ofstream(dir_ / "in.txt") << input;
        std::string d = dir_.string();
        std::string cmd = std::string("'") + KIVRA_ENDGAME + "' --lexicon '" + d + "/words.daw' " + options +
                          " < '" + d + "/in.txt' > '" + d + "/out.txt' 2> '" + d + "/err.txt'; echo $? > '" + d +
                          "/code.txt'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        Outcome r;
        std::ifstream(dir_ / "code.txt") >> r.code;
        r.out = slurp(dir_ / "out.txt");
        r.err = slurp(dir_ / "err.txt");
        return r;
    }

    static std::string slurp(const std::filesystem::path& p) {
        std::stringstream ss;
        ss << std::ifstream(p).rdbuf();
        return ss.str();
    }

    // Fifteen rows with "at" across the centre, and any rows given.
    static std::string board(const std::vector<std::pair<int, std::string>>& rows = {}) {
        std::vector<std::string> b(15, std::string(15, '.'));
        b[7] = ".......at......";
        for (auto& [r, text] : rows)
            b[r - 1] = text;
        std::string s;
        for (auto& row : b)
            s += row + "\n";
        return s;
    }

    std::filesystem::path dir_;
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
    EXPECT_TRUE(std::regex_match(last, std::regex("value 39 nodes [0-9]+ seconds [0-9]+\\.[0-9][0-9]"))) << last;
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
        {board({{1, "..at..........."}}).replace(7 * 16, 15, std::string(15, '.')) + "t\nqx\n", "line 8:"},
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
