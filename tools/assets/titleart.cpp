// The still pictures of the opening and the credits: "LX#1.PCX" and
// "LX#2.PCX" (the title, also shown for games started from the command
// line), "TOMLAR.PCX" and "ferrun.pcx" (the short opening of a slow drive and
// the speed test's backdrop) and "blank.pcx" (behind the credits).
#include <cmath>
#include <string>

#include "assets.h"
#include "fontrender.h"
#include "image.h"
#include "modules.h"
#include "titles.h"
#include "uicanvas.h"
#include "uistyle.h"

namespace assets {

namespace {

constexpr int kW = 640, kH = 480;
// Every picture is read whole into the 307,200-byte scratch memory.
constexpr size_t kMaxPcxBytes = 307200;

}  // namespace

void TitleSky(Canvas& c, Rgb top, Rgb bottom) { c.VerticalGradient(0, 0, kW, kH, top, bottom); }

// Paints from back to front: shadow, dark rim, bevel, face, then the print, so the order of the
// calls matters. The measures scale with size; at 62 the letter is 38 pixels and the value 12.
void TitleTile(Canvas& c, float x, float y, float size, char letter, int value) {
    const Rgb wood = Hex(0xd8a35a);
    c.RoundRectSolid(x + size * 0.06f, y + size * 0.09f, x + size * 1.06f, y + size * 1.09f,
                     size * 0.12f, Hex(0x140c06), 0.6f);  // shadow
    c.RoundRectSolid(x, y, x + size, y + size, size * 0.12f, Hex(0x6e4219));
    c.RoundRectGradient(x + 1, y + 1, x + size - 1, y + size - 1, size * 0.11f, Hex(0xf2cd8c),
                        Hex(0xa8703a));
    c.RoundRectGradient(x + size * 0.07f, y + size * 0.07f, x + size * 0.93f, y + size * 0.9f,
                        size * 0.08f, Mix(wood, Hex(0xffffff), 0.2f), wood);
    TypeFace face(style::kSerifBold, int(size * 0.62f));
    const std::string s(1, letter);
    const int w = face.TextWidth(s);
    // Centres the capital's height on the tile: with y = 196, size 62 and a cap height of 28 the
    // baseline is 241.
    const int baseline = int(y + size * 0.5f + face.capHeight() / 2.0f);
    face.Draw(c, s, int(x + (size - w) / 2 - size * 0.04f), baseline, Hex(0x3a2210));
    // Below a size of 35 the value would fall under 7 pixels, so it stops there.
    TypeFace small(style::kSansBold, std::max(7, int(size * 0.2f)));
    const std::string v = std::to_string(value);
    small.Draw(c, v, int(x + size * 0.86f - small.TextWidth(v)), int(y + size * 0.86f), Hex(0x3a2210));
}

namespace {

// Needs at least one letter, as word.size() - 1 is unsigned and wraps at zero, and one value for
// each letter.
void Word(Canvas& c, const std::string& word, const int* values, float cx, float y, float size,
          float gap) {
    // Eight tiles of 62 with gaps of 8 make 552, so around cx = 320 the row starts at x = 44.
    const float total = word.size() * size + (word.size() - 1) * gap;
    float x = cx - total / 2;
    for (size_t i = 0; i < word.size(); ++i, x += size + gap)
        TitleTile(c, x, y, size, word[i], values[i]);
}

void CentredLine(Canvas& c, const char* face, int pixels, const std::string& text, int baseline,
                 Rgb ink) {
    TypeFace f(face, pixels);
    f.Draw(c, text, (kW - f.TextWidth(text)) / 2, baseline, ink);
}

// In the order of the letters of LEXIDOME. They agree with TileValue but are not taken from it, so
// a change there must be repeated here.
const int kLexidomeValues[] = {1, 1, 8, 1, 2, 1, 3, 1};

Canvas TitlePicture(bool withTitleLine) {
    Canvas c(kW, kH);
    TitleSky(c, Hex(0x0a0a22), Hex(0x2c2b62));
    // A soft band of light behind the tiles.
    for (int y = 150; y < 330; ++y) {
        // t is 1 at row 240 and 0 at row 150; squaring it softens the fade, so row 195 gets 0.35 *
        // 0.25, about 0.09.
        const float t = 1.0f - std::fabs(y - 240) / 90.0f;
        c.HLine(0, kW, y, Hex(0x4a4a8c), 0.35f * t * t);
    }
    Word(c, "LEXIDOME", kLexidomeValues, kW / 2.0f, 196, 62, 8);
    if (withTitleLine) {
        CentredLine(c, style::kSerifBold, 22, "The Crossword Board Game", 318, Hex(0xf0d890));
        CentredLine(c, style::kSans, 13, "one to four players  -  at one computer or over the network",
                    350, Hex(0xb8b8d8));
    }
    return c;
}

Canvas EmblemPicture(const std::string& line) {
    Canvas c(kW, kH);
    TitleSky(c, Hex(0x04040f), Hex(0x1c1b44));
    const int values[] = {1};
    Word(c, "L", values, kW / 2.0f, 170, 96, 0);
    CentredLine(c, style::kSerifBold, 26, "Lexidome", 322, Hex(0xe8c878));
    CentredLine(c, style::kSans, 13, line, 352, Hex(0x9a9ab8));
    return c;
}

void WritePicture(DataFolder& out, const std::string& name, const Canvas& c) {
    IndexImage image = ToImage(c, 0, 0, 0.0f);
    const std::vector<uint8_t> bytes = PcxBytes(image);
    // PCX run-length coding can make a picture larger than its 307,200 raw pixels, so the encoded
    // size is what is tested.
    if (bytes.size() > kMaxPcxBytes)
        out.Fail(name + " is " + std::to_string(bytes.size()) + " bytes, more than the scratch memory");
    out.Write(name, bytes);
    out.Note(name + ": " + std::to_string(bytes.size()) + " bytes");
}

// 0 is the emblem, any other number the title.
Canvas TitleCanvas(int which) {
    return which == 0 ? EmblemPicture("a game of words and wooden tiles") : TitlePicture(true);
}

}  // namespace

// Uses the same canvas and ToImage arguments as WritePicture, so the title animations work on the
// same pixels as the PCX files. Change both together.
IndexImage TitleImage(int which) { return ToImage(TitleCanvas(which), 0, 0, 0.0f); }

void BuildTitles(DataFolder& out) {
    WritePicture(out, "LX#1.PCX", TitleCanvas(0));
    WritePicture(out, "LX#2.PCX", TitleCanvas(1));
    WritePicture(out, "TOMLAR.PCX", EmblemPicture("getting the tiles ready"));
    WritePicture(out, "ferrun.pcx", TitlePicture(false));
    Canvas blank(kW, kH);
    blank.FillRect(0, 0, kW, kH, Rgb{0, 0, 0});
    WritePicture(out, "blank.pcx", blank);
}

}  // namespace assets
