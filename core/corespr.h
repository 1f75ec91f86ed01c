// CORE\CORESPR: run-length sprites, sprite files, sprite memory, drawing, and
// the encoder and writers that make sprite files.
//
// Sprite file (little-endian):
//   0  numSprites, 4 sprIndexOffset (32), 8 sprIndexSize (8 per sprite),
//   12 sprDataOffset, 16 sprDataSize, 20 twelve pad bytes (written as 0);
//   index: per sprite { offset from sprDataOffset, size of the whole record };
//   data area: records back to back in index order.
// Record: the 24-byte CoreSprite head, then dataSize bytes of line codes.
// Line codes, per line, covering exactly `width` pixels, then 0x00:
//   0x80 n      skip n (1..255) transparent pixels
//   0x01..0x7F  run: that many pixels of the colour byte that follows
//   0x81..0xFF  literal: (code & 0x7F) colour bytes follow
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "coredefs.h"

// ---------------------------------------------------------------------------
// Records

// The head of a record exactly as it lies in the file and in memory: records
// are loaded back to back and used in place, so a head sits at any byte
// offset. Every field goes through memcpy; the type has alignment 1.
// Both pointer slots are 32 bits wide: the line codes always start right
// behind the head (baseAddr is derived), and the save area is a 32-bit handle
// into the table of save buffers (0 = none).
struct CoreSprite {
    uint8_t head[24];

    enum : int32_t {
        kX = 0,
        kY = 2,
        kWidth = 4,
        kHeight = 6,
        kDx = 8,
        kDy = 10,
        kDataSize = 12,
        kBaseSlot = 16,
        kSaveSlot = 20,
        kHeadSize = 24
    };

    int16_t x() const { return Get16(kX); }
    int16_t y() const { return Get16(kY); }
    int16_t width() const { return Get16(kWidth); }
    int16_t height() const { return Get16(kHeight); }
    int16_t dx() const { return Get16(kDx); }
    int16_t dy() const { return Get16(kDy); }
    int32_t dataSize() const { return static_cast<int32_t>(Get32(kDataSize)); }
    uint32_t saveHandle() const { return Get32(kSaveSlot); }

    void SetX(int16_t v) { Put16(kX, v); }
    void SetY(int16_t v) { Put16(kY, v); }
    void SetWidth(int16_t v) { Put16(kWidth, v); }
    void SetHeight(int16_t v) { Put16(kHeight, v); }
    void SetDx(int16_t v) { Put16(kDx, v); }
    void SetDy(int16_t v) { Put16(kDy, v); }
    void SetDataSize(int32_t v) { Put32(kDataSize, static_cast<uint32_t>(v)); }

    // The first line code, right behind the head.
    uint8_t* baseAddr() { return reinterpret_cast<uint8_t*>(this) + kHeadSize; }
    const uint8_t* baseAddr() const { return reinterpret_cast<const uint8_t*>(this) + kHeadSize; }

    // The buffer that SpriteDrawSaveXY fills and SpriteEraseXY gives back,
    // or null. Needs width * height bytes at most.
    uint8_t* saveArea() const;
    void SetSaveArea(uint8_t* area);

    int16_t Get16(int32_t at) const {
        int16_t v;
        std::memcpy(&v, head + at, 2);
        return v;
    }
    uint32_t Get32(int32_t at) const {
        uint32_t v;
        std::memcpy(&v, head + at, 4);
        return v;
    }
    void Put16(int32_t at, int16_t v) { std::memcpy(head + at, &v, 2); }
    void Put32(int32_t at, uint32_t v) { std::memcpy(head + at, &v, 4); }
};
static_assert(sizeof(CoreSprite) == 24 && alignof(CoreSprite) == 1);

// Save buffers known to the handle table; a buffer given twice gets the same
// handle. The table is fixed; filling it is a fatal error.
constexpr int32_t kMaxSpriteSaveAreas = 4096;

// Checks that the line codes of a record describe exactly height lines of
// width pixels, each ending with 0x00, within dataSize bytes. Width and height
// must not be negative. 1 when sound.
int32_t SpriteCheckCodes(const CoreSprite* sprite);

// ---------------------------------------------------------------------------
// Sprite files

struct SpriteFileHeader {
    int32_t numSprites;
    int32_t sprIndexOffset;
    int32_t sprIndexSize;
    int32_t sprDataOffset;
    int32_t sprDataSize;
    uint8_t pad[12];
};
static_assert(sizeof(SpriteFileHeader) == 32);

struct SpriteFileInfo {
    int32_t used;
    int32_t fileID;
    SpriteFileHeader fileHdr;
    uint32_t* offsetList;  // the index as last loaded, in the caller's buffer
    int32_t fileSize;
};

constexpr int32_t kMaxSpriteFiles = 8;

struct SpriteGlobals {
    int32_t numFilesOpen;
    SpriteFileInfo sprFInfo[kMaxSpriteFiles];
};
extern SpriteGlobals gSpriteGlobals;

