// mksounds <data root> <heyyou voice.wav> <heyyo voice.wav> [sound font]:
// writes the game's wave sounds into <root>/lexidome/snd and its tunes into
// <root>/lexidome/mid, reads every file back and checks it (waves: format,
// rate, length, level, no clipping; tunes: notes, length, and an offline
// rendering without a silence longer than 3 s), prints the numbers, and
// fails (exit 1) when a check breaks.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "effects.h"
#include "music.h"
#include "render.h"
#include "tunes.h"
#include "wave.h"

namespace {

constexpr char kDefaultSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr double kMinTuneSeconds = 60;
constexpr double kMaxSilence = 3.0;
constexpr double kSilenceDb = -60;
constexpr double kMinWaveRmsDb = -42;
// The loudness every tune is balanced to, with the synthesiser at its usual gain.
constexpr double kTuneRmsDb = -34;

// A plain int is enough because only the main thread calls Fail; the render workers store their
// results instead and are judged after the join.
int gFailures = 0;

void Fail(const std::string& file, const std::string& why) {
    std::fprintf(stderr, "mksounds: %s: %s\n", file.c_str(), why.c_str());
    ++gFailures;
}

// A file that cannot be opened gives an empty vector, not an error of its own; callers leave it to
// the parser to reject that.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The stream is closed on return, so a caller can read the file back at once.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool LoadVoice(const std::string& path, snd::Buffer* out) {
    snd::WaveData w;
    std::string error;
    if (!snd::ParseWave(ReadFile(path), &w, &error)) {
        Fail(path, error);
        return false;
    }
    // Nothing here resamples or mixes down, so another rate would play at the wrong speed and a
    // second channel would be taken for extra samples.
    if (w.rate != snd::kRate || w.channels != 1) {
        Fail(path, "the voice must be 22,050 Hz mono");
        return false;
    }
    out->resize(w.samples.size());
    // Maps the 16-bit range to -1.0 up to just under 1.0.
    for (size_t i = 0; i < w.samples.size(); ++i) (*out)[i] = w.samples[i] / 32768.0f;
    return true;
}

// The checks run on what is read back from disk, not on the samples in memory. A file that cannot
// be written or parsed is skipped, but after that each failed check is reported, so one run shows
// them all.
void BuildWaves(const std::filesystem::path& dir, const snd::Voices& voices) {
    std::printf("  %-14s %7s %8s %8s\n", "wave", "seconds", "peak dB", "rms dB");
    for (const snd::EffectFile& entry : snd::EffectFiles()) {
        const std::vector<int16_t> samples = snd::Normalise(snd::MakeEffect(entry.file, voices),
                                                            entry.peakDb);
        const std::filesystem::path path = dir / entry.file;
        if (!WriteFile(path, snd::WaveFileBytes(samples, snd::kRate))) {
            Fail(entry.file, "cannot write");
            continue;
        }
        snd::WaveData w;
        std::string error;
        if (!snd::ParseWave(ReadFile(path), &w, &error)) {
            Fail(entry.file, "does not read back: " + error);
            continue;
        }
        const snd::Levels l = snd::Measure(w.samples, w.rate, w.channels);
        std::printf("  %-14s %7.2f %8.1f %8.1f\n", entry.file, l.seconds, l.peakDb, l.rmsDb);
        if (w.rate != snd::kRate || w.channels != 1 || w.bits != 16)
            Fail(entry.file, "not 22,050 Hz 16-bit mono");
        if (l.seconds < entry.minSeconds || l.seconds > entry.maxSeconds)
            Fail(entry.file, "length out of range");
        if (l.rmsDb < kMinWaveRmsDb) Fail(entry.file, "too quiet (silent?)");
        if (l.fullScale > 0 || l.peakDb > -0.5) Fail(entry.file, "clipped");
    }
}

// song and bytes must stay in step: whoever changes the song has to write the bytes again, as the
// renderer reads only the bytes.
struct TuneResult {
    std::string file;
    snd::Song song;
    std::vector<uint8_t> bytes;
    double seconds = 0;
    double lastStart = 0;  // seconds
    size_t notes = 0;
    double gainDb = 0;  // the balance applied
    snd::RenderReport render;
};

// Louder or softer by db: the channel volumes first (the synthesiser's
// volume curve is about the square of the value), then the velocities.
void ScaleSong(snd::Song& song, double db) {
    for (snd::Track& t : song.tracks) {
        // Amplitude goes with the square of the volume, hence 40 instead of 20. Volume 100 at +6
        // dB wants 141, is held at 127, and leaves a rest of 1.11 for the velocities: 80 becomes
        // 89. At -6 dB it becomes 71 and the rest is within 1 %, so the notes stay untouched.
        const double want = t.volume * std::pow(10.0, db / 40.0);
        const double vol = std::clamp(std::round(want), 1.0, 127.0);
        const double rest = want / vol;
        t.volume = static_cast<uint8_t>(vol);
        if (std::fabs(rest - 1) > 0.01)
            for (snd::Note& n : t.notes)
                n.velocity = static_cast<uint8_t>(std::clamp(std::round(n.velocity * rest), 1.0, 127.0));
    }
}

double LastStart(const snd::Song& song) {
    uint32_t last = 0;
    for (const snd::Track& t : song.tracks)
        for (const snd::Note& n : t.notes) last = std::max(last, n.start);
    return snd::TickSeconds(song, last);
}

// Renders every tune, a few side by side, each with its own synthesiser.
void RenderAll(std::vector<TuneResult>& results, const std::string& soundFont) {
    // The shared counter hands each index to a single worker, which writes only that element's
    // render field. The vector is not resized meanwhile, so no lock is needed.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < results.size();)
            results[i].render = snd::RenderMidi(results[i].bytes, soundFont, snd::kRate, kSilenceDb,
                                                results[i].lastStart);
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < 4; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
}

