// A fixture that installs the fake platform and puts the core's globals
// back to their start-up values around every test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "core.h"
#include "fakeplatform.h"

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { ResetCore(); }
    void TearDown() override {
        ReleaseAllPorts();
        ResetCore();
    }

    static void ResetCore() {
        fadedIn = 0;
        gFaded = 0;
        gExitCode = 0;
        aclok = 0;
        ghGodPalette = 0;
        gamepalette = {};
        LogicalPalette = {};
        mouse = {};
        gCursors.active = 1;
        gClientOffsetX = gClientOffsetY = 0;
        oopsname[0] = '\0';
        for (char* d : {gCDRomdriveletter, gPicDrive, gSprDrive, gDataDrive, gMovsDrive, gSndDrive}) {
            d[0] = '\0';
            d[1] = ':';
        }
        gCoreHooks = {};
        display = {};
    }

    // Ports made as at start-up.
    void OpenPorts() { ASSERT_EQ(OpenAllPorts(), 1); }

    FakePlatform fake;
};
