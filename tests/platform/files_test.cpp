// The POSIX file service: drive letters, separators and case.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <fstream>

#include "posixfiles.h"

namespace fs = std::filesystem;

// Gives each test its own folder tree with names in mixed case, reached through drive E. The
// random number and the test's name in the path keep runs at the same time apart.
class PosixFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("lxd-files-" + std::to_string(std::random_device{}()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "LexiDome" / "Spr");
        fs::create_directories(root / "LexiDome" / "dat");
        std::ofstream(root / "LexiDome" / "lxd.PAL") << "m";
        std::ofstream(root / "LexiDome" / "Spr" / "BRDTILES.SPR") << "tiles";
        std::ofstream(root / "LexiDome" / "dat" / "wordlist.daw") << "w";
        // A new PosixFiles already has a root for the data drive, so the D: case below fails to
        // resolve only because this loop clears it. E is mapped afterwards, since the loop clears
        // it too.
        for (char letter = 'C'; letter <= 'Z'; ++letter) files.SetDriveRoot(letter, "");
        files.SetDriveRoot('E', root.string());
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    PosixFiles files;
};

// The result takes the spelling found on disk, whatever case the game used. Only the last part may
// be missing, and it then keeps the given spelling, so that Create can make it; a missing folder
// before it gives an empty result.
TEST_F(PosixFilesTest, ResolvesDrivesSeparatorsAndCase) {
    const std::string r = root.string();
    struct Case {
        const char* game;
        std::string host;  // empty: cannot be resolved
    } cases[] = {
        {"E:\\lexidome\\lxd.pal", r + "/LexiDome/lxd.PAL"},
        {"e:\\LEXIDOME\\SPR\\brdtiles.spr", r + "/LexiDome/Spr/BRDTILES.SPR"},
        {"E:/lexidome/spr/BrdTiles.Spr", r + "/LexiDome/Spr/BRDTILES.SPR"},
        {"E:\\lexidome\\\\dat\\.\\wordlist.daw", r + "/LexiDome/dat/wordlist.daw"},
        {"E:\\lexidome\\new.dat", r + "/LexiDome/new.dat"},  // still to be made
        {"E:\\nothere\\lxd.pal", ""},                        // a missing folder
        {"D:\\lexidome\\lxd.pal", ""},                       // a drive with no root
        {"E:", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(files.Resolve(c.game), c.host) << c.game;
}

TEST_F(PosixFilesTest, OpenReadWriteSeek) {
    int h = files.Open("E:\\LEXIDOME\\SPR\\brdtiles.spr", PlOpenMode::Read);
    ASSERT_GE(h, 0);
    char buf[16];
    // The file holds the five bytes of "tiles", so asking for 16 gives a short count. Seek returns
    // the new position: the end is 5, two back is 3, and "es" is left to read.
    EXPECT_EQ(files.Read(h, buf, 16), 5);
    EXPECT_EQ(files.Seek(h, 0, PlSeek::End), 5);
    EXPECT_EQ(files.Seek(h, -2, PlSeek::Current), 3);
    EXPECT_EQ(files.Read(h, buf, 16), 2);
    EXPECT_EQ(std::string(buf, 2), "es");
    EXPECT_EQ(files.Write(h, "x", 1), -1);  // opened for reading
    files.Close(h);

    EXPECT_LT(files.Open("E:\\lexidome\\fresh.dat", PlOpenMode::Write), 0);  // must exist
    h = files.Open("E:\\lexidome\\fresh.dat", PlOpenMode::Create);
    ASSERT_GE(h, 0);
    EXPECT_EQ(files.Write(h, "hello", 5), 5);
    files.Close(h);
    // Write mode keeps the old contents and starts at the front, so one byte turns "hello" into
    // "Jello".
    h = files.Open("e:\\LexiDome\\FRESH.DAT", PlOpenMode::Write);  // the file just made
    ASSERT_GE(h, 0);
    EXPECT_EQ(files.Write(h, "J", 1), 1);
    files.Close(h);
    std::ifstream in(root / "LexiDome" / "fresh.dat");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "Jello");
}

// A plain POSIX open for reading succeeds on a folder, so the service has to refuse it itself.
TEST_F(PosixFilesTest, FoldersAreNotFiles) {
    EXPECT_LT(files.Open("E:\\lexidome\\spr", PlOpenMode::Read), 0);
    EXPECT_LT(files.Open("E:\\lexidome", PlOpenMode::Read), 0);
}

TEST_F(PosixFilesTest, DataRootFromTheEnvironment) {
    setenv("LEXIDOME_DATA", root.string().c_str(), 1);
    EXPECT_EQ(DefaultDataRoot(), root.string());
    PosixFiles fresh;
    EXPECT_EQ(fresh.DriveRoot(kDataDriveLetter), root.string());
    EXPECT_GE(fresh.Open("D:\\LEXIDOME\\LXD.PAL", PlOpenMode::Read), 0);
    // The environment belongs to the whole process, so a value left here would reach later tests.
    unsetenv("LEXIDOME_DATA");
}

// LEXIDOME_DATA may name the folder that holds "lexidome" or that folder.
TEST_F(PosixFilesTest, DataRootFromTheEnvironmentNamingTheDataFolderItself) {
    // Both spellings must give the parent folder; the trailing slash must not count as a further
    // level.
    for (const std::string& given : {(root / "LexiDome").string(), (root / "LexiDome").string() + "/"}) {
        setenv("LEXIDOME_DATA", given.c_str(), 1);
        EXPECT_EQ(DefaultDataRoot(), root.string()) << given;
        PosixFiles fresh;
        EXPECT_GE(fresh.Open("D:\\lexidome\\lxd.pal", PlOpenMode::Read), 0) << given;
    }
    // Any other folder is taken as it is.
    setenv("LEXIDOME_DATA", (root / "LexiDome" / "Spr").string().c_str(), 1);
    EXPECT_EQ(DefaultDataRoot(), (root / "LexiDome" / "Spr").string());
    unsetenv("LEXIDOME_DATA");
}

// One copy at a time holds a folder's lock; a copy that is killed lets go.
TEST_F(PosixFilesTest, TheFolderLockIsHeldByOneCopyAndFreedByItsEnd) {
    const std::string lock = (root / "lxdlock.dat").string();
    PosixFiles first, second;
    EXPECT_TRUE(first.Lock(lock));
    EXPECT_TRUE(fs::exists(lock));
    // Both objects live in one process, so a lock owned by the process, as fcntl's POSIX record
    // locks are, would let the second in.
    EXPECT_FALSE(second.Lock(lock));
    first.Unlock();
    EXPECT_TRUE(second.Lock(lock));
    second.Unlock();

    // The child reports through the pipe once it has tried the lock, so the parent cannot test it
    // too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        PosixFiles holder;
        const char ok = holder.Lock(lock) ? 'y' : 'n';
        [[maybe_unused]] ssize_t n = write(ready[1], &ok, 1);
        // The child must never return into the test runner; it keeps the lock until it is killed.
        for (;;) pause();
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    EXPECT_FALSE(first.Lock(lock)) << "held by the other process";
    // SIGKILL cannot be caught, so no destructor or Unlock runs in the child and only the system
    // can free the lock.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure that the child has ended before the lock is tried again.
    waitpid(child, &status, 0);
    EXPECT_TRUE(first.Lock(lock)) << "a crashed copy leaves the lock free";
    // The file outlasts the lock, so its presence alone does not mean that a copy is running.
    EXPECT_TRUE(fs::exists(lock));
    first.Unlock();
    close(ready[0]);
    close(ready[1]);
}

TEST(DataRoot, DefaultsToTheBuildsDataFolder) {
    unsetenv("LEXIDOME_DATA");
    // No install tree lies beside the test program, so the build's root wins.
    EXPECT_EQ(DefaultDataRoot(), LEXIDOME_DATA_ROOT);
}
