// The start-up loaders and the on-demand loaders on small fixture files.
#include <cctype>

#include "lxdgamefix.h"

namespace {

using LoadTest = LxdGameTest;

bool Aligned8(const void* p) { return reinterpret_cast<uintptr_t>(p) % 8 == 0; }

bool InSpriteMemory(const void* p) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return b >= gSpriteArea && b < gSpriteArea + kSpriteAreaSize;
}

// Runs the start-up's asset loading; the fatal box's second line, or empty
// when it got through.
std::string RunInitLxdFiles(FakePlatform& fake) {
    LxdInstallHooks();
    ResetSpritePointers();
    SetUpKivraArea();
    try {
        EXPECT_EQ(InitLxdFiles(), 1);
    } catch (const FakeExit& e) {
        EXPECT_EQ(e.code, 1);
        EXPECT_EQ(fake.msgbox.boxes.size(), 1u);
        const std::string& text = fake.msgbox.boxes.at(0).text;
        const size_t a = text.find("\r\n") + 2;
        return text.substr(a, text.find("\r\n", a) - a);
    }
    return "";
}

struct StartupCase {
    const char* file;                 // missing, or replaced by bytes
    std::string bytes;                // empty: missing (unless made)
    const char* line2;                // of the fatal box
    std::string (*make)() = nullptr;  // makes the bytes when the test runs
};

// The folder of the data drive a file of the start-up lies in.
const char* FolderOf(const std::string& name) {
    const std::string ext = name.substr(name.find('.') + 1);
    if (ext == "TXT") return "txt";
    if (ext == "FNT" || ext == "fnt") return "fnt";
    return "spr";
}

// The fixture's tile file (all records empty images) with one record head
// changed: its line data said to run past the record.
std::string TilesWithOneBadRecord() {
    std::string b(size_t{kLxdBrdTileRecords} * kLxdBrdTileRecordSize, '\0');
    // The stone image of a blank played as 'e' on the centre square.
    const size_t record = 12150 + 4 * 450 + 7 * 30 + 7 * 2 + 1;
    b[record * 1152 + 12] = 0x70;  // dataSize 1136 + 16: beyond the record's codes
    b[record * 1152 + 13] = 0x04;
    return b;
}

std::string TilesWithEveryHeadDamaged() {
    return std::string(size_t{kLxdBrdTileRecords} * kLxdBrdTileRecordSize, '\xFF');
}

std::string GridWithNegativeCoordinates() {
    std::string grid;  // the fixture's grid, 100 pixels further left
    for (int i = 0; i < 16; ++i)
        grid += "G 0 " + std::to_string(20 * i) + " " + std::to_string(20 * i - 100) + " 0 " +
                std::to_string(20 * i - 100) + " 300\n";
    return grid;
}

std::string GridWithTwoLinesSwapped() {
    std::string grid;
    for (int i = 0; i < 16; ++i) {
        const int x = 20 * (i == 4 ? 5 : i == 5 ? 4 : i);
        grid += "G 0 " + std::to_string(20 * i) + " " + std::to_string(x) + " 0 " + std::to_string(x) +
                " 300\n";
    }
    return grid;
}

std::string MenuWithATwoRowFileMenu() {
    std::string menu = StandardMenuText();
    const size_t at = menu.find("9\n&New");
    const size_t end = menu.find("Play ");
    return menu.substr(0, at) + "2\n&New\n&Quit\n" + menu.substr(end);
}

std::string MenuWithASeparatorForQuit() {
    std::string menu = StandardMenuText();
    menu.replace(menu.find("&Quit"), 5, "-");
    return menu;
}

class StartupFileTest : public LxdGameTest, public ::testing::WithParamInterface<StartupCase> {};

