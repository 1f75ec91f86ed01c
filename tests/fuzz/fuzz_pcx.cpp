// Fuzz target: a PCX picture (and the same bytes as the second run-length
// picture layout) from outside, read into ports smaller, equal and larger
// than the game area's rows, with guard bytes around each.
#include <cstdint>
#include <vector>

#include "corepcx.h"
#include "fuzzworld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& w = World();
    // Sizes the reader refuses end the program; the unit tests hold those.
    if (size < kPcxHeaderSize + kPcxPaletteSize || size > kPcxFileHolderSize) return 0;
    w.fake.files.Put("fuzz.pcx", AsString(data, size));
    std::vector<uint8_t> holder(kPcxFileHolderSize);
    uint8_t* const keepGeneral = gGeneralArea;
    gGeneralArea = holder.data();
    static const int16_t kSizes[][2] = {{1, 1}, {13, 7}, {64, 3}};
    for (const auto& s : kSizes) {
        for (int16_t orientation : {-1, 1}) {
            Orientation = orientation;
            GuardedPort port(s[0], s[1]);
            pcxload("fuzz.pcx", &port.port, holder.data());
            TransparentPCXLoad("fuzz.pcx", &port.port, holder.data());
            LoadPIX("fuzz.pcx", &port.port);
            port.Check();
        }
    }
    Orientation = -1;
    gGeneralArea = keepGeneral;
    return 0;
}
