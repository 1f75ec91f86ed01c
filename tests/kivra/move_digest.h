// A digest of a sequence of delivered moves: every field of every move, in
// delivery order (the word up to its terminator), so that two generators
// agree on it only when they deliver the same moves in the same order.
#pragma once

#include <cstdint>
#include <cstring>

#include "kivra/lexidome.h"

struct MoveDigest {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
    uint64_t moves = 0;

    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            hash ^= b[i];
            hash *= 1099511628211ull;
        }
    }
    template <typename T>
    void value(T v) {
        unsigned char b[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            b[i] = static_cast<unsigned char>(static_cast<uint64_t>(v) >> (8 * i));
        bytes(b, sizeof b);
    }
    void add(const move_struct& m) {
        bytes(m.word, strnlen(m.word, sizeof m.word));
        value<uint8_t>(0);
        value(m.score);
        value(m.rack_leave);
        value(m.position);
        value(m.out);
        value(m.mask);
        value(m.row);
        value(m.column);
        ++moves;
    }
};
