// The file layer over in-memory files.
#include "coretest.h"

using FileTest = CoreTest;

namespace {

// Reads at most 256 bytes, enough for the short files here. A refused open gives "<missing>",
// which the tables use as the expected content of a file that must not have been created.
std::string ReadAll(const char* name) {
    int32_t fh;
    if (!OpenCoreFile(name, &fh, 1)) return "<missing>";
    char buf[256];
    int32_t n = sizeof buf;
    // n goes in as the room in buf and comes back as the number of bytes read.
    ReadFromCoreFile(fh, buf, &n);
    CloseCoreFile(fh);
    return std::string(buf, static_cast<size_t>(n));
}

}  // namespace

// Flag 1 reads and 2 writes. 4 empties or creates the file but only together with a mode, so 4
// alone is refused like 0 and leaves "hello" untouched.
TEST_F(FileTest, OpenFlags) {
    struct Case {
        int32_t flags;
        bool exists;
        int16_t opened;
        std::string after;  // contents after writing "AB"
    } cases[] = {
        {1, true, 1, "hello"},                           // read: the write is refused
        {2, true, 1, "ABllo"},                           // write: kept, overwritten from the start
        {3, true, 1, "ABllo"},      {6, true, 1, "AB"},  // create: emptied
        {6, false, 1, "AB"},        {2, false, 0, "<missing>"},
        {1, false, 0, "<missing>"}, {0, true, 0, "hello"},  // no mode
        {4, true, 0, "hello"},
    };
    for (const Case& c : cases) {
        fake.files.failIoFor.clear();
        // Each case starts afresh: Put restores what an earlier case overwrote, and a new
        // FakeFiles drops the file altogether.
        if (c.exists)
            fake.files.Put("f.dat", "hello");
        else
            fake.files = FakeFiles();
        int32_t fh = 0;
        EXPECT_EQ(OpenCoreFile("f.dat", &fh, c.flags), c.opened) << c.flags;
        if (c.opened) {
            EXPECT_GT(fh, 0);
            int32_t n = 2;
            int16_t wrote = WriteToCoreFile(fh, "AB", &n);
            // The read-only handle refuses the write and sets n to -1, so a caller can tell
            // failure from a write of 0 bytes.
            EXPECT_EQ(wrote, c.flags == 1 ? 0 : 1);
            EXPECT_EQ(n, c.flags == 1 ? -1 : 2);
            EXPECT_EQ(CloseCoreFile(fh), 1);
        } else {
            // fh started at 0, so -1 shows that a failed open overwrites the caller's handle.
            EXPECT_EQ(fh, -1);
        }
        EXPECT_EQ(ReadAll("f.dat"), c.after) << c.flags;
    }
}

TEST_F(FileTest, ExistenceTest) {
    fake.files.Put("here.txt", "x");
    int32_t fh = 0;
    // Flag 8 only asks whether the file exists. The handle it hands back is positive, yet no
    // longer refers to an open file.
    EXPECT_EQ(OpenCoreFile("here.txt", &fh, 8), 1);
    EXPECT_GT(fh, 0);
    EXPECT_EQ(fake.files.openCount(), 0);  // closed at once
    char c;
    int32_t n = 1;
    EXPECT_EQ(ReadFromCoreFile(fh, &c, &n), 0);  // the handle is not usable
    EXPECT_EQ(OpenCoreFile("gone.txt", &fh, 8), 0);
}

TEST_F(FileTest, ShortReadAtTheEndStillSucceeds) {
    fake.files.Put("big.dat", std::string(100, 'z'));
    int32_t fh;
    ASSERT_EQ(OpenCoreFile("big.dat", &fh, 1), 1);
    ASSERT_EQ(SetCoreFilePosition(fh, 90, 1), 1);
    std::vector<char> buf(1000);
    int32_t n = 1000;
    // 90 of the 100 bytes lie behind the position, so 10 are left of the 1000 asked for. The
    // second read finds none and still gives 1: the end of the file shows in n, not in the result.
    EXPECT_EQ(ReadFromCoreFile(fh, buf.data(), &n), 1);
    EXPECT_EQ(n, 10);
    n = 1000;
    EXPECT_EQ(ReadFromCoreFile(fh, buf.data(), &n), 1);
    EXPECT_EQ(n, 0);
    CloseCoreFile(fh);
}

