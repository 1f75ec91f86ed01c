/*
 * Packs 8-bit pictures and palettes into a FLIC image in memory and can write that image to a
 * file. FlicEncode checks its input first, then turns each frame into colour, black and picture
 * chunks: the first picture as byte runs, later ones as deltas against the picture the player
 * holds by then. Sizes and offsets known only later go in as zeros and are set afterwards. Packet
 * lengths are held to what one signed count byte can carry, so the encoder and the decoders must
 * change together.
 */
#include "flicwrite.h"

#include <algorithm>
#include <cstring>

#include "coreprot.h"

namespace {

constexpr uint16_t kChunkColor256 = 4;
constexpr uint16_t kChunkDeltaFlc = 7;
constexpr uint16_t kChunkBlack = 13;
constexpr uint16_t kChunkByteRun = 15;
constexpr uint16_t kFrameType = 0xF1FA;
constexpr uint16_t kFileType = 0xAF12;
constexpr int32_t kHeaderSize = 128;
constexpr int32_t kChunkHeaderSize = 6;

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Overwrites bytes that are already there and never grows the vector, so at + 1 must lie inside
// it.
void Set16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    Set16(b, at, v & 0xFFFF);
    Set16(b, at + 2, v >> 16);
}

// The stored size includes the six header bytes, so a chunk without data, such as the black one,
// says 6.
void PutChunk(std::vector<uint8_t>& b, uint16_t type, const std::vector<uint8_t>& data) {
    Put32(b, static_cast<uint32_t>(kChunkHeaderSize + data.size()));
    Put16(b, type);
    b.insert(b.end(), data.begin(), data.end());
}

std::vector<uint8_t> ColorChunk(const std::vector<uint8_t>& palette) {
    std::vector<uint8_t> d;
    Put16(d, 1);     // one packet
    d.push_back(0);  // no colours skipped
    d.push_back(0);  // 256 colours
    d.insert(d.end(), palette.begin(), palette.end());
    return d;
}

// One row: a packet-count byte, then runs (count, value) of 2 to 127 equal
// pixels and literals (-count, bytes) of 1 to 128; nothing crosses the row.
void ByteRunRow(const uint8_t* row, int32_t width, std::vector<uint8_t>& d) {
    // Kept as an index, not a pointer, because d holds the earlier rows too and may move in memory
    // as it grows.
    size_t countAt = d.size();
    d.push_back(0);
    int32_t packets = 0;
    int32_t x = 0;
    auto runAt = [&](int32_t i) {
        int32_t r = 1;
        while (i + r < width && r < 127 && row[i + r] == row[i]) ++r;
        return r;
    };
    while (x < width) {
        int32_t r = runAt(x);
        if (r >= 2) {
            d.push_back(static_cast<uint8_t>(r));
            d.push_back(row[x]);
            x += r;
        } else {
            // A literal goes on through pairs and stops only before a run of three or more, since
            // splitting it for a pair saves nothing. The row 5 5 5 7 8 9 9 9 gives (3, 5), (-2, 7
            // 8), (3, 9). The x == start test makes sure that at least one pixel is taken.
            int32_t start = x;
            while (x < width && x - start < 128 && (x == start || runAt(x) < 3)) ++x;
            int32_t len = x - start;
            d.push_back(static_cast<uint8_t>(-len));
            d.insert(d.end(), row + start, row + x);
        }
        ++packets;
    }
    // The count is capped at 255 to fit its byte; FlicDecodeByteRun skips this byte and stops by
    // row width instead.
    d[countAt] = static_cast<uint8_t>(std::min(packets, 255));
}

std::vector<uint8_t> ByteRunChunk(const uint8_t* pixels, int32_t width, int32_t height) {
    std::vector<uint8_t> d;
    for (int32_t y = 0; y < height; ++y) ByteRunRow(pixels + y * width, width, d);
    return d;
}

