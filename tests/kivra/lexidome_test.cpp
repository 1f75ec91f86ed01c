#include <gtest/gtest.h>

#include "kivra/dawg.h"
#include "kivra/lexidome.h"

// The engine generator's draws from its load-time seed: the crc constants, the
// rack draws and the simulation all depend on this exact sequence.
TEST(LongRandom, FollowsItsSequenceFromTheLoadSeed) {
    reset_lexicon_state();
    EXPECT_EQ(RandomSeed, 0x17345168u);
    const uint32_t first[] = {0x0B9A28B4, 0x45CD145A, 0x62E68A2D, 0x71734516};
    for (uint32_t v : first) EXPECT_EQ(LongRandom(), v);
    uint32_t v = 0;
    for (int k = 4; k < 1000; ++k) {
        v = LongRandom();
        ASSERT_LT(v, 0x80000000u);
    }
    EXPECT_EQ(v, 0x2EDEE4E5u);  // the 1000th draw
    reset_lexicon_state();
    EXPECT_EQ(LongRandom(), first[0]);
}
