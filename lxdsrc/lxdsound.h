// The game's sound effects by number, each gated by its option group, and
// the rotation of twenty background tunes.
#pragma once

#include <cstdint>

inline constexpr int32_t kLxdNumSounds = 21;
inline constexpr int32_t kLxdNumTunes = 20;

extern const char* const gLxdSoundFileTable[kLxdNumSounds];
extern const char* const gLxdTuneNames[kLxdNumTunes];

// Plays sound id when its options allow it (ids 19 and 20 always).
void PlayLxdSound(int32_t id);
void StopLxdSound();
int32_t LxdSoundIsPlaying();
// One step of the music rotation; the idle step calls it every tick.
void PlayLxdTune();
void StopLxdTune();
// Starts tune whichTune when no song plays, and steps whichTune.
void PlayWinTune();
void StopWinTune();

// Points the game's sound service and its online-play hand-over at these
// functions; whatever was there before is replaced.
void InstallLxdSound();
