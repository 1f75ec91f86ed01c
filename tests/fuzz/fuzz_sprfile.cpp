// Fuzz target: a sprite file from outside. Opens it, loads its index, every
// record alone in a buffer of exactly its size, the whole range as a block
// and a run of them as a block and as a group, and draws a sample of what
// loads at a few positions that clip at every edge. Then the same bytes as an older whole-file sprite table.
//
// The work per input is bounded so that files the size of the game's own
// (hundreds of sprites, hundreds of kilobytes) run at hundreds per second:
// one load reads every record, but at most kDrawn sprites of each load are
// drawn, the first, the last and a few picked by the input's bytes, so a
// mutation moves the sample over the file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "corespr.h"
#include "fuzzworld.h"

namespace {

constexpr int32_t kDrawn = 6;
constexpr int32_t kWindow = 16;

// Positions in the 24 x 20 port: past the left and top edges, inside, past
// the right and bottom edges, and wholly outside on either side.
struct At {
    int32_t x, y;
};
constexpr At kAt[] = {{-7, -7}, {5, 4}, {19, 16}, {-40, 5}, {60, 30}};

void DrawEverywhere(CoreSprite* s) {
    GuardedPort port(24, 20);
    // Callers size a save buffer width * height bytes; one buffer serves
    // every input (the save handles are a fixed table), and what lies past
    // that size must stay untouched.
    static std::vector<uint8_t> save(1u << 16);
    static const std::vector<uint8_t> untouched(1u << 16, 0x5A);
    const size_t area = static_cast<size_t>(s->width()) * static_cast<size_t>(s->height());
    const bool saving = area <= save.size();
    if (saving) std::memset(save.data() + area, 0x5A, save.size() - area);
    s->SetSaveArea(saving ? save.data() : nullptr);
    for (const At& at : kAt) {
        SpriteDrawXY(&port.port, s, at.x, at.y);
        SpriteBlitXY(&port.port, s, at.x, at.y);
        SpriteBlitColor(&port.port, s, at.x, at.y, 7);
        const std::vector<uint8_t> before = port.memory;
        SpriteDrawSaveXY(&port.port, s, at.x, at.y);
        SpriteEraseXY(&port.port, s, at.x, at.y);
        if (port.memory != before) std::abort();
    }
    s->SetSaveArea(nullptr);
    port.Check();
    if (saving && std::memcmp(save.data() + area, untouched.data(), save.size() - area) != 0)
        std::abort();
}

// The sprites of a load of `count` that get drawn: 0, count - 1 and a few
// more chosen from a hash of bytes spread over the input.
std::vector<int32_t> Sample(const uint8_t* data, size_t size, int32_t count) {
    std::vector<int32_t> picked;
    if (count <= kDrawn) {
        for (int32_t n = 0; n < count; ++n) picked.push_back(n);
        return picked;
    }
    uint32_t h = 2166136261u ^ static_cast<uint32_t>(size);
    for (size_t i = 0; i < size; i += 61) h = (h ^ data[i]) * 16777619u;
    picked = {0, count - 1};
    for (int32_t k = 2; k < kDrawn; ++k) {
        h = h * 1103515245u + 12345u;
        picked.push_back(static_cast<int32_t>((h >> 8) % static_cast<uint32_t>(count)));
    }
    return picked;
}

// Records loaded one by one: all of a small file; of a larger one the first
// and last kEnds and the drawn sample (the block loads below read them all).
constexpr int32_t kEnds = 16;
bool LoadedAlone(int32_t n, int32_t count, const std::vector<int32_t>& drawn) {
    return count <= 4 * kEnds || n < kEnds || n >= count - kEnds ||
           std::find(drawn.begin(), drawn.end(), n) != drawn.end();
}

void SpriteFileInputs(const uint8_t* data, size_t size) {
    FuzzWorld& w = World();
    w.fake.files.Put("fuzz.spr", AsString(data, size));
    SpriteInit();
    int32_t id = -1, count = 0;
    if (!SpriteFileOpen("fuzz.spr", &id, &count)) return;
    if (count > 0 && count <= 4096) {
        const std::vector<int32_t> drawn = Sample(data, size, count);
        std::vector<uint32_t> index(static_cast<size_t>(2 * count));
        if (SpriteFileLoadIndex(id, index.data(), nullptr, 8 * count)) {
            int64_t total = 0;
            for (int32_t n = 0; n < count; ++n) {
                const uint32_t bytes = index[2 * n + 1];
                if (bytes > (1u << 20)) continue;
                total += bytes;
                if (!LoadedAlone(n, count, drawn)) continue;
                // A buffer of exactly the record's size, so a write past it is seen.
                std::vector<uint8_t> rec(bytes);
                CoreSprite* s = reinterpret_cast<CoreSprite*>(rec.data());
                if (SpriteFileSpriteLoad(id, n, s, nullptr, static_cast<int32_t>(rec.size())) &&
                    std::find(drawn.begin(), drawn.end(), n) != drawn.end())
                    DrawEverywhere(s);
            }
            if (total <= (4 << 20)) {
                std::vector<uint8_t> block(static_cast<size_t>(total));
                std::vector<CoreSprite*> ptrs(static_cast<size_t>(count));
                int32_t got = 0;
                auto* sprites = reinterpret_cast<CoreSprite*>(block.data());
                const int32_t cap = static_cast<int32_t>(total);
                // Every record, as a dialog loads its file.
                if (SpriteFileLoadSprites(id, 0, count - 1, sprites, ptrs.data(), &got, cap))
                    for (int32_t n : drawn) DrawEverywhere(ptrs[static_cast<size_t>(n)]);
                // A run of at most kWindow records from a sampled one, as a block
                // and as a group.
                const int32_t first = count > kWindow
                                          ? std::min(drawn[drawn.size() - 1], count - kWindow)
                                          : 0;
                const int32_t last = std::min(count, first + kWindow) - 1;
                const auto drawWindow = [&] {
                    DrawEverywhere(ptrs[0]);
                    DrawEverywhere(ptrs[static_cast<size_t>(last - first)]);
                };
                if (SpriteFileBlockLoad(id, first, last, sprites, ptrs.data(), &got, cap)) drawWindow();
                int32_t group[3];
                if (SpriteFileBuildGroup(id, 1, &first, &last, group) &&
                    SpriteFileLoadGroup(id, sprites, ptrs.data(), group, 0, cap))
                    drawWindow();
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
    for (int16_t which = 0; which < static_cast<int16_t>(first / 4) && which < 8; ++which) {
        for (const At& at : kAt) {
            const auto x = static_cast<int16_t>(at.x), y = static_cast<int16_t>(at.y);
            DrawSprite(&port.port, table, which, x, y);
            gSpriteSaveCount = 0;
            DrawSpriteWithSave(&port.port, table, which, x, y);
            EraseSprite(&port.port, 0);
            BlitASprite(&from.port, &port.port, table, which, x, y);
        }
    }
    port.Check();
    from.Check();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SpriteFileInputs(data, size);
    WholeFileInputs(data, size);
    World().Settle();
    return 0;
}
