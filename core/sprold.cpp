// The older whole-file sprite tables, the object sets loaded from sprite
// files, and the fixed save slots. The game itself draws through the newer
// operations; these stay for the older tools.
//
// A whole file is checked once when it is loaded (offsets inside the file,
// every row covering exactly its width), so drawing can trust it. Save slots
// hold 2048 pixels: a sprite drawn with save writes no more pixels than its
// slot could take, so the erase always restores exactly.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "coredefs.h"
#include "coreprot.h"
#include "corespr.h"
#include "corevars.h"

// Loads sprite tables and object sets into preallocated areas, and draws, saves, erases or copies
// the older run-length sprites. The table operations find a sprite through SpriteOf and hand it to
// WalkOld, whose mode decides what happens to each visible opaque pixel. Saving and erasing share
// spriteSaveAreas: the draw records the sprite, its position and the covered pixels, and the erase
// repeats the same walk to put them back. ResetSpriteSavePointers has to give the slots their
// storage before a draw can save, and ResetObjectPointers sets where LoadObject puts its first
// set.
const char* spritefilenames[2] = {"Tiles.spr", "obj1.spr"};
SpriteSaveFact spriteSaveAreas[kOldSaveSlots];
// Index of the slot the next saving draw uses. DrawSpriteWithSave does not advance it, so a caller
// keeping several sprites must count it up between draws.
int16_t gSpriteSaveCount = 0;
// Entry gObjectAreaCount is the start of the free space; the entries before it are the starts of
// the loaded sets.
uint8_t* objareas[kObjAreas];
int16_t gObjectAreaCount = 0;
Rect gDrawnSpritesRect;
Rect gErasedSpritesRect;
int16_t gDrawnSpriteX, gDrawnSpriteY, gDrawnSpriteW, gDrawnSpriteH;
int8_t gSpriteOffsetX, gSpriteOffsetY;

namespace {

constexpr int32_t kOldHead = 10;  // x, y, width, height, two offset bytes

// Copying the bytes allows a read at any address, as sprites in a file need not be aligned.
int32_t Get32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return static_cast<int32_t>(v);
}

int16_t Get16(const uint8_t* p) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// The offset table comes first in the file, so the first sprite's offset is also the table's
// length: an offset of 12 means three sprites.
int32_t SpriteCount(const uint8_t* table) { return Get32(table) / 4; }

// Checks a whole file: the offset table (its length given by the first
// offset), and every sprite's rows inside the file.
bool WholeFileIsSound(const uint8_t* file, int32_t size) {
    if (size < 4) return false;
    const int32_t first = Get32(file);
    if (first < 4 || first % 4 != 0 || first > size) return false;
    const int32_t count = first / 4;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t at = Get32(file + 4 * i);
        // No sprite may start inside the table, and its ten head bytes must fit before the end.
        // For a file shorter than ten bytes the limit is negative, so it fails here.
        if (at < first || at > size - kOldHead) return false;
        const int32_t width = Get16(file + at + 4);
        const int32_t height = Get16(file + at + 6);
        if (width < 0 || height < 0) return false;
        int32_t p = at + kOldHead;
        for (int32_t row = 0; row < height; ++row) {
            int32_t covered = 0;
            while (covered < width) {
                if (p >= size) return false;
                const uint8_t code = file[p++];
                int32_t n;
                int32_t bytes;
                if (code == 0x80) {
                    if (p >= size) return false;
                    n = file[p];
                    bytes = 1;
                } else if (code < 0x80) {
                    n = code;
                    bytes = 1;
                } else {
                    n = code & 0x7F;
                    bytes = n;
                }
                // Codes must meet the width exactly, since WalkOld starts the next row right where
                // this one ends. For width 5, a skip of 2 and a run of 3 pass, while a run of 3
                // followed by another of 3 is refused.
                if (n == 0 || size - p < bytes || covered + n > width) return false;
                p += bytes;
                covered += n;
            }
        }
    }
    return true;
}

