// The one place where the game tests put the world back: the game record and
// every global of the game's modules, every seam (the test seams to the
// game's own functions, the absent services to null), a fresh word engine whose host is the game's record, and the input
// and drive letters the core keeps for the game. A new global of the game is
// reset here. Every game test fixture starts and ends with it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/core.h"
#include "core/coreevent.h"
#include "core/corevars.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrglue.h"
#include "kivra/kvrhost.h"
#include "kivra/lexidome.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdhost.h"
#include "lxdsrc/lxdkeyspr.h"
#include "lxdsrc/lxdnet.h"
#include "lxdsrc/lxdopen.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdsim.h"
#include "lxdsrc/lxdspin.h"
#include "lxdsrc/lxdtextbuf.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/public.h"
#include "platform/platform.h"

inline void ResetLxdWorld() {
    std::memset(&gLexidome, 0, sizeof gLexidome);
    InitKeySprite();  // no keyboard cursor, as the start-up's loader leaves it
    std::memset(&gGameOptions, 0, sizeof gGameOptions);
    std::memset(&gSavedGames, 0, sizeof gSavedGames);
    std::memset(&gLxdHiScores, 0, sizeof gLxdHiScores);
    std::memset(gLxdKeepAsBad, 0, sizeof gLxdKeepAsBad);
    std::memset(&gGameHistory, 0, sizeof gGameHistory);
    std::memset(gLxdSpinTiles, 0, sizeof gLxdSpinTiles);
    for (int32_t i = 0; i < 27; ++i) gTileOrder[i] = i;
    gLxdCommandLine[0] = '\0';
    gLxdPicNum = 0;
    gHNG_PlayAgain_ConnectionEnded = 0;
    gHJG_StartGameCB_Command = kMessageStartGame;
    gHJG_StartGameCB_GotCommand = 0;
    gHJG_StartGameCB_ComLink = nullptr;
    gHJG_GameDataCB_Command = kMessageGameState;
    gHJG_GameDataCB_GotCommand = 0;
    gHJG_HJG_PlayAgainCB_GotStartGame = 0;
    gHJG_HJG_PlayAgainCB_ShouldSendEndConn = 0;
    gDialogArea = nullptr;
    gDialogNumber = 0;
    std::memset(gDialogAreaAmountUsed, 0, sizeof gDialogAreaAmountUsed);
    gDataPtr = nullptr;
    gLargeTextBuffer[0] = '\0';
    LxdResetHooks();

    reset_kivra_engine();
    KivraUseDefaultHost();
    gKivraHost.record = &gLexidome;
    kivraStopBox = nullptr;
    GetCoreRandomHook = nullptr;

    gKeyPressed = 0;
    gKeyModifier = 0;
    mouse = {};
    gSuspended = 0;
    fadedIn = 0;
    gExitCode = 0;
    gCoreHooks = {};
    gCoreEventHooks.EndRequested = nullptr;
    ForgetCurrentScore();
    for (char* d : {gCDRomdriveletter, gPicDrive, gSprDrive, gDataDrive, gMovsDrive, gSndDrive}) {
        d[0] = '\0';
        d[1] = ':';
    }
}

// Makes wd a fresh, empty working folder with the generated data folder as
// drive D and no other drive, as an installed game finds its files. Gives
// back the working folder it left, for the fixture's TearDown.
inline std::filesystem::path EnterDataFolder(const std::filesystem::path& wd, PlFiles& files,
                                             const std::string& dataRoot) {
    std::filesystem::remove_all(wd);
    std::filesystem::create_directories(wd);
    std::filesystem::path left = std::filesystem::current_path();
    std::filesystem::current_path(wd);
    for (char letter = 'C'; letter <= 'Z'; ++letter) files.SetDriveRoot(letter, "");
    files.SetDriveRoot('D', dataRoot);
    gPlatform.files = &files;
    return left;
}

// With LEXIDOME_SHOTS naming a folder, the work port as <name>.ppm there, in
// the game's palette: a look at what a test drew.
inline void ShotOfWork(const std::string& name) {
    const char* dir = std::getenv("LEXIDOME_SHOTS");
    if (dir == nullptr) return;
    FILE* f = std::fopen((std::string(dir) + "/" + name + ".ppm").c_str(), "wb");
    if (f == nullptr) return;
    std::fprintf(f, "P6\n640 480\n255\n");
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const rgbquad& c = gamepalette.colors[work.BaseAddr[y * work.RowBytes + x]];
            const unsigned char rgb[3] = {c.red, c.green, c.blue};
            std::fwrite(rgb, 1, 3, f);
        }
    std::fclose(f);
}

// The base of every game test fixture.
class LxdWorldTest : public ::testing::Test {
protected:
    void SetUp() override { ResetLxdWorld(); }
    void TearDown() override { ResetLxdWorld(); }
};
