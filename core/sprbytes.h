// The byte images the sprite-file writers put into a file: the 32-byte
// header and the 24-byte record head, little-endian, with 0 in both pointer
// slots and in the pad bytes, so the same input always gives the same bytes.
#pragma once

#include <cstdint>
#include <cstring>

#include "coreprot.h"
#include "corespr.h"
#include "coreswap.h"

namespace sprbytes {

constexpr int32_t kHeaderSize = 32;

inline void Put32LE(uint8_t* at, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    SwapUlong(&v);
    std::memcpy(at, &v, 4);
}

inline void Put16LE(uint8_t* at, int16_t value) {
    uint16_t v = static_cast<uint16_t>(value);
    SwapUword(&v);
    std::memcpy(at, &v, 2);
}

inline void HeaderBytes(uint8_t* out, int32_t numSprites, int32_t dataSize) {
    std::memset(out, 0, kHeaderSize);
    Put32LE(out + 0, numSprites);
    Put32LE(out + 4, kHeaderSize);
    Put32LE(out + 8, 8 * numSprites);
    Put32LE(out + 12, kHeaderSize + 8 * numSprites);
    Put32LE(out + 16, dataSize);
}

inline void HeadBytes(uint8_t* out, int16_t x, int16_t y, int16_t width, int16_t height, int16_t dx,
                      int16_t dy, int32_t dataSize) {
    Put16LE(out + CoreSprite::kX, x);
    Put16LE(out + CoreSprite::kY, y);
    Put16LE(out + CoreSprite::kWidth, width);
    Put16LE(out + CoreSprite::kHeight, height);
    Put16LE(out + CoreSprite::kDx, dx);
    Put16LE(out + CoreSprite::kDy, dy);
    Put32LE(out + CoreSprite::kDataSize, dataSize);
    Put32LE(out + CoreSprite::kBaseSlot, 0);
    Put32LE(out + CoreSprite::kSaveSlot, 0);
}

// Writes all of `count` bytes through the file layer.
inline bool WriteAll(int32_t handle, const void* data, int64_t count) {
    if (count < 0 || count > INT32_MAX) return false;
    int32_t amount = static_cast<int32_t>(count);
    return WriteToCoreFile(handle, static_cast<const char*>(data), &amount) != 0 && amount == count;
}

}  // namespace sprbytes
