// tomlar.flc: the logo animation that opens the game on a fast drive. The
// night sky comes up out of black, the big L tile drops in and bounces to
// rest with a puff of sparks, a glint runs over it, the name is typed out
// beneath it letter by letter and the line under it fades in: the last
// picture is exactly "LX#1.PCX", which the opening shows next.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets.h"
#include "fontrender.h"
#include "fxart.h"
#include "modules.h"
#include "noise.h"
#include "titles.h"
#include "uistyle.h"

namespace assets {

namespace {

constexpr int kW = 640, kH = 480;
constexpr int kUnits = 4;  // player clock units per picture (40 ms)
constexpr float kTileX = 272, kTileY = 170, kTileSize = 96;
const Rgb kSkyTop = Hex(0x04040f), kSkyBottom = Hex(0x1c1b44);
const char* const kName = "Lexidome";
const char* const kLine = "a game of words and wooden tiles";

// The emblem picture in its pieces: the tile at height tileY (none when
// tileY is below -200), the first `letters` letters of the name (the last of
// them at alpha newest), the line at alpha line.
Canvas Emblem(float tileY, float glint, int letters, float newest, float line) {
    Canvas c(kW, kH);
    TitleSky(c, kSkyTop, kSkyBottom);
    if (tileY > -200) {
        TitleTile(c, kTileX, tileY, kTileSize, 'L', 1);
        // A band of light across the tile's face.
        if (glint > -100)
            for (int y = int(tileY + 7); y < int(tileY + kTileSize - 9); ++y)
                for (int x = int(kTileX + 7); x < int(kTileX + kTileSize - 7); ++x) {
                    const float d = std::fabs((x - kTileX) + (y - tileY) * 0.5f - glint);
                    if (d < 14) c.Blend(x, y, Hex(0xfff6dc), d < 6 ? 0.45f : 0.22f);
                }
    }
    if (letters > 0) {
        TypeFace name(style::kSerifBold, 26);
        const int x = (kW - name.TextWidth(kName)) / 2;
        const std::string shown(kName, size_t(letters));
        name.Draw(c, shown.substr(0, shown.size() - 1), x, 322, Hex(0xe8c878));
        name.Draw(c, shown.substr(shown.size() - 1),
                  x + name.TextWidth(shown.substr(0, shown.size() - 1)), 322, Hex(0xe8c878), newest);
    }
    if (line > 0) {
        TypeFace small(style::kSans, 13);
        small.Draw(c, kLine, (kW - small.TextWidth(kLine)) / 2, 352, Hex(0x9a9ab8), line);
    }
    return c;
}

std::vector<uint8_t> Pixels(const Canvas& c) { return ToImage(c, 0, 0, 0.0f).pixels; }

// An ordered dissolve from `from` to `to`; t is the share already changed.
std::vector<uint8_t> Dissolve(const std::vector<uint8_t>& from, const std::vector<uint8_t>& to,
                              float t) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<uint8_t> p = from;
    const int limit = int(std::lround(t * 16));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (bayer[y & 3][x & 3] < limit) p[size_t(y) * kW + x] = to[size_t(y) * kW + x];
    return p;
}

}  // namespace

void BuildLogoAnimation(DataFolder& out) {
    FlicBuilder flic(kUnits);
    const std::vector<uint8_t> black(size_t(kW) * kH, kBlack);
    const std::vector<uint8_t> sky = Pixels(Emblem(-999, -999, 0, 0, 0));
    flic.Add(black);
    for (int i = 1; i <= 8; ++i) flic.Add(Dissolve(black, sky, i / 8.0f));
    // The drop: falling faster and faster, then two bounces.
    const int fall = 11;
    for (int i = 1; i <= fall; ++i) {
        const float t = i / float(fall);
        flic.Add(Pixels(Emblem(-110 + (kTileY + 110) * t * t, -999, 0, 0, 0)));
    }
    const float bounce[] = {-14, -20, -14, 0, -6, 0};
    for (size_t i = 0; i < sizeof bounce / sizeof bounce[0]; ++i) {
        Canvas c = Emblem(kTileY + bounce[i], -999, 0, 0, 0);
        // A puff of sparks kicked up where it lands.
        if (i < 4)
            for (int k = 0; k < 12; ++k) {
                const float a = 3.14159f * (0.05f + 0.9f * k / 11.0f);
                const float r = 30 + 22 * i + 8 * Hash01(k, 1, 3);
                Sparkle(c, kTileX + kTileSize / 2 - std::cos(a) * (kTileSize / 2 + r * 0.5f),
                        kTileY + kTileSize + 4 - std::sin(a) * r * 0.35f, 4.0f - i, Hex(0xf8d890));
            }
        flic.Add(Pixels(c));
    }
    flic.Hold(2);
    // The glint over the tile.
    for (int i = 0; i <= 10; ++i) flic.Add(Pixels(Emblem(kTileY, -20 + i * 16.0f, 0, 0, 0)));
    // The name typed out, each letter in two steps.
    const int letters = int(std::string(kName).size());
    for (int n = 1; n <= letters; ++n) {
        flic.Add(Pixels(Emblem(kTileY, -999, n, 0.45f, 0)));
        flic.Add(Pixels(Emblem(kTileY, -999, n, 1.0f, 0)));
    }
    flic.Hold(3);
    for (int i = 1; i <= 6; ++i) flic.Add(Pixels(Emblem(kTileY, -999, letters, 1.0f, i / 6.0f)));
    // The last picture is the title picture the opening shows next.
    const std::vector<uint8_t> title = TitleImage(0).pixels;
    flic.Add(title);
    flic.Hold(12);
    if (Pixels(Emblem(kTileY, -999, letters, 1.0f, 1.0f)) != title)
        out.Fail("tomlar.flc: its last picture is not LX#1.PCX");
    flic.Write(out, "tomlar.flc");
}

}  // namespace assets
