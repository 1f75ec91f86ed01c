/*
 * Maps points on the play screen to board squares, rack slots and player boxes, and supplies the
 * tile image drawn for a letter on a square. Grid lines are read from a text file, checked as a
 * whole and handed to the caller; ComputeGridRect then derives from the lines in gLexidome the
 * rectangle and average cell sizes on which the point searches depend. Rack and box rectangles
 * depend on sprite sizes, so they are set once the sprites are known. Tile images come from a file
 * that stays open, through a small cache that must be initialised before GetTile gives anything.
 * Nearly all results live in gLexidome, which the functions share.
 */
#include "lxdsrc/lxdboard.h"

#include <cstring>
#include <vector>

#include "core/coreprot.h"
#include "core/corevars.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"


namespace {

// The general scratch buffer's size: a grid file must fit in it.
constexpr int32_t kGridFileMax = 307200;

// Seven cache entries of two records each, 16128 bytes. The record size is a multiple of 8, so
// each record keeps the alignment of the array when it is used as a CoreSprite.
alignas(8) uint8_t sOwnRecords[14 * kBrdTileRecordSize];
CoreSprite* sOwnPointers[14];

// One number as "%3hd" reads it: white space skipped, then at most three
// characters of an optional sign and digits. 0 when no digit was read.
int32_t ScanNumber(const char* text, int32_t size, int32_t* at, int16_t* value) {
    // The sign uses up one of the three characters: "-123" gives -12 and leaves the 3 for the next
    // call, while "1234" gives 123 and leaves the 4. Results therefore stay within -99 to 999 and
    // fit an int16_t.
    int32_t i = *at;
    while (i < size && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                        text[i] == '\f' || text[i] == '\v'))
        ++i;
    int32_t used = 0;
    int32_t sign = 1;
    if (i < size && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') sign = -1;
        ++i;
        ++used;
    }
    int32_t v = 0, digits = 0;
    while (i < size && used < 3 && text[i] >= '0' && text[i] <= '9') {
        v = v * 10 + (text[i] - '0');
        ++i;
        ++used;
        ++digits;
    }
    *at = i;
    // The position has already moved past the white space and any sign, but the value is left as
    // the caller had it.
    if (digits == 0) return 0;
    *value = static_cast<int16_t>(sign * v);
    return 1;
}

}  // namespace

int32_t ParseGridText(const char* text, int32_t size, Ppoint* gridH, Ppoint* gridVTop,
                      Ppoint* gridVBottom) {
    int32_t at = 0;
    for (int32_t i = 0; i < 16; ++i) {
        while (at < size && text[at] != 'G') ++at;
        if (at >= size) return 0;
        ++at;
        int16_t* fields[6] = {&gridH[i].x,    &gridH[i].y,       &gridVTop[i].x,
                              &gridVTop[i].y, &gridVBottom[i].x, &gridVBottom[i].y};
        // A number that cannot be read leaves it and the rest of its record.
        for (int16_t* f : fields)
            if (!ScanNumber(text, size, &at, f)) break;
    }
    return 1;
}

int32_t LxdGridIsSound(const Ppoint* gridH, const Ppoint* gridVTop, const Ppoint* gridVBottom) {
    auto onScreen = [](const Ppoint& p) { return p.x >= 0 && p.x < 640 && p.y >= 0 && p.y < 480; };
    for (int32_t i = 0; i < 16; ++i) {
        // Only the y of a horizontal line is used.
        if (gridH[i].y < 0 || gridH[i].y >= 480 || !onScreen(gridVTop[i]) || !onScreen(gridVBottom[i]))
            return 0;
        // ComputeHalfSpaceSign answers 1 for the right side only while the first point lies above
        // the second, so a line running upwards would turn the column search round.
        if (gridVTop[i].y >= gridVBottom[i].y) return 0;
        // Strictly rising lines let the searches step one line at a time towards the point. The
        // columns are compared at both ends because the lines may slant and could otherwise cross
        // between them.
        if (i > 0 && (gridH[i].y <= gridH[i - 1].y || gridVTop[i].x <= gridVTop[i - 1].x ||
                      gridVBottom[i].x <= gridVBottom[i - 1].x))
            return 0;
    }
    // A grid whose cells come out 0 wide or high cannot be searched.
    return (gridVBottom[15].x - gridVBottom[0].x) / 15 > 0 && (gridH[15].y - gridH[0].y) / 15 > 0;
}

