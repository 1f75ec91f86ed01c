// blowaway.spr: the tiles of a play challenged off the board scatter like
// leaves in the wind. Frames 0 to 5 are drawn on every tile of the play,
// their top-left corner 10 pixels left of and 40 above the tile's picture:
// the tile rocks, lifts and comes apart into autumn leaves. Frames 6 to 32
// are drawn once for the whole play, their top-left corner 45 pixels left of
// and 240 above its centre: the leaves of all its tiles swirl up and away to
// the right and are gone. The game ignores the frames' own positions, so
// every frame keeps its top-left corner where the game puts it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets.h"
#include "corespr.h"
#include "fxart.h"
#include "modules.h"
#include "noise.h"

namespace assets {

namespace {

constexpr int kTileFrames = 6;
constexpr int kPlayFrames = 27;
// Where the tile lies in a tile frame, and the play's centre in a play frame.
constexpr float kTileLeft = 10, kTileTop = 40;
constexpr float kCentreX = 45, kCentreY = 240;
constexpr float kTileW = 26, kTileH = 25;

// Cuts empty columns on the right and empty rows at the bottom only: the
// top-left corner is where the game draws the frame.
IndexImage CropRightBottom(const IndexImage& img) {
    int right = 1, bottom = 1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y) != kTransparent) {
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    IndexImage out(right, bottom);
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < right; ++x) out.at(x, y) = img.at(x, y);
    return out;
}

// A plain wooden tile (its letter is already gone in the wind), turned by
// angle about its centre and scaled.
void WoodTile(Canvas& c, float cx, float cy, float scale, float angle) {
    const float hw = kTileW / 2 * scale, hh = kTileH / 2 * scale, r = 3.5f * scale;
    const float ca = std::cos(angle), sa = std::sin(angle);
    auto inside = [&](float px, float py, float inset, float* v) {
        const float dx = px - cx, dy = py - cy;
        const float u = dx * ca + dy * sa, w = -dx * sa + dy * ca;
        *v = (w + hh) / (2 * hh);
        const float ax = std::fabs(u) - (hw - inset - r), ay = std::fabs(w) - (hh - inset - r);
        const float ox = std::max(ax, 0.0f), oy = std::max(ay, 0.0f);
        return ox * ox + oy * oy <= r * r && std::max(ax, ay) <= r;
    };
    const float reach = std::max(hw, hh) * 1.5f + 2;
    for (int y = int(cy - reach); y <= int(cy + reach); ++y)
        for (int x = int(cx - reach); x <= int(cx + reach); ++x) {
            int rim = 0, body = 0;
            float v = 0;
            for (int s = 0; s < 16; ++s) {
                const float px = x + ((s & 3) + 0.5f) / 4, py = y + ((s >> 2) + 0.5f) / 4;
                float sv;
                if (inside(px, py, 0, &sv)) ++rim;
                if (inside(px, py, 1.5f * scale + 0.5f, &sv)) {
                    ++body;
                    v = sv;
                }
            }
            if (rim) c.Blend(x, y, Hex(0x6e4219), rim / 16.0f);
            if (body) c.Blend(x, y, v < 0.5f ? Hex(0xf0c888) : Hex(0xcf9650), body / 16.0f);
        }
}

struct Flight {
    float x, y;    // where the leaf starts
    float vx, vy;  // pixels per frame
    float sway, phase, spin, size;
    int breaks;  // tile frame it breaks off in
    int gone;    // play frame it is gone by
    Rgb colour;
};

Flight LeafFlight(int i, uint32_t seed) {
    Flight l;
    l.x = Hash01(i, 1, seed);
    l.y = Hash01(i, 2, seed);
    l.vx = 4.5f + 4 * Hash01(i, 3, seed);
    l.vy = -(3.5f + 3 * Hash01(i, 4, seed));
    l.sway = 2 + 4 * Hash01(i, 5, seed);
    l.phase = 6.28f * Hash01(i, 6, seed);
    l.spin = 0.35f + 0.4f * Hash01(i, 7, seed);
    l.size = 11 + 5 * Hash01(i, 8, seed);
    l.breaks = i % 4;
    l.gone = 16 + int(Hash01(i, 9, seed) * 11);
    l.colour = AutumnColour(Hash(i * 7 + seed));
    return l;
}

