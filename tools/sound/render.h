// Offline rendering of a MIDI file through the FluidSynth synthesiser (the
// one the game's music plays on) with the General MIDI sound font, and the
// numbers the builder checks a tune by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snd {

struct RenderReport {
    bool ok = false;
    std::string error;
    double seconds = 0;  // rendered until the player stopped
    double peakDb = -200;
    double rmsDb = -200;
    double longestSilence = 0;  // seconds below the silence level, up to checkUntil
    double silenceAt = 0;       // where that run starts
    double tail = 0;            // from checkUntil to the player's stop
};

// Renders at rate (mono mix of the synthesiser's stereo output). Silence is
// a run of 50 ms windows whose level stays below silenceDb; it is looked for
// up to checkUntil seconds (the last note's start), after which the last
// sound dies away.
RenderReport RenderMidi(const std::vector<uint8_t>& smf, const std::string& soundFont, int rate,
                        double silenceDb, double checkUntil);

}  // namespace snd
