// Play-screen drawing: the box lines, the score line's texts, the bubble
// choice, joins between neighbouring tiles, which tiles a lift redraws, and
// whose rack and which buttons are shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/coreprot.h"
#include "core/corevars.h"
#include "fake/fakeplatform.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"
#include "tests/core/testports.h"
#include "tests/lxdsrc/lxdtestutil.h"
#include "tests/lxdsrc/playfixture.h"
#include "lxdworld.h"

namespace {

// Interface sprites: image i is one pixel of colour (i % 250) + 1 at a
// position of its own, so a drawn image can be told by its pixel.
class Faces {
public:
    explicit Faces(int n) : records_(n), pointers_(n) {
        for (int i = 0; i < n; ++i) {
            records_[i] = SolidSprite(int16_t(i % 640), int16_t(300 + i / 640), 1, 1,
                                      uint8_t(i % 250 + 1));
            pointers_[i] = AsSprite(records_[i]);
        }
        gLexidome.iFaceSprites = pointers_.data();
        gLexidome.numIFaceSprites = n;
    }
    ~Faces() {
        gLexidome.iFaceSprites = nullptr;
        gLexidome.numIFaceSprites = 0;
    }
    CoreSprite* operator[](int i) { return pointers_[i]; }
    std::vector<uint8_t>& record(int i) { return records_[i]; }
    // Whether image i's pixel shows in port.
    bool Drawn(const Port& port, int i) const {
        const CoreSprite* s = pointers_[i];
        return port.BaseAddr[s->y() * port.RowBytes + s->x()] == uint8_t(i % 250 + 1);
    }

private:
    std::vector<std::vector<uint8_t>> records_;
    std::vector<CoreSprite*> pointers_;
};

class Drawing : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        FreshRecord();
        gGameOptions = GameOptions{};
        gLexidome.gameRect = {0, 0, 640, 480};
        SetUpZBuffer();
    }
    TestPorts ports;
};

TEST_F(Drawing, PlayerBoxLines) {
    LexidomePlayer& p = gLexidome.players[1];
    std::strcpy(p.name, "Kivra 1");
    p.score = 120;
    p.adjustment = -7;
    p.lastScore = 33;
    struct Case {
        uint32_t totalTime;
        int8_t showLast;
        const char* third;
    } cases[] = {{61000, 0, "Time: 1:01"},
                 {600000, 0, "Time: 10:00"},
                 {9999, 0, "Time: 0:09"},
                 {61000, 1, "LastPlay: 33"}};
    for (const Case& c : cases) {
        p.totalTime = c.totalTime;
        gGameOptions.showLastScoreInBox[1] = c.showLast;
        char lines[3][64];
        PlayerBoxLines(1, lines);
        EXPECT_STREQ(lines[0], "Kivra 1");
        EXPECT_STREQ(lines[1], "Score: 113");
        EXPECT_STREQ(lines[2], c.third);
    }
}

TEST_F(Drawing, ScoreLineTexts) {
    struct Case {
        int32_t result;
        const char* text;
    } cases[] = {{0, "Current Score: 14"},
                 {2, "Current Score: 14"},
                 {4, "Current Score: 14"},
                 {3, "Tiles Must Be In A Straight Line"},
                 {5, "Tiles Must Be Adjacent To Others"},
                 {6, "Tiles Must Contact Others"},
                 {7, "First Word Must Pass Through Center Star"},
                 {8, "A Word Is Formed By At Least Two Tiles"},
                 {9, "Illegal Move"}};
    for (const Case& c : cases) {
        char text[128];
        CurrentScoreText(c.result, 14, text);
        EXPECT_STREQ(text, c.text) << c.result;
    }
}

TEST_F(Drawing, BubbleChoiceAndLongMessages) {
    Faces faces(30);
    // Bubbles of widths 40, 80 and 120.
    const int widths[3] = {40, 80, 120};
    for (int k = 0; k < 3; ++k) {
        faces.record(25 + k) = SolidSprite(100, 10, int16_t(widths[k]), 20, uint8_t(200 + k));
        gLexidome.iFaceSprites[25 + k] = AsSprite(faces.record(25 + k));
    }
    // A font whose every glyph is 2 pixels wide.
    std::vector<uint8_t> glyph = SolidSprite(0, 0, 2, 8, 9);
    CoreSprite* glyphs[1] = {AsSprite(glyph)};
    AFont font{};
    font.fontSprites = glyphs;
    for (int32_t& id : font.spriteIDs) id = 0;
    gLexidome.pBoxFont12 = &font;
    auto bubbleColour = [] { return work.BaseAddr[10 * work.RowBytes + 100]; };
    struct Case {
        int chars;
        uint8_t bubble;
    } cases[] = {{16, 200}, {17, 201}, {36, 201}, {37, 202}, {90, 202}};
    for (const Case& c : cases) {
        DrawLxdMessage(std::string(size_t(c.chars), 'x').c_str(), 0);
        EXPECT_EQ(bubbleColour(), c.bubble) << c.chars;  // 34 wide fits 40 - 6 no more
    }
    DrawLxdMessage(std::string(200, 'y').c_str(), 0);
    EXPECT_EQ(std::strlen(gLexidome.messageArea), 127u);
    EXPECT_EQ(bubbleColour(), 202);
    gLexidome.pBoxFont12 = nullptr;
}

