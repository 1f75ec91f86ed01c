/*
 * Paints light and leaf shapes on a canvas, and writes sprite and animation files that are read
 * back before they count as good. The shapes are functions of their arguments alone, so drawing
 * the same burst at rising ages gives a steady motion. Sprite files are written first, then loaded
 * and measured against the scratch buffer. Animations are collected as whole pictures, encoded in
 * memory, decoded again and compared, and are written only when everything agrees. Failures are
 * reported through the output folder object.
 */
#include "fxart.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "assets.h"
#include "core/flicdecode.h"
#include "core/flicwrite.h"
#include "corespr.h"
#include "noise.h"
#include "palette.h"
#include "verify.h"

namespace assets {

namespace {

constexpr float kPi = 3.14159265f;

// Gives a repeatable number from 0 to 1, both ends included. The same seed and n always give the
// same value, which keeps a spark on its course from one age to the next.
float Rand(uint32_t seed, uint32_t n) {
    return (Hash(seed * 2654435761u + n * 40503u) & 0xffff) / 65535.0f;
}

// Coverage of a shape over a pixel box, 4 x 4 samples; inside(px, py) in
// screen coordinates.
template <class Inside>
void Fill(Canvas& c, float x0, float y0, float x1, float y1, Rgb colour, Inside inside) {
    // The box only has to enclose the shape: a pixel whose samples all miss is left alone.
    for (int y = int(std::floor(y0)); y <= int(std::ceil(y1)); ++y)
        for (int x = int(std::floor(x0)); x <= int(std::ceil(x1)); ++x) {
            int hits = 0;
            // The low two bits of s pick the column and the next two the row: s = 6 samples at
            // 0.625, 0.375 within the pixel.
            for (int s = 0; s < 16; ++s)
                if (inside(x + ((s & 3) + 0.5f) / 4, y + ((s >> 2) + 0.5f) / 4)) ++hits;
            if (hits) c.Blend(x, y, colour, hits / 16.0f);
        }
}

}  // namespace

void Sparkle(Canvas& c, float x, float y, float arm, Rgb colour) {
    if (arm <= 0.3f) return;
    // Half the thickness of an arm at the centre; an arm of 5 gives 1.3. Each arm narrows in a
    // straight line to nothing at its tip, and a small round core fills the corners between them.
    const float w = 0.5f + arm * 0.16f;
    Fill(c, x - arm, y - arm, x + arm, y + arm, colour, [&](float px, float py) {
        const float dx = std::fabs(px - x), dy = std::fabs(py - y);
        if (dx * dx + dy * dy < w * w * 1.6f) return true;
        return (dx < arm && dy < w * (1 - dx / arm)) || (dy < arm && dx < w * (1 - dy / arm));
    });
}

// An age outside 0 to 1 draws nothing, so a caller may run past either end of a burst.
void Burst(Canvas& c, float cx, float cy, float t, const BurstStyle& s) {
    if (t < 0 || t > 1) return;
    // At t = 0.5 the sparks have already covered 0.75 of their way.
    const float reach = 1 - (1 - t) * (1 - t);  // fast out, slowing
    // The draw that decides a spark's death does not depend on t while its threshold rises with t,
    // so a dead spark stays dead. At t = 1 the threshold is 1.045, above the largest draw, and
    // none is left.
    for (int k = 0; k < s.sparks; ++k) {
        // Sparks die one after another in the second half.
        if (t > 0.45f && Rand(s.seed, 100 + k) < (t - 0.45f) * 1.9f) continue;
        // The jitter is at most 0.35 of the spacing between sparks, so neighbours never change
        // places.
        const float angle = 2 * kPi * (k + 0.35f * Rand(s.seed, k)) / s.sparks;
        const float speed = s.radius * (0.65f + 0.35f * Rand(s.seed, 50 + k));
        const float droop = 0.35f * s.radius * t * t;
        auto at = [&](float r, float d) {
            return std::pair<float, float>{cx + std::cos(angle) * r, cy + std::sin(angle) * r + d};
        };
        const auto [hx, hy] = at(speed * reach, droop);
        // A streak behind the head while it flies fast.
        const float tail = speed * 0.22f * (1 - t);
        // Sets a disc every 1.5 pixels back from the head. With speed 50 at t = 0.5 the tail is
        // 5.5 long, which gives discs at 1.5, 3 and 4.5.
        for (float back = 1.5f; back < tail; back += 1.5f) {
            const float r = std::max(0.0f, speed * reach - back);
            // The droop shrinks in proportion to the distance from the centre, so the streak
            // points back to the bang. The lower bound of 1 avoids a division by zero at t = 0,
            // when the head has not moved.
            const auto [tx, ty] = at(r, droop * (r / std::max(1.0f, speed * reach)));
            // Hot near the bang, cooling to the trail's colour.
            c.Disc(tx, ty, 0.7f + s.radius / 150, Mix(s.spark, s.trail, std::min(1.0f, back / 6)), 1.0f);
        }
        const Rgb head = t < 0.3f ? s.core : s.spark;
        const float size = (t < 0.6f ? 1.2f : 0.9f) + s.radius / 60;
        // Late sparks twinkle.
        if (t > 0.55f && Rand(s.seed, 300 + k + int(t * 40)) < 0.5f)
            Sparkle(c, hx, hy, 2.5f + s.radius / 30, s.spark);
        else
            c.Disc(hx, hy, size, head, 1.0f);
    }
    // The bang: a bright disc that swells and goes, over the sparks leaving it.
    if (t < 0.18f) c.Disc(cx, cy, 3 + 40 * t, Mix(s.core, Hex(0xffffff), 0.4f), 1.0f);
}

void Leaf(Canvas& c, float x, float y, float length, float angle, float flat, Rgb colour) {
    const float half = length / 2;
    const float ca = std::cos(angle), sa = std::sin(angle);
    // The floor of 0.15 keeps a leaf seen edge on visible: at length 40 the half width goes from
    // 11 at full face down to 1.65.
    const float width = half * 0.55f * std::max(0.15f, std::fabs(flat));
    const Rgb rib = Scale(colour, 0.62f);
    const Rgb lit = Mix(colour, Hex(0xfff0c0), 0.25f);
    // Turns a screen point into leaf coordinates: u runs along the leaf in units of half its
    // length, while v is the distance from the midrib in pixels.
    auto local = [&](float px, float py, float* u, float* v) {
        const float dx = px - x, dy = py - y;
        *u = (dx * ca + dy * sa) / half;  // -1 tip .. 1 stem end
        *v = (-dx * sa + dy * ca);
    };
    // The blade, lit on one half; the midrib and the stem darker.
    Fill(c, x - half - 2, y - half - 2, x + half + 2, y + half + 2, colour, [&](float px, float py) {
        float u, v;
        local(px, py, &u, &v);
        // Has to come before the power below, whose base 1 - u * u would be negative outside this
        // range.
        if (u < -1 || u > 1) return false;
        // The width falls to zero at both ends, and the last factor moves the fullest part towards
        // the stem end.
        return std::fabs(v) < width * std::pow(1 - u * u, 0.7f) * (1 + 0.25f * u);
    });
    Fill(c, x - half - 2, y - half - 2, x + half + 2, y + half + 2, lit, [&](float px, float py) {
        float u, v;
        local(px, py, &u, &v);
        if (u < -0.8f || u > 0.8f || v > 0) return false;
        // Leaves a gap beside the midrib and stops short of the edge: with a width of 11 the light
        // lies between about 2 and 6 pixels from the midrib at the middle.
        return -v < width * 0.55f * std::pow(1 - u * u, 0.7f) && -v > width * 0.18f;
    });
    Fill(c, x - half - 3, y - half - 3, x + half + 3, y + half + 3, rib, [&](float px, float py) {
        float u, v;
        local(px, py, &u, &v);
        // Going past u = 1, where the blade ends, is what makes the stem.
        return u > -0.75f && u < 1.35f && std::fabs(v) < 0.45f;
    });
}

Rgb AutumnColour(uint32_t n) {
    static const Rgb kColours[] = {Hex(0xd2691e), Hex(0xb22222), Hex(0xe0a020), Hex(0x8b4513),
                                   Hex(0xcd5c1c), Hex(0x9c2a10), Hex(0xd8b040), Hex(0x7a8a2a)};
    // Wraps around the table, so any number is valid: 9 picks the same colour as 1.
    return kColours[n % (sizeof kColours / sizeof kColours[0])];
}

// Walks the sprite's line codes without drawing. Every line must end in a zero code, as nothing
// else stops the walk.
int32_t OpaquePixels(const CoreSprite* sprite) {
    const uint8_t* p = sprite->baseAddr();
    int32_t n = 0;
    for (int line = 0; line < sprite->height(); ++line)
        for (uint8_t code = *p++; code != 0; code = *p++) {
            // Code 0x80 is a skip and adds nothing, a smaller code is a run with one colour byte,
            // and a larger one is followed by that many separate pixels in its low seven bits. The
            // bytes 05 20 80 03 82 11 12 00 count 5 + 2 = 7.
            if (code == 0x80) {
                ++p;
            } else if (code < 0x80) {
                n += code;
                ++p;
            } else {
                n += code & 0x7F;
                p += code & 0x7F;
            }
        }
    return n;
}

// Takes the largest frame and not the sum, since one area serves them all: frames of 900, 1200 and
// 700 pixels need 1200. No frames need 0.
int64_t SharedSaveArea(const std::vector<const CoreSprite*>& frames, std::string*) {
    int64_t most = 0;
    for (const CoreSprite* s : frames) most = std::max<int64_t>(most, OpaquePixels(s));
    return most;
}

bool WriteEffectSprites(DataFolder& out, const std::string& name, const std::vector<IndexImage>& frames,
                        int minFrames,
                        int64_t (*saveAreas)(const std::vector<const CoreSprite*>& frames,
                                             std::string* why)) {
    constexpr int64_t kScratch = 307200;
    // The write comes before the checks because the loader reads the file by its path; a false
    // result later on does not undo it.
    if (!out.Write(name, SpriteFileBytes(frames))) return false;
    LoadedSprites s;
    std::string why;
    if (!LoadSpriteFile(out.PathOf(name), &s, &why)) {
        out.Fail(name + ": " + why);
        return false;
    }
    const int64_t n = static_cast<int64_t>(s.sprites.size());
    if (n < minFrames) {
        out.Fail(name + ": " + std::to_string(n) + " frames where the game plays " +
                 std::to_string(minFrames));
        return false;
    }
    bool used[256] = {};
    // Marks gather over all frames, so one reserved entry in a single frame fails the whole file.
    for (const CoreSprite* sp : s.sprites) MarkColours(sp, used);
    if (used[kTransparent] || used[kFlashRed] || used[kFlashBlue] || used[kTextCursor]) {
        out.Fail(name + ": uses a palette entry reserved for other art");
        return false;
    }
    int64_t records = 0;
    for (int32_t size : s.sizes) records += size;
    const int64_t save = saveAreas(s.sprites, &why);
    // A negative size is the callback's way to refuse, with its reason in why.
    if (save < 0) {
        out.Fail(name + ": " + why);
        return false;
    }
    // The index is rounded up to a multiple of 8 so the pointers after it are aligned. Ten frames
    // with 50000 bytes of records and 4000 of save areas take 80 + 80 + 50000 + 4000 = 54160.
    const int64_t total = ((8 * n + 7) & ~int64_t{7}) + 8 * n + records + save;
    out.Note(name + ": " + std::to_string(n) + " frames, " + std::to_string(total) +
             " of the 307200-byte scratch buffer (" + std::to_string(save) + " of save areas)");
    // A file that fills the buffer exactly still passes.
    if (total > kScratch) {
        out.Fail(name + ": needs " + std::to_string(total) + " bytes of the scratch buffer");
        return false;
    }
    return true;
}

void FlicBuilder::Add(std::vector<uint8_t> picture) {
    pictures_.push_back({std::move(picture), units_});
}

void FlicBuilder::Hold(int pictures) {
    // With 3 units per picture, Hold(2) takes a fresh picture from 3 units to 9. Before the first
    // Add there is nothing to hold and the call does nothing.
    if (!pictures_.empty()) pictures_.back().units += pictures * units_;
}

namespace {

// Low byte first: 34 12 reads as 0x1234. The caller must have checked that both bytes exist.
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    return Read16(b, at) | (static_cast<uint32_t>(Read16(b, at + 2)) << 16);
}

// Plays the file through the core's decoders as the player reads it; the
// picture after every file frame goes to seen.
bool Decode(const std::vector<uint8_t>& file, std::vector<std::vector<uint8_t>>* seen,
            uint8_t colours[256][3], std::string* why) {
    // Also covers the header reads below, which use fixed offsets up to byte 83.
    if (file.size() < 128) {
        *why = "shorter than its header";
        return false;
    }
    const int frames = Read16(file, 6), width = Read16(file, 8), height = Read16(file, 10);
    if (width != 640 || height != 480) {
        *why = "not 640 by 480";
        return false;
    }
    // Kept across frames: each one draws over the last picture, and a frame without chunks repeats
    // it.
    std::vector<uint8_t> canvas(640 * 480, 0);
    const FlicCanvas dst{canvas.data(), 640, 640, 480, 640 * 480};
    size_t at = Read32(file, 80);
    for (int f = 0; f < frames; ++f) {
        // The length test must stand first, as it guards the read of the frame's mark.
        if (at + 16 > file.size() || Read16(file, at + 4) != 0xF1FA) {
            *why = "frame " + std::to_string(f) + " is not where the player looks";
            return false;
        }
        const size_t frameSize = Read32(file, at);
        const int chunks = Read16(file, at + 6);
        size_t c = at + 16;
        for (int k = 0; k < chunks; ++k) {
            if (c + 6 > file.size()) {
                *why = "a chunk runs past the file";
                return false;
            }
            const size_t size = Read32(file, c);
            const uint16_t type = Read16(file, c + 4);
            // The size counts the chunk's own 6-byte header. Testing for less than 6 first keeps
            // the unsigned subtraction from wrapping.
            if (size < 6 || c + size > file.size() || size - 6 > 307200) {
                *why = "a chunk does not fit";
                return false;
            }
            FlicSource src{file.data() + c + 6, file.data() + c + size, false};
            FlicBox box = kFlicEmptyBox;
            bool ok = true;
            switch (type) {
                case 4: ok = FlicDecodeColor(src, colours); break;
                case 7: ok = FlicDecodeDelta(src, dst, box); break;
                case 15: ok = FlicDecodeByteRun(src, dst, box); break;
                case 13: std::fill(canvas.begin(), canvas.end(), 1); break;
                default: ok = false; break;
            }
            if (!ok) {
                *why = "chunk of type " + std::to_string(type) + " in frame " + std::to_string(f) +
                       " does not decode";
                return false;
            }
            // Moves on by the stated size, however much of the chunk the decoder used.
            c += size;
        }
        seen->push_back(canvas);
        at += frameSize;
    }
    return true;
}

}  // namespace

