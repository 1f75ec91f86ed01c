/*
 * Builds the 256-colour table once and finds palette entries for colours. MasterPalette holds the
 * table, and the searches compare colours with it through Dist2. Quantize looks up a cube of
 * precomputed answers, QuantizeInRamp searches one ramp directly, and QuantizeDithered picks
 * between two neighbouring entries found by NearestPair. Both caches fill on first use and are
 * never emptied, so they rely on the palette staying constant.
 */
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace assets {

namespace {

struct RampColours {
    Ramp ramp;
    Rgb dark, mid, light;  // mid sits at the middle entry
};

// The row number is the ramp number that BestRamp returns and QuantizeDithered takes, so
// reordering rows renumbers the ramps.
const RampColours kRamps[] = {
    {kGrey, {20, 20, 22}, {120, 120, 124}, {236, 236, 238}},
    {kSlate, {22, 30, 52}, {84, 104, 146}, {206, 218, 240}},
    {kWood, {58, 30, 12}, {178, 118, 58}, {252, 226, 174}},
    {kStone, {62, 58, 54}, {150, 144, 134}, {238, 234, 224}},
    {kFelt, {12, 40, 30}, {52, 112, 84}, {196, 224, 196}},
    {kRose, {92, 26, 44}, {214, 104, 128}, {252, 210, 218}},
    {kScarlet, {70, 8, 8}, {196, 36, 30}, {252, 150, 128}},
    {kSky, {28, 72, 110}, {110, 178, 222}, {214, 240, 252}},
    {kNavy, {8, 18, 64}, {34, 70, 164}, {150, 180, 246}},
    {kGold, {82, 50, 6}, {222, 170, 40}, {255, 244, 170}},
    {kWater, {8, 22, 56}, {50, 110, 176}, {204, 228, 250}},
    {kRock, {58, 22, 10}, {184, 98, 50}, {250, 206, 150}},
    {kLeaf, {10, 30, 12}, {62, 120, 44}, {196, 230, 144}},
    {kNight, {4, 4, 16}, {40, 38, 84}, {132, 120, 180}},
    {kRed, {60, 4, 4}, {200, 30, 24}, {255, 170, 160}},
    {kPaper, {176, 166, 138}, {226, 218, 192}, {255, 252, 238}},
};

std::array<Rgb, 256> BuildPalette() {
    std::array<Rgb, 256> p{};
    p.fill(Rgb{0, 0, 0});
    for (const RampColours& s : kRamps) {
        const int n = s.ramp.count;
        // With an even count the middle falls between two entries. For kRed's 12, midAt is 5.5:
        // its entry 5 lies 5/5.5 of the way from dark to mid, red 187, and its entry 6 lies
        // 0.5/5.5 from mid to light, red 205.
        const float midAt = (n - 1) / 2.0f;
        for (int i = 0; i < n; ++i) {
            Rgb c = i <= midAt ? Mix(s.dark, s.mid, midAt > 0 ? i / midAt : 0)
                               : Mix(s.mid, s.light, (i - midAt) / (n - 1 - midAt));
            // Whole numbers here let PaletteBytes cast to bytes without loss, so searches and
            // files use the same colours.
            p[s.ramp.first + i] = Rgb{std::round(c.r), std::round(c.g), std::round(c.b)};
        }
    }
    p[kTransparent] = {0, 0, 0};
    p[kBlack] = {0, 0, 0};
    // The flash entries: 31 the gold of the flash's sweep, which the
    // lightning pales as it pulls the blue up to 90; 30 the white of its
    // crackling rim, which turns electric blue as the red drops to 57.
    p[kFlashRed] = {250, 215, 255};
    p[kFlashBlue] = {255, 222, 30};
    p[kTextCursor] = {232, 24, 40};
    p[kWhite] = {255, 255, 255};
    return p;
}

bool IsArtEntry(int i) {
    return i != kTransparent && i != kFlashRed && i != kFlashBlue && i != kTextCursor;
}

float Dist2(Rgb a, Rgb b) {
    // Weighted for the eye: green counts most, blue least.
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    // A squared distance, fit only for comparing. Along uses the same weights 3, 4 and 2, so
    // change them together.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// Nearest art entry of every colour on a 64-level cube, built on first use.
struct Cube {
    std::array<uint8_t, 64 * 64 * 64> index;
    Cube() {
        const auto& pal = MasterPalette();
        for (int r = 0; r < 64; ++r)
            for (int g = 0; g < 64; ++g)
                for (int b = 0; b < 64; ++b) {
                    const Rgb c{r * 255.0f / 63, g * 255.0f / 63, b * 255.0f / 63};
                    int best = kBlack;
                    float bestD = 1e30f;
                    for (int i = 1; i < 256; ++i) {
                        if (!IsArtEntry(i)) continue;
                        const float d = Dist2(c, pal[i]);
                        if (d < bestD) {
                            bestD = d;
                            best = i;
                        }
                    }
                    index[(r * 64 + g) * 64 + b] = static_cast<uint8_t>(best);
                }
    }
};

// Colours outside 0..255 are clamped to the nearest end. 128 becomes level 32, which turns back
// into about 129.5.
int Level(float v) { return std::clamp(static_cast<int>(std::lround(v * 63.0f / 255.0f)), 0, 63); }

}  // namespace

uint8_t Ramp::At(float t) const {
    const float c = std::clamp(t, 0.0f, 1.0f);
    return static_cast<uint8_t>(first + std::lround(c * (count - 1)));
}

const std::array<Rgb, 256>& MasterPalette() {
    static const std::array<Rgb, 256> palette = BuildPalette();
    return palette;
}

std::vector<uint8_t> PaletteBytes() {
    std::vector<uint8_t> out;
    out.reserve(768);
    for (const Rgb& c : MasterPalette()) {
        out.push_back(static_cast<uint8_t>(c.r));
        out.push_back(static_cast<uint8_t>(c.g));
        out.push_back(static_cast<uint8_t>(c.b));
    }
    return out;
}

uint8_t Quantize(Rgb c) {
    static const Cube cube;
    // The index order must match the one in Cube's constructor. Colours that share a level on all
    // three channels get one answer, which may differ from the exact nearest entry.
    return cube.index[(Level(c.r) * 64 + Level(c.g)) * 64 + Level(c.b)];
}

uint8_t QuantizeInRamp(Rgb c, const Ramp& ramp) {
    const auto& pal = MasterPalette();
    int best = ramp.first;
    float bestD = 1e30f;
    for (int i = ramp.first; i < ramp.first + ramp.count; ++i) {
        const float d = Dist2(c, pal[i]);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

// Projects c onto the line from a to b under Dist2's weights, then clamps to the ends; equal ends
// give 0. Between greys 0 and 200, a grey of 50 gives 0.25.
float Along(Rgb c, Rgb a, Rgb b) {
    const Rgb d{b.r - a.r, b.g - a.g, b.b - a.b};
    const float len = 3 * d.r * d.r + 4 * d.g * d.g + 2 * d.b * d.b;
    if (len <= 0) return 0;
    const float t = (3 * (c.r - a.r) * d.r + 4 * (c.g - a.g) * d.g + 2 * (c.b - a.b) * d.b) / len;
    return std::clamp(t, 0.0f, 1.0f);
}

namespace {

// The first entry of the pair of neighbouring entries of a ramp whose mix
// comes nearest to c.
uint8_t NearestPair(Rgb c, const Ramp& ramp) {
    const auto& pal = MasterPalette();
    float best = 1e30f;
    uint8_t chosen = ramp.first;
    // Stops one short of the last entry so that i + 1 stays in the ramp; callers read that entry
    // too. The ramp needs at least two entries.
    for (int i = ramp.first; i + 1 < ramp.first + ramp.count; ++i) {
        const float d = Dist2(c, Mix(pal[i], pal[i + 1], Along(c, pal[i], pal[i + 1])));
        if (d < best) {
            best = d;
            chosen = uint8_t(i);
        }
    }
    return chosen;
}

float DistanceToRamp(Rgb c, const Ramp& ramp) {
    const auto& pal = MasterPalette();
    const uint8_t i = NearestPair(c, ramp);
    return Dist2(c, Mix(pal[i], pal[i + 1], Along(c, pal[i], pal[i + 1])));
}

}  // namespace

int RampCount() { return int(std::size(kRamps)); }

int BestRamp(Rgb from, Rgb to) {
    int best = 0;
    float bestD = 1e30f;
    for (int r = 0; r < RampCount(); ++r) {
        float d = 0;
        // Five samples stand for the whole gradient. The lowest summed distance wins, the earlier
        // ramp on a tie.
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
            d += DistanceToRamp(Mix(from, to, t), kRamps[r].ramp);
        if (d < bestD) {
            bestD = d;
            best = r;
        }
    }
    return best;
}

uint8_t QuantizeDithered(Rgb c, int ramp, float threshold) {
    // The nearest pair of every colour of the 64-level cube, per ramp, found
    // when first asked for (255: not yet).
    static std::vector<std::vector<uint8_t>> pairs(std::size(kRamps));
    std::vector<uint8_t>& cube = pairs[size_t(ramp)];
    // 255 can mark an unfilled cell because no pair starts above 252, the last but one entry of
    // kPaper.
    if (cube.empty()) cube.assign(64 * 64 * 64, 255);
    const int k = (Level(c.r) * 64 + Level(c.g)) * 64 + Level(c.b);
    if (cube[k] == 255) {
        // Searches with the cell's own colour, not c, so the cached pair does not depend on which
        // colour came first.
        const Rgb q{Level(c.r) * 255.0f / 63, Level(c.g) * 255.0f / 63, Level(c.b) * 255.0f / 63};
        cube[k] = NearestPair(q, kRamps[ramp].ramp);
    }
    const uint8_t a = cube[k];
    // The share is measured from c itself, so shades finer than the cube still count. At a share
    // of 0.25, 4 of the 16 Bayer thresholds lie below it and give the second entry.
    return Along(c, Entry(a), Entry(uint8_t(a + 1))) > threshold ? uint8_t(a + 1) : a;
}

float DitherThreshold(int x, int y) {
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The added half keeps thresholds between 1/32 and 31/32, so a share of 0 gives the first
    // entry and 1 the second at every pixel. Pixel (5, 2) reads row 2, column 2: 1.5 / 16 = 0.094.
    return (kBayer[y & 3][(x >> 1) & 3] + 0.5f) / 16.0f;
}

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }

Rgb Entry(uint8_t index) { return MasterPalette()[index]; }

}  // namespace assets
