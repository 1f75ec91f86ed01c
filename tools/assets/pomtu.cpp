// pomtu.spr: the other bingo sequence, a fireworks finale over the board:
// three rockets climb on sparkling tails from below the board, burst into
// great chrysanthemums of colour one after another, and their glitter rains
// down and fades. Drawn like bingo.spr, 15 pixels right of each frame's own
// position, with one save area for all frames.
#include <cmath>
#include <string>
#include <vector>

#include "assets.h"
#include "fxart.h"
#include "modules.h"
#include "noise.h"

namespace assets {

namespace {

constexpr int kFrames = 44;
constexpr int kClimb = 9;   // frames a rocket climbs
constexpr int kBloom = 22;  // frames its burst lasts

struct Rocket {
    float x0, x1;  // launch and burst columns
    float top;     // where it bursts
    int launch;
    BurstStyle big, inner;
};

}  // namespace

void BuildPomtu(DataFolder& out) {
    const Rocket rockets[] = {
        {250,
         205,
         150,
         0,
         {Hex(0xfff8e0), Hex(0xf8c838), Hex(0xc07818), 44, 128, 31},
         {Hex(0xffffff), Hex(0xf05a3c), Hex(0xa02818), 20, 60, 32}},
        {400,
         445,
         170,
         7,
         {Hex(0xe8f8ff), Hex(0x5cc0f8), Hex(0x2860b0), 44, 124, 33},
         {Hex(0xffffff), Hex(0xf8f0a0), Hex(0xb0a040), 20, 58, 34}},
        {320,
         322,
         110,
         15,
         {Hex(0xfff0f8), Hex(0xf070b0), Hex(0x9c2c6c), 50, 140, 35},
         {Hex(0xffffff), Hex(0x98e060), Hex(0x3c8028), 22, 64, 36}},
    };
    std::vector<IndexImage> frames;
    for (int f = 0; f < kFrames; ++f) {
        Canvas c(640, 480);
        for (const Rocket& r : rockets) {
            const int age = f - r.launch;
            if (age < 0) continue;
            if (age < kClimb) {
                // Climbing, slowing towards the top, on a tail of sparks.
                const float t = age / float(kClimb);
                const float ease = 1 - (1 - t) * (1 - t);
                const float x = r.x0 + (r.x1 - r.x0) * ease, y = 470 + (r.top - 470) * ease;
                Sparkle(c, x, y, 7.0f, Hex(0xfff4d0));
                c.Disc(x, y, 2.6f, Hex(0xffffff), 1.0f);
                for (int k = 1; k <= 14; ++k) {
                    const float back = ease - k * 0.022f;
                    if (back < 0) break;
                    const float tx = r.x0 + (r.x1 - r.x0) * back + 3 * (Hash01(k, f, 3) - 0.5f);
                    const float ty = 470 + (r.top - 470) * back + 2 * (Hash01(k, f, 4) - 0.5f);
                    if (k % 3 == 0)
                        Sparkle(c, tx, ty, 3.5f, Hex(0xffd070));
                    else
                        c.Disc(tx, ty, 1.5f - k * 0.05f, Mix(Hex(0xffd060), Hex(0xc04810), k / 14.0f),
                               1.0f);
                }
                continue;
            }
            const float t = (age - kClimb) / float(kBloom);
            Burst(c, r.x1, r.top, t, r.big);
            Burst(c, r.x1, r.top, std::min(1.0f, t * 1.3f), r.inner);
            // Glitter rains from the burst as it fades.
            if (t > 0.4f && t <= 1.3f)
                for (int k = 0; k < 26; ++k) {
                    if (Hash01(k, f, 7) < 0.45f) continue;
                    const float gx = r.x1 - r.big.radius + Hash01(k, 1, r.big.seed) * 2 * r.big.radius;
                    const float gy = r.top + (t - 0.4f) * 160 + Hash01(k, 2, r.big.seed) * 40;
                    Sparkle(c, gx, gy, 3.0f, k % 2 ? Hex(0xfff2c0) : r.big.spark);
                }
        }
        IndexImage img = Crop(ToImage(c, 0, 0, 0.5f));
        img.x -= 15;  // the game draws every frame 15 pixels to the right
        frames.push_back(std::move(img));
    }
    WriteEffectSprites(out, "pomtu.spr", frames, 1, SharedSaveArea);
}

}  // namespace assets
