// Modem links: the command dialogue against a test modem on pseudo-terminal
// lines, every final reply, the hang-up, the failures of the port itself,
// and a dial and an answer that connect two links end to end.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "linkparts.h"
#include "linktest.h"
#include "posixserial.h"
#include "testmodem.h"

namespace {

constexpr uint32_t kPollStep = 20;  // fake milliseconds per callback poll

// The callback's side of a test: pumps the modem, moves the fake clock and
// cancels when told.
struct Driver {
    // The link stores a bare pointer to its Driver and calls back during the close as well, so a
    // Driver has to outlive the LinkClose of its link.
    FakeClock* clock = nullptr;
    TestModem* modem = nullptr;
    int polls = 0;
    // Indexed by the operation number, 0 to 4; Drive leaves other numbers uncounted.
    int opPolls[5] = {};
    int cancelOp = -1;     // cancel whenever this operation polls
    int cancelAfter = -1;  // cancel from this many polls on
    int limit = 5000;      // no wait goes on longer than this
    std::function<void(int32_t)> each;
    // Fake times of the first and last hang-up poll; 0 in the first means none has come yet.
    uint32_t hangUpFirst = 0, hangUpLast = 0;
};

// Runs once per poll of the link's waits; a result other than 0 asks the link to cancel. The modem
// and the test's own hook act before the clock moves, so a poll that does nothing else still
// brings a time-out 20 ms nearer.
int32_t Drive(CoreLink*, int32_t op, void* data) {
    auto* d = static_cast<Driver*>(data);
    ++d->polls;
    if (op >= 0 && op < 5) ++d->opPolls[op];
    if (op == kModemOpHangUp) {
        if (!d->hangUpFirst) d->hangUpFirst = d->clock->now;
        d->hangUpLast = d->clock->now;
    }
    if (d->modem) d->modem->Pump();
    if (d->each) d->each(op);
    d->clock->now += kPollStep;
    // Gives the pseudo-terminal time to carry the modem's words across.
    if (d->modem) usleep(250);
    // With the default of 5000 polls a wait is cancelled after 100,000 fake ms, so a dialogue that
    // gets stuck fails its test instead of hanging it.
    if (d->polls > d->limit) return 1;
    if (d->cancelAfter >= 0 && d->polls >= d->cancelAfter) return 1;
    return op == d->cancelOp;
}

// Text that is too long is cut to the field, and text that just fills it leaves no closing zero,
// so a field's size bounds it and not a terminator.
void SetText(char* field, size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size));
}

// Builds a record for COM1 at 9600, eight data bits, no parity, one stop bit. isHost is 1 for the
// side that dials and 0 for the one that answers. The dial command is later put together from
// preDial, dial and postDial, here "ATDT5551234" by default.
CoreLink ModemLink(bool dials, Driver* driver, const std::string& init = "ATZ",
                   const std::string& preDial = "ATDT", const std::string& number = "5551234",
                   const std::string& postDial = "") {
    CoreLink link{};
    link.type = kLinkModem;
    LinkType_Modem& m = link.link.modem;
    m.serial = {0, 3, 0, 0, 1, -1};
    m.isHost = dials ? 1 : 0;
    m.dialAnsCallback = Drive;
    m.dialAnsData = driver;
    SetText(m.initString, sizeof m.initString, init);
    SetText(m.preDial, sizeof m.preDial, preDial);
    SetText(m.dial, sizeof m.dial, number);
    SetText(m.postDial, sizeof m.postDial, postDial);
    return link;
}

// What a full hang-up leaves in the modem's record. The pluses go out without a line end, so ATH0
// follows them directly; ATS0=0 then turns automatic answering off.
const char kHangUp[] = "+++ATH0\r\nATS0=0\r\n";

// ---- The dialogue on a pseudo-terminal line.

class ModemPtyTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        serial.SetDevicePath("COM1", pty.path);
        gPlatform.serial = &serial;
        // The test modem works the master side while the link opens the other side by its path, so
        // both run in this one thread and the modem moves only when it is pumped.
        line = modem.AddLine(pty.master);
        driver.clock = &fake.clock;
        driver.modem = &modem;
    }
    TestModem::Line& Line() { return modem.line(line); }

    TestPty pty;
    PosixSerial serial;
    TestModem modem;
    int line = 0;
    Driver driver;
};

