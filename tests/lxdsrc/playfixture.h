// Small fixtures of the play-screen tests: a perspective grid file, solid
// run-length sprites built in memory, and the ports.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/corespr.h"

// Sixteen horizontal lines (only y used) and sixteen slanted vertical lines,
// bottom ends outermost, as a camera looking down at the board makes them.
inline const char* kTestGridText =
    "; board lines: hx hy vtx vty vbx vby\n"
    "G 120  64 177  64 120 404\n"
    "G 147  81 196  64 147 404\n"
    "G 173  98 215  64 173 404\n"
    "G 200 116 234  64 200 404\n"
    "G 227 134 253  64 227 404\n"
    "G 253 153 272  64 253 404\n"
    "G 280 174 291  64 280 404\n"
    "G 307 195 310  64 307 404\n"
    "G 333 217 330  64 333 404\n"
    "G 360 240 349  64 360 404\n"
    "G 387 264 368  64 387 404\n"
    "G 413 289 387  64 413 404\n"
    "G 440 316 406  64 440 404\n"
    "G 467 344 425  64 467 404\n"
    "G 493 373 444  64 493 404\n"
    "G 520 404 463  64 520 404\n";

// A sprite record of w x h pixels of one colour at (x, y), as bytes.
inline std::vector<uint8_t> SolidSprite(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t colour) {
    std::vector<uint8_t> codes;
    for (int r = 0; r < h; ++r) {
        codes.push_back(static_cast<uint8_t>(w));
        codes.push_back(colour);
        codes.push_back(0);
    }
    std::vector<uint8_t> rec(CoreSprite::kHeadSize + codes.size(), 0);
    CoreSprite* s = reinterpret_cast<CoreSprite*>(rec.data());
    s->SetX(x);
    s->SetY(y);
    s->SetWidth(w);
    s->SetHeight(h);
    s->SetDataSize(static_cast<int32_t>(codes.size()));
    std::memcpy(rec.data() + CoreSprite::kHeadSize, codes.data(), codes.size());
    return rec;
}

inline CoreSprite* AsSprite(std::vector<uint8_t>& rec) {
    return reinterpret_cast<CoreSprite*>(rec.data());
}
