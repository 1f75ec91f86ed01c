// The communication progress box and the host's set-up around it, over a
// small interface sprite file, the fake font and scripted input.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lxdsrc/lxdcomdlg.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhost.h"
#include "lxdsrc/lxdlink.h"
#include "lxdsrc/lxdwire.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/public.h"
#include "uitest.h"

namespace {

// Corners are left, top, right, bottom. Both text areas are 280 wide (180 to 460), the figure
// behind the centring sums in the first test, and both buttons lie inside the box.
constexpr Rect kBox{170, 180, 470, 290};
constexpr Rect kAbort{340, 250, 400, 270};
constexpr Rect kOk{240, 250, 300, 270};
constexpr Rect kUpper{180, 190, 460, 210};
constexpr Rect kLower{180, 215, 460, 235};
// Each picture is filled with one colour, so a single work port pixel tells which picture was
// drawn there last.
constexpr uint8_t kBoxColour = 71, kOkCover = 77, kAbortCover = 74;

// The wait callbacks are lambdas without captures and the far-end objects are local structs, so
// neither can reach the fixture; they move the fake clock through this pointer. It is set in SetUp
// and null again after TearDown.
FakeClock* gClock = nullptr;

// Builds the interface sprites the box needs, places its rectangles by hand and starts the clock
// at zero. A test then scripts input or swaps the event source, runs the real box or set-up code,
// and judges it by the texts drawn, the work port's pixels and the fields of gLexidome.
class ComDialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Indices 0 to 170 keep a 2 by 2 placeholder away from the box; only 171 to 179 are the
        // box's own pictures. The vector's size must match numIFaceSprites below.
        std::vector<TestPicture> pics(180, TestPicture{{600, 460, 602, 462}, 1});
        pics[171] = {kBox, kBoxColour};
        pics[172] = {kAbort, 72};
        pics[173] = {kAbort, 73};
        pics[174] = {kAbort, kAbortCover};
        pics[175] = {kOk, 75};
        pics[176] = {kOk, 76};
        pics[177] = {kOk, kOkCover};
        pics[178] = {kUpper, 78};
        pics[179] = {kLower, 79};
        PutSpriteFile("iface.spr", pics);
        ASSERT_EQ(LoadADialog("iface.spr", 1, &gLexidome.iFaceSprites), 1);
        gLexidome.numIFaceSprites = 180;
        LxdComDialog& d = gLexidome.comDialog;
        d.frameRect = kBox;
        d.okRect = kOk;
        d.abortRect = kAbort;
        // With this at 1 the upper line is drawn. Blinking changes it during a wait, and the tests
        // expect it back at 1 when the wait returns.
        d.showTopMessage = 1;
        // The fake font draws any font; the box only needs one to be there.
        gLexidome.text1Entry12 = reinterpret_cast<AFont*>(&fontStandIn);
        // Starting from zero makes the pass times in the blink test exact.
        fake.clock.now = 0;
        gClock = &fake.clock;
        LxdCom_BindChannels();
    }
    void TearDown() override {
        // Links a test left open, even after a failed set-up, are closed before the base class
        // takes its fakes down.
        CloseConnections();
        gClock = nullptr;
        UiTest::TearDown();
    }

    int fontStandIn = 0;
    // The texts drawn so far whose text is s.
    static int Drawn(const std::string& s) {
        // Counts whole, exact matches since the list was last cleared, so a test that wants an
        // exact number clears DrawnTexts() first.
        int n = 0;
        for (const DrawnText& t : DrawnTexts()) n += t.text == s ? 1 : 0;
        return n;
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> v;
        for (const DrawnText& t : DrawnTexts()) v.push_back(t.text);
        return v;
    }
};