std::string CaseName(const ::testing::TestParamInfo<StartupCase>& info) {
    std::string name = std::to_string(info.index) + "_";
    for (const char* c = info.param.file; *c; ++c)
        name += (std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
    return name;
}

TEST_P(StartupFileTest, AMissingOrMalformedFileNamesItsIndexInTheFatalBox) {
    const StartupCase& c = GetParam();
    const std::string bytes = c.make ? c.make() : c.bytes;
    PutStartupFiles(bytes.empty() ? c.file : "");
    if (!bytes.empty()) PutData(FolderOf(c.file), c.file, bytes);
    EXPECT_EQ(RunInitLxdFiles(fake), c.line2);
}

INSTANTIATE_TEST_SUITE_P(
    Missing, StartupFileTest,
    ::testing::Values(StartupCase{"BRDTILES.SPR", "", "File Not Found (BRDTILES.SPR)"},
                      StartupCase{"IFACEPC.SPR", "", "File Not Found (IFACEPC.SPR)"},
                      StartupCase{"RACK.SPR", "", "File Not Found (RACK.SPR)"},
                      StartupCase{"CURTILES.SPR", "", "File Not Found (CURTILES.SPR)"},
                      StartupCase{"HILITE.SPR", "", "File Not Found (HILITE.SPR)"},
                      StartupCase{"MENUFONT.SPR", "", "File Not Found (MENUFONT.SPR)"},
                      StartupCase{"NOVA.SPR", "", "File Not Found (NOVA.SPR)"},
                      StartupCase{"FLASH.SPR", "", "File Not Found (FLASH.SPR)"},
                      StartupCase{"ENTRFNT3.FNT", "", "File Not Found (ENTRFNT1.FNT)"},
                      StartupCase{"pbdfnt10.fnt", "", "File Not Found (Player Box Fonts)"},
                      StartupCase{"glyphs.spr", "", "File Not Found (ENTRFNT1.FNT)"}),
    CaseName);

// Files that open but do not fit or lack images fail as missing ones do.
INSTANTIATE_TEST_SUITE_P(
    Malformed, StartupFileTest,
    ::testing::Values(
        // A tile file without all its records.
        StartupCase{"BRDTILES.SPR", std::string(24299 * 1152, '\0'), "File Not Found (BRDTILES.SPR)"},
        // Too few images for those the game draws.
        StartupCase{"IFACEPC.SPR", SpriteFileBytes(100, 3, 2), "File Not Found (IFACEPC.SPR)"},
        StartupCase{"CURTILES.SPR", SpriteFileBytes(1725, 2, 2), "File Not Found (CURTILES.SPR)"},
        StartupCase{"FLASH.SPR", SpriteFileBytes(2249, 1, 1), "File Not Found (FLASH.SPR)"},
        // An index larger than the scratch buffer.
        StartupCase{"RACK.SPR", SpriteFileBytes(40000, 1, 1), "File Not Found (RACK.SPR)"},
        // Cancel images larger than their shared save area.
        StartupCase{"CURTILES.SPR", SpriteFileBytes(1726, 49, 48), "File Not Found (CURTILES.SPR)"},
        // A save area larger than the sprite memory left.
        StartupCase{"HILITE.SPR", SpriteFileBytes(1, 1000, 1200), "File Not Found (HILITE.SPR)"},
        // A file cut short.
        StartupCase{"MENUFONT.SPR", SpriteFileBytes(186, 1, 1).substr(0, 1700),
                    "File Not Found (MENUFONT.SPR)"}),
    CaseName);

// Files that load but cannot give the game what it draws or clicks: each is
// refused at start-up with the fatal box naming it, rather than playing
// with invisible text or tiles, commands on the wrong rows or a board that
// cannot be clicked.
INSTANTIATE_TEST_SUITE_P(
    Unusable, StartupFileTest,
    ::testing::Values(
        // A font without its glyph lines, and one with the capitals alone.
        StartupCase{"ENTRFNT2.FNT", "glyphs.spr\nd\n", "File Not Found (ENTRFNT1.FNT)"},
        StartupCase{"pbfnt12.fnt", "glyphs.spr\nr 65 90 33 0\nd\n", "File Not Found (Player Box Fonts)"},
        // One character short of what a name may hold.
        StartupCase{"pbdfnt14.fnt", "glyphs.spr\nr 32 63 0 0\nr 65 126 33 0\nd\n",
                    "File Not Found (Player Box Fonts)"},
        StartupCase{"BRDTILES.SPR", "", "File Not Found (BRDTILES.SPR)", TilesWithEveryHeadDamaged},
        StartupCase{"BRDTILES.SPR", "", "File Not Found (BRDTILES.SPR)", TilesWithOneBadRecord},
        StartupCase{"MENUENG.TXT", "", "File Not Found (MENUENG.TXT)", MenuWithATwoRowFileMenu},
        StartupCase{"MENUENG.TXT", "", "File Not Found (MENUENG.TXT)", MenuWithASeparatorForQuit},
        StartupCase{"GRID.TXT", "", "File Not Found (GRID.TXT)", GridWithNegativeCoordinates},
        StartupCase{"GRID.TXT", "", "File Not Found (GRID.TXT)", GridWithTwoLinesSwapped}),
    CaseName);

TEST_F(LoadTest, StartupLayoutOfTheSpriteMemory) {
    PutStartupFiles();
    ASSERT_EQ(RunInitLxdFiles(fake), "");
    const LexidomeGlobals& g = gLexidome;

    // The engine's arena takes the first 256 KiB; the tile cache follows.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(g.kivraSpace), gSpriteArea);
    EXPECT_EQ(spriteareas[1], gSpriteArea + kKivraArenaSize);
    // The engine's tables went into the arena, its word graphs were loaded.
    EXPECT_GT(g.kivraSpaceUsed, 200000);
    EXPECT_LE(g.kivraSpaceUsed, kKivraArenaSize);
    EXPECT_NE(g.kivraReferenceDawgCRC, 0u);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(g.brdTiles.brdTileSet), gSpriteArea + kKivraArenaSize);
    EXPECT_EQ(g.brdTiles.brdTileSprites, gSpriteArea + kKivraArenaSize + 14 * 8);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(g.brdTiles.brdTileSet[13]),
              g.brdTiles.brdTileSprites + 13 * 1152);
    for (int32_t e = 0; e < 7; ++e) EXPECT_EQ(g.brdTiles.tileSet[e], -1);
    for (int32_t i = 0; i <= gSpriteAreaCount; ++i) EXPECT_TRUE(Aligned8(spriteareas[i])) << i;

    for (const void* p :
         {static_cast<const void*>(g.iFaceSprites), static_cast<const void*>(g.rackSprites),
          static_cast<const void*>(g.hiliteSprites), static_cast<const void*>(g.menuFontSprites),
          static_cast<const void*>(g.rackNova.sprites), static_cast<const void*>(g.pBoxFont14),
          static_cast<const void*>(g.text3Entry12), static_cast<const void*>(g.pBoxDimFont10)}) {
        EXPECT_TRUE(InSpriteMemory(p));
        EXPECT_TRUE(Aligned8(p));
    }
    EXPECT_EQ(g.numIFaceSprites, 176);
    EXPECT_EQ(g.iFaceSprites[175]->x(), 175);

    // Sprite i of the fixtures lies at (i, 2 i).
    auto rect = [](const Rect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
               "," + std::to_string(r.bottom);
    };
    EXPECT_EQ(rect(g.menuBarRect), "0,0,57,110");
    EXPECT_EQ(rect(g.playRect), "10,20,13,22");
    EXPECT_EQ(rect(g.shuffleRect), "7,14,10,16");
    EXPECT_EQ(rect(g.rackPositions[0]), "174,418,178,423");
    EXPECT_EQ(rect(g.rackPositions[6]), "426,418,430,423");
    EXPECT_EQ(rect(g.rackRect), "174,418,430,423");
    EXPECT_EQ(rect(g.chatBox.frameRect), "17,34,23,42");
    EXPECT_EQ(rect(g.chatBox.inRect), "25,48,25,50");
    EXPECT_EQ(rect(g.chatBox.outRect), "24,46,24,48");
    EXPECT_EQ(rect(g.chatBox.sendRect), "18,36,21,38");
    EXPECT_EQ(rect(g.chatBox.closeRect), "21,42,24,44");
    EXPECT_EQ(rect(g.comDialog.frameRect), "171,342,174,344");
    EXPECT_EQ(rect(g.comDialog.abortRect), "172,344,175,346");
    EXPECT_EQ(rect(g.comDialog.okRect), "175,350,178,352");

    // The kept-open files and their start values.
    const CursorInfo& c = g.cursorData;
    EXPECT_EQ(c.cursorSet, 45);
    EXPECT_EQ(c.keySpriteSet, -1);
    EXPECT_EQ(c.keyX, -1);
    EXPECT_EQ(c.oldKeyY, -1);
    EXPECT_EQ(c.down, 0);
    EXPECT_EQ(c.cancelSprites[0]->x(), 1242);
    EXPECT_EQ(c.cancelSprites[33]->saveArea(), c.spriteSaveArea);
    EXPECT_GE(c.keySpriteSaveArea, c.spriteSaveArea + 2304 + 2304);
    EXPECT_GE(c.cursorSpriteArea, c.keySpriteSaveArea + 2304);
    EXPECT_EQ(g.rackNova.tileSet, -1);
    EXPECT_EQ(g.flashData.spriteAreas[6], g.flashData.spriteAreas[0] + 6 * 8096);
    EXPECT_EQ(g.hiliteSprites[224]->saveArea(), g.hiliteSprites[0]->saveArea());
    EXPECT_NE(g.hiliteSprites[0]->saveArea(), nullptr);
    // The dialog area begins behind the last font, still inside the block.
    EXPECT_GT(SpriteAreaRemaining(), 0);
}

