// Recipes of the sound effects. Wood is a few inharmonic body modes struck
// by a short noise burst; glints and bells are inharmonic partials with long
// decays; weather is filtered noise with moving centres and random swells.
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace snd {

namespace {

// A struck piece of wood: a noise click into body modes.
Buffer Wood(Rng& rng, double pitch, double seconds, double bright, double decay) {
    Buffer out = Silence(seconds);
    // Each row is a frequency ratio, an amplitude and a decay. Only the two upper modes scale with
    // bright, so a dull strike keeps its body: at bright 0.45 the third mode falls from 0.30 to
    // 0.135 while the first two stay as they are.
    const std::vector<Partial> modes = {
        {1.00, 1.00, 0.030 * decay},
        {2.09, 0.55, 0.020 * decay},
        {3.12, 0.30 * bright, 0.012 * decay},
        {4.71, 0.18 * bright, 0.008 * decay},
    };
    Buffer body = Tone(pitch, seconds, modes, 0.0006);
    MixInto(out, body, 0, 0.8);
    Biquad hp;
    // The click is centred well above the body, at 3.5 times the pitch: 2730 Hz for a pitch of
    // 780.
    hp.Set(Biquad::BandPass, pitch * 3.5, 0.8);
    // One random number is drawn per output sample, so a change of length also shifts every later
    // draw from the same rng, such as those of a second Wood in the same recipe.
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] += static_cast<float>(hp.Process(static_cast<float>(rng.Signed())) * ExpDecay(t, 0.0025) *
                                     1.4 * bright);
    }
    // The low knock of the tile on the surface under it.
    MixInto(out, Tone(pitch * 0.23, seconds, {{1, 0.6, 0.018 * decay}}, 0.001), 0);
    return out;
}

// A bright inharmonic glint, as of glass or a small bell.
Buffer Glint(double freq, double seconds, double tau) {
    return Tone(
        freq, seconds,
        {{1, 1.0, tau}, {2.76, 0.45, tau * 0.5}, {5.40, 0.22, tau * 0.3}, {8.93, 0.10, tau * 0.2}},
        0.002);
}

// A tuned bell with a clear pitch (glockenspiel-like partials).
Buffer Bell(double freq, double seconds, double tau) {
    return Tone(freq, seconds,
                {{1, 1.0, tau},
                 {2.0, 0.35, tau * 0.6},
                 {3.0, 0.18, tau * 0.4},
                 {4.16, 0.12, tau * 0.25},
                 {5.43, 0.06, tau * 0.15}},
                0.0015);
}

// A brass-like tone: harmonics that open up with the loudness.
Buffer Brass(double freq, double seconds, double attack, double release) {
    // The buffer holds the release as well: seconds is only the time until the note is let go.
    Buffer out = Silence(seconds + release);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = t < attack ? t / attack : 1.0;
        // The release has a time constant of a third of its length, so the level is down to
        // exp(-3), about 0.05, where the buffer ends.
        if (t > seconds) env = std::exp(-(t - seconds) / (release / 3));
        // After the attack the level sits at 0.85 and climbs back towards 1 with a time constant
        // of 1/8 s. The comparison acts as a 0 or 1 factor and keeps the term out of the attack,
        // where the exponential would be above 1.
        env *= 1 - 0.15 * std::exp(-(t - attack) * 8) * (t > attack);
        // Vibrato of 0.4 % at 5.5 Hz, faded in over the first 0.3 s so that the start of a note
        // stays steady.
        const double vib = 1 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.3);
        // The phase is summed step by step because the frequency moves; computing it as frequency
        // times t would turn the small vibrato into ever larger phase swings as t grows.
        phase += 2 * kPi * freq * vib / kRate;
        double v = 0;
        for (int h = 1; h <= 12; ++h) {
            // Harmonics at or above half the sample rate would fold back as false tones. At 1000
            // Hz the eleventh (11000) still fits under 11025 and the twelfth is dropped.
            if (freq * h >= kRate / 2.0) break;
            // Higher harmonics come in as the note swells.
            const double a = std::pow(env, 1 + 0.35 * h) / h;
            v += a * std::sin(phase * h);
        }
        // The envelope counts twice, here and inside each amplitude. At env 0.5 the fundamental is
        // at 0.5^2.35, about 0.20 of its full level, but the twelfth harmonic is at 0.5^6.2, about
        // 0.014, so quiet moments sound darker.
        out[i] = static_cast<float>(v * env);
    }
    return out;
}

