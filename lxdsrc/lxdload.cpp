// The start-up loaders, which carve the game's image sets and fonts out of the
// core's sprite memory one after another, and the three loaders that fetch
// images on demand during play.
//
// Pointers are 8 bytes on this platform and every set starts 8-byte aligned.
// Each loader checks what it reads against the room it has (the scratch
// buffer for indexes, the rest of the sprite memory for the set) and fails,
// taking no memory, when a file would not fit or lacks the images the game
// indexes.
#include <algorithm>
#include <cstring>

#include "core/core.h"
#include "core/corespr.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdstr.h"
#include "lxdsrc/lxdtools.h"

namespace {

constexpr int32_t kPtr = static_cast<int32_t>(sizeof(CoreSprite*));

// Images each kept-open file must hold (the highest image the game draws
// from it, plus one).
constexpr int32_t kCursorImages = 1726;
constexpr int32_t kNovaImages = 1890;
constexpr int32_t kFlashImages = 2250;
constexpr int32_t kRackImages = 27;
constexpr int32_t kMenuFontImages = 186;
// The start-up itself reads interface images up to 175 (the communication box).
constexpr int32_t kIFaceImages = 176;

constexpr int32_t kFirstCancelImage = 1242;
constexpr int32_t kCancelImages = 34;
constexpr int32_t kCursorSetImages = 46;
constexpr int32_t kFlashFrames = 10;

uint8_t* NextFree() { return spriteareas[gSpriteAreaCount]; }

int64_t Align8(int64_t n) { return (n + 7) & ~int64_t{7}; }

// The next piece of a layout: 16 bytes behind the end of the last one, kept
// 8-byte aligned.
int64_t NextPiece(int64_t end) { return (end + 16) & ~int64_t{7}; }

bool SaveAreaFits(const CoreSprite* s, int64_t room) {
    return int64_t{s->width()} * s->height() <= room;
}

// Loads images first..last of a sprite file (index already loaded) as a set
// at `at`: the pointers, then the records. *used receives its bytes.
int32_t LoadSetAt(int32_t sid, int32_t first, int32_t last, uint8_t* at, int64_t room, int32_t* used) {
    *used = 0;
    const int64_t pointers = int64_t{last - first + 1} * kPtr;
    if (pointers > room) return 0;
    int32_t records = 0;
    const int32_t result = SpriteFileBlockLoad(
        sid, first, last, reinterpret_cast<CoreSprite*>(at + pointers),
        reinterpret_cast<CoreSprite**>(at), &records, static_cast<int32_t>(room - pointers));
    if (result == 1) *used = static_cast<int32_t>(pointers + records);
    return result;
}

// Opens a sprite file and reads its index into the scratch memory.
int32_t OpenWithIndex(const char* name, int32_t* sid, int32_t* count) {
    *count = 0;
    int32_t result = OpenLxdSprFile(name, sid, count, 0);
    if (!result) return result;
    int32_t indexSize = 0;
    result = SpriteFileLoadIndex(*sid, reinterpret_cast<uint32_t*>(gGeneralArea), &indexSize,
                                 static_cast<int32_t>(kGeneralAreaSize));
    if (result != 1) SpriteFileClose(*sid);
    return result;
}

// A set of images first..last of a file loaded once; the file is closed
// afterwards. `extra` bytes behind the records are taken too (a save area).
int32_t LoadWholeSet(const char* name, int32_t first, int32_t last, int32_t needImages,
                     CoreSprite*** field, int32_t* numImages = nullptr,
                     int64_t (*extra)(CoreSprite** set, int32_t n) = nullptr,
                     void (*place)(CoreSprite** set, int32_t n, uint8_t* area) = nullptr) {
    int32_t sid = 0, count = 0;
    int32_t result = OpenWithIndex(name, &sid, &count);
    if (result != 1) return result;
    if (last < 0) last = count - 1;
    if (count < needImages || last < first) {
        SpriteFileClose(sid);
        return 0;
    }
    uint8_t* start = NextFree();
    const int64_t room = SpriteAreaRemaining();
    int32_t used = 0;
    result = LoadSetAt(sid, first, last, start, room, &used);
    SpriteFileClose(sid);
    if (result != 1) return result;
    CoreSprite** set = reinterpret_cast<CoreSprite**>(start);
    const int32_t n = last - first + 1;
    int64_t total = used;
    if (extra) {
        const int64_t more = extra(set, n);
        if (more < 0 || total + more > room) return 0;
        if (place) place(set, n, start + total);
        total += more;
    }
    SpriteAreaCarve(static_cast<int32_t>(total));
    *field = set;
    if (numImages) *numImages = n;
    return 1;
}

Rect SpriteRect(const CoreSprite* s) {
    Rect r;
    SetCoreRect(&r, s->x(), s->y(), static_cast<int16_t>(s->x() + s->width()),
                static_cast<int16_t>(s->y() + s->height()));
    return r;
}

// Fonts back to back, each record 8-byte aligned. fonts[i] is set as each
// loads when eager, else only when all have loaded.
int32_t LoadFontsBackToBack(const char* const* names, AFont** const* fields, int32_t n, bool eager) {
    uint8_t* const start = NextFree();
    const int64_t room = SpriteAreaRemaining();
    int64_t at = 0;
    AFont* loaded[6] = {};
    for (int32_t i = 0; i < n; ++i) {
        if (at > room) return 0;
        AFont* font = reinterpret_cast<AFont*>(start + at);
        int32_t used = 0;
        const int32_t result = LoadLxdFont(names[i], font, &used, 0, static_cast<int32_t>(room - at));
        if (result != 1) return result;
        // A font that lacks a character the game draws would leave it out of
        // names and messages (a font without glyphs would draw nothing).
        if (!LxdFontCoversGameText(font)) return 0;
        loaded[i] = font;
        if (eager) *fields[i] = font;
        at = Align8(at + used);
    }
    SpriteAreaCarve(static_cast<int32_t>(std::min(at, room)));
    for (int32_t i = 0; i < n; ++i) *fields[i] = loaded[i];
    return 1;
}

}  // namespace

