// The game's program itself under the offscreen video driver: on the
// generated data folder it starts and stays in its main loop until it is
// told to end, and saves as Quit does; with a start-up file missing it ends at
// once with the fatal box naming the file and the data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::path(LEXIDOME_DATA_ROOT) / "lexidome";
        if (!fs::exists(data / "lxd.pal") || !fs::exists(data / "spr" / "IFACEPC.SPR"))
            GTEST_SKIP() << "no generated data folder in " << LEXIDOME_DATA_ROOT;
        base = fs::temp_directory_path() / ("lxd-program-" + std::to_string(std::random_device{}()));
        fs::remove_all(base);
        fs::create_directories(base / "wd");
        // A start after the first: the data drive's speed is known (fast).
        std::ofstream(base / "wd" / "lxdcfg.dat") << 'f';
    }
    void TearDown() override {
        if (!base.empty()) fs::remove_all(base);
    }

    // Runs the program for at most `seconds` in a fresh working directory
    // with the data root given; its exit status (124 when still running at
    // the end) and what it wrote to standard error.
    int Run(const fs::path& root, int seconds, std::string* err) {
        const fs::path errFile = base / "stderr.txt";
        const std::string cmd =
            "cd '" + (base / "wd").string() +
            "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " LEXIDOME_SANITIZER_ENV
            " LEXIDOME_DATA='" +
            root.string() + "' timeout " + std::to_string(seconds) + " '" + LEXIDOME_PROGRAM + "' 2>'" +
            errFile.string() + "' >/dev/null";
        const int status = std::system(cmd.c_str());
        std::ifstream in(errFile);
        std::stringstream ss;
        ss << in.rdbuf();
        *err = ss.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path data, base;
};

TEST_F(ProgramTest, StartsOnTheGeneratedDataAndReachesItsMainLoop) {
    std::string err;
    EXPECT_EQ(Run(LEXIDOME_DATA_ROOT, 4, &err), 124) << err;
    EXPECT_EQ(err.find("Fatal"), std::string::npos) << err;
    // Ended from outside under the sanitizers: no leak of its own.
    EXPECT_EQ(err.find("LeakSanitizer"), std::string::npos) << err;
    // Ended from outside (timeout's SIGTERM), it leaves as Quit does.
    for (const char* f : {"lxdopt.dat", "lxdsave.dat", "lxdhisc.dat"})
        EXPECT_TRUE(fs::exists(base / "wd" / f)) << f;
}

TEST_F(ProgramTest, AMissingStartupFileEndsItWithTheFatalBox) {
    // The generated folder again, without the interface sprites.
    const fs::path root = base / "root";
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const fs::path rel = fs::relative(entry.path(), data);
        if (entry.is_directory()) {
            fs::create_directories(root / "lexidome" / rel);
        } else if (rel != fs::path("spr") / "IFACEPC.SPR") {
            fs::create_symlink(entry.path(), root / "lexidome" / rel);
        }
    }
    // Named by the folder that holds "lexidome" or by that folder itself.
    for (const fs::path& named : {root, root / "lexidome"}) {
        SCOPED_TRACE(named.string());
        std::string err;
        EXPECT_EQ(Run(named, 20, &err), 1) << err;
        EXPECT_NE(err.find("File Not Found (IFACEPC.SPR)"), std::string::npos) << err;
        EXPECT_NE(err.find("Data folder: " + (root / "lexidome").string()), std::string::npos) << err;
        EXPECT_EQ(err.find("LeakSanitizer"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(base / "wd" / "lxdopt.dat"));
    }
}

}  // namespace
