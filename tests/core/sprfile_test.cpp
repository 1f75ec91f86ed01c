// Sprite files: writing, the slot table, the loaders and their checks, the
// joiner and the sprite memory.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "coretest.h"
#include "corespr.h"
#include "sprfixture.h"

namespace {

constexpr uint8_t kBg = 0;

// Reads four bytes, lowest first, so 2D 01 00 00 is 301. The top byte is widened before its shift
// because a value of 0x80 or more would not fit into an int.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The inverse of Le32, used to plant wrong values in header, index and record fields.
void SetLe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// n random pictures and the images that describe them.
struct Pictures {
    std::vector<TestSprite> pics;
    std::vector<SpriteImage> images;
    Pictures(int n, uint32_t seed) {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> size(1, 25);
        for (int i = 0; i < n; ++i)
            pics.push_back(RandomSprite(rng, static_cast<int16_t>(size(rng)),
                                        static_cast<int16_t>(size(rng)), kBg));
        // A second loop, because the pointers may be taken only once pics has stopped growing.
        for (int i = 0; i < n; ++i) {
            const TestSprite& t = pics[i];
            // After the pixels come the length of a row, width and height, then x, y, dx and dy.
            // The values differ from picture to picture and y is negative, so swapped or unsigned
            // fields would show when read back.
            images.push_back(SpriteImage{t.pixels.data(), t.width, t.width, t.height,
                                         static_cast<int16_t>(10 * i), static_cast<int16_t>(-i),
                                         static_cast<int16_t>(i), static_cast<int16_t>(2 * i)});
        }
    }
    std::vector<uint8_t> File() const {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(SpriteFileBuild(images.data(), static_cast<int32_t>(images.size()), kBg, &bytes), 1);
        return bytes;
    }
};

std::string Chars(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<uint8_t> Bytes(const std::string& chars) {
    return std::vector<uint8_t>(chars.begin(), chars.end());
}

class SpriteFiles : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        SpriteInit();
    }
    // Closes all slots whether used or not, since closing a free one merely returns 0. It comes
    // before the base class takes its own state down.
    void TearDown() override {
        for (int id = 0; id < kMaxSpriteFiles; ++id) SpriteFileClose(id);
        CoreTest::TearDown();
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        fake.files.Put(name, Chars(bytes));
        return name;
    }
};

TEST_F(SpriteFiles, ImagesRoundTripThroughTheReader) {
    Pictures p(5, 1);
    const std::string path = "images.spr";
    ASSERT_EQ(SpriteFileWriteImages(path.c_str(), p.images.data(), 5, kBg), 1);
    const std::vector<uint8_t> bytes = Bytes(fake.files.Get(path));
    EXPECT_EQ(bytes, p.File());
    // The header holds the number of sprites, offset and size of the index, then offset and size
    // of the data area. Five sprites at 8 bytes each make an index of 40, which starts at 32 and
    // puts the data at 72. The rest of the 32 bytes is zero.
    EXPECT_EQ(Le32(bytes, 0), 5u);
    EXPECT_EQ(Le32(bytes, 4), 32u);
    EXPECT_EQ(Le32(bytes, 8), 40u);
    EXPECT_EQ(Le32(bytes, 12), 72u);
    EXPECT_EQ(Le32(bytes, 16), bytes.size() - 72);
    for (int i = 20; i < 32; ++i) EXPECT_EQ(bytes[i], 0) << "pad " << i;

    int32_t id = -1, count = 0;
    ASSERT_EQ(SpriteFileOpen(path.c_str(), &id, &count), 1);
    EXPECT_EQ(count, 5);
    std::vector<uint32_t> index(10);
    int32_t indexSize = 0;
    ASSERT_EQ(SpriteFileLoadIndex(id, index.data(), &indexSize, 40), 1);
    EXPECT_EQ(indexSize, 40);
    // Each sprite has two index words, its offset within the data area and its size with the head.
    for (int i = 0; i < 5; ++i) {
        // Records sit at odd offsets in memory: the head is read in place.
        std::vector<uint8_t> buffer(1 + index[2 * i + 1]);
        CoreSprite* s = reinterpret_cast<CoreSprite*>(buffer.data() + 1);
        int32_t size = 0;
        ASSERT_EQ(SpriteFileSpriteLoad(id, i, s, &size, index[2 * i + 1]), 1);
        EXPECT_EQ(size, static_cast<int32_t>(index[2 * i + 1]));
        // The pointer slots of the file are zero.
        EXPECT_EQ(Le32(bytes, 72 + index[2 * i] + 16), 0u);
        EXPECT_EQ(Le32(bytes, 72 + index[2 * i] + 20), 0u);
        EXPECT_EQ(s->x(), 10 * i);
        EXPECT_EQ(s->y(), -i);
        EXPECT_EQ(s->width(), p.pics[i].width);
        EXPECT_EQ(s->height(), p.pics[i].height);
        EXPECT_EQ(s->dx(), i);
        EXPECT_EQ(s->dy(), 2 * i);
        // The data size in the record leaves out the 24-byte head, the size in the index includes
        // it.
        EXPECT_EQ(s->dataSize() + 24, size);
        EXPECT_EQ(s->baseAddr(), buffer.data() + 1 + 24);
        EXPECT_EQ(s->saveArea(), nullptr);
        // The codes must be the bytes that the picture's own encoder produced, so the file adds
        // and drops nothing.
        EXPECT_EQ(std::vector<uint8_t>(s->baseAddr(), s->baseAddr() + s->dataSize()),
                  std::vector<uint8_t>(p.pics[i].record.begin() + 24, p.pics[i].record.end()));
    }
    EXPECT_EQ(SpriteFileClose(id), 1);
}