// A soft pad: detuned saws through a low-pass, slow attack and release.
Buffer Pad(const std::vector<int>& keys, double seconds, double attack, double release, double cutoff) {
    Buffer out = Silence(seconds + release);
    for (int key : keys) {
        // Each key sounds twice, 0.4 % flat and 0.4 % sharp. The pair beats slowly: at 220 Hz the
        // two are 1.76 Hz apart.
        for (double detune : {-0.004, 0.004}) {
            const double f = NoteHz(key) * (1 + detune);
            std::vector<Partial> saw;
            // Ten harmonics at 1/h approximate a saw. The huge decay time keeps them level, since
            // the envelope below does all the shaping.
            for (int h = 1; h <= 10; ++h) saw.push_back({static_cast<double>(h), 1.0 / h, 1e9});
            Buffer b = Tone(f, seconds + release, saw, 0);
            MixInto(out, b, 0, 0.12);
        }
    }
    Biquad lp;
    lp.Set(Biquad::LowPass, cutoff, 0.7);
    // The filter runs over the finished sum, in place and in time order because it carries state.
    // The envelope comes after it, so the fade reaches zero without the filter ringing on.
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = t < attack ? t / attack : 1.0;
        // Multiplying rather than replacing lets attack and release overlap on a short note. The
        // release is a straight line that reaches zero at seconds + release.
        if (t > seconds) env *= std::max(0.0, 1 - (t - seconds) / release);
        out[i] = static_cast<float>(lp.Process(out[i]) * env);
    }
    return out;
}

// Thunder: a crack, then a rumble made of random rolls of low noise.
Buffer Thunder(Rng& rng, double seconds, double crack, int rolls) {
    // The rolls are drawn once, before the noise, because the level function below is evaluated at
    // many times and must see the same rolls each time.
    std::vector<double> at, size, width;
    for (int i = 0; i < rolls; ++i) {
        // Roll peaks fall in the first part of the sound: for 3 s, between 0.05 and 1.70 s, which
        // leaves the end to die away.
        at.push_back(0.05 + rng.Uniform() * seconds * 0.55);
        size.push_back(0.4 + rng.Uniform() * 0.6);
        width.push_back(0.15 + rng.Uniform() * 0.35);
    }
    const double total = seconds;
    Buffer rumble = FilteredNoise(
        rng, seconds, Biquad::LowPass, 0.9,
        [&](double t) { return 90 + 160 * std::exp(-t / 0.8) + 40 * std::sin(t * 3.1); },
        [&](double t) {
            double a = 0.35 * AttackDecay(t, 0.04, 0.9);
            for (size_t i = 0; i < at.size(); ++i) {
                // d is the distance from the peak in widths. A roll climbs in a straight line over
                // one width, then decays: with its peak at 1.0 and width 0.2 it starts at 0.8, is
                // full at 1.0 and is at 0.37 of its size by 1.2.
                const double d = (t - at[i]) / width[i];
                if (d > -1) a += size[i] * (d < 0 ? 1 + d : std::exp(-d));
            }
            // The straight fade over the whole length brings the rumble to zero at its end,
            // however late a roll comes.
            return a * std::max(0.0, 1 - t / total);
        });
    // Only the rumble is saturated. The mid and crackle layers are mixed in later and keep their
    // sharp attacks.
    Saturate(rumble, 1.6);
    Buffer mid = FilteredNoise(
        rng, seconds, Biquad::BandPass, 0.6, [](double t) { return 500 + 300 * std::exp(-t); },
        [&](double t) { return 0.5 * AttackDecay(t, 0.01, 0.35); });
    // The sine turns at 180 radians a second, about 29 times a second, and swings the crackle
    // between 0.2 and 1.0 of its level, which breaks the hiss into a tearing sound.
    Buffer crackle = FilteredNoise(
        rng, 0.6, Biquad::HighPass, 0.7, [](double) { return 900.0; },
        [&](double t) { return crack * AttackDecay(t, 0.002, 0.05) * (0.6 + 0.4 * std::sin(t * 180)); });
    Buffer out = rumble;
    MixInto(out, mid, 0, 0.6);
    MixInto(out, crackle, 0, 1.0);
    return Reverb(out, 0.35, 0.09, 1.2);
}

