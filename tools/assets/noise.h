// Deterministic hash and smooth value noise for procedural textures: the
// same inputs give the same picture on every machine.
#pragma once

#include <cmath>
#include <cstdint>

namespace assets {

inline uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// 0..1 from a lattice point.
inline float Hash01(int a, int b, uint32_t seed) {
    return (Hash(static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^ seed) &
            0xffff) /
           65535.0f;
}

// Smooth value noise in two dimensions, 0..1.
inline float Noise(double x, double y, uint32_t seed) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = Hash01(xi, yi, seed) + (Hash01(xi + 1, yi, seed) - Hash01(xi, yi, seed)) * sx;
    const double b = Hash01(xi, yi + 1, seed) +
                     (Hash01(xi + 1, yi + 1, seed) - Hash01(xi, yi + 1, seed)) * sx;
    return static_cast<float>(a + (b - a) * sy);
}

}  // namespace assets
