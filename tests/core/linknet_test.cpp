// IPX and TCP links on the loopback network (IPX as UDP advertisements to
// 127.255.255.255 and TCP streams), with the fake clock for the spacing of
// attempts; the failures the loopback cannot show on the fake sockets.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "linkparts.h"
#include "linktest.h"
#include "posixsockets.h"

namespace {

// Given to PosixSockets as its broadcast address, so an advertisement reaches the sockets bound to
// the advertisement port on this machine and goes out on no real network.
constexpr const char* kLoopbackBroadcast = "127.255.255.255";

// The side is chosen by joins: isHost holds 1 in a joining record and 0 in a listening one. A
// joiner can pass 0 as streamPort, because it takes the stream port from the advertisement it
// hears.
CoreLink IPXLink(bool joins, uint16_t advertPort, uint16_t streamPort, int32_t allowed = 1) {
    CoreLink link{};
    link.type = kLinkIPX;
    LinkType_IPX& l = link.link.ipx;
    l.isHost = joins ? 1 : 0;
    l.version = 1;
    l.numConnectionsAllowed = allowed;
    l.broadcastSocketNum = advertPort;
    l.linkSocketNum = streamPort;
    return link;
}

// As in IPXLink, isHost is 1 for the joining side. The address matters to joiners; listening
// records keep the default.
CoreLink TCPLink(bool joins, uint16_t port, int32_t allowed = 1, const char* address = "127.0.0.1") {
    CoreLink link{};
    link.type = kLinkTCP;
    LinkType_TCP& l = link.link.tcp;
    l.isHost = joins ? 1 : 0;
    l.version = 1;
    l.numConnectionsAllowed = allowed;
    l.linkSocketNum = port;
    // The record starts zeroed and the copy stops one byte short of the array, so the text stays
    // terminated even when an address fills the field.
    std::strncpy(l.ipAddrStr, address, sizeof l.ipAddrStr - 1);
    return link;
}

// A seat's copy of the host's listening record, on its accepted peer.
CoreLink Seat(const CoreLink& host, int32_t connection) {
    // The tests take this copy once the host has reported kLinkOk, when the accepted peers are all
    // in the record. Only activeConnection differs between seats, and it selects the peer that
    // reads and writes go to.
    CoreLink seat = host;
    if (seat.type == kLinkIPX)
        seat.link.ipx.activeConnection = connection;
    else
        seat.link.tcp.activeConnection = connection;
    return seat;
}

// The count goes in as the length offered and comes back as the length written. A write that
// succeeds but takes only part of the text gives -1, so callers comparing with kLinkOk notice it.
int32_t Send(CoreLink* link, const std::string& text) {
    int32_t n = static_cast<int32_t>(text.size());
    int32_t r = LinkWriteData(link, reinterpret_cast<const uint8_t*>(text.data()), &n);
    return r != kLinkOk ? r : n == static_cast<int32_t>(text.size()) ? kLinkOk : -1;
}

// What arrives within a bounded wait, until n bytes came; "<code>" when a
// call failed.
std::string Receive(CoreLink* link, size_t n) {
    std::string got;
    // The wait is in real time, since the fake clock does not move the kernel: 2000 empty polls of
    // 500 microseconds are about a second. On a timeout the caller gets the shorter text and its
    // comparison fails.
    for (int i = 0; i < 2000 && got.size() < n; ++i) {
        int32_t amount = 0;
        int32_t r = LinkAmtInReadBuff(link, &amount);
        if (r != kLinkOk) return got + "<" + std::to_string(r) + ">";
        if (amount == 0) {
            usleep(500);
            continue;
        }
        // Everything waiting is read, not just what is missing up to n, so surplus bytes show up
        // in the result and break an exact comparison.
        std::string chunk(static_cast<size_t>(amount), '\0');
        r = LinkReadData(link, reinterpret_cast<uint8_t*>(chunk.data()), &amount);
        if (r != kLinkOk) return got + "<" + std::to_string(r) + ">";
        // The read call rewrites amount with what it delivered, so only that part of the chunk is
        // kept.
        got.append(chunk, 0, static_cast<size_t>(amount));
    }
    return got;
}

// The amount call's result once the loopback has carried whatever is on
// its way (bounded).
int32_t AmountResultSettled(CoreLink* link) {
    int32_t r = kLinkOk;
    // Polls for at least 100 ms of real time unless a failure comes sooner. Nothing is read here,
    // so the tests first drain the bytes they expect and then call this to see the peer's loss.
    for (int i = 0; i < 200 && r == kLinkOk; ++i) {
        int32_t amount = 0;
        r = LinkAmtInReadBuff(link, &amount);
        if (r == kLinkOk) usleep(500);
    }
    return r;
}

// Real sockets with a fake clock mean two kinds of waiting: Advance passes the link's own spacing
// between attempts, while usleep gives the kernel time to carry bytes and connections.
class NetTest : public LinkTest {
protected:
    void SetUp() override {
        // The base fixture puts the fake sockets in place (FakeNetTest relies on that), so the
        // real ones must be installed after it or they would be replaced.
        LinkTest::SetUp();
        gPlatform.sockets = &sockets;
        advertPort = FreeLoopbackPort();
        // Drawn again while it equals the advertisement port, so that the two ports of an IPX link
        // differ.
        do streamPort = FreeLoopbackPort();
        while (streamPort == advertPort);
        ASSERT_NE(advertPort, 0) << "no free loopback port";
        ASSERT_NE(streamPort, 0) << "no free loopback port";
    }
    void Advance(uint32_t ms) { fake.clock.now += ms; }
    // Steps a link until it reports other than 1 (bounded, each step after
    // the given time); the last result.
    int32_t StepUntilDone(CoreLink* link, uint32_t ms) {
        int32_t r = kLinkConnecting;
        for (int i = 0; i < 50 && r == kLinkConnecting; ++i) {
            // Time moves before each check, so when ms equals the spacing every step is a real
            // attempt. The short sleep after an unfinished step lets the kernel complete a
            // connection. kLinkPeerJoined ends the loop too, so a host taking several peers needs
            // one call for each.
            Advance(ms);
            r = LinkCheckOpen(link);
            if (r == kLinkConnecting) usleep(1000);
        }
        return r;
    }

