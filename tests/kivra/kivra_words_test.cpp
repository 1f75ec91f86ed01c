// kivra-words, the command-line view of the word lister: its output (the
// lines of a saved list) and its answers to bad arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/dawg/dawgbuild.h"

#ifdef KIVRA_WORDS

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

class KivraWords : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: the cases run side by side as separate tests.
        dir_ = std::filesystem::path(::testing::TempDir()) / ("kivra_words_test_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        std::vector<uint8_t> bytes = dawg_build({"are", "ear", "era", "qat", "rat", "tar", "tare"});
        std::ofstream((dir_ / "words.daw").string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    void TearDown() override { std::filesystem::remove_all(dir_); }

    Outcome run(const std::string& args) {
        std::string d = dir_.string();
        std::string cmd = std::string("'") + KIVRA_WORDS + "' --lexicon '" + d + "/words.daw' " + args +
                          " > '" + d + "/out.txt' 2> '" + d + "/err.txt'; echo $? > '" + d + "/code.txt'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        Outcome r;
        std::ifstream(dir_ / "code.txt") >> r.code;
        r.out = slurp(dir_ / "out.txt");
        r.err = slurp(dir_ / "err.txt");
        return r;
    }

    static std::string slurp(const std::filesystem::path& p) {
        std::stringstream ss;
        ss << std::ifstream(p, std::ios::binary).rdbuf();
        return ss.str();
    }

    std::filesystem::path dir_;
};

TEST_F(KivraWords, PrintsTheListAsItIsSaved) {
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
        "",                       "words",          "rack bingo",       "rack --rack",
        "rack --rack a1",         "rack --rack abcdefghijklmnop",    "rack --prefix abcdefghijklmno",
        "rack --min x",           "rack --max 123", "rack --rack a --rack b",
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
    EXPECT_EQ(run("rack").code, 0);
}

}  // namespace

#endif
