// The link layer's common interface and serial links: the mode string and
// its reader, the receive buffer, the byte-by-byte write, the printable
// escaping, and real serial lines on pseudo-terminal pairs.
#include <termios.h>

#include <cstring>
#include <string>
#include <vector>

#include "linkparts.h"
#include "linktest.h"
#include "posixserial.h"

namespace {

// The arguments are codes, not plain values: port 0 is COM1 and 1 is COM2, baud 3 is 9600, stop 0,
// 1, 2 mean one, one and a half and two bits, parity 0, 1, 2 mean N, E, O, and data 0, 1 mean
// seven and eight bits. The record starts with inUse 0.
CoreLink SerialLink(int32_t port, int32_t baud, int32_t stop, int32_t parity, int32_t data) {
    CoreLink link{};
    link.type = kLinkSerial;
    link.link.serial = {port, baud, stop, parity, data, -1};
    return link;
}

// LinkWriteData takes the length in n and puts the number of bytes written back into it, so a
// caller that passes count sees 5 after "hello" and 0 after a failed write.
int32_t Write(CoreLink* link, const std::string& bytes, int32_t* count = nullptr) {
    int32_t n = static_cast<int32_t>(bytes.size());
    int32_t r = LinkWriteData(link, reinterpret_cast<const uint8_t*>(bytes.data()), &n);
    if (count) *count = n;
    return r;
}

// Waits (bounded) until the link has n bytes to read and reads them.
std::string ReadLink(CoreLink* link, int32_t n) {
    // Up to 2000 naps of a millisecond, about two seconds. Running out is not reported here: the
    // read below then finds too few bytes and the caller gets "<short>".
    for (int i = 0; i < 2000; ++i) {
        int32_t amount = 0;
        if (LinkAmtInReadBuff(link, &amount) != kLinkOk) return "<error>";
        if (amount >= n) break;
        usleep(1000);
    }
    std::string out(static_cast<size_t>(n), '\0');
    int32_t want = n;
    // A read that finds fewer bytes than asked still returns kLinkOk and sets want to 0, so the
    // result code alone does not show a shortfall.
    if (LinkReadData(link, reinterpret_cast<uint8_t*>(out.data()), &want) != kLinkOk || want != n)
        return "<short>";
    return out;
}

// The port code leaves no trace in the string. Stop code 1 is written as 15, in tenths, while one
// and two bits are written as plain 1 and 2.
TEST(LinkModeString, EveryCodeGivesItsPartEndingInABlank) {
    struct Case {
        LinkType_Serial codes;
        const char* mode;
    } cases[] = {
        {{0, 0, 0, 0, 0, -1}, "baud=300 parity=N data=7 stop=1 "},
        {{1, 3, 2, 1, 1, -1}, "baud=9600 parity=E data=8 stop=2 "},
        {{3, 4, 1, 2, 1, -1}, "baud=14400 parity=O data=8 stop=15 "},
        {{2, 6, 0, 0, 0, -1}, "baud=28800 parity=N data=7 stop=1 "},
        {{0, 8, 0, 0, 1, -1}, "baud=57600 parity=N data=8 stop=1 "},
    };
    for (const Case& c : cases) {
        char mode[64];
        ASSERT_EQ(LinkSerialModeString(&c.codes, mode, sizeof mode), kLinkOk);
        EXPECT_STREQ(mode, c.mode);
    }
}

TEST_F(LinkTest, CodesOutOfRangeFailBeforeAnythingIsOpened) {
    // Naming the entry creates it. With COM1 present, a row on port 0 could really open it, so its
    // failure must come from the check of the codes.
    fake.serial.devices["COM1"];
    struct Case {
        CoreLink link;
        int32_t result;
    } cases[] = {
        {SerialLink(4, 3, 0, 0, 1), kLinkBadPort},   {SerialLink(-1, 3, 0, 0, 1), kLinkBadPort},
        {SerialLink(0, 9, 0, 0, 1), kLinkBadBaud},   {SerialLink(0, 3, 3, 0, 1), kLinkBadStopBits},
        {SerialLink(0, 3, 0, 3, 1), kLinkBadParity}, {SerialLink(0, 3, 0, 0, 2), kLinkBadDataBits},
    };
    for (Case& c : cases) {
        EXPECT_EQ(LinkOpen(&c.link), c.result);
        EXPECT_EQ(c.link.inUse, 0);
        EXPECT_FALSE(fake.serial.devices["COM1"].open);
    }
}

// Stop bits are held in tenths: stop=1 reads as 10, stop=15 and stop=1.5 both as 15, stop=2 as 20.
// Parity is stored in upper case, and the last part needs no blank after it. An unknown name, a
// missing equals sign, a missing value or a number too big to hold makes the read fail.
TEST(LinkBuildCommDCB, ReadsTheModeStringsParts) {
    struct Case {
        const char* mode;
        bool ok;
        PlSerialSettings want;
    } cases[] = {
        {"baud=9600 parity=N data=8 stop=1 ", true, {9600, 'N', 8, 10}},
        {"baud=300 parity=E data=7 stop=2 ", true, {300, 'E', 7, 20}},
        {"baud=14400 parity=O data=8 stop=15 ", true, {14400, 'O', 8, 15}},
        {"baud=28800 parity=e data=7 stop=1.5", true, {28800, 'E', 7, 15}},
        {"baud=57600", true, {57600, 'N', 8, 10}},  // the rest as it was
        {"", true, {9600, 'N', 8, 10}},
        {"baud=fast ", false, {}},
        {"baud= ", false, {}},
        {"parity=X ", false, {}},
        {"data=9 ", false, {}},
        {"stop=3 ", false, {}},
        {"speed=9600 ", false, {}},
        {"baud9600 ", false, {}},
        {"baud=123456789012345678901 ", false, {}},
    };
    for (const Case& c : cases) {
        // The reader changes settings that are already filled in, so each row starts from the same
        // set; "baud=57600" alone must leave N, 8 and 10 standing.
        PlSerialSettings dcb = {9600, 'N', 8, 10};
        EXPECT_EQ(LinkBuildCommDCB(c.mode, &dcb), c.ok) << c.mode;
        if (!c.ok) continue;
        EXPECT_EQ(dcb.baud, c.want.baud) << c.mode;
        EXPECT_EQ(dcb.parity, c.want.parity) << c.mode;
        EXPECT_EQ(dcb.dataBits, c.want.dataBits) << c.mode;
        EXPECT_EQ(dcb.stopBits, c.want.stopBits) << c.mode;
    }
}

TEST_F(LinkTest, KindsTwoAndUnknownAreRefusedEverywhere) {
    for (int32_t type : {int32_t{kLinkRefused}, 9, -1}) {
        CoreLink link{};
        link.type = type;
        int32_t want = type == kLinkRefused ? kLinkKindRefused : kLinkKindUnknown;
        uint8_t buf[4];
        int32_t n = 4;
        EXPECT_EQ(LinkOpen(&link), want);
        EXPECT_EQ(LinkClose(&link), want);
        EXPECT_EQ(LinkAmtInReadBuff(&link, &n), want);
        EXPECT_EQ(LinkReadData(&link, buf, &n), want);
        EXPECT_EQ(LinkWriteData(&link, buf, &n), want);
        // Marked as in use, so that the kind, and not a closed link, is what LinkCheckOpen
        // complains about.
        link.inUse = 1;
        EXPECT_EQ(LinkCheckOpen(&link), want);
    }
    CoreLink closed = SerialLink(0, 3, 0, 0, 1);
    EXPECT_EQ(LinkCheckOpen(&closed), kLinkNotOpen);
}

// A buffer sits between the device and the reader. Asking for the amount or for data first moves
// what the device has into it, and a read hands out the full number asked or nothing. The steps
// below build on what earlier ones left in that buffer, so their order matters.
TEST_F(LinkTest, TheReceiveBufferGivesAllOrNothing) {
    FakeSerial::Device& dev = fake.serial.devices["COM2"];
    CoreLink link = SerialLink(1, 3, 0, 0, 1);
    ASSERT_EQ(LinkOpen(&link), kLinkOk);
    EXPECT_EQ(LinkOpen(&link), kLinkAlreadyOpen);
    EXPECT_EQ(LinkCheckOpen(&link), kLinkOk);
    EXPECT_TRUE(dev.dtr);
    EXPECT_EQ(dev.settings.baud, 9600);
    EXPECT_EQ(dev.settings.stopBits, 10);

    dev.input = "123456789";
    uint8_t buf[16] = {};
    int32_t n = 10;
    EXPECT_EQ(LinkReadData(&link, buf, &n), kLinkOk);
    EXPECT_EQ(n, 0);  // nine are there, ten were asked
    EXPECT_EQ(LinkAmtInReadBuff(&link, &n), kLinkOk);
    EXPECT_EQ(n, 9);
    // This replaces the device's input, yet loses nothing: the nine bytes already sit in the
    // receive buffer. Of the 9 + 3 bytes ten go out and two stay.
    dev.input = "0ab";
    n = 10;
    EXPECT_EQ(LinkReadData(&link, buf, &n), kLinkOk);
    ASSERT_EQ(n, 10);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 10), "1234567890");
    EXPECT_EQ(LinkAmtInReadBuff(&link, &n), kLinkOk);
    EXPECT_EQ(n, 2);

    // A failed read keeps what was collected.
    dev.failRead = true;
    EXPECT_EQ(LinkAmtInReadBuff(&link, &n), kLinkReadFailed);
    EXPECT_EQ(n, 0);
    dev.failRead = false;
    EXPECT_EQ(LinkAmtInReadBuff(&link, &n), kLinkOk);
    EXPECT_EQ(n, 2);

    // A full buffer leaves the rest in the device.
    dev.input = std::string(5000, 'x');
    EXPECT_EQ(LinkAmtInReadBuff(&link, &n), kLinkOk);
    EXPECT_EQ(n, kSerialReadBufferSize);
    // Two bytes were still held, so the device gives up the buffer's size less two.
    EXPECT_EQ(dev.input.size(), 5000u - (kSerialReadBufferSize - 2));

    EXPECT_EQ(LinkClose(&link), kLinkOk);
    EXPECT_EQ(link.inUse, 0);
    EXPECT_FALSE(dev.dtr);
    EXPECT_EQ(LinkOpen(&link), kLinkOk);  // closed, it opens again
    // The buffer was full when the link closed. A new open has to begin with an empty one, or old
    // bytes would be read as the new line's.
    EXPECT_EQ(gSerialReadBufferAmtCollected, 0);
}

