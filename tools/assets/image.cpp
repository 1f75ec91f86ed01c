/*
 * Turns rendered colour pictures into palette-index images, trims and combines them, and encodes
 * the results as sprite bytes, PCX bytes or PNG files. Positions are in screen coordinates all the
 * way through, so cropping moves an image's origin and pasting works from the difference of two
 * origins. Sprite and PCX lines go through the core's coders one row at a time into a scratch line
 * buffer, while the PNG is assembled here with zlib. Encoders return their bytes or a success
 * flag, and the file helpers at the end do the disk work.
 */
#include "image.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "corepcx.h"
#include "corespr.h"

namespace assets {

int IndexImage::OpaqueCount() const {
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [](uint8_t p) { return p != kTransparent; }));
}

// The output starts filled with kTransparent, so pixels under the threshold are simply skipped. A
// cover of exactly 0.5 counts as opaque.
IndexImage Quantize(const ColourImage& image) {
    IndexImage out(image.width, image.height);
    out.x = image.x;
    out.y = image.y;
    for (size_t i = 0; i < out.pixels.size(); ++i)
        if (image.cover[i] >= 0.5f) out.pixels[i] = assets::Quantize(image.colour[i]);
    return out;
}

IndexImage Crop(const IndexImage& image) {
    // The bounds start inside out, so the first opaque pixel sets all four, and right stays -1
    // when there is none.
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) != kTransparent) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) {
        IndexImage empty(1, 1);
        empty.x = image.x;
        empty.y = image.y;
        return empty;
    }
    // Both bounds are inclusive, hence the + 1: opaque columns 3 to 5 of an image at x = 100 give
    // a width of 3 at x = 103.
    IndexImage out(right - left + 1, bottom - top + 1);
    out.x = image.x + left;
    out.y = image.y + top;
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y) * out.width],
                    &image.pixels[static_cast<size_t>(top + y) * image.width + left],
                    static_cast<size_t>(out.width));
    return out;
}

void Paste(IndexImage* dst, const IndexImage& src) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            const uint8_t p = src.at(x, y);
            // Converts a source pixel to the destination's own coordinates: a button at x = 270 on
            // a face at x = 130 starts in column 140. Parts that fall outside the destination are
            // dropped.
            const int dx = src.x - dst->x + x, dy = src.y - dst->y + y;
            if (p != kTransparent && dst->Inside(dx, dy)) dst->at(dx, dy) = p;
        }
}

SpriteImage AsSprite(const IndexImage& image) {
    SpriteImage s{};
    // Only the pointer is taken, so resizing or destroying the image's pixel vector leaves the
    // view dangling.
    s.pixels = image.pixels.data();
    s.rowBytes = image.width;
    s.width = static_cast<int16_t>(image.width);
    s.height = static_cast<int16_t>(image.height);
    s.x = static_cast<int16_t>(image.x);
    s.y = static_cast<int16_t>(image.y);
    return s;
}

std::vector<uint8_t> SpriteFileBytes(const std::vector<IndexImage>& images) {
    // The views borrow the pixels of images, which stay in place until the build returns. A failed
    // build yields an empty vector.
    std::vector<SpriteImage> views;
    views.reserve(images.size());
    for (const IndexImage& i : images) views.push_back(AsSprite(i));
    std::vector<uint8_t> out;
    if (!SpriteFileBuild(views.data(), static_cast<int32_t>(views.size()), kTransparent, &out))
        out.clear();
    return out;
}

int CodeBytes(const IndexImage& image) {
    // Allows two bytes of code for each pixel and one more for the line; the same buffer is reused
    // for every row.
    std::vector<uint8_t> line(static_cast<size_t>(2 * image.width + 1));
    int total = 0;
    for (int y = 0; y < image.height; ++y)
        total += SpriteEncodeLine(&image.pixels[static_cast<size_t>(y) * image.width], line.data(),
                                  image.width, kTransparent);
    return total;
}