TEST_F(ComDialogTest, TheLinesAreCentredAndInactiveButtonsCovered) {
    struct Case {
        int32_t ok, abort;
        uint8_t okPixel, abortPixel;
    } cases[] = {
        // An active button is the box's own picture of it.
        {1, 1, kBoxColour, kBoxColour},
        {1, 0, kBoxColour, kAbortCover},
        {0, 1, kOkCover, kBoxColour},
        {0, 0, kOkCover, kAbortCover},
    };
    for (const Case& c : cases) {
        DrawnTexts().clear();
        // "Play Again ?" is 68 wide: (280 - 68) / 2; "WWW" 30: (280 - 30) / 2.
        SetComDialog("Play Again ?", "WWW", c.ok, c.abort, 0);
        DrawComDialog(0);
        ASSERT_EQ(DrawnTexts().size(), 2u);
        EXPECT_EQ(DrawnTexts()[0].text, "Play Again ?");
        EXPECT_EQ(DrawnTexts()[0].x, 180 + 106);
        // The text starts 4 below the top of its area: 190 + 4 here and 215 + 4 for the lower
        // line.
        EXPECT_EQ(DrawnTexts()[0].y, 194);
        EXPECT_EQ(DrawnTexts()[1].x, 180 + 125);
        EXPECT_EQ(DrawnTexts()[1].y, 219);
        // One pixel inside the corner is enough: it holds the box's colour when no cover was drawn
        // and the cover's colour when the button is inactive.
        EXPECT_EQ(WorkPixel(kOk.left + 1, kOk.top + 1), c.okPixel);
        EXPECT_EQ(WorkPixel(kAbort.left + 1, kAbort.top + 1), c.abortPixel);
    }
    // A line wider than its area starts left of it (rounded toward minus infinity).
    DrawnTexts().clear();
    // 47 letters of 6 make 282, so the offset is (280 - 282) / 2 = -1 and the line starts at 180 -
    // 1 = 179. The empty lower line draws no text, which leaves one entry.
    SetComDialog(std::string(47, 'a').c_str(), "", 0, 0, 0);  // 282 wide: -1
    DrawComDialog(0);
    ASSERT_EQ(DrawnTexts().size(), 1u);
    EXPECT_EQ(DrawnTexts()[0].x, 179);
}

// Enter and a click on OK give 1, Escape and a click on Abort give 2, and a single pass that ends
// nothing gives 0. Input for an inactive button is swallowed and a looping box waits on. A click
// counts only if the button is also released inside it.
TEST_F(ComDialogTest, KeysAndButtonsEndTheBoxOnlyWhenActive) {
    struct Case {
        const char* name;
        int32_t ok, abort, loop;
        std::vector<PlEvent> script;
        int32_t result;
    } cases[] = {
        {"Enter", 1, 1, 1, {CharEv(13)}, 1},
        {"Escape", 1, 1, 1, {CharEv(27)}, 2},
        {"Enter while OK is off, then Escape", 0, 1, 1, {CharEv(13), CharEv(27)}, 2},
        {"Escape while Abort is off, then Enter", 1, 0, 1, {CharEv(27), CharEv(13)}, 1},
        {"one pass, Escape", 0, 1, 0, {CharEv(27)}, 2},
        {"one pass, Escape while Abort is off", 1, 0, 0, {CharEv(27)}, 0},
        {"one pass, nothing", 1, 1, 0, {}, 0},
        {"OK clicked", 1, 1, 1, {Move(250, 260), Down(250, 260), Up(250, 260)}, 1},
        {"Abort clicked", 1, 1, 1, {Move(350, 260), Down(350, 260), Up(350, 260)}, 2},
        {"Abort clicked while off, then OK",
         1,
         0,
         1,
         {Move(350, 260), Down(350, 260), Up(350, 260), Move(250, 260), Down(250, 260), Up(250, 260)},
         1},
        {"OK released outside, then Escape",
         1,
         1,
         1,
         {Move(250, 260), Down(250, 260), Move(10, 10), Up(10, 10), CharEv(27)},
         2},
    };
    for (const Case& c : cases) {
        events.queue.assign(c.script.begin(), c.script.end());
        events.idlePolls = 0;
        SetComDialog("Looking For Remote", "", c.ok, c.abort, 0);
        EXPECT_EQ(WaitComDialog(c.loop, 1, nullptr), c.result) << c.name;
        // The flag marks a wait in progress and must be clear on each way out, the single pass
        // that returns 0 included.
        EXPECT_EQ(gLexidome.comDialog.inWaitComDialog, 0) << c.name;
        EXPECT_EQ(gLexidome.comDialog.showTopMessage, 1) << c.name;
    }
}

