/*
 * Simulates a network inside one map of sockets. A stream connection is two entries that name each
 * other in peer, and sending appends straight to the other end's inbox; a datagram is copied into
 * the queue of each datagram socket bound to its port. Nothing blocks: accepting or receiving with
 * nothing there answers WouldBlock. To connect, one socket binds and listens, the other calls
 * Connect twice, and the listener calls Accept. Calls on a socket check the handle first, then the
 * test's fail switch.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fakeplatform.h"

namespace {
// These are the Linux errno values, reported through LastError.
constexpr int32_t kEpipe = 32;
constexpr int32_t kEconnrefused = 111;
constexpr int32_t kEaddrinuse = 98;
constexpr int32_t kEagain = 11;
constexpr int32_t kEinprogress = 115;
}  // namespace

// The pointer stays valid while other sockets are added, but not after this one is erased.
FakeSockets::Sock* FakeSockets::Get(int sock) {
    auto it = socks_.find(sock);
    return it == socks_.end() ? nullptr : &it->second;
}

bool FakeSockets::Failing(const char* call) {
    // Uses find so that asking does not add entries to the test's map; an entry set to false does
    // not fail.
    auto it = fail.find(call);
    if (it == fail.end() || !it->second) return false;
    lastError_ = failError;
    return true;
}

// With no socket bound to the port the datagram is lost; one bound later does not get it.
void FakeSockets::Deliver(uint16_t port, const std::string& data, uint32_t from) {
    for (auto& [h, s] : socks_)
        if (!s.stream && s.port == port) s.datagrams.emplace_back(data, from);
}

int FakeSockets::OpenStream() {
    if (Failing("OpenStream")) return -1;
    socks_[next_] = Sock{};
    return next_++;
}

int FakeSockets::OpenDatagram() {
    if (Failing("OpenDatagram")) return -1;
    Sock s;
    s.stream = false;
    socks_[next_] = s;
    return next_++;
}

PlSockResult FakeSockets::Bind(int sock, uint16_t port) {
    Sock* s = Get(sock);
    if (!s) return PlSockResult::NotOpen;
    if (Failing("Bind")) return PlSockResult::Error;
    // Two listeners cannot share a port; datagram sockets can.
    for (auto& [h, o] : socks_)
        if (h != sock && o.stream && s->stream && o.port == port && o.listening && port != 0) {
            lastError_ = kEaddrinuse;
            return PlSockResult::Error;
        }
    s->port = port;
    return PlSockResult::Ok;
}

// The backlog is ignored, so pending connections have no limit.
PlSockResult FakeSockets::Listen(int sock, int) {
    Sock* s = Get(sock);
    if (!s) return PlSockResult::NotOpen;
    if (Failing("Listen")) return PlSockResult::Error;
    s->listening = true;
    return PlSockResult::Ok;
}

PlSockResult FakeSockets::Accept(int sock, int* accepted) {
    *accepted = -1;
    Sock* s = Get(sock);
    if (!s) return PlSockResult::NotOpen;
    if (Failing("Accept")) return PlSockResult::Error;
    // The sockets handed out here were already made by Connect, and may hold bytes the client sent
    // before being accepted.
    if (s->pending.empty()) {
        lastError_ = kEagain;
        return PlSockResult::WouldBlock;
    }
    *accepted = s->pending.front();
    s->pending.pop_front();
    return PlSockResult::Ok;
}

bool FakeSockets::ParseAddress(const std::string& text, uint32_t* address) {
    unsigned a, b, c, d;
    char end;
    if (std::sscanf(text.c_str(), "%3u.%3u.%3u.%3u%c", &a, &b, &c, &d, &end) != 4 || a > 255 ||
        b > 255 || c > 255 || d > 255)
        return false;
    *address = a << 24 | b << 16 | c << 8 | d;
    return true;
}

PlSockResult FakeSockets::Connect(int sock, uint32_t address, uint16_t port) {
    Sock* s = Get(sock);
    if (!s) return PlSockResult::NotOpen;
    // Repeated calls on a working connection thus answer InProgress, Ok, then Connected.
    if (s->connected) return PlSockResult::Connected;
    if (Failing("Connect")) return PlSockResult::Error;
    // The first call starts the connection, the next one finds it made.
    if (s->connecting) {
        s->connected = true;
        return PlSockResult::Ok;
    }
    // No socket has handle 0, so it marks that no listener was found.
    int listener = 0;
    for (auto& [h, o] : socks_)
        if (o.stream && o.listening && o.port == port) listener = h;
    if (address != kAddress || listener == 0) {
        lastError_ = kEconnrefused;
        return PlSockResult::Error;
    }
    // The server's end is made now, not in Accept, so the client has a peer to send to at once.
    int server = next_++;
    Sock far;
    far.peer = sock;
    far.connected = true;
    socks_[server] = far;
    s = Get(sock);
    s->peer = server;
    s->connecting = true;
    socks_[listener].pending.push_back(server);
    lastError_ = kEinprogress;
    return PlSockResult::InProgress;
}

PlSockResult FakeSockets::BytesWaiting(int sock, int32_t* count) {
    *count = 0;
    Sock* s = Get(sock);
    if (!s) return PlSockResult::NotOpen;
    if (Failing("BytesWaiting")) return PlSockResult::Error;
    *count = static_cast<int32_t>(s->inbox.size());
    // Closed is reported only once the inbox is drained: with 3 bytes left from a closed peer the
    // answer is Ok and 3.
    return *count == 0 && s->peerClosed ? PlSockResult::Closed : PlSockResult::Ok;
}

PlSockResult FakeSockets::Send(int sock, const void* data, int32_t count, int32_t* sent) {
    *sent = 0;
    Sock* s = Get(sock);
    if (!s) return PlSockResult::NotOpen;
    if (Failing("Send")) return PlSockResult::Error;
    // Peer is 0 before connecting and after the other end closes; handle 0 is never found, so both
    // cases fail here.
    Sock* p = Get(s->peer);
    if (!p) {
        lastError_ = kEpipe;
        return PlSockResult::Error;
    }
    // The full count is taken at once, with no partial sends; a negative count sends nothing.
    if (count > 0) p->inbox.append(static_cast<const char*>(data), static_cast<size_t>(count));
    *sent = std::max(count, 0);
    return PlSockResult::Ok;
}

PlSockResult FakeSockets::Recv(int sock, void* data, int32_t count, int32_t* received) {
    *received = 0;
    Sock* s = Get(sock);
    if (!s) return PlSockResult::NotOpen;
    if (Failing("Recv")) return PlSockResult::Error;
    if (s->inbox.empty()) {
        // Checked only when the inbox is empty, so bytes sent before the close are still read.
        if (s->peerClosed) return PlSockResult::Closed;
        lastError_ = kEagain;
        return PlSockResult::WouldBlock;
    }
    // With 10 bytes waiting and a count of 4, 4 are taken and 6 stay for the next call.
    int32_t n = std::min(std::max(count, 0), static_cast<int32_t>(s->inbox.size()));
    std::memcpy(data, s->inbox.data(), static_cast<size_t>(n));
    s->inbox.erase(0, static_cast<size_t>(n));
    *received = n;
    return PlSockResult::Ok;
}

PlSockResult FakeSockets::Broadcast(int sock, const void* data, int32_t count, uint16_t port) {
    Sock* s = Get(sock);
    if (!s) return PlSockResult::NotOpen;
    if (Failing("Broadcast")) return PlSockResult::Error;
    std::string text(static_cast<const char*>(data), static_cast<size_t>(std::max(count, 0)));
    // Recorded even if nobody is bound to the port. A sender bound to it receives its own
    // datagram.
    broadcasts.emplace_back(port, text);
    Deliver(port, text, kAddress);
    return PlSockResult::Ok;
}

PlSockResult FakeSockets::RecvFrom(int sock, void* data, int32_t count, int32_t* received,
                                   uint32_t* fromAddress) {
    *received = 0;
    *fromAddress = 0;
    Sock* s = Get(sock);
    if (!s) return PlSockResult::NotOpen;
    if (Failing("RecvFrom")) return PlSockResult::Error;
    if (s->datagrams.empty()) {
        lastError_ = kEagain;
        return PlSockResult::WouldBlock;
    }
    // Copied out because pop_front destroys the queued entry.
    auto [text, from] = s->datagrams.front();
    s->datagrams.pop_front();
    // A longer datagram is cut to the buffer and its tail is lost, but received gets the full
    // size: 100 bytes into a buffer of 40 copies 40 and reports 100.
    size_t n = std::min(text.size(), static_cast<size_t>(std::max(count, 0)));
    std::memcpy(data, text.data(), n);
    *received = static_cast<int32_t>(text.size());
    *fromAddress = from;
    return PlSockResult::Ok;
}

bool FakeSockets::Close(int sock) {
    Sock* s = Get(sock);
    if (!s) return false;
    if (Sock* p = Get(s->peer)) {
        // The other end can still drain its inbox before seeing Closed, while its sends fail from
        // now on.
        p->peerClosed = true;
        p->peer = 0;
    }
    // Connections still waiting for accept go with their listener.
    std::deque<int> pending = s->pending;
    // Erasing destroys the socket, so the pending list had to be copied first. Closing each
    // pending end then tells its client that the peer is gone.
    socks_.erase(sock);
    for (int h : pending) Close(h);
    return true;
}
