#include <gtest/gtest.h>

#include "fakeplatform.h"

TEST(FakePlatform, InstallsAndRestoresTheServices) {
    Platform before = gPlatform;
    {
        FakePlatform fake;
        EXPECT_EQ(gPlatform.screen, &fake.screen);
        EXPECT_EQ(gPlatform.files, &fake.files);
        EXPECT_THROW(gPlatform.system->Exit(3), FakeExit);
        EXPECT_EQ(fake.log.back(), "system.Exit 3");
    }
    EXPECT_EQ(gPlatform.screen, before.screen);
}
