// kivra-words, the command-line view of the word lister: its output (the
// lines of a saved list) and its answers to bad arguments.
#include <gtest/gtest.h>

#include <algorithm>

#include "tool_runner.h"

#ifdef KIVRA_WORDS

namespace {

class KivraWords : public KivraToolTest {
protected:
    void SetUp() override {
        KivraToolTest::SetUp();
        // Three words share the letters aer and two share art, so grouping shows; qat has a q
        // without a u, and tare is the only word of four letters.
        write_graph("words.daw", {"are", "ear", "era", "qat", "rat", "tar", "tare"});
    }

    Outcome run(const std::string& args) { return run_tool(KIVRA_WORDS, args, nullptr); }
};

TEST_F(KivraWords, PrintsTheListAsItIsSaved) {
    // Each line holds the sorted letters, a tab and a word, ended by CR LF; a word with the same
    // letters as the line before leaves the first column empty, so aer stands once for are, ear
    // and era. A ? in a rack is a blank: aer? reaches tar with the blank as t. In the hooks list
    // it marks the added letter.
    struct {
        std::string args, out;
    } cases[] = {
        {"rack --rack ERA", "aer\tare\r\n\tear\r\n\tera\r\n"},
        {"rack --rack aert --min 4", "aert\ttare\r\n"},
        {"rack --rack aer? --suffix ?r --max 3", "aer\tear\r\nart\ttar\r\n"},
        {"bingo --rack rat", "aert\ttare\r\n"},
        {"qnou", "aqt\tqat\r\n"},
        {"hooks --max 3 --prefix t", "?are\ttare\r\ntar?\ttare\r\n"},
        {"rack --rack zz", ""},
    };
    for (const auto& c : cases) {
        Outcome r = run(c.args);
        EXPECT_EQ(r.code, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST_F(KivraWords, RefusesBadArguments) {
    const char* cases[] = {
        "",
        "words",
        "rack bingo",
        "rack --rack",
        "rack --rack a1",
        "rack --rack abcdefghijklmnop",
        "rack --prefix abcdefghijklmno",
        "rack --min x",
        "rack --max 123",
        "rack --rack a --rack b",
        "rack --colour red",
    };
    for (const char* args : cases) {
        Outcome r = run(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    }
    Outcome r = run("rack --lexicon '" + (dir_ / "missing.daw").string() + "'");
    EXPECT_EQ(r.code, 2);  // --lexicon given twice
    // The graph and the bare command are accepted, so the refusals above come from their
    // arguments.
    EXPECT_EQ(run("rack").code, 0);
}

}  // namespace

#endif
