// In-memory pictures of the builder and the ways out of them: palette-index
// images become sprites (through the core's encoder) and PCX pictures (through
// the core's line coder); any index image can be written as a PNG to look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "palette.h"

struct SpriteImage;

namespace assets {

// 8-bit palette indices; index 0 is transparent. x and y place the image on
// the 640 by 480 screen (a sprite's default drawing position).
struct IndexImage {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    std::vector<uint8_t> pixels;

    IndexImage() = default;
    IndexImage(int w, int h, uint8_t fill = kTransparent)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    uint8_t& at(int px, int py) { return pixels[static_cast<size_t>(py) * width + px]; }
    uint8_t at(int px, int py) const { return pixels[static_cast<size_t>(py) * width + px]; }
    bool Inside(int px, int py) const { return px >= 0 && py >= 0 && px < width && py < height; }
    int OpaqueCount() const;
};

// Colour with coverage, for rendering before quantizing.
struct ColourImage {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    std::vector<Rgb> colour;
    std::vector<float> cover;  // 0 transparent .. 1 opaque

    ColourImage() = default;
    ColourImage(int w, int h)
        : width(w), height(h), colour(static_cast<size_t>(w) * h, Rgb{0, 0, 0}),
          cover(static_cast<size_t>(w) * h, 0.0f) {}
    size_t Index(int px, int py) const { return static_cast<size_t>(py) * width + px; }
};

// Nearest entries; pixels covered less than half become transparent.
IndexImage Quantize(const ColourImage& image);
// Shrinks to the box of non-transparent pixels, moving x and y with it. An
// empty image stays 1 by 1 (transparent) at its place.
IndexImage Crop(const IndexImage& image);
// Draws src over dst at src's screen position relative to dst's; index 0 of
// src is transparent.
void Paste(IndexImage* dst, const IndexImage& src);

// A view the core's sprite writer takes; valid while the image lives.
SpriteImage AsSprite(const IndexImage& image);

// The bytes of a whole sprite file of the images, in order (through the
// core's SpriteFileBuild; index 0 transparent).
std::vector<uint8_t> SpriteFileBytes(const std::vector<IndexImage>& images);
// One fixed-size record (24-byte head, line codes, zero filler) of the flat
// tile file; false when the codes do not fit.
bool FlatRecord(const IndexImage& image, uint8_t* record, int recordSize);
// Bytes of line codes the image takes (through the core's encoder).
int CodeBytes(const IndexImage& image);

// A whole PCX picture of the image with the master palette.
std::vector<uint8_t> PcxBytes(const IndexImage& image);

// A PNG of index pixels through the master palette (transparent shown as a
// grey checker when checker is set, else as black).
bool WritePng(const std::string& path, const IndexImage& image, bool checker = true);

// Files.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteBytes(const std::string& path, const uint8_t* bytes, size_t size);
bool ReadBytes(const std::string& path, std::vector<uint8_t>* bytes);

}  // namespace assets
