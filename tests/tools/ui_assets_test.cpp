// The interface art, the menu table and the fonts, read back the way the game
// reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "assets.h"
#include "bitfonts.h"
#include "coredefs.h"
#include "corepcx.h"
#include "corevars.h"
#include "ifaceart.h"
#include "ifacelayout.h"
#include "image.h"
#include "menuart.h"
#include "modules.h"
#include "platform.h"
#include "posixfiles.h"
#include "uicheck.h"

using namespace assets;

namespace {

const DataFolder& Data() {
    static const DataFolder data(LEXIDOME_DATA_ROOT);
    return data;
}
const std::string kData = std::string(LEXIDOME_DATA_ROOT) + "/lexidome";

class UiAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static PosixFiles files;
        gPlatform.files = &files;
    }
    // A scratch data root of its own for each test and each test process.
    std::string Scratch() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path p = std::filesystem::temp_directory_path() /
                                        ("lxd-ui-" + std::string(info->name()) + "-" +
                                         std::to_string(std::random_device{}()));
        std::filesystem::create_directories(p);
        scratch_ = p;
        return p.string();
    }
    void TearDown() override {
        if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
    }

private:
    std::filesystem::path scratch_;
};

bool HasError(const std::vector<std::string>& errors, const std::string& part) {
    for (const std::string& e : errors)
        if (e.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(UiAssets, GeneratedFolderPassesEveryCheck) {
    std::string summary;
    const std::vector<std::string> errors = CheckInterfaceData(Data(), &summary);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    EXPECT_NE(summary.find("1052 images"), std::string::npos) << summary;
}

TEST_F(UiAssets, FontsLoadAndMeasure) {
    for (const BitFontLook& look : BitFontLooks()) {
        SCOPED_TRACE(look.fntName);
        const LoadedFont f = LoadFont(kData, look.fntName);
        // The blank is the lowest code, so it gives the height.
        EXPECT_EQ(f.spriteIDs[' '], 0);
        EXPECT_EQ(f.Height(), look.lineHeight);
        const CoreSprite* blank = f.glyphs.sprites[0];
        EXPECT_GT(blank->width(), 1);
        EXPECT_EQ(blank->height(), look.lineHeight);
        EXPECT_EQ(f.StringWidth(""), 0);
        // Widths add up glyph by glyph; codes without a glyph take no room.
        const int w = f.StringWidth("Score: 10");
        int sum = 0;
        for (char c : std::string("Score: 10"))
            sum += f.glyphs.sprites[size_t(f.spriteIDs[int(c)])]->width();
        EXPECT_EQ(w, sum);
        EXPECT_EQ(f.StringWidth("A\x7f\tA"), 2 * f.StringWidth("A"));
        // Proportional type: a W is wider than an i.
        EXPECT_GT(f.StringWidth("W"), f.StringWidth("i"));
    }
}

TEST_F(UiAssets, MenuFileGivesEachCommandItsRowAndLetter) {
    std::string text;
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadBytes(kData + "/txt/MENUENG.TXT", &bytes));
        text.assign(bytes.begin(), bytes.end());
    }
    const LoadedMenu menu = ParseMenuFile(text);
    ASSERT_EQ(menu.menus.size(), 5u);
    struct Case {
        char letter;
        size_t menu, row;
    } cases[] = {{'n', 0, 0},  {'e', 0, 1}, {'q', 0, 8}, {'p', 1, 0}, {'x', 1, 1},
                 {'c', 1, 12}, {'d', 2, 1}, {'h', 3, 1}, {'i', 3, 6}, {'a', 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        // The first item in bar order with the letter is the one that runs.
        size_t fm = 99, fr = 99;
        for (size_t m = 0; m < menu.menus.size() && fm == 99; ++m)
            for (size_t r = 0; r < menu.menus[m].items.size(); ++r)
                if (menu.menus[m].items[r].shortCut == c.letter) {
                    fm = m;
                    fr = r;
                    break;
                }
        EXPECT_EQ(fm, c.menu);
        EXPECT_EQ(fr, c.row);
    }
    // Play row 2 is an item (always dimmed), not a separator.
    EXPECT_FALSE(menu.menus[1].items[2].separator);
    EXPECT_EQ(menu.menus[0].items[0].name, "New");
}

TEST_F(UiAssets, MenuReaderRefusesBrokenFiles) {
    const char* bad[] = {
        "5\nFile 10 3 54 20\n9\n&New\n",                            // ends early
        "7\n",                                                      // too many menus
        "1\nFile 10 3 54 20\n1\nAVeryLongItemNameOfManyLetters\n",  // name too long
        "1\nFile 10 3\n1\nNew\n",                                   // short title line
    };
    for (int i = 0; i < 4; ++i) EXPECT_THROW(ParseMenuFile(bad[i]), std::runtime_error) << i;
    // More than 64 items over the bar.
    std::string many = "2\nA 0 0 1 1\n40\n";
    for (int i = 0; i < 40; ++i) many += "x\n";
    many += "B 0 0 1 1\n30\n";
    for (int i = 0; i < 30; ++i) many += "y\n";
    EXPECT_THROW(ParseMenuFile(many), std::runtime_error);
}

TEST_F(UiAssets, FontDescriptionLinesAsTheLoaderReadsThem) {
    const std::string root = Scratch();
    DataFolder out(root);
    // Six glyphs of widths 1..6.
    std::vector<IndexImage> glyphs;
    for (int w = 1; w <= 6; ++w) glyphs.push_back(IndexImage(w, 4, kBlack));
    ASSERT_TRUE(out.Write("six.spr", SpriteFileBytes(glyphs)));
    // A later 'v' line for the same code wins; an 'r' line with last below
    // first defines nothing; the first other line ends the description.
    ASSERT_TRUE(out.Write("t.fnt", std::string("six.spr\nv 65 2\nv 65 4\nr 70 66 0 0\n"
                                               "r 48 50 0 99\nd\nv 90 5\n")));
    const LoadedFont f = LoadFont(out.Base(), "t.fnt");
    EXPECT_EQ(f.StringWidth("A"), 5);
    EXPECT_EQ(f.StringWidth("012"), 1 + 2 + 3);
    EXPECT_EQ(f.StringWidth("BZ"), 0);
    EXPECT_EQ(f.Height(), 4);  // the lowest code with a glyph is '0'
    // Record, one pointer per counted line entry (2 'v' + 3 'r'), then the
    // four glyphs that have a code.
    EXPECT_EQ(f.glyphs.sprites.size(), 4u);
    EXPECT_EQ(f.bytesUsed, 520 + 4 * 5 + f.glyphs.recordBytes);
    // The game's own description of a font: codes 32..126 from sprites 0..94.
    ASSERT_TRUE(out.Write("r.fnt", FontDescription("six.spr")));
    EXPECT_THROW(LoadFont(out.Base(), "r.fnt"), std::runtime_error);  // names sprites six.spr lacks
}

TEST_F(UiAssets, CheckerCatchesArtThatBreaksTheGame) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<IndexImage>&);
    } cases[] = {
        {"does not share the Play place", [](std::vector<IndexImage>& v) { v[9].x += 1; }},
        {"bubble 26 outside 27", [](std::vector<IndexImage>& v) { v[26].x = v[27].x - 4; }},
        {"paints an outer column", [](std::vector<IndexImage>& v) { v[31].at(0, 5) = kBlack; }},
        {"not opaque", [](std::vector<IndexImage>& v) { v[65].at(3, 3) = kTransparent; }},
        {"leaves the screen", [](std::vector<IndexImage>& v) { v[171].y = 400; }},
        {"covers do not hide", [](std::vector<IndexImage>& v) { v[177].at(0, 0) = kTransparent; }},
        {"join 183 does not sit in the seam", [](std::vector<IndexImage>& v) { v[183].x += 30; }},
        {"join 617 does not sit in the seam",
         [](std::vector<IndexImage>& v) { v[617] = IndexImage(1, 1); }},
    };
    std::vector<IndexImage> good = RenderInterface();
    ASSERT_EQ(int(good.size()), layout::kIfaceCount);
    const std::string root = Scratch();
    DataFolder out(root);
    // The joins are checked against the tiles they join.
    std::filesystem::create_directories(out.Base() + "/spr");
    std::filesystem::copy_file(kData + "/spr/BRDTILES.SPR", out.Base() + "/spr/BRDTILES.SPR");
    BuildFonts(out);
    ASSERT_TRUE(out.Write("MENUFONT.SPR", SpriteFileBytes(RenderMenuFont())));
    ASSERT_TRUE(out.Write("MENUENG.TXT", MenuFileText()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<IndexImage> images = good;
        c.spoil(images);
        ASSERT_TRUE(out.Write("IFACEPC.SPR", SpriteFileBytes(images)));
        EXPECT_TRUE(HasError(CheckInterfaceData(out, nullptr), c.what));
    }
    ASSERT_TRUE(out.Write("IFACEPC.SPR", SpriteFileBytes(good)));
    EXPECT_TRUE(CheckInterfaceData(out, nullptr).empty());
    // A menu file whose title rectangle no longer matches its images.
    std::string text = MenuFileText();
    text.replace(text.find("File 10"), 7, "File 11");
    ASSERT_TRUE(out.Write("MENUENG.TXT", text));
    EXPECT_TRUE(HasError(CheckInterfaceData(out, nullptr), "title of File"));
}

