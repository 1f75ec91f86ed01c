// Shared parts of the turn-effect art and the animations: sparkles,
// firework bursts and autumn leaves painted on a canvas, the writing of an
// effect sprite file with the checks of the game's scratch buffer, and the
// FLIC animations built frame by frame and read back through the core's
// decoders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"
#include "uicanvas.h"

struct CoreSprite;

namespace assets {

class DataFolder;

// A four-pointed star of light with arms of `arm` pixels.
void Sparkle(Canvas& c, float x, float y, float arm, Rgb colour);

// A firework burst at (cx, cy): `sparks` sparks thrown out to `radius`
// pixels, drooping as they fall, at age t (0 the bang .. 1 gone).
struct BurstStyle {
    Rgb core;   // the flash of the bang and the sparks' heads early on
    Rgb spark;  // the sparks
    Rgb trail;  // the streaks behind them
    int sparks;
    float radius;
    uint32_t seed;
};
void Burst(Canvas& c, float cx, float cy, float t, const BurstStyle& style);

// An autumn leaf of `length` pixels centred at (x, y), turned by `angle`
// radians, seen from the side by `flat` (1 full face, towards 0 edge on).
void Leaf(Canvas& c, float x, float y, float length, float angle, float flat, Rgb colour);
// Colours of autumn leaves, picked by a number.
Rgb AutumnColour(uint32_t n);

// The pixels a sprite writes when it is drawn: what its save area holds.
int32_t OpaquePixels(const CoreSprite* sprite);

// Writes an effect sprite file, reads it back through the core's loaders and
// checks it the way the game lays it out in the 307,200-byte scratch buffer
// (index, one 8-byte pointer per frame, the frames, then the save areas
// that saveAreas gives for the loaded frames, or -1 when a frame breaks a
// limit of its own). Fails the build on any broken constraint. The frames
// carry palette entries for art only.
bool WriteEffectSprites(DataFolder& out, const std::string& name, const std::vector<IndexImage>& frames,
                        int minFrames,
                        int64_t (*saveAreas)(const std::vector<const CoreSprite*>& frames,
                                             std::string* why));
// The save areas of a sequence whose frames share one.
int64_t SharedSaveArea(const std::vector<const CoreSprite*>& frames, std::string* why);

// A 640 by 480 animation of whole pictures, each held for a number of the
// player's clock units (every unit after the first is a frame without
// chunks). The first picture carries the master palette.
class FlicBuilder {
public:
    explicit FlicBuilder(int unitsPerPicture) : units_(unitsPerPicture) {}
    void Add(std::vector<uint8_t> picture);
    void Hold(int pictures);  // the last picture stays for this many more
    size_t Pictures() const { return pictures_.size(); }
    // Encodes through the core's FLIC writer, reads the file back through the
    // core's decoders (frames, palette, every picture) and writes it.
    void Write(DataFolder& out, const std::string& name) const;

private:
    struct Picture {
        std::vector<uint8_t> pixels;
        int units;
    };
    int units_;
    std::vector<Picture> pictures_;
};

}  // namespace assets
