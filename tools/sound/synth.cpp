/*
 * Builds sounds as buffers of mono samples at kRate. FilteredNoise, Tone and Glide each create a
 * buffer from a length in seconds, taking their levels from decay curves; MixInto, Scale, Fade and
 * Saturate change a buffer in place, and Reverb returns a new, longer one. Rng and Biquad carry
 * state from call to call, so the order of calls affects their output.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace snd {

// A xorshift generator: each state follows from the last, so equal seeds repeat the sequence. A
// state of 0 would stay 0 for good.
uint64_t Rng::Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
}

// Keeps the upper 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
// is at least 0 and below 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

int32_t Samples(double seconds) { return static_cast<int32_t>(std::lround(seconds * kRate)); }

Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(Samples(seconds)), 0.0f); }

// Adds to what is already in dst and lengthens it with silence if src reaches past its end. The
// time must not be negative, since it becomes an unsigned index.
void MixInto(Buffer& dst, const Buffer& src, double atSeconds, double gain) {
    const size_t at = static_cast<size_t>(Samples(atSeconds));
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * gain);
}

void Scale(Buffer& b, double gain) {
    for (float& s : b) s = static_cast<float>(s * gain);
}

// Both ramps are cut to the buffer's length and start from 0 at the outer sample. Where they
// overlap their factors multiply.
void Fade(Buffer& b, double inSeconds, double outSeconds) {
    const size_t in = std::min(b.size(), static_cast<size_t>(Samples(inSeconds)));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
    const size_t out = std::min(b.size(), static_cast<size_t>(Samples(outSeconds)));
    for (size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

double ExpDecay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }

// Rises in a straight line to 1 at attack, then falls to about 0.37 of that after each further
// tau. With an attack of 0 the division is never reached.
double AttackDecay(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Sets the coefficients but not the stored samples, so a filter can be retuned while it runs. The
// frequency is clamped to stay below half the sample rate, and q must not be 0. Dividing by a0 at
// the end saves that step in Process.
void Biquad::Set(Kind kind, double freq, double q, double gainDb) {
    freq = std::clamp(freq, 10.0, kRate * 0.45);
    const double w = 2 * kPi * freq / kRate;
    const double cw = std::cos(w), sw = std::sin(w);
    const double alpha = sw / (2 * q);
    double b0, b1, b2, a0, a1, a2;
    switch (kind) {
        case LowPass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case HighPass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case BandPass:
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        default: {
            // The gain at the centre frequency is a squared, which is why the exponent divides by
            // 40 and not 20.
            const double a = std::pow(10.0, gainDb / 40);
            b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
            break;
        }
    }
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older samples must be moved before the newer ones are overwritten.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return static_cast<float>(y);
}

Buffer FilteredNoise(Rng& rng, double seconds, Biquad::Kind kind, double q, const Curve& freq,
                     const Curve& amp) {
    Buffer out = Silence(seconds);
    Biquad f;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Retuning every 16th sample saves computing sines for each one; sample 0 is included, so
        // the filter is set before its first use.
        if (i % 16 == 0) f.Set(kind, freq(t), q);
        out[i] = static_cast<float>(f.Process(static_cast<float>(rng.Signed())) * amp(t));
    }
    return out;
}

// Each partial adds up its own phase instead of taking the sine of frequency times time, so
// vibrato bends the pitch without jumps in the wave.
Buffer Tone(double freq, double seconds, const std::vector<Partial>& partials, double attack,
            double vibratoHz, double vibratoDepth) {
    Buffer out = Silence(seconds);
    std::vector<double> phase(partials.size(), 0.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double vib = 1 + vibratoDepth * std::sin(2 * kPi * vibratoHz * t);
        const double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        double v = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            const Partial& p = partials[k];
            const double f = freq * p.ratio * vib;
            // A partial at or above half the sample rate would fold back as a false lower tone, so
            // it is silent for that sample.
            if (f >= kRate / 2.0) continue;
            phase[k] += 2 * kPi * f / kRate;
            v += p.amp * std::sin(phase[k]) * ExpDecay(t, p.tau);
        }
        out[i] = static_cast<float>(v * a);
    }
    return out;
}

// The pitch moves by equal ratios in equal times: from 200 to 800 Hz it passes 400 halfway. Both
// frequencies must be above zero. The overall envelope multiplies the decay of each partial.
Buffer Glide(double f0, double f1, double seconds, const std::vector<Partial>& partials, double attack,
             double tau) {
    Buffer out = Silence(seconds);
    std::vector<double> phase(partials.size(), 0.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 * std::pow(f1 / f0, t / seconds);
        double v = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            const double fk = f * partials[k].ratio;
            if (fk >= kRate / 2.0) continue;
            phase[k] += 2 * kPi * fk / kRate;
            v += partials[k].amp * std::sin(phase[k]) * ExpDecay(t, partials[k].tau);
        }
        out[i] = static_cast<float>(v * AttackDecay(t, attack, tau));
    }
    return out;
}

// Four feedback delays run side by side on the input and are averaged, then two short ones in
// series blur the echoes. The result is longer than dry by tailSeconds, which gives the echoes
// room to fade.
Buffer Reverb(const Buffer& dry, double wet, double roomSeconds, double tailSeconds) {
    Buffer in = dry;
    in.resize(dry.size() + static_cast<size_t>(Samples(tailSeconds)), 0.0f);
    const double combs[4] = {0.0297, 0.0371, 0.0411, 0.0437};
    Buffer acc(in.size(), 0.0f);
    for (double c : combs) {
        const size_t d = static_cast<size_t>(Samples(c * roomSeconds / 0.04));
        // Chosen so that repeated passes fall to 0.001, or -60 dB, after tailSeconds: a delay of
        // 0.0297 s and a tail of 1 s give about 0.81. The lower limit of 0.05 keeps a tail of 0
        // from dividing by zero.
        const double g = std::pow(0.001, (c * roomSeconds / 0.04) / std::max(tailSeconds, 0.05));
        std::vector<float> line(std::max<size_t>(d, 1), 0.0f);
        size_t p = 0;
        float damp = 0;
        for (size_t i = 0; i < in.size(); ++i) {
            // Read before the slot is overwritten, so y is the value stored one full line length
            // earlier.
            const float y = line[p];
            damp = 0.7f * y + 0.3f * damp;  // darker tail
            line[p] = in[i] + static_cast<float>(g) * damp;
            p = (p + 1) % line.size();
            acc[i] += y * 0.25f;
        }
    }
    for (double a : {0.005, 0.0017}) {
        const size_t d = static_cast<size_t>(Samples(a));
        std::vector<float> line(std::max<size_t>(d, 1), 0.0f);
        size_t p = 0;
        // Works in place, so the second delay takes the output of the first.
        for (float& s : acc) {
            const float buf = line[p];
            const float y = -0.7f * s + buf;
            line[p] = s + 0.7f * buf;
            p = (p + 1) % line.size();
            s = y;
        }
    }
    Buffer out(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = static_cast<float>(in[i] * (1 - wet * 0.5) + acc[i] * wet);
    return out;
}

// Dividing by tanh(drive) keeps an input of 1 at 1 while quieter samples are raised. The drive
// must not be 0.
void Saturate(Buffer& b, double drive) {
    const double norm = std::tanh(drive);
    for (float& s : b) s = static_cast<float>(std::tanh(s * drive) / norm);
}

// Twelve keys double the frequency: key 69 is 440 Hz and key 81 is 880.
double NoteHz(int32_t midiKey) { return 440.0 * std::pow(2.0, (midiKey - 69) / 12.0); }

}  // namespace snd
