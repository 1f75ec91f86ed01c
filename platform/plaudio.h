// Sound effects and music: wave files on one effects channel, and one MIDI
// song at a time, handled like a device that is opened on a file, played,
// stopped and closed. Paths are host paths.
#pragma once

#include <cstdint>
#include <string>

class PlAudio {
public:
    virtual ~PlAudio() = default;
    // False when there is no audio output (nothing ever plays then).
    virtual bool Available() = 0;
    // Plays a wave file; async returns at once, replacing the sound that
    // plays; otherwise waits until it has played. False when it did not start.
    virtual bool PlayWave(const std::string& path, bool async) = 0;
    virtual bool WavePlaying() = 0;
    virtual void StopWaves() = 0;

    // Opens the song in a MIDI file; false when the file or the MIDI
    // synthesiser refuses (no output, no sound font, not a MIDI file).
    virtual bool OpenMusic(const std::string& path) = 0;
    // The song's output port: asks for it, and points it at the default
    // synthesiser. Both fail when no song is open.
    virtual bool QueryMusicPort() = 0;
    virtual bool UseMusicMapper() = 0;
    // Plays the open song once from the start; only its natural end pushes a
    // MusicDone event, carrying this generation number.
    virtual bool PlayMusic(int32_t generation) = 0;
    virtual void StopMusic() = 0;   // halts it; no MusicDone follows
    virtual void CloseMusic() = 0;  // frees the song (stopping it first)
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
};