// The left and right edges come from the bottom ends of the outer vertical lines. The cell sizes
// are whole-number averages: a span of 14 pixels gives 0 and is unusable, 15 gives 1.
int32_t ComputeGridRect() {
    LexidomeGlobals& g = gLexidome;
    g.gridRect.left = g.gridVBottom[0].x;
    g.gridRect.top = g.gridH[0].y;
    g.gridRect.right = g.gridVBottom[15].x;
    g.gridRect.bottom = g.gridH[15].y;
    g.gridApproxWidth = (g.gridRect.right - g.gridRect.left) / 15;
    g.gridApproxHeight = (g.gridRect.bottom - g.gridRect.top) / 15;
    return g.gridApproxWidth > 0 && g.gridApproxHeight > 0;
}

// Returns 1 only after the whole grid has been read and accepted; on any failure the caller's
// three arrays are unchanged. The derived rectangle is not touched here, so ComputeGridRect has to
// follow once the lines are in gLexidome.
int32_t ReadGridFile(Ppoint* gridH, Ppoint* gridVTop, Ppoint* gridVBottom) {
    int32_t fileID = 0;
    if (!OpenLxdFile("GRID.TXT", &fileID, 1, 0)) return 0;
    int32_t size = 0;
    if (!GetCoreFileSize(fileID, &size) || size <= 0 || size > kGridFileMax) {
        CloseCoreFile(fileID);
        return 0;
    }
    std::vector<char> text(static_cast<size_t>(size));
    int32_t count = size;
    int16_t ok = ReadFromCoreFile(fileID, text.data(), &count);
    CloseCoreFile(fileID);
    if (!ok || count != size) return 0;
    // Parsing works on copies that start with the caller's values, because ParseGridText leaves
    // unreadable fields alone. Such a field keeps its former value, and the soundness check then
    // judges the mixture.
    Ppoint h[16], top[16], bottom[16];
    std::memcpy(h, gridH, sizeof h);
    std::memcpy(top, gridVTop, sizeof top);
    std::memcpy(bottom, gridVBottom, sizeof bottom);
    if (!ParseGridText(text.data(), size, h, top, bottom)) return 0;
    if (!LxdGridIsSound(h, top, bottom)) return 0;
    std::memcpy(gridH, h, sizeof h);
    std::memcpy(gridVTop, top, sizeof top);
    std::memcpy(gridVBottom, bottom, sizeof bottom);
    return 1;
}

// Tells on which side of the line from lp1 to lp2 the point lies, by the sign of a cross product.
// With lp1 above lp2, 1 means to the right or on the line. For the line (100,0) to (90,10) and the
// point (96,5), v is -4 * 10 + 5 * 10 = 10, so the answer is 1: at that height the line is at x
// 95.
int32_t ComputeHalfSpaceSign(Ppoint lp1, Ppoint lp2, Ppoint pt) {
    int32_t v = (int32_t(pt.x) - lp1.x) * (int32_t(lp2.y) - lp1.y) +
                (int32_t(pt.y) - lp1.y) * (int32_t(lp1.x) - lp2.x);
    return v >= 0 ? 1 : 0;
}

