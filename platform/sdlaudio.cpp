#include "sdlaudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kDefaultSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;
// Effects play on one channel: a new one replaces the one playing.
constexpr int kEffectsChannel = 0;
// The music sits below the effects (of 128).
constexpr int kMusicVolume = 80;

// The mixer calls its music hook on its own thread, at a song's natural end
// and also whenever a song is halted; the program's own halts are marked
// so that only a natural end becomes an event.
std::atomic<PlEvents*> sEvents{nullptr};
std::atomic<int32_t> sGeneration{0};
std::atomic<bool> sHalting{false};

void MusicFinished() {
    if (sHalting.load()) return;
    PlEvents* events = sEvents.load();
    if (!events) return;
    PlEvent ev;
    ev.type = PlEventType::MusicDone;
    ev.code = sGeneration.load();
    events->Push(ev);
}

}  // namespace

SdlAudio::SdlAudio(PlEvents* events) : events_(events) {}

SdlAudio::~SdlAudio() {
    // After SDL_Quit (the way the program ends) the output is gone already.
    if (state_ != 1 || !SDL_WasInit(SDL_INIT_AUDIO)) return;
    Mix_HookMusicFinished(nullptr);
    sEvents.store(nullptr);
    Mix_HaltChannel(-1);
    if (chunk_) Mix_FreeChunk(chunk_);
    Halt();
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
}

std::string SdlAudio::SoundFont() {
    if (const char* env = std::getenv("LEXIDOME_SOUNDFONT"); env && *env) return env;
    return kDefaultSoundFont;
}

// The output opens on first use; a machine without one keeps state -1 and
// plays nothing for the rest of the run.
bool SdlAudio::Open() {
    if (state_ != 0) return state_ == 1;
    state_ = -1;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) return false;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
        return false;
    }
    Mix_Init(MIX_INIT_MID);
    Mix_AllocateChannels(2);
    Mix_VolumeMusic(kMusicVolume);
    sEvents.store(events_);
    Mix_HookMusicFinished(MusicFinished);
    state_ = 1;
    return true;
}

bool SdlAudio::Available() { return Open(); }

bool SdlAudio::PlayWave(const std::string& path, bool async) {
    if (!Open()) return false;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return false;
    // The chunk that plays is freed only once its channel is halted.
    Mix_HaltChannel(kEffectsChannel);
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = chunk;
    if (Mix_PlayChannel(kEffectsChannel, chunk_, 0) < 0) return false;
    if (!async) {
        // At most its length and a second more, should the output stall.
        const uint32_t bytesPerMs = kRate * 2 * 2 / 1000;
        const uint64_t limit = SDL_GetTicks64() + chunk_->alen / bytesPerMs + 1000;
        while (Mix_Playing(kEffectsChannel) && SDL_GetTicks64() < limit) SDL_Delay(10);
    }
    return true;
}

bool SdlAudio::WavePlaying() { return state_ == 1 && Mix_Playing(kEffectsChannel) != 0; }

void SdlAudio::StopWaves() {
    if (state_ == 1) Mix_HaltChannel(-1);
}

bool SdlAudio::OpenMusic(const std::string& path) {
    if (!Open() || music_) return false;
    // Read again for every song, so a changed setting takes effect. Without
    // its sound font the synthesiser would load the song and play silence.
    const std::string font = SoundFont();
    std::FILE* f = std::fopen(font.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    Mix_SetSoundFonts(font.c_str());
    music_ = Mix_LoadMUS(path.c_str());
    return music_ != nullptr;
}

void SdlAudio::Halt() {
    sHalting.store(true);
    Mix_HaltMusic();
    sHalting.store(false);
}

bool SdlAudio::PlayMusic(int32_t generation) {
    if (!music_) return false;
    Halt();
    sGeneration.store(generation);
    return Mix_PlayMusic(music_, 0) == 0;
}

void SdlAudio::StopMusic() {
    if (music_) Halt();
}

void SdlAudio::CloseMusic() {
    if (!music_) return;
    Halt();
    sHalting.store(true);
    Mix_FreeMusic(music_);
    sHalting.store(false);
    music_ = nullptr;
}

void SdlAudio::PauseMusic() {
    if (music_) Mix_PauseMusic();
}

void SdlAudio::ResumeMusic() {
    if (music_) Mix_ResumeMusic();
}
