// Engine tests over the generated word graphs, with the self-play host
// started on them; skipped where the data folder was not built.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "position_fixture.h"
#include "tools/selfplay/selfplay.h"

class SelfPlayEngineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::string dat = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat";
        if (!std::filesystem::exists(dat + "/wordlist.daw") ||
            !std::filesystem::exists(dat + "/common.daw"))
            GTEST_SKIP() << "no generated word graphs in " << dat;
        ASSERT_EQ(selfplay_start(dat.c_str()), 1);
    }
};
