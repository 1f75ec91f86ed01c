// Wave sound effects and the one MIDI song, over the platform's audio
// service. The song is handled like a device: PlayMidiSound opens it, the
// event pump closes it at its natural end, TurnMusicOff at any other time.
#include "coresound.h"

#include <string>

#include "coreavi.h"
#include "corecd.h"
#include "coreevent.h"
#include "coreprot.h"
#include "corevars.h"
#include "platform.h"

int16_t soundID = -1;
int16_t mapperok = 0;

namespace {

// The device of the last song opened: 1..32767, a new one for every song,
// so that the end of an older song is never taken for the current one's.
int16_t gLastSongDevice = 0;

int16_t NextSongDevice() {
    gLastSongDevice = static_cast<int16_t>(gLastSongDevice == 32767 ? 1 : gLastSongDevice + 1);
    return gLastSongDevice;
}

std::string HostPath(const char* gamePath) {
    if (!gPlatform.files) return gamePath;
    return gPlatform.files->Resolve(gamePath);
}

// Closing the song always forgets it, so no later call acts on a closed one.
void CloseSong() {
    if (gPlatform.audio) gPlatform.audio->CloseMusic();
    soundID = -1;
}

}  // namespace

int32_t PlaySoundFile(const char* sndName, int16_t waitval) {
    PlAudio* audio = gPlatform.audio;
    if (!audio || !audio->Available() || !sndName) return 0;
    // gFilename keeps what fits; the sound plays from the whole path.
    CoreCopyString(gFilename, sizeof gFilename, sndName);
    const std::string path = HostPath(sndName);
    if (path.empty()) return 0;
    if (waitval != 0) return audio->PlayWave(path, true) ? 1 : 0;
    if (audio->WavePlaying()) return 0;
    return audio->PlayWave(path, false) ? 1 : 0;
}

void KillSounds() {
    if (gPlatform.audio) gPlatform.audio->StopWaves();
}

int32_t PlayMidiSound(const char* path, CoreHandle) {
    if (mapperok == 1) return 0;
    if (!path) return 0;
    CoreCopyString(gFilename, sizeof gFilename, path);
    TurnMusicOff();
    PlAudio* audio = gPlatform.audio;
    const std::string host = HostPath(path);
    if (!audio || host.empty() || !audio->OpenMusic(host)) {
        mapperok = 1;
        return 0;
    }
    soundID = NextSongDevice();
    if (!audio->QueryMusicPort()) CloseSong();
    if (!audio->UseMusicMapper()) {
        SHOWERROR("MIDI MAPPER Port INVALID.", ".Function PlayMidiSound", 0);
        mapperok = 1;
    }
    if (soundID == -1 || !audio->PlayMusic(soundID)) {
        CloseSong();
        mapperok = 1;
        return 0;
    }
    return 1;
}

void TurnMusicOff() {
    if (soundID == -1) return;
    if (gPlatform.audio) gPlatform.audio->StopMusic();
    CloseSong();
}

void PauseMidi() {
    if (soundID != -1 && gPlatform.audio) gPlatform.audio->PauseMusic();
}

void PlayMidi() {
    if (soundID != -1 && gPlatform.audio) gPlatform.audio->ResumeMusic();
}

void RepeatSong() {}
void TurnMusicOn() {}

void CoreMusicDone(int32_t id) {
    // Only the natural end of the song that is open closes it.
    if (soundID == -1 || id != soundID) return;
    CloseSong();
}

int16_t CheckProfileString() { return 1; }

void InstallCoreSoundHooks() {
    gCoreEventHooks.PauseMidi = PauseMidi;
    gCoreEventHooks.PlayMidi = PlayMidi;
    gCoreEventHooks.MusicDone = CoreMusicDone;
    gCoreEventHooks.HandleCD = [](int16_t command, int32_t a, int32_t b, int32_t c) -> int32_t {
        return static_cast<int32_t>(HandleCD(command, static_cast<int16_t>(a), static_cast<int16_t>(b),
                                             static_cast<int16_t>(c)));
    };
    gCoreEventHooks.VideoPlaying = [] { return static_cast<int16_t>(gfPlaying != 0); };
    gCoreHooks.InitializeCD = [] { return static_cast<int16_t>(InitializeCD()); };
    gCoreHooks.termAVI = termAVI;
}

[[maybe_unused]] const bool gSoundHooked = (InstallCoreSoundHooks(), true);