TEST_F(LinkTest, WritesGoByteByByteWithThePumpBetween) {
    FakeSerial::Device& dev = fake.serial.devices["COM1"];
    CoreLink link = SerialLink(0, 3, 0, 0, 1);
    ASSERT_EQ(LinkOpen(&link), kLinkOk);
    // Polls are compared as a difference, so those made while opening do not count: an empty write
    // adds none, five bytes add five.
    int before = fake.events.polls;
    int32_t n = 0;
    EXPECT_EQ(Write(&link, "", &n), kLinkOk);
    EXPECT_EQ(fake.events.polls, before);
    EXPECT_EQ(Write(&link, "hello", &n), kLinkOk);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(dev.output, "hello");
    EXPECT_EQ(fake.events.polls, before + 5);
    dev.failWrite = true;
    EXPECT_EQ(Write(&link, "more", &n), kLinkWriteFailed);
    EXPECT_EQ(n, 0);
}

TEST_F(LinkTest, WaitDataReadsOnceAllHaveComeOrTimesOut) {
    FakeSerial::Device& dev = fake.serial.devices["COM1"];
    CoreLink link = SerialLink(0, 3, 0, 0, 1);
    ASSERT_EQ(LinkOpen(&link), kLinkOk);
    fake.clock.step = 10;
    dev.input = "abc";
    uint8_t buf[4] = {};
    int32_t n = 3;
    EXPECT_EQ(LinkWaitData(&link, buf, &n, 1000), kLinkOk);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 3), "abc");
    // n is still 3 from the read before, so two bytes cannot satisfy the wait and it must last its
    // full 1000 ms on the fake clock.
    dev.input = "de";
    uint32_t start = fake.clock.now;
    EXPECT_EQ(LinkWaitData(&link, buf, &n, 1000), kLinkWaitTimedOut);
    EXPECT_GE(fake.clock.now - start, 1000u);
    dev.failRead = true;
    EXPECT_EQ(LinkWaitData(&link, buf, &n, 1000), kLinkReadFailed);
}

