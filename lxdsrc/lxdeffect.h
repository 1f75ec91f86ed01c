// Turn effects and turn highlighting: the lightning on two palette entries,
// the flash of the tiles just played, the bingo sequence of a seven-tile
// play, the blow-away of a play challenged off the board, and the Tab
// browser that steps back through the history of the game.
//
// Every effect runs its own small loop (one event and one tick check per
// pass, one step per game tick), draws over `work` and leaves it, and the
// two ramped palette entries, as they were. Esc cuts an effect short.
#pragma once

#include <cstdint>

#include "core/coredefs.h"

struct CoreSprite;

// The lightning: numSteps steps of one entry's blue (or red) towards rampTo
// and back, one step per Ramp call; the entry holds its base colour again
// from step numSteps - 1 on. Both divisions of the step size truncate
// towards zero and the component wraps as a byte.
void InitBlueLightning(int32_t numSteps, int32_t whichEntry, int32_t rampTo);
void InitRedLightning(int32_t numSteps, int32_t whichEntry, int32_t rampTo);
void RampBlueLightning();
void RampRedLightning();

// The palette entries the flash ramps: blue of 31 towards 90, then red of 30
// towards 57.
inline constexpr int32_t kLxdLightningBlueEntry = 31;
inline constexpr int32_t kLxdLightningRedEntry = 30;

void DoTileMorph();
void DoBingo();
void DoCrumble();

// The effect sprite files. Each is loaded whole into the general scratch
// buffer while it plays: its index, one pointer per frame, the frames and
// the save areas behind them.
inline constexpr int32_t kLxdBlowAwayFrames = 33;
inline constexpr int32_t kLxdBlowAwayTileFrames = 6;   // frames 0..5, drawn on every tile
inline constexpr int32_t kLxdBlowAwayTileSave = 4096;  // save area of one tile's frame

// An effect file as it lies in the scratch buffer.
struct LxdEffectFile {
    int32_t fileID;
    int32_t numFrames;
    CoreSprite** frames;
    uint8_t* saveAreas;  // behind the frames
    int32_t saveBytes;   // bytes of save area laid out
};

// Opens a file and loads it into the scratch buffer with `saveAreaBytes`
// behind the frames (a negative count refuses the file), but only when it
// has at least minFrames frames and all of it fits. 1 when loaded (the file
// stays open until LxdCloseEffectFile); on 0 nothing stays open, and
// *opened (when given) tells a file that was found from a missing one.
int32_t LxdLoadEffectFile(const char* name, int32_t minFrames,
                          int32_t (*saveAreaBytes)(CoreSprite** frames, int32_t n), LxdEffectFile* file,
                          int32_t* opened);
void LxdCloseEffectFile(LxdEffectFile* file);
// Pixels a sprite writes (its runs and literals): what a save area of it
// must hold.
int32_t LxdSpriteOpaquePixels(const CoreSprite* sprite);

// The history browser. oldMessage holds 128 bytes.
void HilightOneTurn(int32_t turn, char* oldMessage, int32_t show);
void DeHilightOneTurn(int32_t turn, char* oldMessage);
void ShowLastTilesPlayed();
// The message line of history turn `turn` (0-based), at most 127
// characters.
void LxdTurnLine(int32_t turn, char text[128]);