TEST_F(Drawing, JoinsOnlyBetweenTilesOfTheSameKind) {
    Faces faces(1052);
    auto lay = [](int x, int y, int stone) {
        gLexidome.board[x][y].tile = 'e';
        gLexidome.board[x][y].isStone = stone;
    };
    lay(3, 4, 0);
    lay(4, 4, 0);  // wood beside wood: the wood join to the right of (3, 4)
    lay(3, 5, 1);  // stone below wood: none
    lay(3, 3, 0);  // wood above: the wood join below (3, 3)
    DrawBandAid(&work, 3, 4);
    EXPECT_TRUE(faces.Drawn(work, 617 + JoinIndex(3, 4, 1)));
    EXPECT_EQ(JoinIndex(3, 4, 1), 29 * 4 + 2 * 3 + 1);
    EXPECT_TRUE(faces.Drawn(work, 617 + JoinIndex(3, 3, 0)));
    EXPECT_FALSE(faces.Drawn(work, 617 + JoinIndex(3, 4, 0)));
    EXPECT_FALSE(faces.Drawn(work, 182 + JoinIndex(3, 4, 0)));
    lay(10, 10, 1);
    lay(10, 11, 1);
    DrawBandAid(&work, 10, 10);
    EXPECT_TRUE(faces.Drawn(work, 182 + JoinIndex(10, 10, 0)));
}

TEST_F(Drawing, ALiftRedrawsOnlyTilesBehindItAndWoodTiles) {
    // A tile file of one-pixel images, each at a spot of its own square.
    FakePlatform fake;
    std::string file(size_t(kBrdTileRecords) * kBrdTileRecordSize, '\0');
    auto put = [&](int set, int x, int y) {
        for (int stone = 0; stone < 2; ++stone) {
            std::vector<uint8_t> rec = SolidSprite(int16_t(20 * x), int16_t(20 * y), 1, 1,
                                                   uint8_t(50 + stone));
            file.replace(size_t(set * 450 + y * 30 + x * 2 + stone) * kBrdTileRecordSize, rec.size(),
                         reinterpret_cast<const char*>(rec.data()), rec.size());
        }
    };
    put(4, 2, 2);
    put(4, 3, 3);
    fake.files.Put("BRDTILES.SPR", file);
    int32_t fileID = 0;
    ASSERT_TRUE(OpenCoreFile("BRDTILES.SPR", &fileID, 1));
    InitBoardTileCache(fileID);
    gLexidome.board[2][2] = {0, 1, 'e', 0, 0, 0, {}};
    gLexidome.board[3][3] = {0, 0, 'e', 0, 0, 0, {}};
    struct Case {
        int32_t zComp;
        bool stoneDrawn, woodDrawn;
    } cases[] = {{0, false, true},
                 {256, true, true},
                 {zBufferTable[2][2] + 1, true, true},
                 {zBufferTable[2][2], false, true}};
    for (const Case& c : cases) {
        std::memset(work.BaseAddr, 0, size_t(work.RowBytes) * 480);
        ClearZBuffer();
        RedrawTile(2, 2, c.zComp, 0);
        RedrawTile(3, 3, c.zComp, 0);
        EXPECT_EQ(work.BaseAddr[40 * work.RowBytes + 40] == 51, c.stoneDrawn) << c.zComp;
        EXPECT_EQ(work.BaseAddr[60 * work.RowBytes + 60] == 50, c.woodDrawn) << c.zComp;
    }
    CloseCoreFile(fileID);
}

TEST_F(Drawing, ButtonsAndTheShownRack) {
    Faces faces(30);
    gLexidome.numPlayers = 3;
    gLexidome.currentPlayer = 2;
    for (int i = 0; i < 3; ++i) gLexidome.players[i].location = int8_t(i == 0 ? 0 : 4);
    gLexidome.hasConnections = 1;
    gLexidome.isHost = 0;
    gLexidome.remotePlayer = 2;
    // Rack tiles of one colour per tile set.
    std::vector<std::vector<uint8_t>> rack(27);
    std::vector<CoreSprite*> rackPtrs(27);
    for (int i = 0; i < 27; ++i) {
        rack[i] = SolidSprite(0, 0, 4, 4, uint8_t(100 + i));
        rackPtrs[i] = AsSprite(rack[i]);
    }
    gLexidome.rackSprites = rackPtrs.data();
    for (int i = 0; i < 7; ++i)
        gLexidome.rackPositions[i] = {int16_t(174 + 42 * i), 418, int16_t(178 + 42 * i), 422};
    gLexidome.rackRect = {174, 418, 178 + 42 * 6, 422};
    std::memcpy(gLexidome.players[0].tiles, "aaaaaaa", 8);
    std::memcpy(gLexidome.players[2].tiles, "bbbbbbb", 8);
    // A joiner whose own seat is 2 is shown seat 2's rack whatever is asked.
    DrawPlayerRack(0, 0);
    EXPECT_EQ(work.BaseAddr[418 * work.RowBytes + 174], 101);
    // Shown seat of another computer, on the host: Shuffle dim; tiles on the
    // board with checkTakeback: Take Back.
    gLexidome.isHost = 1;
    gLexidome.currentPlayer = 1;
    DrawPlayAndShuffle(0, 1);
    EXPECT_TRUE(faces.Drawn(work, 9));
    EXPECT_TRUE(faces.Drawn(work, 7));  // seat 0 at this computer is shown
    gLexidome.players[0].location = 4;
    DrawPlayAndShuffle(0, 1);
    EXPECT_TRUE(faces.Drawn(work, 6));
    gLexidome.tilesPlayed = 1;
    DrawPlayAndShuffle(0, 1);
    EXPECT_TRUE(faces.Drawn(work, 4));
    gLexidome.rackSprites = nullptr;
}

}  // namespace
