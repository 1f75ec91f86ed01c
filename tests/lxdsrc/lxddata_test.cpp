// The whole start-up on the generated data folder: the game loads every asset,
// reaches its main loop, quits on Alt+F, Q and writes its three files into the
// working directory. Screen and input are the fakes; files are the real ones.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "lxdgamefix.h"
#include "posixfiles.h"

namespace fs = std::filesystem;

namespace {

class DataFolderTest : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        QuietLxdOpening();
        dataRoot = LEXIDOME_DATA_ROOT;
        if (!fs::exists(fs::path(dataRoot) / "lexidome" / "spr" / "IFACEPC.SPR"))
            GTEST_SKIP() << "no generated data folder in " << dataRoot;
        wd = fs::temp_directory_path() / ("lxd-data-" + std::to_string(std::random_device{}()));
        saved = EnterDataFolder(wd, files, dataRoot);
    }
    void TearDown() override {
        if (wd.empty()) return;
        ReleaseAllPorts();
        gPlatform.files = nullptr;
        LxdWorldTest::TearDown();
        fs::current_path(saved);
        fs::remove_all(wd);
    }

    std::string dataRoot;
    fs::path wd, saved;
    FakePlatform fake;
    PosixFiles files;
};

TEST_F(DataFolderTest, GameStartsOnTheGeneratedDataAndQuitsWritingItsFiles) {
    FindCDRomFile();
    // The core finds the data drive by its marker lexidome/lxd.pal.
    ASSERT_EQ(gCDRomdriveletter[0], 'D');
    SetDirectoriesToCDRom(31);
    fake.clock.step = 3;
    GameEntrance(1, 0);
    gLxdGameHooks.CheckLxdMenuKey = ScriptedMenuKeys;
    for (int i = 0; i < 20; ++i) fake.events.queue.push_back(PlEvent{});
    QueueAltFQ(fake);
    // The pointer stays below the menu bar.
    fake.window.mouseX = 320;
    fake.window.mouseY = 240;

    Game();

    EXPECT_TRUE(fake.msgbox.boxes.empty());
    EXPECT_EQ(gLexidome.gameMode, 5);
    EXPECT_TRUE(fake.events.queue.empty());
    EXPECT_GE(gLexidome.numIFaceSprites, 1051);
    EXPECT_NE(gLexidome.kivraReferenceDawgCRC, 0u);  // wordlist.daw was loaded
    EXPECT_GT(gLexidome.menuBarRect.bottom, 0);
    EXPECT_GT(gLexidome.rackRect.right, gLexidome.rackRect.left);
    for (AFont* f : {gLexidome.pBoxFont14, gLexidome.pBoxFont12, gLexidome.pBoxFont10,
                     gLexidome.pBoxDimFont14, gLexidome.pBoxDimFont12, gLexidome.pBoxDimFont10,
                     gLexidome.text1Entry12, gLexidome.text2Entry12, gLexidome.text3Entry12}) {
        ASSERT_NE(f, nullptr);
        EXPECT_GT(FontHeight(f), 0);
        EXPECT_GT(FontStringWidth(f, "Score: 120"), 0);
    }
    EXPECT_GT(MenuStringSize("File"), 0);
    // The board picture was decoded into the clean play screen.
    EXPECT_NE(std::count(pristine.BaseAddr, pristine.BaseAddr + 640 * 480, 0), 640 * 480);
    const struct {
        const char* name;
        uintmax_t size;
    } saved[] = {{"lxdopt.dat", 1628}, {"lxdsave.dat", 68970}, {"lxdhisc.dat", 570}};
    for (const auto& f : saved) {
        ASSERT_TRUE(fs::exists(wd / f.name)) << f.name;
        EXPECT_EQ(fs::file_size(wd / f.name), f.size) << f.name;
    }
}

}  // namespace
