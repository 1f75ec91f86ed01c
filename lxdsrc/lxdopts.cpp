/*
 * Holds the options, the saved games and the high scores in three globals and moves each to and
 * from a file of its own as a packed image of fixed size. A load packs the current global, reads
 * the file over that image, unpacks it into a scratch record, repairs what is out of range and
 * then replaces the global; with nothing readable it falls back to defaults. A save packs the
 * global and swaps the new file in by renaming. A load that refuses or repairs a file sets a flag
 * in gLxdKeepAsBad, which the next save of that file acts on. Saving or loading a game slot copies
 * between gLexidome and gSavedGames in memory, so the block has to be written or read separately.
 */
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxdfields.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdimage.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdspin.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdzbuf.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/coreprot.h"
#include "core/corerename.h"

GameOptions gGameOptions;
SavedGameBlock gSavedGames;
LxdHiScores gLxdHiScores;
// One flag for each file: set by ReportRefused, and cleared by WriteImage once the refused file
// has been renamed or turns out not to be there.
int32_t gLxdKeepAsBad[3];

namespace {

// Indexed by the file number given to ReadImage and WriteImage. The two tables below and
// gLxdKeepAsBad use the same index, so all four must keep one order.
const char* const kFileNames[3] = {"lxdopt.dat", "lxdsave.dat", "lxdhisc.dat"};
// Written first, then renamed over the file, so a failed save loses nothing.
const char* const kTempNames[3] = {"lxdopt.tmp", "lxdsave.tmp", "lxdhisc.tmp"};
// Where a file that could not be used as it was is kept before it is first
// written over.
const char* const kBadNames[3] = {"lxdopt.bad", "lxdsave.bad", "lxdhisc.bad"};

// Cuts the text to N - 1 characters and ends it with a zero. Bytes behind that zero keep their old
// values, so callers clear the field first.
template <size_t N>
void SetText(char (&field)[N], const char* text) {
    std::snprintf(field, N, "%s", text);
}

// The search stops after N bytes, so it can be used on a damaged field where strlen would run past
// the end.
template <size_t N>
bool Terminated(const char (&field)[N]) {
    return std::memchr(field, 0, N) != nullptr;
}

// Both bounds are inclusive.
bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// ---- Options -----------------------------------------------------------------

void DefaultPlayerInfo(LexidomePlayerInfo* p, int32_t seat) {
    // Leaves phone and ipAddress empty, as no text is set for them below.
    std::memset(p, 0, sizeof(*p));
    // Seats 0 and 1 get types 1 and 2 and the other two get 0, which agrees with the player count
    // of 2 in DefaultGameInfo.
    p->playerType = seat == 0 ? 1 : seat == 1 ? 2 : 0;
    p->playerLocation = 0;
    p->playerLevel = 0;
    p->champLevel = 16;
    std::snprintf(p->name, sizeof(p->name), "%s %d", "Player", static_cast<int>(seat + 1));
}

void DefaultGameInfo(LexidomeGameInfo* info) {
    info->numPlayers = 2;
    // All four seats are filled, not just the two in play, because ValidateGameOptions takes its
    // fallback for each seat from here.
    for (int32_t s = 0; s < 4; ++s) DefaultPlayerInfo(&info->players[s], s);
}

// userTileOrder from gTileOrder: letter i stands at position gTileOrder[i],
// the blank at position gTileOrder[26].
void TileOrderText(char (&text)[28]) {
    std::memset(text, 0, sizeof(text));
    for (int32_t i = 0; i < 27; ++i) {
        int32_t at = gTileOrder[i];
        // The range test keeps a bad position from writing outside text; that letter is then left
        // out. As an example, gTileOrder[2] = 0 puts 'c' first, and gTileOrder[26] = 26 puts '?'
        // last.
        if (InRange(at, 0, 26)) text[at] = i == 26 ? '?' : static_cast<char>('a' + i);
    }
    text[27] = 0;
}

// Gives each field of the options list its default; the fields without one
// keep what they hold.
struct Defaults {
    template <class T>
    void operator()(int32_t, T&) const {}
    template <class T>
    void operator()(int32_t, T& field, int value) const {
        field = static_cast<T>(value);
    }
    // The literal has its own length M, so the two sizes may differ. The whole field is cleared
    // before the text goes in.
    template <size_t N, size_t M>
    void operator()(int32_t, char (&field)[N], const char (&text)[M]) const {
        std::memset(field, 0, N);
        SetText(field, text);
    }
    template <size_t N>
    void operator()(int32_t, int8_t (&field)[N], LxdFillDefault fill) const {
        for (int8_t& v : field) v = fill.value;
    }
    // This default is not a constant: it is the order gTileOrder holds at the time of the call.
    void operator()(int32_t, char (&field)[28], LxdTileOrderDefault) const { TileOrderText(field); }
};

// Every default except gameInfo and defineWord.
void DefaultOptions(GameOptions* o) { LxdGameOptionsFields(*o, Defaults{}); }

// The 27 characters must all be known tiles with none twice, which leaves no room for a missing
// one. The order is therefore complete without a further test.
bool ValidTileOrder(const char (&text)[28]) {
    bool seen[27] = {};
    for (int32_t i = 0; i < 27; ++i) {
        int32_t index = LxdTileIndex(text[i]);
        if (index < 0 || seen[index]) return false;
        seen[index] = true;
    }
    return text[27] == 0;
}

// Counts the fields that fail and gives each its default.
class Fixer {
public:
    int32_t fixes = 0;