struct DialCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    bool echo;
    std::vector<std::string> replies;  // the modem's replies to the dial
    int gap;                           // pumps between them
    // Counted from the start of the open, initialisation included: 900 polls are 18,000 fake ms.
    int cancelAfter;                   // polls; -1 never
    int32_t result;
    // Whether the open itself has already hung up by the time it returns. A successful dial leaves
    // that to the close.
    bool hangsUp;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const DialCase& c, std::ostream* os) { *os << c.name; }

class ModemDialTest : public ModemPtyTest, public ::testing::WithParamInterface<DialCase> {};

// Each row runs the same dialogue, AT, ATZ and the dial, and differs in what the modem says to the
// last of them. Whatever the result, the link stays in use and has to be closed.
TEST_P(ModemDialTest, TheReplyToTheDialDecides) {
    const DialCase& c = GetParam();
    Line().echo = c.echo;
    Line().dialReplies = c.replies;
    Line().gap = c.gap;
    driver.cancelAfter = c.cancelAfter;
    CoreLink link = ModemLink(true, &driver);
    EXPECT_EQ(LinkOpen(&link), c.result);
    EXPECT_EQ(link.inUse, 1);
    ASSERT_GE(Line().commands.size(), 3u);
    EXPECT_EQ(Line().commands[0], "AT");
    EXPECT_EQ(Line().commands[1], "ATZ");
    EXPECT_EQ(Line().commands[2], "ATDT5551234");
    // Looked at before the close, so a hang-up found here was sent by the open.
    EXPECT_EQ(Line().received.find(kHangUp) != std::string::npos, c.hangsUp) << Line().received;
    // Opening raised DTR only after a second of waiting.
    EXPECT_GE(driver.opPolls[kModemOpInitialise], 1000 / static_cast<int>(kPollStep));
    if (c.result == kLinkOk) {
        EXPECT_TRUE(Line().online);
    }
    EXPECT_EQ(LinkClose(&link), kLinkOk);
    EXPECT_EQ(link.inUse, 0);
    // After the close the hang-up has been sent in each row, either by the failed open or by the
    // close.
    EXPECT_NE(Line().received.rfind(kHangUp), std::string::npos);
}

// A period of the wait is 2,000 ms, 100 polls; a gap of 120 pumps puts each
// reply into a period of its own.
INSTANTIATE_TEST_SUITE_P(
    Replies, ModemDialTest,
    ::testing::Values(
        DialCase{"ConnectWithEcho", true, {"\r\nCONNECT 9600\r\n"}, 10, -1, kLinkOk, false},
        DialCase{"ConnectWithoutEcho", false, {"\r\nCONNECT 9600\r\n"}, 10, -1, kLinkOk, false},
        DialCase{"RingAndStrayOkWaitOn",
                 true,
                 {"\r\nRING\r\n", "\r\nOK\r\n", "\r\nCONNECT\r\n"},
                 120,
                 -1,
                 kLinkOk,
                 false},
        DialCase{"OkBeforeConnectInOneReply",
                 true,
                 {"\r\nOK\r\n\r\nCONNECT 2400\r\n"},
                 10,
                 -1,
                 kLinkOk,
                 false},
        // The first keyword in table order wins and drops what came before.
        DialCase{"ConnectBeforeOkIsDropped",
                 true,
                 {"\r\nCONNECT\r\n\r\nOK\r\n"},
                 10,
                 900,
                 kLinkModemCancelled,
                 true},
        DialCase{"NoCarrier", true, {"\r\nNO CARRIER\r\n"}, 10, -1, kLinkModemNoCarrier, true},
        DialCase{"Error", false, {"\r\nERROR\r\n"}, 10, -1, kLinkModemError, true},
        DialCase{"BusyAfterRing", true, {"\r\nRING\r\n", "\r\nBUSY\r\n"}, 120, -1, kLinkModemBusy, true},
        DialCase{"NoAnswer", true, {"\r\nNO ANSWER\r\n"}, 10, -1, kLinkModemNoAnswer, true},
        DialCase{"NoDialTone", true, {"\r\nNO DIAL TONE\r\n"}, 10, -1, kLinkModemNoDialTone, true},
        DialCase{"Silence", true, {}, 10, 900, kLinkModemCancelled, true},
        DialCase{"ReplyBeyond512Bytes",
                 true,
                 {std::string(600, 'x')},
                 120,
                 -1,
                 kLinkModemReplyTooLong,
                 true}),
    [](const ::testing::TestParamInfo<DialCase>& info) { return std::string(info.param.name); });