// Wind: band-passed noise with a moving centre and a slow swell, and a
// rustle of leaves above it.
Buffer Wind(Rng& rng, double seconds, double f0, double f1, double peakAt, double leaves) {
    Buffer gust = FilteredNoise(
        rng, seconds, Biquad::BandPass, 1.6,
        [&](double t) {
            const double x = t / seconds;
            // The inner fraction comes to t / (2 * peakAt), so the centre reaches f1 at peakAt and
            // is back at f0 at twice that time, where it stays. With 350, 1700 and 0.8 it is 1700
            // Hz at 0.8 s and 350 Hz from 1.6 s on.
            return f0 + (f1 - f0) * std::sin(kPi * std::min(1.0, x / (2 * peakAt / seconds)));
        },
        [&](double t) {
            const double up = std::min(1.0, t / peakAt);
            // peakAt must lie above 0 and below seconds, as both it and the remaining time are
            // divisors. The decay spans 2.5 time constants, leaving about 0.08 at the end.
            const double down = t < peakAt ? 1.0 : std::exp(-(t - peakAt) / ((seconds - peakAt) / 2.5));
            return up * up * down * (0.8 + 0.2 * std::sin(t * 7.3));
        });
    // Kept outside the level function because it is a running state that must survive from one
    // call to the next.
    double flutter = 0;
    Buffer rustle = FilteredNoise(
        rng, seconds, Biquad::HighPass, 0.7, [](double) { return 3800.0; },
        [&](double t) {
            // About 3 % of the calls add a kick of 0.15, and the rest let the value leak away, so
            // it wanders around 30 * 0.03 = 0.9. The draws come from the same rng as the noise, so
            // they are part of its sequence.
            flutter = 0.995 * flutter + 0.005 * (rng.Uniform() > 0.97 ? 1.0 : 0.0) * 30;
            const double up = std::min(1.0, t / peakAt);
            // The divisor is 2 here against 2.5 for the gust, so the leaves die away a little
            // later than the wind.
            const double down = t < peakAt ? 1.0 : std::exp(-(t - peakAt) / ((seconds - peakAt) / 2));
            return leaves * up * down * (0.2 + std::min(1.0, flutter));
        });
    Buffer out = gust;
    MixInto(out, rustle, 0, 0.5);
    return out;
}

// Notes of an arpeggio of bells, dt seconds apart.
Buffer Arpeggio(const std::vector<int>& keys, double dt, double tau, double each) {
    // Starts empty and depends on MixInto to extend it as notes are added. Each note is 0.03
    // softer than the one before: the seventh plays at 0.82. The weight would drop below zero past
    // 34 notes.
    Buffer out;
    for (size_t i = 0; i < keys.size(); ++i)
        MixInto(out, Bell(NoteHz(keys[i]), each, tau), dt * i, 1.0 - 0.03 * i);
    return out;
}

// Sparkles: glints at random high pitches of a pentatonic scale.
Buffer Sparkles(Rng& rng, double seconds, int count, double rise, double gain) {
    static const int kPent[5] = {0, 2, 4, 7, 9};
    Buffer out = Silence(seconds);
    for (int i = 0; i < count; ++i) {
        // Starts are spread evenly over the first 70 % of the length, with up to 30 ms of random
        // delay so they do not tick like a clock.
        const double t = seconds * 0.7 * i / count + rng.Uniform() * 0.03;
        // rise is in octaves, but the base climbs in semitones, so the scale is transposed on the
        // way up. With rise 1 and 11 glints it goes from key 84 to 84 + 10 = 94.
        const int octave = 84 + static_cast<int>(rise * i / count * 12);
        const int key = octave + kPent[rng.Next() % 5];
        MixInto(out, Glint(NoteHz(key), 0.35, 0.08 + rng.Uniform() * 0.1), t,
                gain * (0.5 + 0.5 * rng.Uniform()));
    }
    return out;
}

