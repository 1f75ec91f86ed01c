/*
 * Holds the letter tables and moves tiles between the bag, the racks and the board. The bag is the
 * stretch of gLexidome.tiles that starts at tilesPtr and is numTilesLeft long: drawing moves the
 * pointer forward, returning tiles moves it back, and both fields must change together. An empty
 * rack slot or board square is '-', and a blank in a rack is '?'. Screen effects go through
 * gLxdBagHooks.
 */
#include "lxdsrc/lxdtiles.h"

#include <algorithm>
#include <cstring>

#include "core/coreprot.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/public.h"

// Points by LxdTileIndex, a to z and then the blank: q at 16 is worth 10.
const int32_t gTileValues[27] = {1, 3, 3,  2, 1, 4, 2, 4, 1, 8, 5, 1,  3, 1,
                                 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10, 0};
// Number of tiles by the same index; they add up to 100.
const int32_t gTileDist[27] = {9, 2, 2, 4, 12, 2, 3, 2, 9, 1, 1, 4, 2, 6,
                               8, 2, 1, 6, 4,  6, 4, 2, 2, 1, 2, 1, 2};
// Rank of each tile for RackOrder_User, lower further left; it can be changed at run time and
// starts alphabetical.
int32_t gTileOrder[27] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                          14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
const char gInitialTiles[101] =
    "aaaaaaaaabbccddddeeeeeeeeeeeeffggghhiiiiiiiiijkllllmmnnnnnnoooooooopp"
    "qrrrrrrssssttttttuuuuvvwwxyyz??";

// Capitals and '-' give -1, so callers must test the result before using it as an index.
int32_t LxdTileIndex(char tile) {
    if (tile >= 'a' && tile <= 'z') return tile - 'a';
    if (tile == '?') return 26;
    return -1;
}

// Fills the whole bag before shuffling, so a draw can simply take the next letter.
void ResetGameTiles() {
    gLexidome.numTilesLeft = 100;
    gLexidome.tilesPtr = gLexidome.tiles;
    std::memcpy(gLexidome.tiles, gLexidome.initialTiles, 100);
    gLexidome.tiles[100] = 0;
    RandomizeTiles(gLexidome.tiles, 100);
}

// Leaves each square's tileRect alone, since its place on the screen does not depend on the game.
void ResetGameBoard() {
    for (auto& column : gLexidome.board)
        for (BoardElement& square : column) {
            square.tile = '-';
            square.wasABlank = 0;
            square.isStone = 0;
            square.type = 0;
        }
}

void RandomizeTiles(char* TileString, int32_t NumberOfTiles) {
    char work[101];
    // The limit of 100 matches the work copy; other counts leave the string as it was.
    if (TileString == nullptr || NumberOfTiles < 1 || NumberOfTiles > 100) return;
    std::memcpy(work, TileString, static_cast<size_t>(NumberOfTiles));
    int32_t left = NumberOfTiles;
    for (int32_t i = 0; i < NumberOfTiles; ++i, --left) {
        int32_t r = GetCoreRandom(static_cast<int16_t>(left));
        if (r < 0 || r >= left) r = 0;
        TileString[i] = work[r];
        // Closes the gap so that no tile is taken twice: taking b from "abc" leaves "ac" for the
        // next pick.
        std::memmove(work + r, work + r + 1, static_cast<size_t>(left - r - 1));
    }
}

void AssignNewTile(int32_t player, int32_t rackPos, int32_t clearSpinTile, int32_t whichSpinTile) {
    if (player < 0 || player > 3 || rackPos < 0 || rackPos > 6) return;
    LexidomePlayer& seat = gLexidome.players[player];
    // An empty bag or a full rack ends the call with nothing changed. The slot itself is not
    // tested, so callers must pass an empty one.
    if (gLexidome.numTilesLeft < 1 || seat.numTiles >= 7 || gLexidome.tilesPtr == nullptr) return;
    seat.tiles[rackPos] = *gLexidome.tilesPtr;
    ++gLexidome.tilesPtr;
    --gLexidome.numTilesLeft;
    ++seat.numTiles;
    if (clearSpinTile) gLxdBagHooks.ClearSpinTile(whichSpinTile);
}

void AssignPlayerTiles(int32_t player) {
    if (player < 0 || player > 3) return;
    // If the bag runs out, the slots still open stay '-'.
    for (int32_t slot = 0; slot < 7; ++slot)
        if (gLexidome.players[player].tiles[slot] == '-') AssignNewTile(player, slot, 1, -1);
}

