// The composer of the ten "LEXIDOM" tunes: light background pieces in the
// form intro, A, A', B, A'' and a close. Each piece draws its key, mode,
// metre, tempo, band and chord progressions from its own seed; melodies are
// built from a rhythm motif per phrase, chord tones on the strong beats and
// steps between them, questions ending open and answers on the tonic.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "music.h"
#include "synth.h"
#include "tunes.h"

namespace snd {

namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

struct Band {
    const char* name;
    uint8_t lead, counter, chords, bass;
    int accompaniment;  // 0 arpeggio, 1 block chords, 2 broken chords, 3 pad
    bool drums;
};

const Band kBands[10] = {
    {"electric piano and vibraphone", gm::EPiano, gm::Vibraphone, gm::EPiano, gm::FingerBass, 1, true},
    {"flute and guitar", gm::Flute, gm::Clarinet, gm::NylonGuitar, gm::AcousticBass, 0, false},
    {"marimba and strings", gm::Marimba, gm::Flute, gm::SlowStrings, gm::Pizzicato, 3, false},
    {"clarinet and piano", gm::Clarinet, gm::Flute, gm::Piano, gm::AcousticBass, 2, false},
    {"vibraphone quartet", gm::Vibraphone, gm::EPiano, gm::EPiano, gm::AcousticBass, 1, true},
    {"celesta and harp", gm::Celesta, gm::Flute, gm::Harp, gm::Cello, 0, false},
    {"oboe and guitar", gm::Oboe, gm::Clarinet, gm::NylonGuitar, gm::Cello, 0, false},
    {"piano", gm::Piano, gm::Piano, gm::Piano, gm::Piano, 2, false},
    {"kalimba and pan flute", gm::PanFlute, gm::Kalimba, gm::Marimba, gm::FingerBass, 0, true},
    {"horn and strings", gm::Horn, gm::Oboe, gm::Strings, gm::Contrabass, 3, false},
};

// Chord progressions, one chord a bar, as scale degrees (0 = tonic). A
// negative entry splits the bar: the two chords -(a * 10 + b) - 1.
using Prog = std::vector<int>;
const Prog kMajorA[] = {{0, 5, 3, 4, 0, 5, -(1 * 10 + 4) - 1, 0},
                        {0, 4, 5, 3, 0, 4, -(3 * 10 + 4) - 1, 0},
                        {0, 3, 1, 4, 2, 5, -(1 * 10 + 4) - 1, 0},
                        {0, 2, 3, 4, 5, 3, -(1 * 10 + 4) - 1, 0}};
const Prog kMajorB[] = {{3, 4, 2, 5, 1, 4, 0, 4}, {5, 2, 3, 0, 1, 5, 3, 4}, {3, 0, 4, 5, 3, 0, 1, 4}};
const Prog kMinorA[] = {{0, 5, 2, 6, 0, 3, -(3 * 10 + 4) - 1, 0}, {0, 3, 6, 2, 5, 3, 4, 0}};
const Prog kMinorB[] = {{5, 6, 0, 0, 3, 5, 4, 4}, {2, 6, 5, 4, 3, 6, 2, 4}};

struct Piece {
    Rng rng{1};
    int tonic = 60;  // the key's tonic near middle C
    const int* scale = kMajor;
    bool minor = false;
    int beats = 4;  // a bar
    uint32_t bar = kWhole;
    double bpm = 100;
    Band band{};
};

// The key of a scale degree (any integer, octaves wrap) above the tonic.
int ScaleKey(const Piece& p, int degree) {
    const int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int step = degree - 7 * oct;
    return p.tonic + 12 * oct + p.scale[step];
}

// The three chord tones of a degree's triad; in minor the fifth degree's
// chord is major (its third raised), as a leading tone wants.
std::vector<int> Triad(const Piece& p, int degree) {
    std::vector<int> keys = {ScaleKey(p, degree), ScaleKey(p, degree + 2), ScaleKey(p, degree + 4)};
    if (p.minor && (degree % 7 + 7) % 7 == 4) keys[1] += 1;
    return keys;
}

// Chord tones as pitch classes.
bool IsChordTone(const Piece& p, int degree, int key) {
    for (int k : Triad(p, degree))
        if ((k - key) % 12 == 0) return true;
    return false;
}

// The chords of a bar: one, or two halves.
std::vector<int> BarChords(int entry) {
    if (entry >= 0) return {entry};
    const int v = -entry - 1;
    return {v / 10, v % 10};
}

// A voicing of the chord near the last one, between G3 and G4 at the root.
std::vector<int> Voice(const Piece& p, int degree, const std::vector<int>& last) {
    std::vector<int> tones = Triad(p, degree);
    std::vector<int> best;
    int bestCost = 1 << 30;
    for (int inv = 0; inv < 3; ++inv) {
        std::vector<int> v = tones;
        for (int i = 0; i < inv; ++i) v[i] += 12;
        std::sort(v.begin(), v.end());
        for (int shift : {-12, 0, 12}) {
            std::vector<int> w = v;
            for (int& k : w) k += shift;
            if (w.front() < 52 || w.back() > 76) continue;
            int cost = 0;
            for (size_t i = 0; i < w.size() && i < last.size(); ++i) cost += std::abs(w[i] - last[i]);
            if (last.empty()) cost = std::abs(w.front() - 57);
            if (cost < bestCost) bestCost = cost, best = w;
        }
    }
    return best;
}

// One-bar rhythms, in eighths, that sum to the bar.
std::vector<std::vector<int>> Rhythms(int beats) {
    if (beats == 3) return {{2, 2, 2}, {3, 1, 2}, {2, 1, 1, 2}, {4, 2}, {1, 1, 2, 2}, {2, 4}};
    return {{2, 2, 2, 2}, {3, 1, 2, 2}, {1, 1, 2, 2, 2}, {2, 1, 1, 4},
            {4, 2, 2},    {2, 2, 4},    {3, 1, 4},       {1, 1, 1, 1, 2, 2}};
}

struct MelNote {
    uint32_t at;
    uint32_t len;
    int key;
    int vel;
};

// A phrase of four bars over its chords: a motif of two rhythms, repeated
// with a change in the third bar, and a long note to close on target (the
// degree it must end on).
std::vector<MelNote> Phrase(Piece& p, const Prog& prog, int firstBar, uint32_t at, int& key, int target,
                            const std::vector<int>& motif, int low, int high) {
    std::vector<MelNote> out;
    const auto rhythms = Rhythms(p.beats);
    for (int b = 0; b < 4; ++b) {
        const std::vector<int> chords = BarChords(prog[firstBar + b]);
        std::vector<int> rhythm = rhythms[motif[b % 2]];
        if (b == 2 && p.rng.Uniform() < 0.5) rhythm = rhythms[motif[(b + 1) % 2]];
        if (b == 3) rhythm = p.beats == 3 ? std::vector<int>{2, 4} : std::vector<int>{2, 6};
        int pos = 0;
        for (size_t n = 0; n < rhythm.size(); ++n) {
            const int eighth = pos;
            pos += rhythm[n];
            const int chord =
                chords[std::min<size_t>(chords.size() - 1, eighth * chords.size() / (2 * p.beats))];
            const bool strong = eighth % 4 == 0 || (p.beats == 3 && eighth == 0);
            const bool last = b == 3 && n + 1 == rhythm.size();
            int next = key;
            if (last) {
                // The closing note: the target degree nearest the line.
                int bestKey = key, bestDist = 99;
                for (int d = -14; d <= 21; ++d)
                    if ((d % 7 + 7) % 7 == target) {
                        const int k = ScaleKey(p, d);
                        if (k >= low && k <= high && std::abs(k - key) < bestDist)
                            bestDist = std::abs(k - key), bestKey = k;
                    }
                next = bestKey;
            } else if (strong) {
                // A chord tone within a fourth, leaning back into range.
                std::vector<int> cands;
                for (int k = key - 5; k <= key + 5; ++k)
                    if (k >= low && k <= high && IsChordTone(p, chord, k)) cands.push_back(k);
                if (!cands.empty()) next = cands[p.rng.Next() % cands.size()];
            } else {
                // A step along the scale, up or down.
                int d = 0;
                while (ScaleKey(p, d) < key - 1) ++d;
                while (ScaleKey(p, d) > key) --d;
                int dir = p.rng.Uniform() < 0.5 ? -1 : 1;
                if (key > high - 3) dir = -1;
                if (key < low + 3) dir = 1;
                next = ScaleKey(p, d + dir);
                if (p.rng.Uniform() < 0.2) next = key;  // a repeated note
            }
            key = next;
            const int vel = 78 + (strong ? 8 : 0) - (last ? 4 : 0) +
                            static_cast<int>(p.rng.Uniform() * 6);
            out.push_back({at + b * p.bar + eighth * kEighth, rhythm[n] * kEighth, key, vel});
        }
    }
    return out;
}

void PutMelody(Track& t, const std::vector<MelNote>& notes, double legato, int transpose = 0,
               int velShift = 0) {
    for (const MelNote& n : notes)
        AddNote(t, n.at, static_cast<uint32_t>(n.len * legato), n.key + transpose, n.vel + velShift);
}

// An eight-bar section: two phrases, the first ending open, the second on
// the tonic (or open again for a B section).
std::vector<MelNote> Section(Piece& p, const Prog& prog, uint32_t at, int& key, bool closes, int low,
                             int high) {
    const auto rhythms = Rhythms(p.beats);
    const std::vector<int> motif = {static_cast<int>(p.rng.Next() % rhythms.size()),
                                    static_cast<int>(p.rng.Next() % rhythms.size())};
    std::vector<MelNote> a = Phrase(p, prog, 0, at, key, p.rng.Uniform() < 0.5 ? 4 : 1, motif, low,
                                    high);
    std::vector<MelNote> b = Phrase(p, prog, 4, at + 4 * p.bar, key, closes ? 0 : 4, motif, low, high);
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The band's accompaniment for one bar.
void Accompany(Piece& p, Song& s, uint32_t at, int entry, std::vector<int>& voicing, int vel) {
    Track& chords = s.tracks[2];
    Track& bass = s.tracks[3];
    const std::vector<int> cs = BarChords(entry);
    const uint32_t part = p.bar / static_cast<uint32_t>(cs.size());
    for (size_t c = 0; c < cs.size(); ++c) {
        const uint32_t t = at + c * part;
        voicing = Voice(p, cs[c], voicing);
        const int root = ScaleKey(p, cs[c]) % 12 + 36 + (ScaleKey(p, cs[c]) % 12 < 4 ? 12 : 0);
        const int fifth = Triad(p, cs[c])[2] % 12 + 36 + (Triad(p, cs[c])[2] % 12 < 7 ? 12 : 0);
        const uint32_t beat = kQuarter;
        const int beatsHere = static_cast<int>(part / beat);
        switch (p.band.accompaniment) {
            case 0:  // arpeggio in eighths, up and down
                for (int e = 0; e < beatsHere * 2; ++e) {
                    static const int kOrder[8] = {0, 1, 2, 1, 0, 2, 1, 2};
                    const int k = voicing[kOrder[e % 8]] + (e % 4 == 2 ? 12 : 0);
                    AddNote(chords, t + e * kEighth, kEighth * 2, k, vel - 14 + (e % 2 == 0 ? 4 : 0));
                }
                break;
            case 1:  // block chords, a little syncopated
                for (int b = 0; b < beatsHere; ++b) {
                    if (b % 2 == 1 || beatsHere == 1) continue;
                    for (int k : voicing) AddNote(chords, t + b * beat, beat * 3 / 2, k, vel - 16);
                    for (int k : voicing)
                        AddNote(chords, t + b * beat + 3 * kEighth, kEighth, k, vel - 22);
                }
                if (beatsHere % 2 == 1)
                    for (int k : voicing) AddNote(chords, t + (beatsHere - 1) * beat, beat, k, vel - 20);
                break;
            case 2:  // broken chords: low, high, middle, high
                for (int e = 0; e < beatsHere * 2; ++e) {
                    static const int kAlberti[4] = {0, 2, 1, 2};
                    AddNote(chords, t + e * kEighth, kEighth,
                            voicing[kAlberti[e % 4]] - 12 + 12 * (e % 2 == 1), vel - 22);
                }
                break;
            default:  // a held pad
                for (int k : voicing) AddNote(chords, t, part - 30, k, vel - 24);
                break;
        }
        // The bass: root on one, fifth on three, a step into the next bar.
        AddNote(bass, t, beat * 3 / 2, root, vel);
        if (beatsHere >= 3)
            AddNote(bass, t + 2 * beat, beat, fifth - (fifth - root > 7 ? 12 : 0), vel - 8);
        if (beatsHere == 4 && p.rng.Uniform() < 0.5)
            AddNote(bass, t + 3 * beat, beat - 40, root + 2, vel - 12);
    }
}

void Drums(Piece& p, Track& drums, uint32_t at, int vel, bool fill) {
    for (int e = 0; e < p.beats * 2; ++e) {
        AddNote(drums, at + e * kEighth, kEighth / 2, gm::ClosedHat, vel - 30 + (e % 2 == 0 ? 8 : 0));
        if (e % 4 == 0) AddNote(drums, at + e * kEighth, kEighth, gm::Kick, vel - 8);
        if (e % 4 == 2) AddNote(drums, at + e * kEighth, kEighth, gm::SideStick, vel - 20);
    }
    if (fill) AddNote(drums, at + (p.beats * 2 - 1) * kEighth, kEighth, gm::Shaker, vel - 10);
}

}  // namespace

Song ComposeLexidome(int n) {
    Piece p;
    p.rng = Rng(0x1E41D0A5u + static_cast<uint64_t>(n) * 7919u);
    static const int kTonics[7] = {60, 65, 67, 62, 58, 63, 57};
    p.tonic = kTonics[p.rng.Next() % 7];
    p.minor = n % 4 == 3;  // tunes 3 and 7 are in minor
    p.scale = p.minor ? kMinor : kMajor;
    p.beats = (n == 2 || n == 6 || n == 9) ? 3 : 4;
    p.bar = static_cast<uint32_t>(p.beats) * kQuarter;
    p.bpm = p.beats == 3 ? 112 + p.rng.Uniform() * 24 : 84 + p.rng.Uniform() * 30;
    p.band = kBands[(n - 1) % 10];

    std::string title = n < 10 ? "Lexidome " + std::to_string(n) : "Lexidome 10";
    Song s = NewSong(title, p.bpm, static_cast<uint8_t>(p.beats), 4);
    AddTrack(s, "Lead", 0, p.band.lead, 100, 60, 50);
    AddTrack(s, "Counter", 1, p.band.counter, 80, 84, 55);
    AddTrack(s, "Chords", 2, p.band.chords, 84, 44, 50);
    AddTrack(s, "Bass", 3, p.band.bass, 96, 64, 35);
    if (p.band.drums) AddTrack(s, "Drums", 9, 0, 70, 64, 30);

    const Prog& progA = p.minor ? kMinorA[p.rng.Next() % 2] : kMajorA[p.rng.Next() % 4];
    const Prog& progB = p.minor ? kMinorB[p.rng.Next() % 2] : kMajorB[p.rng.Next() % 3];
    // The lead's range: from the third above the tonic to the sixth above its octave.
    const int low = p.tonic + 4, high = p.tonic + 21;

    std::vector<int> voicing;
    uint32_t at = 0;
    // Introduction: two bars of the band on the tonic.
    for (int b = 0; b < 2; ++b) {
        Accompany(p, s, at, 0, voicing, 70);
        if (p.band.drums) Drums(p, s.tracks[4], at, 70, b == 1);
        at += p.bar;
    }
    int key = ScaleKey(p, 7 + 2);  // start on the third above the octave
    // A, then A' with the same first phrase and a new answer.
    const uint32_t aStart = at;
    std::vector<MelNote> a = Section(p, progA, at, key, true, low, high);
    PutMelody(s.tracks[0], a, 0.9);
    for (int b = 0; b < 8; ++b) {
        Accompany(p, s, at, progA[b], voicing, 76);
        if (p.band.drums) Drums(p, s.tracks[4], at, 74, b % 4 == 3);
        at += p.bar;
    }
    std::vector<MelNote> a2;
    for (const MelNote& m : a)
        if (m.at < aStart + 4 * p.bar) a2.push_back({m.at + 8 * p.bar, m.len, m.key, m.vel});
    int key2 = a2.empty() ? key : a2.back().key;
    const auto rhythms = Rhythms(p.beats);
    const std::vector<int> motif2 = {static_cast<int>(p.rng.Next() % rhythms.size()),
                                     static_cast<int>(p.rng.Next() % rhythms.size())};
    std::vector<MelNote> answer = Phrase(p, progA, 4, at + 4 * p.bar, key2, 0, motif2, low, high);
    a2.insert(a2.end(), answer.begin(), answer.end());
    PutMelody(s.tracks[0], a2, 0.9);
    // The counter voice holds the chords' upper notes under A'.
    for (int b = 0; b < 8; ++b) {
        const std::vector<int> cs = BarChords(progA[b]);
        AddNote(s.tracks[1], at + b * p.bar, p.bar - 60, Triad(p, cs[0])[1] + 12, 62);
        Accompany(p, s, at + b * p.bar, progA[b], voicing, 78);
        if (p.band.drums) Drums(p, s.tracks[4], at + b * p.bar, 76, b % 4 == 3);
    }
    at += 8 * p.bar;
    // B: the counter voice leads, higher and in longer notes over the lead's echo.
    key = ScaleKey(p, 7 + 4);
    std::vector<MelNote> b = Section(p, progB, at, key, false, low + 2, high + 3);
    for (MelNote& m : b) m.len = std::max(m.len, static_cast<uint32_t>(kQuarter));
    PutMelody(s.tracks[1], b, 0.95, 0, -4);
    PutMelody(s.tracks[0], b, 0.6, -12, -26);
    for (int i = 0; i < 8; ++i) {
        Accompany(p, s, at + i * p.bar, progB[i], voicing, 72);
        if (p.band.drums) Drums(p, s.tracks[4], at + i * p.bar, 68, i == 7);
    }
    at += 8 * p.bar;
    // A'' as A, the counter voice doubling a third below on its strong notes.
    std::vector<MelNote> a3;
    for (const MelNote& m : a) a3.push_back({m.at - aStart + at, m.len, m.key, m.vel + 4});
    PutMelody(s.tracks[0], a3, 0.9);
    for (const MelNote& m : a3)
        if ((m.at - at) % kQuarter == 0 && m.len >= kQuarter) {
            int d = 0;
            while (ScaleKey(p, d) < m.key) ++d;
            AddNote(s.tracks[1], m.at, m.len * 9 / 10, ScaleKey(p, d - 2), m.vel - 18);
        }
    for (int i = 0; i < 8; ++i) {
        Accompany(p, s, at + i * p.bar, progA[i], voicing, 80);
        if (p.band.drums) Drums(p, s.tracks[4], at + i * p.bar, 78, i % 4 == 3);
    }
    at += 8 * p.bar;
    // A second B and the last A when the piece is still short of 70 s.
    if (TickSeconds(s, at) < 70) {
        key = ScaleKey(p, 7 + 2);
        std::vector<MelNote> b2 = Section(p, progB, at, key, false, low + 2, high + 3);
        PutMelody(s.tracks[0], b2, 0.9);
        for (int i = 0; i < 8; ++i) {
            Accompany(p, s, at + i * p.bar, progB[i], voicing, 74);
            if (p.band.drums) Drums(p, s.tracks[4], at + i * p.bar, 70, i == 7);
        }
        at += 8 * p.bar;
        std::vector<MelNote> a4;
        for (const MelNote& m : a2) a4.push_back({m.at - aStart - 8 * p.bar + at, m.len, m.key, m.vel});
        PutMelody(s.tracks[0], a4, 0.9);
        for (int i = 0; i < 8; ++i) {
            Accompany(p, s, at + i * p.bar, progA[i], voicing, 78);
            if (p.band.drums) Drums(p, s.tracks[4], at + i * p.bar, 74, i % 4 == 3);
        }
        at += 8 * p.bar;
    }
    // The close: the tonic chord held, a little slower.
    SetTempo(s, at - p.bar, p.bpm * 0.9);
    SetTempo(s, at, p.bpm * 0.8);
    voicing = Voice(p, 0, voicing);
    for (int k : voicing) AddNote(s.tracks[2], at, 2 * p.bar, k, 66);
    AddNote(s.tracks[0], at, 2 * p.bar, ScaleKey(p, 7), 74);
    AddNote(s.tracks[3], at, 2 * p.bar, ScaleKey(p, 0) % 12 + 36 + (ScaleKey(p, 0) % 12 < 4 ? 12 : 0),
            80);
    if (p.band.drums) AddNote(s.tracks[4], at, kQuarter, gm::Kick, 70);
    return s;
}

const std::vector<TuneFile>& TuneFiles() {
    static const std::vector<TuneFile> entries = {
        {"LEXIDOM1.MID", [] { return ComposeLexidome(1); }},
        {"LEXIDOM2.MID", [] { return ComposeLexidome(2); }},
        {"LEXIDOM3.MID", [] { return ComposeLexidome(3); }},
        {"LEXIDOM4.MID", [] { return ComposeLexidome(4); }},
        {"LEXIDOM5.MID", [] { return ComposeLexidome(5); }},
        {"LEXIDOM6.MID", [] { return ComposeLexidome(6); }},
        {"LEXIDOM7.MID", [] { return ComposeLexidome(7); }},
        {"LEXIDOM8.MID", [] { return ComposeLexidome(8); }},
        {"LEXIDOM9.MID", [] { return ComposeLexidome(9); }},
        {"LEXIDO10.MID", [] { return ComposeLexidome(10); }},
        {"2PARTINV.MID", MakeInvention},
        {"CANON.MID", MakeCanon},
        {"MINUET.MID", MakeMinuet},
        {"BLUDANUB.MID", MakeBlueDanube},
        {"MOONLITE.MID", MakeMoonlight},
        {"FURELISE.MID", MakeForElise},
        {"SEVILLE.MID", MakeSeville},
        {"SYMPH40.MID", MakeSymphony40},
        {"MINUTNG.MID", MakeMinuteWaltz},
        {"NUTCRACK.MID", MakeNutcracker},
    };
    return entries;
}

}  // namespace snd
