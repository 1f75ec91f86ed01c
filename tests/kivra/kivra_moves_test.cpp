// kivra-moves, the command-line view of the generator: its output format and
// its answers to malformed positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tools/dawg/dawgbuild.h"

#ifdef KIVRA_MOVES

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

class KivraMoves : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: the cases run side by side as separate tests.
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("kivra_moves_test_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        write_graph("words.daw", {"act", "at", "cat", "ta"});
        write_graph("common.daw", {"at", "cat"});
    }

    void write_graph(const char* name, const std::vector<std::string>& words) {
        std::vector<uint8_t> bytes = dawg_build(words);
        std::ofstream((dir_ / name).string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    void TearDown() override { std::filesystem::remove_all(dir_); }

    Outcome run(const std::string& input, const std::string& options = "") {
        std::ofstream(dir_ / "in.txt") << input;
        std::string d = dir_.string();
        std::string cmd = std::string("'") + KIVRA_MOVES + "' --lexicon '" + d + "/words.daw' " + options +
                          " < '" + d + "/in.txt' > '" + d + "/out.txt' 2> '" + d + "/err.txt'; echo $? > '" +
                          d + "/code.txt'";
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

    static std::string board(const std::vector<std::pair<int, std::string>>& rows) {
        std::vector<std::string> b(15, std::string(15, '.'));
        for (auto& [r, text] : rows)
            b[r - 1] = text;
        std::string s;
        for (auto& row : b)
            s += row + "\n";
        return s;
    }

    std::filesystem::path dir_;
};

TEST_F(KivraMoves, PrintsEveryPlacementInDeliveryOrder) {
    Outcome r = run(board({}) + "c?t\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "8 6 a Act 8\n8 7 a Act 8\n8 8 a Act 8\n"
              "8 7 a At 2\n8 8 a At 2\n"
              "8 6 a cAt 8\n8 7 a cAt 8\n8 8 a cAt 8\n"
              "8 7 a tA 2\n8 8 a tA 2\n");
    // Down words name their first square; letters already on the board and
    // blanks on it belong to the word.
    r = run(board({{8, "......cAt......"}}) + "t\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "7 8 d tA 1\n8 8 d At 1\n");
}

// The computer's choice at a level: a placement in the move format, an
// exchange, or a pass once the bag is too low to exchange from.
TEST_F(KivraMoves, ChoosesTheComputersMove) {
    struct Case {
        std::string input, options, out;
    } cases[] = {
        {board({}) + "cat\n", "--choose 16", "8 6 a act 10\n"},
        // The common list holds "at" and "cat" only.
        {board({}) + "cat\n", "--choose 0", "8 7 a at 4\n"},
        {board({}) + "act\n", "--choose 1", "8 7 a at 4\n"},
        {board({}) + "xyz\n", "--choose 16", "exchange y\n"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.input, c.options);
        EXPECT_EQ(r.code, 0) << c.options << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.options;
    }
    // 90 tiles down: no exchange, and nothing to play.
    std::string full;
    for (int row = 1; row <= 15; ++row)
        full += (row >= 3 && row <= 8 ? std::string(15, 'z') : std::string(15, '.')) + "\n";
    Outcome r = run(full + "xyq\n", "--choose 15");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "pass\n");
    for (const char* bad : {"--choose 17", "--choose -1", "--choose x", "--choose"}) {
        r = run(board({}) + "cat\n", bad);
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
    }
}

TEST_F(KivraMoves, RefusesMalformedPositions) {
    struct Case {
        std::string input;
        std::string line;
    } cases[] = {
        {board({{3, "....."}}) + "abc\n", "line 3:"},
        {board({{5, "......x#......."}}) + "abc\n", "line 5:"},
        {board({}).substr(0, 16 * 4), "line 5:"},
        {board({}), "line 16:"},
        {board({}) + "abcdefgh\n", "line 16:"},
        {board({}) + "ab1\n", "line 16:"},
        {board({}) + "a???\n", "line 16:"},
        {board({}) + "abc\nmore\n", "line 17:"},
        {board({{2, "..cat.........."}}) + "abc\n", "line 8:"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.input);
        EXPECT_EQ(r.code, 2) << c.line;
        EXPECT_EQ(r.out, "") << c.line;
        EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace

#endif