TEST_F(ComDialogTest, APassDropsAPendingKeyAndDrawsNothingWhenNothingHappened) {
    SetComDialog("Looking For Remote", "", 1, 1, 0);
    // Enter is already pending when the wait starts. Since OK is active, it would give 1 if it
    // were still there; the 0 shows that the wait drops it first.
    gKeyPressed = 13;
    // The second argument asks for a drawing on entry. With 0 there, and nothing happening in the
    // pass, no text is drawn at all.
    EXPECT_EQ(WaitComDialog(0, 0, nullptr), 0);
    EXPECT_TRUE(DrawnTexts().empty());
}

TEST_F(ComDialogTest, CallbackResultsAndTheirPrecedenceOverAnUnrelatedKey) {
    // Static, because a lambda that captures nothing can still use them and can be passed as a
    // plain function.
    static int calls;
    static int32_t answer;
    // The first two passes answer 0, which means go on; the third gives the answer under test.
    auto cb = [] { return ++calls == 3 ? answer : 0; };
    struct Case {
        // A callback's 1 ends the box with 1, while its 2 comes out as 3, which keeps it apart
        // from the 2 that Escape gives.
        int32_t answer, result;
    } cases[] = {{1, 1}, {2, 3}};
    for (const Case& c : cases) {
        calls = 0;
        answer = c.answer;
        // The third pass brings a key that does not end the box.
        events.queue.assign({CharEv('x'), CharEv('x'), CharEv('x')});
        SetComDialog("Waiting For Game Data", "", 0, 1, 0);
        EXPECT_EQ(WaitComDialog(1, 1, cb), c.result);
        EXPECT_EQ(calls, 3);
    }
    // 3 redraws the box and goes on.
    calls = 0;
    answer = 3;
    // The box set up by the last case is still in place, with only Abort active. After the third
    // pass's redraw the Escape ends it with 2.
    events.queue.assign({CharEv('x'), CharEv('x'), CharEv('x'), CharEv(27)});
    DrawnTexts().clear();
    // No drawing on entry is asked for, so the two counted below are the redraw and the closing
    // one.
    EXPECT_EQ(WaitComDialog(1, 0, cb), 2);
    EXPECT_EQ(Drawn("Waiting For Game Data"), 2);  // the callback's redraw and the last one
}

TEST_F(ComDialogTest, ALoopingBoxWithoutAWayOutNeverEnds) {
    SetComDialog("Opening Link", "", 0, 0, 0);
    events.queue.assign({CharEv(13), CharEv(27)});
    // With neither button active and no callback, both keys are ignored and nothing can end the
    // loop; the fake input throws once its script is used up.
    EXPECT_THROW(WaitComDialog(1, 1, nullptr), ScriptRanOut);
    // The exception leaves through WaitComDialog, so the test clears the flag itself.
    gLexidome.comDialog.inWaitComDialog = 0;
}

TEST_F(ComDialogTest, TheUpperLineBlinksEveryHalfSecondOnlyWithBlink) {
    static int passes;
    auto cb = [] {
        gClock->now += 100;  // each pass 100 ms
        // The twentieth pass ends the wait as if OK had been chosen.
        return ++passes == 20 ? 1 : 0;
    };
    for (int32_t blink : {0, 1}) {
        passes = 0;
        DrawnTexts().clear();
        SetComDialog("Play Again ?", "lower", 1, 1, blink);
        EXPECT_EQ(WaitComDialog(1, 1, cb), 1);
        const int lower = Drawn("lower"), upper = Drawn("Play Again ?");
        if (blink == 0) {
            EXPECT_EQ(lower, 2);  // first and last drawing
            EXPECT_EQ(upper, 2);
        } else {
            // Passes at 0, 100, ... 1900 ms: toggles at 500, 1000 and 1500
            // (off, on, off); the last drawing keeps the blink state.
            EXPECT_EQ(lower, 2 + 3);
            // The upper line appears on entry and at 1000 ms. The drawings at 500 and 1500 ms and
            // the closing one find it switched off.
            EXPECT_EQ(upper, 1 + 1);
        }
        // The blink ended with the line switched off, yet the flag is back at 1, so the next box
        // starts with its upper line showing.
        EXPECT_EQ(gLexidome.comDialog.showTopMessage, 1);
    }
}

