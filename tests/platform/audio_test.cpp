// The SDL2_mixer audio service under SDL's dummy audio driver: effects and
// songs start and end, a song's natural end (and only that) comes back as
// an event, and a missing song or sound font is refused.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "sdlaudio.h"
#include "sdlevents.h"

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A tenth of a second of a 440 Hz square wave, 22,050 Hz 16-bit mono.
std::vector<uint8_t> TinyWave() {
    const uint32_t n = 2205;
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    Put32(b, 36 + n * 2);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, 22050);
    Put32(b, 44100);
    Put16(b, 2);
    Put16(b, 16);
    for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
    Put32(b, n * 2);
    for (uint32_t i = 0; i < n; ++i) Put16(b, (i / 25) % 2 ? 0x2000 : 0xE000);
    return b;
}

// One piano note of a quarter of a second at 120 beats a minute, its sound
// cut at the end so that the song ends at once.
std::vector<uint8_t> TinySong() {
    return {'M',  'T',  'h',  'd', 0, 0, 0, 6,  0, 0, 0, 1, 0, 96,  //
            'M',  'T',  'r',  'k', 0, 0, 0, 17,                     //
            0x00, 0x90, 60,   100,                                  // note on
            0x30, 0x80, 60,   0,                                    // 48 ticks later, off
            0x00, 0xB0, 120,  0,                                    // all sound off
            0x00, 0xFF, 0x2F, 0x00};                                // end of track
}

std::string WriteTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    void SetUp() override {
        if (!audio.Available()) GTEST_SKIP() << "no audio output: " << SDL_GetError();
    }
    // Waits at most ms for the song end with this generation; other events
    // (the timer's) are dropped.
    bool SongEnded(int32_t generation, uint32_t ms) {
        const uint64_t until = SDL_GetTicks64() + ms;
        PlEvent ev;
        while (SDL_GetTicks64() < until) {
            if (events.Wait(&ev, 20) && ev.type == PlEventType::MusicDone) {
                EXPECT_EQ(ev.code, generation);
                return true;
            }
        }
        return false;
    }
    SdlEvents events;
    SdlAudio audio{&events};
};

TEST_F(AudioTest, EffectsStartAndEnd) {
    const std::string wave = WriteTemp("tiny.wav", TinyWave());
    ASSERT_TRUE(audio.PlayWave(wave, true));
    EXPECT_TRUE(audio.WavePlaying());
    const uint64_t until = SDL_GetTicks64() + 2000;
    while (audio.WavePlaying() && SDL_GetTicks64() < until) SDL_Delay(10);
    EXPECT_FALSE(audio.WavePlaying());
    // Waiting: it has played when the call returns.
    ASSERT_TRUE(audio.PlayWave(wave, false));
    EXPECT_FALSE(audio.WavePlaying());
    ASSERT_TRUE(audio.PlayWave(wave, true));
    audio.StopWaves();
    EXPECT_FALSE(audio.WavePlaying());
    EXPECT_FALSE(audio.PlayWave(::testing::TempDir() + "missing.wav", true));
}

TEST_F(AudioTest, OnlyASongsNaturalEndComesBack) {
    const std::string song = WriteTemp("tiny.mid", TinySong());
    ASSERT_TRUE(audio.OpenMusic(song))
        << "sound font " << SdlAudio::SoundFont() << ": " << SDL_GetError();
    EXPECT_FALSE(audio.OpenMusic(song));  // one song at a time
    EXPECT_TRUE(audio.QueryMusicPort());
    EXPECT_TRUE(audio.UseMusicMapper());
    ASSERT_TRUE(audio.PlayMusic(41));
    EXPECT_TRUE(SongEnded(41, 5000));
    // Halted, and closed while playing: no end is reported.
    ASSERT_TRUE(audio.PlayMusic(42));
    audio.PauseMusic();
    audio.ResumeMusic();
    audio.StopMusic();
    ASSERT_TRUE(audio.PlayMusic(43));
    audio.CloseMusic();
    EXPECT_FALSE(SongEnded(0, 600));
    EXPECT_FALSE(audio.QueryMusicPort());
    EXPECT_FALSE(audio.PlayMusic(44));
}

TEST_F(AudioTest, AMissingSongOrSoundFontIsRefused) {
    EXPECT_FALSE(audio.OpenMusic(::testing::TempDir() + "missing.mid"));
    const std::string song = WriteTemp("tiny2.mid", TinySong());
    setenv("LEXIDOME_SOUNDFONT", "/nonexistent/none.sf2", 1);
    const bool opened = audio.OpenMusic(song);
    unsetenv("LEXIDOME_SOUNDFONT");
    audio.CloseMusic();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(audio.OpenMusic(song));
    audio.CloseMusic();
}

}  // namespace