    template <typename T>
    void Range(T& field, int32_t low, int32_t high, T fallback) {
        if (!InRange(static_cast<int32_t>(field), low, high)) {
            field = fallback;
            ++fixes;
        }
    }

    // Judges the terminator alone, not the text. The fallback has the same size as the field, so
    // all N bytes are replaced.
    template <size_t N>
    void Text(char (&field)[N], const char (&fallback)[N]) {
        if (!Terminated(field)) {
            std::memcpy(field, fallback, N);
            ++fixes;
        }
    }
};

// Repairs the record in place, field by field, so one damaged value does not cost the player the
// other settings. Returns the number of repairs; 0 means the record was usable as it was.
int32_t ValidateGameOptions(GameOptions* o) {
    GameOptions d;
    // Must come before the defaults: the fields DefaultOptions leaves alone, such as defineWord,
    // would otherwise be fallbacks with undefined contents. Cleared, defineWord falls back to an
    // empty text.
    std::memset(&d, 0, sizeof(d));
    DefaultOptions(&d);
    DefaultGameInfo(&d.gameInfo);
    Fixer f;
    f.Range(o->rackOrder, 0, 3, d.rackOrder);
    // A bad order is replaced as a whole by the one now in gTileOrder, since changing single
    // letters could create duplicates.
    if (!ValidTileOrder(o->userTileOrder)) {
        std::memcpy(o->userTileOrder, d.userTileOrder, sizeof(d.userTileOrder));
        ++f.fixes;
    }
    f.Range(o->whichBackground, 0, 4, d.whichBackground);
    f.Range(o->kivraSpeed, 0, 3, d.kivraSpeed);
    f.Range(o->whichTune, 0, 19, d.whichTune);
    f.Range(o->wordListerMode, 0, 5, d.wordListerMode);
    f.Text(o->wordListerYourRack, d.wordListerYourRack);
    f.Text(o->wordListerOnBoard, d.wordListerOnBoard);
    f.Text(o->wordListerPrefix, d.wordListerPrefix);
    f.Text(o->wordListerSuffix, d.wordListerSuffix);
    f.Text(o->wordListerMin, d.wordListerMin);
    f.Text(o->wordListerMax, d.wordListerMax);
    f.Text(o->defineWord, d.defineWord);
    f.Range(o->joinOption, 0, 2, d.joinOption);
    f.Text(o->joinName, d.joinName);
    f.Text(o->joinIPAddress, d.joinIPAddress);
    LxdModemOptions& m = o->modemOptions;
    f.Range(m.directConnect, 0, 1, d.modemOptions.directConnect);
    f.Range(m.port, 0, 3, d.modemOptions.port);
    f.Range(m.baud, 0, 8, d.modemOptions.baud);
    f.Range(m.stopBits, 0, 2, d.modemOptions.stopBits);
    f.Range(m.parity, 0, 2, d.modemOptions.parity);
    f.Range(m.dataBits, 0, 1, d.modemOptions.dataBits);
    f.Text(m.initString, d.modemOptions.initString);
    f.Text(m.preDial, d.modemOptions.preDial);
    f.Text(m.postDial, d.modemOptions.postDial);
    f.Range(o->gameInfo.numPlayers, 1, 4, d.gameInfo.numPlayers);
    // Checks all four seats whatever numPlayers says. The fallback depends on the seat: a bad
    // playerType becomes 2 in seat 1 but 0 in seat 2.
    for (int32_t s = 0; s < 4; ++s) {
        LexidomePlayerInfo& p = o->gameInfo.players[s];
        const LexidomePlayerInfo& dp = d.gameInfo.players[s];
        f.Range(p.playerType, 0, 2, dp.playerType);
        f.Range(p.playerLocation, 0, 3, dp.playerLocation);
        f.Range(p.playerLevel, 0, 4, dp.playerLevel);
        // 4 to 16 is the span NGD_RatingText has ratings for. A zero here is out of range and
        // becomes 16.
        f.Range(p.champLevel, 4, 16, dp.champLevel);
        f.Text(p.name, dp.name);
        f.Text(p.phone, dp.phone);
        f.Text(p.ipAddress, dp.ipAddress);
    }
    return f.fixes;
}

// ---- Saved games ---------------------------------------------------------------

bool ValidRect(const Rect& r) {
    // Right and bottom may equal 640 and 480, so they can serve as edges just past the last pixel.
    // Empty rectangles pass, including one that is all zero.
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom && r.right <= 640 &&
           r.bottom <= 480;
}

bool ValidRackTile(char c) { return (c >= 'a' && c <= 'z') || c == '?' || c == '-'; }

// The score and the adjustment are checked before their sum, so the addition cannot overflow. A
// score of 32000 with an adjustment of 1000 is refused: each fits 16 bits, but 33000 does not.
bool ValidSeat(const LexidomePlayer& p) {
    if (!InRange(p.isComputer, 0, 1) || p.location != 0 || !InRange(p.level, 0, 16) ||
        !InRange(p.updateTime, 0, 1) || !InRange(p.numTiles, 0, 7))
        return false;
    // The anchor is a point on the screen, so unlike the edges in ValidRect it may not be 640 or
    // 480.
    if (p.boxAnchor.x < 0 || p.boxAnchor.x >= 640 || p.boxAnchor.y < 0 || p.boxAnchor.y >= 480)
        return false;
    // A seat's points, and the total shown and ranked, fit the high-score
    // table's 16 bits; more is damage, and the sums over them would overflow.
    if (!InRange(p.score, INT16_MIN, INT16_MAX) || !InRange(p.lastScore, INT16_MIN, INT16_MAX) ||
        !InRange(p.adjustment, INT16_MIN, INT16_MAX) ||
        !InRange(p.score + p.adjustment, INT16_MIN, INT16_MAX))
        return false;
    // numTiles must agree with the rack itself: "ab-?---" holds three tiles, as the blank counts
    // and '-' does not.
    int32_t held = 0;
    for (int32_t slot = 0; slot < 7; ++slot) {
        if (!ValidRackTile(p.tiles[slot])) return false;
        if (p.tiles[slot] != '-') ++held;
    }
    return p.tiles[7] == 0 && held == p.numTiles && Terminated(p.name);
}

// A square accepts a letter or '-' for empty, but not the '?' a rack may hold; wasABlank is a
// separate mark beside the letter.
bool ValidSquare(const BoardElement& e) {
    char c = e.tile;
    return ((c >= 'a' && c <= 'z') || c == '-') && InRange(e.wasABlank, 0, 1) &&
           InRange(e.isStone, 0, 1) && InRange(e.rackPos, 0, 6) && InRange(e.tilesPlayedIndex, 0, 6) &&
           ValidRect(e.tileRect);
}

// A slot that holds a game must hold one the game can play on.
bool ValidGame(const SavedGame& g) {
    // numPlayers is tested first because it bounds both currentPlayer and the seat loop below. A
    // numTilesLeft of 0 to 100 keeps the tile pointer that LoadLxdGame derives from it inside the
    // tile array.
    if (!InRange(g.numPlayers, 1, 4) || !InRange(g.currentPlayer, 0, g.numPlayers - 1) ||
        !InRange(g.scoreMadeThisTurn, 0, 1) || !InRange(g.turnsWithNoScore, 0, 2) ||
        !InRange(g.numTilesLeft, 0, 100))
        return false;
    // Tests all 100 tiles, not just those still to be drawn, because LoadLxdGame copies the whole
    // array.
    for (int32_t i = 0; i < 100; ++i)
        if (LxdTileIndex(g.tiles[i]) < 0) return false;
    if (g.tiles[100] != 0) return false;
    // Seats from numPlayers on are not examined; LoadLxdGame does not copy them either.
    for (int32_t s = 0; s < g.numPlayers; ++s)
        if (!ValidSeat(g.players[s])) return false;
    for (const auto& column : g.board)
        for (const BoardElement& square : column)
            if (!ValidSquare(square)) return false;
    return true;
}

// Zeroing also sets thisSlotUsed to 0, so the slot then passes ValidateSavedGames as an unused
// one.
void EmptySlot(SavedGame* g) { std::memset(g, 0, sizeof(*g)); }

void DefaultSlotName(char (&name)[33], int32_t slot) {
    std::memset(name, 0, sizeof(name));
    std::snprintf(name, sizeof(name), "%s %d", "Game", static_cast<int>(slot + 1));
}

// An unused slot is accepted whatever else it holds. A bad game empties its own slot and leaves
// the other nine alone. The slot's name is judged separately, so one slot can add two to the
// count.
int32_t ValidateSavedGames(SavedGameBlock* b) {
    int32_t fixes = 0;
    for (int32_t i = 0; i < 10; ++i) {
        SavedGame& g = b->games[i];
        if (!InRange(g.thisSlotUsed, 0, 1) || (g.thisSlotUsed == 1 && !ValidGame(g))) {
            EmptySlot(&g);
            ++fixes;
        }
        if (!Terminated(b->saveLoadText[i])) {
            DefaultSlotName(b->saveLoadText[i], i);
            ++fixes;
        }
    }
    return fixes;
}

// ---- High scores ---------------------------------------------------------------

const char* const kHiScoreNames[10] = {"Alder", "Birch",  "Cedar", "Dogwood", "Elm",
                                       "Fir",   "Ginkgo", "Hazel", "Ivy",     "Juniper"};
// Each list must fall from first to last, since UpdateHiScores stops at the first lower score.
const int16_t kHiScores2[10] = {478, 374, 321, 297, 278, 263, 251, 205, 187, 163};
const int16_t kHiScores3[10] = {367, 321, 278, 252, 231, 208, 187, 167, 154, 138};
const int16_t kHiScores4[10] = {287, 261, 229, 209, 178, 167, 153, 143, 136, 120};

void DefaultHiScoreName(char (&name)[17], int32_t row) {
    std::memset(name, 0, sizeof(name));
    SetText(name, kHiScoreNames[row]);
}

void InitHiScoreTable(LxdHiScore (&table)[10], const int16_t (&scores)[10]) {
    for (int32_t i = 0; i < 10; ++i) {
        table[i].score = scores[i];
        DefaultHiScoreName(table[i].name, i);
    }
}

int32_t ValidateHiScores(LxdHiScores* s) {
    int32_t fixes = 0;
    // In the braced list the three arrays become pointers and lose their length, so the inner loop
    // has to state the 10 rows itself.
    for (LxdHiScore* table : {s->players2, s->players3, s->players4})
        for (int32_t i = 0; i < 10; ++i)
            if (!Terminated(table[i].name)) {
                DefaultHiScoreName(table[i].name, i);
                ++fixes;
            }
    return fixes;
}

// ---- Reading and writing whole images ------------------------------------------

enum class ReadResult { kRead, kMissing, kRefused };

// Reads the file over the image, which holds the record's values as they
// are: up to the record's size, so a longer file gives its first bytes and a
// shorter one leaves the rest of the record as it was. An empty file holds no
// record at all and is refused like one that cannot be read.
ReadResult ReadImage(int32_t file, uint8_t* image, int32_t size) {
    char path[256];
    const char* name = kFileNames[file];
    // A path that is not found, like a file that does not open, is reported as missing: the
    // callers then take defaults without a message and without marking the file as bad.
    if (!GetLxdFilePath(name, path, 1)) return ReadResult::kMissing;
    name = path;
    int32_t handle = 0;
    if (!OpenCoreFile(name, &handle, 1)) return ReadResult::kMissing;
    // Goes in as the number of bytes wanted and comes back as the number read, which is how an
    // empty file is noticed.
    int32_t count = size;
    bool ok = ReadFromCoreFile(handle, reinterpret_cast<char*>(image), &count) && count > 0;
    CloseCoreFile(handle);
    return ok ? ReadResult::kRead : ReadResult::kRefused;
}

// Writes a whole image beside the file and renames it over the old one; the
// old file stays as it was whenever anything fails. True when written.
bool WriteImage(int32_t file, const uint8_t* image, int32_t size) {
    const char* temp = kTempNames[file];
    int32_t handle = 0;
    if (!OpenCoreFile(temp, &handle, 6)) {
        gLxdErrorNonFatal(0, 1, file);
        return false;
    }
    int32_t count = size;
    // Comparing the count with the size catches a write that succeeds only in part.
    bool ok = WriteToCoreFile(handle, reinterpret_cast<const char*>(image), &count) && count == size;
    // Closed whether or not the write worked, and before the rename or delete below, which some
    // systems refuse on an open file.
    CloseCoreFile(handle);
    // The first write over a file that could not be used as it was keeps it
    // beside; when it cannot be kept, it is not written over either.
    if (ok && gLxdKeepAsBad[file]) {
        int32_t old = 0;
        // Opened just to learn whether the old file exists. Without one there is nothing to keep,
        // and the save goes on.
        const bool there = OpenCoreFile(kFileNames[file], &old, 1) != 0;
        if (there) CloseCoreFile(old);
        ok = !there || RenameCoreFile(kFileNames[file], kBadNames[file]);
        // Cleared once the bad file is out of the way, so later saves do not replace the kept copy
        // with a good file.
        if (ok) gLxdKeepAsBad[file] = 0;
    }
    // On failure the temporary file is removed, so no partial image is left behind. Code 1 in the
    // message marks a failed write, where ReportRefused uses 2.
    if (!ok || !RenameCoreFile(temp, kFileNames[file])) {
        DeleteCoreFile(temp);
        gLxdErrorNonFatal(0, 1, file);
        return false;
    }
    return true;
}

// A file that could not be used as it was: the box says so, and the file is
// kept beside before it is first written over.
void ReportRefused(int32_t file) {
    gLxdKeepAsBad[file] = 1;
    gLxdErrorNonFatal(0, 2, file);
}

}  // namespace

