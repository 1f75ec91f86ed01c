#include <gtest/gtest.h>

#include "kivra/lexidome.h"

// The generator's first draws from its load-time seed, worked by hand from
// s' = (s >> 1) + 0x40000000 * bit0(s ^ (s >> 4)).
TEST(LongRandom, FollowsTheShiftRegisterFromTheLoadSeed) {
    RandomSeed = 0x17345168;
    uint32_t s = 0x17345168;
    for (int i = 0; i < 1000; ++i) {
        uint32_t expect = (s >> 1) | (((s ^ (s >> 4)) & 1) << 30);
        s = expect;
        ASSERT_EQ(LongRandom(), expect);
        ASSERT_LT(expect, 0x80000000u);
    }
    RandomSeed = 0x17345168;
    EXPECT_EQ(LongRandom(), 0x0B9A28B4u);
}