    PosixSockets sockets{kLoopbackBroadcast};
    uint16_t advertPort = 0;
    uint16_t streamPort = 0;
};

TEST_F(NetTest, TheBroadcastOfTheTestsStaysOnLoopback) {
    EXPECT_EQ(sockets.BroadcastAddress(), 0x7FFFFFFFu);
    setenv("LEXIDOME_BROADCAST", "10.1.255.255", 1);
    EXPECT_EQ(PosixSockets().BroadcastAddress(), 0x0A01FFFFu);
    // The environment belongs to the whole process, so the variable is removed before the default
    // is checked and before other tests run.
    unsetenv("LEXIDOME_BROADCAST");
    EXPECT_EQ(PosixSockets().BroadcastAddress(), 0xFFFFFFFFu);  // the local network's
}

TEST_F(NetTest, FourTCPJoinersConnectAndTalkWithTheirSeats) {
    CoreLink host = TCPLink(false, streamPort, 4);
    ASSERT_EQ(LinkOpen(&host), kLinkConnecting);
    CoreLink joiner[4];
    for (int k = 0; k < 4; ++k) {
        joiner[k] = TCPLink(true, streamPort);
        int32_t r = LinkOpen(&joiner[k]);
        // Either result is right: the kernel may complete a loopback connection to a listening
        // port during the call or shortly after, even before the host accepts it.
        ASSERT_TRUE(r == kLinkConnecting || r == kLinkOk) << r;
        EXPECT_EQ(joiner[k].inUse, 1);
    }
    // Accepts are eight seconds apart, the first one at once.
    EXPECT_EQ(LinkCheckOpen(&host), kLinkConnecting);
    // The host's first attempt was made in LinkOpen, before any joiner existed. One millisecond
    // short of the 8000, the waiting joiners must still not be accepted.
    Advance(7999);
    EXPECT_EQ(LinkCheckOpen(&host), kLinkConnecting);
    std::vector<int32_t> steps;
    for (int k = 0; k < 4; ++k) {
        Advance(8000);
        steps.push_back(LinkCheckOpen(&host));
        // A second check at the same clock time must not take another peer. It reports
        // kLinkConnecting until the fourth peer is in, and then repeats kLinkOk.
        EXPECT_EQ(LinkCheckOpen(&host), steps.back() == kLinkOk ? kLinkOk : kLinkConnecting);
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{kLinkPeerJoined, kLinkPeerJoined, kLinkPeerJoined, kLinkOk}));
    EXPECT_EQ(host.link.tcp.connectState, 1);
    EXPECT_EQ(host.link.tcp.numConnections, 4);
    for (CoreLink& j : joiner) EXPECT_EQ(StepUntilDone(&j, 8000), kLinkOk);

    // Seats follow the order of acceptance, which need not be the order of joining. Each seat
    // therefore answers with the name it read: the seat that gets "J2" sends "to J2", and joiner 2
    // receiving exactly that proves both directions share one connection.
    const std::string names[4] = {"J0", "J1", "J2", "J3"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Send(&joiner[k], names[k]), kLinkOk);
    // Each seat's copy reads its own peer and answers it.
    for (int s = 0; s < 4; ++s) {
        CoreLink seat = Seat(host, s);
        std::string who = Receive(&seat, 2);
        ASSERT_EQ(who.size(), 2u) << who;
        EXPECT_EQ(Send(&seat, "to " + who), kLinkOk);
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Receive(&joiner[k], 5), "to " + names[k]);
    // Nothing waits, on either side: the accepted sockets do not block.
    uint8_t buf[8];
    int32_t n = 8;
    EXPECT_EQ(LinkReadData(&joiner[0], buf, &n), kLinkOk);
    EXPECT_EQ(n, 0);
    CoreLink seat = Seat(host, 2);
    n = 8;
    EXPECT_EQ(LinkReadData(&seat, buf, &n), kLinkOk);
    EXPECT_EQ(n, 0);
    for (CoreLink& j : joiner) EXPECT_EQ(LinkClose(&j), kLinkOk);
    EXPECT_EQ(LinkClose(&host), kLinkOk);
    EXPECT_EQ(host.inUse, 0);
}

