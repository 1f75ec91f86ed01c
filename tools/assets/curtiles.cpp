// CURTILES.SPR: the tile carried under the pointer (46 views of each set),
// the 34 cancel images of a tile carried off the board, and the keyboard
// cursor on every square, pointing down and across.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "assets.h"
#include "modules.h"
#include "tileset.h"

namespace assets {

TilePose CarriedTilePose(double worldX, double worldZ) {
    // Held a little above the board and a little larger than a lying tile,
    // as if lifted towards the player.
    const double scale = 1.08;
    return TilePose{{worldX, 0.9, worldZ}, kHeldTileHalf * scale, kTileThickness / 2 * scale,
                    kHeldTileHalf * scale, kTileRadius,           0.0};
}

namespace {

constexpr int kSetImages = 46;
constexpr int kCancelFirst = 1242;
constexpr int kKeyDownFirst = 1276;
constexpr int kKeyAcrossFirst = 1501;
constexpr int kCount = 1726;
constexpr int kSaveArea = 2304;         // the save area every carried image shares
constexpr int kSetArea = 32784;         // room for one set's 46 images
constexpr int kKeySpriteRecord = 2304;  // the key cursor's record buffer

// The carried tile's view of image k of a set: 0 over the rack, then one per
// row for the columns 0-3, 4-10 and 11-14.
TilePose CarriedView(int k) {
    if (k == 0) {
        TilePose p = RackTilePose();
        p.centre.y += 0.3;
        return p;
    }
    const int group = (k - 1) / 15, row = (k - 1) % 15;
    const double columnX[3] = {1.5, 7.0, 12.5};
    return CarriedTilePose(columnX[group] - 7.0, 7.0 - row);
}

// A red ring crossed by a bar: dropping the tile here puts it back.
const FaceArt& CancelMark() {
    static const FaceArt art = [] {
        FaceArt a{Coverage(128, 128), Coverage(128, 128)};
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                float c = 0;
                for (int s = 0; s < 16; ++s) {
                    const double u = (x + (s % 4 + 0.5) / 4) / 128 - 0.5;
                    const double v = (y + (s / 4 + 0.5) / 4) / 128 - 0.5;
                    const double r = std::sqrt(u * u + v * v);
                    const double bar = std::fabs(u - v) / std::sqrt(2.0);
                    c += (std::fabs(r - 0.30) < 0.07 || (bar < 0.06 && r < 0.32)) ? 1 : 0;
                }
                a.letter.v[static_cast<size_t>(y) * 128 + x] = c / 16;
            }
        return a;
    }();
    return art;
}

// Where the tile is carried for cancel image i: beside the board at a row
// (0..14 left, 17..31 right), above it (16 middle; 15 and 32 above the
// corners, images the game does not ask for), or by the rack (33).
TilePose CancelView(int i) {
    if (i <= 14) return CarriedTilePose(-8.3, 7.0 - i);
    if (i >= 17 && i <= 31) return CarriedTilePose(8.3, 7.0 - (i - 17));
    if (i == 15) return CarriedTilePose(-6.0, 8.3);
    if (i == 16) return CarriedTilePose(0.0, 8.3);
    if (i == 32) return CarriedTilePose(6.0, 8.3);
    return CarriedView(0);
}

// The keyboard cursor on a square: a gold arrow with a dark rim, lying on
// the board, pointing towards the player (down) or to the right (across).
float ArrowShape(double u, double v, bool down, double grow) {
    if (down) std::swap(u, v);
    const double g = grow;
    const bool shaft = u > 0.16 - g && u < 0.56 && v > 0.40 - g && v < 0.60 + g;
    const double headLen = 0.86 + g - u;
    const bool head = u >= 0.50 - g && headLen >= 0 && std::fabs(v - 0.5) < headLen * 0.95;
    return (shaft || head) ? 1.0f : 0.0f;
}

IndexImage KeyCursor(int x, int y, bool down) {
    const ColourImage c = SquareArt(
        x, y, 0.02, [&](double u, double v) { return ArrowShape(u, v, down, 0.06); },
        [&](double u, double v) {
            if (!ArrowShape(u, v, down, 0.0)) return Rgb{60, 30, 6};
            // Lit from the upper left: lighter towards the far left.
            const float t = static_cast<float>(0.5 + 0.5 * ((1 - u) + (1 - v)) / 2);
            return Mix(Rgb{214, 150, 28}, Rgb{255, 236, 130}, t);
        });
    return Crop(Quantize(c));
}

}  // namespace