TEST_F(SpriteFiles, SlotTable) {
    const std::string path = Write("slots.spr", Pictures(2, 2).File());
    // Eight is the full table. Ids are handed out from 0 upwards, and the same file may be open in
    // several slots at once.
    int32_t ids[8];
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(SpriteFileOpen(path.c_str(), &ids[i], nullptr), 1);
        EXPECT_EQ(ids[i], i);
    }
    // A refused open leaves the caller's variables alone, which the 77 in both shows.
    int32_t ninth = 77, count = 77;
    EXPECT_EQ(SpriteFileOpen(path.c_str(), &ninth, &count), 0);
    EXPECT_EQ(ninth, 77);
    EXPECT_EQ(count, 77);
    EXPECT_EQ(gSpriteGlobals.numFilesOpen, 8);

    EXPECT_EQ(SpriteFileClose(3), 1);
    // 8 and -1 lie outside the table, and 3 has just been closed: closing twice is refused.
    for (int32_t bad : {8, -1, 3}) EXPECT_EQ(SpriteFileClose(bad), 0) << bad;
    int32_t again = -1;
    ASSERT_EQ(SpriteFileOpen(path.c_str(), &again, nullptr), 1);
    EXPECT_EQ(again, 3);  // the lowest free slot

    // No sprite loads before the index.
    std::vector<uint8_t> buffer(4096);
    EXPECT_EQ(
        SpriteFileSpriteLoad(again, 0, reinterpret_cast<CoreSprite*>(buffer.data()), nullptr, 4096), 0);
    EXPECT_EQ(SpriteFileBlockLoad(again, 0, 1, reinterpret_cast<CoreSprite*>(buffer.data()), nullptr,
                                  nullptr, 4096),
              0);
    int32_t missing = -1;
    // Frees the lowest slot so that the failing open has one to take. Afterwards the slot must
    // still be marked as free.
    SpriteFileClose(0);
    EXPECT_EQ(SpriteFileOpen("none.spr", &missing, nullptr), 0);
    EXPECT_EQ(gSpriteGlobals.sprFInfo[0].used, 0);
}

