// The game's 21 wave sounds (and the short versions of the logo and credits
// sounds), each made by its own recipe from the synthesiser.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace snd {

struct EffectFile {
    const char* file;   // in "snd"
    double minSeconds;  // the length the builder accepts
    double maxSeconds;
    double peakDb;  // where its peak is normalised to (3 dB or more of headroom
                    // for the mixer, which resamples and adds the music)
};

// Every wave file the builder writes, in the order of the game's sound table
// (ids 0..20), then "stomlar.wav" and "scredits.wav".
const std::vector<EffectFile>& EffectFiles();

// Recordings the two spoken calls are made from: 22,050 Hz mono samples.
struct Voices {
    Buffer heyYou;
    Buffer heyYo;
};

// The sound of the wave file of this name, before normalisation.
Buffer MakeEffect(const std::string& file, const Voices& voices);

}  // namespace snd