void BuildTunes(const std::filesystem::path& dir, const std::string& soundFont, bool render) {
    const auto& entries = snd::TuneFiles();
    std::vector<TuneResult> results(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        results[i].file = entries[i].file;
        results[i].song = entries[i].make();
        // Tidy comes first, since the bytes, the last start and the later comparison with the file
        // all have to describe the same notes.
        snd::Tidy(results[i].song);
        results[i].bytes = snd::WriteSmf(results[i].song);
        results[i].lastStart = LastStart(results[i].song);
    }
    if (render) {
        // The tunes are balanced to one loudness, then rendered again.
        RenderAll(results, soundFont);
        for (TuneResult& r : results) {
            // A tune that failed to render has no level to balance from. It keeps its bytes and a
            // gain of 0, and its error is reported in the last loop.
            if (!r.render.ok) continue;
            // A tune measured at -40 dB gets +6; one at -50 would need +16 and is held at +12.
            r.gainDb = std::clamp(kTuneRmsDb - r.render.rmsDb, -12.0, 12.0);
            // This changes volumes and velocities only, so lastStart still holds for the second
            // rendering.
            ScaleSong(r.song, r.gainDb);
            r.bytes = snd::WriteSmf(r.song);
        }
        // Replaces the first reports, so the table and the checks describe the balanced tunes that
        // are written below.
        RenderAll(results, soundFont);
    }
    for (TuneResult& r : results) {
        const std::filesystem::path path = dir / r.file;
        if (!WriteFile(path, r.bytes)) {
            Fail(r.file, "cannot write");
            continue;
        }
        snd::Song back;
        std::string error;
        if (!snd::ReadSmf(ReadFile(path), &back, &error)) {
            Fail(r.file, "does not read back: " + error);
            continue;
        }
        // The track counts are compared first, and the loop stops once same is false, so
        // back.tracks is not indexed past its end.
        bool same = back.tracks.size() == r.song.tracks.size() && back.tempos == r.song.tempos;
        for (size_t t = 0; same && t < r.song.tracks.size(); ++t)
            same = back.tracks[t].notes == r.song.tracks[t].notes &&
                   back.tracks[t].program == r.song.tracks[t].program &&
                   back.tracks[t].channel == r.song.tracks[t].channel &&
                   back.tracks[t].volume == r.song.tracks[t].volume;
        if (!same) Fail(r.file, "reads back as other notes than were written");
        for (const snd::Track& t : back.tracks) r.notes += t.notes.size();
        r.seconds = snd::SongSeconds(back);
        if (r.seconds < kMinTuneSeconds) Fail(r.file, "shorter than 60 s");
    }
    std::printf("  %-13s %6s %7s %9s %7s %8s %8s %9s %6s\n", "tune", "notes", "seconds", "rendered",
                "gain dB", "peak dB", "rms dB", "silence s", "tail s");
    for (const TuneResult& r : results) {
        const snd::RenderReport& x = r.render;
        std::printf("  %-13s %6zu %7.1f %9.1f %7.1f %8.1f %8.1f %9.2f %6.1f\n", r.file.c_str(), r.notes,
                    r.seconds, x.seconds, r.gainDb, x.peakDb, x.rmsDb, x.longestSilence, x.tail);
        // Without rendering, the report holds only its default values, so the row is printed but
        // not judged.
        if (!render) continue;
        if (!x.ok) {
            Fail(r.file, x.error);
            continue;
        }
        if (x.seconds < kMinTuneSeconds) Fail(r.file, "renders shorter than 60 s");
        if (x.longestSilence > kMaxSilence)
            Fail(r.file, "silent for " + std::to_string(x.longestSilence) + " s from " +
                             std::to_string(x.silenceAt) + " s");
        if (x.peakDb >= -0.1) Fail(r.file, "the rendering clips");
        // The slack of 4 dB allows for the approximate volume curve. A tune that needed far more
        // than the 12 dB limit still fails here: from -52 it only gets to about -40, 6 dB off.
        if (std::fabs(x.rmsDb - kTuneRmsDb) > 4) Fail(r.file, "its loudness is off the others'");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: mksounds <data root> <heyyou voice.wav> <heyyo voice.wav> [sound font | "
                     "--no-render]\n");
        return 2;
    }
    const std::filesystem::path root = std::filesystem::path(argv[1]) / "lexidome";
    // The fourth argument is either a font path or the flag that turns rendering off.
    const std::string fontArg = argc > 4 ? argv[4] : kDefaultSoundFont;
    const bool render = fontArg != "--no-render";
    snd::Voices voices;
    // The reason has already been printed by LoadVoice. If the first recording fails, the second
    // is not tried.
    if (!LoadVoice(argv[2], &voices.heyYou) || !LoadVoice(argv[3], &voices.heyYo)) return 1;
    // Errors are not looked at here: an existing directory is fine, and one that could not be made
    // shows up as "cannot write" for its files.
    std::error_code ec;
    std::filesystem::create_directories(root / "snd", ec);
    std::filesystem::create_directories(root / "mid", ec);
    std::printf("mksounds: waves\n");
    BuildWaves(root / "snd", voices);
    std::printf("mksounds: tunes\n");
    BuildTunes(root / "mid", fontArg, render);
    // Failures are counted to the end, so the exit code is 1 for any number of them; 2 is kept for
    // wrong usage.
    if (gFailures) {
        std::fprintf(stderr, "mksounds: %d check(s) failed\n", gFailures);
        return 1;
    }
    return 0;
}
