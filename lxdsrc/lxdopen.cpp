// The data-drive speed test, the command line and the opening sequence.
#include "lxdsrc/lxdopen.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/core.h"
#include "core/coreflic.h"
#include "core/corespr.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdtools.h"

char gLxdCommandLine[1024];

namespace {

const char kSpeedFile[] = "lxdcfg.dat";
const char kCommandFile[] = "cmdline.txt";
// Reading the cursor sprite file from the data drive at least this long
// counts the drive as slow.
constexpr uint32_t kSlowReadMs = 2800;
constexpr uint16_t kCommandLinePort = 3000;
// Longest address and host name the command line passes on.
constexpr size_t kMaxJoinAddress = 63;
constexpr size_t kMaxHostName = 64;
constexpr size_t kMaxJoinName = 16;

int32_t LoadPictureIntoWork(const char* fileName, int32_t where) {
    return LoadLxdPCX(fileName, &work, gGeneralArea, where);
}

void ShowWork() { Blit(&work, &display, &gLexidome.gameRect, &gLexidome.gameRect); }
void FadeOutNow() { FadeOut(0); }
void FadeInNow() { FadeIn(0); }

void WaitTicks(uint32_t ticks) { DoLxdDelay(ticks, 0, 0); }

void SpeedTestNote() { gLxdErrorNonFatal(0, 0, 0); }

void ClearPendingInput() {
    gKeyPressed = 0;
    gKeyModifier = 0;
    mouse.pressed = 0;
}

// A picture searched in the working directory, then on the data drive, shown
// when found.
bool LoadAndShow(const char* fileName) {
    if (!gLxdOpening.LoadPicture(fileName, 0)) return false;
    gLxdOpening.ShowPicture();
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The port a game hosted or joined from the command line uses: 3000, or the
// setting LEXIDOME_PORT, so that games on one machine keep apart.
uint16_t CommandLinePort() {
    const char* setting = std::getenv("LEXIDOME_PORT");
    if (setting == nullptr || *setting == '\0') return kCommandLinePort;
    char* end = nullptr;
    errno = 0;
    const long port = std::strtol(setting, &end, 10);
    if (*end != '\0' || errno == ERANGE || port < 1 || port > 65535) return kCommandLinePort;
    return static_cast<uint16_t>(port);
}

const char* SkipBlanks(const char* s) {
    while (*s && IsBlank(*s)) ++s;
    return s;
}

// The next word (what "%s" reads) into out, cut to at most max characters;
// false when only blanks are left. *rest is set behind the whole word.
bool ReadWord(const char* s, char* out, size_t max, const char** rest) {
    s = SkipBlanks(s);
    if (!*s) return false;
    size_t n = 0;
    for (; *s && !IsBlank(*s); ++s)
        if (n < max) out[n++] = *s;
    out[n] = 0;
    if (rest) *rest = s;
    return true;
}

// The one byte of the speed file: 1 when it was read (*slow set).
bool ReadSpeedFile(int32_t* slow) {
    int32_t handle = 0;
    if (!OpenLxdFile(kSpeedFile, &handle, 1, 1)) return false;
    char byte = 0;
    int32_t count = 1;
    const bool read = ReadFromCoreFile(handle, &byte, &count) && count == 1;
    CloseCoreFile(handle);
    if (read) *slow = byte == 's' ? 1 : 0;
    return read;
}

// The note that the test runs once, over the speed test's backdrop.
void ShowSpeedTestNote() {
    gLxdOpening.FadeOut();
    if (!gLxdOpening.LoadPicture("TOMLAR.PCX", 0)) gLxdOpening.LoadPicture("BOARD.PCX", 0);
    gLxdOpening.ShowPicture();
    gLxdOpening.FadeIn();
    gLxdOpening.Note();
    gLxdOpening.ShowPicture();
    gLxdOpening.LoadPicture("TOMLAR.PCX", 2);
    gLxdOpening.Wait(340);
}

// Times a whole read of the cursor sprite file from the data drive into the
// free sprite memory (in pieces when the file is larger than what is free).
// True when every byte was read; *slow then holds the verdict.
bool TimeDataDriveRead(int32_t* slow) {
    int32_t handle = 0;
    if (!OpenLxdFile("curtiles.spr", &handle, 1, 2)) return false;
    int32_t size = 0;
    const int32_t room = SpriteAreaRemaining();
    bool ok = GetCoreFileSize(handle, &size) && size > 0 && room > 0;
    if (ok) {
        char* into = reinterpret_cast<char*>(spriteareas[gSpriteAreaCount]);
        const uint32_t start = GetLxdTime();
        for (int32_t left = size; ok && left > 0;) {
            int32_t count = left < room ? left : room;
            const int32_t asked = count;
            ok = ReadFromCoreFile(handle, into, &count) && count == asked;
            left -= asked;
        }
        const uint32_t took = GetLxdTime() - start;
        if (ok) *slow = took >= kSlowReadMs ? 1 : 0;
    }
    CloseCoreFile(handle);
    return ok;
}

void WriteSpeedFile(int32_t slow) {
    int32_t handle = 0;
    if (!OpenCoreFile(kSpeedFile, &handle, 6)) return;
    const char byte = slow ? 's' : 'f';
    int32_t count = 1;
    WriteToCoreFile(handle, &byte, &count);
    CloseCoreFile(handle);
}

}  // namespace

LxdOpeningServices LxdRealOpening() {
    return {LoadPictureIntoWork, PlayLxdFlic, ShowWork,  FadeOutNow,
            FadeInNow,           LxdSound,    WaitTicks, SpeedTestNote};
}

void TimeLxdCD() {
    LexidomeGlobals& g = gLexidome;
    g.hasSlowCD = 1;
    int32_t slow = 1;
    // An empty or unreadable file counts as missing: the test runs again.
    if (ReadSpeedFile(&slow)) {
        g.hasSlowCD = slow;
        return;
    }
    ShowSpeedTestNote();
    if (!TimeDataDriveRead(&slow)) return;  // counted slow, nothing remembered
    g.hasSlowCD = slow;
    WriteSpeedFile(slow);
}

void CheckCommandLine() {
    CoreCopyString(gLxdCommandLine, sizeof gLxdCommandLine, gCommandLine);
    int32_t handle = 0;
    if (OpenCoreFile(kCommandFile, &handle, 6)) {
        int32_t count = static_cast<int32_t>(std::strlen(gLxdCommandLine));
        WriteToCoreFile(handle, gLxdCommandLine, &count);
        CloseCoreFile(handle);
    }
    const char* found = std::strstr(gLxdCommandLine, "/h");
    if (!found) found = std::strstr(gLxdCommandLine, "/H");
    if (found) {
        CheckCommandHost(found + 2);
        return;
    }
    found = std::strstr(gLxdCommandLine, "/j");
    if (!found) found = std::strstr(gLxdCommandLine, "/J");
    if (found) CheckCommandJoin(found + 2);
}

void CheckCommandHost(const char* text) {
    LexidomeGlobals& g = gLexidome;
    g.startMultiGame = 0;
    if (!text || text[0] != ':') return;
    // "%d %s", with the number checked for range before it is used.
    const char* s = SkipBlanks(text + 1);
    char* end = nullptr;
    errno = 0;
    const long seats = std::strtol(s, &end, 10);
    if (end == s || errno == ERANGE || seats < 1 || seats > 4) return;
    char name[kMaxHostName + 1];
    if (!ReadWord(end, name, kMaxHostName, nullptr)) return;

    LexidomeGameInfo& info = gGameOptions.gameInfo;
    info.numPlayers = static_cast<int8_t>(seats);
    info.players[0].playerType = 1;
    info.players[0].playerLocation = 0;
    CoreCopyString(info.players[0].name, sizeof info.players[0].name, name);
    for (long seat = 1; seat < seats; ++seat) {
        info.players[seat].playerType = 1;
        info.players[seat].playerLocation = 3;
    }
    gGameOptions.internetOptions.portNum = CommandLinePort();
    g.startMultiGame = 1;
    g.multiIsHost = 1;
}

void CheckCommandJoin(const char* text) {
    LexidomeGlobals& g = gLexidome;
    if (!text || text[0] != ':') return;
    char address[kMaxJoinAddress + 1];
    const char* rest = nullptr;
    if (!ReadWord(text + 1, address, kMaxJoinAddress, &rest)) return;
    char name[kMaxJoinName + 1];
    if (!ReadWord(rest, name, kMaxJoinName, nullptr)) return;
    gGameOptions.joinOption = 2;
    CoreCopyString(gGameOptions.joinName, sizeof gGameOptions.joinName, name);
    CoreCopyString(gGameOptions.joinIPAddress, sizeof gGameOptions.joinIPAddress, address);
    gGameOptions.internetOptions.portNum = CommandLinePort();
    g.startMultiGame = 1;
    g.multiIsHost = 0;
}

void DoLxdOpening() {
    const LxdOpeningServices& s = gLxdOpening;
    const bool slow = gLexidome.hasSlowCD != 0;
    ClearPendingInput();
    bool shown = false;
    if (slow && s.LoadPicture("tomlar.pcx", 0)) {
        s.PlaySound(kSoundTomlar);
        s.FadeOut();
        s.ShowPicture();
        s.FadeIn();
        s.Wait(200);
        s.FadeOut();
        LoadAndShow("ferrun.pcx");
        s.FadeIn();
        s.Wait(160);
        shown = true;
    }
    if (!shown) {
        if (!slow) s.PlaySound(kSoundTomlar);
        s.PlayFlic("tomlar.flc", 0);
        gCanCancelFlic = 1;
    }
    s.FadeOut();
    if (slow) {
        LoadAndShow("LX#2.PCX");
        s.FadeIn();
        return;
    }
    LoadAndShow("LX#1.PCX");
    s.FadeIn();
    ClearPendingInput();
    s.PlayFlic("LX#1.flc", 0);
    s.PlayFlic("LX#2.flc", 0);
    LoadAndShow("LX#2.PCX");
}

void FinishLxdOpening() {
    const LxdOpeningServices& s = gLxdOpening;
    if (gLexidome.hasSlowCD) return;
    s.Wait(10);
    ClearPendingInput();
    s.PlaySound(kSoundThunderBlow);
    s.PlayFlic("LX#3.flc", 0);
    s.Wait(10);
    gCanCancelFlic = 1;
}

void WriteTileOrders() {
    int32_t handle = 0;
    if (!OpenCoreFile("demotile.txt", &handle, 6)) return;
    for (int32_t bag = 0; bag < 40; ++bag) {
        char line[101];
        std::memcpy(line, gInitialTiles, 100);
        RandomizeTiles(line, 100);
        line[100] = 13;
        int32_t count = 101;
        WriteToCoreFile(handle, line, &count);
    }
    CloseCoreFile(handle);
}

void DrawAllTiles() {
    LexidomeGlobals& g = gLexidome;
    for (auto& column : g.board)
        for (BoardElement& square : column) {
            square.tile = 'a';
            square.isStone = 1;
            square.wasABlank = 0;
        }
    g.currentPlayer = -1;
    RedrawLexidomeBoard(0);
    DrawRackTiles("-------", 0);
    DrawNoButtons(0);
    ShowLexidomeBoard();
}
