// "credits.flc", the Help menu's credits: over the black of "blank.pcx" a
// row of wooden tiles spells the name, then the lines of the credits roll up
// through a window whose top and bottom edges fade to black, and the roll
// comes to rest on its last lines. It plays while the credits tune sounds
// (about twelve seconds).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "assets.h"
#include "core/flicdecode.h"
#include "core/flicwrite.h"
#include "dialogkit.h"
#include "modules.h"
#include "palette.h"
#include "uicanvas.h"
#include "uistyle.h"

namespace assets {

namespace {

constexpr int kW = 480, kH = 360;  // shown centred over the black picture
constexpr int kMsPerFrame = 40;
constexpr int kUnitsPerFrame = 4;  // clock units each drawn frame stays on screen
constexpr int kStep = 2;           // pixels the roll moves per drawn frame
constexpr int kFade = 48;          // height of the fading bands

struct Line {
    const char* text;
    int kind;  // 0 heading, 1 text, 2 space
};

// What the game is made of; no people, no addresses.
const Line kCredits[] = {
    {"The Crossword Board Game", 0}, {"", 2},
    {"Made by the Lexidome project", 1}, {"", 2},
    {"Kivra", 0}, {"the word engine and computer opponent", 1}, {"", 2},
    {"Word lists", 0}, {"SCOWL, the Spell Checker Oriented Word Lists", 1}, {"", 2},
    {"Definitions", 0}, {"WordNet, a lexical database of English", 1}, {"", 2},
    {"Type", 0}, {"the DejaVu fonts", 1}, {"", 2},
    {"Music", 0}, {"played with the TimGM6mb sound font", 1}, {"and rendered by FluidSynth", 1}, {"", 2},
    {"Voices", 0}, {"espeak-ng", 1}, {"", 2},
    {"Window, sound and input", 0}, {"SDL2", 1}, {"", 2}, {"", 2},
    {"Thank you for playing", 0},
};

// The whole roll as palette indices on black, kW wide.
IndexImage Roll(int* restTop) {
    TypeFace& heading = kit::TitleFace();
    TypeFace& body = kit::BodyFace();
    int height = 110;
    for (const Line& l : kCredits) height += l.kind == 0 ? 26 : l.kind == 1 ? 18 : 10;
    height += kH / 2;
    Canvas c(kW, height);
    c.FillRect(0, 0, kW, height, Rgb{0, 0, 0});
    // The name in tiles.
    const char* word = "LEXIDOME";
    const int size = 40, gap = 6, x0 = (kW - (8 * size + 7 * gap)) / 2;
    for (int i = 0; i < 8; ++i) {
        const int x = x0 + i * (size + gap), y = 30;
        c.RoundRectSolid(x + 3, y + 4, x + size + 3, y + size + 4, 5, Hex(0x140c06), 0.7f);
        c.RoundRectSolid(x, y, x + size, y + size, 5, Hex(0x6e4219));
        c.RoundRectGradient(x + 1, y + 1, x + size - 1, y + size - 1, 4.5f, Hex(0xf2cd8c), Hex(0xa8703a));
        kit::Centred(c, kit::TitleFace(), std::string(1, word[i]), x, x + size, y + 27, Hex(0x3a2210));
    }
    int y = 110;
    int last = y;
    for (const Line& l : kCredits) {
        if (l.kind == 0) {
            kit::Centred(c, heading, l.text, 0, kW, y + 18, Hex(0xf0d890));
            last = y;
            y += 26;
        } else if (l.kind == 1) {
            kit::Centred(c, body, l.text, 0, kW, y + 13, Hex(0xd8d8ec));
            y += 18;
        } else {
            y += 10;
        }
    }
    // The roll rests with its last line in the middle of the window.
    *restTop = std::max(0, last - kH / 2 + 13);
    return ToImage(c, 0, 0, 0.0f);
}

// Entries darkened towards black by sixteen strengths, for the bands.
const std::array<std::array<uint8_t, 256>, 16>& DarkTables() {
    static const auto tables = [] {
        std::array<std::array<uint8_t, 256>, 16> t{};
        for (int k = 0; k < 16; ++k)
            for (int i = 0; i < 256; ++i) {
                const Rgb e = Entry(uint8_t(i));
                t[k][i] = i <= 1 ? uint8_t(1) : Quantize(Scale(e, k / 16.0f));
            }
        return t;
    }();
    return tables;
}

std::vector<uint8_t> Window(const IndexImage& roll, int top) {
    std::vector<uint8_t> p(size_t(kW) * kH, kBlack);
    const auto& dark = DarkTables();
    for (int y = 0; y < kH; ++y) {
        const int ry = top + y;
        if (ry < 0 || ry >= roll.height) continue;
        const int edge = std::min(y, kH - 1 - y);
        const int level = edge >= kFade ? 16 : edge * 16 / kFade;
        for (int x = 0; x < kW; ++x) {
            uint8_t v = roll.at(x, ry);
            if (v == kTransparent) v = kBlack;
            p[size_t(y) * kW + x] = level >= 16 ? v : dark[size_t(level)][v];
        }
    }
    return p;
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Plays the file back through the player's chunk decoders and compares the
// picture after every frame with the one it should show; false when a
// chunk is refused or a picture differs.
template <class Want>
bool PlaysBack(const std::vector<uint8_t>& file, size_t count, Want want) {
    std::vector<uint8_t> canvas(size_t(kW) * kH, 0);
    const FlicCanvas dst = {canvas.data(), kW, kW, kH, int64_t(canvas.size())};
    uint8_t colors[256][3];
    const size_t frames = file[6] | (file[7] << 8);
    if (frames != count) return false;
    size_t at = Get32(file, 80);
    for (size_t f = 0; f < frames; ++f) {
        if (at + 16 > file.size()) return false;
        const size_t size = Get32(file, at);
        const int chunks = file[at + 6] | (file[at + 7] << 8);
        size_t c = at + 16;
        for (int k = 0; k < chunks; ++k) {
            if (c + 6 > file.size()) return false;
            const size_t csize = Get32(file, c);
            const int type = file[c + 4] | (file[c + 5] << 8);
            if (c + csize > file.size()) return false;
            FlicSource src = {file.data() + c + 6, file.data() + c + csize, false};
            FlicBox box = kFlicEmptyBox;
            bool ok = true;
            if (type == 4) ok = FlicDecodeColor(src, colors);
            else if (type == 15) ok = FlicDecodeByteRun(src, dst, box);
            else if (type == 7) ok = FlicDecodeDelta(src, dst, box);
            else if (type == 13) std::fill(canvas.begin(), canvas.end(), uint8_t(1));
            if (!ok || src.bad) return false;
            c += csize;
        }
        if (canvas != want(f)) return false;
        at += size;
    }
    return true;
}

}  // namespace

void BuildCredits(DataFolder& out) {
    int rest = 0;
    const IndexImage roll = Roll(&rest);
    std::vector<FlicFrame> frames;
    std::vector<uint8_t> previous;
    std::vector<std::vector<uint8_t>> pictures;  // the pictures drawn
    std::vector<size_t> shows;                   // which of them each frame shows
    auto add = [&](std::vector<uint8_t> pixels, int units) {
        FlicFrame f;
        if (frames.empty()) f.palette = PaletteBytes();
        if (frames.empty() || pixels != previous) f.pixels = pixels;
        previous = std::move(pixels);
        frames.push_back(std::move(f));
        for (int k = 1; k < units; ++k) frames.emplace_back();
        if (pictures.empty() || pictures.back() != previous) pictures.push_back(previous);
        for (int k = 0; k < units; ++k) shows.push_back(pictures.size() - 1);
    };
    // The name shows first, then the lines roll up to their rest.
    add(Window(roll, 0), kUnitsPerFrame * 25);
    for (int top = kStep; top < rest; top += kStep) add(Window(roll, top), kUnitsPerFrame);
    add(Window(roll, rest), kUnitsPerFrame * 10);
    std::vector<uint8_t> bytes;
    std::string error;
    if (!FlicEncode(kW, kH, kMsPerFrame, frames, bytes, &error)) {
        out.Fail("credits.flc: " + error);
        return;
    }
    out.Write("credits.flc", bytes);
    std::vector<uint8_t> back;
    if (!ReadBytes(out.PathOf("credits.flc"), &back) ||
        !PlaysBack(back, shows.size(), [&](size_t f) -> const std::vector<uint8_t>& { return pictures[shows[f]]; }))
        out.Fail("credits.flc: the player's decoders do not give back the frames written");
    out.Note("credits.flc: " + std::to_string(frames.size()) + " frames (" +
             std::to_string(frames.size() * 10 / 1000.0) + " s), " + std::to_string(bytes.size()) + " bytes");
    if (frames.size() > 65535) out.Fail("credits.flc: more frames than the header counts");
}

}  // namespace assets
