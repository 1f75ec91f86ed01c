// The turn cycle on the computer that runs the game: seats from the new-game
// set-up, the start of a new game, the end of every turn (commit, score,
// scoreless cycles, game end with the rack and time adjustments), the
// players' clocks, whose rack is on screen and the score box toggle.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "lxdsrc/public.h"

// Computer display pacing in game ticks, by the option kivraSpeed (0 slowest).
extern const int32_t gKivraSpeed_TilePlace[4];
extern const int32_t gKivraSpeed_WordWait[4];
extern const int32_t gKivraSpeed_ThinkWait[4];
extern const int32_t gKivraSpeed_ExchangeWait[4];
extern const int32_t gKivraSpeed_PassedWait[4];

// Turn effects, dialogs and the network hand-off, installed by their
// modules; a null hook is skipped (a dialog then counts as closed at once,
// and a blank stays unasked: it stands for 'a').
struct LxdPlayHooks {
    // Flashes morphTiles.numTilesToMorph tiles of the move lists to gold.
    void (*DoTileMorph)();
    void (*DoBingo)();
    // Blows away the tiles a lost challenge returned (tilesPlayed of them).
    void (*DoCrumble)();
    void (*FinishNetTurn)(int32_t oldPlayer);
    // A picture with an OK button, from its sprite file.
    int32_t (*DoGeneralDialog)(const char* dialogFile);
    // Asks which letter a blank stands for.
    int32_t (*DoBlankDialog)(char* useForBlank);
};
extern LxdPlayHooks gLxdPlayHooks;

int32_t InitPlayers(LexidomeGameInfo* gameInfo);
void CreateNewGame(LexidomeGameInfo* gameInfo);
// The local state of a game joined over the network; board, bag, racks and
// names come from the host.
void CreateJoinedGame();
void DoComputerPlayer();
void AttemptPlay();
void FinishPlayerTurn();
void UpdatePlayerTime();
void SwitchPlayers(int32_t update);
void UpdatePlayerInfo(int32_t show);
void FinishNetTurn(int32_t oldPlayer);
int32_t GetShowingPlayer();
int32_t CheckScoreBoxClick(Ppoint* mousePos);
// The keyboard cursor hidden on the screen and removed.
void LxdKeyCursorOff();
