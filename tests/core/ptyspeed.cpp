// Kept apart from <termios.h>, whose record clashes with the kernel's.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cstdint>

int32_t PtySpeed(int master) {
    struct termios2 t;
    if (ioctl(master, TCGETS2, &t) != 0) return -1;
    return static_cast<int32_t>(t.c_ospeed);
}