// Two failures with different duties. When the device opened but could not be configured, inUse is
// 1 and the caller still has to close the link; when the device could not be opened at all, inUse
// is 0 and nothing is left to close.
TEST_F(LinkTest, ASetUpFailureLeavesTheLinkOpenForItsClose) {
    FakeSerial::Device& dev = fake.serial.devices["COM1"];
    dev.failConfigure = true;
    CoreLink link = SerialLink(0, 3, 0, 0, 1);
    EXPECT_EQ(LinkOpen(&link), kLinkSetupFailed);
    EXPECT_EQ(link.inUse, 1);
    EXPECT_TRUE(dev.open);
    EXPECT_EQ(LinkClose(&link), kLinkOk);
    EXPECT_FALSE(dev.open);
    CoreLink missing = SerialLink(3, 3, 0, 0, 1);  // no COM4 here
    EXPECT_EQ(LinkOpen(&missing), kLinkOpenFailed);
    EXPECT_EQ(missing.inUse, 0);
}

TEST_F(LinkTest, AClosedSerialLinkTouchesNothing) {
    FakeSerial::Device& dev = fake.serial.devices["COM1"];
    CoreLink link = SerialLink(0, 3, 0, 0, 1);
    ASSERT_EQ(LinkOpen(&link), kLinkOk);
    // Copied while open, so the copy still says inUse 1 and holds the old handle after the
    // original is closed.
    CoreLink copy = link;  // a joiner moves its record into its seat
    EXPECT_EQ(LinkClose(&link), kLinkOk);
    // The next open gets another handle; the stale one matches nothing.
    CoreLink other = SerialLink(0, 3, 0, 0, 1);
    ASSERT_EQ(LinkOpen(&other), kLinkOk);
    dev.input = "abc";
    int32_t n = 0;
    uint8_t buf[4];
    // Closing the stale copy succeeds and clears its own inUse, but the device now belongs to the
    // other link and has to stay open.
    EXPECT_EQ(LinkClose(&copy), kLinkOk);
    EXPECT_EQ(copy.inUse, 0);
    EXPECT_EQ(LinkAmtInReadBuff(&copy, &n), kLinkNotOpen);
    n = 1;
    EXPECT_EQ(LinkWriteData(&copy, buf, &n), kLinkNotOpen);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(dev.open);
    EXPECT_EQ(dev.input, "abc");
    // The three bytes still reach the new owner, which shows that the calls on the stale copy took
    // none of them.
    EXPECT_EQ(LinkAmtInReadBuff(&other, &n), kLinkOk);
    EXPECT_EQ(n, 3);
}

