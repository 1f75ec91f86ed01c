// Sprite files: the table of open files, the loaders, and the sprite memory.
// Files from outside are checked before anything in them is trusted: the
// header against the file, the index against the header, every record against
// its index entry and its own line codes. A file that fails is refused and
// nothing is written past the caller's buffer.
#include "corespr.h"

#include <cstring>

#include "coredefs.h"
#include "coreprot.h"
#include "coreswap.h"
#include "corevars.h"

// Keeps a fixed table of open sprite files and copies their records into buffers that the caller
// owns. A file goes through open, which checks its header, then index load, which attaches the
// caller's offset list to the slot, then the record loaders, which seek, read, fix up and verify
// records in place. Group loading needs just an open file, because its positions come from a list
// built earlier. Two other tables are kept here: the save buffers that records refer to by number,
// and the start pointers of sets carved from sprite memory.
SpriteGlobals gSpriteGlobals;
uint8_t* spriteareas[kMaxSpriteAreas];
int16_t gSpriteAreaCount = 0;

// ---------------------------------------------------------------------------
// Records

namespace {

// Entry i belongs to handle i + 1. The table stores bare pointers and has no removal, so a buffer
// must stay allocated as long as a record may still refer to it.
uint8_t* gSaveAreaTable[kMaxSpriteSaveAreas];
int32_t gSaveAreaCount = 0;

}  // namespace

// Turns the handle in the head back into a pointer. Handle 0 means none, and a number above the
// count of registered buffers also gives null instead of indexing past the filled part of the
// table.
uint8_t* CoreSprite::saveArea() const {
    const uint32_t handle = saveHandle();
    if (handle == 0 || handle > static_cast<uint32_t>(gSaveAreaCount)) return nullptr;
    return gSaveAreaTable[handle - 1];
}

void CoreSprite::SetSaveArea(uint8_t* area) {
    if (area == nullptr) {
        Put32(kSaveSlot, 0);
        return;
    }
    // Looks for the buffer first so that setting the same one repeatedly, or sharing it between
    // sprites, does not use up entries.
    for (int32_t i = 0; i < gSaveAreaCount; ++i) {
        if (gSaveAreaTable[i] == area) {
            Put32(kSaveSlot, static_cast<uint32_t>(i + 1));
            return;
        }
    }
    if (gSaveAreaCount >= kMaxSpriteSaveAreas) fatalerror(0, 2, 0);
    gSaveAreaTable[gSaveAreaCount++] = area;
    // The count has already moved on, so it equals index + 1: the first buffer goes into entry 0
    // and gets handle 1.
    Put32(kSaveSlot, static_cast<uint32_t>(gSaveAreaCount));
}