void GiveBackTiles(int32_t show, int32_t drawPlayerRack, int32_t playSound) {
    int32_t cur = gLexidome.currentPlayer;
    // The joins between the tiles of the move lie in the seams, outside the
    // tile pictures but inside the box around them all.
    Rect seams{0, 0, 0, 0};
    // Takes the move back from the last tile to the first, each into the leftmost free slot.
    for (int32_t i = gLexidome.tilesPlayed - 1; i >= 0; --i) {
        int32_t x = gLexidome.tilesPlayedX[i];
        int32_t y = gLexidome.tilesPlayedY[i];
        if (x < 0 || x > 14 || y < 0 || y > 14) continue;
        BoardElement& square = gLexidome.board[x][y];
        // Must be read before the square is cleared; a blank played as a letter goes back as '?'.
        char letter = square.wasABlank ? '?' : static_cast<char>(square.tile);
        square.tile = '-';
        square.wasABlank = 0;
        gLxdBagHooks.RemoveBoardTile(x, y);
        if (playSound) LxdSound(kSoundBigDrop);
        if (show) gLxdBagHooks.ShowRect(&square.tileRect);
        const Rect& t = square.tileRect;
        if (seams.right <= seams.left) {
            seams = t;
        } else {
            seams.left = std::min(seams.left, t.left);
            seams.top = std::min(seams.top, t.top);
            seams.right = std::max(seams.right, t.right);
            seams.bottom = std::max(seams.bottom, t.bottom);
        }
        if (cur < 0 || cur > 3) continue;
        LexidomePlayer& seat = gLexidome.players[cur];
        for (int32_t slot = 0; slot < 7; ++slot)
            if (seat.tiles[slot] == '-') {
                seat.tiles[slot] = letter;
                ++seat.numTiles;
                break;
            }
    }
    // Shown after the loop, when the box spans all the squares just cleared.
    if (show && seams.right > seams.left) {
        AdjustCoreRect(&seams, -1, -1);
        seams.right = static_cast<int16_t>(seams.right + 2);
        seams.bottom = static_cast<int16_t>(seams.bottom + 2);
        gLxdBagHooks.ShowRect(&seams);
    }
    gLexidome.tilesPlayed = 0;
    if (drawPlayerRack) gLxdBagHooks.DrawRackAndButtons(show);
}

void LxdReturnExchangedTiles() {
    char* letters = gLexidome.exchangedTiles;
    if (letters[0] == 0) return;
    for (size_t i = 0; i < sizeof(gLexidome.exchangedTiles) && letters[i] != 0; ++i) {
        // Returned letters reuse places freed by earlier draws: with tilesPtr at 20 and 80 left,
        // three letters make it 17 and 83.
        if (gLexidome.tilesPtr <= gLexidome.tiles) break;  // the bag is full
        --gLexidome.tilesPtr;
        ++gLexidome.numTilesLeft;
        *gLexidome.tilesPtr = letters[i];
        gLxdBagHooks.AwakenSpinTile();
    }
    // Emptying the list makes a second call do nothing. The shuffle that follows keeps the
    // returned letters from being the very next ones drawn.
    std::memset(letters, 0, sizeof(gLexidome.exchangedTiles));
    RandomizeTiles(gLexidome.tilesPtr, gLexidome.numTilesLeft);
}

namespace {

// One bubble sort of a rack: passes over the pairs (0, 1) .. (5, 6) until
// nothing moves. An empty slot followed by a tile always swaps, so empty
// slots gather at the right; two tiles swap when outOfOrder says so.
template <typename OutOfOrder>
void SortRack(int32_t player, OutOfOrder outOfOrder) {
    if (player < 0 || player > 3) return;
    char* rack = gLexidome.players[player].tiles;
    bool moved = true;
    // Ends only if outOfOrder is strict: a test that held for equal tiles would swap them forever.
    // Equal tiles keep their order, which lets one sort refine another.
    while (moved) {
        moved = false;
        for (int32_t i = 0; i < 6; ++i) {
            char left = rack[i];
            char right = rack[i + 1];
            if (right == '-') continue;
            if (left == '-' || outOfOrder(left, right)) {
                rack[i] = right;
                rack[i + 1] = left;
                moved = true;
            }
        }
    }
}

int32_t TileValue(char tile) {
    int32_t index = LxdTileIndex(tile);
    return index < 0 ? 0 : gTileValues[index];
}

// A character without an index ranks 27, behind all the real tiles.
int32_t UserPosition(char tile) {
    int32_t index = LxdTileIndex(tile);
    return index < 0 ? 27 : gTileOrder[index];
}

bool IsVowel(char tile) {
    return tile == 'a' || tile == 'e' || tile == 'i' || tile == 'o' || tile == 'u';
}

}  // namespace

// '?' has a lower code than the letters, so blanks come first.
void RackOrder_Alpha(int32_t player) {
    SortRack(player, [](char left, char right) {
        return static_cast<unsigned char>(left) > static_cast<unsigned char>(right);
    });
}

void RackOrder_Value(int32_t player) {
    // The alphabetical pass comes first so that tiles of equal value stay in letter order.
    RackOrder_Alpha(player);
    SortRack(player, [](char left, char right) { return TileValue(right) < TileValue(left); });
}

void RackOrder_VowelConst(int32_t player) {
    RackOrder_Alpha(player);
    // Vowels move left and both groups stay alphabetical: "tbae" becomes "abet", then "aebt".
    // Blanks count with the consonants.
    SortRack(player, [](char left, char right) { return !IsVowel(left) && IsVowel(right); });
}

void RackOrder_User(int32_t player) {
    SortRack(player, [](char left, char right) { return UserPosition(right) < UserPosition(left); });
}

void RackOrder_Do(int32_t player) {
    switch (gGameOptions.rackOrder) {
        case 1: RackOrder_Value(player); break;
        case 2: RackOrder_VowelConst(player); break;
        case 3: RackOrder_User(player); break;
        // Any other setting falls back to alphabetical order.
        default: RackOrder_Alpha(player); break;
    }
}

void CheckTileDistribution(int32_t) {}

void SetLxdGameMode(int32_t mode) {
    // Once the mode is kModeQuit, later calls cannot replace it.
    if (gLexidome.gameMode == kModeQuit) return;
    gLexidome.gameMode = mode;
}