void FlicBuilder::Write(DataFolder& out, const std::string& name) const {
    std::vector<FlicFrame> frames;
    std::vector<size_t> pictureOf;  // the picture each file frame shows
    for (size_t i = 0; i < pictures_.size(); ++i) {
        FlicFrame f;
        // A picture equal to the one before it becomes a frame without pixels, just like a held
        // unit.
        if (i == 0 || pictures_[i].pixels != pictures_[i - 1].pixels) f.pixels = pictures_[i].pixels;
        if (i == 0) f.palette = PaletteBytes();
        frames.push_back(std::move(f));
        pictureOf.push_back(i);
        // Starts at 1 because the frame pushed above is the first unit. Two pictures of 3 units
        // give six frames, with pictureOf 0, 0, 0, 1, 1, 1.
        for (int k = 1; k < pictures_[i].units; ++k) {
            frames.emplace_back();
            pictureOf.push_back(i);
        }
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!FlicEncode(640, 480, 10 * units_, frames, bytes, &error)) {
        out.Fail(name + ": " + error);
        return;
    }
    // Read back as the player would.
    std::vector<std::vector<uint8_t>> seen;
    uint8_t colours[256][3] = {};
    if (!Decode(bytes, &seen, colours, &error)) {
        out.Fail(name + ": " + error);
        return;
    }
    // Equal counts are what make indexing pictureOf by the decoded frame valid below.
    if (seen.size() != frames.size()) {
        out.Fail(name + ": the player finds " + std::to_string(seen.size()) + " frames of " +
                 std::to_string(frames.size()));
        return;
    }
    for (size_t f = 0; f < seen.size(); ++f)
        if (seen[f] != pictures_[pictureOf[f]].pixels) {
            out.Fail(name + ": frame " + std::to_string(f) + " does not decode to its picture");
            return;
        }
    const std::vector<uint8_t> master = PaletteBytes();
    // Compares 256 colours of three bytes each.
    if (std::memcmp(colours, master.data(), 768) != 0) {
        out.Fail(name + ": its palette is not the master palette");
        return;
    }
    for (const Picture& p : pictures_)
        for (uint8_t v : p.pixels)
            if (v == kTransparent || v == kFlashRed || v == kFlashBlue || v == kTextCursor) {
                out.Fail(name + ": uses a palette entry reserved for other art");
                return;
            }
    // Reached only when every check has passed, so a failed animation is never written.
    out.Write(name, bytes);
    out.Note(name + ": " + std::to_string(pictures_.size()) + " pictures in " +
             std::to_string(frames.size()) + " frames, " + std::to_string(bytes.size()) + " bytes");
}

}  // namespace assets