int32_t LoadTileFile() {
    BoardTileInfo& t = gLexidome.brdTiles;
    int32_t fh = 0;
    int32_t result = OpenLxdFile("BRDTILES.SPR", &fh, 1, 0);
    if (!result) return result;
    // Tiles are read from the file at random all game long: a file without
    // all its records is refused now rather than drawing nothing later.
    int32_t size = 0;
    GetCoreFileSize(fh, &size);
    const int64_t need = 14 * int64_t{kPtr} + 14 * int64_t{kLxdBrdTileRecordSize};
    // Every record the game may read is checked now too: one damaged head
    // would otherwise show as a tile that is never drawn.
    if (size < kLxdBrdTileRecords * kLxdBrdTileRecordSize || need > SpriteAreaRemaining() ||
        !LxdBrdTileRecordsSound(fh)) {
        CloseCoreFile(fh);
        return 0;
    }
    uint8_t* start = SpriteAreaCarve(static_cast<int32_t>(need));
    t.brdTilesFileID = fh;
    t.brdTileSet = reinterpret_cast<CoreSprite**>(start);
    t.brdTileSprites = start + 14 * kPtr;
    for (int32_t k = 0; k < 14; ++k)
        t.brdTileSet[k] = reinterpret_cast<CoreSprite*>(t.brdTileSprites + k * kLxdBrdTileRecordSize);
    for (int32_t e = 0; e < 7; ++e) {
        t.tileSet[e] = -1;
        t.tileTickCount[e] = 0;
    }
    Rect& g = gLexidome.gridRect;
    g.left = gLexidome.gridVBottom[0].x;
    g.top = gLexidome.gridH[0].y;
    g.right = gLexidome.gridVBottom[15].x;
    g.bottom = gLexidome.gridH[15].y;
    gLexidome.gridApproxWidth = (g.right - g.left) / 15;
    gLexidome.gridApproxHeight = (g.bottom - g.top) / 15;
    return 1;
}

