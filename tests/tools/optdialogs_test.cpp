// The option, save and load dialog files: rebuilt, they come out the same as
// in the data folder, and the read-back catches art the game cannot draw
// right (a mark its radio does not cover, a text area its field does not
// hold, a button whose two images differ in place).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets_fixture.h"
#include "image.h"
#include "modules.h"
#include "optkit.h"

using namespace assets;

namespace {

class OptionDialogArt : public DataFolderTest {
protected:
    void SetUp() override {
        root = (std::filesystem::temp_directory_path() / ("lxdoptart-" + std::to_string(::getpid())))
                   .string();
        std::filesystem::remove_all(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::string root;
};

TEST_F(OptionDialogArt, ModulesRebuildTheSameBytes) {
    DataFolder fresh(root);
    // The fonts first: the read-back measures the entry font's line.
    BuildFonts(fresh);
    const struct {
        void (*build)(DataFolder&);
        const char* file;
    } modules[] = {{BuildSaveDialog, "savegame.spr"},
                   {BuildRackOrderDialog, "rackordr.spr"},
                   {BuildMusicDialog, "music.spr"},
                   {BuildTimersDialog, "timers.spr"}};
    for (const auto& m : modules) {
        m.build(fresh);
        std::vector<uint8_t> a, b;
        ASSERT_TRUE(ReadBytes(fresh.PathOf(m.file), &a)) << m.file;
        ASSERT_TRUE(ReadBytes(Path(m.file), &b)) << m.file;
        EXPECT_TRUE(a == b) << m.file << " differs from the data folder's";
    }
    EXPECT_FALSE(fresh.Failed());
}

TEST_F(OptionDialogArt, TheReadBackCatchesArtTheGameCannotDraw) {
    using namespace optkit;
    DataFolder fresh(root);
    BuildFonts(fresh);
    // A face, a radio with its mark, a button, a field with its text area.
    auto images = [] {
        std::vector<IndexImage> im(7, Unused());
        Face face(Place{100, 100, 400, 300}, "Test");
        face.Panel(Place{110, 140, 390, 240}, "Group");
        im[0] = face.Image();
        im[1] = RadioMark();
        im[2] = Radio(120, 170, 80);
        PutButton(im, 3, Place{200, 250, 300, 280}, "OK", Hex(0x3f7d3a));
        im[5] = Field(Place{120, 200, 380, 222}, Hex(0xfbf7ee));
        im[6] = Solid(Place{123, 203, 377, 219}, Hex(0xfbf7ee));
        return im;
    };
    Rules rules;
    rules.count = 7;
    rules.inFace = {2, 3, 4, 5, 6};
    rules.covers = {{1, 2}};
    rules.same = {{3, 4}};
    rules.fields = {{5, 6}};

    const struct {
        const char* what;
        void (*breakIt)(std::vector<IndexImage>&);
    } cases[] = {
        {"sound", [](std::vector<IndexImage>&) {}},
        {"the radio leaves the mark's corner", [](std::vector<IndexImage>& im) { im[2].at(0, 0) = 0; }},
        {"the pressed button moved", [](std::vector<IndexImage>& im) { im[4].x += 1; }},
        {"the text area is lower than a line",
         [](std::vector<IndexImage>& im) {
             im[6] = Solid(Place{123, 203, 377, 209}, Hex(0xfbf7ee));
         }},
        {"the field does not cover its text", [](std::vector<IndexImage>& im) { im[5].at(10, 8) = 0; }},
        {"a control outside the face", [](std::vector<IndexImage>& im) { im[2].x = 40; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<IndexImage> im = images();
        c.breakIt(im);
        DataFolder out(root);
        WriteDialog(out, "test.spr", im, {});
        CheckDialog(out, "test.spr", rules);
        EXPECT_EQ(out.Failed(), std::string(c.what) != "sound");
    }
}

}  // namespace
