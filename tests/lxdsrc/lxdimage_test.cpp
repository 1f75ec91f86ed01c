/*
 * Checks the byte images that the options, saved games and high scores are packed into. Each test
 * fills a structure, packs it and compares bytes at literal offsets, so a moved or resized field
 * shows up even if packing and unpacking still agree with each other. Numbers are expected low
 * byte first and fields may start at odd offsets, which is why the helpers read byte by byte. The
 * image is then unpacked, and the options and saved games are packed once more and compared whole.
 */
#include "lxdsrc/lxdimage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lxdtestutil.h"
#include "lxdworld.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads up to the first zero byte, so a match also shows that the text is terminated within the
// image.
std::string TextAt(const Bytes& image, size_t offset) {
    return std::string(reinterpret_cast<const char*>(image.data() + offset));
}

uint32_t U16At(const Bytes& image, size_t offset) { return image[offset] | (image[offset + 1] << 8); }

// The top byte is widened to unsigned before the shift, because a byte promotes to int and a value
// such as 0xA1 shifted by 24 would not fit in one.
uint32_t U32At(const Bytes& image, size_t offset) {
    return image[offset] | (image[offset + 1] << 8) | (image[offset + 2] << 16) |
           (static_cast<uint32_t>(image[offset + 3]) << 24);
}

using LxdImage = LxdWorldTest;

