// Board geometry from a grid file, rack slots, player boxes, rectangle hits
// and the board tile cache.
#include <gtest/gtest.h>

#include <string>

#include "core/coreprot.h"
#include "fake/fakeplatform.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/public.h"
#include "tests/lxdsrc/lxdtestutil.h"
#include "tests/lxdsrc/playfixture.h"
#include "lxdworld.h"

namespace {

class BoardGeometry : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        FreshRecord();
        fake.files.Put("GRID.TXT", kTestGridText);
        ASSERT_EQ(ReadGridFile(gLexidome.gridH, gLexidome.gridVTop, gLexidome.gridVBottom), 1);
        ASSERT_EQ(ComputeGridRect(), 1);
    }
    // Where vertical line i crosses horizontal line j.
    static double CrossX(int i, int j) {
        const Ppoint t = gLexidome.gridVTop[i], b = gLexidome.gridVBottom[i];
        double y = gLexidome.gridH[j].y;
        return t.x + (b.x - t.x) * (y - t.y) / double(b.y - t.y);
    }
    FakePlatform fake;
};

TEST_F(BoardGeometry, GridRectangleAndCellSizes) {
    EXPECT_EQ(gLexidome.gridRect.left, 120);
    EXPECT_EQ(gLexidome.gridRect.top, 64);
    EXPECT_EQ(gLexidome.gridRect.right, 520);
    EXPECT_EQ(gLexidome.gridRect.bottom, 404);
    EXPECT_EQ(gLexidome.gridApproxWidth, 26);
    EXPECT_EQ(gLexidome.gridApproxHeight, 22);
}

TEST_F(BoardGeometry, EverySquareCentreMapsBackToItsSquare) {
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            double cx = (CrossX(x, y) + CrossX(x + 1, y) + CrossX(x, y + 1) + CrossX(x + 1, y + 1)) / 4;
            double cy = (gLexidome.gridH[y].y + gLexidome.gridH[y + 1].y) / 2.0;
            Ppoint pt = {static_cast<int16_t>(cx), static_cast<int16_t>(cy)};
            int32_t bx = -2, by = -2;
            EXPECT_EQ(GetLxdBoardPos(pt, &bx, &by), 1) << x << "," << y;
            EXPECT_EQ(bx, x) << "square " << x << "," << y;
            EXPECT_EQ(by, y) << "square " << x << "," << y;
        }
}

TEST_F(BoardGeometry, PointsOffTheBoardAndOnLines) {
    struct Case {
        Ppoint pt;
        int32_t result, x, y;
    } cases[] = {
        {{119, 200}, 0, -1, 7},  // left of the grid rectangle: no search
        {{521, 200}, 0, -1, 7},  // right of it
        {{300, 63}, 0, 6, -1},   // above line 0: the column is still written
        {{300, 405}, 0, 6, -1},  // below line 15
        {{170, 70}, 0, -1, 0},   // inside the rectangle, left of slanted line 0
        {{500, 70}, 0, -1, 0},   // right of line 15
        {{310, 64}, 1, 7, 0},    // exactly on vertical line 7: the column on its right
        {{300, 81}, 1, 6, 0},    // on horizontal line 1, searched from row 0: row 0
        {{121, 403}, 1, 0, 14},  // the near left corner square
        {{300, 404}, 0, 6, -1},  // line 15 itself: the search from row 15 finds none
    };
    for (const Case& c : cases) {
        int32_t bx = -2, by = -2;
        EXPECT_EQ(GetLxdBoardPos(c.pt, &bx, &by), c.result) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(bx, c.x) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(by, c.y) << c.pt.x << "," << c.pt.y;
    }
}

TEST_F(BoardGeometry, BadGridFilesAreRefused) {
    Ppoint h[16] = {}, t[16] = {}, b[16] = {};
    std::string fifteen(kTestGridText);
    fifteen.resize(fifteen.rfind('G'));
    const char* texts[] = {"", "no records here", fifteen.c_str(),
                           "G 1 1 1 1 1 1 G 1 1 1 1 1 1 G 1 1 1 1 1 1 G 1 1 1 1 1 1 "
                           "G 1 1 1 1 1 1 G 1 1 1 1 1 1 G 1 1 1 1 1 1 G 1 1 1 1 1 1 "
                           "G 1 1 1 1 1 1 G 1 1 1 1 1 1 G 1 1 1 1 1 1 G 1 1 1 1 1 1 "
                           "G 1 1 1 1 1 1 G 1 1 1 1 1 1 G 1 1 1 1 1 1 G 1 1 1 1 1 1 "};
    for (const char* text : texts) {
        fake.files.Put("GRID.TXT", text);
        EXPECT_EQ(ReadGridFile(h, t, b), 0) << text;
    }
    fake.files.Remove("GRID.TXT");
    EXPECT_EQ(ReadGridFile(h, t, b), 0);
}