// ---- Options -------------------------------------------------------------------

void InitGameOptions() {
    // Carries defineWord across the reset. The seats in gameInfo are not reset here either;
    // InitGameInfo does that.
    char defineWord[sizeof(gGameOptions.defineWord)];
    std::memcpy(defineWord, gGameOptions.defineWord, sizeof(defineWord));
    DefaultOptions(&gGameOptions);
    std::memcpy(gGameOptions.defineWord, defineWord, sizeof(defineWord));
}

void InitGameInfo() { DefaultGameInfo(&gGameOptions.gameInfo); }

void LxdSetTileOrderFromOptions() {
    // The reverse of TileOrderText: the place of a letter in the text becomes its entry in
    // gTileOrder. A text starting "ba" gives gTileOrder[1] = 0 and gTileOrder[0] = 1. Characters
    // that are no tile are passed over.
    for (int32_t i = 0; i < 27; ++i) {
        int32_t index = LxdTileIndex(gGameOptions.userTileOrder[i]);
        if (index >= 0) gTileOrder[index] = i;
    }
    gGameOptions.userTileOrder[27] = 0;
}

void LoadGameOptions() {
    uint8_t image[kLxdOptionsImageSize];
    // Fills the image with the current settings first, so that a file shorter than the record
    // leaves valid values in the part it does not reach.
    PackGameOptions(gGameOptions, image);
    ReadResult r = ReadImage(kLxdOptionsFile, image, kLxdOptionsImageSize);
    if (r == ReadResult::kRead) {
        GameOptions loaded;
        UnpackGameOptions(image, &loaded);
        // A repaired record is still used. The report marks the file, so the original is kept when
        // the options are next saved.
        if (ValidateGameOptions(&loaded) > 0) ReportRefused(kLxdOptionsFile);
        gGameOptions = loaded;
    } else {
        InitGameInfo();
        InitGameOptions();
        if (r == ReadResult::kRefused) ReportRefused(kLxdOptionsFile);
    }
    // Needed on both paths to bring gTileOrder in line with the options. After defaults it changes
    // nothing in a complete order, as the default text was made from gTileOrder.
    LxdSetTileOrderFromOptions();
}