TEST_F(SpriteFiles, BlockLoadEqualsOneByOneLoading) {
    Pictures p(9, 3);
    const std::string path = Write("block.spr", p.File());
    int32_t id = -1;
    ASSERT_EQ(SpriteFileOpen(path.c_str(), &id, nullptr), 1);
    // Two words for each of the nine sprites, which is the 72 bytes passed as capacity.
    std::vector<uint32_t> index(18);
    ASSERT_EQ(SpriteFileLoadIndex(id, index.data(), nullptr, 72), 1);
    // Both ends are included: the whole file, a stretch from its middle and a single sprite.
    for (auto [first, last] : {std::pair{0, 8}, {2, 5}, {4, 4}}) {
        // Both buffers start with the same fill, so comparing them whole also finds a byte that
        // only one loader wrote past its sprites.
        std::vector<uint8_t> a(20000, 0xEE), b(20000, 0xEE);
        // One entry more than the file has sprites, all null, so that the entry after the last one
        // loaded can be checked.
        CoreSprite* pa[10] = {};
        CoreSprite* pb[10] = {};
        int32_t sa = -1, sb = -1;
        ASSERT_EQ(SpriteFileLoadSprites(id, first, last, reinterpret_cast<CoreSprite*>(a.data()), pa,
                                        &sa, 20000),
                  1);
        ASSERT_EQ(SpriteFileBlockLoad(id, first, last, reinterpret_cast<CoreSprite*>(b.data()), pb, &sb,
                                      20000),
                  1);
        EXPECT_EQ(sa, sb);
        EXPECT_EQ(a, b);
        // The two buffers lie at different addresses, so the pointers are compared as distances
        // from the start of their own buffer.
        for (int i = 0; i <= last - first; ++i)
            EXPECT_EQ(reinterpret_cast<uint8_t*>(pa[i]) - a.data(),
                      reinterpret_cast<uint8_t*>(pb[i]) - b.data());
        EXPECT_EQ(pa[last - first + 1], nullptr);
    }
    // A block of one sprite reads exactly its size: that capacity suffices,
    // one byte less is refused and nothing is written.
    const int32_t size = static_cast<int32_t>(index[2 * 4 + 1]);
    std::vector<uint8_t> exact(size + 16, 0xEE);
    int32_t got = -1;
    EXPECT_EQ(SpriteFileBlockLoad(id, 4, 4, reinterpret_cast<CoreSprite*>(exact.data()), nullptr, &got,
                                  size - 1),
              0);
    EXPECT_EQ(exact, std::vector<uint8_t>(size + 16, 0xEE));
    // A refused block load reports a size of 0 and does not keep the caller's old -1.
    EXPECT_EQ(got, 0);
    EXPECT_EQ(
        SpriteFileBlockLoad(id, 4, 4, reinterpret_cast<CoreSprite*>(exact.data()), nullptr, &got, size),
        1);
    EXPECT_EQ(got, size);
    for (int i = size; i < size + 16; ++i) EXPECT_EQ(exact[i], 0xEE);
}