TEST(GridText, ANumberThatCannotBeReadKeepsTheRestOfItsRecord) {
    Ppoint h[16], t[16], b[16];
    for (int i = 0; i < 16; ++i) h[i] = t[i] = b[i] = {-5, -5};
    std::string text = "G 1 2 x 4 5 6\n";
    for (int i = 1; i < 16; ++i) text += "G 7 8 9 10 11 12\n";
    ASSERT_EQ(ParseGridText(text.data(), int32_t(text.size()), h, t, b), 1);
    EXPECT_EQ(h[0].y, 2);
    EXPECT_EQ(t[0].x, -5);
    EXPECT_EQ(b[0].y, -5);
    EXPECT_EQ(b[15].y, 12);
    // "%3hd" reads at most three characters: 1234 is 123, then 4.
    std::string wide = "G 1234 5 6 7 8";
    ParseGridText(wide.data(), int32_t(wide.size()), h, t, b);
    EXPECT_EQ(h[0].x, 123);
    EXPECT_EQ(h[0].y, 4);
}

using RackSlots = LxdWorldTest;

TEST_F(RackSlots, PointsToSlots) {
    FreshRecord();
    SetLxdRackPositions(40, 44);
    EXPECT_EQ(gLexidome.rackRect.left, 174);
    EXPECT_EQ(gLexidome.rackRect.right, 174 + 6 * 42 + 40);
    struct Case {
        Ppoint pt;
        int32_t result, slot;
    } cases[] = {{{174, 418}, 1, 0},
                 {{213, 461}, 1, 0},
                 {{214, 430}, 0, 99},
                 {{216, 430}, 1, 1},
                 {{174 + 6 * 42 + 39, 430}, 1, 6},
                 {{174 + 6 * 42 + 40, 430}, 0, 99},
                 {{200, 417}, 0, 99},
                 {{200, 462}, 0, 99}};
    for (const Case& c : cases) {
        int32_t slot = 99;
        EXPECT_EQ(GetLxdRackPos(c.pt, &slot), c.result) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(slot, c.slot) << c.pt.x << "," << c.pt.y;
    }
}

using PlayerBoxes = LxdWorldTest;

TEST_F(PlayerBoxes, LayoutsBySeats) {
    FreshRecord();
    std::vector<uint8_t> box = SolidSprite(0, 0, 100, 45, 1);
    std::vector<CoreSprite*> face(17, nullptr);
    face[16] = AsSprite(box);
    gLexidome.iFaceSprites = face.data();
    gLexidome.numIFaceSprites = 17;
    SetPlayerBoxesFor(3);
    EXPECT_EQ(gLexidome.players[0].boxAnchor.x, 20);
    EXPECT_EQ(gLexidome.players[1].boxAnchor.x, 524);
    EXPECT_EQ(gLexidome.players[1].boxAnchor.y, 40);
    EXPECT_EQ(gLexidome.players[2].boxAnchor.y, 70);
    EXPECT_EQ(gLexidome.playerBoxRects[3].left, 0);
    EXPECT_EQ(gLexidome.playerBoxRects[3].right, 100);
    EXPECT_EQ(gLexidome.playerBoxRects[2].bottom, 115);
    SetPlayerBoxesFor(7);
    EXPECT_EQ(gLexidome.players[0].boxAnchor.x, 30);
    EXPECT_EQ(gLexidome.players[1].boxAnchor.x, 0);
    gLexidome.iFaceSprites = nullptr;
    gLexidome.numIFaceSprites = 0;
}

TEST(FindPtInRects, FirstOfOverlappingAndNone) {
    Rect rects[3] = {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 20, 20}};
    EXPECT_EQ(FindPtInRects({7, 7}, rects, 3), 0);
    EXPECT_EQ(FindPtInRects({15, 15}, rects, 3), 1);
    EXPECT_EQ(FindPtInRects({25, 5}, rects, 3), -1);
    EXPECT_EQ(FindPtInRects({7, 7}, rects, 0), -1);
}