// The replies to AT and to the initialisation must be OK with no text before it. The commands
// column shows how far the dialogue came: 1 stops after AT, 2 after the initialisation, 3 reaches
// the dial.
TEST_F(ModemPtyTest, TheFirstRepliesMustSayOk) {
    struct Case {
        const char* name;
        std::function<void(TestModem::Line&)> setUp;
        std::string init;
        int32_t result;
        size_t commands;
    } cases[] = {
        {"silent modem", [](TestModem::Line& l) { l.silent = true; }, "ATZ", kLinkModemUnexpected, 0},
        {"leading text",
         [](TestModem::Line& l) {
             l.echo = false;
             l.okReply = "hello\r\nOK\r\n";
         },
         "ATZ", kLinkModemUnexpected, 1},
        {"ERROR to AT", [](TestModem::Line& l) { l.okReply = "\r\nERROR\r\n"; }, "ATZ",
         kLinkModemUnexpected, 1},
        {"empty initialisation unanswered", [](TestModem::Line&) {}, "", kLinkModemUnexpected, 2},
        {"empty initialisation answered",
         [](TestModem::Line& l) {
             l.okOnEmptyLine = true;
             l.dialReplies = {"\r\nCONNECT\r\n"};
         },
         "", kLinkOk, 3},
    };
    for (Case& c : cases) {
        // Each row gets its own line, modem and driver, so that no unread reply or counter passes
        // from one row to the next.
        TestPty p;
        serial.SetDevicePath("COM1", p.path);
        TestModem m;
        int i = m.AddLine(p.master);
        c.setUp(m.line(i));
        Driver d;
        d.clock = &fake.clock;
        d.modem = &m;
        CoreLink link = ModemLink(true, &d, c.init);
        EXPECT_EQ(LinkOpen(&link), c.result) << c.name;
        // The count in the silent row is not compared.
        if (!m.line(i).silent) {
            EXPECT_EQ(m.line(i).commands.size(), c.commands) << c.name;
        }
        if (c.init.empty()) {
            // An empty initialisation string is still sent, as a bare line end after AT, and the
            // modem's answer to it is awaited like any other.
            EXPECT_NE(m.line(i).received.find("AT\r\n\r\n"), std::string::npos) << c.name;
        }
        EXPECT_EQ(LinkClose(&link), kLinkOk) << c.name;
    }
}

TEST_F(ModemPtyTest, ADialCommandLongerThanAModemTakesIsNotSent) {
    Line().dialReplies = {"\r\nCONNECT\r\n"};
    // 4 + 128 + 127 = 259 characters, more than kModemCommandMax. The open gets through AT and
    // ATZ, then gives up without sending a part of the dial command.
    CoreLink link = ModemLink(true, &driver, "ATZ", "ATDT", std::string(128, '5'),
                              std::string(127, ','));
    EXPECT_EQ(LinkOpen(&link), kLinkModemUnexpected);
    EXPECT_EQ(Line().commands.size(), 2u);
    EXPECT_EQ(Line().received.find("ATDT"), std::string::npos);
    EXPECT_EQ(LinkClose(&link), kLinkOk);
    // The longest command a modem takes still goes out.
    TestPty p;
    serial.SetDevicePath("COM1", p.path);
    TestModem m;
    int i = m.AddLine(p.master);
    m.line(i).dialReplies = {"\r\nCONNECT\r\n"};
    Driver d;
    d.clock = &fake.clock;
    d.modem = &m;
    // The comma count is chosen to hit the limit exactly: 4 for ATDT, 128 digits and
    // kModemCommandMax less 132 commas add up to kModemCommandMax.
    CoreLink longest = ModemLink(true, &d, "AT" + std::string(126, 'Z'), "ATDT", std::string(128, '5'),
                                 std::string(kModemCommandMax - 132, ','));
    EXPECT_EQ(LinkOpen(&longest), kLinkOk);
    ASSERT_EQ(m.line(i).commands.size(), 3u);
    EXPECT_EQ(m.line(i).commands[2].size(), static_cast<size_t>(kModemCommandMax));
    EXPECT_EQ(LinkClose(&longest), kLinkOk);
}

