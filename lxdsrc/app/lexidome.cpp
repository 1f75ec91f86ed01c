// The game's program: the real platform services, then the core's entry,
// which runs the game and ends through GameExit.
#include "core/core.h"
#include "platform.h"

int main(int argc, char** argv) {
    PlatformUseReal();
    return WinMain(argc, argv);
}
