// Byte-order hooks. Every 16-bit and 32-bit field of the core's little-endian
// file formats passes through SwapUword / SwapUlong, which change nothing on a
// little-endian machine; DoSwapUlong really reverses the four bytes (the word
// engine does the same to its big-endian word graphs on its own).
#pragma once

#include <cstdint>

inline void SwapUword(uint16_t* data) {
    if constexpr (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__)
        *data = static_cast<uint16_t>((*data >> 8) | (*data << 8));
}

inline void SwapUlong(uint32_t* data) {
    if constexpr (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) *data = __builtin_bswap32(*data);
}

inline uint32_t DoSwapUlong(uint32_t* data) {
    *data = __builtin_bswap32(*data);
    return *data;
}