// Turns a recorded call into the finished sound: lows under about 110 Hz are cut, the region round
// 2800 Hz is lifted, and only then is the signal saturated, so rumble does not drive the
// distortion. The filters are local, so one call leaves no state for the next.
Buffer Voice(const Buffer& speech) {
    Buffer out = speech;
    Biquad hp, presence;
    hp.Set(Biquad::HighPass, 110, 0.7);
    presence.Set(Biquad::Peak, 2800, 1.0, 4);
    for (float& s : out) s = presence.Process(hp.Process(s));
    Saturate(out, 1.8);
    Buffer wet = Reverb(out, 0.18, 0.05, 0.35);
    Fade(wet, 0.005, 0.05);
    return wet;
}

// A little tune on celesta over a pad: the credits.
Buffer Credits(double seconds) {
    // C major, 0.3 s a beat: melody keys and beats.
    struct N {
        int key;
        double beats;
    };
    const N tune[] = {{72, 1}, {76, 1}, {79, 1}, {84, 2}, {83, 1}, {81, 1}, {79, 2}, {77, 1}, {76, 1},
                      {74, 1}, {76, 1}, {79, 2}, {72, 2}, {69, 1}, {72, 1}, {76, 1}, {81, 2}, {79, 1},
                      {77, 1}, {76, 2}, {74, 1}, {77, 1}, {76, 1}, {74, 1}, {72, 4}};
    const double beat = 0.3;
    Buffer out;
    double t = 0.2;
    for (const N& n : tune) {
        // The tune is cut to the time there is. At 5 s the last note starts on beat 13, at 4.1 s;
        // the next, at 4.7 s, is past the limit of 4.4. At 12 s the whole tune fits.
        if (t > seconds - 0.6) break;
        MixInto(out, Bell(NoteHz(n.key), 1.2, 0.45), t, 0.5);
        // A faint octave above with a shorter decay gives the attack its celesta colour.
        MixInto(out, Bell(NoteHz(n.key + 12), 0.6, 0.2), t, 0.12);
        t += n.beats * beat;
    }
    const std::vector<std::vector<int>> chords = {{48, 55, 64}, {45, 52, 60}, {41, 53, 57},
                                                  {43, 50, 59}, {48, 55, 64}, {45, 52, 60},
                                                  {50, 53, 57}, {43, 53, 59}, {48, 55, 64}};
    const double bar = 4 * beat;
    for (size_t i = 0; i < chords.size(); ++i) {
        const double at = 0.2 + i * bar;
        if (at > seconds - 1.0) break;
        // The break above guarantees at least 0.4 s here, longer than the pad's attack. At 5 s the
        // fourth chord starts at 3.8 s and is shortened from 1.2 to 0.6 s.
        const double len = std::min(bar, seconds - at - 0.6);
        MixInto(out, Pad(chords[i], len, 0.15, 0.6, 1400), at, 0.5);
        MixInto(out, Tone(NoteHz(chords[i][0] - 12), len + 0.4, {{1, 1, 0.8}, {2, 0.3, 0.5}}, 0.01), at,
                0.35);
    }
    Buffer wet = Reverb(out, 0.3, 0.08, 1.2);
    // Trims the reverb tail, or pads with silence, to the exact length. It has to come before the
    // fade, which must end on the new last sample.
    wet.resize(static_cast<size_t>(Samples(seconds)), 0.0f);
    Fade(wet, 0.01, 1.2);
    return wet;
}

