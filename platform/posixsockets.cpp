/*
 * Non-blocking IPv4 sockets are kept behind integer handles, and the outcome of each system call
 * is turned into a PlSockResult. Streams go through OpenStream, then Bind, Listen and Accept on
 * one side or Connect on the other; datagram sockets go through OpenDatagram, Bind, Broadcast and
 * RecvFrom. Fd guards each operation, and an unknown handle gives NotOpen. Addresses and ports are
 * in host byte order at this interface and are swapped only where they meet the system's
 * structures. lastError_ is shared by all sockets and holds the latest recorded errno.
 */
#include "posixsockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kLanBroadcast = 0xFFFFFFFFu;

sockaddr_in Address(uint32_t address, uint16_t port) {
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(address);
    a.sin_port = htons(port);
    return a;
}

// The two names may be one number or two, depending on the system, so both are compared.
bool WouldBlock(int e) { return e == EAGAIN || e == EWOULDBLOCK; }

// Errors that accept reports for a connection that went away while it
// waited; the listening socket is as good as before.
bool LostBeforeAccept(int e) {
    switch (e) {
        case ECONNABORTED:
        case EPROTO:
        case ENETDOWN:
        case ENOPROTOOPT:
        case EHOSTDOWN:
        case ENONET:
        case EHOSTUNREACH:
        case EOPNOTSUPP:
        case ENETUNREACH:
        case EINTR: return true;
        default: return false;
    }
}

}  // namespace

PosixSockets::PosixSockets() {
    const char* env = std::getenv("LEXIDOME_BROADCAST");
    uint32_t a;
    // A missing, empty or unreadable setting falls back to the local broadcast; a is read only
    // after ParseAddress has filled it.
    broadcast_ = env && *env && ParseAddress(env, &a) ? a : kLanBroadcast;
}

PosixSockets::PosixSockets(const std::string& broadcastAddress) {
    uint32_t a;
    broadcast_ = ParseAddress(broadcastAddress, &a) ? a : kLanBroadcast;
}

// Close removes the entry, so taking the first one repeatedly empties the map.
PosixSockets::~PosixSockets() {
    while (!fds_.empty()) Close(fds_.begin()->first);
}

int PosixSockets::Fd(int sock) const {
    auto it = fds_.find(sock);
    return it == fds_.end() ? -1 : it->second;
}

int PosixSockets::Add(int fd) {
    // The count only goes up, so a handle kept after Close does not come to mean a newer socket.
    int handle = next_++;
    fds_[handle] = fd;
    return handle;
}

PlSockResult PosixSockets::Fail() {
    // Must directly follow the failed call, since a later library call may change errno.
    lastError_ = errno;
    return PlSockResult::Error;
}

int PosixSockets::OpenStream() {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int on = 1;
    // A listener may take its port again at once while the connections of
    // the last game still wait out their close.
    if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
        // Saved before close, which may set errno itself.
        lastError_ = errno;
        if (fd >= 0) close(fd);
        return -1;
    }
    return Add(fd);
}

int PosixSockets::OpenDatagram() {
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int on = 1;
    // The host and a joiner on one machine both listen on the advertisement
    // port, and every socket bound to it with address reuse gets each
    // broadcast.
    if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        lastError_ = errno;
        if (fd >= 0) close(fd);
        return -1;
    }
    return Add(fd);
}