bool FlatRecord(const IndexImage& image, uint8_t* record, int recordSize) {
    std::memset(record, 0, static_cast<size_t>(recordSize));
    // The line codes share the record with the head, so only the remainder is available to them.
    const int room = recordSize - CoreSprite::kHeadSize;
    std::vector<uint8_t> line(static_cast<size_t>(2 * image.width + 1));
    int codes = 0;
    for (int y = 0; y < image.height; ++y) {
        const int n = SpriteEncodeLine(&image.pixels[static_cast<size_t>(y) * image.width], line.data(),
                                       image.width, kTransparent);
        // Checked before the copy, so nothing is written past the record. On failure the record
        // holds the rows copied so far under a zeroed head and should not be used.
        if (codes + n > room) return false;
        std::memcpy(record + CoreSprite::kHeadSize + codes, line.data(), static_cast<size_t>(n));
        codes += n;
    }
    // The head is filled in last because the data size is known only after every row is coded.
    CoreSprite* head = reinterpret_cast<CoreSprite*>(record);
    head->SetX(static_cast<int16_t>(image.x));
    head->SetY(static_cast<int16_t>(image.y));
    head->SetWidth(static_cast<int16_t>(image.width));
    head->SetHeight(static_cast<int16_t>(image.height));
    head->SetDx(0);
    head->SetDy(0);
    head->SetDataSize(codes);
    return true;
}

std::vector<uint8_t> PcxBytes(const IndexImage& image) {
    pcxhdr hdr{};
    PCXFillHeader(&hdr, static_cast<int16_t>(image.width), static_cast<int16_t>(image.height));
    std::vector<uint8_t> out(sizeof hdr);
    std::memcpy(out.data(), &hdr, sizeof hdr);
    // A PCX run costs two bytes, so a row without any repeats can at worst double in size.
    std::vector<uint8_t> line(static_cast<size_t>(2 * image.width));
    for (int y = 0; y < image.height; ++y) {
        const int n = PCXCodeLine(&image.pixels[static_cast<size_t>(y) * image.width], image.width,
                                  line.data());
        out.insert(out.end(), line.begin(), line.begin() + n);
    }
    // This marker byte must stand directly before the 256-colour palette that ends the file;
    // readers look for it there.
    out.push_back(0x0C);
    const std::vector<uint8_t> pal = PaletteBytes();
    out.insert(out.end(), pal.begin(), pal.end());
    return out;
}

namespace {

// PNG stores its integers with the highest byte first: 640 is written as 0, 0, 2, 128.
void PutBE32(std::vector<uint8_t>* out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out->push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>* png, const char* type, const std::vector<uint8_t>& data) {
    PutBE32(png, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length.
    const size_t start = png->size();
    png->insert(png->end(), type, type + 4);
    png->insert(png->end(), data.begin(), data.end());
    const uLong crc = crc32(0, png->data() + start, static_cast<uInt>(png->size() - start));
    PutBE32(png, static_cast<uint32_t>(crc));
}

}  // namespace

bool WritePng(const std::string& path, const IndexImage& image, bool checker) {
    const auto& pal = MasterPalette();
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(image.height) * (1 + 3 * image.width));
    for (int y = 0; y < image.height; ++y) {
        // Each PNG row begins with a filter byte; 0 means that the row is stored unfiltered.
        raw.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            const uint8_t p = image.at(x, y);
            Rgb c = pal[p];
            if (p == kTransparent && checker) {
                // Squares of 4 by 4 pixels: at x = 5, y = 2 the sum is 1 + 0, which is odd and so
                // dark.
                const bool dark = ((x / 4) + (y / 4)) % 2 != 0;
                c = dark ? Rgb{96, 96, 104} : Rgb{128, 128, 136};
            }
            raw.push_back(static_cast<uint8_t>(c.r));
            raw.push_back(static_cast<uint8_t>(c.g));
            raw.push_back(static_cast<uint8_t>(c.b));
        }
    }
    // Holds the buffer's capacity going in and the compressed length coming out, which is why
    // packed is shrunk afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return false;
    packed.resize(packedSize);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutBE32(&ihdr, static_cast<uint32_t>(image.width));
    PutBE32(&ihdr, static_cast<uint32_t>(image.height));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Chunk(&png, "IHDR", ihdr);
    Chunk(&png, "IDAT", packed);
    Chunk(&png, "IEND", {});
    return WriteBytes(path, png);
}

bool WriteBytes(const std::string& path, const uint8_t* bytes, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes, 1, size, f) == size;
    // The close comes first so that it runs even after a short write; it can also fail itself when
    // buffered bytes do not reach the disk.
    return std::fclose(f) == 0 && ok;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteBytes(path, bytes.data(), bytes.size());
}

bool ReadBytes(const std::string& path, std::vector<uint8_t>* bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Cleared only once the file is open, so a failed open leaves the caller's bytes alone. After
    // a read error they hold what was read up to then.
    bytes->clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes->insert(bytes->end(), buf, buf + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace assets
