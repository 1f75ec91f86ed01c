// Fuzz target: the three saved files from outside: "lxdopt.dat",
// "lxdsave.dat" or "lxdhisc.dat" (the first byte of the input chooses, the
// rest is the file). The game reads all three as at start-up; whatever it
// accepted or repaired must then be a record it can use: written and read
// again it loads without a box and gives the same bytes, and every slot it
// holds a game in can be played from.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzzgame.h"
#include "lxdsrc/lxdimage.h"

namespace {

int32_t gBoxes;

void CountBox(int32_t result, int32_t, int32_t) {
    if (result == 0) ++gBoxes;
}

void LoadAll() {
    LoadGameOptions();
    LoadSavedGames();
    LoadLxdHiScores();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const kNames[3] = {"lxdopt.dat", "lxdsave.dat", "lxdhisc.dat"};
    ResetGame();
    gLxdErrorNonFatal = CountBox;
    FakeFiles& files = World().fake.files;
    files = FakeFiles();
    std::memset(&gGameOptions, 0, sizeof gGameOptions);
    std::memset(&gSavedGames, 0, sizeof gSavedGames);
    std::memset(&gLxdHiScores, 0, sizeof gLxdHiScores);
    std::memset(gLxdKeepAsBad, 0, sizeof gLxdKeepAsBad);
    const int32_t which = data[0] % 3;
    files.Put(kNames[which], std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    gBoxes = 0;
    LoadAll();
    if (gBoxes > 1) std::abort();
    const bool refused = gBoxes == 1;

    // What was loaded, written and read back: nothing left to repair.
    SaveGameOptions();
    SaveSavedGames();
    SaveLxdHiScores();
    if (refused !=
        (files.Has(std::string(kNames[which]).replace(std::strlen(kNames[which]) - 3, 3, "bad"))))
        std::abort();
    static std::vector<uint8_t> before(kLxdSavedGamesImageSize), after(kLxdSavedGamesImageSize);
    PackSavedGameBlock(gSavedGames, before.data());
    std::vector<uint8_t> options(kLxdOptionsImageSize), scores(kLxdHiScoresImageSize);
    PackGameOptions(gGameOptions, options.data());
    PackLxdHiScores(gLxdHiScores, scores.data());
    std::memset(&gGameOptions, 0, sizeof gGameOptions);
    std::memset(&gSavedGames, 0, sizeof gSavedGames);
    std::memset(&gLxdHiScores, 0, sizeof gLxdHiScores);
    gBoxes = 0;
    LoadAll();
    if (gBoxes != 0) std::abort();
    PackSavedGameBlock(gSavedGames, after.data());
    if (before != after) std::abort();
    std::vector<uint8_t> options2(kLxdOptionsImageSize), scores2(kLxdHiScoresImageSize);
    PackGameOptions(gGameOptions, options2.data());
    PackLxdHiScores(gLxdHiScores, scores2.data());
    if (options != options2 || scores != scores2) std::abort();

    // Every game it keeps comes back onto the board.
    for (int32_t slot = 0; slot < 10; ++slot) {
        if (gSavedGames.games[slot].thisSlotUsed != 1) continue;
        LoadLxdGame(slot);
        if (gLexidome.numPlayers < 1 || gLexidome.numPlayers > 4) std::abort();
        if (gLexidome.tilesPtr < gLexidome.tiles || gLexidome.tilesPtr > gLexidome.tiles + 100)
            std::abort();
        UpdateHiScores();
    }
    return 0;
}