// The result of WriteImage is dropped because it has already reported any failure.
void SaveGameOptions() {
    uint8_t image[kLxdOptionsImageSize];
    PackGameOptions(gGameOptions, image);
    WriteImage(kLxdOptionsFile, image, kLxdOptionsImageSize);
}

// ---- Saved games -----------------------------------------------------------------

void InitSavedGames() {
    // Clearing the used flag is enough to empty a slot; the old board and seats stay in memory but
    // are ignored.
    for (int32_t i = 0; i < 10; ++i) {
        DefaultSlotName(gSavedGames.saveLoadText[i], i);
        gSavedGames.games[i].thisSlotUsed = 0;
        gSavedGames.games[i].numPlayers = 0;
    }
}

void LoadSavedGames() {
    // Static keeps the image of ten games off the stack. The function must therefore not run twice
    // at the same time.
    static uint8_t image[kLxdSavedGamesImageSize];
    PackSavedGameBlock(gSavedGames, image);
    ReadResult r = ReadImage(kLxdSavedGamesFile, image, kLxdSavedGamesImageSize);
    if (r == ReadResult::kRead) {
        static SavedGameBlock loaded;
        UnpackSavedGameBlock(image, &loaded);
        if (ValidateSavedGames(&loaded) > 0) ReportRefused(kLxdSavedGamesFile);
        gSavedGames = loaded;
    } else {
        InitSavedGames();
        if (r == ReadResult::kRefused) ReportRefused(kLxdSavedGamesFile);
    }
}

