// Golden runs: fixed-seed self-play games and kivra-moves outputs recorded in
// tests/kivra/golden, compared line for line. LEXIDOME_RECORD_GOLDEN=1 writes
// them again instead (see golden/README).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "position_fixture.h"
#include "tools/selfplay/selfplay.h"

#if defined(KIVRA_MOVES) && defined(KIVRA_GOLDEN_DIR)

namespace {

namespace fs = std::filesystem;

const std::string kDat = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat";
const fs::path kGolden = KIVRA_GOLDEN_DIR;

bool recording() {
    const char* v = std::getenv("LEXIDOME_RECORD_GOLDEN");
    return v && *v && std::string(v) != "0";
}

std::string slurp(const fs::path& p) {
    std::stringstream ss;
    ss << std::ifstream(p, std::ios::binary).rdbuf();
    return ss.str();
}

// Compares what the run gave with the recorded file, or records it.
void expect_golden(const std::string& name, const std::string& got) {
    const fs::path file = kGolden / name;
    if (recording()) {
        std::ofstream(file, std::ios::binary) << got;
        return;
    }
    ASSERT_TRUE(fs::exists(file)) << file << " is missing; see golden/README";
    const std::string want = slurp(file);
    if (want == got) return;
    // The first line that differs says more than two whole files.
    std::istringstream a(want), b(got);
    std::string la, lb;
    for (int line = 1;; ++line) {
        bool ea = !std::getline(a, la), eb = !std::getline(b, lb);
        if (ea && eb) break;
        ASSERT_EQ(lb, la) << name << " line " << line << " (LEXIDOME_RECORD_GOLDEN=1 records it again)";
    }
    FAIL() << name << " differs";
}

class GoldenRun : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!fs::exists(kDat + "/wordlist.daw") || !fs::exists(kDat + "/common.daw"))
            GTEST_SKIP() << "no generated word graphs in " << kDat;
    }

    // kivra-moves with `options` on a position file; its standard output.
    static std::string kivra_moves(const fs::path& input, const std::string& options) {
        const fs::path out = fs::path(::testing::TempDir()) /
                             ("golden_" + std::to_string(std::random_device{}()) + ".txt");
        std::string cmd = std::string("'") + KIVRA_MOVES + "' " + options + " < '" + input.string() +
                          "' > '" + out.string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::string text = slurp(out);
        fs::remove(out);
        return text;
    }
};

// A two-seat game at the top level stopped before the bag runs out, and a
// three-seat game at three levels (the skill filter, the common list,
// exchanges and the end of the game) played out.
TEST_F(GoldenRun, SelfPlayGames) {
    ASSERT_EQ(selfplay_start(kDat.c_str()), 1);
    struct {
        const char* file;
        uint32_t seed;
        std::vector<int> levels;
        int maxTurns;
    } games[] = {
        {"selfplay_2p_seed1.txt", 1, {16, 16}, 16},
        {"selfplay_3p_seed2.txt", 2, {16, 8, 0}, 0},
    };
    for (const auto& g : games) {
        SelfPlayOptions o;
        o.seed = g.seed;
        o.numPlayers = static_cast<int>(g.levels.size());
        std::copy(g.levels.begin(), g.levels.end(), o.levels);
        o.maxTurns = g.maxTurns;
        std::string transcript;
        o.transcript = &transcript;
        SelfPlayResult r = selfplay_game(o);
        EXPECT_EQ(r.failures, 0) << r.firstFailure;
        expect_golden(g.file, transcript);
    }
}

TEST_F(GoldenRun, KivraMovesOutputs) {
    for (const char* name : {"midgame", "blank"})
        expect_golden(std::string(name) + ".out",
                      kivra_moves(kGolden / (std::string(name) + ".in"), ""));
    for (const char* name : {"choose_midgame", "choose_blank", "choose_two_blanks"}) {
        std::string got;
        for (int level : {0, 8, 16})
            got += "level " + std::to_string(level) + ": " +
                   kivra_moves(kGolden / (std::string(name) + ".in"),
                               "--choose " + std::to_string(level));
        expect_golden(std::string(name) + ".out", got);
    }
}

}  // namespace

#endif