int32_t LoadIFaceSprites() {
    const int32_t result = LoadWholeSet("IFACEPC.SPR", 0, -1, kIFaceImages, &gLexidome.iFaceSprites,
                                        &gLexidome.numIFaceSprites);
    if (result != 1) return result;
    CoreSprite** s = gLexidome.iFaceSprites;
    const Rect bar = SpriteRect(s[54]);
    SetCoreRect(&gLexidome.menuBarRect, 0, 0, bar.right, bar.bottom);
    gLexidome.playRect = SpriteRect(s[10]);
    gLexidome.shuffleRect = SpriteRect(s[7]);
    return 1;
}

int32_t LoadRackTiles() {
    const int32_t result = LoadWholeSet("RACK.SPR", 0, kRackImages - 1, kRackImages,
                                        &gLexidome.rackSprites);
    if (result != 1) return result;
    const CoreSprite* s0 = gLexidome.rackSprites[0];
    for (int32_t i = 0; i < 7; ++i) {
        const int16_t left = static_cast<int16_t>(174 + 42 * i);
        SetCoreRect(&gLexidome.rackPositions[i], left, 418, static_cast<int16_t>(left + s0->width()),
                    static_cast<int16_t>(418 + s0->height()));
    }
    SetCoreRect(&gLexidome.rackRect, gLexidome.rackPositions[0].left, gLexidome.rackPositions[0].top,
                gLexidome.rackPositions[6].right, gLexidome.rackPositions[6].bottom);
    return 1;
}

int32_t LoadCursorTiles() {
    CursorInfo& c = gLexidome.cursorData;
    int32_t sid = 0, count = 0;
    int32_t result = OpenLxdSprFile("CURTILES.SPR", &sid, &count, 0);
    if (!result) return result;
    uint8_t* const start = NextFree();
    const int64_t room = SpriteAreaRemaining();
    auto fail = [&](int32_t r) {
        SpriteFileClose(sid);
        return r;
    };
    if (count < kCursorImages) return fail(0);
    int32_t indexSize = 0;
    result = SpriteFileLoadIndex(sid, reinterpret_cast<uint32_t*>(start), &indexSize,
                                 static_cast<int32_t>(std::min<int64_t>(room, INT32_MAX)));
    if (result != 1) return fail(result);

    const int64_t cancelAt = NextPiece(indexSize);
    if (cancelAt > room) return fail(0);
    CoreSprite* cancel[kCancelImages];
    int32_t cancelBytes = 0;
    result = SpriteFileBlockLoad(sid, kFirstCancelImage, kFirstCancelImage + kCancelImages - 1,
                                 reinterpret_cast<CoreSprite*>(start + cancelAt), cancel, &cancelBytes,
                                 static_cast<int32_t>(room - cancelAt));
    if (result != 1) return fail(result);

    const int64_t saveAt = NextPiece(cancelAt + cancelBytes);
    const int64_t keyAt = NextPiece(saveAt + kLxdCursorSaveSize);
    const int64_t keySaveAt = NextPiece(keyAt + kLxdCursorSaveSize);
    const int64_t setAt = NextPiece(keySaveAt + kLxdCursorSaveSize);
    const int64_t end = setAt + kLxdCursorSetSize;
    if (end > room) return fail(0);
    for (CoreSprite* s : cancel)
        if (!SaveAreaFits(s, kLxdCursorSaveSize)) return fail(0);

    SpriteAreaCarve(static_cast<int32_t>(end));
    c.fileID = sid;
    c.offsetList = reinterpret_cast<uint32_t*>(start);
    c.spriteSaveArea = start + saveAt;
    c.keySprite = reinterpret_cast<CoreSprite*>(start + keyAt);
    c.keySpriteSaveArea = start + keySaveAt;
    c.cursorSpriteArea = start + setAt;
    for (int32_t i = 0; i < kCancelImages; ++i) {
        c.cancelSprites[i] = cancel[i];
        cancel[i]->SetSaveArea(c.spriteSaveArea);
    }
    for (CoreSprite*& s : c.cursorSprites) s = nullptr;
    c.cursorSet = 45;
    c.keySpriteSet = -1;
    c.keyX = c.keyY = c.oldKeyX = c.oldKeyY = -1;
    c.down = 0;
    return 1;
}