PlSockResult PosixSockets::Bind(int sock, uint16_t port) {
    int fd = Fd(sock);
    if (fd < 0) return PlSockResult::NotOpen;
    // Listens on all of the machine's interfaces. Port 0 lets the system pick a free one.
    sockaddr_in a = Address(INADDR_ANY, port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return Fail();
    return PlSockResult::Ok;
}

PlSockResult PosixSockets::Listen(int sock, int backlog) {
    int fd = Fd(sock);
    if (fd < 0) return PlSockResult::NotOpen;
    if (listen(fd, backlog) != 0) return Fail();
    return PlSockResult::Ok;
}

PlSockResult PosixSockets::Accept(int sock, int* accepted) {
    *accepted = -1;
    int fd = Fd(sock);
    if (fd < 0) return PlSockResult::NotOpen;
    // On Linux an accepted socket does not inherit the listener's non-blocking mode, so both flags
    // are given again here.
    int c = accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (c < 0) {
        lastError_ = errno;
        // A caller that lost a connection this way can simply try again later, just as when none
        // was waiting; lastError_ still tells the two apart.
        return WouldBlock(errno) || LostBeforeAccept(errno) ? PlSockResult::WouldBlock
                                                            : PlSockResult::Error;
    }
    *accepted = Add(c);
    return PlSockResult::Ok;
}

bool PosixSockets::ParseAddress(const std::string& text, uint32_t* address) {
    in_addr a;
    // Dotted decimal only: a host name such as "localhost" fails, and *address is then left as it
    // was.
    if (inet_pton(AF_INET, text.c_str(), &a) != 1) return false;
    *address = ntohl(a.s_addr);
    return true;
}

PlSockResult PosixSockets::Connect(int sock, uint32_t address, uint16_t port) {
    int fd = Fd(sock);
    if (fd < 0) return PlSockResult::NotOpen;
    sockaddr_in a = Address(address, port);
    // A stream usually connects in the background, so the first call gives InProgress. Repeating
    // the call asks how it stands: EALREADY while it is still under way, and Ok or Connected once
    // the link is up.
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return PlSockResult::Ok;
    lastError_ = errno;
    switch (errno) {
        case EINPROGRESS:
        case EALREADY:
        case EAGAIN:
        case EINTR: return PlSockResult::InProgress;
        case EISCONN: return PlSockResult::Connected;
        default: return PlSockResult::Error;
    }
}

PlSockResult PosixSockets::BytesWaiting(int sock, int32_t* count) {
    *count = 0;
    int fd = Fd(sock);
    if (fd < 0) return PlSockResult::NotOpen;
    int n = 0;
    if (ioctl(fd, FIONREAD, &n) != 0) return Fail();
    // Waiting bytes are reported before a close is looked for, so data the peer sent before
    // closing can still be read.
    if (n > 0) {
        *count = n;
        return PlSockResult::Ok;
    }
    // Nothing waits: either nothing came yet, or the peer has closed.
    char c;
    // Peeking leaves the byte in place for Recv. r > 0 means data came in after FIONREAD was
    // asked, and 1 is reported as a lower bound.
    ssize_t r = recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    if (r == 0) return PlSockResult::Closed;
    if (r > 0) {
        *count = 1;
        return PlSockResult::Ok;
    }
    if (WouldBlock(errno) || errno == EINTR) return PlSockResult::Ok;
    // A stream that is not connected yet has nothing to tell.
    if (errno == ENOTCONN) return PlSockResult::Ok;
    return Fail();
}

PlSockResult PosixSockets::Send(int sock, const void* data, int32_t count, int32_t* sent) {
    *sent = 0;
    int fd = Fd(sock);
    if (fd < 0) return PlSockResult::NotOpen;
    if (count <= 0) return PlSockResult::Ok;
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error; without it SIGPIPE would
    // end the program. A stream may take only part of the data, so *sent can be less than count
    // with Ok.
    ssize_t n = send(fd, data, static_cast<size_t>(count), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) {
        *sent = static_cast<int32_t>(n);
        return PlSockResult::Ok;
    }
    lastError_ = errno;
    return WouldBlock(errno) || errno == EINTR ? PlSockResult::WouldBlock : PlSockResult::Error;
}

PlSockResult PosixSockets::Recv(int sock, void* data, int32_t count, int32_t* received) {
    *received = 0;
    int fd = Fd(sock);
    if (fd < 0) return PlSockResult::NotOpen;
    // Must come before recv: a stream read of zero bytes returns 0, which would be taken for
    // Closed below.
    if (count <= 0) return PlSockResult::Ok;
    ssize_t n = recv(fd, data, static_cast<size_t>(count), MSG_DONTWAIT);
    if (n > 0) {
        *received = static_cast<int32_t>(n);
        return PlSockResult::Ok;
    }
    if (n == 0) return PlSockResult::Closed;
    lastError_ = errno;
    return WouldBlock(errno) || errno == EINTR ? PlSockResult::WouldBlock : PlSockResult::Error;
}

PlSockResult PosixSockets::Broadcast(int sock, const void* data, int32_t count, uint16_t port) {
    int fd = Fd(sock);
    if (fd < 0) return PlSockResult::NotOpen;
    sockaddr_in a = Address(broadcast_, port);
    // The system permits this destination only because OpenDatagram set SO_BROADCAST. A negative
    // count sends an empty datagram.
    ssize_t n = sendto(fd, data, static_cast<size_t>(count < 0 ? 0 : count), MSG_NOSIGNAL,
                       reinterpret_cast<sockaddr*>(&a), sizeof a);
    if (n >= 0) return PlSockResult::Ok;
    lastError_ = errno;
    return WouldBlock(errno) ? PlSockResult::WouldBlock : PlSockResult::Error;
}

PlSockResult PosixSockets::RecvFrom(int sock, void* data, int32_t count, int32_t* received,
                                    uint32_t* fromAddress) {
    *received = 0;
    *fromAddress = 0;
    int fd = Fd(sock);
    if (fd < 0) return PlSockResult::NotOpen;
    sockaddr_in from;
    socklen_t len = sizeof from;
    // MSG_TRUNC gives the datagram's whole length, so a long one is seen as
    // long rather than cut silently.
    ssize_t n = recvfrom(fd, data, static_cast<size_t>(count < 0 ? 0 : count), MSG_TRUNC | MSG_DONTWAIT,
                         reinterpret_cast<sockaddr*>(&from), &len);
    if (n < 0) {
        lastError_ = errno;
        return WouldBlock(errno) || errno == EINTR ? PlSockResult::WouldBlock : PlSockResult::Error;
    }
    *received = static_cast<int32_t>(n);
    // *received may exceed count: a 600-byte datagram in a 512-byte buffer gives 600 with 512
    // bytes stored, so callers must compare before reading. The sender's address stays 0 unless
    // the system filled in a whole IPv4 one.
    if (len >= sizeof from && from.sin_family == AF_INET) *fromAddress = ntohl(from.sin_addr.s_addr);
    return PlSockResult::Ok;
}

bool PosixSockets::Close(int sock) {
    int fd = Fd(sock);
    if (fd < 0) return false;
    // The entry goes first, so the handle is dead whatever close returns.
    fds_.erase(sock);
    close(fd);
    return true;
}
