// Non-blocking stream and datagram sockets. The interface grows with the
// network links.
#pragma once

#include <cstdint>
#include <string>

enum class PlSockResult : int8_t {
    Ok = 0,
    WouldBlock = 1,
    InProgress = 2,
    Refused = 3,
    Error = 4,
};

class PlSockets {
public:
    virtual ~PlSockets() = default;
    // Handles of 0 or more, or -1.
    virtual int OpenStream() = 0;
    virtual int OpenDatagram(bool broadcast) = 0;
    virtual PlSockResult Bind(int sock, uint16_t port) = 0;
    virtual PlSockResult Listen(int sock) = 0;
    virtual PlSockResult Accept(int sock, int* accepted) = 0;
    virtual PlSockResult Connect(int sock, const std::string& address, uint16_t port) = 0;
    virtual int32_t BytesWaiting(int sock) = 0;
    virtual PlSockResult Send(int sock, const void* data, int32_t count, int32_t* sent) = 0;
    virtual PlSockResult Recv(int sock, void* data, int32_t count, int32_t* received) = 0;
    virtual PlSockResult SendTo(int sock, const void* data, int32_t count,
                                const std::string& address, uint16_t port) = 0;
    virtual PlSockResult RecvFrom(int sock, void* data, int32_t count, int32_t* received,
                                  std::string* address) = 0;
    virtual void Close(int sock) = 0;
};
