// Fuzz target: a FLIC animation from outside, played whole (into `work`,
// shown on the fake screen) and through the portion player. Every pump
// finds a clock unit gone, so a frame never waits.
#include <cstdint>

#include "coreflic.h"
#include "fuzzworld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& w = World();
    if (!w.fake.screen.IsOpen()) {
        if (!w.fake.screen.Open(640, 480, "fuzz")) std::abort();
        InitGodPalette();
    }
    w.fake.clock.step = 100;
    gBypass = 0;
    gCanCancelFlic = 0;
    w.fake.screen.presentedPalettes.clear();
    w.fake.files.Put("fuzz.flc", AsString(data, size));
    const int32_t played = playflic("fuzz.flc");
    if (played != 0 && played != 1) std::abort();
    int32_t handle = 0;
    if (OpenFlic("fuzz.flc", &handle)) {
        for (int16_t part = 1; part <= 4; ++part)
            if (!PlayFlicPortionNoShow(handle, part)) break;
        // The shown portion waits speed / 60 clock units a frame, as long as
        // the file asks; the fuzzer only wants the frames.
        FH.speed = 0;
        PlayFlicPortion(handle, 6);
        CloseFlic(handle);
    }
    if (w.fake.files.openCount() != 0) std::abort();
    return 0;
}