// Packets of one changed line (without its line-skip words). Positions are
// counted in words (two pixels) from the row start.
std::vector<uint8_t> DeltaLine(const uint8_t* prev, const uint8_t* cur, int32_t width) {
    const int32_t words = width / 2;
    auto word = [&](int32_t i) { return static_cast<uint16_t>(cur[2 * i] | (cur[2 * i + 1] << 8)); };
    // A word counts as changed when either of its two pixels differs, so an unchanged neighbour
    // may be written again with its old value.
    auto changed = [&](int32_t i) {
        return prev[2 * i] != cur[2 * i] || prev[2 * i + 1] != cur[2 * i + 1];
    };

    std::vector<uint8_t> packets;
    int32_t count = 0;
    int32_t pos = 0;
    int32_t i = 0;
    while (i < words) {
        if (!changed(i)) {
            ++i;
            continue;
        }
        int32_t end = i;
        while (end < words && changed(end)) ++end;
        // The column skip is one byte: bridge longer gaps by copying one
        // unchanged word every 128.
        while (i - pos > 127) {
            // Skips 254 bytes, which is 127 words, and copies one word, moving pos on by 128. For
            // a lone change at word 200, pos becomes 128 and the remaining skip is 72 words,
            // stored as 144. The copied word lies before i, so it already has the right value on
            // screen.
            packets.push_back(254);
            packets.push_back(1);
            Put16(packets, word(pos + 127));
            pos += 128;
            ++count;
        }
        int32_t skip = i - pos;
        while (i < end) {
            int32_t r = 1;
            while (i + r < end && r < 128 && word(i + r) == word(i)) ++r;
            // Only the first packet of a changed stretch carries the skip; the following ones
            // start where the last ended and store 0.
            packets.push_back(static_cast<uint8_t>(2 * skip));
            skip = 0;
            if (r >= 2) {
                packets.push_back(static_cast<uint8_t>(-r));
                Put16(packets, word(i));
                i += r;
            } else {
                int32_t start = i;
                // Ends the literal before two equal words, so that they can start a run. The last
                // word of the stretch has no partner to compare with and is always taken.
                while (i < end && i - start < 127 &&
                       (i == start || i + 1 >= end || word(i + 1) != word(i)))
                    ++i;
                packets.push_back(static_cast<uint8_t>(i - start));
                for (int32_t k = start; k < i; ++k) Put16(packets, word(k));
            }
            ++count;
        }
        pos = end;
    }
    std::vector<uint8_t> line;
    // An empty result marks an unchanged row, which DeltaChunks passes over; its height goes into
    // the next line's skip.
    if (count == 0) return line;
    Put16(line, static_cast<uint32_t>(count));
    line.insert(line.end(), packets.begin(), packets.end());
    return line;
}

// Line-skip words moving the delta position on by n rows.
void PutRowSkip(std::vector<uint8_t>& d, int32_t n) {
    while (n > 0) {
        // 16384 is the largest step whose word, 0xC000, the decoder still reads as a skip. One row
        // is 0xFFFF.
        int32_t k = std::min(n, 16384);
        Put16(d, static_cast<uint32_t>(0x10000 - k));
        n -= k;
    }
}

// DELTA_FLC chunks for the rows that changed; several chunks when one would
// not fit the player's chunk buffer (each chunk starts again at row 0).
std::vector<std::vector<uint8_t>> DeltaChunks(const uint8_t* prev, const uint8_t* cur, int32_t width,
                                              int32_t height) {
    std::vector<std::vector<uint8_t>> chunks;
    std::vector<uint8_t> body;
    int32_t lines = 0;
    int32_t nextRow = 0;  // row the decoder stands at
    auto flush = [&] {
        // Without this test a frame equal to the one before it would get a chunk with no lines.
        if (lines == 0) return;
        std::vector<uint8_t> d;
        Put16(d, static_cast<uint32_t>(lines));
        d.insert(d.end(), body.begin(), body.end());
        chunks.push_back(std::move(d));
        body.clear();
        lines = 0;
        nextRow = 0;
    };
    for (int32_t y = 0; y < height; ++y) {
        std::vector<uint8_t> line = DeltaLine(prev + y * width, cur + y * width, width);
        if (line.empty()) continue;
        // Skip words for this line, measured from a fresh chunk if needed.
        std::vector<uint8_t> entry;
        // If rows 5 and 9 changed, the first skip is 5 and the second 3, because the decoder
        // stands at row 6 after row 5.
        PutRowSkip(entry, y - nextRow);
        entry.insert(entry.end(), line.begin(), line.end());
        // The 2 is the line count that flush puts in front. The entry is rebuilt after a flush
        // because its skip was measured from nextRow, while a new chunk starts from row 0.
        if (lines > 0 && 2 + body.size() + entry.size() > static_cast<size_t>(kFlicChunkBufferSize)) {
            flush();
            entry.clear();
            PutRowSkip(entry, y);
            entry.insert(entry.end(), line.begin(), line.end());
        }
        body.insert(body.end(), entry.begin(), entry.end());
        ++lines;
        nextRow = y + 1;
    }
    flush();
    return chunks;
}

// The false it gives becomes the 0 that FlicEncode and FlicWriteFile return on failure; error may
// be null.
bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