// The tile file in memory: every record empty except those a test writes,
// each a one-pixel image whose colour tells which version was read.
class TileCache : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        FreshRecord();
        file.assign(size_t(kBrdTileRecords) * kBrdTileRecordSize, '\0');
        fake.files.Put("BRDTILES.SPR", file);
        ASSERT_TRUE(OpenCoreFile("BRDTILES.SPR", &fileID, 1));
        InitBoardTileCache(fileID);
    }
    void TearDown() override {
        CloseCoreFile(fileID);
        LxdWorldTest::TearDown();
    }
    static int32_t Record(int set, int x, int y, int blank) {
        return (blank ? kBrdTileBlankBase : 0) + set * 450 + y * 30 + x * 2;
    }
    // Writes the wood and stone records of a tile in colour c and c + 1.
    void Write(int set, int x, int y, int blank, uint8_t c) {
        for (int stone = 0; stone < 2; ++stone) {
            std::vector<uint8_t> rec = SolidSprite(10, 10, 1, 1, uint8_t(c + stone));
            file.replace(size_t(Record(set, x, y, blank) + stone) * kBrdTileRecordSize, rec.size(),
                         reinterpret_cast<const char*>(rec.data()), rec.size());
        }
        fake.files.Put("BRDTILES.SPR", file);
    }
    // Colour of the tile image returned, -1 for none.
    int Ask(int set, int x, int y, int blank, int stone = 0) {
        gLexidome.lxdTicks += 1;
        CoreSprite* s = GetTile(x, y, set, stone, blank);
        return s ? s->baseAddr()[1] : -1;
    }
    FakePlatform fake;
    std::string file;
    int32_t fileID = 0;
};

TEST_F(TileCache, LeastRecentlyAskedIsReplacedAndHitsNeedNoRead) {
    for (int i = 0; i < 8; ++i) Write(i, i, 0, 0, uint8_t(10 + 2 * i));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Ask(i, i, 0, 0), 10 + 2 * i);
    EXPECT_EQ(Ask(0, 0, 0, 0, 1), 11);  // refreshes tile 0; the stone image comes with the pair
    // New contents on file show which requests read it.
    for (int i = 0; i < 8; ++i) Write(i, i, 0, 0, uint8_t(100 + 2 * i));
    EXPECT_EQ(Ask(7, 7, 0, 0), 114);  // evicts tile 1, asked for longest ago
    EXPECT_EQ(Ask(0, 0, 0, 0), 10);   // still cached
    EXPECT_EQ(Ask(2, 2, 0, 0), 14);   // still cached
    EXPECT_EQ(Ask(1, 1, 0, 0), 102);  // was evicted: read again
}

TEST_F(TileCache, BlankFlagIsPartOfTheKeyAndBadSetsTouchNothing) {
    Write(4, 3, 3, 0, 20);
    Write(4, 3, 3, 1, 40);
    EXPECT_EQ(Ask(4, 3, 3, 0), 20);
    EXPECT_EQ(Ask(4, 3, 3, 1), 40);
    EXPECT_EQ(Ask(27, 3, 3, 0), -1);
    EXPECT_EQ(Ask(-1, 3, 3, 0), -1);
    int used = 0;
    for (int e = 0; e < 7; ++e) used += gLexidome.brdTiles.tileSet[e] != -1;
    EXPECT_EQ(used, 2);
}

TEST_F(TileCache, AFailedReadLeavesNoEntryThatLaterCountsAsAHit) {
    Write(5, 6, 7, 0, 30);
    fake.files.failIoFor = "BRDTILES";
    EXPECT_EQ(Ask(5, 6, 7, 0), -1);
    fake.files.failIoFor.clear();
    EXPECT_EQ(Ask(5, 6, 7, 0), 30);
    // A record whose codes run past the record is refused too.
    std::vector<uint8_t> rec = SolidSprite(10, 10, 1, 1, 50);
    AsSprite(rec)->SetDataSize(kBrdTileMaxCodes + 1);
    file.replace(size_t(Record(2, 0, 0, 0)) * kBrdTileRecordSize, rec.size(),
                 reinterpret_cast<const char*>(rec.data()), rec.size());
    fake.files.Put("BRDTILES.SPR", file);
    EXPECT_EQ(Ask(2, 0, 0, 0), -1);
}

}  // namespace
