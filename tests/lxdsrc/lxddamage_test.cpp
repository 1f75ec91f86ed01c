// Randomly damaged sprite files and font descriptions: every load either
// fails or gives a set that lies inside the memory it took.
#include <random>

#include "lxdgamefix.h"

namespace {

using DamageTest = LxdGameTest;

// Works on its own copy, so the caller's good bytes serve each round. The bytes must not be empty,
// as their size is used as a divisor. A changed byte may get its old value back, so the result can
// equal the input.
std::string Damaged(std::string bytes, std::mt19937& rng) {
    switch (rng() % 3) {
        case 0:  // a few bytes changed
            for (int i = 0, n = 1 + static_cast<int>(rng() % 4); i < n; ++i)
                bytes[rng() % bytes.size()] = static_cast<char>(rng());
            break;
        case 1:  // cut short
            // The new length runs from 0 to one less than the old, so at least one byte is lost
            // and the file may end up empty.
            bytes.resize(rng() % bytes.size());
            break;
        default:  // a header or index field changed
            // Aims at the first 352 bytes (32 + 8 * 40), or at the whole file if it is shorter.
            bytes[rng() % std::min<size_t>(bytes.size(), 32 + 8 * 40)] = static_cast<char>(rng());
            break;
    }
    return bytes;
}

TEST_F(DamageTest, SpriteSetsLoadWhollyInsideTheirMemoryOrNotAtAll) {
    // A fixed seed gives the same damage in each run, so a failing round can be repeated.
    std::mt19937 rng(12);
    const std::string good = SpriteFileBytes(186, 2, 3);
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
        PutData("spr", "MENUFONT.SPR", Damaged(good, rng));
        // Each round starts without loaded areas, so the count below, 0 or 1, comes from this load
        // alone.
        ResetSpritePointers();
        gLexidome.menuFontSprites = nullptr;
        const int32_t result = LoadMenuFonts();
        ASSERT_TRUE(result == 0 || result == 1);
        if (result == 0) {
            // A failed load must leave neither an area nor a sprite table behind.
            EXPECT_EQ(gSpriteAreaCount, 0);
            EXPECT_EQ(gLexidome.menuFontSprites, nullptr);
            continue;
        }
        ASSERT_EQ(gSpriteAreaCount, 1);
        ++loaded;
        for (int32_t i = 0; i < 186; ++i) {
            const CoreSprite* s = gLexidome.menuFontSprites[i];
            const uint8_t* p = reinterpret_cast<const uint8_t*>(s);
            EXPECT_GE(p, spriteareas[0]);
            // The next area's start bounds the first, so a sprite's 24 bytes and its data must end
            // there at the latest.
            EXPECT_LE(p + 24 + s->dataSize(), spriteareas[1]);
            EXPECT_EQ(SpriteCheckCodes(s), 1);
        }
    }
    // Damage that misses the used records still loads.
    EXPECT_GT(loaded, 0);
    // Some rounds must also fail, or the failure checks above would never have run.
    EXPECT_LT(loaded, 300);
}

TEST_F(DamageTest, FontsLoadOnlyGlyphsTheyHold) {
    std::mt19937 rng(34);
    PutFont("a.fnt");
    const std::string glyphs = fake.files.Get("D:\\lexidome\\spr\\glyphs.spr");
    const std::string text = "glyphs.spr\nr 32 126 0 95\nv 65 3\nd\n";
    // Aligned because an AFont is placed at its start, and reused in each round.
    alignas(8) static uint8_t area[100000];
    for (int round = 0; round < 300; ++round) {
        // Odd rounds damage the glyph file and even ones the description, so one of the two is
        // always intact.
        PutData("spr", "glyphs.spr", round % 2 ? Damaged(glyphs, rng) : glyphs);
        PutData("fnt", "a.fnt", round % 2 ? text : Damaged(text, rng));
        AFont* font = reinterpret_cast<AFont*>(area);
        int32_t used = 0;
        const int32_t result = LoadLxdFont("a.fnt", font, &used, 0, sizeof area);
        ASSERT_LE(used, static_cast<int32_t>(sizeof area));
        if (result != 1) continue;
        // Counts the characters that have a glyph; an id in use must lie below that number.
        int32_t glyphCount = 0;
        for (int32_t id : font->spriteIDs) glyphCount += id >= 0;
        for (int32_t c = 0; c < 128; ++c) {
            const int32_t id = font->spriteIDs[c];
            if (id < 0) continue;
            ASSERT_LT(id, glyphCount);
            const uint8_t* p = reinterpret_cast<const uint8_t*>(font->fontSprites[id]);
            EXPECT_GE(p, area);
            // Compares with the bytes the load says it used, a tighter limit than the whole
            // buffer.
            EXPECT_LE(p + 24 + font->fontSprites[id]->dataSize(), area + used);
        }
        EXPECT_GE(FontStringWidth(font, "Hello, world"), 0);
    }
    // Failed loads must close their files too.
    EXPECT_EQ(fake.files.openCount(), 0);
}

}  // namespace
