// Sound effects and music. The interface grows with the sound services.
#pragma once

#include <cstdint>
#include <string>

class PlAudio {
public:
    virtual ~PlAudio() = default;
    virtual bool Available() = 0;
    // Plays a wave file by host path; async returns at once, replacing the
    // sound that plays; otherwise waits until it has played.
    virtual bool PlayWave(const std::string& path, bool async) = 0;
    virtual bool WavePlaying() = 0;
    virtual void StopWaves() = 0;
    // One song at a time; its natural end pushes a MusicDone event carrying
    // the generation number given here.
    virtual bool PlayMusic(const std::string& path, int32_t generation) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
};
