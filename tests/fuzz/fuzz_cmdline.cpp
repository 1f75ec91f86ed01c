// Fuzz target: the program's command line from outside, through the game's
// parser of the host and join switches. Whatever it sets must fit the
// options it goes into: one to four seats, names and the address ended
// inside their fields and no longer than the parser allows, port 3000; and
// the trace file holds the line as given.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/corevars.h"
#include "fuzzgame.h"
#include "lxdsrc/lxdopen.h"

namespace {

template <size_t N>
size_t Length(const char (&field)[N]) {
    const void* end = std::memchr(field, 0, N);
    if (end == nullptr) std::abort();
    return static_cast<size_t>(static_cast<const char*>(end) - field);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetGame();
    std::memset(&gGameOptions, 0x5A, sizeof gGameOptions);
    for (LexidomePlayerInfo& p : gGameOptions.gameInfo.players) p.name[0] = 0;
    gGameOptions.joinName[0] = 0;
    gGameOptions.joinIPAddress[0] = 0;
    const size_t n = size < kCommandLineSize - 1 ? size : kCommandLineSize - 1;
    std::memcpy(gCommandLine, data, n);
    gCommandLine[n] = 0;
    CheckCommandLine();
    if (World().fake.files.Get("cmdline.txt") != std::string(gCommandLine)) std::abort();
    if (!gLexidome.startMultiGame) return 0;
    if (gGameOptions.internetOptions.portNum != 3000) std::abort();
    if (gLexidome.multiIsHost) {
        const int32_t seats = gGameOptions.gameInfo.numPlayers;
        if (seats < 1 || seats > 4) std::abort();
        if (Length(gGameOptions.gameInfo.players[0].name) == 0) std::abort();
    } else {
        if (gGameOptions.joinOption != 2) std::abort();
        if (Length(gGameOptions.joinName) == 0 || Length(gGameOptions.joinName) > 16) std::abort();
        if (Length(gGameOptions.joinIPAddress) == 0 || Length(gGameOptions.joinIPAddress) > 63)
            std::abort();
    }
    return 0;
}
