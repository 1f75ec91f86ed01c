// bingo.spr: the celebration of a seven-tile play, one frame per game tick
// over the board: a starburst where the play lands, the word BINGO! popping
// up in gold and lifting off the board while fireworks go off around it and
// sparkles twinkle, then the word dissolving into the air. The game draws
// each frame 15 pixels right of its own position, with one save area for
// all of them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets.h"
#include "fxart.h"
#include "glyphs.h"
#include "modules.h"
#include "noise.h"
#include "palette.h"
#include "uistyle.h"

namespace assets {

namespace {

constexpr int kFrames = 36;
constexpr float kPi = 3.14159265f;

// The word in gold with a dark rim, centred on cx with its baseline at y,
// px pixels high, in whole pixels (no blended edges: the sprite stays in
// long runs). `keep` (0..1) is the share of its rows still there as it
// breaks up.
void GoldWord(Canvas& c, const std::string& text, float cx, float baseline, int px, float keep) {
    static const Font font(style::kSansBold);
    int ascender = 0, descender = 0;
    font.Metrics(px, &ascender, &descender);
    const int width = font.Measure(text, px);
    const int rim = std::max(2, px / 18);
    const int pad = rim + 2;
    Coverage mask(width + 2 * pad, ascender + descender + 2 * pad);
    font.Draw(&mask, text, px, pad, pad + ascender);
    const int left = int(std::lround(cx - width / 2.0f)) - pad;
    const int top = int(std::lround(baseline)) - ascender - pad;
    const Rgb edge = Hex(0x3a1c06), top_ = Hex(0xfff2a8), mid = Hex(0xf4c22c), bottom = Hex(0xb4620c);
    const int capTop = pad + ascender - int(px * 0.73f);
    const int capBottom = pad + ascender;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            if (keep < 1 && ((top + y) % 5) >= int(std::lround(keep * 5))) continue;
            // The rim: the letters grown by `rim` pixels.
            float grown = 0;
            for (int dy = -rim; dy <= rim && grown < 1; ++dy)
                for (int dx = -rim; dx <= rim; ++dx)
                    if (dx * dx + dy * dy <= rim * rim) grown = std::max(grown, mask.at(x + dx, y + dy));
            if (grown < 0.5f) continue;
            const float a = mask.at(x, y);
            if (a < 0.5f) {
                c.Blend(left + x, top + y, edge, 1.0f);
                continue;
            }
            const float t = std::clamp((y - capTop) / float(std::max(1, capBottom - capTop)), 0.0f,
                                       1.0f);
            const Rgb gold = t < 0.45f ? Mix(top_, mid, t / 0.45f)
                                       : Mix(mid, bottom, (t - 0.45f) / 0.55f);
            c.Blend(left + x, top + y, gold, 1.0f);
        }
}

// Rays of light out of a point, growing and fading over age t (0..1).
void StarBurst(Canvas& c, float cx, float cy, float t) {
    const int rays = 14;
    const float length = 40 + 150 * t;
    const float inner = 10 + 110 * t * t;
    for (int k = 0; k < rays; ++k) {
        const float a = 2 * kPi * (k + 0.5f * (k & 1)) / rays;
        const float len = (k & 1) ? length * 0.65f : length;
        for (float r = inner; r < len; r += 1.2f) {
            const float w = 2.4f * (1 - (r - inner) / std::max(1.0f, len - inner)) + 0.4f;
            c.Disc(cx + std::cos(a) * r, cy + std::sin(a) * r * 0.8f, w,
                   Mix(Hex(0xfff6c8), Hex(0xf0b428), (r - inner) / std::max(1.0f, len - inner)), 1.0f);
        }
    }
}

}  // namespace

void BuildBingo(DataFolder& out) {
    // Where the play's word rises: the middle of the board.
    const float cx = 320, startY = 300, endY = 150;
    struct Shot {
        float x, y;
        int start;
        BurstStyle style;
    };
    const Shot shots[] = {
        {200, 165, 3, {Hex(0xfff8d0), Hex(0xf6c030), Hex(0xc87a10), 26, 80, 11}},
        {450, 140, 7, {Hex(0xffe0ec), Hex(0xf05a8c), Hex(0xa02a58), 24, 76, 12}},
        {150, 300, 11, {Hex(0xe0f4ff), Hex(0x54b4f0), Hex(0x2a64a8), 26, 72, 13}},
        {505, 295, 15, {Hex(0xf0ffe0), Hex(0x88d850), Hex(0x3c8028), 24, 76, 14}},
        {320, 95, 19, {Hex(0xfff8d0), Hex(0xf6a030), Hex(0xb04010), 28, 84, 15}},
        {232, 350, 19, {Hex(0xffe8e0), Hex(0xf06040), Hex(0xa02818), 20, 50, 16}},
        {420, 348, 21, {Hex(0xf8f0ff), Hex(0xc090f0), Hex(0x6a40a8), 20, 50, 17}},
    };
    std::vector<IndexImage> frames;
    for (int f = 0; f < kFrames; ++f) {
        Canvas c(640, 480);
        const float t = f / float(kFrames - 1);
        if (f < 7) StarBurst(c, cx, startY, f / 6.0f);
        for (const Shot& s : shots) Burst(c, s.x, s.y, (f - s.start) / 14.0f, s.style);
        // Sparkles over the board, each for six frames.
        for (int k = 0; k < 18; ++k) {
            const int start = int(Hash01(k, 1, 5) * (kFrames - 8));
            const int age = f - start;
            if (age < 0 || age > 6) continue;
            const float arm = 7 * std::sin(kPi * age / 6.0f);
            Sparkle(c, 130 + Hash01(k, 2, 5) * 380, 100 + Hash01(k, 3, 5) * 280, arm,
                    (k % 3) ? Hex(0xfffbe8) : Hex(0xffe070));
        }
        // The word pops up, overshoots, settles and lifts away.
        static const float kPop[] = {0.3f, 0.55f, 0.8f, 1.0f, 1.12f, 1.06f, 1.0f};
        const float scale = f < 7 ? kPop[f] : 1.0f;
        const float lift = std::pow(t, 1.4f);
        const float y = startY + (endY - startY) * lift;
        const float sway = 3 * std::sin(f * 0.55f);
        const float keep = f < kFrames - 6 ? 1.0f : (kFrames - 1 - f) / 6.0f;
        if (keep > 0) GoldWord(c, "BINGO!", cx + sway, y, int(76 * scale), keep);
        // The dissolving word leaves glitter behind.
        if (keep < 1)
            for (int k = 0; k < 24; ++k)
                if (Hash01(k, f, 9) > keep)
                    Sparkle(c, cx - 120 + Hash01(k, 4, 9) * 240,
                            y - 60 + Hash01(k, 5, 9) * 60 - (f - kFrames + 6) * 3, 2.5f, Hex(0xfff0a0));
        IndexImage img = Crop(ToImage(c, 0, 0, 0.5f));
        img.x -= 15;  // the game draws every frame 15 pixels to the right
        frames.push_back(std::move(img));
    }
    WriteEffectSprites(out, "bingo.spr", frames, 1, SharedSaveArea);
}

}  // namespace assets
