// The millisecond clock.
#pragma once

#include <cstdint>

class PlClock {
public:
    virtual ~PlClock() = default;
    // Milliseconds since the system started, wrapping at 2^32. It does not
    // start near 0 at each run, so it serves as a random seed.
    virtual uint32_t Milliseconds() = 0;
    // Waits without pumping events.
    virtual void Sleep(uint32_t ms) = 0;
};
