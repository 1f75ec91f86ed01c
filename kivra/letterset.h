// Counting the letters of a letter set (bit i for 'a' + i).
#pragma once

#include <cstdint>

// Letters in a set of 26 (bits in a value below 2^26), from a table of the
// counts of every 13-bit half: the build targets processors without a
// population-count instruction, where the compiler's builtin is a call.
struct LetterCounts {
    uint8_t of[1 << 13];
    constexpr LetterCounts() : of() {
        for (int i = 1; i < (1 << 13); ++i)
            of[i] = static_cast<uint8_t>(of[i >> 1] + (i & 1));
    }
};
inline constexpr LetterCounts kLetterCounts{};

inline uint32_t letters_in(uint32_t set) {
    return kLetterCounts.of[set & 0x1FFF] + kLetterCounts.of[(set >> 13) & 0x1FFF];
}