// The opening logo: a rising shimmer into a wide chord with a boom.
Buffer Logo(Rng& rng, bool shortVersion) {
    // The moment the chord lands. It is zero in the short version, which is also why the rise,
    // which divides by it, is made only for the long one.
    const double swell = shortVersion ? 0.0 : 1.1;
    Buffer out;
    if (!shortVersion) {
        // The centre sweeps exponentially from 600 to 7200 Hz, an even climb to the ear, while the
        // level stays low for long: halfway through it is only about 0.22.
        Buffer rise = FilteredNoise(
            rng, swell, Biquad::BandPass, 2.0, [&](double t) { return 600 * std::pow(12.0, t / swell); },
            [&](double t) { return std::pow(t / swell, 2.2); });
        MixInto(out, rise, 0, 0.45);
        MixInto(out, Sparkles(rng, swell, 10, 1.5, 0.25), 0.1);
    }
    const double hold = shortVersion ? 0.5 : 1.1;
    const double tail = shortVersion ? 0.9 : 1.8;
    const int chord[] = {36, 43, 48, 55, 60, 64, 67, 74};
    for (int key : chord)
        MixInto(out, Brass(NoteHz(key), hold, 0.03, 0.5), swell, key < 50 ? 0.35 : 0.22);
    for (int key : {72, 76, 79, 84}) MixInto(out, Bell(NoteHz(key), 2.0, 0.7), swell, 0.25);
    // The boom falls an octave, from 90 to 45 Hz, and starts together with the brass and bells.
    Buffer boom = Glide(90, 45, 1.2, {{1, 1, 0.4}, {1.5, 0.3, 0.2}}, 0.003, 0.35);
    MixInto(out, boom, swell, 0.9);
    Buffer wet = Reverb(out, 0.4, 0.1, tail);
    Fade(wet, 0.002, tail * 0.6);
    return wet;
}

Buffer Fanfare() {
    // G4 G4 G4 C5 - E5 G5 - E5 G5, with a third below from the second bar.
    struct N {
        int key;
        double at, len;
    };
    const N lead[] = {{67, 0.00, 0.12}, {67, 0.16, 0.12}, {67, 0.32, 0.12}, {72, 0.48, 0.45},
                      {76, 1.00, 0.22}, {79, 1.26, 0.45}, {76, 1.78, 0.16}, {79, 1.98, 0.9}};
    Buffer out;
    for (const N& n : lead) {
        MixInto(out, Brass(NoteHz(n.key), n.len, 0.025, 0.25), n.at, 0.35);
        // Skips the three repeated opening notes, the last at 0.32. The limit is the same literal
        // as the start of the fourth note, so the comparison is exact.
        if (n.at >= 0.48)
            MixInto(out, Brass(NoteHz(n.key - (n.key == 72 ? 5 : 4)), n.len, 0.03, 0.25), n.at, 0.22);
    }
    MixInto(out, Brass(NoteHz(48), 0.9, 0.05, 0.3), 1.98, 0.3);
    MixInto(out, Glide(110, 70, 0.6, {{1, 1, 0.25}}, 0.002, 0.2), 0.48, 0.6);
    MixInto(out, Glide(110, 70, 0.8, {{1, 1, 0.3}}, 0.002, 0.3), 1.98, 0.7);
    // A fixed seed, as this recipe takes no generator: its cymbal is the same noise on each call.
    Rng rng(14);
    Buffer cymbal = FilteredNoise(
        rng, 1.6, Biquad::HighPass, 0.7, [](double) { return 5000.0; },
        [](double t) { return AttackDecay(t, 0.003, 0.45); });
    MixInto(out, cymbal, 1.98, 0.25);
    Buffer wet = Reverb(out, 0.3, 0.08, 1.0);
    Fade(wet, 0.002, 0.6);
    return wet;
}

Buffer Bingo(Rng& rng) {
    Buffer out = Arpeggio({72, 76, 79, 84, 88, 91, 96}, 0.065, 0.35, 1.0);
    // The arpeggio's last note starts at 6 * 0.065 = 0.39 s, so the full chord lands about one
    // step later, as if it were the next note.
    const double at = 0.46;
    for (int key : {72, 76, 79, 84}) MixInto(out, Bell(NoteHz(key), 1.3, 0.55), at, 0.3);
    MixInto(out, Sparkles(rng, 1.2, 14, 1.0, 0.35), at);
    return Reverb(out, 0.3, 0.07, 0.8);
}

}  // namespace

