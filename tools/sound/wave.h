// Wave files: 16-bit PCM in a RIFF container, written and read back, and the
// numbers the builder checks them by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snd {

struct WaveData {
    int32_t rate = 0;
    int32_t channels = 0;
    int32_t bits = 0;
    std::vector<int16_t> samples;  // interleaved
};

// The bytes of a mono 16-bit file.
std::vector<uint8_t> WaveFileBytes(const std::vector<int16_t>& samples, int32_t rate);
// Parses a PCM wave file; false with a reason for anything else.
bool ParseWave(const std::vector<uint8_t>& bytes, WaveData* out, std::string* error);

// Floating samples (-1..1) to 16-bit, scaled so the peak lands at peakDb
// below full scale.
std::vector<int16_t> Normalise(const std::vector<float>& samples, double peakDb);

struct Levels {
    double seconds = 0;
    double peakDb = -200;  // of full scale
    double rmsDb = -200;
    int32_t fullScale = 0;  // samples at +-32767 or -32768
};
Levels Measure(const std::vector<int16_t>& samples, int32_t rate, int32_t channels);

double ToDb(double amplitude);

}  // namespace snd