// The pixel operation of one walk: draw, draw saving, erase, or copy from a
// second port. Gives false to stop the walk.
enum class OldMode { kDraw, kSave, kErase, kCopy };

// State of one walk. The source port is set only for kCopy. The save pointer moves on by one byte
// per visible pixel, saveLeft is how many more it may handle, and saved counts what kSave stored.
struct OldWalk {
    OldMode mode;
    Port* port;
    Port* from;
    uint8_t* save;
    int32_t saveLeft;
    int32_t saved;
};

// Walks the rows of the sprite at `sprite` with its top-left at x, y; every
// opaque pixel inside gSpriteBounds and the port(s) is handed to the mode.
void WalkOld(OldWalk& w, const uint8_t* sprite, int32_t x, int32_t y) {
    const int32_t width = Get16(sprite + 4);
    const int32_t height = Get16(sprite + 6);
    int32_t right = std::min<int32_t>(gSpriteBounds.right, w.port->width);
    int32_t bottom = std::min<int32_t>(gSpriteBounds.bottom, w.port->height);
    // A copy reads the second port at the same coordinates it writes, so the clip must fit both
    // ports.
    if (w.from != nullptr) {
        right = std::min<int32_t>(right, w.from->width);
        bottom = std::min<int32_t>(bottom, w.from->height);
    }
    const int32_t left = std::max<int32_t>(gSpriteBounds.left, 0);
    const int32_t top = std::max<int32_t>(gSpriteBounds.top, 0);
    const uint8_t* p = sprite + kOldHead;
    for (int32_t row = 0; row < height; ++row) {
        const int32_t py = y + row;
        int32_t col = 0;
        while (col < width) {
            const uint8_t code = *p++;
            int32_t n;
            const uint8_t* lit = nullptr;
            uint8_t color = 0;
            if (code == 0x80) {
                // Background only moves the column. Nothing is saved for these pixels, so a slot
                // holds opaque ones alone.
                col += *p++;
                continue;
            }
            if (code < 0x80) {
                n = code;
                color = *p++;
            } else {
                n = code & 0x7F;
                lit = p;
                p += n;
            }
            for (int32_t i = 0; i < n; ++i) {
                const int32_t px = x + col + i;
                // Clipping is done per pixel after decoding, because rows have no stored lengths:
                // hidden rows must still be read to reach the later ones.
                if (px < left || px >= right || py < top || py >= bottom) continue;
                uint8_t* dst = w.port->BaseAddr + static_cast<ptrdiff_t>(py) * w.port->RowBytes + px;
                const uint8_t value = lit != nullptr ? lit[i] : color;
                switch (w.mode) {
                    case OldMode::kDraw: *dst = value; break;
                    case OldMode::kSave:
                        // A full slot ends the whole walk before this pixel is changed, so no
                        // pixel is overwritten without its old value being kept.
                        if (w.saveLeft == 0) return;
                        *w.save++ = *dst;
                        --w.saveLeft;
                        ++w.saved;
                        *dst = value;
                        break;
                    case OldMode::kErase:
                        // Saved bytes carry no positions; they match only because this walk visits
                        // the same pixels in the same order. The port, its size and gSpriteBounds
                        // must therefore be as they were at the draw.
                        if (w.saveLeft == 0) return;
                        *dst = *w.save++;
                        --w.saveLeft;
                        break;
                    case OldMode::kCopy:
                        *dst = w.from->BaseAddr[static_cast<ptrdiff_t>(py) * w.from->RowBytes + px];
                        break;
                }
            }
            col += n;
        }
    }
}

// Gives null for a missing table or an index outside it, which the callers take as nothing to do.
const uint8_t* SpriteOf(const uint8_t* table, int16_t which) {
    if (table == nullptr || which < 0 || which >= SpriteCount(table)) return nullptr;
    return table + Get32(table + 4 * which);
}

Rect SpriteRect(const uint8_t* sprite, int32_t x, int32_t y) {
    return Rect{static_cast<int16_t>(x), static_cast<int16_t>(y),
                static_cast<int16_t>(x + Get16(sprite + 4)),
                static_cast<int16_t>(y + Get16(sprite + 6))};
}

