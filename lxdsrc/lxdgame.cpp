// The game's start-up and shut-down: the record's start values, the engine's
// arena, every asset in a fixed order (a missing one ends the program), the
// main loop, and on a quit (or a closed window, or a request to end the
// process) the three persistent files.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/core.h"
#include "core/coreevent.h"
#include "core/coreflic.h"
#include "core/corespr.h"
#include "kivra/dawg.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrglue.h"
#include "kivra/kvrhost.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdlink.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdopen.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdsound.h"
#include "lxdsrc/lxdspin.h"
#include "lxdsrc/lxdstr.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdwld.h"
#include "lxdsrc/lxdzbuf.h"
#include "platform.h"

namespace {

const char kNetworkStill[] = "LX#2.PCX";

// The engine reaches the game's files and memory through its host table.
int32_t HostFileSize(int32_t fileHandle, int32_t* fileSize) {
    return GetCoreFileSize(fileHandle, fileSize);
}
int32_t HostRead(int32_t fileHandle, char* whereToLoad, int32_t* amountToLoad) {
    return ReadFromCoreFile(fileHandle, whereToLoad, amountToLoad);
}
int32_t HostClose(int32_t fileHandle) { return CloseCoreFile(fileHandle); }
int32_t HostSeek(int32_t fileHandle, int32_t position, int32_t startingPoint) {
    return SetCoreFilePosition(fileHandle, position, startingPoint);
}
int32_t HostWrite(int32_t fileHandle, const char* from, int32_t* amountToWrite) {
    return WriteToCoreFile(fileHandle, from, amountToWrite);
}

// The core's C-library generator, which the engine mixes into its draws.
int32_t EngineCoreRandom(int32_t n) { return GetCoreRandom(static_cast<int16_t>(n)); }

void EngineStopBox(const char* text) {
    if (gPlatform.msgbox) gPlatform.msgbox->Show("Lexidome", text, PlIcon::Stop);
}

// A closed window or a request to end the process leaves as a confirmed Quit
// does, without its question and without the closing animations: the other
// seats are told, the music stops and the three files are written.
void EndLxdOnRequest() {
    QuitLxdGame();
    LxdStopTune();
    SaveGameOptions();
    SaveSavedGames();
    SaveLxdHiScores();
}

// The engine's start-up box speaks of memory alone; the copy on standard
// error says which word graph failed and why. The graphs load in order, so a
// first slot still empty names the first graph.
void ExplainEngineFailure() {
    if (dawg_refusal == DawgRefusal::none) {
        LxdErrorDetail("The word engine's tables did not fit its memory.");
        return;
    }
    const char* graph = lexicons[0].dawg ? "common.daw" : "wordlist.daw";
    LxdErrorDetail(std::string("Word graph ") + graph + ": " + dawg_refusal_text(dawg_refusal));
}

// At start-up the chosen background's picture must be there like every other
// start-up file.
void CheckBoardPicture() {
    int32_t which = gGameOptions.whichBackground;
    if (which < 0 || which > 4) which = 0;
    char path[kLxdPathSize];
    LxdError_FatalFile(GetLxdFilePath(gLxdFileStrings[which], path, 0), gLxdFileStrings[which]);
}

// The still picture that stands in for the opening of a network game.
void ShowNetworkStill() {
    FadeOut(0);
    LoadLxdPCX(kNetworkStill, &work, gGeneralArea, 0);
    Blit(&work, &display, &gLexidome.gameRect, &gLexidome.gameRect);
    FadeIn(0);
}

Rect ImageRect(int32_t image) {
    const CoreSprite* s = gLexidome.iFaceSprites[image];
    Rect r;
    SetCoreRect(&r, s->x(), s->y(), static_cast<int16_t>(s->x() + s->width()),
                static_cast<int16_t>(s->y() + s->height()));
    return r;
}

// A text line's rectangle: one pixel in from the left, two from the right.
Rect LineRect(int32_t image) {
    Rect r = ImageRect(image);
    r.left = static_cast<int16_t>(r.left + 1);
    r.right = static_cast<int16_t>(r.right - 2);
    return r;
}

}  // namespace

