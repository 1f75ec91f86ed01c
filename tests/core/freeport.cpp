/*
 * Lets the system pick an unused UDP port and returns it once TCP can bind the same number too,
 * trying up to fifty times.
 */
#include "freeport.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

uint16_t FreeLoopbackPort() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        int u = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        // The zeroed port asks for any; getsockname fills in the choice for the TCP bind.
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        socklen_t len = sizeof a;
        if (u < 0 || bind(u, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            getsockname(u, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            if (u >= 0) close(u);
            continue;
        }
        int t = socket(AF_INET, SOCK_STREAM, 0);
        bool free = t >= 0 && bind(t, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        if (t >= 0) close(t);
        close(u);
        if (free) return ntohs(a.sin_port);
    }
    return 0;
}
