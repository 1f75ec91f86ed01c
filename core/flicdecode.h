// The FLIC player's chunk decoders over plain memory. The player (coreflic)
// points them at the chunk buffer and at `work`; keeping them free of ports,
// files and the event pump lets the asset tools and the tests drive them
// directly.
//
// Every decoder reads only inside its chunk's data and writes only inside the
// canvas. Running out of data, or a delta that would write outside the frame,
// makes the decoder give false: the player then ends the playback with 0.
#pragma once

#include <cstdint>

// Bounded reader over one chunk's data. Reading past the end gives zeros and
// sets `bad`.
struct FlicSource {
    const uint8_t* p;
    const uint8_t* end;
    bool bad;

    uint8_t Byte() {
        if (p >= end) {
            bad = true;
            return 0;
        }
        return *p++;
    }
    // Low byte first.
    uint16_t Word() {
        uint16_t lo = Byte();
        uint16_t hi = Byte();
        return static_cast<uint16_t>(lo | (hi << 8));
    }
    bool Take(int32_t n, const uint8_t** out) {
        if (n < 0 || end - p < n) {
            bad = true;
            p = end;
            return false;
        }
        *out = p;
        p += n;
        return true;
    }
};

// The animation's frame inside the destination port. Rows are `rowBytes`
// apart from `base`; the frame covers `width` by `height` pixels at the
// port's top-left corner; `limit` bytes from `base` belong to the port.
struct FlicCanvas {
    uint8_t* base;
    int32_t rowBytes;
    int32_t width;
    int32_t height;
    int64_t limit;
};

// Changed box of the current frame, edges included (xmax and ymax are the
// last column and row). Empty is xmin 640, xmax 0, ymin 480, ymax 0.
struct FlicBox {
    int32_t xmin;
    int32_t xmax;
    int32_t ymin;
    int32_t ymax;
};

inline constexpr FlicBox kFlicEmptyBox = {640, 0, 480, 0};
inline constexpr FlicBox kFlicWholeBox = {0, 639, 0, 479};

// Uncompressed frame (LITERAL): height rows of width bytes.
bool FlicDecodeLiteral(FlicSource& src, const FlicCanvas& dst, FlicBox& box);
// Run-length frame (BYTE_RUN).
bool FlicDecodeByteRun(FlicSource& src, const FlicCanvas& dst, FlicBox& box);
// Word-oriented line delta (DELTA_FLC), with the reader's own rules for the
// last-pixel byte and for lines without packets.
bool FlicDecodeDelta(FlicSource& src, const FlicCanvas& dst, FlicBox& box);
// Colour packets (COLOR_256, COLOR_64) into colors, values as they are.
// A packet reaching past colour 255 is malformed.
bool FlicDecodeColor(FlicSource& src, uint8_t colors[256][3]);