// Sprite memory: sets are carved one after another out of gSpriteArea;
// spriteareas[i] is the start of set i, spriteareas[gSpriteAreaCount] the next
// free byte, so the 40 entries hold at most 39 sets.
constexpr int32_t kMaxSpriteAreas = 40;
extern uint8_t* spriteareas[kMaxSpriteAreas];
extern int16_t gSpriteAreaCount;

int32_t SpriteInit();
int32_t SpriteFileOpen(const char* spriteFName, int32_t* spriteFileID, int32_t* numSprites);
int32_t SpriteFileClose(int32_t spriteFileID);

// Every loader takes the capacity in bytes of the caller's buffer and refuses
// (0) what would not fit; nothing is written past it. The index and every
// record are checked against the file before they are used.
int32_t SpriteFileLoadIndex(int32_t spriteFileID, uint32_t* offsetList, int32_t* indexSize,
                            int32_t capacity);
int32_t SpriteFileSpriteLoad(int32_t spriteFileID, int32_t spriteNum, CoreSprite* sprite,
                             int32_t* spriteSize, int32_t capacity);
int32_t SpriteFileLoadSprites(int32_t spriteFileID, int32_t startSprite, int32_t endSprite,
                              CoreSprite* sprites, CoreSprite** sprPtrs, int32_t* spritesSize,
                              int32_t capacity);
int32_t SpriteFileBlockLoad(int32_t spriteFileID, int32_t startSprite, int32_t endSprite,
                            CoreSprite* sprites, CoreSprite** sprPtrs, int32_t* spritesSize,
                            int32_t capacity);
int32_t SpriteFileGetHeader(int32_t spriteFileID, SpriteFileHeader** sprHeader);
int32_t SpriteFileNumSprites(int32_t spriteFileID, int32_t* numSprites);

// Groups: groupList holds three int32 per group: the number of records, the
// file position of the first record and the bytes of all of them. Build
// fills it from the index; Load reads one group in one read.
int32_t SpriteFileBuildGroup(int32_t spriteFileID, int32_t numGroups, const int32_t* startSprites,
                             const int32_t* endSprites, int32_t* groupList);
int32_t SpriteFileLoadGroup(int32_t spriteFileID, CoreSprite* sprites, CoreSprite** sprPtrs,
                            const int32_t* groupList, int32_t group, int32_t capacity);

void ResetSpritePointers();

// Takes the next set of `size` bytes out of sprite memory (spriteareas and
// gSpriteAreaCount move on; the next set starts 8-byte aligned, so pointer
// tables can sit at a set's start). Running past the block or past the 40
// sets is a fatal error.
uint8_t* SpriteAreaCarve(int32_t size);
// Bytes left behind spriteareas[gSpriteAreaCount].
int32_t SpriteAreaRemaining();

// ---------------------------------------------------------------------------
// Drawing

struct Port;

void SpriteBlit(Port* port, CoreSprite* sprite);
void SpriteBlitXY(Port* port, CoreSprite* sprite, int32_t x, int32_t y);
void SpriteDrawXY(Port* port, CoreSprite* sprite, int32_t x, int32_t y);
void SpriteDrawSaveXY(Port* port, CoreSprite* sprite, int32_t x, int32_t y);
void SpriteEraseXY(Port* port, CoreSprite* sprite, int32_t x, int32_t y);
void SpriteBlitColor(Port* port, CoreSprite* sprite, int32_t x, int32_t y, uint8_t color);
void SpriteBlitPort(Port* toPort, Port* fromPort, CoreSprite* sprite, int32_t x, int32_t y);
void ClearColors(Port* port, uint8_t colorMin, uint8_t colorMax, uint8_t setColor);

// The horizontally clipped cases: a dispatcher and three variants per
// operation; left and right are the effective clip edges.
void SprDrawXYClip(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left, int32_t right);
void SprDrawXYClipLeftRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                            int32_t right);
void SprDrawXYClipLeft(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                       int32_t right);
void SprDrawXYClipRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                        int32_t right);
void SprDrawErXYClip(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left, int32_t right);
void SprDrawErXYClipLeftRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                              int32_t right);
void SprDrawErXYClipLeft(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                         int32_t right);
void SprDrawErXYClipRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                          int32_t right);
void SprEraseXYClip(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left, int32_t right);
void SprEraseXYClipLeftRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                             int32_t right);
void SprEraseXYClipLeft(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                        int32_t right);
void SprEraseXYClipRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                         int32_t right);
void SprBlitColorClip(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left, int32_t right,
                      uint8_t color);
void SprBCClipLeftRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                        int32_t right, uint8_t color);
void SprBCClipLeft(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left, int32_t right,
                   uint8_t color);
void SprBCClipRight(Port* port, CoreSprite* sprite, int32_t x, int32_t y, int32_t left, int32_t right,
                    uint8_t color);
void SprBlitPortClip(Port* toPort, Port* fromPort, CoreSprite* sprite, int32_t x, int32_t y,
                     int32_t left, int32_t right);
void SprBPClipLeftRight(Port* toPort, Port* fromPort, CoreSprite* sprite, int32_t x, int32_t y,
                        int32_t left, int32_t right);