TEST_F(NetTest, AJoinerThatLeavesIsALostLinkAtOnceAfterItsLastBytes) {
    CoreLink host = TCPLink(false, streamPort, 2);
    ASSERT_EQ(LinkOpen(&host), kLinkConnecting);
    // The joiners enter one after the other, each accepted before the next opens, so that seat 0
    // is surely a and seat 1 is b.
    CoreLink a = TCPLink(true, streamPort), b = TCPLink(true, streamPort);
    LinkOpen(&a);
    ASSERT_EQ(StepUntilDone(&a, 8000), kLinkOk);
    ASSERT_EQ(StepUntilDone(&host, 8000), kLinkPeerJoined);
    LinkOpen(&b);
    ASSERT_EQ(StepUntilDone(&b, 8000), kLinkOk);
    ASSERT_EQ(StepUntilDone(&host, 8000), kLinkOk);
    CoreLink seatA = Seat(host, 0), seatB = Seat(host, 1);

    EXPECT_EQ(Send(&a, "bye"), kLinkOk);
    EXPECT_EQ(LinkClose(&a), kLinkOk);
    EXPECT_EQ(Receive(&seatA, 3), "bye");
    // Bytes sent before the close are still delivered. Only when they have been read does the loss
    // appear, and then as a failure rather than as an amount of 0, which would look like a quiet
    // peer.
    EXPECT_EQ(AmountResultSettled(&seatA), kLinkNetTransferFailed);
    uint8_t buf[4];
    int32_t n = 4;
    EXPECT_EQ(LinkReadData(&seatA, buf, &n), kLinkNetTransferFailed);
    EXPECT_EQ(Send(&seatA, "x"), kLinkNetTransferFailed);
    // The other seat goes on.
    EXPECT_EQ(Send(&b, "hi"), kLinkOk);
    EXPECT_EQ(Receive(&seatB, 2), "hi");
    EXPECT_EQ(Send(&seatB, "ok"), kLinkOk);
    EXPECT_EQ(Receive(&b, 2), "ok");
    // The seats close before the host, whose record still lists the same connections; its close
    // must give kLinkOk all the same.
    for (CoreLink* l : {&seatA, &seatB, &b, &host}) EXPECT_EQ(LinkClose(l), kLinkOk);
}

TEST_F(NetTest, WritingToAPeerThatResetRaisesNoSignal) {
    CoreLink host = TCPLink(false, streamPort, 1);
    ASSERT_EQ(LinkOpen(&host), kLinkConnecting);
    CoreLink j = TCPLink(true, streamPort);
    LinkOpen(&j);
    ASSERT_EQ(StepUntilDone(&j, 8000), kLinkOk);
    ASSERT_EQ(StepUntilDone(&host, 8000), kLinkOk);
    CoreLink seat = Seat(host, 0);
    EXPECT_EQ(Send(&seat, "unread"), kLinkOk);
    // The bytes must have arrived at the joiner before it closes, or there would be nothing unread
    // to turn the close into a reset.
    usleep(2000);
    EXPECT_EQ(LinkClose(&j), kLinkOk);  // with bytes unread: a reset
    int32_t r = kLinkOk;
    // The first writes may succeed until the reset is noticed, so writing repeats for at least 100
    // ms. A write to a broken connection can raise SIGPIPE, whose default action would end the
    // whole test program here.
    for (int i = 0; i < 200 && r == kLinkOk; ++i) {
        r = Send(&seat, "more");
        usleep(500);
    }
    EXPECT_EQ(r, kLinkNetTransferFailed);
    // Which system error comes depends on when the reset is seen, so only its presence is checked.
    EXPECT_NE(gCoreLinkLastError, 0);
    LinkClose(&seat);
    LinkClose(&host);
}