// BuildWaves passes each name here to MakeEffect, which throws for one it has no recipe for, so a
// new entry needs a recipe too. The numbers are the shortest and longest accepted length in
// seconds and the peak in dB.
const std::vector<EffectFile>& EffectFiles() {
    static const std::vector<EffectFile> entries = {
        {"blowaway.wav", 1.0, 2.5, -3},  {"bigdrop.wav", 0.15, 0.6, -4}, {"newletr.wav", 0.5, 1.6, -5},
        {"bingo.wav", 1.2, 3.0, -3},     {"smaltile.wav", 0.2, 0.7, -5}, {"buttout.wav", 0.04, 0.3, -6},
        {"tileplac.wav", 0.08, 0.5, -3}, {"thunder.wav", 2.0, 5.0, -3},  {"buttin.wav", 0.04, 0.3, -5},
        {"thunblow.wav", 2.5, 5.0, -3},  {"windtree.wav", 1.4, 3.5, -3}, {"thnbingo.wav", 2.0, 5.0, -3},
        {"endgame1.wav", 1.8, 4.5, -3},  {"endgame2.wav", 2.0, 5.0, -3}, {"fanfare.wav", 2.0, 5.0, -3},
        {"heyyou.wav", 0.4, 2.0, -3},    {"heyyo.wav", 0.4, 2.0, -3},    {"messin.wav", 0.4, 1.6, -5},
        {"messout.wav", 0.3, 1.4, -6},   {"tomlar.wav", 2.5, 6.0, -3},   {"credits.wav", 8.0, 16.0, -3},
        {"stomlar.wav", 1.0, 3.2, -3},   {"scredits.wav", 3.0, 7.0, -3},
    };
    return entries;
}

