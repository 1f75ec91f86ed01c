// Shared set-up of the game-record tests: a fresh record with a full bag in
// fixed order, and a recorder for the non-fatal error box.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/public.h"

struct RecordedError {
    int32_t errorType;
    int32_t error;
};

inline std::vector<RecordedError>& RecordedErrors() {
    static std::vector<RecordedError> errors;
    return errors;
}

inline void RecordNonFatal(int32_t result, int32_t errorType, int32_t error) {
    if (result == 0) RecordedErrors().push_back({errorType, error});
}

// Zeroes the record and gives it the full-bag string, empty racks and board.
inline void FreshRecord() {
    std::memset(&gLexidome, 0, sizeof(gLexidome));
    std::memcpy(gLexidome.initialTiles, gInitialTiles, sizeof(gLexidome.initialTiles));
    for (LexidomePlayer& p : gLexidome.players) std::memcpy(p.tiles, "-------", 8);
    ResetGameBoard();
    gLexidome.currentPlayer = -1;
}

// Puts text into the bag as its undrawn part.
inline void SetBag(const std::string& undrawn) {
    std::memset(gLexidome.tiles, 'e', 100);
    gLexidome.tiles[100] = 0;
    std::memcpy(gLexidome.tiles + 100 - undrawn.size(), undrawn.data(), undrawn.size());
    gLexidome.numTilesLeft = static_cast<int32_t>(undrawn.size());
    gLexidome.tilesPtr = gLexidome.tiles + 100 - undrawn.size();
}

inline std::string Undrawn() {
    return std::string(gLexidome.tilesPtr, static_cast<size_t>(gLexidome.numTilesLeft));
}

inline std::string Sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}
