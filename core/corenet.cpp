// IPX and TCP links. IPX is carried over IPv4: the host's advertisement is
// a UDP broadcast on the advertisement port and the stream a TCP connection
// to the advertiser's address. Nothing here waits: every step finishes at
// once or reports that it is still connecting.
//
// The host's listening record owns its sockets; the game gives each remote
// seat a copy of it naming one accepted peer. Closing a copy closes only
// that peer's socket, closing the listening record closes everything left,
// and a socket closed before is not touched again.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "corelink.h"
#include "linkparts.h"
#include "platform.h"

namespace {

constexpr const char* kAdvertTag = "Link_VUR";
constexpr int32_t kAdvertMax = 32;  // longest advertisement taken
constexpr uint32_t kAdvertInterval = 4000;
constexpr uint32_t kIPXConnectInterval = 2000;
constexpr uint32_t kTCPInterval = 8000;
constexpr int16_t kFamilyInet = 2;
constexpr int16_t kFamilyIPX = 6;

// The listening records that are open, each with its listening socket.
struct Listener {
    const CoreLink* owner;
    CoreLinkHandle socket;
};
std::vector<Listener> sListeners;

void AddListener(const CoreLink* link, CoreLinkHandle socket) { sListeners.push_back({link, socket}); }

void DropListener(const CoreLink* link) {
    sListeners.erase(std::remove_if(sListeners.begin(), sListeners.end(),
                                    [&](const Listener& l) { return l.owner == link; }),
                     sListeners.end());
}

bool OwnsListener(const CoreLink* link, CoreLinkHandle socket) {
    for (const Listener& l : sListeners)
        if (l.owner == link && l.socket == socket) return true;
    return false;
}

PlSockets* Sockets() { return gPlatform.sockets; }

void CloseSocket(CoreLinkHandle s) {
    if (Sockets() && s > 0) Sockets()->Close(s);
}

void NoteError() { gCoreLinkLastError = Sockets() ? Sockets()->LastError() : 0; }

// The version word of the sockets start-up: 1.0 or 1.1; 0 for a bad code.
uint16_t VersionWord(int32_t version) {
    if (version == 0) return 0x0001;
    if (version == 1) return 0x0101;
    return 0;
}

// There is no sockets start-up on this platform beyond the service being
// there.
int32_t StartUp() {
    if (!Sockets()) {
        gCoreLinkLastError = 0;
        return kLinkNetNotReady;
    }
    gCoreLinkLastError = 0;
    return kLinkOk;
}

// acceptedSocket holds four peers; so many are the most a link waits for.
int32_t Allowed(int32_t numConnectionsAllowed) {
    return std::clamp(numConnectionsAllowed, int32_t{1}, int32_t{4});
}

uint32_t AddressOf(const uint8_t bytes[4]) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

void PutAddress(uint8_t bytes[4], uint32_t address) {
    bytes[0] = static_cast<uint8_t>(address >> 24);
    bytes[1] = static_cast<uint8_t>(address >> 16);
    bytes[2] = static_cast<uint8_t>(address >> 8);
    bytes[3] = static_cast<uint8_t>(address);
}

// At least interval milliseconds since last: a record set up with
// last = now - interval makes its first attempt at once.
bool Due(uint32_t now, uint32_t last, uint32_t interval) { return now - last >= interval; }

// The socket a record's transfers use.
CoreLinkHandle TransferSocket(const CoreLink* link) {
    if (link->type == kLinkIPX) {
        const LinkType_IPX& l = link->link.ipx;
        if (l.isHost) return l.linkSocket;
        return l.activeConnection >= 0 && l.activeConnection < 4 ? l.acceptedSocket[l.activeConnection]
                                                                 : -1;
    }
    const LinkType_TCP& l = link->link.tcp;
    if (l.isHost) return l.linkSocket;
    return l.activeConnection >= 0 && l.activeConnection < 4 ? l.acceptedSocket[l.activeConnection] : -1;
}

// Takes a new peer into the accepting side; 0 once all wanted are in.
template <typename L>
int32_t TakePeer(L& l, CoreLinkHandle peer) {
    l.acceptedSocket[l.numConnections++] = peer;
    if (l.numConnections < Allowed(l.numConnectionsAllowed)) return kLinkPeerJoined;
    l.connectState = 1;
    return kLinkOk;
}

int32_t IPXBroadcastHost(CoreLink* link) {
    LinkType_IPX& l = link->link.ipx;
    if (l.connectState == 1) return kLinkOk;
    if (l.connectState != 0) return kLinkNetBadState;
    PlSockets* s = Sockets();
    uint32_t now = LinkAquireTime();
    if (Due(now, l.lastTime, kAdvertInterval)) {
        l.lastTime = now;
        char text[32];
        int n = std::snprintf(text, sizeof text, "%s %d", kAdvertTag, int{l.linkSocketNum});
        PlSockResult r = s->Broadcast(l.broadcastSocket, text, n, l.broadcastSocketNum);
        if (r == PlSockResult::WouldBlock) NoteError();
        if (r != PlSockResult::Ok && r != PlSockResult::WouldBlock) {
            NoteError();
            CloseSocket(l.broadcastSocket);
            CloseSocket(l.linkSocket);
            return kLinkIPXSendFailed;
        }
    }
    int peer = -1;
    PlSockResult r = s->Accept(l.linkSocket, &peer);
    if (r == PlSockResult::Ok) {
        int32_t result = TakePeer(l, peer);
        // No more advertisements once every wanted peer is in.
        if (result == kLinkOk) CloseSocket(l.broadcastSocket);
        return result;
    }
    NoteError();
    if (r == PlSockResult::WouldBlock) return kLinkConnecting;
    CloseSocket(l.broadcastSocket);
    CloseSocket(l.linkSocket);
    return kLinkIPXReceiveFailed;
}

// Reads an advertisement: the stream's port, or 0 when the datagram is no
// advertisement to take.
uint16_t AdvertisedPort(const char* text) {
    const char* tag = std::strstr(text, kAdvertTag);
    if (!tag) return 0;
    const char* digits = tag + std::strlen(kAdvertTag);
    char* end = nullptr;
    long port = std::strtol(digits, &end, 10);
    if (end == digits || port < 1 || port > 65535) return 0;
    return static_cast<uint16_t>(port);
}

int32_t IPXWantsConStrRemote(CoreLink* link) {
    LinkType_IPX& l = link->link.ipx;
    PlSockets* s = Sockets();
    char datagram[kAdvertMax + 1];
    int32_t got = 0;
    uint32_t from = 0;
    PlSockResult r = s->RecvFrom(l.broadcastSocket, datagram, kAdvertMax, &got, &from);
    if (r == PlSockResult::WouldBlock) {
        NoteError();
        return kLinkConnecting;
    }
    if (r != PlSockResult::Ok) {
        NoteError();
        CloseSocket(l.broadcastSocket);
        return kLinkIPXReceiveFailed;
    }
    // Longer than any advertisement: somebody else's datagram.
    if (got > kAdvertMax || got < 0) return kLinkConnecting;
    datagram[got] = '\0';
    std::memset(&l.broadcastAddr, 0, sizeof l.broadcastAddr);
    l.broadcastAddr.family = kFamilyIPX;
    PutAddress(l.broadcastAddr.netnum, from);
    uint16_t port = AdvertisedPort(datagram);
    if (port == 0) return kLinkConnecting;
    CloseSocket(l.broadcastSocket);
    l.linkSocketNum = port;
    l.linkSocket = s->OpenStream();
    if (l.linkSocket < 0) {
        NoteError();
        return kLinkNetSocketFailed;
    }
    l.broadcastAddr.socket = sLinkWordToNetOrder(port);
    l.connectState = 1;
    return kLinkConnecting;
}

// One connect attempt; 0 connected, 1 still connecting, 42 after a failure
// (which closes the socket).
int32_t ConnectStep(CoreLinkHandle& socket, uint32_t address, uint16_t port) {
    PlSockResult r = Sockets()->Connect(socket, address, port);
    if (r == PlSockResult::Ok || r == PlSockResult::Connected) return kLinkOk;
    NoteError();
    if (r == PlSockResult::InProgress || r == PlSockResult::WouldBlock) return kLinkConnecting;
    CloseSocket(socket);
    return kLinkNetConnectFailed;
}

int32_t IPXConnectRemote(CoreLink* link) {
    LinkType_IPX& l = link->link.ipx;
    uint32_t now = LinkAquireTime();
    if (!Due(now, l.lastTime, kIPXConnectInterval)) return kLinkConnecting;
    l.lastTime = now;
    return ConnectStep(l.linkSocket, AddressOf(l.broadcastAddr.netnum),
                       sLinkWordToNetOrder(l.broadcastAddr.socket));
}

int32_t TCPAcceptingHost(CoreLink* link) {
    LinkType_TCP& l = link->link.tcp;
    if (l.connectState == 1) return kLinkOk;
    if (l.connectState != 0) return kLinkNetBadState;
    uint32_t now = LinkAquireTime();
    if (!Due(now, l.lastTime, kTCPInterval)) return kLinkConnecting;
    l.lastTime = now;
    int peer = -1;
    PlSockResult r = Sockets()->Accept(l.linkSocket, &peer);
    if (r == PlSockResult::Ok) return TakePeer(l, peer);
    NoteError();
    if (r == PlSockResult::WouldBlock) return kLinkConnecting;
    CloseSocket(l.linkSocket);
    return kLinkTCPAcceptFailed;
}

int32_t TCPConnectRemote(CoreLink* link) {
    LinkType_TCP& l = link->link.tcp;
    if (l.connectState != 0) return kLinkNetBadState;
    uint32_t now = LinkAquireTime();
    if (!Due(now, l.lastTime, kTCPInterval)) return kLinkConnecting;
    l.lastTime = now;
    return ConnectStep(l.linkSocket, AddressOf(l.socketAddr.addr),
                       sLinkWordToNetOrder(l.socketAddr.port));
}

template <typename L>
void ResetSockets(L& l) {
    l.linkSocket = -1;
    for (CoreLinkHandle& a : l.acceptedSocket) a = -1;
    l.numConnections = 0;
    l.activeConnection = 0;
}

// Closes what this record owns: all of it for the listening record or a
// joiner, only its own peer for a seat's copy.
template <typename L>
void CloseRecord(const CoreLink* link, L& l) {
    if (!l.isHost && !OwnsListener(link, l.linkSocket)) {
        if (l.activeConnection >= 0 && l.activeConnection < 4)
            CloseSocket(l.acceptedSocket[l.activeConnection]);
    } else {
        for (CoreLinkHandle a : l.acceptedSocket) CloseSocket(a);
        CloseSocket(l.linkSocket);
        DropListener(link);
    }
    l.numConnections = 0;
}

}  // namespace