// Returns 1 when the file was replaced and 0 when it was not, so the caller can tell whether the
// games reached the disk.
int32_t SaveSavedGames() {
    static uint8_t image[kLxdSavedGamesImageSize];
    PackSavedGameBlock(gSavedGames, image);
    return WriteImage(kLxdSavedGamesFile, image, kLxdSavedGamesImageSize) ? 1 : 0;
}

// Fills the slot in memory; SaveSavedGames must follow for it to last. A slot number outside 0 to
// 9 is ignored, and the slot's name is left for the caller.
void SaveLxdGame(int32_t gameSlot) {
    if (!InRange(gameSlot, 0, 9)) return;
    SavedGame& g = gSavedGames.games[gameSlot];
    g.numPlayers = static_cast<int8_t>(gLexidome.numPlayers);
    g.currentPlayer = static_cast<int8_t>(gLexidome.currentPlayer);
    g.scoreMadeThisTurn = static_cast<int8_t>(gLexidome.scoreMadeThisTurn);
    g.turnsWithNoScore = static_cast<int8_t>(gLexidome.turnsWithNoScore);
    g.numTilesLeft = static_cast<int8_t>(gLexidome.numTilesLeft);
    std::memcpy(g.tiles, gLexidome.tiles, sizeof(g.tiles));
    std::memcpy(g.board, gLexidome.board, sizeof(g.board));
    // Stops at four, the number of seats a slot has. With fewer players the remaining seats keep
    // what an earlier game left there, which the saved numPlayers hides.
    for (int32_t s = 0; s < gLexidome.numPlayers && s < 4; ++s) g.players[s] = gLexidome.players[s];
    g.thisSlotUsed = 1;
}

