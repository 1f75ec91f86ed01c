// The program's entry: called by main with the command line. Kept apart
// from the rest of the core, which links without the game.
#include "core.h"

int WinMain(int argc, char** argv) {
    CoreCopyCommandLine(argc, argv);
    FindCDRomFile();
    SetDirectoriesToCDRom(31);
    // Another copy in this folder is the previous instance the start-up
    // refuses to run beside.
    GameEntrance(1, CoreLockWorkingFolder() ? 0 : 1);
    Game();
    gExitCode = 0;
    GameExit();
}
