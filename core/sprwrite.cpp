// Sprite-file writers: from in-memory images, and the joiner. Files carry 0 in
// both pointer slots of every record and in the header's pad bytes, so the
// same input always gives the same bytes.
#include <cstring>
#include <vector>

#include "coredefs.h"
#include "coreprot.h"
#include "corespr.h"
#include "coreswap.h"
#include "corevars.h"
#include "sprbytes.h"

using namespace sprbytes;

int32_t SpriteFileBuild(const SpriteImage* images, int32_t count, uint8_t backgroundColor,
                        std::vector<uint8_t>* out) {
    out->clear();
    if (count < 0 || count > (INT32_MAX - kHeaderSize) / 8) return 0;
    std::vector<uint8_t> data;
    std::vector<uint8_t> index(8 * static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const SpriteImage& image = images[i];
        if (image.width < 1 || image.height < 1) return 0;
        const int64_t bound = CoreSprite::kHeadSize + SpriteCodeBound(image.width, image.height);
        if (int64_t(data.size()) + bound > INT32_MAX) return 0;
        const size_t start = data.size();
        data.resize(start + static_cast<size_t>(bound));
        int32_t codes = 0;
        uint8_t* line = data.data() + start + CoreSprite::kHeadSize;
        for (int32_t row = 0; row < image.height; ++row)
            codes += SpriteEncodeLine(image.pixels + static_cast<ptrdiff_t>(row) * image.rowBytes,
                                      line + codes, image.width, backgroundColor);
        HeadBytes(data.data() + start, image.x, image.y, image.width, image.height, image.dx, image.dy,
                  codes);
        data.resize(start + CoreSprite::kHeadSize + static_cast<size_t>(codes));
        if (data.size() > static_cast<size_t>(INT32_MAX) - kHeaderSize - index.size()) return 0;
        Put32LE(index.data() + 8 * i, static_cast<int32_t>(start));
        Put32LE(index.data() + 8 * i + 4, CoreSprite::kHeadSize + codes);
    }
    out->resize(kHeaderSize);
    HeaderBytes(out->data(), count, static_cast<int32_t>(data.size()));
    out->insert(out->end(), index.begin(), index.end());
    out->insert(out->end(), data.begin(), data.end());
    return 1;
}

int32_t SpriteFileWriteImages(const char* spriteFName, const SpriteImage* images, int32_t count,
                              uint8_t backgroundColor) {
    std::vector<uint8_t> bytes;
    if (!SpriteFileBuild(images, count, backgroundColor, &bytes)) return 0;
    int32_t handle = 0;
    if (!OpenCoreFile(spriteFName, &handle, 6)) return 0;
    const bool ok = WriteAll(handle, bytes.data(), static_cast<int64_t>(bytes.size()));
    CloseCoreFile(handle);
    return ok ? 1 : 0;
}

namespace {

struct CatTotals {
    int32_t numSprites = 0;
    int32_t dataSize = 0;
    int32_t largestIndex = 0;
};

int32_t SpriteFileGetCatData(const char* const* catFiles, int32_t numCatFiles, CatTotals* t) {
    int64_t sprites = 0;
    int64_t data = 0;
    for (int32_t i = 0; i < numCatFiles; ++i) {
        int32_t id = 0;
        if (!SpriteFileOpen(catFiles[i], &id, nullptr)) return 0;
        SpriteFileHeader* h = nullptr;
        SpriteFileGetHeader(id, &h);
        sprites += h->numSprites;
        data += h->sprDataSize;
        if (h->sprIndexSize > t->largestIndex) t->largestIndex = h->sprIndexSize;
        SpriteFileClose(id);
    }
    if (sprites > (INT32_MAX - kHeaderSize) / 8 || data > INT32_MAX) return 0;
    t->numSprites = static_cast<int32_t>(sprites);
    t->dataSize = static_cast<int32_t>(data);
    return 1;
}

// Copies every record of one input to the output and appends its entries to
// the combined index. An entry gives where the record now lies in the
// output's data area (`*written` bytes are there before it): an input's own
// offsets shifted would point elsewhere when its records do not lie back to
// back in index order, which its reader allows.
int32_t SpriteFileAddFile(int32_t out, const char* name, uint32_t* inIndex, int32_t indexCapacity,
                          uint8_t* combined, int32_t* entry, int32_t entries, int32_t* written,
                          uint8_t* record, int32_t recordCapacity) {
    int32_t id = 0;
    int32_t count = 0;
    if (!SpriteFileOpen(name, &id, &count)) return 0;
    int32_t result = SpriteFileLoadIndex(id, inIndex, nullptr, indexCapacity);
    // The input may not have grown since it was counted.
    if (count > entries - *entry) result = 0;
    for (int32_t n = 0; result && n < count; ++n) {
        CoreSprite* s = reinterpret_cast<CoreSprite*>(record);
        int32_t size = 0;
        result = SpriteFileSpriteLoad(id, n, s, &size, recordCapacity);
        if (!result || size > INT32_MAX - *written) {
            result = 0;
            break;
        }
        HeadBytes(record, s->x(), s->y(), s->width(), s->height(), s->dx(), s->dy(), s->dataSize());
        result = WriteAll(out, record, size) ? 1 : 0;
        Put32LE(combined + 8 * *entry, *written);
        Put32LE(combined + 8 * *entry + 4, size);
        ++*entry;
        *written += size;
    }
    SpriteFileClose(id);
    return result;
}

}  // namespace

int32_t SpriteFileConcat(const char* newFileName, const char* const* catFiles, int32_t numCatFiles,
                         uint8_t* buffer, int32_t bufferSize) {
    if (numCatFiles < 0) return 0;
    CatTotals totals;
    if (!SpriteFileGetCatData(catFiles, numCatFiles, &totals)) return 0;
    // buffer: one input's index, the combined index, one record.
    const int64_t indexBytes = 8 * int64_t{totals.numSprites};
    const int64_t recordCapacity = bufferSize - totals.largestIndex - indexBytes;
    if (recordCapacity < CoreSprite::kHeadSize) return 0;
    uint32_t* inIndex = reinterpret_cast<uint32_t*>(buffer);
    uint8_t* combined = buffer + totals.largestIndex;
    uint8_t* record = combined + indexBytes;

    int32_t out = 0;
    if (!OpenCoreFile(newFileName, &out, 6)) return 0;
    uint8_t header[kHeaderSize];
    HeaderBytes(header, totals.numSprites, totals.dataSize);
    std::memset(combined, 0, static_cast<size_t>(indexBytes));
    int32_t result = (WriteAll(out, header, kHeaderSize) && WriteAll(out, combined, indexBytes)) ? 1 : 0;
    int32_t entry = 0;
    int32_t written = 0;
    for (int32_t i = 0; result && i < numCatFiles; ++i)
        result = SpriteFileAddFile(out, catFiles[i], inIndex, totals.largestIndex, combined, &entry,
                                   totals.numSprites, &written, record,
                                   static_cast<int32_t>(recordCapacity));
    // The data area holds the records alone, without the unused bytes an
    // input may have had.
    if (result) HeaderBytes(header, totals.numSprites, written);
    if (result)
        result = (SetCoreFilePosition(out, 0, 1) && WriteAll(out, header, kHeaderSize) &&
                  WriteAll(out, combined, indexBytes))
                     ? 1
                     : 0;
    CloseCoreFile(out);
    return result;
}
