// Sound effects and MIDI music on SDL2_mixer. Platform-internal.
#pragma once

#include <string>

#include "plaudio.h"
#include "plevents.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class SdlAudio : public PlAudio {
public:
    // Song ends are pushed to events.
    explicit SdlAudio(PlEvents* events);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The sound font MIDI songs play with: the setting LEXIDOME_SOUNDFONT,
    // else the file of Debian's timgm6mb-soundfont package.
    static std::string SoundFont();

    bool Available() override;
    bool PlayWave(const std::string& path, bool async) override;
    bool WavePlaying() override;
    void StopWaves() override;
    bool OpenMusic(const std::string& path) override;
    bool QueryMusicPort() override { return music_ != nullptr; }
    bool UseMusicMapper() override { return music_ != nullptr; }
    bool PlayMusic(int32_t generation) override;
    void StopMusic() override;
    void CloseMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;

private:
    bool Open();
    void Halt();

    PlEvents* events_;
    int state_ = 0;  // 0 not yet opened, 1 open, -1 no audio output
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
};