// The second round listens on the same port while the first round's connection may still be in its
// closing wait. Without address reuse on the listening socket, LinkOpen would fail there.
TEST_F(NetTest, TheHostCanHostAgainAtOnceAfterAClose) {
    for (int round = 0; round < 2; ++round) {
        CoreLink host = TCPLink(false, streamPort, 1);
        ASSERT_EQ(LinkOpen(&host), kLinkConnecting) << round;
        CoreLink j = TCPLink(true, streamPort);
        LinkOpen(&j);
        ASSERT_EQ(StepUntilDone(&j, 8000), kLinkOk);
        ASSERT_EQ(StepUntilDone(&host, 8000), kLinkOk);
        CoreLink seat = Seat(host, 0);
        EXPECT_EQ(Send(&seat, "go"), kLinkOk);
        EXPECT_EQ(Receive(&j, 2), "go");
        // The host closes first, leaving its side of the connection waiting
        // out its close on the port.
        EXPECT_EQ(LinkClose(&seat), kLinkOk);
        EXPECT_EQ(LinkClose(&host), kLinkOk);
        EXPECT_EQ(LinkClose(&j), kLinkOk);
    }
    for (int round = 0; round < 2; ++round) {
        CoreLink host = IPXLink(false, advertPort, streamPort, 1);
        ASSERT_EQ(LinkOpen(&host), kLinkConnecting) << round;
        CoreLink j = IPXLink(true, advertPort, 0);
        ASSERT_EQ(LinkOpen(&j), kLinkConnecting);
        // The host's first advertisement went out in LinkOpen, before this joiner was bound, so
        // the joiner needs the one due after 4000 ms. The host has to be stepped to send it.
        Advance(4000);
        EXPECT_EQ(LinkCheckOpen(&host), kLinkConnecting);
        ASSERT_EQ(StepUntilDone(&j, 2000), kLinkOk);
        // Unlike TCP accepts, IPX accepts are not spaced, so steps of 10 ms are enough.
        ASSERT_EQ(StepUntilDone(&host, 10), kLinkOk);
        EXPECT_EQ(LinkClose(&host), kLinkOk);
        EXPECT_EQ(LinkClose(&j), kLinkOk);
    }
}

TEST_F(NetTest, TCPFailuresGiveTheirCodes) {
    // An address must be a dotted number with parts in range; a name such as "localhost" is not
    // looked up. Version 1 is accepted and both 2 and -1 are refused. A failed open leaves the
    // record unused.
    struct Case {
        const char* address;
        int32_t version;
        int32_t result;
    } cases[] = {
        {"300.1.1.1", 1, kLinkNetSocketFailed}, {"localhost", 1, kLinkNetSocketFailed},
        {"", 1, kLinkNetSocketFailed},          {"127.0.0.1", 2, kLinkNetBadVersion},
        {"127.0.0.1", -1, kLinkNetBadVersion},
    };
    for (const Case& c : cases) {
        CoreLink j = TCPLink(true, streamPort, 1, c.address);
        j.link.tcp.version = c.version;
        EXPECT_EQ(LinkOpen(&j), c.result) << c.address;
        EXPECT_EQ(j.inUse, 0);
    }
    CoreLink unterminated = TCPLink(true, streamPort);
    // The address field is filled to its last byte with no terminating zero; LinkOpen must report
    // it as a bad address.
    std::memset(unterminated.link.tcp.ipAddrStr, '1', sizeof unterminated.link.tcp.ipAddrStr);
    EXPECT_EQ(LinkOpen(&unterminated), kLinkNetSocketFailed);

    // Nobody listens: the connection is refused and its socket closed.
    CoreLink j = TCPLink(true, streamPort);
    int32_t r = LinkOpen(&j);
    // The refusal may come back from LinkOpen itself or from a later step, so both ways lead to
    // the same check.
    if (r == kLinkConnecting) r = StepUntilDone(&j, 8000);
    EXPECT_EQ(r, kLinkNetConnectFailed);
    EXPECT_EQ(gCoreLinkLastError, ECONNREFUSED);

    // A port another host holds.
    CoreLink first = TCPLink(false, streamPort), second = TCPLink(false, streamPort);
    ASSERT_EQ(LinkOpen(&first), kLinkConnecting);
    EXPECT_EQ(LinkOpen(&second), kLinkNetSocketFailed);
    EXPECT_EQ(gCoreLinkLastError, EADDRINUSE);
    EXPECT_EQ(LinkClose(&first), kLinkOk);

    // This comes last because the links above need the sockets to open and close.
    gPlatform.sockets = nullptr;
    CoreLink none = TCPLink(false, streamPort);
    EXPECT_EQ(LinkOpen(&none), kLinkNetNotReady);
}