// ---------------------------------------------------------------------------
// The host's set-up.

LexidomeGameInfo TwoSeats(int8_t type1, int8_t location1, int8_t type0 = 1, int8_t location0 = 0) {
    // Seat 1's values come first and seat 0 defaults to a human at this computer. Type 1 is a
    // human and 2 is Kivra; location 0 is this computer, 1 a serial port or modem, 2 IPX and 3
    // TCP/IP. The remaining fields start at zero.
    LexidomeGameInfo info{};
    info.numPlayers = 2;
    info.players[0].playerType = type0;
    info.players[0].playerLocation = location0;
    info.players[1].playerType = type1;
    info.players[1].playerLocation = location1;
    return info;
}

TEST_F(ComDialogTest, LocalSeatsConnectAtOnceAndShowNoBox) {
    LexidomeGameInfo info = TwoSeats(2, 0);  // a human and Kivra
    EXPECT_EQ(EstablishConnections(&info), 1);
    EXPECT_EQ(gLexidome.hostPlayer, 0);
    EXPECT_EQ(gLexidome.hasConnections, 0);
    // EstablishConnections is called directly here, so the test sets the number of seats the next
    // call works with.
    gLexidome.numPlayers = 2;
    EXPECT_EQ(SendGameStateToPlayers(), 1);
    EXPECT_TRUE(DrawnTexts().empty());
    // The first human at this computer hosts, ahead of an earlier Kivra.
    info = TwoSeats(1, 0, 2, 0);
    // Seat 0 is Kivra and seat 1 the human, so the host seat is 1 although seat 0 is local too.
    EXPECT_EQ(EstablishConnections(&info), 1);
    EXPECT_EQ(gLexidome.hostPlayer, 1);
}

TEST_F(ComDialogTest, ARemoteSeatWhoseLinkCannotOpenFailsTheSetUp) {
    struct Case {
        int8_t location;
        uint16_t directConnect;
        const char* box;
    } cases[] = {
        // No serial port exists; the sockets refuse to listen (error 5).
        {1, 1, "Error: Serial Port Cannot Be Opened"},
        {1, 0, "Error: Serial Port Cannot Be Opened"},
        {2, 0, "Connection Failed (5)"},
        {3, 0, "Connection Failed (5)"},
    };
    // Makes each listening attempt fail, for IPX and TCP/IP alike; the 5 in the box texts is the
    // error it leaves.
    fake.sockets.fail["Listen"] = true;
    for (const Case& c : cases) {
        gGameOptions.modemOptions.directConnect = c.directConnect;
        // Emptied for each case, so the text checked below was written by this set-up and not by
        // the one before.
        gLexidome.messageArea[0] = '\0';
        DrawnTexts().clear();
        LexidomeGameInfo info = TwoSeats(1, c.location);
        events.queue.assign({CharEv(27), CharEv(13)});  // Escape does nothing: OK only
        EXPECT_EQ(EstablishConnections(&info), 0) << c.box;
        EXPECT_GE(Drawn(c.box), 1) << c.box;
        // An empty queue shows that the box passed over Escape and waited for Enter.
        EXPECT_TRUE(events.queue.empty()) << c.box;
        EXPECT_STREQ(gLexidome.messageArea, "Connection Failed") << c.box;
        EXPECT_EQ(gLexidome.hasConnections, 0);
    }
    // All seats remote: no host seat, nothing opened, no box.
    DrawnTexts().clear();
    // Seat 0 is on IPX and seat 1 on TCP/IP, which leaves nobody at this computer to host.
    LexidomeGameInfo info = TwoSeats(1, 3, 1, 2);
    EXPECT_EQ(EstablishConnections(&info), 0);
    EXPECT_EQ(gLexidome.hostPlayer, -1);
    EXPECT_TRUE(DrawnTexts().empty());
    EXPECT_STREQ(gLexidome.messageArea, "Connection Failed");
}

