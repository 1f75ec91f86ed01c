// kivra-moves, the command-line view of the generator: its output format and
// its answers to malformed positions.
#include <gtest/gtest.h>

#include <sstream>

#include "tool_runner.h"

#ifdef KIVRA_MOVES

namespace {

class KivraMoves : public KivraToolTest {
protected:
    void SetUp() override {
        KivraToolTest::SetUp();
        write_graph("words.daw", {"act", "at", "cat", "ta"});
        write_graph("common.daw", {"at", "cat"});
    }

    Outcome run(const std::string& input, const std::string& options = "") {
        return run_tool(KIVRA_MOVES, options, &input);
    }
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

// A word graph it cannot use is bad input like a malformed position: exit 2
// and one line naming the file and why, with the engine's own lists or with
// those of --choose.
TEST_F(KivraMoves, NamesWhyAWordGraphCannotBeUsed) {
    const std::string d = dir_.string();
    std::vector<uint8_t> bytes = dawg_build({"act", "at", "cat", "ta"});
    auto put = [&](const char* name, const std::string& contents) {
        std::ofstream(dir_ / name, std::ios::binary) << contents;
    };
    put("empty.daw", "");
    put("text.daw", std::string(40, ' ') + "these are words, not the nodes of a graph\n");
    put("short.daw", std::string(bytes.begin(), bytes.end() - 4));
    write_graph("one.daw", {"a", "at"});
    struct Case {
        std::string options, why;
    } cases[] = {
        {"--lexicon '" + d + "/gone.daw'", d + "/gone.daw is missing"},
        {"--lexicon '" + d + "/empty.daw'", d + "/empty.daw is empty"},
        {"--lexicon '" + d + "/text.daw'", d + "/text.daw is not a word graph"},
        {"--lexicon '" + d + "/short.daw'", d + "/short.daw is damaged"},
        {"--lexicon '" + d + "/short.daw' --choose 5", d + "/short.daw is damaged"},
        {"--lexicon '" + d + "/one.daw' --choose 16", d + "/one.daw holds words of one letter"},
    };
    for (const Case& c : cases) {
        Outcome r = run(board({}) + "cat\n", c.options);
        EXPECT_EQ(r.code, 2) << c.options;
        EXPECT_EQ(r.out, "") << c.options;
        EXPECT_EQ(r.err, "kivra-moves: the word graph " + c.why + "\n") << c.options;
    }
    // The common list beside the full one is checked as well.
    std::filesystem::remove(dir_ / "common.daw");
    Outcome r = run(board({}) + "cat\n", "--choose 0");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "kivra-moves: the word graph " + d + "/common.daw is missing\n");
}

}  // namespace

#endif