TEST_F(NetTest, ClosingOneSeatLeavesTheOthersAndTouchesNothingTwice) {
    CoreLink host = TCPLink(false, streamPort, 2);
    ASSERT_EQ(LinkOpen(&host), kLinkConnecting);
    CoreLink a = TCPLink(true, streamPort), b = TCPLink(true, streamPort);
    LinkOpen(&a);
    LinkOpen(&b);
    ASSERT_EQ(StepUntilDone(&a, 8000), kLinkOk);
    ASSERT_EQ(StepUntilDone(&b, 8000), kLinkOk);
    ASSERT_EQ(StepUntilDone(&host, 8000), kLinkPeerJoined);
    ASSERT_EQ(StepUntilDone(&host, 8000), kLinkOk);
    EXPECT_EQ(Send(&a, "A"), kLinkOk);
    EXPECT_EQ(Send(&b, "B"), kLinkOk);
    CoreLink seat[2] = {Seat(host, 0), Seat(host, 1)};
    std::string first = Receive(&seat[0], 1);
    // Both joiners were waiting before the host accepted, so the order is not assumed. If seat 0
    // reads "B", ofA is 1, seat 1 must read "A", and joinerOf becomes {&b, &a}.
    int ofA = first == "A" ? 0 : 1;
    EXPECT_EQ(Receive(&seat[1], 1), ofA == 0 ? "B" : "A");
    CoreLink* joinerOf[2] = {ofA == 0 ? &a : &b, ofA == 0 ? &b : &a};

    EXPECT_EQ(LinkClose(&seat[0]), kLinkOk);
    EXPECT_EQ(seat[0].inUse, 0);
    EXPECT_EQ(AmountResultSettled(joinerOf[0]), kLinkNetTransferFailed);
    // Its descriptor number may well be given to the next file opened; a
    // second close and any transfer on the closed seat leave that alone.
    int fds[2];
    // New descriptors take the lowest free numbers, so the pipe is likely to get the number of the
    // socket just closed. That makes a stray close or transfer visible below.
    ASSERT_EQ(pipe(fds), 0);
    EXPECT_EQ(LinkClose(&seat[0]), kLinkOk);
    int32_t n = 0;
    EXPECT_EQ(LinkAmtInReadBuff(&seat[0], &n), kLinkNotOpen);
    EXPECT_EQ(Send(&seat[0], "x"), kLinkNotOpen);
    uint8_t buf[4];
    n = 4;
    EXPECT_EQ(LinkReadData(&seat[0], buf, &n), kLinkNotOpen);
    // A byte passing through the pipe, and F_GETFD succeeding on both ends, show that the calls on
    // the closed seat did not touch the reused number.
    EXPECT_EQ(write(fds[1], "p", 1), 1);
    char c = 0;
    EXPECT_EQ(read(fds[0], &c, 1), 1);
    EXPECT_EQ(c, 'p');
    EXPECT_NE(fcntl(fds[0], F_GETFD), -1);
    EXPECT_NE(fcntl(fds[1], F_GETFD), -1);

    // The other seat still talks.
    EXPECT_EQ(Send(&seat[1], "still"), kLinkOk);
    EXPECT_EQ(Receive(joinerOf[1], 5), "still");
    // Closing the listening record closes what is left.
    EXPECT_EQ(LinkClose(&host), kLinkOk);
    EXPECT_EQ(AmountResultSettled(joinerOf[1]), kLinkNetTransferFailed);
    // The copy in seat[1] still counts as open although the host record has closed its connection.
    // Closing it, and then the host a second time, must both give kLinkOk.
    EXPECT_EQ(LinkClose(&seat[1]), kLinkOk);
    EXPECT_EQ(LinkClose(&host), kLinkOk);
    // The host record was not changed by closing the copy in seat[0], so its close could also have
    // hit the reused number; the pipe's end is checked once more.
    EXPECT_NE(fcntl(fds[0], F_GETFD), -1);
    close(fds[0]);
    close(fds[1]);
    LinkClose(&a);
    LinkClose(&b);
}

// ---- IPX: the host advertises itself, joiners find it and connect.

class IPXTest : public NetTest {
protected:
    // Another program's socket on the advertisement port.
    int Listener() {
        // Joiners bind the same port, and each bound socket gets its own copy of a broadcast, so
        // listening here takes nothing from them. The caller closes the socket.
        int s = sockets.OpenDatagram();
        EXPECT_EQ(sockets.Bind(s, advertPort), PlSockResult::Ok);
        return s;
    }
    // Every datagram waiting on a socket.
    std::vector<std::string> Datagrams(int s) {
        std::vector<std::string> got;
        // Gives datagrams on their way time to arrive. The loop then reads until the socket has no
        // more, so a call also serves to empty the queue before a later check.
        usleep(2000);
        for (;;) {
            char buf[64];
            int32_t n = 0;
            uint32_t from = 0;
            if (sockets.RecvFrom(s, buf, sizeof buf, &n, &from) != PlSockResult::Ok) break;
            // The length is capped at the buffer's 64 bytes, so a larger reported length cannot
            // make the string read beyond buf.
            got.emplace_back(buf, static_cast<size_t>(std::min<int32_t>(n, sizeof buf)));
        }
        return got;
    }
    // Sends any text to the advertisement port from a socket of its own, then waits briefly so
    // that the next LinkCheckOpen finds it.
    void Forge(const std::string& text) {
        int s = sockets.OpenDatagram();
        ASSERT_EQ(sockets.Broadcast(s, text.data(), static_cast<int32_t>(text.size()), advertPort),
                  PlSockResult::Ok);
        sockets.Close(s);
        usleep(1000);
    }
};

