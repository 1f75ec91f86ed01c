// Fuzz target: a sprite file from outside. Opens it, loads its index, every
// record alone in a buffer of exactly its size, the whole range as a block
// and as a group, and draws what loads at positions that clip at every edge.
// Then the same bytes as an older whole-file sprite table.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "corespr.h"
#include "fuzzworld.h"

namespace {

void DrawEverywhere(CoreSprite* s) {
    static const int32_t kAt[] = {-40, -7, 0, 5, 19, 23, 60};
    GuardedPort port(24, 20);
    // Callers size a save buffer width * height bytes; one buffer serves
    // every input (the save handles are a fixed table), and what lies past
    // that size must stay untouched.
    static std::vector<uint8_t> save(1u << 16);
    const size_t area = static_cast<size_t>(s->width()) * static_cast<size_t>(s->height());
    const bool saving = area <= save.size();
    if (saving) std::fill(save.begin() + static_cast<ptrdiff_t>(area), save.end(), 0x5A);
    s->SetSaveArea(saving ? save.data() : nullptr);
    for (int32_t x : kAt) {
        for (int32_t y : kAt) {
            SpriteDrawXY(&port.port, s, x, y);
            SpriteBlitXY(&port.port, s, x, y);
            SpriteBlitColor(&port.port, s, x, y, 7);
            const std::vector<uint8_t> before = port.memory;
            SpriteDrawSaveXY(&port.port, s, x, y);
            SpriteEraseXY(&port.port, s, x, y);
            if (port.memory != before) std::abort();
        }
    }
    s->SetSaveArea(nullptr);
    port.Check();
    if (saving)
        for (size_t i = area; i < save.size(); ++i)
            if (save[i] != 0x5A) std::abort();
}

void SpriteFileInputs(const uint8_t* data, size_t size) {
    FuzzWorld& w = World();
    w.fake.files.Put("fuzz.spr", AsString(data, size));
    SpriteInit();
    int32_t id = -1, count = 0;
    if (!SpriteFileOpen("fuzz.spr", &id, &count)) return;
    if (count > 0 && count <= 4096) {
        std::vector<uint32_t> index(static_cast<size_t>(2 * count));
        if (SpriteFileLoadIndex(id, index.data(), nullptr, 8 * count)) {
            int64_t total = 0;
            for (int32_t n = 0; n < count; ++n) {
                const uint32_t bytes = index[2 * n + 1];
                if (bytes > (1u << 20)) continue;
                total += bytes;
                std::vector<uint8_t> rec(bytes);
                CoreSprite* s = reinterpret_cast<CoreSprite*>(rec.data());
                if (SpriteFileSpriteLoad(id, n, s, nullptr, static_cast<int32_t>(rec.size())))
                    DrawEverywhere(s);
            }
            if (total <= (1 << 20)) {
                std::vector<uint8_t> block(static_cast<size_t>(total));
                std::vector<CoreSprite*> ptrs(static_cast<size_t>(count));
                int32_t got = 0;
                auto* sprites = reinterpret_cast<CoreSprite*>(block.data());
                const int32_t cap = static_cast<int32_t>(total);
                if (SpriteFileBlockLoad(id, 0, count - 1, sprites, ptrs.data(), &got, cap))
                    for (CoreSprite* s : ptrs) DrawEverywhere(s);
                if (SpriteFileLoadSprites(id, 0, count - 1, sprites, ptrs.data(), &got, cap))
                    for (CoreSprite* s : ptrs) DrawEverywhere(s);
                const int32_t first = 0, last = count - 1;
                int32_t group[3];
                if (SpriteFileBuildGroup(id, 1, &first, &last, group) &&
                    SpriteFileLoadGroup(id, sprites, ptrs.data(), group, 0, cap))
                    for (CoreSprite* s : ptrs) DrawEverywhere(s);
            }
        }
    }
    SpriteFileClose(id);
}

void WholeFileInputs(const uint8_t* data, size_t size) {
    FuzzWorld& w = World();
    w.fake.files.Put("fuzz.old", AsString(data, size));
    ResetSpritePointers();
    ResetSpriteSavePointers();
    try {
        LoadSprite("fuzz.old", 0);
    } catch (const FakeExit&) {
        // A refused file ends the program: the ports come back for the next input.
        if (OpenAllPorts() != 1) std::abort();
        return;
    }
    const uint8_t* table = spriteareas[0];
    uint32_t first;
    std::memcpy(&first, table, 4);
    GuardedPort port(24, 20);
    GuardedPort from(24, 20);
    static const int16_t kAt[] = {-40, -7, 0, 5, 19, 60};
    for (int16_t which = 0; which < static_cast<int16_t>(first / 4) && which < 8; ++which) {
        for (int16_t x : kAt) {
            for (int16_t y : kAt) {
                DrawSprite(&port.port, table, which, x, y);
                gSpriteSaveCount = 0;
                DrawSpriteWithSave(&port.port, table, which, x, y);
                EraseSprite(&port.port, 0);
                BlitASprite(&from.port, &port.port, table, which, x, y);
            }
        }
    }
    port.Check();
    from.Check();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SpriteFileInputs(data, size);
    WholeFileInputs(data, size);
    return 0;
}