int64_t BlowAwaySaveAreas(const std::vector<const CoreSprite*>& frames, std::string* why) {
    int64_t most = 0;
    for (size_t f = 0; f < frames.size(); ++f) {
        const int32_t n = OpaquePixels(frames[f]);
        if (f < kTileFrames && n > 4096) {
            *why = "tile frame " + std::to_string(f) + " writes " + std::to_string(n) +
                   " pixels, more than its 4,096-byte save area";
            return -1;
        }
        if (f >= kTileFrames) most = std::max<int64_t>(most, n);
    }
    return 7 * 4096 + most;
}

}  // namespace

void BuildBlowAway(DataFolder& out) {
    std::vector<IndexImage> frames;
    const float tileCx = kTileLeft + kTileW / 2, tileCy = kTileTop + kTileH / 2;
    // The tile's own leaves.
    constexpr int kTileLeaves = 7;
    for (int f = 0; f < kTileFrames; ++f) {
        Canvas c(120, 90);
        static const float kScale[] = {1.0f, 0.96f, 0.82f, 0.62f, 0.36f, 0.0f};
        static const float kLift[] = {-1, -4, -8, -13, -19, -26};
        static const float kAngle[] = {-0.09f, 0.13f, -0.2f, 0.34f, 0.62f, 0.9f};
        static const float kDrift[] = {0, 2, 5, 9, 14, 20};
        if (kScale[f] > 0) WoodTile(c, tileCx + kDrift[f], tileCy + kLift[f], kScale[f], kAngle[f]);
        for (int i = 0; i < kTileLeaves; ++i) {
            const Flight l = LeafFlight(i, 21);
            const int age = f - l.breaks;
            if (age < 0) continue;
            const float x = tileCx + (l.x - 0.5f) * kTileW + l.vx * age * 1.1f + kDrift[f];
            const float y = tileCy + (l.y - 0.5f) * kTileH + l.vy * age * 1.2f + kLift[f] * 0.5f +
                            l.sway * std::sin(l.phase + age);
            Leaf(c, x, y, l.size * 0.85f, l.phase + l.spin * age, std::cos(l.phase + l.spin * 2 * age),
                 l.colour);
        }
        frames.push_back(CropRightBottom(ToImage(c, 0, 0, 0.5f)));
    }
    // The leaves of the whole play, from around its centre.
    constexpr int kPlayLeaves = 34;
    for (int k = 0; k < kPlayFrames; ++k) {
        Canvas c(480, 300);
        for (int i = 0; i < kPlayLeaves; ++i) {
            const Flight l = LeafFlight(i, 57);
            if (k >= l.gone) continue;
            // Gusts: the wind picks up, lifting them faster and faster.
            const float gust = k + 0.025f * k * k;
            const float x = kCentreX + 20 + (l.x - 0.5f) * 110 + l.vx * 1.35f * gust;
            const float y = kCentreY - 25 + (l.y - 0.5f) * 50 + l.vy * 1.1f * gust +
                            l.sway * 2 * std::sin(l.phase + 0.55f * k);
            const float size = l.size * (1 - 0.35f * k / kPlayFrames);
            if (x < 6 || y < 6 || x > 474 || y > 294) continue;
            Leaf(c, x, y, size, l.phase + l.spin * k, std::cos(l.phase * 2 + l.spin * 1.7f * k),
                 l.colour);
        }
        frames.push_back(CropRightBottom(ToImage(c, 0, 0, 0.5f)));
    }
    WriteEffectSprites(out, "blowaway.spr", frames, kTileFrames + kPlayFrames, BlowAwaySaveAreas);
}

}  // namespace assets