TEST_F(IPXTest, FourJoinersFindTheHostAndConnect) {
    // Opened before the host, because the first advertisement is sent inside LinkOpen and would
    // otherwise be missed.
    int listener = Listener();
    CoreLink host = IPXLink(false, advertPort, streamPort, 4);
    ASSERT_EQ(LinkOpen(&host), kLinkConnecting);
    const std::string advert = "Link_VUR " + std::to_string(streamPort);
    EXPECT_EQ(Datagrams(listener), std::vector<std::string>{advert});  // at once, without a zero
    EXPECT_EQ(LinkCheckOpen(&host), kLinkConnecting);
    Advance(3999);
    EXPECT_EQ(LinkCheckOpen(&host), kLinkConnecting);
    EXPECT_TRUE(Datagrams(listener).empty());

    CoreLink joiner[4];
    for (CoreLink& j : joiner) {
        j = IPXLink(true, advertPort, 0);
        // The joiners open after the first advertisement and one millisecond before the next is
        // due, so a single datagram has to serve all four.
        ASSERT_EQ(LinkOpen(&j), kLinkConnecting);
    }
    Advance(1);
    EXPECT_EQ(LinkCheckOpen(&host), kLinkConnecting);  // the next advertisement
    EXPECT_EQ(Datagrams(listener).size(), 1u);
    for (CoreLink& j : joiner) {
        EXPECT_EQ(StepUntilDone(&j, 2000), kLinkOk);
        // The joiner opened with port 0. It took the stream port from the advertisement's text and
        // the host's address from the datagram's sender, whose first byte is 127 on loopback; the
        // port inside the address is in network order.
        EXPECT_EQ(j.link.ipx.linkSocketNum, streamPort);
        EXPECT_EQ(j.link.ipx.broadcastAddr.netnum[0], 127);
        EXPECT_EQ(j.link.ipx.broadcastAddr.socket, sLinkWordToNetOrder(streamPort));
    }
    // The host takes a peer at every step.
    std::vector<int32_t> steps;
    // The clock stands still here, so the four accepts cannot depend on spacing. Steps that find
    // nobody are not recorded; they only wait a millisecond for the kernel, within the limit of 20
    // steps.
    for (int k = 0; k < 20 && (steps.empty() || steps.back() != kLinkOk); ++k) {
        int32_t r = LinkCheckOpen(&host);
        if (r != kLinkConnecting)
            steps.push_back(r);
        else
            usleep(1000);
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{kLinkPeerJoined, kLinkPeerJoined, kLinkPeerJoined, kLinkOk}));
    // All in: no more advertisements.
    Datagrams(listener);
    // Two advertisement intervals pass, so a host that went on advertising would be caught.
    Advance(8000);
    EXPECT_EQ(LinkCheckOpen(&host), kLinkOk);
    EXPECT_TRUE(Datagrams(listener).empty());

    for (int k = 0; k < 4; ++k) EXPECT_EQ(Send(&joiner[k], std::to_string(k)), kLinkOk);
    for (int s = 0; s < 4; ++s) {
        CoreLink seat = Seat(host, s);
        std::string who = Receive(&seat, 1);
        EXPECT_EQ(Send(&seat, "seat" + who), kLinkOk);
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Receive(&joiner[k], 5), "seat" + std::to_string(k));
    for (CoreLink& j : joiner) EXPECT_EQ(LinkClose(&j), kLinkOk);
    EXPECT_EQ(LinkClose(&host), kLinkOk);
    sockets.Close(listener);
}

TEST_F(IPXTest, ForgedAndOversizedAdvertisementsAreIgnored) {
    CoreLink j = IPXLink(true, advertPort, 0);
    ASSERT_EQ(LinkOpen(&j), kLinkConnecting);
    // Refused are texts without the tag, without a number, with a port outside 1 to 65535, or
    // longer than 32 bytes. The text starting with a zero byte is built with its length of 14 (1 +
    // 13), because a plain C string would end at that zero.
    const std::string ignored[] = {
        "hello",
        "Link_VUR",
        "Link_VUR 0",
        "Link_VUR 65536",
        "Link_VUR -5",
        "Link_VUR 99999999999999999999",
        "Link_VUR port",
        std::string("\0Link_VUR 4000", 14),
        "Link_VUR 4000 and much more text than fits",  // 42 bytes
        std::string(40, 'x'),
    };
    for (const std::string& text : ignored) {
        // One joiner hears them all: each step must consume the bad datagram and leave the joiner
        // still waiting for a good one.
        Forge(text);
        EXPECT_EQ(LinkCheckOpen(&j), kLinkConnecting) << text;
        EXPECT_EQ(j.link.ipx.connectState, 0) << text;
    }
    // Exactly as long as an advertisement may be, with nothing after it.
    std::string longest = std::string(32 - 14, '.') + "Link_VUR 54321";
    ASSERT_EQ(longest.size(), 32u);
    Forge(longest);
    // Hearing an advertisement only moves the joiner to connectState 1; connecting waits for a
    // later step, so nobody needs to listen on 54321.
    EXPECT_EQ(LinkCheckOpen(&j), kLinkConnecting);
    EXPECT_EQ(j.link.ipx.connectState, 1);
    EXPECT_EQ(j.link.ipx.linkSocketNum, 54321);
    EXPECT_EQ(LinkClose(&j), kLinkOk);
}