// Records the last sprite drawn and grows gDrawnSpritesRect by its full rectangle, including any
// part that was clipped away.
void NoteDrawn(const uint8_t* sprite, int32_t x, int32_t y) {
    gDrawnSpriteX = static_cast<int16_t>(x);
    gDrawnSpriteY = static_cast<int16_t>(y);
    gDrawnSpriteW = Get16(sprite + 4);
    gDrawnSpriteH = Get16(sprite + 6);
    gSpriteOffsetX = static_cast<int8_t>(sprite[8]);
    gSpriteOffsetY = static_cast<int8_t>(sprite[9]);
    const Rect r = SpriteRect(sprite, x, y);
    UnionCoreRect(&gDrawnSpritesRect, &r, &gDrawnSpritesRect);
}

// Reads a whole file into the next sprite set; every failure is the
// "Error Reading File:" fatal error (kind 2, number 7), a missing file too.
int32_t LoadWholeFile(const char* path) {
    int32_t handle = 0;
    if (!OpenCoreFile(path, &handle, 1)) fatalerror(2, 0, 7);
    int32_t size = 0;
    GetCoreFileSize(handle, &size);
    // The size is checked against the free space before reading, as the file is read straight into
    // the sprite area. The steps after each failure count on fatalerror not returning.
    if (size < 4 || size > SpriteAreaRemaining()) {
        CloseCoreFile(handle);
        fatalerror(2, 0, 7);
    }
    uint8_t* at = spriteareas[gSpriteAreaCount];
    int32_t amount = size;
    const bool read = ReadFromCoreFile(handle, reinterpret_cast<char*>(at), &amount) && amount == size;
    CloseCoreFile(handle);
    if (!read || !WholeFileIsSound(at, size)) fatalerror(2, 0, 7);
    // The space is claimed only after the file has passed the check.
    SpriteAreaCarve(size);
    return 1;
}

}  // namespace

// Only 0 and 1 are accepted, the two entries of spritefilenames. With fromCD set, the path gets no
// drive prefix.
int32_t LoadSpritesFromSource(int16_t which, int16_t fromCD) {
    if (which < 0 || which > 1) return 0;
    char path[kOopsNameSize];
    path[0] = '\0';
    if (!fromCD) CoreCopyString(path, sizeof path, gSprDrive);
    // strncat adds a terminator beyond its limit, hence the - 1; a path that is too long is cut
    // short.
    std::strncat(path, "\\lexidome\\", sizeof path - std::strlen(path) - 1);
    std::strncat(path, "spr\\", sizeof path - std::strlen(path) - 1);
    std::strncat(path, spritefilenames[which], sizeof path - std::strlen(path) - 1);
    return LoadWholeFile(path);
}

// `which` named a set through a table that gives no valid set: the file
// always goes into the next free set.
int32_t LoadSprite(const char* name, int16_t /*which*/) { return LoadWholeFile(name); }

void ResetObjectPointers() {
    gObjectAreaCount = 0;
    for (uint8_t*& area : objareas) area = gObjArea;
}