void LoadLxdGame(int32_t gameSlot) {
    if (!InRange(gameSlot, 0, 9)) return;
    const SavedGame& g = gSavedGames.games[gameSlot];
    // Only a game this program can play is restored; the Load command tells
    // the player when a slot holds none.
    if (g.thisSlotUsed != 1 || !ValidGame(g)) return;

    // One reading of the clock serves the game and every restored seat, so the time between saving
    // and loading is not charged to anyone.
    uint32_t now = GetLxdTime();
    gLexidome.lxdTicks = 0;
    gLexidome.lastLxdTime = now;
    // The resets must come before the copies below, or they could undo the restored board and
    // tiles.
    ResetGameBoard();
    ResetGameTiles();
    InitSpinTiles(0);
    ClearBoardTileCache();
    ClearZBuffer();
    gLexidome.tilesPlayed = 0;
    gLexidome.lastTilesPlayed = 0;
    gLexidome.currentScore = 0;
    std::memset(gLexidome.exchangedTiles, 0, sizeof(gLexidome.exchangedTiles));
    gLexidome.nextPlayer = 0;
    gLexidome.showWinnerDialog = 0;

    gLexidome.numPlayers = g.numPlayers;
    gLexidome.currentPlayer = g.currentPlayer;
    gLexidome.scoreMadeThisTurn = g.scoreMadeThisTurn;
    gLexidome.turnsWithNoScore = g.turnsWithNoScore;
    gLexidome.numTilesLeft = g.numTilesLeft;
    std::memcpy(gLexidome.tiles, g.tiles, sizeof(gLexidome.tiles));
    // The undrawn tiles stand at the end of the 100, so with 86 left the pointer starts at tiles +
    // 14. With none left it points at the closing zero.
    gLexidome.tilesPtr = gLexidome.tiles + 100 - gLexidome.numTilesLeft;
    // Shuffles the undrawn tiles again, so loading the same slot twice need not give the same
    // draws. The tiles already drawn, in front of the pointer, stay where they are.
    RandomizeTiles(gLexidome.tilesPtr, gLexidome.numTilesLeft);
    CorrectSpinTiles();
    std::memcpy(gLexidome.board, g.board, sizeof(gLexidome.board));
    for (int32_t s = 0; s < g.numPlayers; ++s) {
        gLexidome.players[s] = g.players[s];
        // Must follow the copy of the seat, which brings in the clock value from when the game was
        // saved.
        gLexidome.players[s].lastTime = now;
    }
}

