// Sockets on the system's IPv4 stack. Broadcasts go to the address of the
// setting LEXIDOME_BROADCAST (dotted decimal), by default 255.255.255.255,
// the local network's broadcast.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "plsocket.h"

class PosixSockets : public PlSockets {
public:
    // Takes the broadcast address from the environment.
    PosixSockets();
    // Broadcasts to the given address instead (tests use 127.255.255.255).
    explicit PosixSockets(const std::string& broadcastAddress);
    ~PosixSockets() override;

    uint32_t BroadcastAddress() const { return broadcast_; }

    int OpenStream() override;
    int OpenDatagram() override;
    PlSockResult Bind(int sock, uint16_t port) override;
    PlSockResult Listen(int sock, int backlog) override;
    PlSockResult Accept(int sock, int* accepted) override;
    bool ParseAddress(const std::string& text, uint32_t* address) override;
    PlSockResult Connect(int sock, uint32_t address, uint16_t port) override;
    PlSockResult BytesWaiting(int sock, int32_t* count) override;
    PlSockResult Send(int sock, const void* data, int32_t count, int32_t* sent) override;
    PlSockResult Recv(int sock, void* data, int32_t count, int32_t* received) override;
    PlSockResult Broadcast(int sock, const void* data, int32_t count, uint16_t port) override;
    PlSockResult RecvFrom(int sock, void* data, int32_t count, int32_t* received,
                          uint32_t* fromAddress) override;
    bool Close(int sock) override;
    int32_t LastError() override { return lastError_; }

private:
    int Fd(int sock) const;  // -1 when not open
    int Add(int fd);
    PlSockResult Fail();      // keeps errno as the last error
    std::map<int, int> fds_;  // handle -> descriptor
    int next_ = 1;
    uint32_t broadcast_ = 0xFFFFFFFFu;
    int32_t lastError_ = 0;
};
