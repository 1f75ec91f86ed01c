// FLIC writer for the asset tools and the tests. It writes only what the
// core's player reads the same way as every other FLIC reader:
//   - COLOR_256 chunks for palettes (one packet of 256 colours);
//   - BYTE_RUN for the first frame's picture, DELTA_FLC for later ones;
//   - BLACK on request;
//   - no LITERAL chunks (the player takes their size as 2 bytes more),
//     no last-pixel words (the player writes them where the packets end),
//     no delta lines without packets (the player does not advance past them);
//   - even widths only, `oframe1` set, frames directly behind each other.
// The player shows one frame per core clock unit; a frame without pixels and
// without a palette is written as a frame without chunks, which holds the
// picture for one more unit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FlicFrame {
    // width * height pixels, rows top first; empty keeps the picture.
    std::vector<uint8_t> pixels;
    // 256 triples red, green, blue (768 bytes); empty keeps the palette.
    std::vector<uint8_t> palette;
    // BLACK chunk before the picture: `work` in colour 1, shown at once.
    bool black = false;
};

// Largest chunk data the player's chunk buffer holds.
inline constexpr int32_t kFlicChunkBufferSize = 307200;

// Builds the file image into out. Gives 1, or 0 with the reason in *error
// (when error is not null) for a width that is odd, below 2 or above 640, a
// height below 1 or above 480, no frames, a first frame without pixels, a
// pixel or palette list of the wrong size, or a first picture whose run-length
// chunk does not fit the player's chunk buffer. `speed` is stored as the
// header's milliseconds per frame (read only by the portion player).
int32_t FlicEncode(int32_t width, int32_t height, int32_t speed, const std::vector<FlicFrame>& frames,
                   std::vector<uint8_t>& out, std::string* error = nullptr);

// Encodes and writes the file through the core's file layer (created or
// truncated). Gives 1, or 0 with the reason in *error when encoding fails or
// the file cannot be created or written.
int32_t FlicWriteFile(const char* name, int32_t width, int32_t height, int32_t speed,
                      const std::vector<FlicFrame>& frames, std::string* error = nullptr);