// Walks the codes once without drawing, keeping `at` inside dataSize and `covered` within width.
// For width 5, the bytes 80 02 03 07 00 skip 2 pixels, run 3 pixels of colour 7 (covered is now 5)
// and end the line. Bytes left over after the last line are accepted.
int32_t SpriteCheckCodes(const CoreSprite* sprite) {
    const int32_t width = sprite->width();
    const int32_t height = sprite->height();
    const int32_t size = sprite->dataSize();
    if (width < 0 || height < 0 || size < 0) return 0;
    const uint8_t* p = sprite->baseAddr();
    int32_t at = 0;
    for (int32_t line = 0; line < height; ++line) {
        int32_t covered = 0;
        int32_t codes = 0;
        for (;;) {
            if (at >= size) return 0;
            const uint8_t code = p[at++];
            if (code == 0x00) break;
            ++codes;
            if (code == 0x80) {
                // A skip of 0 pixels is refused, so each accepted code moves `covered` forward by
                // at least 1.
                if (at >= size || p[at] == 0) return 0;
                covered += p[at++];
            } else if (code < 0x80) {
                if (at >= size) return 0;
                // The colour byte is stepped over unread: any value is valid here, even 0x00,
                // which would end the line if it stood in a code's place.
                ++at;
                covered += code;
            } else {
                const int32_t n = code & 0x7F;
                // Compares with the bytes that remain, so a literal that runs past the data is
                // caught before `at` moves.
                if (size - at < n) return 0;
                at += n;
                covered += n;
            }
            if (covered > width) return 0;
        }
        // A line must hold at least one code and fill the width exactly. Since each code covers a
        // pixel or more, a record of width 0 passes only when its height is 0 too.
        if (codes == 0 || covered != width) return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Sprite files

namespace {

constexpr int32_t kHeaderSize = 32;

// Checks the id before it is used as an index, so callers can pass on any number they were given.
// Null means no file is open under it.
SpriteFileInfo* OpenSlot(int32_t id) {
    if (gSpriteGlobals.numFilesOpen < 1) return nullptr;
    if (id < 0 || id >= kMaxSpriteFiles) return nullptr;
    SpriteFileInfo* info = &gSpriteGlobals.sprFInfo[id];
    return info->used ? info : nullptr;
}

// For callers that need entry offsets and sizes: null until SpriteFileLoadIndex has succeeded for
// the slot.
SpriteFileInfo* IndexedSlot(int32_t id) {
    SpriteFileInfo* info = OpenSlot(id);
    return (info != nullptr && info->offsetList != nullptr) ? info : nullptr;
}

// `amount` carries the wanted count in and the count actually read out; a short read at the end of
// the file counts as a failure.
bool ReadExact(int32_t handle, void* where, int32_t count) {
    int32_t amount = count;
    return ReadFromCoreFile(handle, static_cast<char*>(where), &amount) != 0 && amount == count;
}

// Takes 64 bits so that callers can add two file offsets without overflow; what does not fit the
// file layer's 32-bit position is refused here.
bool SeekTo(int32_t handle, int64_t position) {
    if (position < 0 || position > INT32_MAX) return false;
    return SetCoreFilePosition(handle, static_cast<int32_t>(position), 1) != 0;
}

int32_t Swapped32(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    SwapUlong(&u);
    return static_cast<int32_t>(u);
}

// Expects the fields already swapped. The limit on numSprites comes first because it keeps 8 *
// numSprites, and later the 2 * n + 1 index, within int32. The end positions are summed in 64
// bits, so large offsets cannot wrap round to a small value that would pass.
bool HeaderIsSound(const SpriteFileHeader& h, int32_t fileSize) {
    if (h.numSprites < 0 || h.numSprites > INT32_MAX / 8) return false;
    if (h.sprIndexSize != 8 * h.numSprites) return false;
    if (h.sprIndexOffset < 0 || h.sprDataOffset < 0 || h.sprDataSize < 0) return false;
    if (int64_t{h.sprIndexOffset} + h.sprIndexSize > fileSize) return false;
    if (int64_t{h.sprDataOffset} + h.sprDataSize > fileSize) return false;
    return true;
}

// Each sprite has two list entries, offset then size: sprite 3 uses entries 6 and 7.
uint32_t EntryOffset(const SpriteFileInfo* info, int32_t n) { return info->offsetList[2 * n]; }
uint32_t EntrySize(const SpriteFileInfo* info, int32_t n) { return info->offsetList[2 * n + 1]; }

bool InRange(const SpriteFileInfo* info, int32_t n) { return n >= 0 && n < info->fileHdr.numSprites; }

// Byte-order hooks on the head's fields, in place.
void SwapHead(CoreSprite* s) {
    // Steps through the six 16-bit fields from x to dy. The data size is swapped as 32 bits below;
    // the two slots are left alone because FixUpRecord clears them.
    for (int32_t at = CoreSprite::kX; at <= CoreSprite::kDy; at += 2) {
        uint16_t v;
        std::memcpy(&v, s->head + at, 2);
        SwapUword(&v);
        std::memcpy(s->head + at, &v, 2);
    }
    uint32_t v = s->Get32(CoreSprite::kDataSize);
    SwapUlong(&v);
    s->Put32(CoreSprite::kDataSize, v);
}

// A record as read: its head must say the size its index entry says and its
// codes must be sound. Then it is made ready for use: both slots cleared.
bool FixUpRecord(CoreSprite* s, uint32_t size) {
    // The swap must come before the checks, which read width, height and size through the
    // accessors. It works in place, so a record may pass through here only once per read.
    SwapHead(s);
    if (int64_t{s->dataSize()} + CoreSprite::kHeadSize != int64_t{size}) return false;
    if (!SpriteCheckCodes(s)) return false;
    s->Put32(CoreSprite::kBaseSlot, 0);
    // Without this, whatever number the file holds in the slot would be taken as a handle to some
    // registered save buffer.
    s->Put32(CoreSprite::kSaveSlot, 0);
    return true;
}

// Loads one record to `where`. The size comes from the index, which was checked to be at least a
// head long and to lie inside the data area, so the head can be read once the read succeeds. On a
// failed check the buffer keeps the bytes read, but they must not be used as a sprite.
int32_t LoadOne(SpriteFileInfo* info, int32_t n, uint8_t* where, int32_t capacity) {
    const uint32_t size = EntrySize(info, n);
    if (size > static_cast<uint32_t>(capacity)) return 0;
    if (!SeekTo(info->fileID, int64_t{info->fileHdr.sprDataOffset} + EntryOffset(info, n))) return 0;
    if (!ReadExact(info->fileID, where, static_cast<int32_t>(size))) return 0;
    return FixUpRecord(reinterpret_cast<CoreSprite*>(where), size) ? 1 : 0;
}

}  // namespace

namespace {

// Adapts the int32_t result to the int16_t that the hook's signature wants.
int16_t SpriteInitHook() { return static_cast<int16_t>(SpriteInit()); }

// Start-up reaches SpriteInit through the core's hook table.
[[maybe_unused]] const bool kSpriteInitInstalled = (gCoreHooks.SpriteInit = SpriteInitHook, true);

}  // namespace

// Empties the table without closing anything, so it belongs before the first open: handles still
// in the table would be forgotten.
int32_t SpriteInit() {
    gSpriteGlobals.numFilesOpen = 0;
    for (SpriteFileInfo& info : gSpriteGlobals.sprFInfo) {
        info.used = 0;
        info.offsetList = nullptr;
    }
    return 1;
}

int32_t SpriteFileOpen(const char* spriteFName, int32_t* spriteFileID, int32_t* numSprites) {
    // Returns 0 when all slots are taken, before the file is touched.
    if (gSpriteGlobals.numFilesOpen >= kMaxSpriteFiles) return 0;
    int32_t slot = 0;
    while (slot < kMaxSpriteFiles && gSpriteGlobals.sprFInfo[slot].used) ++slot;
    if (slot == kMaxSpriteFiles) return 0;

    int32_t handle = 0;
    if (!OpenCoreFile(spriteFName, &handle, 1)) return 0;
    SpriteFileHeader header;
    int32_t fileSize = 0;
    GetCoreFileSize(handle, &fileSize);  // leaves the position at the start
    bool ok = ReadExact(handle, &header, kHeaderSize);
    if (ok) {
        // The swaps come before HeaderIsSound, and the swapped copy is what the slot keeps, so
        // later code reads the fields directly.
        header.numSprites = Swapped32(header.numSprites);
        header.sprIndexOffset = Swapped32(header.sprIndexOffset);
        header.sprIndexSize = Swapped32(header.sprIndexSize);
        header.sprDataOffset = Swapped32(header.sprDataOffset);
        header.sprDataSize = Swapped32(header.sprDataSize);
        ok = HeaderIsSound(header, fileSize);
    }
    if (!ok) {
        CloseCoreFile(handle);
        return 0;
    }
    // The slot is filled only after the header has passed, so a refused file leaves the table
    // unchanged. The id given back is the slot number, not the file layer's handle.
    SpriteFileInfo& info = gSpriteGlobals.sprFInfo[slot];
    info.used = 1;
    info.fileID = handle;
    info.fileHdr = header;
    info.offsetList = nullptr;
    info.fileSize = fileSize;
    ++gSpriteGlobals.numFilesOpen;
    if (numSprites != nullptr) *numSprites = header.numSprites;
    *spriteFileID = slot;
    return 1;
}

// The slot is freed whatever CloseCoreFile returns, and that result is passed on. The index buffer
// is only detached; it remains the caller's to release.
int32_t SpriteFileClose(int32_t spriteFileID) {
    SpriteFileInfo* info = OpenSlot(spriteFileID);
    if (info == nullptr) return 0;
    --gSpriteGlobals.numFilesOpen;
    info->used = 0;
    info->offsetList = nullptr;
    return CloseCoreFile(info->fileID);
}

// The slot keeps a pointer to `offsetList`, not a copy, so the buffer must stay alive and
// unchanged while records are loaded or groups are built from this file.
int32_t SpriteFileLoadIndex(int32_t spriteFileID, uint32_t* offsetList, int32_t* indexSize,
                            int32_t capacity) {
    SpriteFileInfo* info = OpenSlot(spriteFileID);
    if (info == nullptr) return 0;
    const SpriteFileHeader& h = info->fileHdr;
    // Set before the capacity test, so a caller refused for a small buffer still learns the size
    // it needs.
    if (indexSize != nullptr) *indexSize = h.sprIndexSize;
    if (h.sprIndexSize > capacity) return 0;
    if (!SeekTo(info->fileID, h.sprIndexOffset)) return 0;
    if (!ReadExact(info->fileID, offsetList, h.sprIndexSize)) return 0;
    for (int32_t i = 0; i < 2 * h.numSprites; ++i) SwapUlong(&offsetList[i]);
    for (int32_t n = 0; n < h.numSprites; ++n) {
        const uint32_t offset = offsetList[2 * n];
        const uint32_t size = offsetList[2 * n + 1];
        if (size < static_cast<uint32_t>(CoreSprite::kHeadSize)) return 0;
        // With a data area of 100 bytes, a 24-byte record at offset 76 just fits, while one at
        // offset 80 would end at 104 and is refused. The 64-bit sum keeps a huge offset from
        // wrapping.
        if (uint64_t{offset} + size > static_cast<uint64_t>(h.sprDataSize)) return 0;
    }
    // Attached only once every entry has passed, because the loaders use the entries without
    // checking them again.
    info->offsetList = offsetList;
    return 1;
}

int32_t SpriteFileSpriteLoad(int32_t spriteFileID, int32_t spriteNum, CoreSprite* sprite,
                             int32_t* spriteSize, int32_t capacity) {
    SpriteFileInfo* info = IndexedSlot(spriteFileID);
    if (info == nullptr || !InRange(info, spriteNum)) return 0;
    // Reported before loading, so it is set even when the record turns out not to fit `capacity`.
    if (spriteSize != nullptr) *spriteSize = static_cast<int32_t>(EntrySize(info, spriteNum));
    return LoadOne(info, spriteNum, reinterpret_cast<uint8_t*>(sprite), capacity);
}

// Loads an inclusive range one record at a time, each with its own seek, so the records need not
// be neighbours in the file; in memory they end up back to back. On a failure midway, spritesSize
// and sprPtrs describe the records loaded before it.
int32_t SpriteFileLoadSprites(int32_t spriteFileID, int32_t startSprite, int32_t endSprite,
                              CoreSprite* sprites, CoreSprite** sprPtrs, int32_t* spritesSize,
                              int32_t capacity) {
    if (spritesSize != nullptr) *spritesSize = 0;
    SpriteFileInfo* info = IndexedSlot(spriteFileID);
    if (info == nullptr) return 0;
    if (!InRange(info, startSprite) || !InRange(info, endSprite) || startSprite > endSprite) return 0;
    uint8_t* at = reinterpret_cast<uint8_t*>(sprites);
    int32_t total = 0;
    for (int32_t n = startSprite; n <= endSprite; ++n) {
        // Each record gets what is left of the buffer. As a loaded size never exceeds that
        // remainder, `capacity - total` does not go below 0.
        if (!LoadOne(info, n, at, capacity - total)) return 0;
        const int32_t size = static_cast<int32_t>(EntrySize(info, n));
        if (sprPtrs != nullptr) sprPtrs[n - startSprite] = reinterpret_cast<CoreSprite*>(at);
        total += size;
        if (spritesSize != nullptr) *spritesSize = total;
        at += size;
    }
    return 1;
}

namespace {

// Reads records first to last, which lie back to back in the data area, into
// `sprites` in one read, then checks and fixes up each of them.
int32_t LoadContiguous(SpriteFileInfo* info, int32_t first, int32_t last, int32_t blockSize,
                       CoreSprite* sprites, CoreSprite** sprPtrs) {
    if (!SeekTo(info->fileID, int64_t{info->fileHdr.sprDataOffset} + EntryOffset(info, first))) return 0;
    uint8_t* block = reinterpret_cast<uint8_t*>(sprites);
    if (!ReadExact(info->fileID, block, blockSize)) return 0;
    int32_t at = 0;
    for (int32_t n = first; n <= last; ++n) {
        if (!FixUpRecord(reinterpret_cast<CoreSprite*>(block + at), EntrySize(info, n))) return 0;
        at += static_cast<int32_t>(EntrySize(info, n));
    }
    // A second pass, so that sprPtrs is written only when the whole block is sound; a failure
    // above leaves the caller's pointers as they were.
    at = 0;
    for (int32_t n = first; n <= last; ++n) {
        if (sprPtrs != nullptr) sprPtrs[n - first] = reinterpret_cast<CoreSprite*>(block + at);
        at += static_cast<int32_t>(EntrySize(info, n));
    }
    return 1;
}

}  // namespace

// Does the work of SpriteFileLoadSprites with a single seek and read, but only for records that
// adjoin in the file. On failure spritesSize stays 0.
int32_t SpriteFileBlockLoad(int32_t spriteFileID, int32_t startSprite, int32_t endSprite,
                            CoreSprite* sprites, CoreSprite** sprPtrs, int32_t* spritesSize,
                            int32_t capacity) {
    if (spritesSize != nullptr) *spritesSize = 0;
    SpriteFileInfo* info = IndexedSlot(spriteFileID);
    if (info == nullptr) return 0;
    if (!InRange(info, startSprite) || !InRange(info, endSprite) || startSprite > endSprite) return 0;
    // The block is read as one stretch, so the records of the range must
    // follow each other in the data area.
    for (int32_t n = startSprite; n < endSprite; ++n)
        if (uint64_t{EntryOffset(info, n)} + EntrySize(info, n) != EntryOffset(info, n + 1)) return 0;
    // Distance from the first record to the last, plus the last one's size. Offsets 0, 124 and 200
    // with a last size of 50 give 200 - 0 + 50 = 250 bytes.
    const uint64_t block = uint64_t{EntryOffset(info, endSprite)} - EntryOffset(info, startSprite) +
                           EntrySize(info, endSprite);
    if (block > static_cast<uint64_t>(capacity)) return 0;
    if (!LoadContiguous(info, startSprite, endSprite, static_cast<int32_t>(block), sprites, sprPtrs))
        return 0;
    if (spritesSize != nullptr) *spritesSize = static_cast<int32_t>(block);
    return 1;
}

// Gives a pointer into the slot itself, not a copy: it is good only while this file stays open,
// and writing through it would change the limits that the loaders check against.
int32_t SpriteFileGetHeader(int32_t spriteFileID, SpriteFileHeader** sprHeader) {
    SpriteFileInfo* info = OpenSlot(spriteFileID);
    if (info == nullptr) return 0;
    *sprHeader = &info->fileHdr;
    return 1;
}

int32_t SpriteFileNumSprites(int32_t spriteFileID, int32_t* numSprites) {
    SpriteFileInfo* info = OpenSlot(spriteFileID);
    if (info == nullptr) return 0;
    *numSprites = info->fileHdr.numSprites;
    return 1;
}

// Needs a loaded index and room for 3 * numGroups entries. Groups are written as they pass, so
// after a failure the earlier ones are already filled in.
int32_t SpriteFileBuildGroup(int32_t spriteFileID, int32_t numGroups, const int32_t* startSprites,
                             const int32_t* endSprites, int32_t* groupList) {
    SpriteFileInfo* info = IndexedSlot(spriteFileID);
    if (info == nullptr || numGroups < 0) return 0;
    for (int32_t g = 0; g < numGroups; ++g) {
        const int32_t start = startSprites[g];
        const int32_t end = endSprites[g];
        if (!InRange(info, start) || !InRange(info, end) || start > end) return 0;
        for (int32_t n = start; n < end; ++n)
            if (uint64_t{EntryOffset(info, n)} + EntrySize(info, n) != EntryOffset(info, n + 1))
                return 0;
        const uint64_t bytes = uint64_t{EntryOffset(info, end)} - EntryOffset(info, start) +
                               EntrySize(info, end);
        // Both ends are included: sprites 2 to 5 make 4 records.
        groupList[3 * g] = end - start + 1;
        groupList[3 * g + 1] = static_cast<int32_t>(int64_t{info->fileHdr.sprDataOffset} +
                                                    EntryOffset(info, start));
        groupList[3 * g + 2] = static_cast<int32_t>(bytes);
    }
    return 1;
}

// Works without an index, so the list's numbers are checked against the header again. The length
// of the list is not known here: the caller must pass a group that it really holds.
int32_t SpriteFileLoadGroup(int32_t spriteFileID, CoreSprite* sprites, CoreSprite** sprPtrs,
                            const int32_t* groupList, int32_t group, int32_t capacity) {
    SpriteFileInfo* info = OpenSlot(spriteFileID);
    if (info == nullptr || group < 0) return 0;
    const int32_t count = groupList[3 * group];
    const int32_t position = groupList[3 * group + 1];
    const int32_t bytes = groupList[3 * group + 2];
    const SpriteFileHeader& h = info->fileHdr;
    // Each record takes at least its 24-byte head, so 3 records need 72 bytes or more.
    if (count < 1 || bytes < int64_t{count} * CoreSprite::kHeadSize || bytes > capacity) return 0;
    if (position < h.sprDataOffset ||
        int64_t{position} + bytes > int64_t{h.sprDataOffset} + h.sprDataSize)
        return 0;
    if (!SeekTo(info->fileID, position)) return 0;
    uint8_t* block = reinterpret_cast<uint8_t*>(sprites);
    if (!ReadExact(info->fileID, block, bytes)) return 0;
    // Records carry their own sizes: each must fit the rest of the block.
    int32_t at = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (bytes - at < CoreSprite::kHeadSize) return 0;
        CoreSprite* s = reinterpret_cast<CoreSprite*>(block + at);
        // The head is still in file order here, so the size is swapped in a local copy;
        // FixUpRecord swaps the head itself afterwards.
        uint32_t dataSize = s->Get32(CoreSprite::kDataSize);
        SwapUlong(&dataSize);
        // In 64 bits, because a damaged size near the 32-bit limit plus the head would wrap to a
        // small number and pass the next test.
        const uint64_t size = uint64_t{dataSize} + CoreSprite::kHeadSize;
        if (size > static_cast<uint64_t>(bytes - at)) return 0;
        if (!FixUpRecord(s, static_cast<uint32_t>(size))) return 0;
        at += static_cast<int32_t>(size);
    }
    at = 0;
    for (int32_t i = 0; i < count; ++i) {
        CoreSprite* s = reinterpret_cast<CoreSprite*>(block + at);
        if (sprPtrs != nullptr) sprPtrs[i] = s;
        // dataSize() can be used directly in this pass, since the first pass has put every head in
        // memory order.
        at += CoreSprite::kHeadSize + s->dataSize();
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Sprite memory

void ResetSpritePointers() {
    // Must run before the first carve, because the entries start out null. It makes all earlier
    // sets free for reuse, so pointers into them must be dropped.
    gSpriteAreaCount = 0;
    for (uint8_t*& area : spriteareas) area = gSpriteArea;
}

int32_t SpriteAreaRemaining() {
    const uint8_t* next = spriteareas[gSpriteAreaCount];
    return static_cast<int32_t>(gSpriteArea + static_cast<ptrdiff_t>(kSpriteAreaSize) - next);
}

uint8_t* SpriteAreaCarve(int32_t size) {
    // One entry always stays back for the next free position: the 39th carve writes entry 39, and
    // a 40th stops here.
    if (gSpriteAreaCount + 1 >= kMaxSpriteAreas) fatalerror(0, 2, 0);
    uint8_t* start = spriteareas[gSpriteAreaCount];
    const int64_t left = gSpriteArea + static_cast<ptrdiff_t>(kSpriteAreaSize) - start;
    // Rounds up to a multiple of 8: 13 becomes 16, and 16 stays 16. In 64 bits, adding 7 cannot
    // overflow.
    const int64_t taken = (int64_t{size} + 7) & ~int64_t{7};
    if (size < 0 || taken > left) fatalerror(0, 2, 0);
    ++gSpriteAreaCount;
    spriteareas[gSpriteAreaCount] = start + taken;
    return start;
}