TEST_F(ModemPtyTest, TheHangUpRunsItsCourseWhateverTheCallbackSays) {
    Line().dialReplies = {"\r\nCONNECT\r\n"};
    CoreLink link = ModemLink(true, &driver);
    ASSERT_EQ(LinkOpen(&link), kLinkOk);
    // Data mode: a lone plus is data, three are the escape.
    int32_t n = 3;
    EXPECT_EQ(LinkWriteData(&link, reinterpret_cast<const uint8_t*>("a+b"), &n), kLinkOk);
    // From here Drive asks for a cancel at each hang-up poll. The close has to ignore that, since
    // a hang-up broken off halfway could leave the call standing.
    driver.cancelOp = kModemOpHangUp;
    uint32_t start = fake.clock.now;
    EXPECT_EQ(LinkClose(&link), kLinkOk);
    EXPECT_EQ(link.inUse, 0);
    // Four pauses of a second: before and after the escape, after each command.
    EXPECT_GE(fake.clock.now - start, 4000u);
    // Four pauses of 1000 ms are 200 polls of 20 ms, and from the first poll to the last there are
    // 199 steps, 3980 ms.
    EXPECT_GE(driver.hangUpLast - driver.hangUpFirst, 3980u);
    EXPECT_EQ(Line().escapes, 1);
    std::string sent = Line().received;
    EXPECT_EQ(sent.substr(sent.size() - std::strlen(kHangUp)), kHangUp);
    // A line end right after the pluses would show that they were sent as a command and not as the
    // escape.
    EXPECT_EQ(sent.find("+++\r"), std::string::npos);
    // Closed twice: nothing more is sent, no second hang-up.
    size_t before = sent.size();
    EXPECT_EQ(LinkClose(&link), kLinkOk);
    // Lets the modem take in whatever the second close might have written before the sizes are
    // compared.
    modem.Pump();
    EXPECT_EQ(Line().received.size(), before);
}

TEST_F(ModemPtyTest, ACancelEndsEachStepOfTheDialogue) {
    struct Case {
        int op;
        bool hangsUp;
    } cases[] = {{kModemOpInitialise, false}, {kModemOpDial, false}, {kModemOpConnect, true}};
    // A cancel during initialisation or dialling ends the open without a hang-up; once the link is
    // waiting for the connection, the open hangs up before it returns.
    for (const Case& c : cases) {
        TestPty p;
        serial.SetDevicePath("COM1", p.path);
        TestModem m;
        int i = m.AddLine(p.master);
        Driver d;
        d.clock = &fake.clock;
        d.modem = &m;
        d.cancelOp = c.op;
        CoreLink link = ModemLink(true, &d);
        EXPECT_EQ(LinkOpen(&link), kLinkModemCancelled) << c.op;
        // One poll shows that the cancel took effect at once and the step did not go on polling.
        EXPECT_EQ(d.opPolls[c.op], 1) << c.op;
        EXPECT_EQ(m.line(i).received.find(kHangUp) != std::string::npos, c.hangsUp) << c.op;
        d.cancelOp = -1;
        EXPECT_EQ(LinkClose(&link), kLinkOk);
    }
}

