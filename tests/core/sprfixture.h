// Small fixtures for the sprite tests: memory ports with guard bytes around
// their pixels, and sprites built in memory through the encoder.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "coredefs.h"
#include "corespr.h"

// A memory port whose pixel memory is surrounded by guard bytes, so a write
// outside the port shows up.
struct TestPort {
    static constexpr int32_t kGuard = 4096;
    static constexpr uint8_t kGuardByte = 0xA5;
    std::vector<uint8_t> memory;
    Port port{};

    TestPort(int16_t width, int16_t height, uint8_t fill = 0)
        : memory(static_cast<size_t>(width) * height + 2 * kGuard, kGuardByte) {
        port.rect = Rect{0, 0, width, height};
        port.width = width;
        port.height = height;
        port.RowBytes = width;
        port.font = -1;
        port.BaseAddr = memory.data() + kGuard;
        std::memset(port.BaseAddr, fill, static_cast<size_t>(width) * height);
    }
    uint8_t& at(int32_t x, int32_t y) { return port.BaseAddr[y * port.RowBytes + x]; }
    bool GuardsIntact() const {
        const size_t pixels = memory.size() - 2 * kGuard;
        for (int32_t i = 0; i < kGuard; ++i)
            if (memory[i] != kGuardByte || memory[kGuard + pixels + i] != kGuardByte) return false;
        return true;
    }
    std::vector<uint8_t> Pixels() const {
        return std::vector<uint8_t>(memory.begin() + kGuard, memory.end() - kGuard);
    }
};

// A picture and the sprite record encoded from it, head and codes together.
struct TestSprite {
    int16_t width = 0;
    int16_t height = 0;
    std::vector<uint8_t> pixels;  // width * height, row by row
    std::vector<uint8_t> record;

    CoreSprite* sprite() { return reinterpret_cast<CoreSprite*>(record.data()); }

    void Encode(uint8_t background) {
        record.assign(CoreSprite::kHeadSize + SpriteCodeBound(width, height), 0);
        int32_t codes = 0;
        for (int32_t row = 0; row < height; ++row)
            codes += SpriteEncodeLine(pixels.data() + row * width,
                                      record.data() + CoreSprite::kHeadSize + codes, width, background);
        record.resize(CoreSprite::kHeadSize + codes);
        CoreSprite* s = sprite();
        s->SetWidth(width);
        s->SetHeight(height);
        s->SetDataSize(codes);
    }
};

// A random picture of w by h in which about a third of the pixels are the
// background, with runs long enough to exercise runs, literals and skips.
inline TestSprite RandomSprite(std::mt19937& rng, int16_t w, int16_t h, uint8_t background) {
    TestSprite t;
    t.width = w;
    t.height = h;
    t.pixels.resize(static_cast<size_t>(w) * h);
    std::uniform_int_distribution<int> kind(0, 2), len(1, 9), colour(0, 255);
    size_t i = 0;
    while (i < t.pixels.size()) {
        const int k = kind(rng);
        const int n = len(rng);
        const uint8_t c = k == 0 ? background : static_cast<uint8_t>(colour(rng));
        for (int j = 0; j < n && i < t.pixels.size(); ++j, ++i)
            t.pixels[i] = (k == 2) ? static_cast<uint8_t>(colour(rng)) : c;
    }
    t.Encode(background);
    return t;
}
