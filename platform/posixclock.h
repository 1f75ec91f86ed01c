/*
 * Reads the time since boot and sleeps through signals, holding no state.
 */
#pragma once

#include "plclock.h"

class PosixClock : public PlClock {
public:
    uint32_t Milliseconds() override;
    void Sleep(uint32_t ms) override;
};