uint16_t sLinkWordToNetOrder(uint16_t word) {
    uint8_t bytes[2] = {static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
    uint16_t out;
    std::memcpy(&out, bytes, sizeof out);
    return out;
}

int32_t sLinkIPXCheckOpen(CoreLink* link) {
    LinkType_IPX& l = link->link.ipx;
    if (!Sockets()) return kLinkNetNotReady;
    if (!l.isHost) return IPXBroadcastHost(link);
    if (l.connectState == 0) return IPXWantsConStrRemote(link);
    if (l.connectState == 1) return IPXConnectRemote(link);
    return kLinkNetBadState;
}

int32_t sLinkIPXOpen(CoreLink* link) {
    LinkType_IPX& l = link->link.ipx;
    ResetSockets(l);
    l.broadcastSocket = -1;
    uint32_t now = LinkAquireTime();
    l.lastTime = now - (l.isHost ? kIPXConnectInterval : kAdvertInterval);
    l.ipxVersion = VersionWord(l.version);
    if (l.ipxVersion == 0) return kLinkNetBadVersion;
    int32_t result = StartUp();
    if (result != kLinkOk) return result;
    PlSockets* s = Sockets();
    std::memset(&l.socketAddr, 0, sizeof l.socketAddr);
    l.socketAddr.family = kFamilyIPX;
    l.socketAddr.socket = sLinkWordToNetOrder(l.broadcastSocketNum);
    l.broadcastSocket = s->OpenDatagram();
    if (l.broadcastSocket < 0 || s->Bind(l.broadcastSocket, l.broadcastSocketNum) != PlSockResult::Ok) {
        NoteError();
        CloseSocket(l.broadcastSocket);
        return kLinkNetSocketFailed;
    }
    l.connectState = 0;
    if (!l.isHost) {
        l.linkSocket = s->OpenStream();
        if (l.linkSocket < 0 || s->Bind(l.linkSocket, l.linkSocketNum) != PlSockResult::Ok ||
            s->Listen(l.linkSocket, Allowed(l.numConnectionsAllowed)) != PlSockResult::Ok) {
            NoteError();
            CloseSocket(l.linkSocket);
            CloseSocket(l.broadcastSocket);
            return kLinkNetSocketFailed;
        }
        AddListener(link, l.linkSocket);
    }
    result = sLinkIPXCheckOpen(link);
    if (result == kLinkOk || result == kLinkConnecting || result == kLinkPeerJoined) {
        link->inUse = 1;
        return result;
    }
    DropListener(link);
    return result;
}

int32_t sLinkIPXClose(CoreLink* link) {
    LinkType_IPX& l = link->link.ipx;
    // A seat's copy leaves the advertisement socket to the listening record.
    if (l.isHost || OwnsListener(link, l.linkSocket)) CloseSocket(l.broadcastSocket);
    CloseRecord(link, l);
    return kLinkOk;
}

int32_t sLinkTCPCheckOpen(CoreLink* link) {
    if (!Sockets()) return kLinkNetNotReady;
    return link->link.tcp.isHost ? TCPConnectRemote(link) : TCPAcceptingHost(link);
}

int32_t sLinkTCPOpen(CoreLink* link) {
    LinkType_TCP& l = link->link.tcp;
    ResetSockets(l);
    l.lastTime = LinkAquireTime() - kTCPInterval;
    l.tcpVersion = VersionWord(l.version);
    if (l.tcpVersion == 0) return kLinkNetBadVersion;
    int32_t result = StartUp();
    if (result != kLinkOk) return result;
    PlSockets* s = Sockets();
    std::memset(&l.socketAddr, 0, sizeof l.socketAddr);
    l.socketAddr.family = kFamilyInet;
    l.socketAddr.port = sLinkWordToNetOrder(l.linkSocketNum);
    l.linkSocket = s->OpenStream();
    if (l.linkSocket < 0) {
        NoteError();
        return kLinkNetSocketFailed;
    }
    if (!l.isHost) {
        if (s->Bind(l.linkSocket, l.linkSocketNum) != PlSockResult::Ok ||
            s->Listen(l.linkSocket, Allowed(l.numConnectionsAllowed)) != PlSockResult::Ok) {
            NoteError();
            CloseSocket(l.linkSocket);
            return kLinkNetSocketFailed;
        }
        AddListener(link, l.linkSocket);
    } else {
        const void* end = std::memchr(l.ipAddrStr, '\0', sizeof l.ipAddrStr);
        uint32_t address = 0;
        if (!end || !s->ParseAddress(l.ipAddrStr, &address)) {
            CloseSocket(l.linkSocket);
            return kLinkNetSocketFailed;
        }
        PutAddress(l.socketAddr.addr, address);
    }
    l.connectState = 0;
    result = sLinkTCPCheckOpen(link);
    if (result == kLinkOk || result == kLinkConnecting || result == kLinkPeerJoined) {
        link->inUse = 1;
        return result;
    }
    DropListener(link);
    return result;
}

int32_t sLinkTCPClose(CoreLink* link) {
    CloseRecord(link, link->link.tcp);
    return kLinkOk;
}

int32_t sLinkNetAmtInReadBuff(CoreLink* link, int32_t* amount) {
    *amount = 0;
    if (!Sockets()) return kLinkNotOpen;
    int32_t n = 0;
    PlSockResult r = Sockets()->BytesWaiting(TransferSocket(link), &n);
    if (r == PlSockResult::Ok) {
        *amount = n;
        return kLinkOk;
    }
    if (r == PlSockResult::NotOpen) return kLinkNotOpen;
    // A peer that has closed is a lost link, not one that is quiet.
    if (r == PlSockResult::Closed)
        gCoreLinkLastError = 0;
    else
        NoteError();
    return kLinkNetTransferFailed;
}

int32_t sLinkNetReadData(CoreLink* link, uint8_t* data, int32_t* amountToRead) {
    int32_t want = *amountToRead;
    *amountToRead = 0;
    if (!Sockets()) return kLinkNotOpen;
    if (want <= 0) return kLinkOk;
    int32_t got = 0;
    PlSockResult r = Sockets()->Recv(TransferSocket(link), data, want, &got);
    switch (r) {
        case PlSockResult::Ok: *amountToRead = got; return kLinkOk;
        case PlSockResult::WouldBlock: NoteError(); return kLinkOk;
        case PlSockResult::NotOpen: return kLinkNotOpen;
        case PlSockResult::Closed: gCoreLinkLastError = 0; return kLinkNetTransferFailed;
        default: NoteError(); return kLinkNetTransferFailed;
    }
}

int32_t sLinkNetWriteData(CoreLink* link, const uint8_t* data, int32_t* amountToWrite) {
    int32_t want = *amountToWrite;
    *amountToWrite = 0;
    if (!Sockets()) return kLinkNotOpen;
    CoreLinkHandle socket = TransferSocket(link);
    // Writing into a connection the peer has closed would seem to work.
    int32_t waiting = 0;
    PlSockResult r = Sockets()->BytesWaiting(socket, &waiting);
    if (r == PlSockResult::NotOpen) return kLinkNotOpen;
    if (r == PlSockResult::Closed) {
        gCoreLinkLastError = 0;
        return kLinkNetTransferFailed;
    }
    if (want <= 0) return kLinkOk;
    int32_t sent = 0;
    r = Sockets()->Send(socket, data, want, &sent);
    switch (r) {
        case PlSockResult::Ok: *amountToWrite = sent; return kLinkOk;
        case PlSockResult::WouldBlock: NoteError(); return kLinkOk;
        case PlSockResult::NotOpen: return kLinkNotOpen;
        default: NoteError(); return kLinkNetTransferFailed;
    }
}