TEST_F(LoadTest, OnDemandLoaders) {
    PutStartupFiles();
    ASSERT_EQ(RunInitLxdFiles(fake), "");
    CursorInfo& c = gLexidome.cursorData;
    for (int32_t set : {27, -1, 100}) {
        EXPECT_EQ(LoadACursorTile(set), 0) << set;
        EXPECT_EQ(c.cursorSet, 45);
        EXPECT_EQ(c.cursorSprites[0], nullptr);
    }
    EXPECT_EQ(LoadACursorTile(3), 1);
    EXPECT_EQ(c.cursorSet, 3);
    EXPECT_EQ(c.cursorSprites[0]->x(), 3 * 46);
    EXPECT_EQ(c.cursorSprites[45]->x(), 3 * 46 + 45);
    EXPECT_EQ(c.cursorSprites[45]->saveArea(), c.spriteSaveArea);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(c.cursorSprites[0]), c.cursorSpriteArea);
    EXPECT_EQ(LoadACursorTile(3), 1);

    struct KeyCase {
        int32_t x, y, down, result, image;
    } keys[] = {
        {0, 0, 1, 1, 1276},          {14, 14, 0, 1, 1501 + 14 + 15 * 14},
        {3, 2, 1, 1, 1276 + 3 + 30}, {15, 0, 0, 0, -1},
        {-1, 4, 0, 0, -1},
    };
    for (const KeyCase& k : keys) {
        c.keyX = k.x;
        c.keyY = k.y;
        c.down = k.down;
        c.keySpriteSet = -1;
        EXPECT_EQ(LoadAKeySprite(), k.result) << k.x << "," << k.y;
        EXPECT_EQ(c.keySpriteSet, k.image);
        if (k.result) {
            EXPECT_EQ(c.keySprite->x(), k.image);
            EXPECT_EQ(c.keySprite->saveArea(), c.keySpriteSaveArea);
        }
    }

    gLexidome.morphTiles.numTilesToMorph = 0;
    EXPECT_EQ(LoadFlashes(), 1);
    EXPECT_EQ(gLexidome.flashData.numFlashes, 0);
    EXPECT_EQ(gLexidome.flashData.sprites[0][0], nullptr);
    gLexidome.morphTiles.numTilesToMorph = 2;
    gLexidome.tilesPlayedX[0] = 7;
    gLexidome.tilesPlayedY[0] = 7;
    gLexidome.tilesPlayedX[1] = 14;
    gLexidome.tilesPlayedY[1] = 14;
    EXPECT_EQ(LoadFlashes(), 1);
    EXPECT_EQ(gLexidome.flashData.sprites[0][0]->x(), 150 * 7 + 70);
    EXPECT_EQ(gLexidome.flashData.sprites[1][9]->x(), 150 * 14 + 140 + 9);
}

