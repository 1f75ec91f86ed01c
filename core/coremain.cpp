// The program's entry: called by main with the command line. Kept apart
// from the rest of the core, which links without the game.
#include "core.h"

int WinMain(int argc, char** argv) {
    CoreCopyCommandLine(argc, argv);
    FindCDRomFile();
    SetDirectoriesToCDRom(31);
    GameEntrance(1, 0);
    Game();
    gExitCode = 0;
    GameExit();
}
