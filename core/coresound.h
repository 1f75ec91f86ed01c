// Wave sound effects, the one MIDI song, and the system configuration check.
#pragma once

#include <cstdint>

#include "coredefs.h"

// The open song's device, -1 when none.
extern int16_t soundID;
// 1 once any MIDI failure happened: music stays off until the program ends.
extern int16_t mapperok;

// Plays a wave file by game path: waitval nonzero plays it asynchronously,
// replacing the sound that plays; 0 plays it to the end before returning,
// and not at all while another sound plays. Nonzero when it started.
int32_t PlaySoundFile(const char* sndName, int16_t waitval);
void KillSounds();
// Starts the song of a MIDI file by game path; 1 when it plays. Its natural
// end comes back through the event pump (CoreMusicDone).
int32_t PlayMidiSound(const char* path, CoreHandle hwnd);
void TurnMusicOff();
void PauseMidi();
void PlayMidi();
void RepeatSong();
void TurnMusicOn();
// The end-of-song notification of the song on device id: closes it, so the
// game's music rotation starts the next tune.
void CoreMusicDone(int32_t id);
// Makes sure the MIDI sequencer's warning stays off in the system's
// configuration. This system has no such configuration: it does nothing and
// reports success (1).
int16_t CheckProfileString();

// Points the event pump's and start-up's hooks at the music, compact-disc
// and video services (done once before the program starts).
void InstallCoreSoundHooks();
