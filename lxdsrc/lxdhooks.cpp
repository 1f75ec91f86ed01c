#include "lxdsrc/lxdhooks.h"

#include <cstdio>

#include "core/coreprot.h"

void (*gLxdClearSpinTile)(int32_t whichSpinTile) = nullptr;
void (*gLxdAwakenSpinTile)() = nullptr;
void (*gLxdInitSpinTiles)(int32_t how) = nullptr;
void (*gLxdCorrectSpinTiles)() = nullptr;
void (*gLxdRemoveBoardTile)(int32_t x, int32_t y) = nullptr;
void (*gLxdShowRect)(const Rect* r) = nullptr;
void (*gLxdDrawRackAndButtons)(int32_t show) = nullptr;
void (*gLxdClearBoardTileCache)() = nullptr;
void (*gLxdClearZBuffer)() = nullptr;
void (*gLxdPlaySound)(int32_t id) = nullptr;
uint32_t (*gLxdGetTime)() = nullptr;
int32_t (*gLxdFindDataFile)(const char* fileName, char* pathName, int32_t where) = nullptr;

uint32_t LxdNow() {
    return gLxdGetTime ? gLxdGetTime() : static_cast<uint32_t>(GetCoreTime());
}

void LxdFileErrorLines(int32_t errorType, int32_t error, char lines[4][96]) {
    static const char* const kFileNames[3] = {"lxdopt.dat", "lxdsave.dat", "lxdhisc.dat"};
    static const char* const kCantSave[3] = {"Can't Save User Preferences", "Can't Save User Games",
                                            "Can't Save High Scores"};
    for (int32_t i = 0; i < 4; ++i) lines[i][0] = 0;
    bool known = error >= 0 && error <= 2;
    switch (errorType) {
        case 1:
            std::snprintf(lines[0], 96, "%s", "Lexidome Error");
            if (known) {
                std::snprintf(lines[1], 96, "%s (%s)", "Can't Write File", kFileNames[error]);
                std::snprintf(lines[2], 96, "%s", kCantSave[error]);
            } else {
                std::snprintf(lines[1], 96, "%s", "Can't Write File");
            }
            break;
        case 2:
            std::snprintf(lines[0], 96, "%s", "Lexidome Error");
            if (known) {
                std::snprintf(lines[1], 96, "%s (%s)", "Can't Read File", kFileNames[error]);
                std::snprintf(lines[2], 96, "%s", "Damaged Entries Were Replaced By Defaults");
            } else {
                std::snprintf(lines[1], 96, "%s", "Can't Read File");
            }
            break;
        default:
            std::snprintf(lines[0], 96, "%s", "Lexidome Note");
            break;
    }
}

namespace {

void WriteNonFatalToStderr(int32_t result, int32_t errorType, int32_t error) {
    if (result != 0) return;
    char lines[4][96];
    LxdFileErrorLines(errorType, error, lines);
    std::fprintf(stderr, "%s\n%s\n%s\n%s\n", lines[0], lines[1], lines[2], lines[3]);
}

}  // namespace

void (*gLxdErrorNonFatal)(int32_t result, int32_t errorType, int32_t error) = WriteNonFatalToStderr;
