// The opening's three logo animations, in the master palette. Each starts on the picture the screen shows before it and ends on
// the one shown after it: "LX#1.flc" plays over "LX#1.PCX" and closes to
// black, "LX#2.flc" opens from black onto "LX#2.PCX", and "LX#3.flc" leads
// from "LX#2.PCX" to the board picture the game shows next ("BOARD.PCX").
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "assets.h"
#include "boards.h"
#include "core/flicwrite.h"
#include "modules.h"
#include "palette.h"
#include "titles.h"

namespace assets {

namespace {

constexpr int kW = 640, kH = 480;
constexpr int kMsPerFrame = 100;  // stored in the header; the player paces by its clock
// Clock units every drawn frame stays on screen.
constexpr int kUnitsPerFrame = 4;
using Pixels = std::vector<uint8_t>;

struct Box {
    int left, top, right, bottom;
};

// Entries lightened towards white by three strengths, for the glint.
std::array<std::array<uint8_t, 256>, 3> LightTables() {
    std::array<std::array<uint8_t, 256>, 3> t{};
    const float strength[3] = {0.15f, 0.3f, 0.45f};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 256; ++i)
            t[k][i] = Quantize(Mix(Entry(uint8_t(i)), Rgb{255, 250, 230}, strength[k]));
    return t;
}

// A diagonal band of light at position pos (pixels along x + y / 2) over the
// box of the picture.
Pixels Glint(const Pixels& base, const Box& box, float pos) {
    static const auto tables = LightTables();
    Pixels p = base;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const float d = std::fabs(x + y * 0.5f - pos);
            if (d >= 24) continue;
            const int level = d < 8 ? 2 : d < 16 ? 1 : 0;
            uint8_t& px = p[size_t(y) * kW + x];
            px = tables[level][px];
        }
    return p;
}

// from outside a circle, to inside it (radius in pixels from the centre).
Pixels Iris(const Pixels& inside, const Pixels& outside, float radius) {
    Pixels p(size_t(kW) * kH);
    const float r2 = radius * radius;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float dx = x - kW / 2.0f, dy = y - kH / 2.0f;
            const size_t i = size_t(y) * kW + x;
            p[i] = dx * dx + dy * dy < r2 ? inside[i] : outside[i];
        }
    return p;
}

// An ordered dissolve: a share t of the pixels already shows `to`.
Pixels Dissolve(const Pixels& from, const Pixels& to, float t) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Pixels p = from;
    const int limit = int(std::lround(t * 16));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (bayer[y & 3][x & 3] < limit) p[size_t(y) * kW + x] = to[size_t(y) * kW + x];
    return p;
}

// A curtain moving right reveals the picture; its edge is dithered.
Pixels Curtain(const Pixels& picture, float edge) {
    Pixels p(size_t(kW) * kH, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float d = edge - x;
            const bool shown = d > 12 || (d > 0 && ((x ^ y) & 3) < int(d / 3));
            if (shown) p[size_t(y) * kW + x] = picture[size_t(y) * kW + x];
        }
    return p;
}

// Frames of the picture, each held for a number of the player's clock units
// (the held units are written as frames without chunks).
class Animation {
public:
    explicit Animation(int unitsPerFrame) : units_(unitsPerFrame) {}
    void Add(Pixels p) { frames_.push_back({std::move(p), units_}); }
    void Hold(int frames) { frames_.back().units += frames * units_; }
    void Write(DataFolder& out, const std::string& name) const {
        std::vector<FlicFrame> frames;
        for (size_t i = 0; i < frames_.size(); ++i) {
            FlicFrame f;
            if (i == 0 || frames_[i].pixels != frames_[i - 1].pixels) f.pixels = frames_[i].pixels;
            if (i == 0) f.palette = PaletteBytes();
            frames.push_back(std::move(f));
            for (int k = 1; k < frames_[i].units; ++k) frames.emplace_back();
        }
        std::vector<uint8_t> bytes;
        std::string error;
        if (!FlicEncode(kW, kH, kMsPerFrame, frames, bytes, &error)) {
            out.Fail(name + ": " + error);
            return;
        }
        out.Write(name, bytes);
        out.Note(name + ": " + std::to_string(frames.size()) + " frames, " +
                 std::to_string(bytes.size()) + " bytes");
    }

private:
    struct Frame {
        Pixels pixels;
        int units;
    };
    int units_;
    std::vector<Frame> frames_;
};

}  // namespace

void BuildTitleAnimations(DataFolder& out) {
    const Pixels emblem = TitleImage(0).pixels;
    const Pixels title = TitleImage(1).pixels;
    const Pixels board = BoardPicture(0).pixels;
    const Pixels black(size_t(kW) * kH, 0);
    if (emblem.size() != black.size() || title.size() != black.size() || board.size() != black.size()) {
        out.Fail("the title animations need 640 by 480 pictures");
        return;
    }
    // The emblem's tile and its two lines of text.
    const Box emblemBox{250, 150, 390, 360};
    // The row of title tiles.
    const Box tilesBox{30, 185, 610, 275};

    Animation one(kUnitsPerFrame);
    one.Add(emblem);
    one.Hold(4);
    for (int i = 0; i <= 14; ++i) one.Add(Glint(emblem, emblemBox, 300 + i * 10.0f));
    one.Add(emblem);
    one.Hold(3);
    for (int i = 1; i <= 8; ++i) one.Add(Iris(emblem, black, 410.0f * (1.0f - i / 8.0f)));
    one.Write(out, "LX#1.flc");

    Animation two(kUnitsPerFrame);
    two.Add(black);
    for (int i = 1; i <= 16; ++i) two.Add(Curtain(title, i * 660.0f / 16));
    two.Hold(3);
    for (int i = 0; i <= 16; ++i) two.Add(Glint(title, tilesBox, 80 + i * 42.0f));
    two.Add(title);
    two.Hold(2);
    two.Write(out, "LX#2.flc");

    Animation three(kUnitsPerFrame);
    three.Add(title);
    three.Hold(2);
    for (int i = 1; i <= 12; ++i) three.Add(Dissolve(title, board, i / 12.0f));
    three.Hold(2);
    three.Write(out, "LX#3.flc");
}

}  // namespace assets
