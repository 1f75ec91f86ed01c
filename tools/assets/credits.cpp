// credits.flc: the credits roll of Help, Credits. Over the night sky of the
// title pictures the roll climbs from below the screen, fading in at the
// bottom and out at the top: the name in tiles, the project, and where the
// game's data comes from, to a closing line that stops in the middle of the
// screen and stays there while the credits wait.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets.h"
#include "fontrender.h"
#include "fxart.h"
#include "modules.h"
#include "titles.h"
#include "uistyle.h"

namespace assets {

namespace {

constexpr int kW = 640, kH = 480;
constexpr int kUnits = 3;  // player clock units per picture (30 ms)
constexpr int kStep = 3;   // pixels the roll climbs per picture
constexpr int kFade = 70;  // rows at the top and bottom over which it fades
const Rgb kSkyTop = Hex(0x04040f), kSkyBottom = Hex(0x1c1b44);
const Rgb kHeading = Hex(0xe8c878), kBody = Hex(0xf0ead8), kSource = Hex(0x9a9ab8);

enum class Kind { Tiles, Title, Heading, Body, Source, Gap, Closing };
struct Line {
    Kind kind;
    const char* text;
    int gap = 0;  // for Kind::Gap
};

const Line kRoll[] = {
    {Kind::Tiles, "LEXIDOME"},
    {Kind::Title, "The Crossword Board Game"},
    {Kind::Gap, "", 34},
    {Kind::Body, "A game of the Lexidome project"},
    {Kind::Gap, "", 40},
    {Kind::Heading, "Word Engine"},
    {Kind::Body, "Kivra, the computer opponent"},
    {Kind::Gap, "", 30},
    {Kind::Heading, "Word Lists"},
    {Kind::Body, "SCOWL, the Spell Checker Oriented Word Lists"},
    {Kind::Source, "from the Debian package scowl"},
    {Kind::Gap, "", 30},
    {Kind::Heading, "Definitions"},
    {Kind::Body, "WordNet, a lexical database of English"},
    {Kind::Source, "from the Debian package wordnet-base"},
    {Kind::Gap, "", 30},
    {Kind::Heading, "Lettering"},
    {Kind::Body, "The DejaVu fonts"},
    {Kind::Source, "from the Debian package fonts-dejavu-core"},
    {Kind::Gap, "", 30},
    {Kind::Heading, "Music"},
    {Kind::Body, "The TimGM6mb General MIDI soundfont"},
    {Kind::Source, "from the Debian package timgm6mb-soundfont"},
    {Kind::Gap, "", 44},
    {Kind::Body, "Every picture, tile, sound and word list of the game"},
    {Kind::Body, "is made by its build from these openly licensed sources."},
    {Kind::Gap, "", 70},
    {Kind::Closing, "Thank you for playing"},
};

const int kLexidomeValues[] = {1, 1, 8, 1, 2, 1, 3, 1};

// The whole roll on one tall transparent canvas; *closing receives the row
// of the closing line's middle.
Canvas PaintRoll(int* closing) {
    TypeFace title(style::kSerifBold, 22), heading(style::kSerifBold, 18), body(style::kSans, 15),
        source(style::kSans, 12), last(style::kSerifBold, 28);
    int y = 0;
    std::vector<std::pair<const Line*, int>> placed;
    for (const Line& l : kRoll) {
        placed.push_back({&l, y});
        switch (l.kind) {
            case Kind::Tiles: y += 56; break;
            case Kind::Title: y += 30; break;
            case Kind::Heading: y += 26; break;
            case Kind::Body: y += 22; break;
            case Kind::Source: y += 18; break;
            case Kind::Gap: y += l.gap; break;
            case Kind::Closing: y += 40; break;
        }
    }
    Canvas c(kW, y + 8);
    auto centred = [&](TypeFace& f, const char* text, int baseline, Rgb ink) {
        f.Draw(c, text, (kW - f.TextWidth(text)) / 2, baseline, ink);
    };
    for (auto [l, top] : placed) {
        switch (l->kind) {
            case Kind::Tiles: {
                const float size = 42, gap = 6, total = 8 * size + 7 * gap;
                for (int i = 0; i < 8; ++i)
                    TitleTile(c, (kW - total) / 2 + i * (size + gap), float(top), size, l->text[i],
                              kLexidomeValues[i]);
                break;
            }
            case Kind::Title: centred(title, l->text, top + 22, kHeading); break;
            case Kind::Heading: centred(heading, l->text, top + 18, kHeading); break;
            case Kind::Body: centred(body, l->text, top + 15, kBody); break;
            case Kind::Source: centred(source, l->text, top + 12, kSource); break;
            case Kind::Closing:
                centred(last, l->text, top + 28, kHeading);
                *closing = top + 18;
                break;
            case Kind::Gap: break;
        }
    }
    return c;
}

}  // namespace

void BuildCredits(DataFolder& out) {
    int closing = 0;
    const Canvas roll = PaintRoll(&closing);
    Canvas sky(kW, kH);
    TitleSky(sky, kSkyTop, kSkyBottom);
    FlicBuilder flic(kUnits);
    // The roll's top row starts just below the screen and climbs until the
    // closing line sits in the middle.
    const int endTop = kH / 2 - closing;
    for (int top = kH; top >= endTop; top -= kStep) {
        Canvas c = sky;
        for (int y = std::max(0, top); y < std::min(kH, top + roll.height()); ++y) {
            // Faded in at the bottom and out at the top, but the closing line
            // comes to rest in the clear middle.
            const float fade = std::clamp(std::min(y, kH - 1 - y) / float(kFade), 0.0f, 1.0f);
            for (int x = 0; x < kW; ++x) {
                const float a = roll.Alpha(x, y - top);
                if (a > 0) c.Blend(x, y, roll.At(x, y - top), a * fade);
            }
        }
        flic.Add(ToImage(c, 0, 0, 0.0f).pixels);
    }
    flic.Hold(10);
    flic.Write(out, "credits.flc");
}

}  // namespace assets