int32_t LoadHiliteTiles() {
    return LoadWholeSet(
        "HILITE.SPR", 0, -1, 1, &gLexidome.hiliteSprites, &gLexidome.numHiliteSprites,
        [](CoreSprite** set, int32_t n) {
            int64_t w = 0, h = 0;
            for (int32_t i = 0; i < n; ++i) {
                w = std::max<int64_t>(w, set[i]->width());
                h = std::max<int64_t>(h, set[i]->height());
            }
            return w * h;
        },
        [](CoreSprite** set, int32_t n, uint8_t* area) {
            for (int32_t i = 0; i < n; ++i) set[i]->SetSaveArea(area);
        });
}

int32_t LoadMenuFonts() {
    return LoadWholeSet("MENUFONT.SPR", 0, kMenuFontImages - 1, kMenuFontImages,
                        &gLexidome.menuFontSprites);
}

namespace {

// A file kept open with its index in the sprite memory and `areaBytes` of
// room behind the index. *index and *area receive where they lie.
int32_t LoadKeptOpen(const char* name, int32_t needImages, int64_t areaBytes, int32_t* sid,
                     uint32_t** index, uint8_t** area) {
    int32_t count = 0;
    int32_t result = OpenLxdSprFile(name, sid, &count, 0);
    if (!result) return result;
    uint8_t* const start = NextFree();
    const int64_t room = SpriteAreaRemaining();
    int32_t indexSize = 0;
    result = count < needImages
                 ? 0
                 : SpriteFileLoadIndex(*sid, reinterpret_cast<uint32_t*>(start), &indexSize,
                                       static_cast<int32_t>(std::min<int64_t>(room, INT32_MAX)));
    if (result == 1 && Align8(indexSize) + areaBytes > room) result = 0;
    if (result != 1) {
        SpriteFileClose(*sid);
        return result;
    }
    SpriteAreaCarve(static_cast<int32_t>(Align8(indexSize) + areaBytes));
    *index = reinterpret_cast<uint32_t*>(start);
    *area = start + Align8(indexSize);
    return 1;
}

}  // namespace

int32_t LoadRackNovaFile() {
    RackNovaInfo& n = gLexidome.rackNova;
    int32_t sid = 0;
    uint32_t* index = nullptr;
    uint8_t* area = nullptr;
    const int32_t result = LoadKeptOpen("NOVA.SPR", kNovaImages, kLxdRackNovaSize, &sid, &index, &area);
    if (result != 1) return result;
    n.fileID = sid;
    n.offsetList = index;
    n.sprites = reinterpret_cast<CoreSprite**>(area);
    n.tileSet = -1;
    n.numBackLog = 0;
    return 1;
}

int32_t LoadFlashFile() {
    FlashInfo& f = gLexidome.flashData;
    int32_t sid = 0;
    uint32_t* index = nullptr;
    uint8_t* area = nullptr;
    const int32_t result = LoadKeptOpen("FLASH.SPR", kFlashImages, 7 * int64_t{kLxdFlashAreaSize}, &sid,
                                        &index, &area);
    if (result != 1) return result;
    f.fileID = sid;
    f.offsetList = index;
    for (int32_t i = 0; i < 7; ++i) f.spriteAreas[i] = area + i * kLxdFlashAreaSize;
    f.numFlashes = 0;
    for (auto& frames : f.sprites)
        for (CoreSprite*& s : frames) s = nullptr;
    return 1;
}

int32_t LoadTextEntryFonts() {
    static const char* const names[3] = {"ENTRFNT1.FNT", "ENTRFNT2.FNT", "ENTRFNT3.FNT"};
    AFont** const fields[3] = {&gLexidome.text1Entry12, &gLexidome.text2Entry12,
                               &gLexidome.text3Entry12};
    return LoadFontsBackToBack(names, fields, 3, true);
}