// ---- What the loopback cannot show, on the fake sockets.

class FakeNetTest : public LinkTest {
protected:
    FakeSockets& net() { return fake.sockets; }
};

// Each case makes one fake call fail by name. A failure in LinkOpen must leave the record unused
// and its sockets closed; one in LinkCheckOpen leaves the record in use, and the caller closes it.
// Either way no fake socket stays open.
TEST_F(FakeNetTest, IPXStepsFailWithTheirCodes) {
    struct Case {
        const char* call;
        bool joins;
        bool atOpen;
        int32_t result;
    } cases[] = {
        {"OpenDatagram", false, true, kLinkNetSocketFailed},
        {"Bind", true, true, kLinkNetSocketFailed},
        {"Listen", false, true, kLinkNetSocketFailed},
        {"Broadcast", false, true, kLinkIPXSendFailed},
        {"Accept", false, true, kLinkIPXReceiveFailed},
        {"RecvFrom", true, true, kLinkIPXReceiveFailed},
        {"Accept", false, false, kLinkIPXReceiveFailed},
        {"OpenStream", true, false, kLinkNetSocketFailed},
    };
    for (const Case& c : cases) {
        net().fail.clear();
        CoreLink link = IPXLink(c.joins, 16382, 16383);
        if (c.atOpen) {
            net().fail[c.call] = true;
            EXPECT_EQ(LinkOpen(&link), c.result) << c.call;
            EXPECT_EQ(link.inUse, 0) << c.call;
            // The failing call's error must survive the closing of sockets that were opened before
            // it.
            EXPECT_EQ(gCoreLinkLastError, net().failError);
        } else {
            ASSERT_EQ(LinkOpen(&link), kLinkConnecting) << c.call;
            net().fail[c.call] = true;
            // A joiner opens its stream socket only after hearing an advertisement, so one is
            // delivered first. The same step that hears it opens the socket and meets the failure.
            if (c.joins) net().Deliver(16382, "Link_VUR 16383", FakeSockets::kAddress);
            EXPECT_EQ(LinkCheckOpen(&link), c.result) << c.call;
            EXPECT_EQ(link.inUse, 1);
            EXPECT_EQ(LinkClose(&link), kLinkOk);
        }
        EXPECT_EQ(net().openCount(), 0) << c.call;
    }
}

TEST_F(FakeNetTest, AttemptsAreSpacedAndTheFirstComesAtOnce) {
    CoreLink host = IPXLink(false, 16382, 16383, 2);
    ASSERT_EQ(LinkOpen(&host), kLinkConnecting);
    ASSERT_EQ(net().broadcasts.size(), 1u);  // the clock has not moved
    EXPECT_EQ(net().broadcasts[0], (std::pair<uint16_t, std::string>{16382, "Link_VUR 16383"}));
    fake.clock.now += 3999;
    LinkCheckOpen(&host);
    EXPECT_EQ(net().broadcasts.size(), 1u);
    fake.clock.now += 1;
    LinkCheckOpen(&host);
    EXPECT_EQ(net().broadcasts.size(), 2u);

    // This joiner opens after two advertisements, so it must wait for the third, 4000 ms later.
    CoreLink joiner = IPXLink(true, 16382, 0);
    ASSERT_EQ(LinkOpen(&joiner), kLinkConnecting);
    EXPECT_EQ(joiner.link.ipx.connectState, 0);  // nothing heard yet
    fake.clock.now += 4000;
    LinkCheckOpen(&host);
    EXPECT_EQ(LinkCheckOpen(&joiner), kLinkConnecting);  // the advertisement
    EXPECT_EQ(joiner.link.ipx.connectState, 1);
    EXPECT_EQ(LinkCheckOpen(&joiner), kLinkConnecting);  // connecting, at once
    fake.clock.now += 1999;
    EXPECT_EQ(LinkCheckOpen(&joiner), kLinkConnecting);  // between attempts
    // 1999 + 1 reaches the 2000 ms between connection attempts, and the second attempt finds the
    // connection made. The host allows two peers, so its first one gives kLinkPeerJoined rather
    // than kLinkOk.
    fake.clock.now += 1;
    EXPECT_EQ(LinkCheckOpen(&joiner), kLinkOk);
    EXPECT_EQ(LinkCheckOpen(&host), kLinkPeerJoined);

    // TCP: eight seconds between attempts on both sides.
    CoreLink tcpHost = TCPLink(false, 3000, 1);
    ASSERT_EQ(LinkOpen(&tcpHost), kLinkConnecting);
    CoreLink tcpJoiner = TCPLink(true, 3000);
    ASSERT_EQ(LinkOpen(&tcpJoiner), kLinkConnecting);
    // Both sides made their first attempt in LinkOpen, so 7999 ms later nothing may happen, and
    // one more millisecond completes both. With one peer allowed, the host goes straight to
    // kLinkOk.
    fake.clock.now += 7999;
    EXPECT_EQ(LinkCheckOpen(&tcpJoiner), kLinkConnecting);
    EXPECT_EQ(LinkCheckOpen(&tcpHost), kLinkConnecting);
    fake.clock.now += 1;
    EXPECT_EQ(LinkCheckOpen(&tcpJoiner), kLinkOk);
    EXPECT_EQ(LinkCheckOpen(&tcpHost), kLinkOk);
    for (CoreLink* l : {&host, &joiner, &tcpHost, &tcpJoiner}) EXPECT_EQ(LinkClose(l), kLinkOk);
    EXPECT_EQ(net().openCount(), 0);
}

