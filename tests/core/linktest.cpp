/*
 * Gives the link tests a pseudo-terminal in place of a cable. The constructor opens the pair and
 * makes it raw, so bytes pass without echo or line editing. The read and write helpers then work
 * the non-blocking far end with poll under a deadline, so a silent link fails a test instead of
 * hanging it.
 */
#include "linktest.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

TestPty::TestPty() {
    char name[128];
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "openpty failed: " << errno;
        return;
    }
    path = name;
    struct termios t;
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
}

TestPty::~TestPty() {
    CloseMaster();
    if (slave >= 0) close(slave);
}

// Resetting to -1 lets the destructor call this again without closing a descriptor number that may
// have been reused since.
void TestPty::CloseMaster() {
    if (master >= 0) close(master);
    master = -1;
}

std::string TestPty::ReadMaster(size_t n, int ms) {
    std::string got;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (got.size() < n) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        end - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) break;
        struct pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buf[4096];
        // Capped at what is still wanted, so extra bytes stay queued for the next call.
        ssize_t r = read(master, buf, std::min(sizeof buf, n - got.size()));
        if (r > 0) got.append(buf, static_cast<size_t>(r));
    }
    return got;
}

void TestPty::WriteMaster(const std::string& bytes) {
    size_t done = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (done < bytes.size() && std::chrono::steady_clock::now() < end) {
        ssize_t r = write(master, bytes.data() + done, bytes.size() - done);
        if (r > 0) {
            // A write may take just part of the bytes; the next one resumes at `done`.
            done += static_cast<size_t>(r);
        } else {
            struct pollfd p = {master, POLLOUT, 0};
            poll(&p, 1, 10);
        }
    }
    EXPECT_EQ(done, bytes.size());
}