TEST_F(FileTest, PlatformErrorsGiveZeroAndMinusOne) {
    fake.files.Put("bad.dat", "data");
    // The open still works; it is the later read on this name that fails.
    fake.files.failIoFor = "bad.dat";
    int32_t fh;
    ASSERT_EQ(OpenCoreFile("bad.dat", &fh, 1), 1);
    char buf[8];
    int32_t n = 4;
    EXPECT_EQ(ReadFromCoreFile(fh, buf, &n), 0);
    EXPECT_EQ(n, -1);
    CloseCoreFile(fh);
    // The failed read left -1 in n, so the wanted count must be set again before the next call.
    n = 4;
    EXPECT_EQ(ReadFromCoreFile(fh, buf, &n), 0);  // closed handle
    EXPECT_EQ(n, -1);
}

TEST_F(FileTest, SizesAndPositions) {
    fake.files.Put("empty.dat", "");
    fake.files.Put("ten.dat", "0123456789");
    int32_t fh, size = -5, pos = -5;
    ASSERT_EQ(OpenCoreFile("empty.dat", &fh, 1), 1);
    // An empty file gives result 0 although size is written correctly, so the result alone cannot
    // tell empty from failed.
    EXPECT_EQ(GetCoreFileSize(fh, &size), 0);
    EXPECT_EQ(size, 0);
    CloseCoreFile(fh);

    ASSERT_EQ(OpenCoreFile("ten.dat", &fh, 1), 1);
    char buf[4];
    int32_t n = 4;
    ReadFromCoreFile(fh, buf, &n);
    EXPECT_EQ(GetCoreFilePosition(fh, &pos), 1);
    EXPECT_EQ(pos, 4);
    // Called at position 4, this gives the full 10 bytes and moves the file position as a side
    // effect.
    EXPECT_EQ(GetCoreFileSize(fh, &size), 1);
    EXPECT_EQ(size, 10);
    // Back at the start afterwards: position 0 gives 0 although it worked.
    EXPECT_EQ(GetCoreFilePosition(fh, &pos), 0);
    EXPECT_EQ(pos, 0);

    // Origin 1 counts from the start, 2 from the end and 3 from the current position. The rows
    // build on each other: reading '8' leaves position 9, -3 from there reads '6' and leaves 7, +1
    // reads '8' and leaves 9. The unknown origin 4 fails without moving, so '9' comes next.
    struct Seek {
        int32_t position, origin;
        int16_t result;
        char next;
    } seeks[] = {{3, 1, 1, '3'}, {-2, 2, 1, '8'}, {-3, 3, 1, '6'}, {1, 3, 1, '8'}, {0, 4, 0, '9'}};
    for (const Seek& s : seeks) {
        EXPECT_EQ(SetCoreFilePosition(fh, s.position, s.origin), s.result);
        n = 1;
        ReadFromCoreFile(fh, buf, &n);
        EXPECT_EQ(buf[0], s.next) << s.position << "/" << s.origin;
    }
    CloseCoreFile(fh);
}

TEST_F(FileTest, OopsnameHoldsTheLastNameEvenWhenTheOpenFails) {
    fake.files.Put("a.dat", "x");
    int32_t fh;
    ASSERT_EQ(OpenCoreFile("a.dat", &fh, 1), 1);
    EXPECT_STREQ(oopsname, "a.dat");
    CloseCoreFile(fh);
    // The name is stored before the outcome is known, which lets a fatal error box name the file
    // that could not be opened.
    EXPECT_EQ(OpenCoreFile("D:\\lexidome\\nothere.spr", &fh, 1), 0);
    EXPECT_STREQ(oopsname, "D:\\lexidome\\nothere.spr");
}

TEST_F(FileTest, OverlongNameFailsWithoutOverrun) {
    std::string name(300, 'n');
    fake.files.Put(name, "there");  // even when such a file exists
    int32_t fh = 0;
    // The open is refused rather than tried with the cut name, which could be another file.
    // oopsname keeps the part that fits, with room for the terminator.
    EXPECT_EQ(OpenCoreFile(name.c_str(), &fh, 1), 0);
    EXPECT_EQ(std::strlen(oopsname), kOopsNameSize - 1);
    EXPECT_EQ(std::string(oopsname), name.substr(0, kOopsNameSize - 1));
    // The longest name that fits must still open, so the limit is not one too low.
    std::string fits(kOopsNameSize - 1, 'n');
    fake.files.Put(fits, "there");
    EXPECT_EQ(OpenCoreFile(fits.c_str(), &fh, 1), 1);
    CloseCoreFile(fh);
}