void BuildCursorTiles(DataFolder& out) {
    std::vector<IndexImage> images(kCount);
    for (int s = 0; s < 26; ++s) TileFace(s, false);
    // The 27 sets render side by side; each thread owns whole sets.
    std::vector<int> setBytes(kTileSets, 0);
    std::atomic<int> nextSet{0};
    auto work = [&] {
        for (int s; (s = nextSet++) < kTileSets;)
            for (int k = 0; k < kSetImages; ++k) {
                IndexImage img = Crop(
                    Quantize(PrintedTile(CarriedView(k), Material::Wood, s, false, 700 + s, 0.6f)));
                setBytes[static_cast<size_t>(s)] += 24 + CodeBytes(img);
                images[static_cast<size_t>(s * kSetImages + k)] = std::move(img);
            }
    };
    std::vector<std::thread> threads;
    const unsigned n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < kCancelFirst; ++i) {
        const IndexImage& img = images[static_cast<size_t>(i)];
        if (img.OpaqueCount() > kSaveArea || img.width * img.height > kSaveArea)
            out.Fail("CURTILES.SPR: carried tile " + std::to_string(i) +
                     " is larger than the 2304-byte save area");
    }
    const int largestSet = *std::max_element(setBytes.begin(), setBytes.end());
    if (largestSet > kSetArea)
        out.Fail("CURTILES.SPR: a carried set takes " + std::to_string(largestSet) +
                 " bytes, more than the " + std::to_string(kSetArea) + " kept for it");
    for (int i = 0; i < 34; ++i) {
        const TileSamples ts = SampleTile(BoardCamera(), CancelView(i), Material::Wood, 800 + i, 4,
                                          0.6f);
        IndexImage img = Crop(Quantize(ComposeTile(ts, &CancelMark(), {{196, 24, 20}, {196, 24, 20}})));
        if (img.width * img.height > kSaveArea)
            out.Fail("CURTILES.SPR: cancel image " + std::to_string(i) + " exceeds the save area");
        images[static_cast<size_t>(kCancelFirst + i)] = std::move(img);
    }
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x)
            for (int down = 0; down < 2; ++down) {
                IndexImage img = KeyCursor(x, y, down != 0);
                const int n = (down ? kKeyDownFirst : kKeyAcrossFirst) + x + 15 * y;
                if (24 + CodeBytes(img) > kKeySpriteRecord || img.width * img.height > kSaveArea)
                    out.Fail("CURTILES.SPR: key cursor " + std::to_string(n) + " is too large");
                if (!OnScreen(img)) out.Fail("CURTILES.SPR: key cursor outside the screen");
                images[static_cast<size_t>(n)] = std::move(img);
            }
    const std::vector<uint8_t> bytes = SpriteFileBytes(images);
    // The start-up speed test reads this file whole into sprite memory.
    if (bytes.size() > 1150976)
        out.Fail("CURTILES.SPR: " + std::to_string(bytes.size()) + " bytes do not fit sprite memory");
    out.Note("CURTILES.SPR: " + std::to_string(bytes.size()) + " bytes; the largest set takes " +
             std::to_string(largestSet) + " of " + std::to_string(kSetArea));
    out.Write("CURTILES.SPR", bytes);
}

}  // namespace assets
