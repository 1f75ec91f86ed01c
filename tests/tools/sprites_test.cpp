// The tile sprite files read back through the game's loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "assets_fixture.h"
#include "camera.h"
#include "image.h"
#include "tileset.h"
#include "tilemodel.h"
#include "verify.h"

using namespace assets;

class TileFilesTest : public DataFolderTest {
protected:
    static LoadedSprites Load(const char* name) {
        LoadedSprites s;
        std::string why;
        EXPECT_TRUE(LoadSpriteFile(Path(name), &s, &why)) << name << ": " << why;
        return s;
    }
};

TEST_F(TileFilesTest, EveryFileLoadsWithTheCountTheGameNumbers) {
    struct Case {
        const char* name;
        size_t count;
    };
    for (const Case& c : {Case{"RACK.SPR", 27}, Case{"CURTILES.SPR", 1726}, Case{"HILITE.SPR", 225},
                          Case{"NOVA.SPR", 1890}, Case{"FLASH.SPR", 2250}}) {
        const LoadedSprites s = Load(c.name);
        EXPECT_EQ(s.sprites.size(), c.count) << c.name;
        for (const CoreSprite* sp : s.sprites) ASSERT_TRUE(SpriteCheckCodes(sp)) << c.name;
    }
}

TEST_F(TileFilesTest, PicturesDrawnWithoutClippingLieOnTheScreen) {
    struct Case {
        const char* name;
        int from, to;
    };
    for (const Case& c : {Case{"HILITE.SPR", 0, 224}, Case{"NOVA.SPR", 0, 1889},
                          Case{"FLASH.SPR", 0, 2249}, Case{"CURTILES.SPR", 1276, 1725}}) {
        const LoadedSprites s = Load(c.name);
        ASSERT_GT(static_cast<int>(s.sprites.size()), c.to);
        for (int i = c.from; i <= c.to; ++i) {
            const CoreSprite* sp = s.sprites[i];
            EXPECT_TRUE(sp->x() >= 0 && sp->y() >= 0 && sp->x() + sp->width() <= 640 &&
                        sp->y() + sp->height() <= 480)
                << c.name << " " << i;
        }
    }
}

TEST_F(TileFilesTest, RackTilesShareTheSlotSizeAndNovasCoverThem) {
    const LoadedSprites rack = Load("RACK.SPR");
    const LoadedSprites nova = Load("NOVA.SPR");
    ASSERT_EQ(rack.sprites.size(), 27u);
    ASSERT_EQ(nova.sprites.size(), 1890u);
    for (const CoreSprite* r : rack.sprites) {
        EXPECT_EQ(r->width(), rack.sprites[0]->width());
        EXPECT_EQ(r->height(), rack.sprites[0]->height());
    }
    EXPECT_LT(rack.sprites[0]->width(), 42);  // gaps between the slots
    EXPECT_LE(418 + rack.sprites[0]->height(), 480);
    // Every burst frame covers exactly the pixels of the rack tile drawn
    // after it, in its own slot, so nothing of the burst stays behind.
    for (int slot : {0, 6})
        for (int set : {0, 16, 26}) {
            const int left = 174 + 42 * slot;
            const std::vector<bool> tile = ScreenMask(rack.sprites[set], left, 418);
            for (int f = 0; f < 10; ++f) {
                const CoreSprite* fr = nova.sprites[slot * 270 + set * 10 + f];
                EXPECT_EQ(ScreenMask(fr, fr->x(), fr->y()), tile) << slot << " " << set << " " << f;
            }
        }
}

TEST_F(TileFilesTest, BudgetsOfTheGamesFixedAreasHold) {
    const LoadedSprites nova = Load("NOVA.SPR");
    for (int group = 0; group < 189; ++group) {
        int bytes = 80;
        for (int f = 0; f < 10; ++f) bytes += nova.sizes[group * 10 + f];
        EXPECT_LE(bytes, 41000) << group;
    }
    const LoadedSprites flash = Load("FLASH.SPR");
    for (int square = 0; square < 225; ++square) {
        int bytes = 0;
        for (int f = 0; f < 10; ++f) bytes += flash.sizes[square * 10 + f];
        EXPECT_LE(bytes, 8096) << square;
    }
    const LoadedSprites cur = Load("CURTILES.SPR");
    for (int set = 0; set < 27; ++set) {
        int bytes = 0;
        for (int k = 0; k < 46; ++k) bytes += cur.sizes[set * 46 + k];
        EXPECT_LE(bytes, 32784) << set;
    }
    for (int i = 0; i < 1726; ++i) {
        const CoreSprite* s = cur.sprites[i];
        EXPECT_LE(s->width() * s->height(), 2304) << i;  // the shared save areas
        if (i >= 1276) {
            EXPECT_LE(cur.sizes[i], 2304) << i;  // the key cursor's record
        }
    }
    const Budget b = SpriteMemoryBudget(Data());
    EXPECT_LE(b.used, 1413120);
}