void LxdInstallHooks() {
    gKivraHost.OpenLxdFile = OpenLxdFile;
    gKivraHost.GetCoreFileSize = HostFileSize;
    gKivraHost.ReadFromCoreFile = HostRead;
    gKivraHost.CloseCoreFile = HostClose;
    gKivraHost.SetCoreFilePosition = HostSeek;
    gKivraHost.WriteToCoreFile = HostWrite;
    gKivraHost.GetLxdMem = GetLxdMem;
    gKivraHost.FreeLxdMem = FreeLxdMem;
    gKivraHost.kivraReferenceDawgCRC = &gLexidome.kivraReferenceDawgCRC;
    gKivraHost.record = &gLexidome;
    gKivraHost.WLD_Callback = WLD_EngineCallback;
    // The endgame search runs up to two minutes inside the computer's turn.
    gKivraHost.ServiceWindow = PumpWindowEvents;
    kivraStopBox = EngineStopBox;
    GetCoreRandomHook = EngineCoreRandom;
    InstallLxdSound();
    SetUpSpinTiles();
}

void* GetLxdMem(int32_t size) {
    if (size <= 0) return nullptr;
    return std::malloc(static_cast<size_t>(size));
}

void FreeLxdMem(void* block) { std::free(block); }

int32_t InitLxdSound() { return 1; }

void KillLxdSoundMusic() {}

void SetUpKivraArea() {
    gLexidome.kivraSpaceUsed = 0;
    gLexidome.kivraSpace = reinterpret_cast<char*>(SpriteAreaCarve(kKivraArenaSize));
}

void InitLxdVars() {
    LexidomeGlobals& g = gLexidome;
    ResetSpritePointers();
    SetCoreRect(&g.gameRect, 0, 0, 640, 480);
    TBox_Deactivate();
    g.startMultiGame = 0;
    g.multiIsHost = 1;
    g.pomtusKey = 0;
    g.enablePKey = 0;
    g.autoPlay = 0;
    g.updatePlayerBox = 0;
    g.didUpdatePlayerBox = 0;
    g.playerBoxTimer = 10;
    g.showUpdatePlayerBox = 1;
    g.checkConnections = 0;
    g.remotePlayerBailed = -1;
    g.currentPlayer = -1;
    g.numPlayers = 0;
    g.lastWordPlayed[0] = 0;
    g.spinTileShow = 0;
    SetCoreRect(&g.spinTileRects[0], 4, 5, 20, 455);
    SetCoreRect(&g.spinTileRects[1], 19, 5, 621, 21);
    SetCoreRect(&g.spinTileRects[2], 621, 5, 637, 455);
    InitSpinTiles(0);
    LoadGameOptions();
    LoadSavedGames();
    LoadLxdHiScores();
    SetUpKivraArea();
    g.kivraReferenceDawgCRC = 0;
    g.gameMode = kModeGameOver;
    g.gameState = kStateNoGame;
    std::memcpy(g.initialTiles, gInitialTiles, sizeof g.initialTiles);
    ResetGameTiles();
    ResetGameBoard();
    SetUpZBuffer();
    g.tilesPlayed = 0;
    g.chatBox.showing = 0;
    g.chatBox.justSentMessage = 0;
    g.chatBox.whoSentLastMessage = -1;
    g.chatBox.inComming[0] = 0;
    g.chatBox.outGoing[0] = 0;
    g.comDialog.hideActive = g.comDialog.abortActive = g.comDialog.okActive = 0;
    g.comDialog.blink = 0;
    g.comDialog.showTopMessage = 1;
    g.comDialog.lastTime = 0;
    g.comDialog.upperMessage[0] = 0;
    g.comDialog.lowerMessage[0] = 0;
    LxdCom_BindChannels();
    g.numPhony = 0;
    g.phonyWords[0] = 0;
    g.numGoodWords = 0;
    g.goodWords[0] = 0;
    LxdError_Fatal(InitLxdSound(), 2, 0);
}

