/*
 * Turns float audio into 16-bit samples, packs those into a mono PCM wave file, and reads such
 * files back for measuring. Normalise gives the samples that WaveFileBytes takes, and ParseWave
 * yields the samples, rate and channel count that Measure needs. The functions share no state, and
 * the byte helpers fix the file's low-byte-first order whatever the host's own order.
 */
#include "wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace snd {

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

uint32_t Get16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Get32(const uint8_t* p) { return Get16(p) | (Get16(p + 2) << 16); }

}  // namespace

// Zero has no logarithm, so silence and negative input get a floor of -200 dB.
double ToDb(double amplitude) { return amplitude > 0 ? 20.0 * std::log10(amplitude) : -200.0; }

std::vector<uint8_t> WaveFileBytes(const std::vector<int16_t>& samples, int32_t rate) {
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + data);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size, so it is the 44 header bytes less 8,
    // plus the samples.
    Put32(b, 36 + data);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate) * 2);
    Put16(b, 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, data);
    for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
    return b;
}

// Fills out as it goes, so after a failure it may already hold format fields; error is written
// only on failure.
bool ParseWave(const std::vector<uint8_t>& bytes, WaveData* out, std::string* error) {
    auto fail = [&](const char* why) {
        *error = why;
        return false;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF WAVE file");
    if (Get32(bytes.data() + 4) + 8 > bytes.size()) return fail("RIFF size beyond the file");
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const uint32_t size = Get32(chunk + 4);
        // The loop condition guarantees 8 bytes from pos on, so this subtraction cannot wrap,
        // whereas adding a huge size to pos might.
        if (size > bytes.size() - pos - 8) return fail("chunk beyond the file");
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return fail("short format chunk");
            if (Get16(body) != 1) return fail("not PCM");
            out->channels = static_cast<int32_t>(Get16(body + 2));
            out->rate = static_cast<int32_t>(Get32(body + 4));
            out->bits = static_cast<int32_t>(Get16(body + 14));
            if (out->bits != 16) return fail("not 16-bit");
            if (out->channels < 1 || out->channels > 2) return fail("bad channel count");
            if (Get16(body + 12) != static_cast<uint32_t>(out->channels * 2) ||
                Get32(body + 8) != static_cast<uint32_t>(out->rate * out->channels * 2))
                return fail("inconsistent format chunk");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return fail("data before format");
            // The format check has already held channels to 1 or 2, so the divisor is never zero.
            if (size % (2 * out->channels) != 0) return fail("partial sample frame");
            out->samples.resize(size / 2);
            for (size_t i = 0; i < out->samples.size(); ++i)
                out->samples[i] = static_cast<int16_t>(Get16(body + 2 * i));
            return true;
        }
        // Chunks start on even offsets: a size of 5 advances 8 + 5 + 1 = 14 bytes, past the pad
        // byte.
        pos += 8 + size + (size & 1);
    }
    return fail(haveFormat ? "no data chunk" : "no format chunk");
}

// One gain serves the whole buffer, keeping relative levels. At peakDb -20 the target is 3276.7;
// with a peak of 0.5 the gain is 6553.4, so 0.5 becomes 3277 and -0.25 becomes -1638. Silent input
// stays zero.
std::vector<int16_t> Normalise(const std::vector<float>& samples, double peakDb) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    const double target = 32767.0 * std::pow(10.0, peakDb / 20.0);
    const double gain = peak > 0 ? target / peak : 0;
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        double v = std::round(samples[i] * gain);
        // A peakDb above 0 would push values past the 16-bit range, so they are clipped before the
        // cast.
        out[i] = static_cast<int16_t>(std::clamp(v, -32767.0, 32767.0));
    }
    return out;
}

Levels Measure(const std::vector<int16_t>& samples, int32_t rate, int32_t channels) {
    Levels l;
    if (rate <= 0 || channels <= 0) return l;
    l.seconds = static_cast<double>(samples.size()) / channels / rate;
    double sum = 0;
    int32_t peak = 0;
    for (int16_t s : samples) {
        // Widened first because the magnitude of -32768 does not fit in 16 bits.
        const int32_t a = std::abs(static_cast<int32_t>(s));
        peak = std::max(peak, a);
        if (a >= 32767) ++l.fullScale;
        sum += static_cast<double>(s) * s;
    }
    l.peakDb = ToDb(peak / 32768.0);
    l.rmsDb = samples.empty() ? -200 : ToDb(std::sqrt(sum / samples.size()) / 32768.0);
    return l;
}

}  // namespace snd