TEST_F(FileTest, HandlesStayAboveZeroWhateverThePlatformNumbers) {
    // The platform's first descriptor is 0 when standard input is closed.
    class ZeroFirst : public FakeFiles {
    public:
        // Numbers its handles 0, 1, 2 and so on, and keeps the fake's real handle for each in map.
        // Failures pass through without using up a number.
        int Open(const std::string& p, PlOpenMode m) override {
            int h = FakeFiles::Open(p, m);
            if (h < 0) return h;
            map[next] = h;
            return next++;
        }
        // Just Read and Close translate back to the real handle, so this test must not seek or
        // write.
        int64_t Read(int h, void* b, int64_t c) override { return FakeFiles::Read(map[h], b, c); }
        void Close(int h) override { FakeFiles::Close(map[h]); }
        std::map<int, int> map;
        int next = 0;
    } files;
    files.Put("x.dat", "abc");
    gPlatform.files = &files;
    int32_t fh = 0;
    ASSERT_EQ(OpenCoreFile("x.dat", &fh, 1), 1);
    EXPECT_GT(fh, 0);
    char buf[3];
    int32_t n = 3;
    EXPECT_EQ(ReadFromCoreFile(fh, buf, &n), 1);
    EXPECT_EQ(std::string(buf, 3), "abc");
    CloseCoreFile(fh);
    // files is local to this test, so the global pointer must leave it before it is destroyed.
    gPlatform.files = &fake.files;
}

TEST_F(FileTest, TableFullRefusesFurtherOpens) {
    fake.files.Put("m.dat", "x");
    std::vector<int32_t> handles;
    int32_t fh;
    while (OpenCoreFile("m.dat", &fh, 1)) {
        handles.push_back(fh);
        // Ends the loop if opens are never refused.
        ASSERT_LT(handles.size(), 1000u);
    }
    EXPECT_GE(handles.size(), 20u);
    for (int32_t h : handles) CloseCoreFile(h);
    // Closing the handles must free their places in the table for new opens.
    EXPECT_EQ(OpenCoreFile("m.dat", &fh, 1), 1);
    CloseCoreFile(fh);
}

TEST_F(FileTest, LoadAndSaveWholeFiles) {
    fake.files.Put("data\\level.bin", "0123456789");
    char buf[4] = {};
    // The file lies in the data folder but is asked for by its bare name. Arguments three and four
    // are offset and length: 4 bytes from 6 end exactly at the file's 10. Success is 0 here.
    EXPECT_EQ(LoadFile("level.bin", buf, 6, 4), 0);
    EXPECT_EQ(std::string(buf, 4), "6789");
    EXPECT_EQ(LoadFile("level.bin", buf, 11, 4), -2);
    EXPECT_EQ(LoadFile("none.bin", buf, 0, 4), -1);
    // SaveFile reports success as 1, unlike LoadFile, and writes under the name as given.
    EXPECT_EQ(SaveFile("out.bin", "xyz", 3), 1);
    EXPECT_EQ(fake.files.Get("out.bin"), "xyz");
}

namespace {

// Files whose size, as a seek to the end gives it, is whatever the test says.
class SizedFiles : public FakeFiles {
public:
    int64_t size = 0;
    int64_t Seek(int handle, int64_t offset, PlSeek origin) override {
        // Answers without moving the real position, so reads still come from the ten real bytes.
        if (origin == PlSeek::End) return size + offset;
        return FakeFiles::Seek(handle, offset, origin);
    }
};

}  // namespace

// Sizes past what 32 bits hold are a read error, never their low bits.
TEST_F(FileTest, SizesThatDoNotFitAreRefused) {
    SizedFiles sized;
    sized.Put("big.dat", "0123456789");
    PlFiles* saved = gPlatform.files;
    gPlatform.files = &sized;
    struct Case {
        int64_t size;
        int16_t result;
        int32_t reported;
    } cases[] = {
        {100, 1, 100},
        {INT32_MAX, 1, INT32_MAX},
        {int64_t{INT32_MAX} + 1, 0, -1},    // 2 GiB would read as negative
        {(int64_t{1} << 32) + 100, 0, -1},  // 4 GiB + 100 would read as 100
        {int64_t{1} << 32, 0, -1},          // 4 GiB would read as empty
        {-1, 0, -1},                        // the platform's error
    };
    for (const Case& c : cases) {
        sized.size = c.size;
        // 12345 is none of the expected values, so a refusal that left size alone would be
        // noticed.
        int32_t fh = 0, size = 12345;
        ASSERT_EQ(OpenCoreFile("big.dat", &fh, 1), 1);
        EXPECT_EQ(GetCoreFileSize(fh, &size), c.result) << c.size;
        EXPECT_EQ(size, c.reported) << c.size;
        // Still at the start: the next read gives the first bytes.
        char first = 0;
        int32_t n = 1;
        EXPECT_EQ(ReadFromCoreFile(fh, &first, &n), 1);
        EXPECT_EQ(first, '0') << c.size;
        CloseCoreFile(fh);
    }
    gPlatform.files = saved;
}
