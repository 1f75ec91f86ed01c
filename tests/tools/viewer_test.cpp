// The viewer turns files of the data folder into PNG pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "image.h"

namespace {

// Width and height from a PNG's header, or 0, 0 when it is not one.
std::pair<int, int> PngSize(const std::string& path) {
    std::vector<uint8_t> b;
    if (!assets::ReadBytes(path, &b) || b.size() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G')
        return {0, 0};
    auto be = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return {be(16), be(20)};
}

}  // namespace

TEST(ViewerTest, RendersPicturesSpritesTilesAndTheScreen) {
    const std::string out = (std::filesystem::temp_directory_path() /
                             ("lxdview-" + std::to_string(::getpid()) + ".png"))
                                .string();
    struct Case {
        std::string args;
        int width, height;
    };
    const Case cases[] = {
        {"BOARD.PCX", 640, 480},
        {"BRDTILES.SPR --stone", 640, 480},
        {"HILITE.SPR --own --over BOARD.PCX", 640, 480},
        {"--screen --background 3", 640, 480},
        {"--screen --crop 100,100,50,40 --zoom 2", 100, 80},
        {"RACK.SPR --from 0 --to 0", 42, 42},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(out);
        std::string cmd = std::string(LXDVIEW_PROGRAM) + " --data " + LEXIDOME_DATA_ROOT + " " + c.args;
        if (c.args.rfind("--screen", 0) == 0)
            cmd = std::string(LXDVIEW_PROGRAM) + " --data " + LEXIDOME_DATA_ROOT + " --screen " + out +
                  c.args.substr(8);
        else
            cmd += " " + out;
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        EXPECT_EQ(PngSize(out), std::make_pair(c.width, c.height)) << c.args;
    }
    // A name the data folder does not hold is an error, not an empty picture.
    const std::string bad = std::string(LXDVIEW_PROGRAM) + " --data " + LEXIDOME_DATA_ROOT +
                            " NOSUCH.SPR " + out + " 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
    std::filesystem::remove(out);
}