Buffer MakeEffect(const std::string& file, const Voices& voices) {
    // Each sound has its own seed: changing one recipe leaves the rest alone.
    uint64_t seed = 1469598103934665603ull;
    // Xor then multiply, wrapping at 64 bits. The cast keeps a char above 127 from being
    // sign-extended into the upper bits. As the name is the seed, renaming a file also changes its
    // noise.
    for (char c : file) seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    Rng rng(seed);

    if (file == "tileplac.wav") return Reverb(Wood(rng, 780, 0.16, 1.0, 1.0), 0.12, 0.03, 0.12);
    if (file == "bigdrop.wav") return Reverb(Wood(rng, 330, 0.3, 0.45, 2.2), 0.12, 0.04, 0.15);
    if (file == "smaltile.wav") {
        Buffer out = Wood(rng, 1350, 0.12, 0.8, 0.7);
        MixInto(out, Wood(rng, 1500, 0.1, 0.6, 0.6), 0.045, 0.45);
        MixInto(out, Glint(NoteHz(98), 0.3, 0.07), 0.01, 0.12);
        return Reverb(out, 0.15, 0.04, 0.2);
    }
    if (file == "buttin.wav" || file == "buttout.wav") {
        const bool in = file == "buttin.wav";
        Buffer out = Silence(in ? 0.07 : 0.06);
        Biquad bp;
        bp.Set(Biquad::BandPass, in ? 2400 : 3400, 1.2);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            out[i] = static_cast<float>(bp.Process(static_cast<float>(rng.Signed())) *
                                        ExpDecay(t, 0.002) * 2);
        }
        MixInto(out, Tone(in ? 1900 : 2600, 0.06, {{1, 0.5, 0.006}, {2.3, 0.2, 0.004}}, 0.0003), 0);
        MixInto(out, Tone(in ? 420 : 560, 0.06, {{1, 0.5, 0.010}}, 0.0005), 0);
        // Returned without reverb, so the click ends with its buffer after 60 or 70 ms.
        return out;
    }
    if (file == "newletr.wav") {
        Buffer out = Sparkles(rng, 0.8, 11, 1.0, 0.6);
        // The level is half a sine over 0.6 s, zero at both ends; that 0.6 has to match the length
        // of the noise.
        Buffer shimmer = FilteredNoise(
            rng, 0.6, Biquad::HighPass, 0.7, [](double) { return 6000.0; },
            [](double t) { return 0.15 * std::sin(kPi * t / 0.6); });
        MixInto(out, shimmer, 0, 1.0);
        return Reverb(out, 0.3, 0.06, 0.5);
    }
    if (file == "bingo.wav") return Bingo(rng);
    if (file == "thunder.wav") return Thunder(rng, 3.0, 1.2, 5);
    if (file == "windtree.wav") return Wind(rng, 2.2, 350, 1700, 0.8, 0.6);
    if (file == "blowaway.wav") {
        Buffer out = Wind(rng, 1.5, 300, 2400, 0.45, 0.3);
        // Six tiles are knocked away 130 ms apart, from 700 up to 1150 Hz, each softer than the
        // last: the gain runs from 0.5 down to about 0.14.
        for (int i = 0; i < 6; ++i)
            MixInto(out, Wood(rng, 700 + 90 * i, 0.12, 0.8, 0.8), 0.15 + 0.13 * i + rng.Uniform() * 0.05,
                    0.5 * (1 - i / 7.0));
        return Reverb(out, 0.2, 0.06, 0.4);
    }
    if (file == "thunblow.wav") {
        // Thunder brings its own reverb, so the wind is added dry. It starts at 0.4 s and lasts
        // 2.8 s, ending with the thunder's 3.2 s of noise.
        Buffer out = Thunder(rng, 3.2, 1.0, 5);
        MixInto(out, Wind(rng, 2.8, 300, 1500, 1.6, 0.5), 0.4, 0.8);
        return out;
    }
    if (file == "thnbingo.wav") {
        Buffer out = Thunder(rng, 2.6, 1.0, 4);
        Buffer b = Bingo(rng);
        MixInto(out, b, 0.12, 0.9);
        return out;
    }
    if (file == "endgame1.wav") {
        // A warm chord that sinks, with bells falling over it.
        Buffer out = Pad({53, 57, 60, 64}, 1.6, 0.25, 0.9, 1600);
        MixInto(out, Arpeggio({91, 88, 84, 81, 79, 76, 72}, 0.16, 0.5, 1.2), 0.1, 0.35);
        MixInto(out, Tone(NoteHz(41), 2.2, {{1, 1, 1.0}, {2, 0.4, 0.6}}, 0.05), 0, 0.35);
        Buffer wet = Reverb(out, 0.35, 0.09, 1.2);
        Fade(wet, 0.01, 0.8);
        return wet;
    }
    if (file == "endgame2.wav") {
        // The resolution: a soft major chord with a bell on top.
        Buffer out = Pad({48, 55, 60, 64, 67}, 1.8, 0.35, 1.0, 1300);
        MixInto(out, Bell(NoteHz(84), 2.2, 0.9), 0.3, 0.35);
        MixInto(out, Bell(NoteHz(79), 2.2, 0.9), 0.05, 0.25);
        MixInto(out, Tone(NoteHz(36), 2.5, {{1, 1, 1.2}, {2, 0.3, 0.7}}, 0.08), 0, 0.4);
        Buffer wet = Reverb(out, 0.35, 0.09, 1.3);
        Fade(wet, 0.01, 1.0);
        return wet;
    }
    if (file == "fanfare.wav") return Fanfare();
    if (file == "heyyou.wav") return Voice(voices.heyYou);
    if (file == "heyyo.wav") return Voice(voices.heyYo);
    if (file == "messin.wav" || file == "messout.wav") {
        // Received: a rising ding-dong; sent: a lighter falling pair.
        const bool in = file == "messin.wav";
        Buffer out;
        MixInto(out, Bell(NoteHz(in ? 79 : 86), 0.7, in ? 0.28 : 0.18), 0, 0.8);
        MixInto(out, Bell(NoteHz(in ? 86 : 79), in ? 0.8 : 0.6, in ? 0.35 : 0.2), in ? 0.16 : 0.11, 0.8);
        return Reverb(out, 0.2, 0.05, 0.3);
    }
    if (file == "tomlar.wav") return Logo(rng, false);
    if (file == "stomlar.wav") return Logo(rng, true);
    if (file == "credits.wav") return Credits(12.0);
    if (file == "scredits.wav") return Credits(5.0);
    throw std::invalid_argument("no recipe for " + file);
}

}  // namespace snd