// Needs no fixture, because ComModemFailure only turns a link result into a text. A cancelled
// call, a busy line and a missing dial tone share one message, no reply and a general error share
// another, and a port that will not open has its own.
TEST(ComModemFailure, AModemThatCannotConnectSaysWhetherTheCallEndedOrNeverWorked) {
    const struct {
        int32_t result;
        const char* box;
    } cases[] = {
        {kLinkModemCancelled, "Error: User Cancelled Connection"},
        {kLinkModemBusy, "Error: User Cancelled Connection"},
        {kLinkModemNoDialTone, "Error: User Cancelled Connection"},
        {kLinkModemNoReply, "Error: Cannot Establish Player Connection"},
        {kLinkModemError, "Error: Cannot Establish Player Connection"},
        {kLinkOpenFailed, "Error: Serial Port Cannot Be Opened"},
    };
    for (const auto& c : cases) EXPECT_STREQ(ComModemFailure(c.result), c.box) << c.result;
}

TEST_F(ComDialogTest, EscapeWhileLookingForRemoteShowsTheSocketError) {
    LexidomeGameInfo info = TwoSeats(1, 3);
    gGameOptions.internetOptions.portNum = 3000;
    // Nobody joins: the search goes on until Escape.
    events.queue.assign({CharEv('x'), CharEv('x'), CharEv(27), CharEv(13)});
    EXPECT_EQ(EstablishConnections(&info), 0);
    EXPECT_GE(Drawn("Looking For Remote"), 1);
    // The number is taken from the link layer after the call, since the box must quote whatever
    // error was left there; it only has to be non-zero.
    const std::string failed = "Connection Failed (" + std::to_string(gCoreLinkLastError) + ")";
    EXPECT_NE(gCoreLinkLastError, 0);
    EXPECT_GE(Drawn(failed), 1) << failed;
    EXPECT_STREQ(gLexidome.messageArea, "Connection Failed");
}

TEST_F(ComDialogTest, ASecondSerialOrModemSeatIsRefused) {
    LexidomeGameInfo info = TwoSeats(1, 1);
    info.numPlayers = 3;
    // Seat 2 becomes a copy of seat 1, so two seats ask for the same cable.
    info.players[2] = info.players[1];
    gLexidome.numPlayers = 3;  // as the seats' set-up leaves it
    gGameOptions.modemOptions.directConnect = 1;
    // The cable's far end answers the first seat's start.
    struct FarEnd : PlEvents {
        FakeSerial::Device* port;
        bool Poll(PlEvent*) override {
            // Host and far end share one thread, so the far end acts while the host polls for
            // input. It answers once the host has written a frame and has read all earlier input.
            if (port->output.find("lXdCoM") != std::string::npos && port->input.empty()) {
                char frame[kLxdMaxFrame + 1];
                const int32_t n = LxdWire_Frame("Lxd_SA 1 Ann", frame);
                port->input.assign(frame, static_cast<size_t>(n));
                // Clearing the output means one start gets one answer; the far end speaks again
                // only after the host writes something new.
                port->output.clear();
            }
            // No key ever arrives, so the refusal of the second seat has to come without a box
            // that waits for the player.
            return false;
        }
        bool Wait(PlEvent* e, int) override { return Poll(e); }
        void Push(const PlEvent&) override {}
        void FlushMouse() override {}
    } farEnd;
    farEnd.port = &fake.serial.devices["COM1"];
    gPlatform.events = &farEnd;
    EXPECT_EQ(EstablishConnections(&info), 0);
    // farEnd is a local object, so the fixture's queue must be back in place before the test ends.
    gPlatform.events = &events;
    // The first seat's link stays up although the set-up as a whole failed; TearDown closes it.
    EXPECT_EQ(gLexidome.hasConnections, 1);
    EXPECT_STREQ(gLexidome.players[1].name, "Ann");
    EXPECT_EQ(Drawn("Opening Serial Port"), 1);  // the second seat never opened a port
    EXPECT_STREQ(gLexidome.messageArea, "Connection Failed");
}