TEST_F(FakeNetTest, TCPFailuresAndLimits) {
    CoreLink host = TCPLink(false, 3000, 1);
    net().fail["Accept"] = true;
    // The same failing accept gives TCP its own code, where an IPX host reports
    // kLinkIPXReceiveFailed.
    EXPECT_EQ(LinkOpen(&host), kLinkTCPAcceptFailed);
    EXPECT_EQ(host.inUse, 0);
    net().fail.clear();

    // More peers than a record holds are not waited for.
    for (int32_t allowed : {0, 6}) {
        CoreLink h = TCPLink(false, 3000, allowed);
        ASSERT_EQ(LinkOpen(&h), kLinkConnecting);
        // The allowed number is held to 1 through 4: 0 waits for one peer and 6 for four. Each
        // round adds one joiner and passes one accept interval, so the last step must be the one
        // that gives kLinkOk.
        int32_t want = allowed < 1 ? 1 : 4;
        std::vector<CoreLink> joiners(static_cast<size_t>(want), TCPLink(true, 3000));
        int32_t r = kLinkConnecting;
        for (int32_t k = 0; k < want; ++k) {
            LinkOpen(&joiners[static_cast<size_t>(k)]);
            fake.clock.now += 8000;
            r = LinkCheckOpen(&h);
        }
        EXPECT_EQ(r, kLinkOk) << allowed;
        EXPECT_EQ(h.link.tcp.numConnections, want);
        for (CoreLink& j : joiners) LinkClose(&j);
        EXPECT_EQ(LinkClose(&h), kLinkOk);
    }

    CoreLink bad = TCPLink(false, 3000, 1);
    ASSERT_EQ(LinkOpen(&bad), kLinkConnecting);
    // A connectState outside the known ones is reported but does not close the record, which can
    // still be closed and opened again. Opening it while open is refused and adds nothing to
    // close, so one LinkClose is enough.
    bad.link.tcp.connectState = 7;
    EXPECT_EQ(LinkCheckOpen(&bad), kLinkNetBadState);
    EXPECT_EQ(LinkClose(&bad), kLinkOk);
    EXPECT_EQ(LinkCheckOpen(&bad), kLinkNotOpen);
    EXPECT_EQ(LinkOpen(&bad), kLinkConnecting);
    EXPECT_EQ(LinkOpen(&bad), kLinkAlreadyOpen);
    LinkClose(&bad);

    // Transfers that fail.
    CoreLink j = TCPLink(true, 3000);
    CoreLink h = TCPLink(false, 3000, 1);
    LinkOpen(&h);
    LinkOpen(&j);
    fake.clock.now += 8000;
    ASSERT_EQ(LinkCheckOpen(&j), kLinkOk);
    ASSERT_EQ(LinkCheckOpen(&h), kLinkOk);
    for (const char* call : {"BytesWaiting", "Recv", "Send"}) {
        net().fail.clear();
        net().fail[call] = true;
        // The count starts at 1 to show that a failed transfer sets it to 0, so no caller takes it
        // for bytes moved. The link stays open after each failure: the next call reports
        // kLinkNetTransferFailed again, not kLinkNotOpen.
        int32_t n = 1;
        uint8_t b = 0;
        int32_t r = std::strcmp(call, "BytesWaiting") == 0 ? LinkAmtInReadBuff(&j, &n)
                    : std::strcmp(call, "Recv") == 0       ? LinkReadData(&j, &b, &n)
                                                           : LinkWriteData(&j, &b, &n);
        EXPECT_EQ(r, kLinkNetTransferFailed) << call;
        EXPECT_EQ(n, 0) << call;
    }
    net().fail.clear();
    LinkClose(&j);
    LinkClose(&h);
    EXPECT_EQ(net().openCount(), 0);
}

}  // namespace
