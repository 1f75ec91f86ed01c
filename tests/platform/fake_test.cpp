/*
 * Checks that a FakePlatform puts its own services into the global gPlatform while it lives and
 * that the earlier ones return when it goes out of scope. The tests act through gPlatform, as a
 * program would, and prepare or inspect the devices, files and log through the object.
 */
#include <gtest/gtest.h>

#include "fakeplatform.h"

TEST(FakePlatform, InstallsAndRestoresTheServices) {
    Platform before = gPlatform;
    {
        FakePlatform fake;
        EXPECT_EQ(gPlatform.screen, &fake.screen);
        EXPECT_EQ(gPlatform.files, &fake.files);
        EXPECT_THROW(gPlatform.system->Exit(3), FakeExit);
        // The call is logged even though it ends in a throw.
        EXPECT_EQ(fake.log.back(), "system.Exit 3");
    }
    EXPECT_EQ(gPlatform.screen, before.screen);
}

TEST(FakePlatform, SerialDevicesCarryBytesBothWays) {
    FakePlatform fake;
    fake.serial.devices["/dev/ttyS0"].input = "OK\r\n";
    int h = gPlatform.serial->Open("/dev/ttyS0");
    ASSERT_GE(h, 0);
    EXPECT_LT(gPlatform.serial->Open("/dev/ttyS0"), 0);  // exclusive
    EXPECT_LT(gPlatform.serial->Open("/dev/ttyS1"), 0);  // no such device
    EXPECT_EQ(gPlatform.serial->BytesWaiting(h), 4);
    char buf[8];
    EXPECT_EQ(gPlatform.serial->Read(h, buf, 2), 2);
    EXPECT_EQ(gPlatform.serial->BytesWaiting(h), 2);
    EXPECT_EQ(gPlatform.serial->Write(h, "AT\r", 3), 3);
    EXPECT_EQ(fake.serial.devices["/dev/ttyS0"].output, "AT\r");
    gPlatform.serial->Close(h);
    EXPECT_EQ(gPlatform.serial->Read(h, buf, 1), -1);
}

TEST(FakePlatform, FilesNeedAMappedDrive) {
    FakePlatform fake;
    // Storing the file is not enough: the same file opens only once its drive has a root, then in
    // either case and with either slash.
    fake.files.Put("D:\\lexidome\\lxd.pal", "");
    EXPECT_LT(gPlatform.files->Open("D:\\lexidome\\lxd.pal", PlOpenMode::Read), 0);
    fake.files.SetDriveRoot('d', "/data");
    int h = gPlatform.files->Open("d:/LEXIDOME/LXD.PAL", PlOpenMode::Read);
    EXPECT_GE(h, 0);
    gPlatform.files->Close(h);
}