TEST_F(ComDialogTest, SeatsOfBothNetworkKindsEachGetTheirOwnListeningLink) {
    // Seat 1 joins over IPX, seat 2 over TCP/IP: each kind listens on a
    // link of its own, so the TCP/IP seat is not looked for on the IPX one.
    LexidomeGameInfo info = TwoSeats(1, 2);
    info.numPlayers = 3;
    info.players[2] = info.players[1];
    info.players[2].playerLocation = 3;
    gLexidome.numPlayers = 3;
    // The joiners below use these same three numbers; a mismatch would keep the two sides from
    // meeting.
    gGameOptions.networkOptions.broadcastSocketNum = 16382;
    gGameOptions.networkOptions.linkSocketNum = 16383;
    gGameOptions.internetOptions.portNum = 3000;

    // The two joining computers, one after the other: each connects the way
    // the join dialog's kind does and answers the start with its name.
    struct Joiner {
        // Each joiner goes from open to connected to answered, and bytes gathers what arrives,
        // since a message may come in several pieces.
        CoreLink link{};
        const char* answer;
        bool open = false, connected = false, answered = false;
        std::string bytes;
    };
    struct FarEnds : PlEvents {
        FakeSockets* sockets;
        Joiner joiners[2] = {{{}, "Lxd_SA 1 Ann", false, false, false, {}},
                             {{}, "Lxd_SA 2 Bo", false, false, false, {}}};
        size_t advertsSeen = 0;
        int polls = 0;
        bool Poll(PlEvent* e) override {
            // Each poll moves the clock 50 ms, so waits measured in time pass quickly. Both
            // joiners also take their steps inside this call.
            gClock->now += 50;
            // A seat that is never found: the player gives up after a while
            // (Escape for the search, Enter for the box that follows).
            if (++polls > 5000) {
                *e = CharEv(polls % 2 != 0 ? 27 : 13);
                return true;
            }
            const size_t adverts = sockets->broadcasts.size();
            Joiner& ipx = joiners[0];
            // The IPX joiner opens only after the host has advertised at least once, so the host
            // is already waiting for it.
            if (!ipx.open && adverts > 0) {
                ipx.link.type = kLinkIPX;
                ipx.link.link.ipx.isHost = 1;
                ipx.link.link.ipx.version = 1;
                ipx.link.link.ipx.numConnectionsAllowed = 1;
                ipx.link.link.ipx.broadcastSocketNum = 16382;
                ipx.link.link.ipx.linkSocketNum = 16383;
                ipx.open = LinkOpen(&ipx.link) == kLinkConnecting;
            }
            // The newest advertisement is handed over only if one was sent since the last poll. In
            // the poll that opens the joiner the count is still ahead, so it hears that one at
            // once.
            if (ipx.open && !ipx.connected && adverts > advertsSeen)
                sockets->Deliver(16382, sockets->broadcasts.back().second, FakeSockets::kAddress);
            advertsSeen = adverts;
            Joiner& tcp = joiners[1];
            // Seat 2 joins after seat 1 has answered, in the order in which the host fills its
            // seats.
            if (ipx.answered && !tcp.open) {
                tcp.link.type = kLinkTCP;
                tcp.link.link.tcp.isHost = 1;
                tcp.link.link.tcp.version = 1;
                tcp.link.link.tcp.numConnectionsAllowed = 1;
                tcp.link.link.tcp.linkSocketNum = 3000;
                std::strcpy(tcp.link.link.tcp.ipAddrStr, "127.0.0.1");
                const int32_t r = LinkOpen(&tcp.link);
                // A TCP/IP link may be complete at once or still connecting. Both count as open,
                // and only the second needs LinkCheckOpen below.
                tcp.open = r == kLinkConnecting || r == kLinkOk;
                tcp.connected = r == kLinkOk;
            }
            for (Joiner& j : joiners) {
                if (!j.open || j.answered) continue;
                if (!j.connected) {
                    j.connected = LinkCheckOpen(&j.link) == kLinkOk;
                    continue;
                }
                // Holds the number of bytes waiting, then the number really read; only that many
                // are added to bytes.
                int32_t amount = 0;
                if (LinkAmtInReadBuff(&j.link, &amount) == kLinkOk && amount > 0) {
                    std::string chunk(static_cast<size_t>(amount), '\0');
                    if (LinkReadData(&j.link, reinterpret_cast<uint8_t*>(chunk.data()), &amount) ==
                        kLinkOk)
                        j.bytes.append(chunk, 0, static_cast<size_t>(amount));
                }
                // The answer waits until both the start message and an end marker have come in, so
                // a start that arrives in pieces is not answered early.
                if (j.bytes.find("Lxd_SG") != std::string::npos &&
                    j.bytes.find(kLxdEndMarker) != std::string::npos) {
                    char frame[kLxdMaxFrame + 1];
                    int32_t n = LxdWire_Frame(j.answer, frame);
                    LinkWriteData(&j.link, reinterpret_cast<const uint8_t*>(frame), &n);
                    j.answered = true;
                }
            }
            return false;
        }
        bool Wait(PlEvent* e, int) override { return Poll(e); }
        void Push(const PlEvent&) override {}
        void FlushMouse() override {}
    } farEnds;
    farEnds.sockets = &fake.sockets;
    gPlatform.events = &farEnds;
    const int32_t ok = EstablishConnections(&info);
    gPlatform.events = &events;
    // Closed before the checks, because a failing ASSERT_EQ returns from the test at once.
    for (Joiner& j : farEnds.joiners)
        if (j.link.inUse != 0) LinkClose(&j.link);
    ASSERT_EQ(ok, 1);
    EXPECT_TRUE(farEnds.joiners[0].answered && farEnds.joiners[1].answered);
    EXPECT_EQ(gLexidome.hasConnections, 1);
    EXPECT_STREQ(gLexidome.players[1].name, "Ann");
    EXPECT_STREQ(gLexidome.players[2].name, "Bo");
    // The link types show that each seat has a link of its own kind, and the counts below that
    // each seat was added to its own total.
    EXPECT_EQ(gLexidome.playerLinks[1].type, kLinkIPX);
    EXPECT_EQ(gLexidome.playerLinks[2].type, kLinkTCP);
    EXPECT_EQ(gLexidome.playerLinks[2].link.tcp.linkSocketNum, 3000);
    EXPECT_EQ(gLexidome.numNetworkPlayers, 1);
    EXPECT_EQ(gLexidome.numInternetPlayers, 1);
}

