// Runs one of the engine's command-line tools the way a script would: the
// input from a file, the output, the errors and the exit code caught apart,
// all inside a folder of the test's own (the cases run side by side as
// separate tests).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/dawg/dawgbuild.h"

struct Outcome {
    int code = -1;
    std::string out, err;
};

class KivraToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(::testing::TempDir()) /
               (std::string(info->test_suite_name()) + "_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // A word graph of these words (sorted here) in the test's folder.
    void write_graph(const char* name, std::vector<std::string> words) {
        std::sort(words.begin(), words.end());
        std::vector<uint8_t> bytes = dawg_build(words);
        std::ofstream((dir_ / name).string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // The tool on the folder's "words.daw" with these arguments; the input is
    // its standard input when given, none otherwise.
    Outcome run_tool(const char* tool, const std::string& args, const std::string* input) {
        const std::string d = dir_.string();
        std::string cmd = std::string("'") + tool + "' --lexicon '" + d + "/words.daw' " + args;
        if (input) {
            std::ofstream(dir_ / "in.txt") << *input;
            cmd += " < '" + d + "/in.txt'";
        }
        cmd += " > '" + d + "/out.txt' 2> '" + d + "/err.txt'; echo $? > '" + d + "/code.txt'";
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

    // Fifteen rows of fifteen squares, empty but for the rows given (1 to 15).
    static std::string board(const std::vector<std::pair<int, std::string>>& rows) {
        std::vector<std::string> b(15, std::string(15, '.'));
        for (auto& [r, text] : rows) b[r - 1] = text;
        std::string s;
        for (auto& row : b) s += row + "\n";
        return s;
    }

    static std::vector<std::string> lines(const std::string& s) {
        std::vector<std::string> out;
        std::istringstream in(s);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    std::filesystem::path dir_;
};