TEST_F(LxdImage, DefaultOptionsImageHasTheFieldsAtTheirOffsets) {
    std::memset(&gGameOptions, 0, sizeof(gGameOptions));
    InitGameInfo();
    InitGameOptions();
    // The fill is a value no field holds here, so a byte the packer skips is still 0xAA at the
    // check below.
    Bytes image(kLxdOptionsImageSize, 0xAA);
    PackGameOptions(gGameOptions, image.data());

    EXPECT_EQ(image[0], 0);
    EXPECT_EQ(TextAt(image, 1), "abcdefghijklmnopqrstuvwxyz?");
    EXPECT_EQ(image[30], 1);  // flashToGold
    EXPECT_EQ(image[38], 1);  // showLastScoreInBox[3]
    EXPECT_EQ(image[40], 0);  // autoPickTiles
    EXPECT_EQ(image[44], 1);  // kivraSpeed
    EXPECT_EQ(image[51], 1);  // multiPhonyPenalty
    EXPECT_EQ(image[74], 1);  // tunesToPlay[19]
    EXPECT_EQ(image[75], 0);  // soundOff
    EXPECT_EQ(image[88], 2);  // simulationLookAhead
    EXPECT_EQ(TextAt(image, 90), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(TextAt(image, 322), "2");
    EXPECT_EQ(TextAt(image, 325), "15");
    EXPECT_EQ(TextAt(image, 344), "Remote");
    EXPECT_EQ(TextAt(image, 361), "127.0.0.0");
    EXPECT_EQ(U16At(image, 426), 16382u);
    EXPECT_EQ(U16At(image, 428), 16383u);
    EXPECT_EQ(U16At(image, 430), 3000u);
    EXPECT_EQ(U16At(image, 436), 3u);  // 9600 baud
    EXPECT_EQ(U16At(image, 442), 1u);  // eight data bits
    EXPECT_EQ(TextAt(image, 444), "KDR8 Z0");
    EXPECT_EQ(TextAt(image, 573), "ATDT");
    EXPECT_EQ(TextAt(image, 702), "");
    EXPECT_EQ(image[831], 2);
    struct Seat {
        size_t at;
        uint8_t type;
        // Seat records are 199 bytes apart: 832, 1031, 1230, 1429. Inside each, the three texts
        // start 65 bytes apart at 4, 69 and 134, and 134 + 65 = 199 reaches the next seat.
        const char* name;
    } seats[] = {
        {832, 1, "Player 1"}, {1031, 2, "Player 2"}, {1230, 0, "Player 3"}, {1429, 0, "Player 4"}};
    for (const Seat& s : seats) {
        EXPECT_EQ(image[s.at], s.type) << s.at;
        EXPECT_EQ(image[s.at + 3], 16) << s.at;  // champLevel
        EXPECT_EQ(TextAt(image, s.at + 4), s.name);
        EXPECT_EQ(TextAt(image, s.at + 69), "");
        EXPECT_EQ(TextAt(image, s.at + 134), "");
    }
    for (uint8_t b : image) EXPECT_NE(b, 0xAA);  // every byte belongs to a field

    // Left unset on purpose of the check: whatever the second packing reads must have been filled
    // in by the unpacking.
    GameOptions back;
    UnpackGameOptions(image.data(), &back);
    Bytes again(kLxdOptionsImageSize, 0);
    PackGameOptions(back, again.data());
    EXPECT_EQ(again, image);
}

TEST_F(LxdImage, SavedGameImageKeepsOddOffsetFieldsLittleEndian) {
    static SavedGameBlock block;
    std::memset(&block, 0, sizeof(block));
    SavedGame& g = block.games[2];
    g.thisSlotUsed = 1;
    g.numPlayers = 3;
    g.currentPlayer = 1;
    g.numTilesLeft = 61;
    LexidomePlayer& p = g.players[1];
    p.isComputer = 1;
    p.level = 12;
    // Four different bytes, so a wrong byte order cannot pass unnoticed.
    p.score = 0x01020304;
    p.adjustment = -2;
    p.lastPlayTime = 0xA1B2C3D4u;
    p.boxAnchor = {-3, 470};
    std::memcpy(p.tiles, "ab?-cde", 8);
    std::memcpy(p.name, "Kivra 1", 8);
    BoardElement& e = g.board[3][5];
    e.tile = 'q';
    e.isStone = 1;
    e.wasABlank = 1;
    e.tilesPlayedIndex = 6;
    e.tileRect = {300, -1, 330, 260};
    std::memset(g.tiles, 'z', 100);
    std::memcpy(block.saveLoadText[9], "Last slot", 10);

    static Bytes image;
    image.assign(kLxdSavedGamesImageSize, 0);
    PackSavedGameBlock(block, image.data());

    // Each game takes 6864 bytes, so slot 2 starts at 13728.
    const size_t game = 2 * 6864;
    EXPECT_EQ(image[game + 0], 1);
    EXPECT_EQ(image[game + 1], 3);
    EXPECT_EQ(image[game + 2], 1);
    EXPECT_EQ(image[game + 5], 61);
    // Six bytes come before the seats and each seat takes 58, so this is seat 1. Its score at seat
    // + 5 falls on an odd offset, 13797, with no padding in between.
    const size_t seat = game + 6 + 58;
    EXPECT_EQ(image[seat + 0], 1);
    EXPECT_EQ(image[seat + 3], 12);
    EXPECT_EQ(U32At(image, seat + 5), 0x01020304u);
    EXPECT_EQ(U32At(image, seat + 13), 0xFFFFFFFEu);
    EXPECT_EQ(U32At(image, seat + 25), 0xA1B2C3D4u);
    // Coordinates shrink to 16 bits in the image: -3 becomes 0x10000 - 3 = 0xFFFD.
    EXPECT_EQ(U16At(image, seat + 29), 0xFFFDu);
    EXPECT_EQ(U16At(image, seat + 31), 470u);
    EXPECT_EQ(TextAt(image, seat + 33), "ab?-cde");
    EXPECT_EQ(TextAt(image, seat + 41), "Kivra 1");
    // The board follows the four seats, 6 + 4 * 58 = 238. The first index steps by 15 squares of
    // 29 bytes, 435, and the second by 29, so [3][5] lies at 238 + 1305 + 145 = 1688.
    const size_t square = game + 238 + 435 * 3 + 29 * 5;
    EXPECT_EQ(LxdSquareOffset(3, 5), 238 + 435 * 3 + 29 * 5);
    EXPECT_EQ(U32At(image, square + 0), 1u);
    EXPECT_EQ(U32At(image, square + 4), 1u);
    EXPECT_EQ(U32At(image, square + 12), 6u);
    EXPECT_EQ(U16At(image, square + 20), 300u);
    EXPECT_EQ(U16At(image, square + 22), 0xFFFFu);
    EXPECT_EQ(U16At(image, square + 26), 260u);
    EXPECT_EQ(image[square + 28], 'q');
    // The tiles follow the board, 238 + 15 * 435 = 6763. The hundred letters end at 6862, and the
    // zero at 6863 is the last byte of the game.
    EXPECT_EQ(image[game + 6763], 'z');
    EXPECT_EQ(image[game + 6862], 'z');
    EXPECT_EQ(image[game + 6863], 0);
    // The slot texts follow all ten games, 10 * 6864 = 68640, at 33 bytes each.
    EXPECT_EQ(TextAt(image, 68640 + 9 * 33), "Last slot");

    static SavedGameBlock back;
    UnpackSavedGameBlock(image.data(), &back);
    EXPECT_EQ(back.games[2].players[1].score, 0x01020304);
    // Negative values must come back with their sign, including those stored in 16 bits.
    EXPECT_EQ(back.games[2].players[1].adjustment, -2);
    EXPECT_EQ(back.games[2].players[1].boxAnchor.x, -3);
    EXPECT_EQ(back.games[2].board[3][5].tileRect.top, -1);
    static Bytes again;
    again.assign(kLxdSavedGamesImageSize, 0);
    PackSavedGameBlock(back, again.data());
    EXPECT_EQ(again, image);
}

TEST_F(LxdImage, HighScoreImage) {
    LxdHiScores scores;
    std::memset(&scores, 0, sizeof(scores));
    scores.players2[0] = {478, "Alder"};
    scores.players3[4] = {-12, "Minus"};
    scores.players4[9] = {0x1234, "Last"};
    Bytes image(kLxdHiScoresImageSize, 0);
    PackLxdHiScores(scores, image.data());
    EXPECT_EQ(U16At(image, 0), 478u);
    EXPECT_EQ(TextAt(image, 2), "Alder");
    // A score takes two bytes and its name 17, so an entry is 19 and a table of ten is 190. The
    // fifth entry of the second table starts at 190 + 76 = 266, and -12 is stored as 0xFFF4.
    EXPECT_EQ(U16At(image, 190 + 4 * 19), 0xFFF4u);
    EXPECT_EQ(TextAt(image, 190 + 4 * 19 + 2), "Minus");
    EXPECT_EQ(U16At(image, 380 + 9 * 19), 0x1234u);
    // The same place counted forwards is 380 + 9 * 19 + 2 = 553, the name in the last entry of the
    // third table.
    EXPECT_EQ(TextAt(image, 569 - 16), "Last");
    LxdHiScores back;
    UnpackLxdHiScores(image.data(), &back);
    EXPECT_EQ(back.players3[4].score, -12);
    EXPECT_STREQ(back.players4[9].name, "Last");
}

}  // namespace
