/*
 * Checks that a failed assertion names its condition, module and line and ends the process with
 * code 3, both through the default output and through a replaced stop box.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "kivra/kvrassert.h"

#define KIVRA_MODULE "CRC"

namespace {

void box_to_stderr(const char* text) { std::fprintf(stderr, "[box] %s\n", text); }

TEST(KivraAssert, ShowsTheStopTextAndEndsWithCode3) {
    EXPECT_EXIT(kivra_assert_failed("lexicons[1].dawg == 0", "KVRGLUE", 42),
                ::testing::ExitedWithCode(3),
                "Assertion failed: lexicons\\[1\\]\\.dawg == 0, file KIVRA\\\\KVRGLUE, line 42\n"
                "Abnormal program termination\n");
    // The death test runs the block in a child process, so the replaced box never reaches other
    // tests.
    EXPECT_EXIT(
        {
            kivraStopBox = box_to_stderr;
            KIVRA_ASSERT(1 + 1 == 3);
        },
        ::testing::ExitedWithCode(3),
        "\\[box\\] Assertion failed: 1 \\+ 1 == 3, file KIVRA\\\\CRC, line [0-9]+\n"
        "\\[box\\] Abnormal program termination\n");
}

}  // namespace
