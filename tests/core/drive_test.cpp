// The data-drive search, over in-memory files and over a real folder.
#include <filesystem>
#include <random>
#include <fstream>

#include "coretest.h"
#include "posixfiles.h"

using DriveTest = CoreTest;

TEST_F(DriveTest, MarkerOnOneDriveSetsThePrefixes) {
    for (char letter : {'C', 'D', 'E', 'F', 'Z'}) fake.files.SetDriveRoot(letter, "/root");
    fake.files.Put("E:\\lexidome\\lxd.pal", "");
    FindCDRomFile();
    EXPECT_STREQ(gCDRomdriveletter, "E:");
    // 31 sets all five low bits, one for each prefix in the loop below. FindCDRomFile has to run
    // before this, as the letter it stores is what gets copied.
    SetDirectoriesToCDRom(31);
    for (const char* d : {gPicDrive, gSprDrive, gDataDrive, gMovsDrive, gSndDrive})
        EXPECT_STREQ(d, "E:");
    EXPECT_EQ(fake.files.openCount(), 0);  // the marker was closed again
}

TEST_F(DriveTest, FirstDriveWithTheMarkerWins) {
    for (char letter = 'C'; letter <= 'Z'; ++letter) fake.files.SetDriveRoot(letter, "/r");
    fake.files.Put("Y:\\lexidome\\lxd.pal", "");
    // Lower case and forward slashes must name the same marker. G comes before Y in the search,
    // although its file was added later.
    fake.files.Put("g:/LEXIDOME/LXD.PAL", "");
    FindCDRomFile();
    EXPECT_STREQ(gCDRomdriveletter, "G:");
}

TEST_F(DriveTest, NoMarkerLeavesThePrefixesEmpty) {
    fake.files.SetDriveRoot('D', "/root");
    fake.files.Put("lexidome\\lxd.pal", "");  // in the working directory only: not a drive
    // A stale letter shows that a failed search clears the old result. Just the first character is
    // cleared; the colon stays behind it, so storing a letter there makes a full prefix again.
    gCDRomdriveletter[0] = 'Q';
    FindCDRomFile();
    EXPECT_STREQ(gCDRomdriveletter, "");
    EXPECT_EQ(gCDRomdriveletter[1], ':');
    SetDirectoriesToCDRom(31);
    for (const char* d : {gPicDrive, gSprDrive, gDataDrive, gMovsDrive, gSndDrive}) EXPECT_STREQ(d, "");
}

TEST_F(DriveTest, MaskChoosesThePrefixes) {
    fake.files.SetDriveRoot('K', "/k");
    fake.files.Put("K:\\lexidome\\lxd.pal", "");
    FindCDRomFile();
    // 2 picks the sprite prefix and 8 the movie prefix; those whose bits are clear stay empty.
    SetDirectoriesToCDRom(2 | 8);
    EXPECT_STREQ(gPicDrive, "");
    EXPECT_STREQ(gSprDrive, "K:");
    EXPECT_STREQ(gDataDrive, "");
    EXPECT_STREQ(gMovsDrive, "K:");
    EXPECT_STREQ(gSndDrive, "");
}

TEST_F(DriveTest, RealFolderWithMixedCase) {
    namespace fs = std::filesystem;
    // The random suffix keeps test runs at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("lxd-drive-" + std::to_string(std::random_device{}()));
    fs::remove_all(root);
    fs::create_directories(root / "LexiDome" / "SPR");
    std::ofstream(root / "LexiDome" / "LXD.PAL") << "m";
    std::ofstream(root / "LexiDome" / "SPR" / "Board.Spr") << "sprite";

    PosixFiles files;
    for (char letter = 'C'; letter <= 'Z'; ++letter) files.SetDriveRoot(letter, "");
    files.SetDriveRoot('F', root.string());
    gPlatform.files = &files;
    FindCDRomFile();
    EXPECT_STREQ(gCDRomdriveletter, "F:");
    SetDirectoriesToCDRom(31);

    // The case differs from the names on disk, so on a case-sensitive file system the open
    // succeeds only if PosixFiles matches names without regard to case.
    std::string path = std::string(gSprDrive) + "\\lexidome\\spr\\BOARD.SPR";
    int32_t fh;
    ASSERT_EQ(OpenCoreFile(path.c_str(), &fh, 1), 1);
    int32_t size = 0;
    EXPECT_EQ(GetCoreFileSize(fh, &size), 1);
    EXPECT_EQ(size, 6);
    CloseCoreFile(fh);

    // The fake goes back in before files leaves scope, or gPlatform would keep a pointer to a dead
    // object that the fixture's clean-up might use.
    gPlatform.files = &fake.files;
    fs::remove_all(root);
}