int32_t LoadPBoxFonts() {
    static const char* const names[6] = {"pbfnt14.fnt",  "pbfnt12.fnt", "pbdfnt14.fnt",
                                         "pbdfnt12.fnt", "pbfnt10.fnt", "pbdfnt10.fnt"};
    AFont** const fields[6] = {&gLexidome.pBoxFont14,    &gLexidome.pBoxFont12,
                               &gLexidome.pBoxDimFont14, &gLexidome.pBoxDimFont12,
                               &gLexidome.pBoxFont10,    &gLexidome.pBoxDimFont10};
    for (AFont** f : fields) *f = nullptr;
    return LoadFontsBackToBack(names, fields, 6, false);
}

int32_t LoadLexidomeBoard() {
    // The options loader keeps the background in range; a bad value shows
    // the first picture rather than reading past the table.
    int32_t which = gGameOptions.whichBackground;
    if (which < 0 || which > 4) which = 0;
    int32_t result = LoadLxdPCX(gLxdFileStrings[which], &pristine, gGeneralArea, 0);
    // A background whose picture is gone gives way to the first one rather
    // than leaving a black board.
    if (!result && which != 0) result = LoadLxdPCX(gLxdFileStrings[0], &pristine, gGeneralArea, 0);
    if (result) Blit(&pristine, &work, &gLexidome.gameRect, &gLexidome.gameRect);
    return result;
}

int32_t LoadACursorTile(int32_t tileSet) {
    CursorInfo& c = gLexidome.cursorData;
    if (tileSet < 0 || tileSet > 26) return 0;
    if (tileSet == c.cursorSet) return 1;
    CoreSprite* set[kCursorSetImages];
    int32_t size = 0;
    const int32_t first = tileSet * kCursorSetImages;
    const int32_t result = SpriteFileBlockLoad(c.fileID, first, first + kCursorSetImages - 1,
                                               reinterpret_cast<CoreSprite*>(c.cursorSpriteArea), set,
                                               &size, kLxdCursorSetSize);
    if (result != 1) {
        c.cursorSet = 45;  // the area no longer holds the old set
        return result;
    }
    for (CoreSprite* s : set) {
        if (!SaveAreaFits(s, kLxdCursorSaveSize)) {
            c.cursorSet = 45;
            return 0;
        }
    }
    for (int32_t k = 0; k < kCursorSetImages; ++k) {
        c.cursorSprites[k] = set[k];
        set[k]->SetSaveArea(c.spriteSaveArea);
    }
    c.cursorSet = tileSet;
    return 1;
}

int32_t LoadAKeySprite() {
    CursorInfo& c = gLexidome.cursorData;
    if (c.keyX < 0 || c.keyX > 14 || c.keyY < 0 || c.keyY > 14) return 0;
    const int32_t number = c.keyX + 15 * c.keyY + (c.down ? 1276 : 1501);
    if (number == c.keySpriteSet) return 1;
    // The number is kept only once the image is in memory, so a failed load
    // is never taken for a loaded image.
    c.keySpriteSet = -1;
    int32_t size = 0;
    const int32_t result = SpriteFileSpriteLoad(c.fileID, number, c.keySprite, &size,
                                                kLxdCursorSaveSize);
    if (result != 1) return result;
    if (!SaveAreaFits(c.keySprite, kLxdCursorSaveSize)) return 0;
    c.keySprite->SetSaveArea(c.keySpriteSaveArea);
    c.keySpriteSet = number;
    return 1;
}

int32_t LoadFlashes() {
    FlashInfo& f = gLexidome.flashData;
    f.numFlashes = std::clamp(gLexidome.morphTiles.numTilesToMorph, 0, 7);
    int32_t result = 1;
    for (int32_t i = 0; i < f.numFlashes && result == 1; ++i) {
        const int32_t x = gLexidome.tilesPlayedX[i], y = gLexidome.tilesPlayedY[i];
        f.flashX[i] = x;
        f.flashY[i] = y;
        if (x < 0 || x > 14 || y < 0 || y > 14) {
            result = 0;
            break;
        }
        const int32_t s = 150 * y + 10 * x;
        int32_t size = 0;
        result = SpriteFileBlockLoad(f.fileID, s, s + kFlashFrames - 1,
                                     reinterpret_cast<CoreSprite*>(f.spriteAreas[i]), f.sprites[i],
                                     &size, kLxdFlashAreaSize);
    }
    return result;
}