TEST(SerialMunge, EveryByteComesBackAndOnlyPrintablesGoOut) {
    std::vector<uint8_t> in(256);
    for (int i = 0; i < 256; ++i) in[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    std::vector<uint8_t> out(512), back(256);
    int32_t n = 0, m = 0;
    SerialMunge(in.data(), 256, out.data(), &n);
    // 92 values go out as they are and the other 164 take two characters each: 92 + 328 = 420. Two
    // per byte is the worst case, hence the 512 for out.
    EXPECT_EQ(n, 256 + (256 - 92));
    for (int32_t i = 0; i < n; ++i) {
        EXPECT_GE(out[static_cast<size_t>(i)], 32);
        EXPECT_LE(out[static_cast<size_t>(i)], 127);
    }
    SerialDeMunge(out.data(), n, back.data(), &m);
    ASSERT_EQ(m, 256);
    EXPECT_EQ(back, in);
    // The pairs as the escaping writes them.
    const uint8_t some[] = {0, 33, 128, 193, 255, 'A'};
    SerialMunge(some, 6, out.data(), &n);
    // Split up, the text is "! " for 0, " !" for 33, a quote and a blank for 128, "#!" for 193,
    // "#_" for 255 and a bare A. 33 is printable but still becomes a pair, since an exclamation
    // mark also opens one.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(n)),
              std::string("!  !\" #!#_A"));
}

