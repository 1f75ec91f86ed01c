/*
 * Unpacks the chunks of a FLIC frame into canvas memory or a colour table. The decoders read
 * through a FlicSource, whose bad flag stays set once data runs out, so several reads can share
 * one test. Literal and byte-run frames cover each row and set the whole box on success, while a
 * delta touches only what changed and widens the box it is given, which must therefore be
 * initialised beforehand. A false result does not undo what was already written.
 */
#include "flicdecode.h"

#include <algorithm>
#include <cstring>

namespace {

// Writes n bytes at offset pos of the canvas, cut to the port's memory.
void PutBytes(const FlicCanvas& dst, int64_t pos, const uint8_t* bytes, int64_t n) {
    // Testing pos against the limit first keeps the remainder below positive. With a limit of
    // 1000, 20 bytes at 990 are cut to 10.
    if (pos < 0 || n <= 0 || pos >= dst.limit) return;
    n = std::min(n, dst.limit - pos);
    std::memcpy(dst.base + pos, bytes, static_cast<size_t>(n));
}

void FillBytes(const FlicCanvas& dst, int64_t pos, uint8_t value, int64_t n) {
    if (pos < 0 || n <= 0 || pos >= dst.limit) return;
    n = std::min(n, dst.limit - pos);
    std::memset(dst.base + pos, value, static_cast<size_t>(n));
}

// The box grows by the first byte's column and row; its right edge is that
// column plus the write's length (one past the last byte written).
void GrowBox(FlicBox& box, int64_t pos, int32_t len, int32_t rowBytes) {
    // With 640-byte rows, 4 bytes at offset 1290 give column 10 and row 2, so an empty box becomes
    // xmin 10, xmax 14 and ymin and ymax 2.
    int32_t col = static_cast<int32_t>(pos % rowBytes);
    int32_t row = static_cast<int32_t>(pos / rowBytes);
    box.xmin = std::min(box.xmin, col);
    box.xmax = std::max(box.xmax, col + len);
    box.ymin = std::min(box.ymin, row);
    box.ymax = std::max(box.ymax, row);
}

}  // namespace

bool FlicDecodeLiteral(FlicSource& src, const FlicCanvas& dst, FlicBox& box) {
    for (int32_t y = 0; y < dst.height; ++y) {
        const uint8_t* row;
        if (!src.Take(dst.width, &row)) return false;
        PutBytes(dst, static_cast<int64_t>(y) * dst.rowBytes, row, dst.width);
    }
    box = kFlicWholeBox;
    return true;
}

// The sign of a packet's count works the opposite way from FlicDecodeDelta: here a negative count
// copies literal bytes and a positive one repeats a value. 0xFD is -3 and copies three bytes; 5
// writes the next byte five times.
bool FlicDecodeByteRun(FlicSource& src, const FlicCanvas& dst, FlicBox& box) {
    for (int32_t y = 0; y < dst.height; ++y) {
        int64_t rowStart = static_cast<int64_t>(y) * dst.rowBytes;
        src.Byte();  // packet count, not used
        int32_t x = 0;
        while (x < dst.width) {
            int8_t n = static_cast<int8_t>(src.Byte());
            // An exhausted source gives zeros, and a zero count never moves x, so without the
            // tests for bad this loop would not end.
            if (src.bad) return false;
            if (n < 0) {
                const uint8_t* bytes;
                if (!src.Take(-n, &bytes)) return false;
                PutBytes(dst, rowStart + x, bytes, -n);
                x += -n;
            } else {
                uint8_t value = src.Byte();
                if (src.bad) return false;
                FillBytes(dst, rowStart + x, value, n);
                x += n;
            }
        }
    }
    if (src.bad) return false;
    box = kFlicWholeBox;
    return true;
}

// p is a running byte offset from the canvas base, carried from line to line. Unlike PutBytes,
// which cuts a write short, fits turns a packet that leaves the frame into a failure before it
// writes anything.
bool FlicDecodeDelta(FlicSource& src, const FlicCanvas& dst, FlicBox& box) {
    const int64_t rowBytes = dst.rowBytes;
    const int64_t frameEnd = std::min<int64_t>(dst.height * rowBytes, dst.limit);
    auto fits = [&](int64_t pos, int64_t n) { return pos >= 0 && pos + n <= frameEnd; };

    int64_t p = 0;
    uint16_t lines = src.Word();
    for (uint16_t line = 0; line < lines; ++line) {
        uint16_t w = src.Word();
        // Skip words do not use up a line of the count, and several may follow each other. 0xFFFE
        // moves down two rows.
        while (w >= 0xC000) {
            p += (0x10000 - w) * rowBytes;  // -w lines, w read as int16
            w = src.Word();
            if (src.bad) return false;
        }
        bool hasLast = false;
        uint8_t lastPixel = 0;
        if (w >= 0x8000) {
            hasLast = true;
            lastPixel = static_cast<uint8_t>(w & 0xFF);
            w = src.Word();
        }
        if (src.bad) return false;
        for (uint16_t packet = 0; packet < w; ++packet) {
            p += src.Byte();
            int8_t n = static_cast<int8_t>(src.Byte());
            if (src.bad) return false;
            // Counts are in pixel pairs: 3 copies six bytes, and -3 repeats one pair three times,
            // also six bytes. A count of 0 only applies the column skip.
            if (n > 0) {
                const uint8_t* bytes;
                if (!src.Take(2 * n, &bytes)) return false;
                if (!fits(p, 2 * n)) return false;
                PutBytes(dst, p, bytes, 2 * n);
                GrowBox(box, p, 2 * n, dst.rowBytes);
                p += 2 * n;
            } else if (n < 0) {
                uint8_t word[2];
                word[0] = src.Byte();
                word[1] = src.Byte();
                if (src.bad) return false;
                int64_t len = -2 * static_cast<int64_t>(n);
                if (!fits(p, len)) return false;
                for (int64_t i = 0; i < len; i += 2) PutBytes(dst, p + i, word, 2);
                GrowBox(box, p, static_cast<int32_t>(len), dst.rowBytes);
                p += len;
            }
        }
        // The last pixel lands where the packets ended, not at the line's
        // last column.
        if (hasLast) {
            if (!fits(p, 1)) return false;
            PutBytes(dst, p, &lastPixel, 1);
            GrowBox(box, p, 1, dst.rowBytes);
            p += 1;
        }
        // On to the next row start; a position already at one stays, so a
        // line without packets and without a last pixel does not advance.
        p = (p + rowBytes - 1) / rowBytes * rowBytes;
    }
    return !src.bad;
}

bool FlicDecodeColor(FlicSource& src, uint8_t colors[256][3]) {
    uint16_t packets = src.Word();
    int32_t index = 0;
    for (uint16_t i = 0; i < packets; ++i) {
        index += src.Byte();
        int32_t count = src.Byte();
        // A byte cannot hold 256, so 0 stands for it. The skip is relative to the end of the
        // previous packet: skip 10 and count 5 fill colours 10 to 14, and the next skip starts
        // from 15.
        if (count == 0) count = 256;
        if (src.bad) return false;
        if (index + count > 256) return false;
        const uint8_t* triples;
        if (!src.Take(3 * count, &triples)) return false;
        std::memcpy(colors[index], triples, static_cast<size_t>(3 * count));
        index += count;
    }
    return !src.bad;
}