TEST_F(SpriteFiles, GroupsLoadLikeBlocks) {
    Pictures p(6, 4);
    const std::string path = Write("groups.spr", p.File());
    int32_t id = -1;
    ASSERT_EQ(SpriteFileOpen(path.c_str(), &id, nullptr), 1);
    std::vector<uint32_t> index(12);
    ASSERT_EQ(SpriteFileLoadIndex(id, index.data(), nullptr, 48), 1);
    // The ends are included, so the groups are sprites 0 to 2 and 3 to 5.
    const int32_t starts[] = {0, 3}, ends[] = {2, 5};
    // Three words for each group. The first is its first sprite, so groups[3] is 3 for the second
    // group, and the third is the room the group needs in bytes, used below to ask for one byte
    // too few.
    int32_t groups[6];
    ASSERT_EQ(SpriteFileBuildGroup(id, 2, starts, ends, groups), 1);
    EXPECT_EQ(groups[3], 3);
    std::vector<uint8_t> a(20000), b(20000);
    CoreSprite* pa[3];
    CoreSprite* pb[3];
    // Groups count from 0, so group 1 is sprites 3 to 5 and must match the block load of that
    // range.
    ASSERT_EQ(SpriteFileLoadGroup(id, reinterpret_cast<CoreSprite*>(a.data()), pa, groups, 1, 20000), 1);
    ASSERT_EQ(SpriteFileBlockLoad(id, 3, 5, reinterpret_cast<CoreSprite*>(b.data()), pb, nullptr, 20000),
              1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(
        SpriteFileLoadGroup(id, reinterpret_cast<CoreSprite*>(a.data()), pa, groups, 1, groups[5] - 1),
        0);
}

// Every corruption of a sound 3-sprite file is refused at the stage named,
// and nothing lands past the caller's buffer.
TEST_F(SpriteFiles, CorruptFilesAreRefused) {
    const std::vector<uint8_t> good = Pictures(3, 5).File();
    // The data area follows the 32-byte header and three index entries of 8 bytes. Record 0 begins
    // there, with its width at 4, its height at 6, its data size at 12 and its codes from 24.
    const uint32_t data = 32 + 24;
    // Names the first call that has to fail. The calls before it must still succeed, so each check
    // is tested at the step where it belongs.
    enum Stage { kOpen, kIndex, kSprite, kBlock, kNone };
    struct Case {
        const char* name;
        Stage stage;
        std::function<void(std::vector<uint8_t>&)> corrupt;
    };
    // The index cases work on the entries from byte 32. Byte 20 in there is the size of the last
    // sprite, so one more runs past the data area. An offset of 0xFFFFFFF0 is chosen to wrap: with
    // 24 added it is 8 in 32 bits and would look valid if the sum were not checked wider. In the
    // code cases the last byte of record 0 is the end code of its last line, and 0x01 in its place
    // starts a run that has no colour.
    const std::vector<Case> cases = {
        {"short header", kOpen, [](auto& b) { b.resize(20); }},
        {"negative count", kOpen, [](auto& b) { SetLe32(b, 0, 0xFFFFFFFF); }},
        {"index size not 8 per sprite", kOpen, [](auto& b) { SetLe32(b, 8, 16); }},
        {"index past the end", kOpen,
         [](auto& b) { SetLe32(b, 4, static_cast<uint32_t>(b.size()) - 8); }},
        {"data area past the end", kOpen, [](auto& b) { SetLe32(b, 16, Le32(b, 16) + 1); }},
        {"file cut in the data area", kOpen, [](auto& b) { b.erase(b.end() - 3, b.end()); }},
        {"entry past the data area", kIndex, [](auto& b) { SetLe32(b, 32 + 20, Le32(b, 32 + 20) + 1); }},
        {"entry smaller than a head", kIndex, [](auto& b) { SetLe32(b, 32 + 4, 23); }},
        {"entry offset huge", kIndex, [](auto& b) { SetLe32(b, 32, 0xFFFFFFF0); }},
        {"record size disagrees with its entry", kSprite,
         [&](auto& b) { SetLe32(b, data + 12, Le32(b, data + 12) - 1); }},
        {"width wider than the codes", kSprite, [&](auto& b) { b[data + 4]++; }},
        {"width narrower than the codes", kSprite, [&](auto& b) { b[data + 4]--; }},
        {"more lines than codes", kSprite, [&](auto& b) { b[data + 6]++; }},
        {"negative height", kSprite, [&](auto& b) { b[data + 7] = 0x80; }},
        {"line without end code", kSprite,
         [&](auto& b) { b[data + 24 + Le32(b, data + 12) - 1] = 0x01; }},
        {"skip of nothing", kSprite,
         [&](auto& b) {
             // 0x80 announces a skip and the 0 after it gives its length, a code that makes no
             // progress along the line.
             b[data + 24] = 0x80;
             b[data + 25] = 0;
         }},
        {"records out of order", kBlock,
         [&](auto& b) {
             // Entries 0 and 1 swapped: each record still loads alone.
             for (int i = 0; i < 8; ++i) std::swap(b[32 + i], b[40 + i]);
         }},
        {"sound file", kNone, [](auto&) {}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.corrupt(bytes);
        const std::string path = Write("corrupt.spr", bytes);
        int32_t id = -1;
        const int32_t opened = SpriteFileOpen(path.c_str(), &id, nullptr);
        EXPECT_EQ(opened, c.stage == kOpen ? 0 : 1) << c.name;
        // A refused open must not keep a slot, so there is nothing to close before the next case.
        if (!opened) {
            EXPECT_EQ(gSpriteGlobals.numFilesOpen, 0) << c.name;
            continue;
        }
        // Six words for the three entries and four more as a guard. Even a refused index must not
        // reach word 6.
        std::vector<uint32_t> index(6 + 4, 0xEEEEEEEE);
        const int32_t indexed = SpriteFileLoadIndex(id, index.data(), nullptr, 24);
        EXPECT_EQ(indexed, c.stage == kIndex ? 0 : 1) << c.name;
        EXPECT_EQ(index[6], 0xEEEEEEEEu) << c.name;
        if (indexed) {
            // The loaders are told 5000 bytes, and the 64 after them have to keep their fill.
            std::vector<uint8_t> buffer(5000 + 64, 0xEE);
            CoreSprite* s = reinterpret_cast<CoreSprite*>(buffer.data());
            // Record 0 is the damaged one, so loading it alone already fails in the sprite cases.
            // With swapped entries both ways succeed, because each record is found through its own
            // entry.
            const int32_t loaded = SpriteFileSpriteLoad(id, 0, s, nullptr, 5000) &&
                                   SpriteFileLoadSprites(id, 0, 2, s, nullptr, nullptr, 5000);
            EXPECT_EQ(loaded, c.stage == kSprite ? 0 : 1) << c.name;
            // The block load reads the range in one piece, so it also needs the records in index
            // order and refuses what the loaders above accepted.
            EXPECT_EQ(SpriteFileBlockLoad(id, 0, 2, s, nullptr, nullptr, 5000), c.stage == kNone ? 1 : 0)
                << c.name;
            for (int i = 5000; i < 5064; ++i) ASSERT_EQ(buffer[i], 0xEE) << c.name;
        }
        // A file that opened can be closed whatever happened to its index or sprites.
        EXPECT_EQ(SpriteFileClose(id), 1);
    }
}

// Random damage to a sound file: whatever loads must draw without reading or
// writing outside its record and the port (the sanitizers watch).
TEST_F(SpriteFiles, DamagedFilesNeverReachOutside) {
    const std::vector<uint8_t> good = Pictures(4, 9).File();
    std::mt19937 rng(12345);
    std::uniform_int_distribution<size_t> where(0, good.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255), hits(1, 4);
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes = good;
        // One to four bytes are replaced. A hit may repeat a place or the old value, so some
        // rounds damage little or nothing.
        for (int i = hits(rng); i > 0; --i) bytes[where(rng)] = static_cast<uint8_t>(byte(rng));
        Write("damaged.spr", bytes);
        int32_t id = -1, count = 0;
        if (!SpriteFileOpen("damaged.spr", &id, &count)) continue;
        // The extra word keeps the vector from being empty if the damaged header gives a count of
        // 0.
        std::vector<uint32_t> index(static_cast<size_t>(2 * count) + 1);
        if (SpriteFileLoadIndex(id, index.data(), nullptr, 8 * count)) {
            for (int n = 0; n < count; ++n) {
                // The record alone in a buffer of exactly its size.
                std::vector<uint8_t> rec(index[2 * n + 1]);
                CoreSprite* s = reinterpret_cast<CoreSprite*>(rec.data());
                if (!SpriteFileSpriteLoad(id, n, s, nullptr, static_cast<int32_t>(rec.size()))) continue;
                ++loaded;
                TestPort p(24, 20);
                // The positions walk from -10 to 19 and from -8 to 17 on a port of 24 by 20, so
                // the sprites are cut at each side in the course of the rounds.
                SpriteDrawXY(&p.port, s, round % 30 - 10, round % 26 - 8);
                SpriteBlitXY(&p.port, s, round % 28 - 12, round % 22 - 6);
                ASSERT_TRUE(p.GuardsIntact()) << round;
            }
        }
        SpriteFileClose(id);
    }
    // Without this the test would also pass if nearly every file were refused and nothing was ever
    // drawn.
    EXPECT_GT(loaded, 100);  // damage outside the records' checks still loads
}

TEST_F(SpriteFiles, RangesAndCapacitiesAreChecked) {
    Pictures p(3, 6);
    const std::string path = Write("ranges.spr", p.File());
    int32_t id = -1;
    ASSERT_EQ(SpriteFileOpen(path.c_str(), &id, nullptr), 1);
    std::vector<uint32_t> index(6);
    // One byte less than the three entries need.
    EXPECT_EQ(SpriteFileLoadIndex(id, index.data(), nullptr, 23), 0);
    ASSERT_EQ(SpriteFileLoadIndex(id, index.data(), nullptr, 24), 1);
    std::vector<uint8_t> buffer(8000, 0xEE);
    CoreSprite* s = reinterpret_cast<CoreSprite*>(buffer.data());
    CoreSprite* ptrs[4] = {};
    // In order: a first sprite below 0, a range in reverse, a last sprite one past the end and a
    // range wholly past it.
    for (auto [first, last] : {std::pair{-1, 1}, {2, 1}, {0, 3}, {3, 3}}) {
        EXPECT_EQ(SpriteFileBlockLoad(id, first, last, s, ptrs, nullptr, 8000), 0)
            << first << ".." << last;
        EXPECT_EQ(SpriteFileLoadSprites(id, first, last, s, ptrs, nullptr, 8000), 0)
            << first << ".." << last;
    }
    EXPECT_EQ(SpriteFileSpriteLoad(id, 3, s, nullptr, 8000), 0);
    // None of the refused calls may have written to the buffer before its range was checked.
    EXPECT_EQ(buffer, std::vector<uint8_t>(8000, 0xEE));
    // One by one stops at the sprite that no longer fits; those before stay.
    const int32_t twoFit = static_cast<int32_t>(index[1] + index[3]);
    int32_t total = -1;
    // The call returns 0 but total still counts the two sprites that were loaded, unlike a refused
    // block load, which reports 0 bytes.
    EXPECT_EQ(SpriteFileLoadSprites(id, 0, 2, s, ptrs, &total, twoFit), 0);
    EXPECT_EQ(total, twoFit);
    EXPECT_EQ(ptrs[1]->width(), p.pics[1].width);
    for (size_t i = twoFit; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xEE);
}

TEST_F(SpriteFiles, JoinerShiftsTheSecondFilesOffsets) {
    Pictures first(3, 7), second(4, 8);
    std::vector<uint8_t> a = first.File();
    const std::vector<uint8_t> b = second.File();
    // Slots of a record written by an older tool may hold anything: the
    // loader clears them and the joined file carries zeros.
    uint8_t any[4];
    // Gives the record a handle that is in use and leads to a real buffer. If the loader kept it,
    // saveArea() would return `any` and not null.
    CoreSprite handleMaker{};
    handleMaker.SetSaveArea(any);
    // The data area of a three-sprite file starts at 56, and 16 and 20 are the two pointer slots
    // in the head of its first record.
    SetLe32(a, 56 + 16, 0xDEADBEEF);
    SetLe32(a, 56 + 20, handleMaker.saveHandle());
    const std::string pa = Write("cat_a.spr", a), pb = Write("cat_b.spr", b);
    const std::string out = "cat_out.spr";
    const char* names[] = {pa.c_str(), pb.c_str()};
    std::vector<uint8_t> buffer(64 + 7 * 8 + 4096);
    // With 23 bytes left beside the fixed part and the index, not even the 24-byte head of a
    // record fits, so the join is refused.
    EXPECT_EQ(SpriteFileConcat(out.c_str(), names, 2, buffer.data(), 64 + 7 * 8 + 23), 0);
    ASSERT_EQ(
        SpriteFileConcat(out.c_str(), names, 2, buffer.data(), static_cast<int32_t>(buffer.size())), 1);
    const std::vector<uint8_t> joined = Bytes(fake.files.Get(out));
    ASSERT_GE(joined.size(), 32u);
    EXPECT_EQ(Le32(joined, 0), 7u);
    EXPECT_EQ(Le32(joined, 8), 56u);
    // Seven entries of 8 bytes after the 32-byte header put the data at 88.
    EXPECT_EQ(Le32(joined, 12), 88u);
    EXPECT_EQ(Le32(joined, 16), Le32(a, 16) + Le32(b, 16));
    // The first file's records keep their offsets, since its data still comes first.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Le32(joined, 32 + 8 * i), Le32(a, 32 + 8 * i));
        EXPECT_EQ(Le32(joined, 36 + 8 * i), Le32(a, 36 + 8 * i));
    }
    for (int i = 0; i < 4; ++i) {
        // Offsets count from the start of the data area, so those of the second file grow by the
        // size of the first file's data. Its first record moves from 0 to exactly that size.
        EXPECT_EQ(Le32(joined, 32 + 24 + 8 * i), Le32(b, 32 + 8 * i) + Le32(a, 16));
        EXPECT_EQ(Le32(joined, 36 + 24 + 8 * i), Le32(b, 36 + 8 * i));
    }
    // The data area is the two data areas one after the other, pointer slots
    // zero: the joined file equals one written from all seven images.
    std::vector<SpriteImage> all = first.images;
    all.insert(all.end(), second.images.begin(), second.images.end());
    std::vector<uint8_t> direct;
    ASSERT_EQ(SpriteFileBuild(all.data(), 7, kBg, &direct), 1);
    EXPECT_EQ(joined, direct);
    int32_t id = -1;
    // Opens the input and not the joined file, because only the input still carries the planted
    // slot values for the loader to clear.
    ASSERT_EQ(SpriteFileOpen(pa.c_str(), &id, nullptr), 1);
    std::vector<uint32_t> index(6);
    ASSERT_EQ(SpriteFileLoadIndex(id, index.data(), nullptr, 24), 1);
    std::vector<uint8_t> rec(index[1]);
    ASSERT_EQ(SpriteFileSpriteLoad(id, 0, reinterpret_cast<CoreSprite*>(rec.data()), nullptr, index[1]),
              1);
    EXPECT_EQ(reinterpret_cast<CoreSprite*>(rec.data())->saveArea(), nullptr);
    SpriteFileClose(id);
    EXPECT_EQ(gSpriteGlobals.numFilesOpen, 0);
}

