// Byte-exact images of the three persistent records. The files are packed and
// little-endian with several 32-bit fields at odd offsets, so every field is
// written and read one by one at its offset, as the record's field list
// (lxdfields.h) gives it; the in-memory records are never copied whole.
#pragma once

#include <cstdint>

#include "lxdsrc/lxdopts.h"

inline constexpr int32_t kLxdOptionsImageSize = 1628;
inline constexpr int32_t kLxdPlayerInfoImageSize = 199;
inline constexpr int32_t kLxdPlayerImageSize = 58;
inline constexpr int32_t kLxdSquareImageSize = 29;
inline constexpr int32_t kLxdSavedGameImageSize = 6864;
inline constexpr int32_t kLxdSlotNameSize = 33;
inline constexpr int32_t kLxdSavedGamesImageSize = 68970;
inline constexpr int32_t kLxdHiScoreImageSize = 19;
inline constexpr int32_t kLxdHiScoresImageSize = 570;

// Offsets of the saved-games block and of one saved game within it.
inline constexpr int32_t kLxdSlotNamesOffset = 68640;
inline constexpr int32_t kLxdGamePlayersOffset = 6;
inline constexpr int32_t kLxdGameBoardOffset = 238;
inline constexpr int32_t kLxdGameTilesOffset = 6763;

// Offset of square (x, y) within a saved-game image.
constexpr int32_t LxdSquareOffset(int32_t x, int32_t y) {
    return kLxdGameBoardOffset + 15 * kLxdSquareImageSize * x + kLxdSquareImageSize * y;
}

void PackGameOptions(const GameOptions& options, uint8_t* image);
void UnpackGameOptions(const uint8_t* image, GameOptions* options);

void PackLexidomePlayer(const LexidomePlayer& player, uint8_t* image);
void UnpackLexidomePlayer(const uint8_t* image, LexidomePlayer* player);
void PackBoardElement(const BoardElement& square, uint8_t* image);
void UnpackBoardElement(const uint8_t* image, BoardElement* square);

void PackSavedGame(const SavedGame& game, uint8_t* image);
void UnpackSavedGame(const uint8_t* image, SavedGame* game);
void PackSavedGameBlock(const SavedGameBlock& block, uint8_t* image);
void UnpackSavedGameBlock(const uint8_t* image, SavedGameBlock* block);

void PackLxdHiScores(const LxdHiScores& scores, uint8_t* image);
void UnpackLxdHiScores(const uint8_t* image, LxdHiScores* scores);
