// The data folder is deterministic: the same modules build the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets_fixture.h"
#include "image.h"
#include "modules.h"

using namespace assets;

// Runs five builders into a scratch folder and compares the palette and four files byte for byte
// with those under Data(). A separate test checks how a file's extension picks its folder and how
// the full path is put together.
class RebuildTest : public DataFolderTest {};

TEST_F(RebuildTest, ModulesRebuildTheSameBytes) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::string root =
        (std::filesystem::temp_directory_path() / ("lxdassets-" + std::to_string(::getpid()))).string();
    DataFolder fresh(root);
    BuildMarker(fresh);
    BuildGridFile(fresh);
    BuildHilites(fresh);
    BuildFlashes(fresh);
    BuildRackTiles(fresh);
    EXPECT_FALSE(fresh.Failed());
    std::vector<uint8_t> marker, built;
    // Here marker takes the fresh bytes and built the data folder's.
    ASSERT_TRUE(ReadBytes(fresh.Base() + "/lxd.pal", &marker));
    ASSERT_TRUE(ReadBytes(Data().Base() + "/lxd.pal", &built));
    EXPECT_TRUE(marker == built);
    for (const char* name : {"GRID.TXT", "HILITE.SPR", "FLASH.SPR", "RACK.SPR"}) {
        std::vector<uint8_t> a, b;
        ASSERT_TRUE(ReadBytes(fresh.PathOf(name), &a)) << name;
        ASSERT_TRUE(ReadBytes(Path(name), &b)) << name;
        EXPECT_TRUE(a == b) << name << " differs from the data folder's";
    }
    std::filesystem::remove_all(root);
}

TEST(DataFolderLayoutTest, FilesGoWhereTheGameLooksFirst) {
    struct Case {
        const char* name;
        const char* folder;
    };
    // Extensions come in both cases, and a name without one gets an empty folder.
    for (const Case& c : {Case{"BRDTILES.SPR", "spr"}, Case{"GRID.TXT", "txt"}, Case{"BOARD.PCX", "pcx"},
                          Case{"tomlar.WAV", "snd"}, Case{"wordlist.daw", "dat"},
                          Case{"pbfnt14.fnt", "fnt"}, Case{"README", ""}})
        EXPECT_EQ(DataFolder::FolderFor(c.name), c.folder) << c.name;
    // The path is root, lexidome, the extension's folder, then the name unchanged.
    DataFolder d("/x");
    EXPECT_EQ(d.PathOf("BOARD.PCX"), "/x/lexidome/pcx/BOARD.PCX");
}