int32_t FlicEncode(int32_t width, int32_t height, int32_t speed, const std::vector<FlicFrame>& frames,
                   std::vector<uint8_t>& out, std::string* error) {
    // Cleared before the checks and filled only at the very end, so a failed call leaves out
    // empty.
    out.clear();
    if (width < 2 || width > 640 || width % 2 != 0) return Fail(error, "width must be even, 2 to 640");
    if (height < 1 || height > 480) return Fail(error, "height must be 1 to 480");
    if (frames.empty() || frames.size() > 0xFFFF) return Fail(error, "1 to 65535 frames");
    const size_t area = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (const FlicFrame& f : frames) {
        if (!f.pixels.empty() && f.pixels.size() != area)
            return Fail(error, "a frame's pixels must be width times height");
        if (!f.palette.empty() && f.palette.size() != 768)
            return Fail(error, "a palette must be 768 bytes");
    }
    if (frames[0].pixels.empty()) return Fail(error, "the first frame needs its picture");

    std::vector<uint8_t> b(kHeaderSize, 0);
    // Stays 0 when there is only one frame.
    size_t oframe2 = 0;
    std::vector<uint8_t> shown(area, 0);  // the picture the player holds
    std::vector<uint8_t> palette;         // the palette last written

    for (size_t n = 0; n < frames.size(); ++n) {
        const FlicFrame& f = frames[n];
        if (n == 1) oframe2 = b.size();
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> chunks;
        // An unchanged palette is not written again. The comparison is with the last one written,
        // which may be several frames back.
        if (!f.palette.empty() && f.palette != palette) {
            chunks.emplace_back(kChunkColor256, ColorChunk(f.palette));
            palette = f.palette;
        }
        if (f.black) {
            chunks.emplace_back(kChunkBlack, std::vector<uint8_t>());
            // The black chunk leaves colour 1 everywhere in this model, so a picture in the same
            // frame is compared with that and not with the previous picture. This must come before
            // the delta is built.
            std::fill(shown.begin(), shown.end(), 1);
        }
        if (n == 0) {
            std::vector<uint8_t> d = ByteRunChunk(f.pixels.data(), width, height);
            if (d.size() > static_cast<size_t>(kFlicChunkBufferSize))
                return Fail(error, "the first picture does not fit the chunk buffer");
            chunks.emplace_back(kChunkByteRun, std::move(d));
            shown = f.pixels;
        } else if (!f.pixels.empty()) {
            for (auto& d : DeltaChunks(shown.data(), f.pixels.data(), width, height))
                chunks.emplace_back(kChunkDeltaFlc, std::move(d));
            shown = f.pixels;
        }
        // The frame header takes 16 bytes: size, type, chunk count and eight zeros. Its size field
        // is set once the chunks are in and covers the header as well.
        size_t frameAt = b.size();
        Put32(b, 0);
        Put16(b, kFrameType);
        Put16(b, static_cast<uint32_t>(chunks.size()));
        b.resize(b.size() + 8, 0);
        for (const auto& [type, data] : chunks) PutChunk(b, type, data);
        Set32(b, frameAt, static_cast<uint32_t>(b.size() - frameAt));
    }

    Set32(b, 0, static_cast<uint32_t>(b.size()));
    Set16(b, 4, kFileType);
    Set16(b, 6, static_cast<uint32_t>(frames.size()));
    Set16(b, 8, static_cast<uint32_t>(width));
    Set16(b, 10, static_cast<uint32_t>(height));
    Set16(b, 12, 8);  // depth
    Set16(b, 14, 3);  // flags
    Set32(b, 16, static_cast<uint32_t>(speed));
    Set16(b, 38, 1);  // aspect x
    Set16(b, 40, 1);  // aspect y
    Set32(b, 80, static_cast<uint32_t>(kHeaderSize));
    Set32(b, 84, static_cast<uint32_t>(oframe2));
    out = std::move(b);
    return 1;
}

int32_t FlicWriteFile(const char* name, int32_t width, int32_t height, int32_t speed,
                      const std::vector<FlicFrame>& frames, std::string* error) {
    std::vector<uint8_t> image;
    // Encoding comes before opening, so rejected input never touches the file.
    if (!FlicEncode(width, height, speed, frames, image, error)) return 0;
    int32_t file = 0;
    if (!OpenCoreFile(name, &file, 6)) return Fail(error, "the file cannot be created");
    int32_t count = static_cast<int32_t>(image.size());
    bool ok = WriteToCoreFile(file, reinterpret_cast<const char*>(image.data()), &count) &&
              count == static_cast<int32_t>(image.size());
    CloseCoreFile(file);
    return ok ? 1 : Fail(error, "the file cannot be written");
}