// An input the reader takes whose records do not lie back to back in index
// order (reversed, or with unused bytes between them) still joins into a
// file whose every sprite is the input's.
TEST_F(SpriteFiles, JoinerIndexesTheRecordsWhereItWritesThem) {
    // Rebuilds a file's data area from its records in the given order, with
    // `gap` unused bytes in front of each record after the first.
    auto rearranged = [](const std::vector<uint8_t>& file, const std::vector<int>& order, int gap) {
        const uint32_t n = Le32(file, 0), dataAt = 32 + 8 * n;
        // Header and index are copied as they are. The offsets and the size of the data area are
        // corrected as the records are placed.
        std::vector<uint8_t> out(file.begin(), file.begin() + dataAt);
        for (size_t k = 0; k < order.size(); ++k) {
            const int i = order[k];
            if (k > 0) out.insert(out.end(), static_cast<size_t>(gap), 0xEE);
            const uint32_t at = dataAt + Le32(file, 32 + 8 * i), size = Le32(file, 36 + 8 * i);
            // The offset has to be taken after the gap and before the record is appended, when the
            // end of `out` is where the record will start.
            SetLe32(out, 32 + 8 * i, static_cast<uint32_t>(out.size() - dataAt));
            out.insert(out.end(), file.begin() + at, file.begin() + at + size);
        }
        // The data area includes the gaps, so its size is measured from the result and not summed
        // from the records.
        SetLe32(out, 16, static_cast<uint32_t>(out.size() - dataAt));
        return out;
    };
    // Reads a file back as a list of whole records, head and codes. Comparing such lists ignores
    // where the records lie, which may differ between the input and the joined file.
    auto records = [this](const std::string& name) {
        std::vector<std::vector<uint8_t>> recs;
        int32_t id = -1, count = 0;
        // An ASSERT cannot stand in a function that returns a value, so a failed open is noted
        // here and the id of -1 ends the lambda below.
        EXPECT_EQ(SpriteFileOpen(name.c_str(), &id, &count), 1) << name;
        if (id < 0) return recs;
        std::vector<uint32_t> index(2 * static_cast<size_t>(count) + 1);
        EXPECT_EQ(SpriteFileLoadIndex(id, index.data(), nullptr, 8 * count), 1) << name;
        for (int n = 0; n < count; ++n) {
            std::vector<uint8_t> rec(index[2 * n + 1]);
            EXPECT_EQ(SpriteFileSpriteLoad(id, n, reinterpret_cast<CoreSprite*>(rec.data()), nullptr,
                                           static_cast<int32_t>(rec.size())),
                      1)
                << name << " sprite " << n;
            recs.push_back(rec);
        }
        SpriteFileClose(id);
        return recs;
    };
    const std::vector<uint8_t> a = Pictures(3, 21).File(), b = Pictures(2, 22).File();
    const struct {
        const char* what;
        std::vector<uint8_t> first;
    } cases[] = {
        {"records in reverse order", rearranged(a, {2, 1, 0}, 0)},
        {"unused bytes between records", rearranged(a, {0, 1, 2}, 5)},
    };
    for (const auto& c : cases) {
        const std::string pa = Write("odd_a.spr", c.first), pb = Write("odd_b.spr", b);
        // The input is read through the same loader as the result, which also proves that the
        // reader accepts the odd layout in the first place.
        std::vector<std::vector<uint8_t>> expected = records(pa);
        ASSERT_EQ(expected.size(), 3u) << c.what;
        // The joined file must list the second file's sprites after the first file's, three and
        // then two.
        for (auto& r : records(pb)) expected.push_back(r);
        const char* names[] = {pa.c_str(), pb.c_str()};
        std::vector<uint8_t> buffer(8192);
        ASSERT_EQ(SpriteFileConcat("odd_out.spr", names, 2, buffer.data(),
                                   static_cast<int32_t>(buffer.size())),
                  1)
            << c.what;
        EXPECT_EQ(records("odd_out.spr"), expected) << c.what;
    }
}

