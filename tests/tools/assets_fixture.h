// The generated data folder, opened for the game's loaders.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "assets.h"
#include "corespr.h"
#include "platform.h"
#include "posixfiles.h"

// Sets up tests on the generated data folder and turns a sprite's run-length data into a mask. The
// file layer goes into gPlatform before SpriteInit runs, once per suite. The folder is opened at
// the first call of Data and then shared.
class DataFolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static PosixFiles files;
        gPlatform.files = &files;
        SpriteInit();
    }
    static const assets::DataFolder& Data() {
        static const assets::DataFolder data(LEXIDOME_DATA_ROOT);
        return data;
    }
    static std::string Path(const std::string& name) { return Data().PathOf(name); }
};

// Opaque pixels of a sprite as a screen mask (640 by 480), at x, y.
inline std::vector<bool> ScreenMask(const CoreSprite* s, int x, int y) {
    std::vector<bool> mask(640 * 480, false);
    const uint8_t* p = s->baseAddr();
    for (int line = 0; line < s->height(); ++line) {
        int at = 0;
        // Zero ends a line. 0x80 and a count skip transparent pixels, a smaller code repeats one
        // byte, and a larger one, such as 0x83, has 3 bytes following.
        for (uint8_t code; (code = *p++) != 0;) {
            int n = 0;
            bool opaque = true;
            if (code == 0x80) {
                n = *p++;
                opaque = false;
            } else if (code < 0x80) {
                n = code;
                ++p;
            } else {
                n = code & 0x7F;
                p += n;
            }
            for (int k = 0; k < n; ++k, ++at) {
                const int sx = x + at, sy = y + line;
                if (opaque && sx >= 0 && sy >= 0 && sx < 640 && sy < 480) mask[sy * 640 + sx] = true;
            }
        }
    }
    return mask;
}
