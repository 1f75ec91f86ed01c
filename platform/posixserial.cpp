/*
 * Callers get small integer handles for termios lines, and the work is done on the descriptor that
 * fds_ keeps for each handle. Open turns a port name into a device path, locks the device and
 * enters it in fds_; Configure then sets framing and speed. The transfer methods look the handle
 * up again through Fd, so an unknown or closed handle fails before any system call. Descriptors
 * are non-blocking: Read returns with what has arrived, while Write waits for room up to a
 * deadline.
 */
#include "posixserial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Milliseconds of the monotonic clock, so setting the system's time cannot stretch or cut Write's
// deadline. 5 s and 250,000,000 ns give 5250.
int64_t NowMs() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The termios constant of a speed, or 0 when it has none.
speed_t SpeedConstant(int32_t baud) {
    switch (baud) {
        case 300: return B300;
        case 600: return B600;
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        case 9600: return B9600;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        case 115200: return B115200;
        default: return 0;
    }
}

// A far side that has gone: the hang-up a pseudo-terminal shows when its
// other end is closed, or an error of the line.
bool LineGone(int fd) {
    // A zero timeout makes this a look, not a wait. poll reports the three error bits whether or
    // not they are asked for.
    struct pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

PosixSerial::PosixSerial() {
    for (int i = 1; i <= 4; ++i) {
        std::string port = "COM" + std::to_string(i);
        // An empty setting counts as unset. COM3 reads LEXIDOME_COM3 and falls back to /dev/ttyS2,
        // one lower because the devices count from 0.
        const char* env = std::getenv(("LEXIDOME_" + port).c_str());
        paths_[port] = env && *env ? env : "/dev/ttyS" + std::to_string(i - 1);
    }
}

// Close erases the entry even when the system call fails, so the loop ends; it takes begin()
// afresh because the erase invalidates the iterator.
PosixSerial::~PosixSerial() {
    while (!fds_.empty()) Close(fds_.begin()->first);
}

std::string PosixSerial::DevicePath(const std::string& port) const {
    auto it = paths_.find(port);
    return it == paths_.end() ? std::string() : it->second;
}

void PosixSerial::SetDevicePath(const std::string& port, const std::string& path) {
    // Only names the constructor entered can be changed. A port that is already open keeps its
    // device until it is opened again.
    if (paths_.count(port)) paths_[port] = path;
}

int PosixSerial::Fd(int handle) const {
    auto it = fds_.find(handle);
    return it == fds_.end() ? -1 : it->second;
}

int PosixSerial::Open(const std::string& port) {
    std::string path = DevicePath(port);
    if (path.empty()) return -1;
    // An existing device only: never created, never made the controlling
    // terminal, and opened without waiting for a carrier.
    int fd;
    do {
        fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st;
    // TIOCEXCL keeps other users out but not the superuser; the lock keeps
    // out every other program that locks the port as well.
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || !isatty(fd) ||
        flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
        close(fd);
        return -1;
    }
    // Handles count up and are not handed out again after Close, so an old handle does not reach a
    // port opened later.
    int handle = next_++;
    fds_[handle] = fd;
    return handle;
}

bool PosixSerial::IsOpen(int handle) { return Fd(handle) >= 0; }

bool PosixSerial::Configure(int handle, const PlSerialSettings& s) {
    int fd = Fd(handle);
    if (fd < 0) return false;
    if (s.dataBits != 7 && s.dataBits != 8) return false;
    if (s.parity != 'N' && s.parity != 'E' && s.parity != 'O') return false;
    // One and a half stop bits exist only with five data bits.
    if (s.stopBits != 10 && s.stopBits != 20) return false;
    struct termios t;
    if (tcgetattr(fd, &t) != 0) return false;
    cfmakeraw(&t);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // CLOCAL ignores the carrier line, so a cable without one still works; CREAD turns the
    // receiver on.
    t.c_cflag |= CLOCAL | CREAD | (s.dataBits == 7 ? CS7 : CS8);
    if (s.parity != 'N') t.c_cflag |= PARENB;
    if (s.parity == 'O') t.c_cflag |= PARODD;
    if (s.stopBits == 20) t.c_cflag |= CSTOPB;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Reads return at once with what has arrived.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    // A speed without a constant gets B38400 as a stand-by, so that the framing can be applied
    // first. The real speed follows after tcsetattr, which would otherwise overwrite it.
    speed_t speed = SpeedConstant(s.baud);
    cfsetispeed(&t, speed ? speed : B38400);
    cfsetospeed(&t, speed ? speed : B38400);
    if (tcsetattr(fd, TCSANOW, &t) != 0) return false;
    if (!speed) return PosixSetArbitrarySpeed(fd, s.baud);
    return true;
}

bool PosixSerial::SetDtr(int handle, bool on) {
    int fd = Fd(handle);
    if (fd < 0) return false;
    int bits = TIOCM_DTR;
    if (ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0) return true;
    // A device without modem lines, such as a pseudo-terminal, answers with one of these errors;
    // that counts as success.
    return errno == ENOTTY || errno == EINVAL;
}

bool PosixSerial::Purge(int handle) {
    int fd = Fd(handle);
    return fd >= 0 && tcflush(fd, TCIOFLUSH) == 0;
}

bool PosixSerial::PurgeInput(int handle) {
    int fd = Fd(handle);
    return fd >= 0 && tcflush(fd, TCIFLUSH) == 0;
}

int32_t PosixSerial::BytesWaiting(int handle) {
    int fd = Fd(handle);
    int n = 0;
    if (fd < 0 || ioctl(fd, FIONREAD, &n) != 0) return -1;
    return n;
}

int32_t PosixSerial::Read(int handle, void* buffer, int32_t count) {
    int fd = Fd(handle);
    if (fd < 0 || count < 0) return -1;
    if (count == 0) return 0;
    ssize_t n;
    do {
        n = read(fd, buffer, static_cast<size_t>(count));
    } while (n < 0 && errno == EINTR);
    if (n > 0) return static_cast<int32_t>(n);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    // With VMIN and VTIME at 0, a read of nothing looks the same on a quiet line and a dead one,
    // so the line itself is asked. Bytes that arrived before a hang-up are handed out first,
    // because n > 0 returned above.
    if (LineGone(fd)) {
        errno = EIO;
        return -1;
    }
    return 0;
}

int32_t PosixSerial::Write(int handle, const void* buffer, int32_t count) {
    int fd = Fd(handle);
    if (fd < 0 || count < 0) return -1;
    const char* p = static_cast<const char*>(buffer);
    // 300 ms for each byte plus half a second: 10 bytes may take 3500 ms. The limit covers the
    // whole call and is not renewed by progress.
    int64_t deadline = NowMs() + 300 * int64_t{count} + 500;
    int32_t done = 0;
    while (done < count) {
        ssize_t n = write(fd, p + done, static_cast<size_t>(count - done));
        if (n > 0) {
            done += static_cast<int32_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Bytes already accepted are reported instead of the error. A timeout likewise returns the
        // count so far, which may be 0, so callers must compare the result with count.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return done > 0 ? done : -1;
        int64_t left = deadline - NowMs();
        if (left <= 0) break;
        struct pollfd pfd = {fd, POLLOUT, 0};
        if (poll(&pfd, 1, static_cast<int>(left)) < 0 && errno != EINTR) break;
    }
    return done;
}

bool PosixSerial::Close(int handle) {
    int fd = Fd(handle);
    if (fd < 0) return false;
    fds_.erase(handle);
    // Exclusive mode belongs to the terminal, not to this descriptor, so it is lifted while the
    // descriptor is still open.
    ioctl(fd, TIOCNXCL);
    return close(fd) == 0;
}
