// Font descriptions, font loading, measuring and drawing, and the menu letters.
#include "lxdgamefix.h"

namespace {

using FontTest = LxdGameTest;

struct Parsed {
    int32_t ok;
    std::string file;
    int32_t count;
    int32_t ids[128];
};

Parsed Parse(const std::string& text) {
    Parsed p{};
    char file[128];
    p.ok = LxdParseFontText(text.data(), static_cast<int32_t>(text.size()), file, sizeof file, p.ids,
                            &p.count);
    p.file = file;
    return p;
}

TEST(FontText, DescriptionsAndTheirEdges) {
    {
        // A range gives consecutive sprites; the fourth number does nothing.
        Parsed p = Parse("glyphs.spr\nr 32 126 0 95\nd\n");
        EXPECT_EQ(p.ok, 1);
        EXPECT_EQ(p.file, "glyphs.spr");
        EXPECT_EQ(p.count, 95);
        EXPECT_EQ(p.ids[31], -1);
        EXPECT_EQ(p.ids[32], 0);
        EXPECT_EQ(p.ids[126], 94);
        EXPECT_EQ(p.ids[127], -1);
        EXPECT_EQ(Parse("glyphs.spr\nr 32 126 0 7\nd\n").ids[126], 94);
    }
    {
        // A later line for a code wins; both lines count for the pointers.
        Parsed p = Parse("f.spr\r\nv 65 3\r\nv 65 9\r\nd\r\n");
        EXPECT_EQ(p.count, 2);
        EXPECT_EQ(p.ids[65], 9);
    }
    struct Case {
        const char* text;
        int32_t count;
        int32_t code;
        int32_t id;
    } cases[] = {
        {"f.spr\nv 200 1\nd\n", 1, 72, -1},         // code 200 defines nothing (not 200 - 128)
        {"f.spr\nv -1 1\n", 1, 127, -1},            // below 0 too
        {"f.spr\nr 70 65 0 0\nd\n", 0, 65, -1},     // last below first: nothing
        {"f.spr\nv 65 1\nx\nv 66 2\n", 1, 66, -1},  // any other letter ends it
        {"f.spr\nv 65 1\n\nv 66 2\n", 1, 66, -1},   // so does an empty line
        {"f.spr\nvalue 65 4", 1, 65, 4},            // the first word's first letter decides
        {"f.spr\nv 65 4\nd\nv 66 5\n", 1, 66, -1},  // nothing after the end
        {"f.spr d\nv 65 4\n", 1, 65, 4},            // the name is the first word only
        {"  f.spr\n  v 65 4\n", 1, 65, 4},
    };
    for (const Case& c : cases) {
        Parsed p = Parse(c.text);
        EXPECT_EQ(p.ok, 1) << c.text;
        EXPECT_EQ(p.file, "f.spr") << c.text;
        EXPECT_EQ(p.count, c.count) << c.text;
        EXPECT_EQ(p.ids[c.code], c.id) << c.text;
    }
    EXPECT_EQ(Parse("").ok, 0);
    EXPECT_EQ(Parse(std::string(4096, ' ')).ok, 1);
    EXPECT_EQ(Parse(std::string(4097, ' ')).ok, 0);
}

TEST_F(FontTest, LoadsOnlyTheGlyphsNamedInCodeOrder) {
    PutFont("a.fnt");
    // Codes 66 and 65 swapped, code 90 twice: three glyphs, four pointers.
    PutData("fnt", "b.fnt", "glyphs.spr\nv 66 33\nv 65 34\nv 90 0\nv 90 58\nd\n");
    PutData("fnt", "empty.fnt", "glyphs.spr\nd\n");
    PutData("fnt", "nofile.fnt", "nothere.spr\nv 65 1\nd\n");
    PutData("fnt", "badsprite.fnt", "glyphs.spr\nv 65 95\nd\n");
    PutData("fnt", "path.fnt", "..\\spr\\glyphs.spr\nv 65 1\nd\n");
    PutData("fnt", "big.fnt", "glyphs.spr\n" + std::string(4096, 'x'));
    PutData("fnt", "zero.fnt", "");

    alignas(8) static uint8_t area[200000];
    AFont* font = reinterpret_cast<AFont*>(area);
    int32_t used = -1;
    ASSERT_EQ(LoadLxdFont("a.fnt", font, &used, 2, sizeof area), 1);
    EXPECT_EQ(font->fontSprites, reinterpret_cast<CoreSprite**>(font + 1));
    EXPECT_EQ(font->spriteIDs[32], 0);
    EXPECT_EQ(font->spriteIDs[126], 94);
    EXPECT_EQ(font->xSpacing, 2);
    EXPECT_EQ(FontHeight(font), 1);  // the blank's glyph, the lowest code
    EXPECT_EQ(FontStringWidth(font, ""), 0);
    // 'A' 65: 1 + 2; 'b' 98: 4 + 2; code 200 has no glyph.
    EXPECT_EQ(FontStringWidth(font, "Ab\xC8"), 9);
    EXPECT_EQ(FontStringNWidth(font, "Ab", 1), 3);
    int64_t glyphBytes = 0;
    for (int32_t i = 0; i < 95; ++i) glyphBytes += 24 + font->fontSprites[i]->dataSize();
    EXPECT_EQ(used, static_cast<int32_t>(sizeof(AFont) + 95 * sizeof(CoreSprite*) + glyphBytes));

    ASSERT_EQ(LoadLxdFont("b.fnt", font, &used, 0, sizeof area), 1);
    EXPECT_EQ(font->spriteIDs[65], 0);
    EXPECT_EQ(font->spriteIDs[66], 1);
    EXPECT_EQ(font->spriteIDs[90], 2);
    EXPECT_EQ(font->fontSprites[0]->height(), 34 + 1);  // sprite 34 is code 66's picture
    EXPECT_EQ(reinterpret_cast<uint8_t*>(font->fontSprites[0]),
              reinterpret_cast<uint8_t*>(font + 1) + 4 * sizeof(CoreSprite*));
    EXPECT_EQ(FontHeight(font), 35);

    ASSERT_EQ(LoadLxdFont("empty.fnt", font, &used, 0, sizeof area), 1);
    EXPECT_EQ(font->fontSprites, nullptr);
    EXPECT_EQ(used, static_cast<int32_t>(sizeof(AFont)));
    EXPECT_EQ(FontHeight(font), 0);
    EXPECT_EQ(FontStringWidth(font, "abc"), 0);

    for (const char* bad :
         {"missing.fnt", "nofile.fnt", "badsprite.fnt", "path.fnt", "big.fnt", "zero.fnt"}) {
        EXPECT_NE(LoadLxdFont(bad, font, &used, 0, sizeof area), 1) << bad;
        for (int32_t id : font->spriteIDs) EXPECT_EQ(id, -1) << bad;
    }
    // No room for the glyphs: refused, nothing written past the room.
    area[2000] = 0xAB;
    EXPECT_EQ(LoadLxdFont("a.fnt", font, &used, 0, 2000), 0);
    EXPECT_EQ(area[2000], 0xAB);
    EXPECT_EQ(fake.files.openCount(), 0);
}

TEST_F(FontTest, DrawsGlyphsSideBySideSkippingUnknownCharacters) {
    PutFont("a.fnt");
    alignas(8) static uint8_t area[200000];
    AFont* font = reinterpret_cast<AFont*>(area);
    int32_t used = 0;
    ASSERT_EQ(LoadLxdFont("a.fnt", font, &used, 1, sizeof area), 1);
    FillPort(&work, 0);
    // 'A' (65): 1 wide; then one pixel of spacing; 'C' (67): 3 wide.
    DrawFontString(font,
                   "A\x7f\xC8"
                   "C",
                   10, 20);
    EXPECT_EQ(GetCorePixel(&work, 10, 20), 65);
    EXPECT_EQ(GetCorePixel(&work, 11, 20), 0);
    EXPECT_EQ(GetCorePixel(&work, 12, 20), 67);
    EXPECT_EQ(GetCorePixel(&work, 14, 20), 67);
    EXPECT_EQ(GetCorePixel(&work, 12, 20 + 35), 67);  // 36 lines high
    EXPECT_EQ(GetCorePixel(&work, 12, 20 + 36), 0);
    FillPort(&work, 0);
    DrawFontStringN(font, "AC", 1, 0, 0);
    EXPECT_EQ(GetCorePixel(&work, 0, 0), 65);
    EXPECT_EQ(GetCorePixel(&work, 2, 0), 0);
}

TEST_F(FontTest, MenuLettersNormalAndHighlighted) {
    PutData("spr", "MENUFONT.SPR",
            SpriteFileBytes(186, 1, 1, [](int32_t i) { return static_cast<uint8_t>(i); }));
    ResetSpritePointers();
    ASSERT_EQ(LoadMenuFonts(), 1);
    FillPort(&work, 255);
    DrawMenuString("F i1l e", 3, 4, 1);
    const uint8_t expect[] = {130, 165, 168, 161};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(GetCorePixel(&work, 3 + i, 4), expect[i]) << i;
    EXPECT_EQ(GetCorePixel(&work, 7, 4), 255);
    DrawMenuString("File", 3, 5, 0);
    EXPECT_EQ(GetCorePixel(&work, 3, 5), 'F' - 33);
    EXPECT_EQ(MenuStringSize("F i-le!"), 4);
    EXPECT_EQ(MenuStringSize(""), 0);
}

}  // namespace
