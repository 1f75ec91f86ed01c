// GRID.TXT and the square test the board pictures are painted with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets_fixture.h"
#include "camera.h"
#include "image.h"
#include "verify.h"

using namespace assets;

namespace {

// Ten-pixel squares, vertical lines slanting one pixel per 15 rows outwards
// to the left: line i from (20 + 10 i, 0) to (10 + 10 i, 150).
Grid SlantedGrid() {
    Grid g{};
    for (int i = 0; i < 16; ++i) {
        g.h[i] = {0, 10 * i};
        g.vTop[i] = {20 + 10 * i, 0};
        g.vBottom[i] = {10 + 10 * i, 150};
    }
    g.left = 10;
    g.top = 0;
    g.right = 160;
    g.bottom = 150;
    g.approxWidth = 10;
    g.approxHeight = 10;
    return g;
}

}  // namespace

TEST(GridSquareTest, FollowsTheGamesHalfSpaceAndRowWalks) {
    const Grid g = SlantedGrid();
    struct Case {
        int x, y, column, row;
    };
    const Case cases[] = {
        {20, 0, 0, 0},     // on the top end of line 0: its right column
        {19, 0, -1, 0},    // left of line 0 inside the grid's rectangle
        {10, 150, 0, -1},  // on line 0; on the bottom line the row walk starts at 15: none
        {29, 0, 0, 0},     // just left of line 1
        {30, 0, 1, 0},     // on line 1
        {169, 0, 14, 0},   // left of line 15 at the top
        {170, 0, -1, 0},   // on line 15 at the top: nothing to its right
        {85, 75, 7, 7},    // the middle
        {85, 5, 6, 0},     // line 7 runs through x 90..80; at y 5 it is at 89.67
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridColumn(g, c.x, c.y), c.column) << c.x << "," << c.y;
        EXPECT_EQ(GridRow(g, c.x, c.y), c.row) << c.x << "," << c.y;
    }
    int bx, by;
    EXPECT_FALSE(GridSquare(g, 9, 75, &bx, &by));  // left of the rectangle: no search
    EXPECT_EQ(bx, -1);
    EXPECT_EQ(by, 7);
    EXPECT_FALSE(GridSquare(g, 85, 151, &bx, &by));  // below the grid, valid column kept
    EXPECT_EQ(bx, 7);
    EXPECT_EQ(by, -1);
}

TEST(GridSquareTest, PointOnAHorizontalLineDependsOnTheEstimate) {
    Grid g = SlantedGrid();
    // Line 5 at y 50: the walk from the estimate row 5 keeps row 5.
    EXPECT_EQ(GridRow(g, 85, 50), 5);
    // With a guess of 20 rows per cell the walk starts at row 2 and stops at
    // row 4, whose lower line it reaches first.
    g.approxHeight = 20;
    EXPECT_EQ(GridRow(g, 85, 50), 4);
}

class GridFileTest : public DataFolderTest {};

TEST_F(GridFileTest, ParsesToSixteenRecordsOfTheBoardCamera) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadBytes(Path("GRID.TXT"), &bytes));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(std::count(text.begin(), text.end(), 'G'), 16);
    Grid parsed;
    ASSERT_TRUE(ParseGridText(text, &parsed));
    const Grid& built = BoardGrid();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(parsed.h[i].y, built.h[i].y);
        EXPECT_EQ(parsed.vTop[i].x, built.vTop[i].x);
        EXPECT_EQ(parsed.vTop[i].y, built.vTop[i].y);
        EXPECT_EQ(parsed.vBottom[i].x, built.vBottom[i].x);
        EXPECT_EQ(parsed.vBottom[i].y, built.vBottom[i].y);
    }
    // Clear of the spinning bag strips, the player boxes' corners and the rack.
    EXPECT_GT(parsed.left, 20);
    EXPECT_LT(parsed.right, 620);
    EXPECT_GT(parsed.top, 21);
    EXPECT_LT(parsed.bottom, 418);
}

TEST_F(GridFileTest, TheCentreOfEverySquareMapsToIt) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadBytes(Path("GRID.TXT"), &bytes));
    Grid g;
    ASSERT_TRUE(ParseGridText(std::string(bytes.begin(), bytes.end()), &g));
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            const ScreenPoint c = BoardCamera().Project(SquareCentre(x, y));
            int bx, by;
            ASSERT_TRUE(GridSquare(g, static_cast<int>(c.x), static_cast<int>(c.y), &bx, &by));
            EXPECT_EQ(bx, x);
            EXPECT_EQ(by, y);
        }
}

TEST(GridTextTest, ShortOrBrokenTextsAreRefused) {
    const std::string good = GridText(BoardGrid());
    Grid g;
    EXPECT_TRUE(ParseGridText(good, &g));
    EXPECT_FALSE(ParseGridText(good.substr(0, good.rfind('G')), &g));  // fifteen records
    std::string broken = good;
    broken[broken.rfind('G') + 3] = 'x';
    EXPECT_FALSE(ParseGridText(broken, &g));
}