// Answering: the link waits for a call that the test places from a second
// line of the same modem, then both ends carry bytes through it.
TEST_F(ModemPtyTest, AnAnswerTakesTheCallAndCarriesBytes) {
    TestPty caller;
    // Without O_NONBLOCK the read further down would block while nothing has come, and the modem,
    // pumped from the same loop, could not bring anything.
    fcntl(caller.slave, F_SETFL, fcntl(caller.slave, F_GETFL) | O_NONBLOCK);
    int callerLine = modem.AddLine(caller.master);
    modem.line(callerLine).echo = false;
    bool dialled = false;
    driver.each = [&](int32_t op) {
        // Places the call once, at the 151st poll of the answer step, so the link has waited more
        // than 3,000 fake ms before the phone rings.
        if (op == kModemOpAnswer && !dialled && driver.opPolls[kModemOpAnswer] > 150) {
            dialled = true;
            EXPECT_EQ(write(caller.slave, "ATDT7\r", 6), 6);
        }
    };
    CoreLink link = ModemLink(false, &driver);
    ASSERT_EQ(LinkOpen(&link), kLinkOk);
    // The link sets the modem to pick up by itself and sends no further command when the call
    // comes in.
    EXPECT_EQ(Line().commands.back(), "ATS0=1");
    EXPECT_TRUE(Line().online);
    int32_t n = 5;
    EXPECT_EQ(LinkWriteData(&link, reinterpret_cast<const uint8_t*>("hello"), &n), kLinkOk);
    std::string heard;
    char buf[64];
    // The caller's side also hears the modem's own words, so the text is searched for and not
    // compared as a whole.
    for (int i = 0; i < 500 && heard.find("hello") == std::string::npos; ++i) {
        modem.Pump();
        ssize_t r = read(caller.slave, buf, sizeof buf);
        if (r > 0) heard.append(buf, static_cast<size_t>(r));
        usleep(500);
    }
    EXPECT_NE(heard.find("hello"), std::string::npos) << heard;
    EXPECT_EQ(write(caller.slave, "world", 5), 5);
    int32_t amount = 0;
    for (int i = 0; i < 500 && amount < 5; ++i) {
        modem.Pump();
        usleep(500);
        ASSERT_EQ(LinkAmtInReadBuff(&link, &amount), kLinkOk);
    }
    uint8_t got[5];
    n = 5;
    ASSERT_EQ(LinkReadData(&link, got, &n), kLinkOk);
    // Being the first five bytes, they also show that the open had used up the modem's connect
    // reply and left none of it in the receive buffer.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(got), 5), "world");
    EXPECT_EQ(LinkClose(&link), kLinkOk);
}

// ---- Failures of the port itself, on the fake device.

class ModemFakeTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        driver.clock = &fake.clock;
        // Answers every command at once with OK, the dial with CONNECT.
        driver.each = [this](int32_t) {
            FakeSerial::Device& d = dev();
            // Looks at just what was written since the last poll, so a command is answered once.
            // The dial is tested for first because it carries a line end too and would otherwise
            // get OK.
            if (d.output.size() > seen) {
                std::string more = d.output.substr(seen);
                seen = d.output.size();
                if (more.find("ATDT") != std::string::npos)
                    d.input += "\r\nCONNECT\r\n";
                else if (more.find("\r\n") != std::string::npos)
                    d.input += "\r\nOK\r\n";
            }
        };
    }
    FakeSerial::Device& dev() { return fake.serial.devices["COM1"]; }
    Driver driver;
    size_t seen = 0;
};