// Finds the column by guessing from the average width, then walking along the lines until the
// point lies between two neighbours. The guess can be off because the lines slant and the cells
// differ in width. Gives -1 outside the outer lines or before ComputeGridRect has set a width.
int32_t CalcXLxdGridPos(Ppoint pt) {
    const LexidomeGlobals& g = gLexidome;
    if (g.gridApproxWidth <= 0) return -1;
    int32_t i = (pt.x - g.gridRect.left) / g.gridApproxWidth;
    // The guess indexes sixteen lines, so it is held to 0..15; a point left of the rectangle gives
    // a negative one.
    if (i < 0) i = 0;
    if (i > 15) i = 15;
    for (;;) {
        if (ComputeHalfSpaceSign(g.gridVTop[i], g.gridVBottom[i], pt)) {
            if (i == 15) return -1;
            if (!ComputeHalfSpaceSign(g.gridVTop[i + 1], g.gridVBottom[i + 1], pt)) return i;
            ++i;
        } else {
            --i;
            if (i < 0) return -1;
        }
    }
}

// Same guess and walk as for columns, but horizontal lines need only their y compared. A point
// exactly on an inner line goes to the row above or below it, depending on which one the guess
// starts from.
int32_t CalcYLxdGridPos(Ppoint pt) {
    const LexidomeGlobals& g = gLexidome;
    if (g.gridApproxHeight <= 0) return -1;
    int32_t i = (pt.y - g.gridRect.top) / g.gridApproxHeight;
    if (i < 0) i = 0;
    if (i > 15) i = 15;
    for (;;) {
        if (g.gridH[i].y > pt.y) {
            --i;
            if (i < 0) return -1;
        } else {
            if (i == 15) return -1;
            if (g.gridH[i + 1].y >= pt.y) return i;
            ++i;
        }
    }
}

int32_t GetLxdBoardPos(Ppoint pt, int32_t* boardX, int32_t* boardY) {
    const Rect& r = gLexidome.gridRect;
    // The grid rectangle's right and bottom edges belong to it here.
    *boardX = (pt.x >= r.left && pt.x <= r.right) ? CalcXLxdGridPos(pt) : -1;
    *boardY = (pt.y >= r.top && pt.y <= r.bottom) ? CalcYLxdGridPos(pt) : -1;
    // Both outputs are written in every case, so after a 0 one of them may still hold a valid
    // column or row.
    return *boardX != -1 && *boardY != -1;
}

// Left edges run from 174 in steps of 42 to 426 for the seventh slot. The rack rectangle spans the
// first slot's left edge to the last one's right edge, including any gaps between slots.
void SetLxdRackPositions(int16_t slotWidth, int16_t slotHeight) {
    for (int32_t i = 0; i < 7; ++i) {
        int16_t left = static_cast<int16_t>(174 + 42 * i);
        SetCoreRect(&gLexidome.rackPositions[i], left, 418, static_cast<int16_t>(left + slotWidth),
                    static_cast<int16_t>(418 + slotHeight));
    }
    gLexidome.rackRect = {gLexidome.rackPositions[0].left, gLexidome.rackPositions[0].top,
                          gLexidome.rackPositions[6].right, gLexidome.rackPositions[6].bottom};
}

// The rack rectangle is a quick first test. A point in a gap passes it but matches no slot, which
// gives 0 and leaves rackPos unwritten.
int32_t GetLxdRackPos(Ppoint pt, int32_t* rackPos) {
    if (!PointInRect(&pt, &gLexidome.rackRect)) return 0;
    for (int32_t i = 0; i < 7; ++i) {
        if (PointInRect(&pt, &gLexidome.rackPositions[i])) {
            *rackPos = i;
            return 1;
        }
    }
    return 0;
}

namespace {}  // namespace

Ppoint LxdPlayerBoxSize() {
    const LexidomeGlobals& g = gLexidome;
    if (!g.iFaceSprites || g.numIFaceSprites <= 16 || !g.iFaceSprites[16]) return {0, 0};
    return {g.iFaceSprites[16]->width(), g.iFaceSprites[16]->height()};
}

