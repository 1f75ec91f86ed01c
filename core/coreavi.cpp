// Video over a device that this platform does not have: the device never
// opens, so nothing plays and there is nothing to close.
#include "coreavi.h"

#include "corevars.h"
#include "coreprot.h"

uint32_t gwMCIDeviceID = 0;
int32_t gfMovieOpen = 0;
int32_t gfPlaying = 0;
CoreHandle ghwndMovie = 0;

int16_t InitAVI() { return 0; }

void PlayAVI(const char* name, const Rect*) {
    if (!name) return;
    CoreCopyString(gFilename, sizeof gFilename, name);
    CoreCopyString(oopsname, sizeof oopsname, name);
    // The file cannot be opened on a missing device: gfMovieOpen stays 0.
}

void termAVI() {
    gfMovieOpen = 0;
    gfPlaying = 0;
    gwMCIDeviceID = 0;
}
