// kivra-moves, the command-line view of the generator: its output format and
// its answers to malformed positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
        dir_ = std::filesystem::path(::testing::TempDir()) / "kivra_moves_test";
        std::filesystem::create_directories(dir_);
        std::vector<uint8_t> bytes = dawg_build({"act", "at", "cat", "ta"});
        std::ofstream((dir_ / "words.daw").string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    Outcome run(const std::string& input) {
        std::ofstream(dir_ / "in.txt") << input;
        std::string d = dir_.string();
        std::string cmd = std::string("'") + KIVRA_MOVES + "' --lexicon '" + d + "/words.daw' < '" + d +
                          "/in.txt' > '" + d + "/out.txt' 2> '" + d + "/err.txt'; echo $? > '" + d +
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
