// The kernel's own termios2 record, kept apart from <termios.h>, whose
// record of the same name it would clash with.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cstdint>
#include <cstdlib>

bool PosixSetArbitrarySpeed(int fd, int32_t baud) {
    if (baud <= 0) return false;
    struct termios2 t;
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    t.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    t.c_ispeed = static_cast<speed_t>(baud);
    t.c_ospeed = static_cast<speed_t>(baud);
    if (ioctl(fd, TCSETS2, &t) != 0) return false;
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    // The driver reports the speed its clock divider really gives.
    int64_t got = static_cast<int64_t>(t.c_ospeed);
    return std::llabs(got - baud) * 50 <= baud;
}