TEST_F(ModemFakeTest, PortFailuresGiveTheirCodes) {
    struct Case {
        const char* name;
        std::function<void(FakeSerial::Device&)> breakIt;
        int32_t result;
    } cases[] = {
        {"works", [](FakeSerial::Device&) {}, kLinkOk},
        {"DTR", [](FakeSerial::Device& d) { d.failDtr = true; }, kLinkSetupFailed},
        {"write", [](FakeSerial::Device& d) { d.failWrite = true; }, kLinkWriteFailed},
        {"read", [](FakeSerial::Device& d) { d.failRead = true; }, kLinkModemReadFailed},
    };
    for (Case& c : cases) {
        fake.serial.devices.clear();
        // Has to go back to 0 together with the device: its new output starts empty, and with the
        // old count the first commands would get no reply.
        seen = 0;
        c.breakIt(dev());
        CoreLink link = ModemLink(true, &driver);
        EXPECT_EQ(LinkOpen(&link), c.result) << c.name;
        EXPECT_EQ(link.inUse, 1) << c.name;
        // The result is not checked, as the port is still broken in three of the rows. What counts
        // is that the record and the device end up closed with DTR down.
        LinkClose(&link);
        EXPECT_EQ(link.inUse, 0) << c.name;
        EXPECT_FALSE(dev().open) << c.name;
        EXPECT_FALSE(dev().dtr) << c.name;
    }
}

TEST_F(ModemFakeTest, DtrThatCannotBeRaisedForTheDialogue) {
    dev();
    CoreLink link = ModemLink(true, &driver);
    ASSERT_EQ(LinkOpen(&link), kLinkOk);
    // Raising DTR is the dialogue's first step.
    dev().failDtr = true;
    EXPECT_EQ(sLMO_Dial(&link), kLinkModemDtrFailed);
    dev().failDtr = false;
    EXPECT_EQ(LinkClose(&link), kLinkOk);
}

// The analyser works in place. It removes the text up to the end of the keyword's line and keeps
// the rest: "CONNECT 9600" and its line end go, "more" stays. Without a keyword the reply is left
// whole, as "garbage" shows, so later bytes can still be added to it.
TEST(ModemReplies, TheFirstKeywordInTableOrderIsTaken) {
    struct Case {
        const char* reply;
        int32_t answer;
        const char* rest;
    } cases[] = {
        {"", kModemReplyNone, ""},
        {"garbage", kModemReplyNone, "garbage"},
        {"OK\r\n", kModemReplyOk, ""},
        {"CONNECT 9600\r\nmore", kModemReplyConnect, "more"},
        {"RING\r\n\r\nRING\r\n", kModemReplyRing, "\r\nRING\r\n"},
        {"CONNECT\r\nOK\r\nrest", kModemReplyOk, "rest"},
        {"OK\r\nCONNECT\r\n", kModemReplyOk, "CONNECT\r\n"},
        {"NO CARRIER", kModemReplyNoCarrier, ""},
        {"\r\nNO DIAL TONE\r\n", kModemReplyNoDialTone, ""},
        {"BUSY\r\n", kModemReplyBusy, ""},
        {"NO ANSWER\r\n", kModemReplyNoAnswer, ""},
        {"ERROR\r\n", kModemReplyError, ""},
    };
    for (const Case& c : cases) {
        // A copy in a writable buffer, since the analyser shortens the text it is given.
        char reply[kModemReplySize + 1];
        std::strcpy(reply, c.reply);
        int32_t length = static_cast<int32_t>(std::strlen(reply));
        EXPECT_EQ(sLMO_AnalyzeResponse(reply, &length), c.answer) << c.reply;
        EXPECT_STREQ(reply, c.rest) << c.reply;
        EXPECT_EQ(length, static_cast<int32_t>(std::strlen(c.rest)));
    }
}

// ---- Two links joined by the modem: the answering one in a child process
// (the serial receive buffer is one per program), the dialling one here.

