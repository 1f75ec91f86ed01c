// The master palette shared by every picture and sprite of the data folder,
// and the ramps the art modules draw with. Sprites carry palette indices
// only and a board picture's palette becomes the screen's, so every file is
// made against this one table.
//
// Fixed entries: 0 black (also the builder's transparent key: no sprite
// pixel is ever 0, opaque black is 1), 1 black (the core's clear colour),
// 30 and 31 ramped by the lightning of a play (flash art only), 254 the text
// cursor, 255 white.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace assets {

struct Rgb {
    float r, g, b;  // 0..255
};

enum : uint8_t {
    kTransparent = 0,
    kBlack = 1,
    kFlashRed = 30,   // the lightning ramps its red towards 57
    kFlashBlue = 31,  // the lightning ramps its blue towards 90
    kTextCursor = 254,
    kWhite = 255,
};

// A run of consecutive entries shading from dark (first) to light (last).
struct Ramp {
    uint8_t first;
    uint8_t count;
    // Index for t in 0..1 (clamped): 0 the darkest entry, 1 the lightest.
    uint8_t At(float t) const;
};

// The ramps, in palette order. Art modules pick colours from these or let
// Quantize find the nearest entry; both give only entries meant for art.
inline constexpr Ramp kGrey{2, 16};       // neutral greys: fonts, shadows, frames
inline constexpr Ramp kSlate{18, 12};     // blue-grey interface panels, menus, bubbles
inline constexpr Ramp kWood{32, 32};      // tile wood, dark grain to pale honey
inline constexpr Ramp kStone{64, 24};     // committed tiles: warm grey stone
inline constexpr Ramp kFelt{88, 16};      // plain board squares and the board body
inline constexpr Ramp kRose{104, 12};     // double-word squares
inline constexpr Ramp kScarlet{116, 12};  // triple-word squares
inline constexpr Ramp kSky{128, 12};      // double-letter squares
inline constexpr Ramp kNavy{140, 12};     // triple-letter squares
inline constexpr Ramp kGold{152, 16};     // centre star, highlights, lit items, cursors
inline constexpr Ramp kWater{168, 16};    // sky and sea of the backgrounds
inline constexpr Ramp kRock{184, 16};     // canyon rock, sand
inline constexpr Ramp kLeaf{200, 16};     // foliage
inline constexpr Ramp kNight{216, 16};    // night sky, city
inline constexpr Ramp kRed{232, 12};      // red ink, warnings, the cancel mark
inline constexpr Ramp kPaper{244, 10};    // cream paper: text fields, bubbles

// The 256 entries.
const std::array<Rgb, 256>& MasterPalette();
// 768 bytes: red, green, blue of every entry, as a PCX file ends.
std::vector<uint8_t> PaletteBytes();

// Nearest art entry to a colour (never 0, 30, 31 or 254).
uint8_t Quantize(Rgb c);
// Nearest entry within one ramp.
uint8_t QuantizeInRamp(Rgb c, const Ramp& ramp);
// The ramps by number (0 .. RampCount() - 1), and the one that best holds
// every colour of a gradient from one colour to another.
int RampCount();
int BestRamp(Rgb from, Rgb to);
// Ordered dithering inside a ramp: of the two neighbouring entries of the
// ramp whose mix comes nearest to the colour, the second when the colour's
// share of the way to it exceeds threshold (0..1), else the first. A
// gradient then comes out as a mix of neighbouring entries instead of hard
// bands, and in one ramp's hues only.
uint8_t QuantizeDithered(Rgb c, int ramp, float threshold);
// Where the point of segment a..b nearest to c lies, 0..1.
float Along(Rgb c, Rgb a, Rgb b);
// The threshold of pixel (x, y) of a smooth fill: a 4 by 4 Bayer matrix of
// cells two pixels wide, so that the pictures' runs still compress.
float DitherThreshold(int x, int y);

// Colour helpers.
Rgb Mix(Rgb a, Rgb b, float t);  // a + (b - a) t
Rgb Scale(Rgb a, float s);
Rgb Entry(uint8_t index);

}  // namespace assets
