// What the link tests share: the fake platform with the link layer's
// globals emptied, pseudo-terminal pairs standing in for serial cables, and
// loopback ports no other program on this machine is using.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core.h"
#include "fakeplatform.h"
#include "freeport.h"

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        gSerialReadBufferAmtCollected = 0;
        gCoreLinkLastError = 0;
    }
    FakePlatform fake;
};

// A pseudo-terminal pair in raw mode: the link opens `path` (the serial
// side); the test holds `master`, the far end of the cable, non-blocking.
struct TestPty {
    TestPty();
    ~TestPty();
    TestPty(const TestPty&) = delete;
    TestPty& operator=(const TestPty&) = delete;
    void CloseMaster();
    // Reads from the far end until n bytes came or ms milliseconds passed.
    std::string ReadMaster(size_t n, int ms = 2000);
    void WriteMaster(const std::string& bytes);

    int master = -1;
    int slave = -1;  // kept open so the pair lives while the link reopens it
    std::string path;
};

// The speed the serial side of a pseudo-terminal is set to, read from its
// master (the two ends share their settings).
int32_t PtySpeed(int master);