TEST_F(LinkTest, ADialAndAnAnswerConnectTwoLinks) {
    TestPty a, b;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // A failed expectation in the child would not reach the parent's report, so the child tells
    // its result by exit code: 10 open, 11 amount, 12 read, 13 write, 14 no full stop received.
    if (child == 0) {
        // Answers, takes what comes up to a '.', sends it back in <>, hangs up.
        PosixSerial s;
        s.SetDevicePath("COM1", b.path);
        gPlatform.serial = &s;
        Driver d;
        d.clock = &fake.clock;
        // The modem lives in the parent, so this driver has none and Drive does not sleep. The nap
        // here gives the parent time to pump.
        d.each = [](int32_t) { usleep(250); };
        // The child's wait lasts until the parent has dialled through. 5000 polls of 250
        // microseconds could be over in little more than a second; 200,000 allow at least fifty.
        d.limit = 200000;
        CoreLink link = ModemLink(false, &d);
        int code = LinkOpen(&link) == kLinkOk ? 0 : 10;
        std::string got;
        for (int i = 0; code == 0 && i < 20000 && got.find('.') == std::string::npos; ++i) {
            int32_t amount = 0;
            if (LinkAmtInReadBuff(&link, &amount) != kLinkOk) code = 11;
            if (amount == 0) {
                usleep(500);
                continue;
            }
            std::string chunk(static_cast<size_t>(amount), '\0');
            if (LinkReadData(&link, reinterpret_cast<uint8_t*>(chunk.data()), &amount) != kLinkOk)
                code = 12;
            got += chunk;
        }
        if (got.find('.') == std::string::npos && code == 0) code = 14;
        std::string reply = "<" + got + ">";
        int32_t n = static_cast<int32_t>(reply.size());
        if (code == 0 &&
            LinkWriteData(&link, reinterpret_cast<const uint8_t*>(reply.data()), &n) != kLinkOk)
            code = 13;
        LinkClose(&link);
        // Leaves without running the destructors and the test framework's closing work, which
        // belong to the parent.
        _exit(code);
    }
    TestModem modem;
    int la = modem.AddLine(a.master);
    int lb = modem.AddLine(b.master);
    // The answering side has told the modem to take calls.
    for (int i = 0; i < 20000 && modem.line(lb).s0 == 0; ++i) {
        modem.Pump();
        usleep(250);
    }
    EXPECT_EQ(modem.line(lb).s0, 1);

    PosixSerial s;
    s.SetDevicePath("COM1", a.path);
    gPlatform.serial = &s;
    Driver d;
    d.clock = &fake.clock;
    d.modem = &modem;
    CoreLink link = ModemLink(true, &d);
    int32_t opened = LinkOpen(&link);
    EXPECT_EQ(opened, kLinkOk);
    std::string echoed;
    // A failed open skips the exchange but still goes on to the code below that collects the
    // child.
    if (opened == kLinkOk) {
        int32_t n = 6;
        EXPECT_EQ(LinkWriteData(&link, reinterpret_cast<const uint8_t*>("hello."), &n), kLinkOk);
        for (int i = 0; i < 20000 && echoed.find('>') == std::string::npos; ++i) {
            modem.Pump();
            usleep(250);
            int32_t amount = 0;
            ASSERT_EQ(LinkAmtInReadBuff(&link, &amount), kLinkOk);
            if (amount == 0) continue;
            std::string chunk(static_cast<size_t>(amount), '\0');
            ASSERT_EQ(LinkReadData(&link, reinterpret_cast<uint8_t*>(chunk.data()), &amount), kLinkOk);
            echoed += chunk;
        }
    }
    // An exact match, so none of the modem's own words slipped into the data on either side.
    EXPECT_EQ(echoed, "<hello.>");
    // Both hang up; the modem keeps carrying while the child finishes.
    EXPECT_EQ(LinkClose(&link), kLinkOk);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 40000 && done == 0; ++i) {
        modem.Pump();
        usleep(250);
        // WNOHANG keeps the loop turning: the child may still be hanging up, and the modem must be
        // pumped while it does.
        done = waitpid(child, &status, WNOHANG);
    }
    if (done == 0) {
        kill(child, SIGKILL);
        // A killed child still has to be waited for, or it would stay behind as a zombie.
        waitpid(child, &status, 0);
        ADD_FAILURE() << "the answering side did not finish";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The dialler hangs up with the escape and ATH0 whether or not the
    // answering side dropped the call first (then its pluses arrive offline).
    const std::string& sent = modem.line(la).received;
    size_t escape = sent.rfind("+++");
    ASSERT_NE(escape, std::string::npos) << sent;
    EXPECT_NE(sent.find("ATH0", escape), std::string::npos) << sent;
    EXPECT_FALSE(modem.line(la).online);
    EXPECT_FALSE(modem.line(lb).online);
}

}  // namespace
