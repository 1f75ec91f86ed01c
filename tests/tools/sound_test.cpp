// The sound builder: its wave and MIDI writers against their readers, the
// readers against broken files, the composer's phrasing, and the sounds and
// tunes of the generated data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "effects.h"
#include "music.h"
#include "smf.h"
#include "tunes.h"
#include "wave.h"

namespace {

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(SoundBuilder, WavesReadBackAndBrokenOnesAreRefused) {
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32767, 5};
    const std::vector<uint8_t> bytes = snd::WaveFileBytes(samples, 22050);
    snd::WaveData w;
    std::string error;
    ASSERT_TRUE(snd::ParseWave(bytes, &w, &error)) << error;
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.samples, samples);
    const snd::Levels l = snd::Measure(w.samples, w.rate, w.channels);
    EXPECT_EQ(l.fullScale, 2);

    struct Case {
        const char* name;
        size_t at;  // byte changed, or the length cut to
        int value;  // -1: cut
    };
    const Case cases[] = {
        {"cut inside the header", 20, -1},
        {"cut inside the data", 47, -1},
        {"not PCM", 20, 3},
        {"8-bit", 34, 8},
        {"no RIFF", 0, 'X'},
        {"data chunk too long", 43, 0x7F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> broken = bytes;
        if (c.value < 0)
            broken.resize(c.at);
        else
            broken[c.at] = static_cast<uint8_t>(c.value);
        snd::WaveData out;
        EXPECT_FALSE(snd::ParseWave(broken, &out, &error));
    }
}

TEST(SoundBuilder, MidiFilesReadBackAsTheirNotesAndBrokenOnesAreRefused) {
    snd::Song song = snd::NewSong("Test", 90, 3, 4);
    snd::Track& t = snd::AddTrack(song, "Lead", 2, snd::gm::Flute, 99, 30, 10);
    snd::Seq(t, 0, "C4q E4e G4e [C5E5]h. rq Bb4s F#4t", 70);
    // The same key struck again before it ended: the first is cut short.
    snd::AddNote(t, snd::kEighth, snd::kWhole, snd::KeyOf("C4"), 60);
    snd::SetTempo(song, snd::kWhole, 60);
    snd::Tidy(song);
    const std::vector<uint8_t> bytes = snd::WriteSmf(song);
    snd::Song back;
    std::string error;
    ASSERT_TRUE(snd::ReadSmf(bytes, &back, &error)) << error;
    ASSERT_EQ(back.tracks.size(), 1u);
    EXPECT_EQ(back.tracks[0].notes, song.tracks[0].notes);
    EXPECT_EQ(back.tracks[0].program, snd::gm::Flute);
    EXPECT_EQ(back.tracks[0].channel, 2);
    EXPECT_EQ(back.tracks[0].volume, 99);
    EXPECT_EQ(back.tempos, song.tempos);
    EXPECT_EQ(back.beatsPerBar, 3);
    ASSERT_EQ(song.tracks[0].notes.size(), 8u);
    EXPECT_EQ(song.tracks[0].notes[0].length, snd::kEighth);
    // At 90 and then 60 beats a minute.
    EXPECT_NEAR(snd::TickSeconds(back, 5 * snd::kQuarter), 4 * 60.0 / 90 + 1.0, 1e-3);

    const std::string header(bytes.begin(), bytes.begin() + 14);
    const std::vector<std::string> broken = {
        std::string(bytes.begin(), bytes.begin() + 30),                        // cut short
        "MThx" + std::string(bytes.begin() + 4, bytes.end()),                  // no header
        header + std::string("MTrk\0\0\0\x08\0\x90\x3C\x40\0\xFF\x2F\0", 16),  // never ends
        header + std::string("MTrk\0\0\0\x08\0\x90\xBC\x40\0\xFF\x2F\0", 16),  // data > 127
        header + std::string("MTrk\0\0\0\x04\0\x90\x3C\x40", 12),              // no end of track
    };
    for (const std::string& b : broken) {
        snd::Song out;
        EXPECT_FALSE(snd::ReadSmf(std::vector<uint8_t>(b.begin(), b.end()), &out, &error))
            << b.size() << " bytes";
    }
}

// Every piece is the same at every build, keeps its lead in range, and ends
// its melody on the tonic.
TEST(SoundBuilder, TheComposersPiecesAreSteadyAndCloseOnTheTonic) {
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const snd::Song a = snd::ComposeLexidome(n), b = snd::ComposeLexidome(n);
        EXPECT_EQ(snd::WriteSmf(a), snd::WriteSmf(b));
        EXPECT_GE(snd::SongSeconds(a), 60.0);
        const snd::Track& lead = a.tracks[0];
        ASSERT_FALSE(lead.notes.empty());
        int low = 127, high = 0;
        for (const snd::Note& note : lead.notes)
            low = std::min<int>(low, note.key), high = std::max<int>(high, note.key);
        EXPECT_LE(high - low, 30);  // its phrases, and their echo an octave down
        // The bass's last note is the tonic, and so is the lead's, in pitch class.
        EXPECT_EQ(lead.notes.back().key % 12, a.tracks[3].notes.back().key % 12);
    }
}

TEST(SoundBuilder, TheDataFolderHoldsEverySoundAndTune) {
    const std::filesystem::path root = std::filesystem::path(LEXIDOME_DATA_ROOT) / "lexidome";
    for (const snd::EffectFile& entry : snd::EffectFiles()) {
        SCOPED_TRACE(entry.file);
        snd::WaveData w;
        std::string error;
        ASSERT_TRUE(snd::ParseWave(ReadFile(root / "snd" / entry.file), &w, &error)) << error;
        EXPECT_EQ(w.rate, 22050);
        const snd::Levels l = snd::Measure(w.samples, w.rate, w.channels);
        EXPECT_GE(l.seconds, entry.minSeconds);
        EXPECT_LE(l.seconds, entry.maxSeconds);
        EXPECT_EQ(l.fullScale, 0);
    }
    for (const snd::TuneFile& entry : snd::TuneFiles()) {
        SCOPED_TRACE(entry.file);
        snd::Song song;
        std::string error;
        ASSERT_TRUE(snd::ReadSmf(ReadFile(root / "mid" / entry.file), &song, &error)) << error;
        EXPECT_GE(snd::SongSeconds(song), 60.0);
    }
}

}  // namespace