void SprBPClipLeft(Port* toPort, Port* fromPort, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                   int32_t right);
void SprBPClipRight(Port* toPort, Port* fromPort, CoreSprite* sprite, int32_t x, int32_t y, int32_t left,
                    int32_t right);

// ---------------------------------------------------------------------------
// The older whole-file sprite tables. A file of this kind starts with one
// 32-bit offset per sprite (from the start of the file); at each offset:
// x, y, width, height (int16), two offset bytes, then `height` rows of line
// codes, a row ending as soon as its codes cover `width` (no end code).

struct SpriteSaveFact {
    const uint8_t* sourceptr;  // the sprite drawn into this slot
    uint8_t* storageptr;
    int16_t x;
    int16_t y;
    int16_t count;  // pixels saved
};

constexpr int32_t kOldSaveSlots = 40;
constexpr int32_t kOldSaveSlotSize = 2048;
constexpr int32_t kObjAreas = 20;

extern const char* spritefilenames[2];
extern SpriteSaveFact spriteSaveAreas[kOldSaveSlots];
extern int16_t gSpriteSaveCount;
extern uint8_t* objareas[kObjAreas];
extern int16_t gObjectAreaCount;
extern Rect gDrawnSpritesRect;
extern Rect gErasedSpritesRect;
extern int16_t gDrawnSpriteX, gDrawnSpriteY, gDrawnSpriteW, gDrawnSpriteH;
extern int8_t gSpriteOffsetX, gSpriteOffsetY;

int32_t LoadSpritesFromSource(int16_t which, int16_t fromCD);
int32_t LoadSprite(const char* name, int16_t which);
int32_t LoadObject(const char* name);
void ResetObjectPointers();
void DrawSprite(Port* port, const uint8_t* table, int16_t which, int16_t x, int16_t y);
void DrawObject(Port* port, CoreSprite** table, int16_t which, int16_t x, int16_t y);
void DrawSpriteWithSave(Port* port, const uint8_t* table, int16_t which, int16_t x, int16_t y);
void BlitASprite(Port* srcP, Port* dstP, const uint8_t* table, int16_t which, int16_t x, int16_t y);
void EraseSprite(Port* port, int16_t n);
void EraseAllSprites(Port* port);
void MoveInStraightLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t delayfactor,
                        int16_t skipfactor, const uint8_t* table, int16_t which);
void ResetSpriteSavePointers();

// ---------------------------------------------------------------------------
// Encoder and writers

// The largest line-code size the converter has produced in this run.
extern int32_t gMaxSpriteSize;

// Most bytes SpriteEncode can write for a box: two per pixel and one end code
// per line.
constexpr int64_t SpriteCodeBound(int32_t width, int32_t height) {
    return int64_t{height} * (2 * int64_t{width} + 1);
}

// Encodes one line of width pixels; background pixels become skips. Gives the
// bytes written (end code included), 0 for a width below 1.
int32_t SpriteEncodeLine(const uint8_t* spritePtr, uint8_t* buffer, int32_t width,
                         uint8_t backgroundColor);
// Encodes the box of the port, rows top to bottom - 1. Gives the bytes
// written, 0 when the box is below 1 by 1 or reaches outside the port.
int32_t SpriteEncode(Port* port, Rect* box, uint8_t backgroundColor, uint8_t* buffer);

int32_t FindBoundingBox(Port* port, Rect* r, uint16_t backColor);
int32_t FindBoxTop(Port* port, uint16_t backColor);
int32_t FindBoxBottom(Port* port, uint16_t backColor);
int32_t FindBoxLeft(Port* port, int32_t top, int32_t bottom, uint16_t backColor);
int32_t FindBoxRight(Port* port, int32_t top, int32_t bottom, uint16_t backColor);

// One picture for the image writer: a rectangle of 8-bit pixels, rowBytes
// apart, and the head fields of its record.
struct SpriteImage {
    const uint8_t* pixels;
    int32_t rowBytes;
    int16_t width;
    int16_t height;
    int16_t x;  // default drawing position
    int16_t y;
    int16_t dx;  // free offsets carried for the sprite's user
    int16_t dy;
};

// Builds the bytes of a whole sprite file holding one sprite per image, in
// order, background pixels transparent. 0 (and out empty) when an image is
// below 1 by 1.
int32_t SpriteFileBuild(const SpriteImage* images, int32_t count, uint8_t backgroundColor,
                        std::vector<uint8_t>* out);
// The same, written to the named file through the file layer.
int32_t SpriteFileWriteImages(const char* spriteFName, const SpriteImage* images, int32_t count,
                              uint8_t backgroundColor);

// The converter: frames startFrame to endFrame of a FLIC animation, one
// sprite per frame, cut to the frame's bounding box.
int32_t SpriteFileCreate(const char* flicFName, const char* spriteFName, int32_t startFrame,
                         int32_t endFrame, int32_t backgroundColor, int32_t hasBoundingBox,
                         const int16_t* dx, const int16_t* dy);

// The joiner. buffer (bufferSize bytes) holds the largest input index, the
// combined index and the largest record.
int32_t SpriteFileConcat(const char* newFileName, const char* const* catFiles, int32_t numCatFiles,
                         uint8_t* buffer, int32_t bufferSize);