TEST_F(UiAssets, TitlePicturesDecodeToTheScreenWithTheMasterPalette) {
    static std::vector<uint8_t> buffer(307200);
    std::vector<uint8_t> pixels(640 * 480);
    Port port{};
    port.rect = Rect{0, 0, 640, 480};
    port.width = 640;
    port.height = 480;
    port.RowBytes = 640;
    port.BaseAddr = pixels.data();
    const std::vector<uint8_t> palette = PaletteBytes();
    for (const char* name : {"LX#1.PCX", "LX#2.PCX", "TOMLAR.PCX", "ferrun.pcx", "blank.pcx"}) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadBytes(kData + "/pcx/" + name, &bytes));
        // Read whole into the scratch memory by the game.
        EXPECT_LE(bytes.size(), buffer.size());
        std::fill(pixels.begin(), pixels.end(), 0);
        ASSERT_EQ(pcxload((kData + "/pcx/" + name).c_str(), &port, buffer.data()), 1);
        for (int i = 0; i < 256; ++i) {
            EXPECT_EQ(gamepalette.colors[i].red, palette[3 * size_t(i)]);
            EXPECT_EQ(gamepalette.colors[i].blue, palette[3 * size_t(i) + 2]);
        }
        // Every pixel written: none is the builder's transparent key.
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), 0);
    }
}