TEST_F(SpriteFiles, WritersRefuseEmptyImages) {
    const uint8_t px = 5;
    // No width, no height and a negative width. Each is refused before the pixel pointer, which
    // has a single byte behind it, could matter.
    for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-1, 4}}) {
        SpriteImage image{&px, 1, static_cast<int16_t>(w), static_cast<int16_t>(h), 0, 0, 0, 0};
        // The vector starts with contents because a refusal must empty it, so that old bytes are
        // not taken for a file.
        std::vector<uint8_t> bytes{1, 2, 3};
        EXPECT_EQ(SpriteFileBuild(&image, 1, kBg, &bytes), 0);
        EXPECT_TRUE(bytes.empty());
    }
}

TEST(SpriteSaveAreas, HandlesNameTheirBuffers) {
    uint8_t one[4], two[4];
    // The record starts three bytes into the buffer, so the handle is stored and read at an
    // address that need not be aligned.
    std::vector<uint8_t> rec(3 + 24, 0);
    CoreSprite* s = reinterpret_cast<CoreSprite*>(rec.data() + 3);
    s->SetSaveArea(one);
    const uint32_t h = s->saveHandle();
    // 0 is what the slots of a file hold and means no save area, so it can never be given out as a
    // handle.
    EXPECT_NE(h, 0u);
    EXPECT_EQ(s->saveArea(), one);
    s->SetSaveArea(two);
    EXPECT_EQ(s->saveArea(), two);
    // Setting a buffer a second time gives its old handle again, even with another one set in
    // between.
    s->SetSaveArea(one);
    EXPECT_EQ(s->saveHandle(), h);
    // The slot is written directly, past SetSaveArea. An unknown handle must read as null and not
    // as some address.
    s->Put32(CoreSprite::kSaveSlot, 0x7FFFFFFF);  // a handle nobody gave out
    EXPECT_EQ(s->saveArea(), nullptr);
}

