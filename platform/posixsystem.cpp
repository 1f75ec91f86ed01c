/*
 * A termination signal becomes a flag and a byte in a pipe, and blocking work is run so that such
 * a request can interrupt it. PosixCatchTermination sets up the pipe and the handlers; OnTerminate
 * then sets gTerminate for code that polls and writes to gWakePipe for code that waits.
 * PosixRunUntilTerminated puts the work on a thread and watches its completion pipe together with
 * the wake pipe, killing child processes when the request comes first.
 */
#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform.h"
#include "posixsystem.h"

namespace {

// The type that a signal handler may set without tearing; volatile makes the waiting loops read it
// afresh.
volatile sig_atomic_t gTerminate = 0;
// Becomes readable when a request comes, so a wait can include it.
int gWakePipe[2] = {-1, -1};

void OnTerminate(int) {
    // Set before the byte is written, so a waiter woken by the pipe finds the flag.
    gTerminate = 1;
    const int saved = errno;
    if (gWakePipe[1] >= 0) {
        const char byte = 't';
        [[maybe_unused]] ssize_t n = write(gWakePipe[1], &byte, 1);
    }
    // The interrupted code may be about to read errno, which write can change.
    errno = saved;
}

bool Readable(int fd, int timeoutMs) {
    struct pollfd p = {fd, POLLIN, 0};
    int r;
    do {
        r = poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    return r > 0;
}

std::vector<pid_t> ChildrenOf(pid_t tid) {
    std::vector<pid_t> pids;
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/children");
    for (pid_t pid; in >> pid;) pids.push_back(pid);
    if (!pids.empty()) return pids;
    // Kernels without that list: every process whose parent is this one.
    DIR* d = opendir("/proc");
    if (!d) return pids;
    const pid_t self = getpid();
    while (struct dirent* e = readdir(d)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        // Skips names that are not plain numbers: "self" gives 0, and "12x" leaves end on the x.
        if (pid <= 0 || *end) continue;
        std::ifstream stat("/proc/" + std::string(e->d_name) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // The command name sits in brackets and may hold spaces or brackets itself, so fields are
        // counted from the last one: "12 (a) b) S 77" gives state S and parent 77.
        const size_t paren = line.rfind(')');
        if (paren == std::string::npos) continue;
        char state = 0;
        long parent = 0;
        if (std::sscanf(line.c_str() + paren + 1, " %c %ld", &state, &parent) == 2 && parent == self)
            pids.push_back(static_cast<pid_t>(pid));
    }
    closedir(d);
    return pids;
}

}  // namespace

void PosixCatchTermination() {
    // The pipe exists before the handlers do, and a second call keeps it. Both ends are
    // non-blocking, so a full pipe cannot hang the handler.
    if (gWakePipe[0] < 0 && pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        gWakePipe[0] = gWakePipe[1] = -1;
    struct sigaction sa = {};
    sa.sa_handler = OnTerminate;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

bool PosixTerminationRequested() { return gTerminate != 0; }

void PosixResetTermination() {
    gTerminate = 0;
    char buffer[16];
    // Drains the pipe too, or the next wait would wake at once for a forgotten request.
    if (gWakePipe[0] >= 0)
        while (read(gWakePipe[0], buffer, sizeof buffer) > 0) {
        }
}

bool PosixRunUntilTerminated(const std::function<void()>& work) {
    if (gTerminate) return false;
    int done[2];
    // Without a pipe the work runs on the calling thread and cannot be interrupted.
    if (pipe2(done, O_CLOEXEC | O_NONBLOCK) != 0) {
        work();
        return true;
    }
    std::atomic<pid_t> tid{0};
    std::thread worker([&, doneFd = done[1]] {
        tid = static_cast<pid_t>(syscall(SYS_gettid));
        work();
        const char byte = 'd';
        [[maybe_unused]] ssize_t n = write(doneFd, &byte, 1);
    });
    bool finished = false;
    for (;;) {
        struct pollfd p[2] = {{done[0], POLLIN, 0}, {gWakePipe[0], POLLIN, 0}};
        // Without a wake pipe, the flag is looked at every 50 ms instead.
        const int r = poll(p, gWakePipe[0] >= 0 ? 2 : 1, gWakePipe[0] >= 0 ? -1 : 50);
        if (r > 0 && (p[0].revents & POLLIN)) {
            finished = true;
            break;
        }
        if (gTerminate) break;
    }
    if (!finished) {
        while (tid == 0) std::this_thread::yield();
        // Work that waits for its child process returns once that is killed; it gets two seconds
        // to do so.
        for (pid_t child : ChildrenOf(tid)) kill(child, SIGKILL);
        finished = Readable(done[0], 2000);
    }
    if (finished)
        worker.join();
    else
        worker.detach();  // a box that runs inside the thread itself cannot be closed
    close(done[0]);
    if (finished) close(done[1]);  // a detached worker still writes to it
    return !gTerminate;
}

bool PosixSystem::TerminationRequested() { return PosixTerminationRequested(); }

[[noreturn]] void PosixSystem::Exit(int code) {
    std::fflush(nullptr);
    if (gPlatform.screen) gPlatform.screen->Close();
    // SDL goes down before std::exit runs the destructors of static objects, so these must check
    // that SDL is still up before using it.
    if (SDL_WasInit(0)) SDL_Quit();
    std::exit(code);
}