// ---- High scores -------------------------------------------------------------------

void Init2LxdHiScores() { InitHiScoreTable(gLxdHiScores.players2, kHiScores2); }

void Init3LxdHiScores() { InitHiScoreTable(gLxdHiScores.players3, kHiScores3); }

void Init4LxdHiScores() { InitHiScoreTable(gLxdHiScores.players4, kHiScores4); }

void InitLxdHiScores() {
    Init2LxdHiScores();
    Init3LxdHiScores();
    Init4LxdHiScores();
}

void LoadLxdHiScores() {
    uint8_t image[kLxdHiScoresImageSize];
    PackLxdHiScores(gLxdHiScores, image);
    ReadResult r = ReadImage(kLxdHiScoresFile, image, kLxdHiScoresImageSize);
    if (r == ReadResult::kRead) {
        LxdHiScores loaded;
        UnpackLxdHiScores(image, &loaded);
        if (ValidateHiScores(&loaded) > 0) ReportRefused(kLxdHiScoresFile);
        gLxdHiScores = loaded;
    } else {
        // With nothing readable, all three tables get their built-in entries, including any scores
        // added since the start.
        InitLxdHiScores();
        if (r == ReadResult::kRefused) ReportRefused(kLxdHiScoresFile);
    }
}

void SaveLxdHiScores() {
    uint8_t image[kLxdHiScoresImageSize];
    PackLxdHiScores(gLxdHiScores, image);
    WriteImage(kLxdHiScoresFile, image, kLxdHiScoresImageSize);
}

// Enters each human seat's final total in the table for this number of players. Returns 1 when a
// table changed, so the caller knows to save it. Games with one player have no table and return 0.
int32_t UpdateHiScores() {
    LxdHiScore* table;
    switch (gLexidome.numPlayers) {
        case 2: table = gLxdHiScores.players2; break;
        case 3: table = gLxdHiScores.players3; break;
        case 4: table = gLxdHiScores.players4; break;
        default: return 0;
    }
    int32_t changed = 0;
    for (int32_t s = 0; s < gLexidome.numPlayers; ++s) {
        const LexidomePlayer& seat = gLexidome.players[s];
        if (seat.isComputer) continue;
        // Ranks by the score with the adjustment included, and may be negative.
        int32_t total = seat.score + seat.adjustment;
        // A total equal to an entry's score goes below it.
        int32_t at = 0;
        while (at < 10 && table[at].score >= total) ++at;
        // All ten entries are at least as high, so the total does not make the table.
        if (at == 10) continue;
        // Moves rows from the bottom up so that none is overwritten before it is copied; the last
        // one drops out. In the built-in two-player table a total of 300 stands below 321, so at
        // is 3, 297 moves to row 4 and 163 is lost.
        for (int32_t i = 9; i > at; --i) table[i] = table[i - 1];
        table[at].score = static_cast<int16_t>(total);
        std::memset(table[at].name, 0, sizeof(table[at].name));
        // Copies one byte less than the field holds, so the zero left by the memset ends even a
        // name that fills it.
        std::memcpy(table[at].name, seat.name, sizeof(table[at].name) - 1);
        changed = 1;
    }
    return changed;
}