// ---- Real serial lines: the link on one side of a pseudo-terminal pair.

class PtyLinkTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        serial.SetDevicePath("COM2", pty.path);
        // Set after the base set-up so that the real serial code has the last word. Just COM2
        // leads to the pair, which is why the tests of this class open port code 1.
        gPlatform.serial = &serial;
    }
    TestPty pty;
    PosixSerial serial;
};

TEST_F(PtyLinkTest, BytesGoBothWaysAtEachSetting) {
    struct Case {
        int32_t baud, stop, parity, data;
        int32_t speed;
        bool twoStops;
    } cases[] = {
        {3, 0, 0, 1, 9600, false},  {0, 2, 1, 0, 300, true},   {8, 0, 2, 1, 57600, false},
        {4, 0, 0, 1, 14400, false}, {6, 2, 0, 1, 28800, true}, {7, 0, 1, 1, 38400, false},
    };
    for (const Case& c : cases) {
        CoreLink link = SerialLink(1, c.baud, c.stop, c.parity, c.data);
        ASSERT_EQ(LinkOpen(&link), kLinkOk) << c.speed;
        // Both ends of a pseudo-terminal share one set of line settings, so the master shows the
        // speed and stop bits that the link set on its own side.
        EXPECT_EQ(PtySpeed(pty.master), c.speed);
        struct termios t;
        ASSERT_EQ(tcgetattr(pty.master, &t), 0);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops) << c.speed;
        // The length is given because the text holds a zero byte. Zero, 0xff, CR and LF are bytes
        // that a terminal line outside raw mode may treat specially, so they show whether data
        // passes unchanged.
        std::string out("hello\0\xff\r\n", 9);
        EXPECT_EQ(Write(&link, out), kLinkOk);
        EXPECT_EQ(pty.ReadMaster(out.size()), out);
        pty.WriteMaster(std::string("world\0\x80", 7));
        EXPECT_EQ(ReadLink(&link, 7), std::string("world\0\x80", 7));
        EXPECT_EQ(LinkClose(&link), kLinkOk);
    }
}

TEST_F(PtyLinkTest, TheDeviceIsOpenedForThisLinkAlone) {
    CoreLink link = SerialLink(1, 3, 0, 0, 1);
    ASSERT_EQ(LinkOpen(&link), kLinkOk);
    CoreLink second = SerialLink(1, 3, 0, 0, 1);
    EXPECT_EQ(LinkOpen(&second), kLinkOpenFailed);
    EXPECT_EQ(second.inUse, 0);
    PosixSerial elsewhere;  // another program's view of the same device
    // Another object and another port name, but the same device path: the refusal has to hang on
    // the device itself, and it has to end when the link closes.
    elsewhere.SetDevicePath("COM1", pty.path);
    EXPECT_LT(elsewhere.Open("COM1"), 0);
    EXPECT_EQ(LinkClose(&link), kLinkOk);
    int h = elsewhere.Open("COM1");
    EXPECT_GT(h, 0);
    elsewhere.Close(h);
}

TEST_F(PtyLinkTest, OneAndAHalfStopBitsCannotBeSetUp) {
    // Stop code 1 is within range, so the failure comes when the line is configured; termios
    // offers one or two stop bits through CSTOPB. The device is open by then and must be closed
    // before the record is reused below.
    CoreLink link = SerialLink(1, 3, 1, 0, 1);
    EXPECT_EQ(LinkOpen(&link), kLinkSetupFailed);
    EXPECT_EQ(link.inUse, 1);
    EXPECT_EQ(LinkClose(&link), kLinkOk);
    link = SerialLink(1, 3, 0, 0, 1);
    EXPECT_EQ(LinkOpen(&link), kLinkOk);
    EXPECT_EQ(LinkClose(&link), kLinkOk);
}

