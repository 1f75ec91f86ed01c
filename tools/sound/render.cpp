/*
 * Plays a MIDI file held in memory through FluidSynth as fast as it can be computed and measures
 * the sound. The samples are taken in 50 ms blocks, mixed to mono, and reduced to peak, overall
 * level and longest silence; the audio itself is not kept. Setup failures end up in the report's
 * error, and both outcomes pass through the same cleanup.
 */
#include "render.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

#include "wave.h"

namespace snd {

RenderReport RenderMidi(const std::vector<uint8_t>& smf, const std::string& soundFont, int rate,
                        double silenceDb, double checkUntil) {
    RenderReport r;
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", rate);
    // The player follows the samples rendered, not the wall clock.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = nullptr;
    if (!synth || fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        r.error = "cannot load the sound font " + soundFont;
    } else {
        player = new_fluid_player(synth);
        if (!player || fluid_player_add_mem(player, smf.data(), smf.size()) != FLUID_OK ||
            fluid_player_play(player) != FLUID_OK)
            r.error = "the player refused the file";
    }
    if (r.error.empty()) {
        // The block is also the window for the silence test: 2205 frames at 44100 Hz. The rate
        // must be at least 20, or the block would be empty.
        const int block = rate / 20;  // 50 ms
        std::vector<float> left(block), right(block);
        // Turns decibels into an amplitude to compare with the RMS: -60 dB is 0.001.
        const double threshold = std::pow(10.0, silenceDb / 20.0);
        double sum = 0, peak = 0;
        int64_t frames = 0;
        double silentRun = 0, runStart = 0;
        // Ten minutes at most, should the player never stop.
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && frames < int64_t{rate} * 600) {
            fluid_synth_write_float(synth, block, left.data(), 0, 1, right.data(), 0, 1);
            double windowSum = 0;
            for (int i = 0; i < block; ++i) {
                const double m = 0.5 * (left[i] + right[i]);
                windowSum += m * m;
                peak = std::max(peak, std::fabs(m));
            }
            sum += windowSum;
            const double windowRms = std::sqrt(windowSum / block);
            const double now = static_cast<double>(frames) / rate;
            // Windows that start after checkUntil break the run, so the last sound dying away does
            // not count as silence.
            if (now > checkUntil) {
                silentRun = 0;
            } else if (windowRms < threshold) {
                if (silentRun == 0) runStart = now;
                silentRun += static_cast<double>(block) / rate;
                // Compared while the run still grows, so silence that lasts until the end of
                // rendering is counted too.
                if (silentRun > r.longestSilence) r.longestSilence = silentRun, r.silenceAt = runStart;
            } else {
                silentRun = 0;
            }
            frames += block;
        }
        r.seconds = static_cast<double>(frames) / rate;
        r.tail = std::max(0.0, r.seconds - checkUntil);
        r.peakDb = ToDb(peak);
        r.rmsDb = frames > 0 ? ToDb(std::sqrt(sum / frames)) : -200;
        r.ok = true;
    }
    // The player uses the synthesiser, and that uses the settings, so they are deleted in this
    // order. After a failed setup the player or the synthesiser may be null.
    if (player) delete_fluid_player(player);
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return r;
}

}  // namespace snd
