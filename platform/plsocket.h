// Non-blocking stream (TCP) and datagram (UDP) sockets over IPv4.
// Addresses are 32-bit numbers and ports 16-bit numbers in host order.
#pragma once

#include <cstdint>
#include <string>

enum class PlSockResult : int8_t {
    Ok = 0,
    WouldBlock,  // nothing to take or no room now
    InProgress,  // a connection is being made
    Connected,   // connect on a socket that already is
    Closed,      // the peer ended the connection in order
    NotOpen,     // the handle is not an open socket
    Error,       // see LastError
};

class PlSockets {
public:
    virtual ~PlSockets() = default;
    // Handles of 1 or more, or -1. Handles are never given out twice, so a
    // closed one matches nothing afterwards. Both kinds are non-blocking and
    // may bind an address still held by earlier connections or, for
    // datagrams, by other programs on this machine.
    virtual int OpenStream() = 0;
    virtual int OpenDatagram() = 0;  // broadcasts allowed
    // To any local address.
    virtual PlSockResult Bind(int sock, uint16_t port) = 0;
    virtual PlSockResult Listen(int sock, int backlog) = 0;
    // The accepted socket is non-blocking too.
    virtual PlSockResult Accept(int sock, int* accepted) = 0;
    // Dotted decimal only, no name look-up.
    virtual bool ParseAddress(const std::string& text, uint32_t* address) = 0;
    virtual PlSockResult Connect(int sock, uint32_t address, uint16_t port) = 0;
    // Closed once the peer has ended the connection and nothing is left.
    virtual PlSockResult BytesWaiting(int sock, int32_t* count) = 0;
    // Never raises a signal when the peer has gone.
    virtual PlSockResult Send(int sock, const void* data, int32_t count, int32_t* sent) = 0;
    virtual PlSockResult Recv(int sock, void* data, int32_t count, int32_t* received) = 0;
    // To the broadcast address of the machine's setting.
    virtual PlSockResult Broadcast(int sock, const void* data, int32_t count, uint16_t port) = 0;
    // One datagram; *received is its whole length, which may exceed count
    // (only count bytes are stored then).
    virtual PlSockResult RecvFrom(int sock, void* data, int32_t count, int32_t* received,
                                  uint32_t* fromAddress) = 0;
    // False when the handle was not open.
    virtual bool Close(int sock) = 0;
    // The system's error number of the last call that failed or would block.
    virtual int32_t LastError() = 0;
};
