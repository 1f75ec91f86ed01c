// Names of the numbers that pass between the game's modules: the two mode
// fields of the game record, the sound numbers and the network message types.
// The values are the game's own (stored in files, sent to peers, compared by
// every loop). The engine's result codes of a player's move are named with the
// engine (kivra/kvrglue.h).
#pragma once

#include <cstdint>

// gameMode: what the loops are doing. Once the player chose Quit every later
// write is skipped (SetLxdGameMode).
enum : int32_t {
    kModeGameOver = 0,    // the last game ended, or none was played since start-up
    kModeMenuBar = 1,     // the menu bar is open
    kModePlaying = 2,     // a game is played (also left by the closing menu bar)
    kModeCarrying = 3,    // a tile is carried, or tiles are being drawn from the bag
    kModeExchanging = 4,  // tiles are being chosen for an exchange
    kModeQuit = 5,        // the player chose Quit: every loop ends
};

// gameState: whether a game runs.
enum : int32_t {
    kStateNoGame = 0,
    kStateRunning = 1,
    kStatePaused = 2,       // the clock box stops, the turn loop runs no seat
    kStateBoardEditor = 3,  // the simulation screen's board editor
    kStateRackChooser = 4,  // the simulation screen's rack chooser
};

// Sound numbers, each named after its file.
enum : int32_t {
    kSoundBlowAway = 0,       // "blowaway.wav" (not used)
    kSoundBigDrop = 1,        // "bigdrop.wav": a tile lifted from or returned to the rack
    kSoundNewLetter = 2,      // "newletr.wav": the rack nova of a drawn tile
    kSoundBingo = 3,          // "bingo.wav"
    kSoundSmallTile = 4,      // "smaltile.wav": a tile drawn from the bag
    kSoundButtonOut = 5,      // "buttout.wav" (not used)
    kSoundTilePlace = 6,      // "tileplac.wav": a tile laid on or lifted from the board; screen capture
    kSoundThunder = 7,        // "thunder.wav"
    kSoundButtonIn = 8,       // "buttin.wav": a screen button pressed
    kSoundThunderBlow = 9,    // "thunblow.wav": the last opening animation
    kSoundWindTree = 10,      // "windtree.wav": blow-away of a challenged move
    kSoundThunderBingo = 11,  // "thnbingo.wav"
    kSoundEndGame1 = 12,      // "endgame1.wav": the first closing animation
    kSoundEndGame2 = 13,      // "endgame2.wav": the second closing animation
    kSoundFanfare = 14,       // "fanfare.wav": the winner
    kSoundHeyYou = 15,        // "heyyou.wav": a human at this computer is to play
    kSoundHeyYo = 16,         // "heyyo.wav": another seat is to play
    kSoundMessageIn = 17,     // "messin.wav": a chat line arrived
    kSoundMessageOut = 18,    // "messout.wav": a chat line was sent
    kSoundTomlar = 19,        // "tomlar.wav": the opening logo (plays even with sounds off)
    kSoundCredits = 20,       // "credits.wav" (plays even with sounds off)
};

// Network message types, in the order of their tags "Lxd_OK" .. "Lxd_EC".
enum : int32_t {
    kMessageOK = 0,
    kMessageError = 1,
    kMessageStartGame = 2,
    kMessageStartGameAck = 3,
    kMessageGameState = 4,
    kMessageGameUpdate = 5,
    kMessagePlayersInfo = 6,
    kMessageChat = 7,
    kMessageEndGame = 8,
    kMessageEndConnection = 9,
    kMessageNone = 10,  // a poll that found no complete message
};
