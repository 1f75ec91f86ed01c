// Fuzz target: a FLIC animation from outside, played whole (into `work`,
// shown on the fake screen) and through the portion player. Every pump
// finds a clock unit gone, so a frame never waits.
#include <cstdint>

#include <vector>

#include "coreflic.h"
#include "corespr.h"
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
    // The converter: what it writes with success must load again.
    for (int32_t box = 0; box <= 1; ++box) {
        SpriteInit();
        if (!SpriteFileCreate("fuzz.flc", "fuzz.spr", 1, 3, 0, box, nullptr, nullptr)) continue;
        int32_t id = -1, count = 0;
        if (!SpriteFileOpen("fuzz.spr", &id, &count) || count != 3) std::abort();
        std::vector<uint32_t> index(6);
        if (!SpriteFileLoadIndex(id, index.data(), nullptr, 24)) std::abort();
        for (int32_t n = 0; n < count; ++n) {
            std::vector<uint8_t> rec(index[2 * n + 1]);
            if (!SpriteFileSpriteLoad(id, n, reinterpret_cast<CoreSprite*>(rec.data()), nullptr,
                                      static_cast<int32_t>(rec.size())))
                std::abort();
        }
        SpriteFileClose(id);
    }
    if (w.fake.files.openCount() != 0) std::abort();
    return 0;
}