using SpriteMemory = CoreTest;

TEST_F(SpriteMemory, CarvingIsChecked) {
    OpenPorts();
    // The pointers are reset after the ports are opened, and the reset starts with no sets and the
    // full area of 1413120 bytes.
    ResetSpritePointers();
    EXPECT_EQ(gSpriteAreaCount, 0);
    EXPECT_EQ(SpriteAreaRemaining(), 1413120);
    uint8_t* a = SpriteAreaCarve(262144);
    // 13 bytes take up 16, so that the next set starts on a multiple of 8.
    uint8_t* b = SpriteAreaCarve(13);
    uint8_t* c = SpriteAreaCarve(8);
    EXPECT_EQ(a, spriteareas[0]);
    EXPECT_EQ(b, a + 262144);
    EXPECT_EQ(c, b + 16);  // sets start 8-byte aligned
    EXPECT_EQ(gSpriteAreaCount, 3);
    // The entry after the last set marks where the next one will start, so after three carves
    // entry 3 points behind the 8 bytes of the third.
    EXPECT_EQ(spriteareas[3], c + 8);
    EXPECT_EQ(SpriteAreaRemaining(), 1413120 - 262144 - 16 - 8);
    // One byte more than is left. Running out is fatal, and under the fakes the exit arrives as an
    // exception the test can catch.
    EXPECT_THROW(SpriteAreaCarve(SpriteAreaRemaining() + 1), FakeExit);
    OpenPorts();  // the fatal error released everything
    ResetSpritePointers();
    // 3 and 36 sets fill the table to 39.
    for (int i = 0; i < 3; ++i) SpriteAreaCarve(8);
    for (int i = 3; i < 39; ++i) SpriteAreaCarve(8);
    EXPECT_EQ(gSpriteAreaCount, 39);
    // The 39 sets used 312 bytes, so it is the number of sets and not the memory that has run out.
    EXPECT_THROW(SpriteAreaCarve(8), FakeExit);
    ASSERT_FALSE(fake.msgbox.boxes.empty());
    EXPECT_EQ(fake.msgbox.boxes.back().title, "FERRUN - ERROR");
    OpenPorts();
    ResetSpritePointers();
    // After a reset the last entry points to the start of the area like the first, so nothing of
    // the 39 sets carved before remains in it.
    EXPECT_EQ(spriteareas[39], spriteareas[0]);
}

}  // namespace