TEST_F(ComDialogTest, AHostedGameWhoseRemoteSeatCannotConnectIsNeverCreated) {
    // Seats set by the command line: no New Game dialog.
    gGameOptions.gameInfo = TwoSeats(1, 3);
    gLexidome.startMultiGame = 1;
    gLexidome.numTilesLeft = 0;
    fake.sockets.fail["Listen"] = true;
    // The one Enter confirms the failure box; the queue being empty afterwards shows that it was
    // asked for.
    events.queue.assign({CharEv(13)});
    HandleNewGame();
    EXPECT_TRUE(events.queue.empty());
    EXPECT_GE(Drawn("Connection Failed (5)"), 1);
    EXPECT_EQ(gLexidome.startMultiGame, 0);
    EXPECT_EQ(gLexidome.numTilesLeft, 0);  // no bag was filled
    EXPECT_EQ(gLexidome.gameState, 0);
    EXPECT_EQ(gLexidome.hasConnections, 0);
    // EstablishConnections alone leaves "Connection Failed" here, but after HandleNewGame the text
    // is "Game Over".
    EXPECT_STREQ(gLexidome.messageArea, "Game Over");
}

// Adds a running three-seat game, with the host at this computer and Ann and Bo remote, and
// replaces the sending of end messages with a recorder.
class PlayAgainTest : public ComDialogTest {
protected:
    void SetUp() override {
        ComDialogTest::SetUp();
        gLexidome.numPlayers = 3;
        gLexidome.hasConnections = 1;
        // -1 means that nobody has left; otherwise this is the seat of the player who did.
        gLexidome.remotePlayerBailed = -1;
        const char* names[] = {"Host", "Ann", "Bo"};
        for (int s = 0; s < 3; ++s) {
            std::snprintf(gLexidome.players[s].name, 17, "%s", names[s]);
            gLexidome.players[s].location = static_cast<int8_t>(s == 0 ? 0 : 4);
        }
        // The lists are static and outlive a test, so each one starts by emptying them.
        ended.clear();
        polled.clear();
        gLxdNetGame.LLOut_SendEndConnection = [](int32_t seat, int32_t player) -> int32_t {
            // Packs both arguments into one number: 12 is seat 1 and player 2.
            ended.push_back(seat * 10 + player);
            return 0;
        };
    }
    static inline std::vector<int> ended, polled;
};

