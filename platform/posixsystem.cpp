#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform.h"
#include "posixsystem.h"

[[noreturn]] void PosixSystem::Exit(int code) {
    std::fflush(nullptr);
    if (gPlatform.screen) gPlatform.screen->Close();
    if (SDL_WasInit(0)) SDL_Quit();
    std::exit(code);
}