namespace {

// Sets all four anchors and rectangles whatever the number of seats. Unused seats sit at 0, 0 with
// a full-size rectangle, not an empty one. While the box sprite is not loaded the size is 0, 0, so
// the layout must be set again after loading.
void SetBoxes(const Ppoint (&anchors)[4]) {
    const Ppoint size = LxdPlayerBoxSize();
    for (int32_t i = 0; i < 4; ++i) gLexidome.players[i].boxAnchor = anchors[i];
    for (int32_t i = 0; i < 4; ++i) {
        const Ppoint& a = gLexidome.players[i].boxAnchor;
        SetCoreRect(&gLexidome.playerBoxRects[i], a.x, a.y, static_cast<int16_t>(a.x + size.x),
                    static_cast<int16_t>(a.y + size.y));
    }
}

}  // namespace

void SetPlayerBoxes1() { SetBoxes({{30, 40}, {0, 0}, {0, 0}, {0, 0}}); }
void SetPlayerBoxes2() { SetBoxes({{30, 40}, {513, 40}, {0, 0}, {0, 0}}); }
void SetPlayerBoxes3() { SetBoxes({{20, 20}, {524, 40}, {20, 70}, {0, 0}}); }
void SetPlayerBoxes4() { SetBoxes({{20, 20}, {524, 20}, {20, 70}, {524, 70}}); }

void SetPlayerBoxesFor(int32_t numPlayers) {
    switch (numPlayers) {
        case 2: SetPlayerBoxes2(); break;
        case 3: SetPlayerBoxes3(); break;
        case 4: SetPlayerBoxes4(); break;
        default: SetPlayerBoxes1(); break;
    }
}

// Copies the box area from the pristine picture back into the work picture, and to the display
// only when show is set. A caller that passes 0 can draw new contents first and show both
// together.
void ClearPlayerBox(int32_t which, int32_t show) {
    if (which < 0 || which > 3) return;
    const Rect& r = gLexidome.playerBoxRects[which];
    Blit(&pristine, &work, &r, &r);
    if (show) BlitToDisplay(&work, &r, r.left, r.top);
}

// Where rectangles overlap, the lowest index wins; -1 means none holds the point.
int32_t FindPtInRects(Ppoint pt, const Rect* rects, int32_t howManyRects) {
    for (int32_t i = 0; i < howManyRects; ++i)
        if (PointInRect(&pt, &rects[i])) return i;
    return -1;
}

// Entry e owns records 2e (wood) and 2e + 1 (stone). They must lie next to each other because
// GetTile fills both with one read. The file is read on demand later, so it has to stay open.
void InitBoardTileCache(int32_t fileID) {
    BoardTileInfo& b = gLexidome.brdTiles;
    b.brdTilesFileID = fileID;
    uint8_t* mem = sOwnRecords;
    b.brdTileSprites = mem;
    b.brdTileSet = sOwnPointers;
    for (int32_t k = 0; k < 14; ++k)
        b.brdTileSet[k] = reinterpret_cast<CoreSprite*>(mem + k * kBrdTileRecordSize);
    ClearBoardTileCache();
}

void ClearBoardTileCache() {
    for (int32_t e = 0; e < 7; ++e) {
        gLexidome.brdTiles.tileSet[e] = -1;
        gLexidome.brdTiles.tileTickCount[e] = 0;
    }
}

namespace {}  // namespace

// A record is used only when its codes lie inside the record and its image
// inside the game area, because the depth-tested blits do not clip.
bool LxdBrdTileRecordUsable(CoreSprite* s) {
    // The bytes just read from the file would otherwise stand where the sprite keeps pointers.
    s->Put32(CoreSprite::kBaseSlot, 0);
    s->Put32(CoreSprite::kSaveSlot, 0);
    if (s->dataSize() < 0 || s->dataSize() > kBrdTileMaxCodes) return false;
    if (!SpriteCheckCodes(s)) return false;
    return s->x() >= 0 && s->y() >= 0 && s->x() + s->width() <= 640 && s->y() + s->height() <= 480;
}