int32_t InitLxdFiles() {
    LexidomeGlobals& g = gLexidome;
    if (gLxdSound.CheckProfileString) gLxdSound.CheckProfileString();
    LxdError_Fatal(ReadGridFile(g.gridH, g.gridVTop, g.gridVBottom), 0, 0);
    LxdError_Fatal(LoadTileFile(), 0, 1);
    LxdError_Fatal(LoadIFaceSprites(), 0, 2);
    LxdError_Fatal(LoadRackTiles(), 0, 3);
    LxdError_Fatal(LoadCursorTiles(), 0, 4);
    LxdError_Fatal(LoadHiliteTiles(), 0, 5);
    LxdError_Fatal(LoadMenuFonts(), 0, 6);
    LxdError_Fatal(LoadLxdMenu(), 0, 7);
    LxdError_Fatal(LoadRackNovaFile(), 0, 8);
    LxdError_Fatal(LoadFlashFile(), 0, 9);
    LxdError_Fatal(LoadTextEntryFonts(), 0, 10);
    LxdError_Fatal(LoadPBoxFonts(), 0, 11);
    const int32_t engine = AllocateKivraSpace();
    if (!engine) ExplainEngineFailure();
    LxdError_Fatal(engine, 1, 0);
    InitLxdDialogs();

    LxdChatBox& chat = g.chatBox;
    const Rect in = ImageRect(20), out = ImageRect(17);
    UnionCoreRect(&in, &out, &chat.frameRect);
    chat.inRect = LineRect(24);
    chat.outRect = LineRect(23);
    chat.sendRect = ImageRect(18);
    chat.closeRect = ImageRect(21);
    InitChatTextBoxes();
    g.comDialog.frameRect = ImageRect(171);
    g.comDialog.abortRect = ImageRect(172);
    g.comDialog.okRect = ImageRect(175);
    return 1;
}

void Game() {
    LxdInstallHooks();
    LxdCheckHooks();
    gNoDoubleClick = 1;
    InitLxdVars();
    // From here the options, games and scores are loaded, so they are there
    // to be written however the program is asked to end.
    gCoreEventHooks.EndRequested = EndLxdOnRequest;
    InitLxdTicks();
    TimeLxdCD();
    CheckCommandLine();
    if (gLexidome.startMultiGame) {
        ShowNetworkStill();
    } else {
        DoLxdOpening();
    }
    if (InitLxdFiles() != 1) return;
    if (gLexidome.startMultiGame) {
        ShowNetworkStill();
    } else {
        FinishLxdOpening();
    }
    CheckBoardPicture();
    LoadLexidomeBoard();
    ShowLexidomeBoard();
    LxdStopSound();
    CheckCommandLine();

    LGL_Main();

    LxdStopTune();
    SaveGameOptions();
    SaveSavedGames();
    SaveLxdHiScores();
    // Written: a request to end during the closing animations just ends.
    gCoreEventHooks.EndRequested = nullptr;
    if (!gLexidome.hasSlowCD) {
        int32_t bg = gGameOptions.whichBackground;
        if (bg < 0 || bg > 4) bg = 0;
        LxdSound(kSoundEndGame1);
        PlayLxdFlic(gLxdFileStrings[5 + 2 * bg], 0);
        LxdSound(kSoundEndGame2);
        PlayLxdFlic(gLxdFileStrings[6 + 2 * bg], 0);
        gCanCancelFlic = 1;
        DoLxdDelay(60, 1, 1);
    }
    FadeOut(0);
    FillPort(&work, 0);
    Blit(&work, &display, &gLexidome.gameRect, &gLexidome.gameRect);
    LxdStopSound();
    LxdStopTune();
}
