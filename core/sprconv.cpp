// The converter from FLIC frames to a sprite file: one sprite per frame, cut
// to the frame's bounding box against a background colour.
//
// Frames are rendered without showing and without waiting, so neither a
// mouse press nor Esc can end a portion early and make the converter encode
// the wrong frame. A frame that cannot be rendered ends the conversion with
// 0, as does a frame past the animation's end. The bounding box is sought in
// the animation's own area of `work`, not in rows below it that the
// animation never draws. The converter works in its own scratch memory, so
// sprite memory is left alone.
#include <algorithm>
#include <cstring>
#include <vector>

#include "coredefs.h"
#include "coreflic.h"
#include "coreprot.h"
#include "corespr.h"
#include "coreswap.h"
#include "corevars.h"
#include "sprbytes.h"

using namespace sprbytes;

namespace {

struct Conversion {
    int32_t spriteFile;
    int32_t flic;
    int32_t backgroundColor;
    int32_t hasBoundingBox;
    const int16_t* dx;
    const int16_t* dy;
    int32_t numSprites = 0;
    int32_t dataSize = 0;
    std::vector<uint8_t> index;   // 8 bytes per frame
    std::vector<uint8_t> record;  // one head and its codes
};

// Renders frame f into `work`, encodes its box and appends the record.
int32_t WriteSpriteToFile(Conversion& c, int32_t f, int32_t nth) {
    if (!PlayFlicPortionNoShow(c.flic, static_cast<int16_t>(f)) || currentFlicPart != f) return 0;
    Port area = work;  // the animation's own area of `work`
    area.width = static_cast<int16_t>(std::min<int32_t>(FH.width, work.width));
    area.height = static_cast<int16_t>(std::min<int32_t>(FH.height, work.height));
    area.rect = Rect{0, 0, area.width, area.height};
    Rect box;
    if (!FindBoundingBox(&area, &box, static_cast<uint16_t>(c.backgroundColor))) return 0;
    if (c.hasBoundingBox) {
        // The art carries a one-pixel frame that marks its box.
        ++box.left;
        ++box.top;
        --box.right;
        --box.bottom;
    }
    const int32_t codes = SpriteEncode(&area, &box, static_cast<uint8_t>(c.backgroundColor),
                                       c.record.data() + CoreSprite::kHeadSize);
    if (codes < 1) return 0;
    if (codes > gMaxSpriteSize) gMaxSpriteSize = codes;
    uint8_t* head = c.record.data();
    HeadBytes(head, box.left, box.top, static_cast<int16_t>(box.right - box.left),
              static_cast<int16_t>(box.bottom - box.top), c.dx != nullptr ? c.dx[nth] : 0,
              c.dy != nullptr ? c.dy[nth] : 0, codes);
    const int32_t size = CoreSprite::kHeadSize + codes;
    if (!WriteAll(c.spriteFile, head, size)) return 0;
    Put32LE(c.index.data() + 8 * nth, c.dataSize);
    Put32LE(c.index.data() + 8 * nth + 4, size);
    c.dataSize += size;
    ++c.numSprites;
    return 1;
}

int32_t SpriteWriteFile(Conversion& c, int32_t startFrame, int32_t endFrame) {
    const int32_t n = endFrame - startFrame + 1;
    uint8_t header[kHeaderSize] = {};
    c.index.assign(8 * static_cast<size_t>(n), 0);
    if (!WriteAll(c.spriteFile, header, kHeaderSize) || !WriteAll(c.spriteFile, c.index.data(), 8 * n))
        return 0;
    int32_t result = 1;
    for (int32_t f = startFrame; result && f <= endFrame; ++f)
        result = WriteSpriteToFile(c, f, f - startFrame);
    if (!result) return 0;
    HeaderBytes(header, c.numSprites, c.dataSize);
    return (SetCoreFilePosition(c.spriteFile, 0, 1) && WriteAll(c.spriteFile, header, kHeaderSize) &&
            WriteAll(c.spriteFile, c.index.data(), 8 * n))
               ? 1
               : 0;
}

}  // namespace

int32_t SpriteFileCreate(const char* flicFName, const char* spriteFName, int32_t startFrame,
                         int32_t endFrame, int32_t backgroundColor, int32_t hasBoundingBox,
                         const int16_t* dx, const int16_t* dy) {
    if (int64_t{endFrame} - startFrame + 1 < 1) return 0;
    if (startFrame < 1 || endFrame > INT16_MAX || work.BaseAddr == nullptr) return 0;
    Conversion c{};
    c.backgroundColor = backgroundColor;
    c.hasBoundingBox = hasBoundingBox;
    c.dx = dx;
    c.dy = dy;
    if (!OpenFlic(flicFName, &c.flic)) return 0;
    if (!OpenCoreFile(spriteFName, &c.spriteFile, 6)) {
        CloseFlic(c.flic);
        return 0;
    }
    c.record.resize(CoreSprite::kHeadSize +
                    static_cast<size_t>(SpriteCodeBound(work.width, work.height)));
    const int32_t result = SpriteWriteFile(c, startFrame, endFrame);
    CloseCoreFile(c.spriteFile);
    CloseFlic(c.flic);
    return result;
}