int32_t LxdBrdTileRecordsSound(int32_t fileID) {
    // One tile set at a time: 225 squares, a wood and a stone record each.
    constexpr int32_t kSetRecords = 450;
    std::vector<uint8_t> set(static_cast<size_t>(kSetRecords) * kBrdTileRecordSize);
    for (int32_t blank = 0; blank < 2; ++blank) {
        // A blank is never shown as a blank standing for a blank.
        for (int32_t tileSet = 0; tileSet < (blank ? 26 : 27); ++tileSet) {
            // A set takes 450 records, so the letter with index 25 played as a blank starts at
            // 12150 + 25 * 450 = 23400.
            const int32_t first = (blank ? kBrdTileBlankBase : 0) + tileSet * kSetRecords;
            int32_t count = static_cast<int32_t>(set.size());
            if (!SetCoreFilePosition(fileID, first * kBrdTileRecordSize, 1) ||
                !ReadFromCoreFile(fileID, reinterpret_cast<char*>(set.data()), &count) ||
                count != static_cast<int32_t>(set.size()))
                return 0;
            for (int32_t k = 0; k < kSetRecords; ++k)
                if (!LxdBrdTileRecordUsable(reinterpret_cast<CoreSprite*>(
                        set.data() + static_cast<size_t>(k) * kBrdTileRecordSize)))
                    return 0;
        }
    }
    return 1;
}

// Gives the wood or stone image of a letter on a square, or null for bad arguments, an unset cache
// or a failed read. Both images are cached together, so isStone is not part of the match. The
// sprite lies in the cache itself, so a later call for another tile may overwrite it.
CoreSprite* GetTile(int32_t boardX, int32_t boardY, int32_t tileSet, int32_t isStone,
                    int32_t wasABlank) {
    if (tileSet < 0 || tileSet > 26) return nullptr;
    if (boardX < 0 || boardX > 14 || boardY < 0 || boardY > 14) return nullptr;
    BoardTileInfo& b = gLexidome.brdTiles;
    if (!b.brdTileSet || !b.brdTileSet[0]) return nullptr;
    int32_t blank = wasABlank ? 1 : 0;
    int32_t chosen = -1, oldest = 0;
    bool hit = false;
    for (int32_t e = 0; e < 7; ++e) {
        // An empty entry ends the search and is used before any filled one is replaced.
        if (b.tileSet[e] == -1) {
            chosen = e;
            break;
        }
        if (b.tileSet[e] == tileSet && b.boardX[e] == boardX && b.boardY[e] == boardY &&
            b.wasABlank[e] == blank) {
            chosen = e;
            hit = true;
            break;
        }
        if (b.tileTickCount[e] < b.tileTickCount[oldest]) oldest = e;
    }
    if (chosen < 0) chosen = oldest;
    // The key is written and the tick renewed on a hit as well, so that replacement drops the
    // entry unused for longest.
    b.tileSet[chosen] = tileSet;
    b.boardX[chosen] = boardX;
    b.boardY[chosen] = boardY;
    b.wasABlank[chosen] = blank;
    b.tileTickCount[chosen] = gLexidome.lxdTicks;
    CoreSprite* wood = b.brdTileSet[2 * chosen];
    CoreSprite* stone = b.brdTileSet[2 * chosen + 1];
    if (!hit) {
        // Records run by set, row, column, then wood before stone. Set 2 at column 7, row 7 gives
        // 900 + 210 + 14 = 1124, and its stone record is 1125.
        int32_t record = (blank ? kBrdTileBlankBase : 0) + tileSet * 450 + boardY * 30 + boardX * 2;
        int32_t count = 2 * kBrdTileRecordSize;
        // The read into wood runs on into the stone record behind it. The order matters: the
        // records may be examined only after the full count has arrived.
        bool ok = SetCoreFilePosition(b.brdTilesFileID, record * kBrdTileRecordSize, 1) &&
                  ReadFromCoreFile(b.brdTilesFileID, reinterpret_cast<char*>(wood), &count) &&
                  count == 2 * kBrdTileRecordSize && LxdBrdTileRecordUsable(wood) &&
                  LxdBrdTileRecordUsable(stone);
        if (!ok) {
            // An entry whose read failed must not count as a hit later.
            b.tileSet[chosen] = -1;
            b.tileTickCount[chosen] = 0;
            return nullptr;
        }
    }
    return isStone ? stone : wood;
}
