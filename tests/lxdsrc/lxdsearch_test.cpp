// The data-file search over real folders: a temporary working directory and
// a data root whose path is far longer than the old 63-character buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core.h"
#include "lxdsrc/lxdtools.h"
#include "platform.h"
#include "fakeplatform.h"
#include "posixfiles.h"

namespace fs = std::filesystem;

namespace {

// Builds a working folder and a data root under one temporary folder, with small files placed so
// that the path a search returns tells which candidate matched first. Drive D and gPicDrive lead
// to the data root, and the process itself runs inside the working folder.
class SearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number and the test's name keep runs at the same time from sharing a folder.
        base = fs::temp_directory_path() /
               ("lxd-search-" + std::to_string(std::random_device{}()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        wd = base / "wd";
        root = base / "a-data-root-whose-path-is-longer-than-sixty-three-characters" / "x";
        fs::create_directories(wd);
        fs::create_directories(root);
        // Has to be read before the change of folder. TearDown goes back to it before deleting, so
        // the process does not stand in a removed folder.
        saved = fs::current_path();
        fs::current_path(wd);
        for (char letter = 'C'; letter <= 'Z'; ++letter) files.SetDriveRoot(letter, "");
        files.SetDriveRoot('D', root.string());
        gPlatform.files = &files;
        std::strcpy(gPicDrive, "D:");

        Put(wd / "snd" / "TOMLAR.WAV");
        Put(wd / "dat" / "wordlist.daw");
        Put(wd / "mactunes" / "NODOT");
        Put(wd / "fluf" / "tune.mid");
        // This name exists in the working folder, in its spr folder and on the data root, so it
        // shows which place wins.
        Put(wd / "both.spr");
        Put(wd / "spr" / "both.spr");
        Put(wd / "lxdopt.dat");
        Put(root / "lexidome" / "both.spr");
        Put(root / "lexidome" / "pcx" / "BOARD.PCX");
        Put(root / "lexidome" / "fluf" / "cdonly");
    }
    void TearDown() override {
        gPlatform.files = nullptr;
        gPicDrive[0] = '\0';
        fs::current_path(saved);
        fs::remove_all(base);
    }
    // Creates the parent folders first, as an ofstream does not. The temporary stream is closed at
    // the end of its statement, so the file is complete on return.
    static void Put(const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }

    fs::path base, wd, root, saved;
    PosixFiles files;
};

// The text is changed in place. The two mapped names must match as a whole: "WAV" becomes "snd",
// but "WAVE" and "x.WAV" are merely put in lower case.
TEST(RemapFileExtension, LowerCasesAndMapsTwoNames) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"WAV", "snd"}, {"wav", "snd"},   {"DaW", "dat"}, {"SPR", "spr"},
                 {"fnt", "fnt"}, {"WAVE", "wave"}, {"", ""},       {"x.WAV", "x.wav"}};
    for (const Case& c : cases) {
        char ext[64];
        std::strcpy(ext, c.in);
        RemapFileExtension(ext);
        EXPECT_STREQ(ext, c.out) << c.in;
    }
}

// The third argument picks the places: 0 tries the working folders and then the data root, 1 the
// working folders alone, 2 the data root alone, and 3 finds nothing. An extension names a folder,
// so TOMLAR.WAV is found in snd, and that folder is tried before the bare name, as both.spr shows.
TEST_F(SearchTest, CandidatesInOrder) {
    const std::string cd = "D:\\lexidome\\";
    struct Case {
        const char* name;
        int32_t where;
        std::string path;  // empty: not found
    } cases[] = {
        {"TOMLAR.WAV", 0, "snd\\TOMLAR.WAV"},
        {"tomlar.wav", 0, "snd\\tomlar.wav"},  // the name keeps its case; folders match any case
        {"wordlist.daw", 0, "dat\\wordlist.daw"},
        {"NODOT", 0, "mactunes\\NODOT"},
        {"tune.mid", 1, "fluf\\tune.mid"},
        {"both.spr", 0, "spr\\both.spr"},
        {"both.spr", 2, cd + "both.spr"},
        {"lxdopt.dat", 1, "lxdopt.dat"},
        {"lxdopt.dat", 2, ""},
        {"BOARD.PCX", 0, cd + "pcx\\BOARD.PCX"},
        {"BOARD.PCX", 1, ""},
        {"board.pcx", 2, cd + "pcx\\board.pcx"},
        {"cdonly", 0, cd + "fluf\\cdonly"},
        {"missing.spr", 0, ""},
        {"BOARD.PCX", 3, ""},
    };
    for (const Case& c : cases) {
        char path[kLxdPathSize] = "untouched";
        const int32_t found = GetLxdFilePath(c.name, path, c.where);
        EXPECT_EQ(found, c.path.empty() ? 0 : 1) << c.name << " " << c.where;
        // The path is compared on success alone; after a miss its content is not part of what is
        // tested.
        if (found) {
            EXPECT_EQ(path, c.path) << c.name << " " << c.where;
        }
    }
    // Every candidate was closed again.
    int32_t fh;
    ASSERT_EQ(OpenLxdFile("BOARD.PCX", &fh, 1, 0), 1);
    CloseCoreFile(fh);
}

// With an empty gPicDrive the data paths have no drive letter and begin with a backslash. The file
// exists under that path alone, so search 1, which stays in the working folders, misses it.
TEST(SearchWithoutDataDrive, CandidatesStartAtTheFolderName) {
    FakePlatform fake;
    gPicDrive[0] = '\0';
    fake.files.Put("\\lexidome\\spr\\nodrive.spr", "x");
    char path[kLxdPathSize];
    ASSERT_EQ(GetLxdFilePath("nodrive.spr", path, 0), 1);
    EXPECT_STREQ(path, "\\lexidome\\spr\\nodrive.spr");
    EXPECT_EQ(GetLxdFilePath("nodrive.spr", path, 1), 0);
}

// A name of 300 characters cannot fit into path together with its terminator, and the search must
// answer 0 just as for a missing file.
TEST_F(SearchTest, ANameTooLongForTheCallersBufferIsNotFound) {
    const std::string name(300, 'a');
    char path[kLxdPathSize];
    EXPECT_EQ(GetLxdFilePath(name.c_str(), path, 0), 0);
}

}  // namespace
