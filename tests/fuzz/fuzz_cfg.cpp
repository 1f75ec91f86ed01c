// Fuzz target: the compact-disc speed file "lxdcfg.dat" from outside, as the
// start-up's speed test reads it (its pictures, fades and waits quiet). A
// file that gives a byte decides the drive's speed by it; any other file
// makes the test run, which finds no data drive here and counts it slow.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzgame.h"
#include "lxdsrc/lxdopen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetGame();
    gLxdOpening = {[](const char*, int32_t) { return int32_t{0}; },
                   [](const char*, int32_t) { return int32_t{0}; },
                   [] {},
                   [] {},
                   [] {},
                   [](int32_t) {},
                   [](uint32_t) {},
                   [] {}};
    World().fake.files.Put("lxdcfg.dat", std::string(reinterpret_cast<const char*>(data), size));
    gLexidome.hasSlowCD = 7;
    TimeLxdCD();
    const int32_t expected = size == 0 || data[0] == 's' ? 1 : 0;
    if (gLexidome.hasSlowCD != expected) std::abort();
    return 0;
}
