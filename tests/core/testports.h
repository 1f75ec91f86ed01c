// The core's drawing ports in their game sizes over memory the test owns,
// for tests that run without the program's start-up.
#pragma once

#include <cstdint>
#include <vector>

#include "core.h"

// Points the core's global ports at zeroed buffers owned by this object, and blanks the ports
// again when it is destroyed, so it must outlive any drawing done through them. The display port
// gets a size but no pixel memory.
class TestPorts {
public:
    TestPorts() {
        Make(pristine, pristineMem, 640, 960);
        Make(work, workMem, 640, 512);
        Make(pic, picMem, 640, 480);
        Make(button, buttonMem, 800, 600);
        Make(general, generalMem, 640, 480);
        gGeneralArea = general.BaseAddr;
        display = Port{};
        display.hdc = 1;
        display.width = 640;
        display.height = 480;
        display.rect = {0, 0, 640, 480};
        display.font = -1;
        gClientOffsetX = gClientOffsetY = 0;
    }
    ~TestPorts() {
        pristine = work = pic = button = general = display = Port{};
        gGeneralArea = nullptr;
    }
    // With a copy, whichever object died first would blank the ports the other still serves.
    TestPorts(const TestPorts&) = delete;
    TestPorts& operator=(const TestPorts&) = delete;

    std::vector<uint8_t> pristineMem, workMem, picMem, buttonMem, generalMem;

private:
    static void Make(Port& p, std::vector<uint8_t>& mem, int w, int h) {
        // The buffer gets its full size before its address is taken; resizing it later could leave
        // BaseAddr dangling.
        mem.assign(static_cast<size_t>(w) * h, 0);
        p = Port{};
        p.hdc = 1;
        p.width = static_cast<int16_t>(w);
        p.height = static_cast<int16_t>(h);
        p.RowBytes = static_cast<int16_t>(w);
        p.rect = {0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)};
        p.font = -1;
        p.BaseAddr = mem.data();
    }
};
