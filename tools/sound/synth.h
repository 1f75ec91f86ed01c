// The small synthesiser the sound effects are made with: seeded noise,
// envelopes, filters, additive partials and a room reverb, on float
// buffers at one sample rate.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace snd {

constexpr int32_t kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// A deterministic noise source (xorshift), so every build writes the same
// bytes.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}
    uint64_t Next();
    double Uniform();  // 0..1
    double Signed() { return Uniform() * 2 - 1; }

private:
    uint64_t s_;
};

Buffer Silence(double seconds);
int32_t Samples(double seconds);
// Adds src into dst from atSeconds on, growing dst as needed.
void MixInto(Buffer& dst, const Buffer& src, double atSeconds, double gain = 1.0);
void Scale(Buffer& b, double gain);
// A linear fade over the last seconds (and the first, when given).
void Fade(Buffer& b, double inSeconds, double outSeconds);

// Envelopes at time t (seconds).
double ExpDecay(double t, double tau);
double AttackDecay(double t, double attack, double tau);

// RBJ biquad filters.
class Biquad {
public:
    enum Kind { LowPass, HighPass, BandPass, Peak };
    void Set(Kind kind, double freq, double q, double gainDb = 0);
    float Process(float x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

using Curve = std::function<double(double t)>;
// Noise through a filter whose centre moves: freq(t) gives the centre
// frequency and amp(t) the level at each moment.
Buffer FilteredNoise(Rng& rng, double seconds, Biquad::Kind kind, double q, const Curve& freq,
                     const Curve& amp);

struct Partial {
    double ratio;  // of the fundamental
    double amp;
    double tau;  // decay time constant, seconds
};
// A struck or blown tone: partials with their own decays, an attack of
// attack seconds, and an optional vibrato.
Buffer Tone(double freq, double seconds, const std::vector<Partial>& partials, double attack,
            double vibratoHz = 0, double vibratoDepth = 0);
// A tone whose pitch glides from f0 to f1 (exponentially).
Buffer Glide(double f0, double f1, double seconds, const std::vector<Partial>& partials, double attack,
             double tau);

// A small room: four combs and two all-passes (Schroeder), mixed wet.
Buffer Reverb(const Buffer& dry, double wet, double roomSeconds, double tailSeconds);
// Soft saturation to round peaks.
void Saturate(Buffer& b, double drive);

double NoteHz(int32_t midiKey);

}  // namespace snd