TEST_F(PtyLinkTest, AFarSideThatGoesIsAFailedReadAndWrite) {
    CoreLink link = SerialLink(1, 3, 0, 0, 1);
    ASSERT_EQ(LinkOpen(&link), kLinkOk);
    pty.WriteMaster("ab");
    EXPECT_EQ(ReadLink(&link, 2), "ab");
    pty.CloseMaster();
    int32_t n = 0;
    EXPECT_EQ(LinkAmtInReadBuff(&link, &n), kLinkReadFailed);
    EXPECT_EQ(Write(&link, "x", &n), kLinkWriteFailed);
    EXPECT_EQ(n, 0);
    // The line's hang-up makes lowering DTR fail; the port is closed all
    // the same, and closing again finds nothing left to do.
    EXPECT_EQ(LinkClose(&link), kLinkCloseFailed);
    // A failed close leaves inUse at 1; the second close is the one that clears it.
    EXPECT_EQ(link.inUse, 1);
    EXPECT_EQ(LinkClose(&link), kLinkOk);
    EXPECT_EQ(link.inUse, 0);
}

TEST_F(PtyLinkTest, AFullBufferLeavesTheRestOnTheLine) {
    CoreLink link = SerialLink(1, 8, 0, 0, 1);
    ASSERT_EQ(LinkOpen(&link), kLinkOk);
    std::string bytes;
    // The letters run in a cycle of 26, so a lost or doubled stretch would shift the pattern and
    // show in the comparison.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>('a' + i % 26);
    pty.WriteMaster(bytes);
    EXPECT_EQ(ReadLink(&link, kSerialReadBufferSize), bytes.substr(0, kSerialReadBufferSize));
    EXPECT_EQ(ReadLink(&link, 5000 - kSerialReadBufferSize), bytes.substr(kSerialReadBufferSize));
    EXPECT_EQ(LinkClose(&link), kLinkOk);
}

// The last frame of a game is often an answer the far side waits for; the
// close right after it must not throw it away.
TEST_F(PtyLinkTest, WhatWasWrittenBeforeTheCloseStillGoesOut) {
    const std::string frame = "$$Lxd_OK##0123456789abcdef0123456789abcdef$$";
    // Whether a close drops pending output can depend on timing, so a single pass would prove
    // little.
    for (int i = 0; i < 200; ++i) {
        CoreLink link = SerialLink(1, 8, 0, 0, 1);
        ASSERT_EQ(LinkOpen(&link), kLinkOk);
        // Leaves input waiting at the close, so that getting rid of unread input must not take the
        // written frame with it.
        pty.WriteMaster("unread");
        ASSERT_EQ(Write(&link, frame), kLinkOk);
        EXPECT_EQ(LinkClose(&link), kLinkOk);
        ASSERT_EQ(pty.ReadMaster(frame.size(), 500), frame) << "close " << i;
    }
}

TEST(PosixSerialPorts, ThePortSettingNamesTheDevice) {
    // The environment variable replaces the default path of COM3 alone; the others keep theirs,
    // COMn being /dev/ttyS with n less one. It is removed again below so that later tests in this
    // process do not inherit it.
    setenv("LEXIDOME_COM3", "/dev/pts/77", 1);
    PosixSerial serial;
    EXPECT_EQ(serial.DevicePath("COM1"), "/dev/ttyS0");
    EXPECT_EQ(serial.DevicePath("COM3"), "/dev/pts/77");
    EXPECT_EQ(serial.DevicePath("COM4"), "/dev/ttyS3");
    // A name that is no COM port gives an empty path, and opening it fails.
    EXPECT_EQ(serial.DevicePath("LPT1"), "");
    EXPECT_LT(serial.Open("LPT1"), 0);
    unsetenv("LEXIDOME_COM3");
    serial.SetDevicePath("COM1", "/dev/null");  // a device, but no serial line
    EXPECT_LT(serial.Open("COM1"), 0);
    serial.SetDevicePath("COM1", "/tmp");
    EXPECT_LT(serial.Open("COM1"), 0);
}

}  // namespace
