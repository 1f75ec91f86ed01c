// What every fuzz target shares: the fake platform and the core's ports and
// memory areas, set up once for the whole run, and a memory port with guard
// bytes around its pixels so a stray write stops the run.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "fakeplatform.h"

struct FuzzWorld {
    FakePlatform fake;
    FuzzWorld() {
        if (OpenAllPorts() != 1) std::abort();
    }
    // Forgets what the fakes recorded during one input (boxes shown, calls
    // logged), so an input frees what it allocated: libFuzzer runs a full
    // leak check after every input whose mallocs and frees differ.
    void Settle() {
        fake.log.clear();
        fake.msgbox.boxes.clear();
    }
};

// Never destroyed: the run ends inside libFuzzer.
inline FuzzWorld& World() {
    static FuzzWorld* world = new FuzzWorld;
    return *world;
}

inline std::string AsString(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

struct GuardedPort {
    static constexpr int32_t kGuard = 1024;
    static constexpr uint8_t kGuardByte = 0xA5;
    std::vector<uint8_t> memory;
    Port port{};

    GuardedPort(int16_t width, int16_t height)
        : memory(static_cast<size_t>(width) * height + 2 * kGuard, kGuardByte) {
        port.hdc = 1;
        port.rect = Rect{0, 0, width, height};
        port.width = width;
        port.height = height;
        port.RowBytes = width;
        port.font = -1;
        port.BaseAddr = memory.data() + kGuard;
        std::memset(port.BaseAddr, 0, static_cast<size_t>(width) * height);
    }
    // Aborts (a finding) when a guard byte was written.
    void Check() const {
        const size_t pixels = memory.size() - 2 * kGuard;
        for (int32_t i = 0; i < kGuard; ++i)
            if (memory[i] != kGuardByte || memory[kGuard + pixels + i] != kGuardByte) std::abort();
    }
};