TEST_F(PlayAgainTest, EnterPlaysAgainAndEscapeEndsEveryConnection) {
    events.queue.assign({CharEv(13)});
    EXPECT_EQ(HNG_PlayAgain(), 1);
    EXPECT_GE(Drawn("Play Again ?"), 1);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(gLexidome.textBox.activeTextBox, nullptr);

    DrawnTexts().clear();
    // With a seat named here, the box says who ended the game.
    gLexidome.remotePlayerBailed = 2;
    events.queue.assign({CharEv(27)});
    EXPECT_EQ(HNG_PlayAgain(), 2);
    EXPECT_GE(Drawn("Bo Ended The Game"), 1);
    // Seats 1 and 2 each get one end message, both with player 2; the host's own seat gets none.
    EXPECT_EQ(ended, (std::vector<int>{12, 22}));
}

TEST_F(PlayAgainTest, ASeatLostMeanwhileEndsTheQuestionWithGameOver) {
    // Seat 1's link is found gone (its box of the lost connection already
    // confirmed inside the poll).
    gLxdNetGame.LxdCom_CheckMessage = [](int32_t seat, int32_t* type) -> int32_t {
        *type = kMessageNone;
        // Only seat 1 reports a lost link; seat 2 stays in order but brings no message.
        return seat == 1 ? kLxdComLost : kLxdComOk;
    };
    // The x passes while the question is open. Had Enter reached the question it would have given
    // 1, so the result 2 shows that it went to the Game Over box.
    events.queue.assign({CharEv('x'), CharEv(13)});  // OK to the Game Over box
    EXPECT_EQ(HNG_PlayAgain(), 2);
    EXPECT_EQ(gHNG_PlayAgain_ConnectionEnded, 1);
    EXPECT_EQ(gLexidome.remotePlayerBailed, 1);
    EXPECT_GE(Drawn("Ann Closed His or Her Connection"), 1);
    // The question ended by itself, so no end messages go out, not even to seat 2, whose link
    // still works.
    EXPECT_TRUE(ended.empty());
}

TEST_F(PlayAgainTest, AClosedConnectionEndsTheQuestionWithGameOver) {
    // Seat 2's channel brings the end of connection; the host seat is never polled.
    gLxdNetGame.LxdCom_CheckMessage = [](int32_t seat, int32_t* type) -> int32_t {
        polled.push_back(seat);
        *type = seat == 2 && polled.size() > 4 ? 9 : 10;
        // Type 9 is the end of connection and 10 leaves the question open. Seat 2 brings 9 only
        // once more than four polls are on record, so the question first runs through some quiet
        // passes.
        return 0;
    };
    gLexidome.remotePlayerBailed = 2;
    events.queue.assign({CharEv('x'), CharEv('x'), CharEv('x'), CharEv(27), CharEv(13)});
    EXPECT_EQ(HNG_PlayAgain(), 2);
    EXPECT_EQ(gHNG_PlayAgain_ConnectionEnded, 1);
    EXPECT_GE(Drawn("Game Over"), 1);
    EXPECT_GE(Drawn("Bo Closed His or Her Connection"), 1);
    for (int seat : polled) EXPECT_NE(seat, 0);
    EXPECT_TRUE(ended.empty());
}

}  // namespace