TEST_F(LoadTest, PlayerBoxFontsAllOrNone) {
    PutStartupFiles("pbfnt10.fnt");  // the fifth of the six
    const int16_t sets = gSpriteAreaCount;
    uint8_t* next = spriteareas[gSpriteAreaCount];
    EXPECT_EQ(LoadPBoxFonts(), 0);
    for (AFont* f : {gLexidome.pBoxFont14, gLexidome.pBoxFont12, gLexidome.pBoxDimFont14,
                     gLexidome.pBoxDimFont12, gLexidome.pBoxFont10, gLexidome.pBoxDimFont10})
        EXPECT_EQ(f, nullptr);
    EXPECT_EQ(gSpriteAreaCount, sets);
    EXPECT_EQ(spriteareas[gSpriteAreaCount], next);

    PutFont("pbfnt10.fnt");
    EXPECT_EQ(LoadPBoxFonts(), 1);
    EXPECT_EQ(gSpriteAreaCount, sets + 1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(gLexidome.pBoxFont14), next);
    EXPECT_LT(reinterpret_cast<uint8_t*>(gLexidome.pBoxFont12),
              reinterpret_cast<uint8_t*>(gLexidome.pBoxDimFont14));
    EXPECT_EQ(FontHeight(gLexidome.pBoxDimFont10), 1);
}

}  // namespace