int32_t LoadObject(const char* name) {
    static const char kWhere[] = "Function: LoadObject";
    int32_t id = 0;
    int32_t count = 0;
    if (!SpriteFileOpen(name, &id, &count)) {
        SHOWERROR(kWhere, "Object not loaded", 0);
        return 0;
    }
    // The work port's pixels serve as scratch space for the index, so loading an object overwrites
    // what was drawn there.
    if (!SpriteFileLoadIndex(id, reinterpret_cast<uint32_t*>(work.BaseAddr), nullptr,
                             work.BaseAddr != nullptr ? work.width * work.height : 0)) {
        SHOWERROR(kWhere, "Index problem", 0);
        SpriteFileClose(id);
        return 0;
    }
    // The set: a table of the sprite pointers, then the sprites.
    bool loaded = gObjectAreaCount + 1 < kObjAreas && count > 0;
    uint8_t* start = loaded ? objareas[gObjectAreaCount] : nullptr;
    const int64_t room = loaded ? gObjArea + kObjAreaSize - start : 0;
    const int64_t table = int64_t{count} * static_cast<int64_t>(sizeof(CoreSprite*));
    int32_t size = 0;
    loaded = loaded && table < room &&
             SpriteFileLoadSprites(id, 0, count - 1, reinterpret_cast<CoreSprite*>(start + table),
                                   reinterpret_cast<CoreSprite**>(start), &size,
                                   static_cast<int32_t>(room - table));
    if (!loaded) {
        SHOWERROR(kWhere, "Can't load sprites", 0);
        SpriteFileClose(id);
        return 0;
    }
    // The next set begins with a pointer table, so its start is rounded up to a multiple of 8: a
    // table of 24 bytes and 13 bytes of sprites use 40, not 37. The minimum below keeps the
    // rounding from passing the end of the area.
    const int64_t used = (table + size + 7) & ~int64_t{7};
    ++gObjectAreaCount;
    objareas[gObjectAreaCount] = start + std::min(used, room);
    if (!SpriteFileClose(id)) {
        SHOWERROR(kWhere, "cant close file", 0);
        return 0;
    }
    return 1;
}

void DrawSprite(Port* port, const uint8_t* table, int16_t which, int16_t x, int16_t y) {
    const uint8_t* sprite = SpriteOf(table, which);
    if (sprite == nullptr) return;
    OldWalk w{OldMode::kDraw, port, nullptr, nullptr, 0, 0};
    WalkOld(w, sprite, x, y);
    NoteDrawn(sprite, x, y);
}

// A pointer table carries no count, so the caller must keep which below the number of sprites
// loaded.
void DrawObject(Port* port, CoreSprite** table, int16_t which, int16_t x, int16_t y) {
    if (table == nullptr || which < 0) return;
    SpriteDrawXY(port, table[which], x, y);
}

// Draws nothing without a usable slot. The slot keeps a pointer to the sprite, not a copy, so the
// table must stay in memory until the erase.
void DrawSpriteWithSave(Port* port, const uint8_t* table, int16_t which, int16_t x, int16_t y) {
    const uint8_t* sprite = SpriteOf(table, which);
    if (sprite == nullptr || gSpriteSaveCount < 0 || gSpriteSaveCount >= kOldSaveSlots) return;
    SpriteSaveFact& slot = spriteSaveAreas[gSpriteSaveCount];
    if (slot.storageptr == nullptr) return;
    // The pair -999, -999 asks for the position stored in the sprite. It is resolved before the
    // slot is filled, so the erase gets the real coordinates.
    if (x == -999 && y == -999) {
        x = Get16(sprite);
        y = Get16(sprite + 2);
    }
    OldWalk w{OldMode::kSave, port, nullptr, slot.storageptr, kOldSaveSlotSize, 0};
    WalkOld(w, sprite, x, y);
    slot.sourceptr = sprite;
    slot.x = x;
    slot.y = y;
    slot.count = static_cast<int16_t>(w.saved);
    NoteDrawn(sprite, x, y);
}

// Uses the sprite as a stencil: its opaque pixels choose which positions are copied from srcP to
// dstP, and its colors are ignored. A negative x or y selects the stored position for both.
void BlitASprite(Port* srcP, Port* dstP, const uint8_t* table, int16_t which, int16_t x, int16_t y) {
    const uint8_t* sprite = SpriteOf(table, which);
    if (sprite == nullptr) return;
    if (x < 0 || y < 0) {
        x = Get16(sprite);
        y = Get16(sprite + 2);
    }
    OldWalk w{OldMode::kCopy, dstP, srcP, nullptr, 0, 0};
    WalkOld(w, sprite, x, y);
}