TEST_F(TileFilesTest, BoardTileRecordsSitOnTheirSquaresAndNeverOverlapSideBySide) {
    std::vector<uint8_t> file;
    ASSERT_TRUE(ReadBytes(Path("BRDTILES.SPR"), &file));
    ASSERT_EQ(file.size(), 24300u * 1152u);
    auto record = [&](int set, int x, int y, bool stone, bool blank) {
        return reinterpret_cast<const CoreSprite*>(
            &file[static_cast<size_t>(BoardTileRecord(set, x, y, stone, blank)) * 1152]);
    };
    for (int y = 0; y < 15; ++y) {
        std::vector<bool> taken(640 * 480, false);
        for (int x = 0; x < 15; ++x) {
            const CoreSprite* wood = record(12, x, y, false, false);
            const CoreSprite* stone = record(12, x, y, true, false);
            ASSERT_TRUE(SpriteCheckCodes(wood) && SpriteCheckCodes(stone));
            EXPECT_LE(wood->dataSize(), 1128);
            // Wood and stone share their place; the square's centre is under the tile.
            EXPECT_EQ(wood->x(), stone->x());
            EXPECT_EQ(wood->width(), stone->width());
            const ScreenPoint c = BoardCamera().Project(SquareCentre(x, y));
            EXPECT_TRUE(c.x >= wood->x() && c.x < wood->x() + wood->width() && c.y >= wood->y() &&
                        c.y < wood->y() + wood->height())
                << x << "," << y;
            // The depth buffer orders squares of a row in an order no
            // camera gives, so tiles side by side must not share a pixel.
            const std::vector<bool> m = ScreenMask(stone, stone->x(), stone->y());
            for (size_t i = 0; i < m.size(); ++i)
                if (m[i]) {
                    ASSERT_FALSE(taken[i]) << "row " << y << " column " << x;
                    taken[i] = true;
                }
        }
    }
    // A blank standing for a letter is a picture of its own.
    const CoreSprite* plain = record(4, 7, 7, true, false);
    const CoreSprite* blank = record(4, 7, 7, true, true);
    EXPECT_FALSE(
        plain->dataSize() == blank->dataSize() &&
        std::equal(plain->baseAddr(), plain->baseAddr() + plain->dataSize(), blank->baseAddr()));
}

// A board tile hides its whole square: no square colour shows beside it,
// between it and its neighbours or under its edges (the board's lines
// around the square may).
TEST_F(TileFilesTest, BoardTilesCoverTheirWholeSquare) {
    std::vector<uint8_t> file;
    ASSERT_TRUE(ReadBytes(Path("BRDTILES.SPR"), &file));
    ASSERT_EQ(file.size(), 24300u * 1152u);
    const Grid& grid = BoardGrid();
    std::vector<int> squareOf(640 * 480, -1);
    for (int py = grid.top; py <= grid.bottom; ++py)
        for (int px = grid.left; px <= grid.right; ++px) {
            int bx, by;
            if (GridSquare(grid, px, py, &bx, &by)) squareOf[py * 640 + px] = by * 15 + bx;
        }
    // The pixels of a square away from its edges, which are the board's
    // lines.
    std::vector<int> inside(640 * 480, -1);
    for (int py = 1; py < 479; ++py)
        for (int px = 1; px < 639; ++px) {
            const int sq = squareOf[py * 640 + px];
            if (sq >= 0 && squareOf[py * 640 + px - 1] == sq && squareOf[py * 640 + px + 1] == sq &&
                squareOf[(py - 1) * 640 + px] == sq && squareOf[(py + 1) * 640 + px] == sq)
                inside[py * 640 + px] = sq;
        }
    for (int sq = 0; sq < 225; ++sq)
        for (bool stone : {false, true}) {
            const CoreSprite* s = reinterpret_cast<const CoreSprite*>(
                &file[static_cast<size_t>(BoardTileRecord(16, sq % 15, sq / 15, stone, false)) * 1152]);
            const std::vector<bool> m = ScreenMask(s, s->x(), s->y());
            int bare = 0;
            for (size_t i = 0; i < m.size(); ++i) bare += inside[i] == sq && !m[i];
            EXPECT_EQ(bare, 0) << "square " << sq % 15 << "," << sq / 15 << (stone ? " stone" : " wood");
        }
}

// Letter and value keep apart on every face, two-digit values included.
TEST(TileFaceTest, LettersKeepClearOfTheirValues) {
    for (int set = 0; set < 26; ++set) {
        const FaceArt& face = TileFace(set, false);
        EXPECT_TRUE(FaceClear(face)) << char('A' + set);
        float value = 0;
        for (float v : face.value.v) value += v;
        EXPECT_GT(value, 0) << char('A' + set) << " has its value printed";
    }
}

TEST_F(TileFilesTest, FlashesStayOnTheirTileAndOffTheNearerRow) {
    // The flash is drawn over the screen without the depth test: it must
    // light only its own tile and never a tile of the row in front.
    std::vector<uint8_t> file;
    ASSERT_TRUE(ReadBytes(Path("BRDTILES.SPR"), &file));
    ASSERT_EQ(file.size(), 24300u * 1152u);
    auto stone = [&](int x, int y) {
        const CoreSprite* s = reinterpret_cast<const CoreSprite*>(
            &file[static_cast<size_t>(BoardTileRecord(3, x, y, true, false)) * 1152]);
        return ScreenMask(s, s->x(), s->y());
    };
    const LoadedSprites flash = Load("FLASH.SPR");
    ASSERT_EQ(flash.sprites.size(), 2250u);
    for (auto [x, y] : {std::pair{0, 0}, {7, 7}, {14, 13}, {3, 12}, {10, 14}}) {
        const std::vector<bool> own = stone(x, y);
        std::vector<bool> nearer(640 * 480, false);
        if (y < 14)
            for (int nx = std::max(0, x - 1); nx <= std::min(14, x + 1); ++nx) {
                const std::vector<bool> m = stone(nx, y + 1);
                for (size_t i = 0; i < m.size(); ++i) nearer[i] = nearer[i] || m[i];
            }
        for (int f = 0; f < 10; ++f) {
            const CoreSprite* fr = flash.sprites[y * 150 + x * 10 + f];
            const std::vector<bool> m = ScreenMask(fr, fr->x(), fr->y());
            for (size_t i = 0; i < m.size(); ++i)
                if (m[i]) {
                    ASSERT_TRUE(own[i]) << x << "," << y << " frame " << f;
                    ASSERT_FALSE(nearer[i]) << x << "," << y << " frame " << f;
                }
        }
    }
}