// The slot is not cleared, so a second call writes the same saved pixels again.
void EraseSprite(Port* port, int16_t n) {
    if (n < 0 || n >= kOldSaveSlots) return;
    SpriteSaveFact& slot = spriteSaveAreas[n];
    if (slot.sourceptr == nullptr || slot.storageptr == nullptr) return;
    OldWalk w{OldMode::kErase, port, nullptr, slot.storageptr, slot.count, 0};
    WalkOld(w, slot.sourceptr, slot.x, slot.y);
    const Rect r = SpriteRect(slot.sourceptr, slot.x, slot.y);
    UnionCoreRect(&gErasedSpritesRect, &r, &gErasedSpritesRect);
}

void EraseAllSprites(Port* port) {
    // The newest goes first: where sprites overlap, a later slot holds pixels of the earlier
    // sprite, which must be back before that one is erased.
    for (int32_t n = std::min<int32_t>(gSpriteSaveCount, kOldSaveSlots) - 1; n >= 0; --n)
        EraseSprite(port, static_cast<int16_t>(n));
}

// Animates a sprite on the work port through slot 0, replacing whatever that slot held. The sprite
// stays drawn at the end point, with its background still in the slot. The caller's slot count is
// put back at the end.
void MoveInStraightLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t delayfactor,
                        int16_t skipfactor, const uint8_t* table, int16_t which) {
    const uint8_t* sprite = SpriteOf(table, which);
    if (sprite == nullptr) return;
    if (skipfactor < 1) skipfactor = 1;
    const int16_t keepCount = gSpriteSaveCount;
    gSpriteSaveCount = 0;
    // Makes the first erase do nothing, as no step has been drawn yet.
    spriteSaveAreas[0].sourceptr = nullptr;
    // Integer line stepping: one pixel at a time along the longer direction.
    const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int32_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const int32_t steps = std::max(dx, dy);
    int32_t err = (dx > dy ? dx : -dy) / 2;
    int32_t x = x1, y = y1;
    for (int32_t step = 0; step <= steps; ++step) {
        // The last step is drawn even when the skip would miss it: with 4 steps and a skip of 3,
        // steps 0, 3 and 4 are shown.
        if (step % skipfactor == 0 || step == steps) {
            const bool had = spriteSaveAreas[0].sourceptr != nullptr;
            // The old rectangle must be taken before the draw below replaces the slot's position.
            const Rect old = had ? SpriteRect(sprite, spriteSaveAreas[0].x, spriteSaveAreas[0].y)
                                 : SpriteRect(sprite, x, y);
            EraseSprite(&work, 0);
            DrawSpriteWithSave(&work, table, which, static_cast<int16_t>(x), static_cast<int16_t>(y));
            const Rect now = SpriteRect(sprite, x, y);
            if (CheckRectInRect(&old, &now) == 0) {
                Rect both;
                UnionCoreRect(&old, &now, &both);
                UpdateRect(&both);
            } else {
                UpdateRect(&old);
                UpdateRect(&now);
            }
            Delays(delayfactor);
        }
        if (step == steps) break;
        // Both tests need the error from before this step, as the first branch changes it. From
        // 0,0 to 4,2 the error starts at 2 and the points are 1,0 then 2,1 then 3,1 then 4,2.
        const int32_t e = err;
        if (e > -dx) {
            err -= dy;
            x += sx;
        }
        if (e < dy) {
            err += dx;
            y += sy;
        }
    }
    gSpriteSaveCount = keepCount;
}

// Gives slot i its piece of the save area, starting at kOldSaveSlotSize * i, and forgets earlier
// draws: with a null sourceptr, EraseSprite skips the slot until it is drawn again. Without a save
// area, saving draws do nothing.
void ResetSpriteSavePointers() {
    gSpriteSaveCount = 0;
    for (int32_t i = 0; i < kOldSaveSlots; ++i) {
        spriteSaveAreas[i].sourceptr = nullptr;
        spriteSaveAreas[i].storageptr = gSpriteSaveArea != nullptr
                                            ? gSpriteSaveArea + kOldSaveSlotSize * i
                                            : nullptr;
        spriteSaveAreas[i].x = 0;
        spriteSaveAreas[i].y = 0;
        spriteSaveAreas[i].count = 0;
    }
    if (gSpriteSaveArea != nullptr) std::memset(gSpriteSaveArea, 0xFF, 8);
}
