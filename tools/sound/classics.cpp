// Our own arrangements of ten public-domain melodies for General MIDI
// instruments: the tunes as written down from the common repertoire, with
// accompaniment, repeats and endings of our own.
#include <array>
#include <string>
#include <vector>

#include "music.h"
#include "tunes.h"

namespace snd {

namespace {

using Keys = std::vector<int32_t>;

// Lays all the keys down with one start, length and velocity, so they sound as a chord. An empty
// list adds nothing, and a key named twice is added twice.
void Block(Track& t, uint32_t at, uint32_t len, const Keys& keys, int32_t vel) {
    for (int32_t k : keys) AddNote(t, at, len, k, vel);
}

// Turns note names into keys in the order written. Spaces are skipped but not needed, because each
// name ends at its octave digit: "G#3C#4E4" gives three keys just as "G#3 C#4 E4" does. Callers
// rely on the order, since several of them pick the notes of a chord by index.
Keys K(const std::string& names) {
    Keys keys;
    size_t i = 0;
    while (i < names.size()) {
        if (names[i] == ' ') {
            ++i;
            continue;
        }
        // A name is one letter, its accidentals and one octave character. Only a lower-case b
        // counts as a flat, so "Bb4" reads as B, flat, 4, while an upper-case B always starts a
        // new note.
        size_t e = i + 1;
        while (e < names.size() && (names[e] == '#' || names[e] == 'b')) ++e;
        // Steps over the octave, taken as exactly one character, so e now stands just past the
        // name. An octave of two characters would be split and its second character read as the
        // start of another note.
        ++e;
        keys.push_back(KeyOf(names.substr(i, e - i)));
        i = e;
    }
    return keys;
}

// The sustain pedal down from at to at + len (lifted just before the end).
void Pedal(Track& t, uint32_t at, uint32_t len) {
    // Controller 64 is the MIDI sustain pedal: 127 presses it and 0 lifts it. Pressing it 10 ticks
    // after the start, and not on it, leaves a gap after the previous lift, so that the old
    // harmony is not carried into the new one.
    t.controls.push_back({at + 10, 64, 127});
    // The lift comes 20 ticks before the end, so len must be more than 30 for the pedal to go down
    // before it comes up. The sum is unsigned, and a very short len at tick 0 would wrap around.
    t.controls.push_back({at + len - 20, 64, 0});
}

// A scale step of C major (degree 0 is C4), for the sequences of the invention.
int32_t Degree(int32_t d, int32_t tonic = 60) {
    static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    // Rounds the octave down for negative degrees too, where plain division would round towards
    // zero and leave a negative index for kMajor. For d = -1 the octave is -1 and the step 6,
    // giving 60 - 12 + 11 = 59, the B below C4; for d = -7 the step is 0 and the key 48.
    int32_t octave = d >= 0 ? d / 7 : -((-d + 6) / 7);
    int32_t step = d - octave * 7;
    return tonic + 12 * octave + kMajor[step];
}

}  // namespace

// Two-part invention in C major: the opening as written, then episodes of
// our own built on its motif, through G major and A minor back to C.
Song MakeInvention() {
    Song s = NewSong("Two-Part Invention", 72);
    AddTrack(s, "Right hand", 0, gm::Harpsichord, 100, 44, 30);
    AddTrack(s, "Left hand", 1, gm::Harpsichord, 96, 84, 30);
    // The references are taken after the last AddTrack, so that adding a track cannot move what
    // they refer to. Add new tracks above this point, and at the end of the list, since the tracks
    // are picked by index.
    Track& rh = s.tracks[0];
    Track& lh = s.tracks[1];
    const uint32_t bar = kWhole;
    // The motif: a rest, four steps up, a turn, then four eighths leaping.
    auto motif = [](Track& t, uint32_t at, int32_t d, int32_t tonic, int vel) {
        // Scale steps counted from d, one for each sixteenth of a half bar. The first entry only
        // holds the place of the rest: the loop starts at 1 and never reads the -100. With d = 0
        // and tonic 60 the notes are C D E F D E C.
        const int steps[8] = {-100, 0, 1, 2, 3, 1, 2, 0};
        for (int i = 1; i < 8; ++i)
            AddNote(t, at + i * kSixteenth, kSixteenth - 8, Degree(d + steps[i], tonic), vel);
    };
    auto inverted = [](Track& t, uint32_t at, int32_t d, int32_t tonic, int vel) {
        // The same figure upside down: it falls three steps from d where the motif climbs them.
        // Its first entry is again the unread place of the rest.
        const int steps[8] = {-100, 0, -1, -2, -3, -1, -2, 0};
        for (int i = 1; i < 8; ++i)
            AddNote(t, at + i * kSixteenth, kSixteenth - 8, Degree(d + steps[i], tonic), vel);
    };
    // Evenly spaced eighths, each ending 30 ticks early to keep the notes apart. The number of
    // keys alone sets how much time is filled: four make half a bar, eight a whole one.
    auto eighths = [](Track& t, uint32_t at, const Keys& keys, int vel) {
        for (size_t i = 0; i < keys.size(); ++i)
            AddNote(t, at + i * kEighth, kEighth - 30, keys[i], vel);
    };
    uint32_t at = 0;
    // Bars 1-4 as written.
    motif(rh, 0, 0, 60, 82);
    eighths(rh, 2 * kQuarter, K("G4 C5 B4 C5"), 82);
    // The left hand imitates the right half a bar later and an octave lower, through tonic 48 in
    // place of 60. It starts just as the right hand goes over to eighths, so the running
    // sixteenths never stop.
    motif(lh, 2 * kQuarter, 0, 48, 76);
    // The same exchange from degree 4, which is G in C major. The scale is still that of C, so the
    // motif moves within the key and is not transposed exactly.
    motif(rh, bar, 4, 60, 82);
    eighths(rh, bar + 2 * kQuarter, K("D5 G5 F5 G5"), 84);
    eighths(lh, bar, K("G3 G2"), 76);
    motif(lh, bar + 2 * kQuarter, 4, 48, 76);
    // From here both hands are written out in full. The text has no bar lines, so its lengths must
    // add up to the bar by themselves: sixteen sixteenths here against eight eighths in the left
    // hand.
    Seq(rh, 2 * bar, "E5s A5s G5s F5s E5s G5s F5s A5s G5s F5s E5s D5s C5s E5s D5s F5s", 84);
    eighths(lh, 2 * bar, K("C4 B3 C4 D4 E4 G3 A3 B3"), 76);
    Seq(rh, 3 * bar, "E5s D5s C5s B4s A4s C5s B4s D5s C5s B4s A4s G4s F#4s A4s G4s B4s", 84);
    eighths(lh, 3 * bar, K("C4 E3 F#3 G3 A3 B3 C4 D4"), 76);
    at = 4 * bar;
    // Episodes: the motif in sequence, the left hand answering half a bar on.
    struct Step {
        // The scale degree the bar starts from, counted in the major scale on tonic, which is a
        // key number such as 67 for G4.
        int32_t d;
        int32_t tonic;
        bool inv;
    };
    const Step episode[] = {
        {4, 67, false}, {3, 67, false}, {2, 67, true}, {1, 67, true},   // G major
        {5, 57, false}, {4, 57, false}, {3, 57, true}, {2, 57, true},   // A minor colour
        {3, 65, false}, {2, 65, false}, {1, 65, true}, {0, 65, true},   // F major
        {4, 60, false}, {3, 60, false}, {2, 60, true}, {1, 60, false},  // home
    };
    for (const Step& e : episode) {
        // Two figures fill each bar, the second one degree lower than the first. A step with d = 4
        // therefore plays from degree 4 and then from degree 3, which joins it to the next step of
        // the falling sequence.
        for (int half = 0; half < 2; ++half) {
            const uint32_t h = at + half * kHalf;
            // In the inverted case the 7 degrees added and the 12 semitones taken off cancel out,
            // so the figure starts on the very note that degree d - half has in the plain key. For
            // {2, 67} that is Degree(9, 55) = 71, the same as Degree(2, 67).
            if (e.inv)
                inverted(rh, h, e.d + 7 - half, e.tonic - 12, 82);
            else
                motif(rh, h, e.d - half, e.tonic, 82);
        }
        // The left hand: the motif a bar lower, or walking eighths.
        if (e.inv) {
            // The left hand has eighths in the first half of the bar and the motif in the second.
            // The last eighth is degree d - 1, one step above the d - 2 on which the motif enters
            // after its rest.
            motif(lh, at + kHalf, e.d - 2, e.tonic - 24, 74);
            eighths(lh, at,
                    {Degree(e.d, e.tonic - 24), Degree(e.d - 3, e.tonic - 24),
                     Degree(e.d - 2, e.tonic - 24), Degree(e.d - 1, e.tonic - 24)},
                    74);
        } else {
            // Eight eighths two octaves below the right hand's tonic. The last four repeat the
            // first four one degree lower, following the right hand's drop at the half bar. For
            // {4, 67} the first four are D3 A3 F#3 A3.
            eighths(lh, at,
                    {Degree(e.d, e.tonic - 24), Degree(e.d + 4, e.tonic - 24),
                     Degree(e.d + 2, e.tonic - 24), Degree(e.d + 4, e.tonic - 24),
                     Degree(e.d - 1, e.tonic - 24), Degree(e.d + 3, e.tonic - 24),
                     Degree(e.d + 1, e.tonic - 24), Degree(e.d + 3, e.tonic - 24)},
                    72);
        }
        at += bar;
    }
    // The opening again, then the close.
    CopySection(s, 0, 4 * bar, at);
    at += 4 * bar;
    Seq(rh, at, "C5s D5s E5s F5s G5s A5s G5s F5s E5s D5s C5s B4s A4s G4s F4s E4s", 82);
    eighths(lh, at, K("C3 E3 G3 C4 F3 A3 G3 G2"), 76);
    at += bar;
    Seq(rh, at, "D4s F4s E4s D4s C4s E4s D4s F4s E4q [C4E4G4C5]q", 84);
    Seq(lh, at, "G3q G2q C3h", 78);
    return s;
}

// Canon in D over its ground bass, three violins entering two bars apart.
Song MakeCanon() {
    Song s = NewSong("Canon in D", 62);
    AddTrack(s, "Cello", 3, gm::Cello, 92, 64, 50);
    AddTrack(s, "Continuo", 4, gm::Harpsichord, 70, 64, 40);
    const uint8_t pans[3] = {30, 98, 64};
    // The violins come after the cello and the continuo, so they sit at track indices 2 to 4
    // although they use channels 0 to 2. The pointers in v depend on this order.
    for (int i = 0; i < 3; ++i)
        AddTrack(s, "Violin " + std::to_string(i + 1), static_cast<uint8_t>(i), gm::Violin, 96, pans[i],
                 60);
    Track* cello = &s.tracks[0];
    Track* harpsichord = &s.tracks[1];
    Track* v[3] = {&s.tracks[2], &s.tracks[3], &s.tracks[4]};

    // Eight quarters, one full turn of the ground. The chord table below runs in parallel:
    // chords[i] is played over ground[i], so the two must be changed together.
    const Keys ground = K("D3 A2 B2 F#2 G2 D2 G2 A2");
    const std::array<Keys, 8> chords = {K("F#4 A4 D5"), K("E4 A4 C#5"), K("F#4 B4 D5"), K("F#4 A4 C#5"),
                                        K("G4 B4 D5"),  K("F#4 A4 D5"), K("G4 B4 D5"),  K("E4 A4 C#5")};
    // The violin line: variations, each two bars (one turn of the ground).
    const char* variations[] = {
        "F#5q E5q D5q C#5q B4q A4q B4q C#5q",
        "D5q C#5q B4q A4q G4q F#4q G4q E4q",
        "D4e F#4e A4e G4e F#4e D4e F#4e E4e D4e B3e D4e A4e G4e B4e A4e G4e",
        "F#4e D4e E4e C#5e D5e D5e C#5e B4e C#5e D5e D5e C#5e B4e G4e A4e E4e",
        "F#5s E5s D5s C#5s E5s D5s C#5s B4s D5s C#5s B4s A4s C#5s B4s A4s G4s "
        "B4s A4s G4s F#4s A4s G4s F#4s E4s G4s F#4s E4s D4s E4s F#4s G4s A4s",
        "D5s F#5s A5s F#5s C#5s E5s A5s E5s B4s D5s F#5s D5s A4s C#5s F#5s C#5s "
        "B4s D5s G5s D5s A4s D5s F#5s D5s B4s D5s G5s D5s C#5s E5s A5s E5s",
        "F#5e. F#5s E5e. E5s D5e. D5s C#5e. C#5s B4e. B4s A4e. A4s B4e. B4s C#5e. C#5s",
        "A5q F#5e G5e A5q F#5e G5e A5e A4e B4e C#5e D5e E5e F#5e G5e",
        "F#5q D5e E5e F#5q E5e D5e E5e C#5e D5e E5e F#5e E5e D5e C#5e",
        "D5h C#5h B4h A4h",
    };
    // Counts the entries of the table, which is 10 and not the number of string literals:
    // neighbours with no comma between them join into one variation. Each entry has to last eight
    // quarters, as each one starts afresh on a turn of the ground.
    const int numVar = sizeof variations / sizeof *variations;
    const uint32_t turn = 2 * kWhole;
    const int turns = numVar + 2 + 1;  // the last voice ends two turns late; one more to close
    for (int t = 0; t < turns; ++t) {
        const uint32_t at = t * turn;
        for (int i = 0; i < 8; ++i) {
            const uint32_t beat = at + i * kQuarter;
            AddNote(*cello, beat, kQuarter - 20, ground[i], 84);
            // The harpsichord stays out of the first and the last turn, leaving the cello as the
            // only accompaniment there.
            if (t > 0 && t < turns - 1) Block(*harpsichord, beat, kEighth, chords[i], 56);
        }
        for (int voice = 0; voice < 3; ++voice) {
            // Each voice plays what the voice before it played two turns earlier, which is what
            // makes it a canon. In turn 5 the three violins have variations 5, 3 and 1 at once, so
            // every variation must fit the same eight chords.
            const int var = t - 2 * voice;
            // A negative number means the voice has not come in yet; one past the table means it
            // has run out of variations. In both cases it is silent for this turn.
            if (var < 0 || var >= numVar) continue;
            // Later voices are a little louder, at 74, 78 and 82, so that an entry can be heard
            // above the voices already playing.
            Seq(*v[voice], at, variations[var], static_cast<uint8_t>(74 + 4 * voice), 0.97);
        }
    }
    // The last chord.
    const uint32_t end = turns * turn;
    // The closing chord falls on the downbeat after the last turn: D in the bass, with the violins
    // splitting D5, A4 and F#4 between them.
    AddNote(*cello, end, kWhole, KeyOf("D2"), 84);
    Block(*harpsichord, end, kHalf, K("F#4 A4 D5"), 60);
    Seq(*v[0], end, "D5w", 72);
    Seq(*v[1], end, "A4w", 72);
    Seq(*v[2], end, "F#4w", 72);
    return s;
}

// Minuet in G from the little notebook: both halves repeated, the repeats
// with a flute and a pizzicato bass.
Song MakeMinuet() {
    Song s = NewSong("Minuet in G", 116, 3, 4);
    AddTrack(s, "Right hand", 0, gm::Harpsichord, 100, 50, 40);
    AddTrack(s, "Left hand", 1, gm::Harpsichord, 92, 78, 40);
    AddTrack(s, "Flute", 2, gm::Flute, 78, 40, 50);
    AddTrack(s, "Pizzicato bass", 3, gm::Pizzicato, 80, 84, 40);
    Track* tr[4] = {&s.tracks[0], &s.tracks[1], &s.tracks[2], &s.tracks[3]};
    // Sixteen bars of three quarters, as in each of the four texts. The loop below moves on by a
    // fixed 16 bars whatever the text holds, so an edit that changes the total length makes the
    // hands drift apart or run into the next half.
    const char* aRight =
        "D5q G4e A4e B4e C5e D5q G4q G4q E5q C5e D5e E5e F#5e G5q G4q G4q "
        "C5q D5e C5e B4e A4e B4q C5e B4e A4e G4e F#4q G4e A4e B4e G4e A4h. "
        "D5q G4e A4e B4e C5e D5q G4q G4q E5q C5e D5e E5e F#5e G5q G4q G4q "
        "C5q D5e C5e B4e A4e B4q C5e B4e A4e G4e A4q B4e A4e G4e F#4e G4h.";
    const char* aLeft =
        "[G3B3D4]h A3q B3h. C4h. B3h. A3h. G3h. D4q B3q G3q D4q D3e C4e B3e A3e "
        "B3h A3q G3h. C4h. B3q C4e B3e A3e G3e A3h F#3q G3h B3q C4q D4q D3q G3h G2q";
    const char* bRight =
        "B5q G5e A5e B5e G5e A5q D5e E5e F#5e D5e G5q E5e F#5e G5e D5e C#5q B4e C#5e A4q "
        "A4e B4e C#5e D5e E5e F#5e G5q F#5q E5q F#5q A4q C#5q D5h. "
        "D5q G4e F#4e G4q E5q G4e F#4e G4q D5q C5q B4q A4e G4e F#4e G4e A4q "
        "D4e E4e F#4e G4e A4e B4e C5q B4q A4q B4e D5e G4q F#4q G4h.";
    const char* bLeft =
        "G3h. F#3h. E3h. A3h. A2h. B2q C#3q A2q D3q F#3q A3q D3q D2q C3q "
        "B2h. C3h. B2q A2q G2q D3h. D3q F#3q A3q E3q G3q F#3q G3q B2q D3q G2h.";
    const uint32_t bar = 3 * kQuarter;
    uint32_t at = 0;
    // Four passes give the form A A B B: the upper bit of pass chooses the half and the lower bit
    // tells whether it is a repeat. Passes 0 and 1 play the first half, passes 2 and 3 the second.
    for (int pass = 0; pass < 4; ++pass) {
        const bool b = pass >= 2;
        const bool repeat = pass % 2 == 1;
        Seq(*tr[0], at, b ? bRight : aRight, repeat ? 80 : 88, 0.9);
        Seq(*tr[1], at, b ? bLeft : aLeft, 76, 0.92);
        // On a repeat the harpsichord's right hand is softer, 80 against 88, to make room for the
        // two added instruments. They read the same texts as the two hands, so a correction to a
        // tune reaches both.
        if (repeat) {
            Seq(*tr[2], at, b ? bRight : aRight, 74, 0.85);
            Seq(*tr[3], at, b ? bLeft : aLeft, 70, 0.6, -12);
        }
        at += 16 * bar;
    }
    // A chord one bar long after the 64 bars of the four passes.
    Block(*tr[0], at, bar, K("G4 B4 D5 G5"), 80);
    Block(*tr[1], at, bar, K("G2 G3"), 76);
    return s;
}

// The Blue Danube waltz: its first theme twice over an oom-pah-pah, after a
// short introduction, the second time fuller.
Song MakeBlueDanube() {
    Song s = NewSong("The Blue Danube", 168, 3, 4);
    AddTrack(s, "Melody", 0, gm::Strings, 104, 56, 70);
    AddTrack(s, "Flute", 1, gm::Flute, 80, 40, 70);
    AddTrack(s, "Horns", 2, gm::Horn, 76, 80, 60);
    AddTrack(s, "Bass", 3, gm::Pizzicato, 96, 70, 50);
    AddTrack(s, "Harp", 4, gm::Harp, 80, 30, 60);
    Track& mel = s.tracks[0];
    Track& fl = s.tracks[1];
    Track& horns = s.tracks[2];
    Track& bass = s.tracks[3];
    Track& harp = s.tracks[4];
    // Thirty-two bars in 3/4, four to a line of text. The harmony table has one entry for each of
    // these bars, so the text and the table must keep the same length.
    const char* theme =
        "D4q D4q F#4q A4h. rq A5q' A5q' rq F#5q' F#5q' "
        "D4q D4q F#4q A4h. rq A5q' A5q' rq G5q' G5q' "
        "C#4q C#4q E4q B4h. rq B5q' B5q' rq G5q' G5q' "
        "C#4q C#4q E4q B4h. rq B5q' B5q' rq F#5q' F#5q' "
        "D4q D4q F#4q A4q D5h rq D6q' D6q' rq A5q' A5q' "
        "D4q D4q F#4q A4q D5h rq D6q' D6q' rq B5q' B5q' "
        "E4q E4q G4q B4h. B4q G#4q A4q F#5h. "
        "E5h B4q A4h F#4q D5h. D5q rq rq";
    // One chord a bar: the bass note on one, the chord on two and three.
    struct Harm {
        const char* bass;
        const char* chord;
    };
    // Indexed by bar of the theme. The bass mostly alternates between two notes of a chord while
    // the chord above stays the same, so a single harmony usually takes up several entries in a
    // row.
    const Harm harm[32] = {
        {"D2", "F#3 A3 D4"}, {"A2", "F#3 A3 D4"}, {"D2", "F#3 A3 D4"}, {"A2", "F#3 A3 D4"},
        {"D2", "F#3 A3 D4"}, {"A2", "F#3 A3 D4"}, {"A2", "G3 C#4 E4"}, {"E2", "G3 C#4 E4"},
        {"A2", "G3 C#4 E4"}, {"E2", "G3 C#4 E4"}, {"A2", "G3 C#4 E4"}, {"E2", "G3 C#4 E4"},
        {"A2", "G3 C#4 E4"}, {"E2", "G3 C#4 E4"}, {"D2", "F#3 A3 D4"}, {"A2", "F#3 A3 D4"},
        {"D2", "F#3 A3 D4"}, {"A2", "F#3 A3 D4"}, {"D2", "F#3 A3 D4"}, {"A2", "F#3 A3 D4"},
        {"D2", "F#3 A3 D4"}, {"A2", "F#3 A3 D4"}, {"G2", "G3 B3 D4"},  {"D2", "G3 B3 D4"},
        {"E2", "G3 B3 E4"},  {"B2", "G3 B3 E4"},  {"E2", "G#3 B3 D4"}, {"A2", "F#3 A3 D4"},
        {"A2", "G3 C#4 E4"}, {"A2", "G3 C#4 E4"}, {"D2", "F#3 A3 D4"}, {"D2", "F#3 A3 D4"},
    };
    const uint32_t bar = 3 * kQuarter;
    // Plays one bar: the bass is raised by 6 and the horns lowered by 14 around the given
    // velocity, which puts the weight on the first beat. The horn chords last half a beat, which
    // keeps them short and light.
    auto accompany = [&](uint32_t at, const Harm& h, int vel) {
        AddNote(bass, at, kQuarter, KeyOf(h.bass), vel + 6);
        for (int beat = 1; beat < 3; ++beat)
            Block(horns, at + beat * kQuarter, kQuarter / 2, K(h.chord), vel - 14);
    };
    // Introduction: a rising harp over the first chord.
    uint32_t at = 0;
    // Only the first two table entries are used here, in turn, so the bass swings between D2 and
    // A2 under the same D major chord.
    for (int b = 0; b < 4; ++b) {
        accompany(at, harm[b % 2], 70);
        Seq(harp, at, b < 2 ? "D4e F#4e A4e D5e F#5e A5e" : "D5e F#5e A5e D6e A5e F#5e", 70, 1.6);
        at += bar;
    }
    for (int pass = 0; pass < 2; ++pass) {
        Seq(mel, at, theme, pass == 0 ? 82 : 92, 0.96);
        // The flute doubles the melody an octave higher, and only the second time, so that the
        // repeat sounds fuller without any new notes being written.
        if (pass == 1) Seq(fl, at, theme, 76, 0.9, 12);
        for (int b = 0; b < 32; ++b) accompany(at + b * bar, harm[b], pass == 0 ? 74 : 84);
        at += 32 * bar;
    }
    // The last chord starts 68 bars in, after 4 bars of introduction and twice 32 of theme, and is
    // held for two bars. The harp fills the same two bars with a rising figure and a long D6.
    Block(horns, at, 2 * bar, K("F#3 A3 D4"), 76);
    AddNote(bass, at, kQuarter, KeyOf("D2"), 90);
    Block(mel, at, 2 * bar, K("D5 F#5 A5"), 84);
    Seq(harp, at, "D4e F#4e A4e D5e F#5e A5e D6h.", 74, 1.5);
    return s;
}

// The first movement of the moonlight sonata: triplets over the bass in
// octaves, and the dotted melody from the fifth bar.
Song MakeMoonlight() {
    Song s = NewSong("Moonlight Sonata", 56);
    // The three tracks share channel 0, and MIDI controllers work on a whole channel. The pedal
    // events written to the bass track therefore sustain the triplets and the melody as well.
    AddTrack(s, "Bass", 0, gm::Piano, 92, 56, 50);
    AddTrack(s, "Triplets", 0, gm::Piano, 92, 56, 50);
    AddTrack(s, "Melody", 0, gm::Piano, 92, 56, 50);
    Track& bass = s.tracks[0];
    Track& trip = s.tracks[1];
    Track& mel = s.tracks[2];
    struct BarPlan {
        const char* bass;      // octaves, halves split by '|'
        const char* triplets;  // one figure a beat, four beats
        const char* melody;
    };
    // One entry for each 4/4 bar. The bass holds one whole or two half notes separated by a space,
    // the triplets exactly four figures, and the melody either four quarters' worth of text or
    // nothing.
    const BarPlan plan[] = {
        {"C#2w", "G#3C#4E4 G#3C#4E4 G#3C#4E4 G#3C#4E4", ""},
        {"B1w", "G#3C#4E4 G#3C#4E4 G#3C#4E4 G#3C#4E4", ""},
        {"A1h F#1h", "A3C#4E4 A3C#4E4 A3D4F#4 A3D4F#4", ""},
        {"G#1w", "G#3C4F#4 G#3C#4E4 G#3C#4D#4 F#3C4D#4", ""},
        {"C#2w", "G#3C#4E4 G#3C#4E4 G#3C#4E4 G#3C#4E4", "rh. G#4e. G#4s"},
        {"C#2h B1h", "G#3C#4E4 G#3C#4E4 G#3C#4E4 G#3C#4E4", "G#4h. G#4e. G#4s"},
        {"A1h F#1h", "A3C#4E4 A3C#4E4 A3D4F#4 A3D4F#4", "G#4h A4h"},
        {"G#1w", "G#3C4F#4 G#3C4F#4 G#3C#4E4 F#3C4D#4", "G#4h F#4h"},
        {"C#2h G#1h", "G#3C#4E4 G#3C#4E4 G#3B3E4 G#3B3E4", "E4h. G#4e. G#4s"},
        {"E2w", "G#3B3E4 G#3B3E4 G#3B3E4 G#3B3E4", "G#4h. G#4e. G#4s"},
        {"F#2h A1h", "A3C#4F#4 A3C#4F#4 A3C#4F#4 A3C#4F#4", "A4h. A4e. A4s"},
        {"G#1w", "G#3C4F#4 G#3C4F#4 G#3C#4E4 F#3C4D#4", "G#4h F#4h"},
        {"C#2w", "G#3C#4E4 G#3C#4E4 G#3C#4E4 G#3C#4E4", "E4w"},
        {"B1w", "G#3C#4E4 G#3C#4E4 G#3C#4E4 G#3C#4E4", "rh. G#4e. G#4s"},
        {"A1h F#1h", "A3C#4E4 A3C#4E4 A3D4F#4 A3D4F#4", "A4h F#4h"},
        {"G#1w", "G#3C4F#4 G#3C4F#4 G#3C#4D#4 F#3C4D#4", "E4h D#4h"},
        {"C#2w", "G#3C#4E4 G#3C#4E4 G#3C#4E4 E3G#3C#4", "C#4w"},
    };
    uint32_t at = 0;
    for (const BarPlan& p : plan) {
        // Bass in octaves.
        std::string b = p.bass;
        // Runs through the bar from one bass note to the next, while at stays on the bar line for
        // the triplets and the melody that follow.
        uint32_t t = at;
        size_t i = 0;
        // Cuts the text at single spaces: "A1h F#1h" gives A1 for the first half of the bar and
        // F#1 for the second. Without a further space, the rest of the text is the last token.
        while (i < b.size()) {
            size_t sp = b.find(' ', i);
            std::string tok = b.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
            // The length letter splits the token, so "F#1h" gives the name "F#1" and a half note.
            // Note names contain neither w nor h, so the first match is the length. Every token
            // needs one of the two, because the position is used as an index without a test.
            const size_t lenPos = tok.find_first_of("wh");
            const int32_t key = KeyOf(tok.substr(0, lenPos));
            const uint32_t len = tok[lenPos] == 'w' ? kWhole : kHalf;
            AddNote(bass, t, len - 20, key, 84);
            // The table names only the lower note of each octave; the upper one is added here,
            // slightly softer.
            AddNote(bass, t, len - 20, key + 12, 80);
            // The pedal is renewed with every bass note, since that is where the harmony changes.
            // It lifts on the same tick on which the two bass notes end.
            Pedal(bass, t, len);
            t += len;
            if (sp == std::string::npos) break;
            i = sp + 1;
        }
        // Triplets: each figure is three notes, one beat.
        std::string tr = p.triplets;
        uint32_t beat = at;
        i = 0;
        while (i < tr.size()) {
            size_t sp = tr.find(' ', i);
            std::string fig = tr.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
            Keys keys = K(fig);
            // Each note takes a third of a beat, and the first of every three is a little louder,
            // 68 against 62, to mark the beat. The next figure is placed by a full quarter and not
            // by three thirds, so rounding in the division cannot build up.
            for (size_t n = 0; n < keys.size(); ++n)
                AddNote(trip, beat + n * (kQuarter / 3), kQuarter / 3, keys[n], n == 0 ? 68 : 62);
            beat += kQuarter;
            if (sp == std::string::npos) break;
            i = sp + 1;
        }
        // Bars with an empty melody are left to the accompaniment. The melody is at velocity 100,
        // well above the triplets at 62 to 68, so it stands out although all three parts are the
        // same piano.
        if (*p.melody) Seq(mel, at, p.melody, 100, 0.98);
        at += kWhole;
    }
    return s;
}

// For Elise: the rondo theme, its lighter second strain and the theme again.
Song MakeForElise() {
    Song s = NewSong("For Elise", 64, 3, 8);
    AddTrack(s, "Right hand", 0, gm::Piano, 100, 60, 50);
    AddTrack(s, "Left hand", 0, gm::Piano, 100, 60, 50);
    Track& rh = s.tracks[0];
    Track& lh = s.tracks[1];
    // The pieces come in pairs, one for each hand. p1 and l1 both last 24 sixteenths, four bars of
    // 3/8, while p2 and l2 both last 18, three bars. A change of length in one must be matched in
    // the other.
    const std::string p1 =
        "E5s D#5s E5s B4s D5s C5s A4e rs C4s E4s A4s B4e rs E4s G#4s B4s C5e rs E4s E5s D#5s ";
    const std::string p2 = "E5s D#5s E5s B4s D5s C5s A4e rs C4s E4s A4s B4e rs E4s C5s B4s ";
    const std::string l1 = "rq. A2s E3s A3s re. E2s E3s G#3s re. A2s E3s A3s re. ";
    const std::string l2 = "rq. A2s E3s A3s re. E2s E3s G#3s re. ";
    const std::string end1 = "A4e rs E5s D#5s ";
    // The ending that leads into the second strain: after A4 the notes B4 C5 D5 climb to the E5 on
    // which b begins.
    const std::string end2 = "A4e rs B4s C5s D5s ";
    const std::string lend = "A2s E3s A3s re. ";
    // The second strain, six bars of 3/8, or 36 sixteenths, as is lb. Over its last two bars the
    // left hand rests and the right hand is alone with its leaping E and D sharp.
    const std::string b =
        "E5e. G4s F5s E5s D5e. F4s E5s D5s C5e. E4s D5s C5s B4e rs E4s E5s rs rs E5s E6s rs rs D#5s "
        "E5s rs rs D#5s E5s D#5s ";
    const std::string lb = "C3s G3s C4s re. G2s G3s B3s re. A2s E3s A3s re. E2s E3s E4s re. rq. rq. ";
    const std::string a = p1 + p2;
    const std::string la = l1 + l2;
    std::string right = "E5s D#5s " + a + end1 + a + end2 + b + a + end2 + b + a + end1 + a + "A4q.";
    std::string left = "re " + la + lend + la + lend + lb + la + lend + lb + la + lend + la +
                       "[A2E3A3]q.";
    // Each hand is one long text played from tick 0, with no position given for any bar. A length
    // changed in one piece therefore moves everything after it in that hand.
    Seq(rh, 0, right, 78, 0.95);
    // The left hand's broken chords ring on, as under the pedal.
    Seq(lh, 0, left, 62, 2.6);
    return s;
}

// The barber of Seville overture: the bustling first theme, then the
// crescendo, growing from a few strings to the whole orchestra.
Song MakeSeville() {
    Song s = NewSong("The Barber of Seville", 152);
    AddTrack(s, "Violins", 0, gm::Strings, 100, 50, 50);
    AddTrack(s, "Woodwinds", 1, gm::Oboe, 86, 80, 50);
    AddTrack(s, "Flute", 2, gm::Flute, 84, 40, 50);
    AddTrack(s, "Horns", 3, gm::Horn, 84, 70, 50);
    AddTrack(s, "Trumpets", 4, gm::Trumpet, 80, 60, 50);
    AddTrack(s, "Bassoon", 5, gm::Bassoon, 92, 70, 40);
    AddTrack(s, "Basses", 6, gm::Pizzicato, 96, 64, 40);
    AddTrack(s, "Timpani", 7, gm::Timpani, 96, 64, 40);
    Track& vln = s.tracks[0];
    Track& ww = s.tracks[1];
    Track& fl = s.tracks[2];
    Track& hn = s.tracks[3];
    Track& tp = s.tracks[4];
    Track& bsn = s.tracks[5];
    Track& cb = s.tracks[6];
    Track& timp = s.tracks[7];
    const uint32_t bar = kWhole;
    // Introduction: two chords, then a held note.
    Block(vln, 0, kHalf, K("E4 G4 B4 E5"), 100);
    Block(hn, 0, kHalf, K("E3 B3 E4"), 96);
    AddNote(timp, 0, kQuarter, KeyOf("E2"), 110);
    AddNote(cb, 0, kQuarter, KeyOf("E2"), 100);
    Block(vln, bar, kHalf, K("B3 D#4 F#4 B4"), 100);
    Block(hn, bar, kHalf, K("B2 F#3 B3"), 96);
    AddNote(timp, bar, kQuarter, KeyOf("B1"), 110);
    AddNote(cb, bar, kQuarter, KeyOf("B1"), 100);
    Seq(ww, 2 * bar, "B4w~w", 70);
    uint32_t at = 4 * bar;
    const std::string theme =
        "E5e' E5e' E5e' E5e' D#5e' E5e' F#5e' E5e' G5e' G5e' G5e' G5e' F#5e' G5e' A5e' G5e' "
        "B5e' B5e' B5e' B5e' A5e' G5e' F#5e' E5e' D#5q B4q' rh "
        "E5e' E5e' E5e' E5e' D#5e' E5e' F#5e' E5e' G5e' G5e' G5e' G5e' F#5e' G5e' A5e' G5e' "
        "B5e' A5e' G5e' F#5e' E5e' D#5e' C5e' A4e' G4q B4q E4h ";
    const char* themeBass =
        "E3 E3 E3 E3 G3 G3 C3 C3 A2 A2 B2 B2 B2 B2 B2 B2 "
        "E3 E3 E3 E3 G3 G3 C3 C3 A2 A2 B2 B2 E3 B2 E3 E3 ";
    auto walk = [&](uint32_t from, const char* keys, int vel) {
        Keys k = K(keys);
        for (size_t i = 0; i < k.size(); ++i) {
            AddNote(bsn, from + i * kHalf, kQuarter, k[i], vel);
            AddNote(cb, from + i * kHalf, kQuarter - 40, k[i] - 12, vel);
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        Seq(vln, at, theme, pass == 0 ? 76 : 88);
        // The flute joins for the second pass only, an octave above the violins and reading the
        // same text.
        if (pass == 1) Seq(fl, at, theme, 72, 0.5, 12);
        walk(at, themeBass, pass == 0 ? 70 : 82);
        at += 8 * bar;
    }
    // The crescendo: one four-bar phrase in G, four times, louder and fuller.
    const std::string phrase =
        "D5e G5e F#5e G5e A5e G5e F#5e G5e B5q G5q D5q rq "
        "C5e E5e D5e E5e F#5e E5e D5e E5e A5q F#5q D5q rq ";
    // The second half of the strain. With phrase it makes eight bars, which is the length of the
    // chord and root tables below and the distance the position moves on after each round.
    const std::string phrase2 =
        "D5e G5e F#5e G5e A5e G5e F#5e G5e B5q G5q D5q G5q F#5e A5e G5e F#5e E5e D5e C5e A4e G4h D5h ";
    // The velocity rises by 20 a round: 52, 72, 92 and 112. The basses add 4 and reach 116 in the
    // last round; a fifth round at this step would go past 127, the highest velocity MIDI allows.
    for (int round = 0; round < 4; ++round) {
        const int vel = 52 + round * 20;
        Seq(vln, at, phrase + phrase2, static_cast<uint8_t>(vel), 0.55);
        // The instruments enter one layer a round: woodwinds an octave below the violins from the
        // second, the flute an octave above them from the third, trumpets and timpani in the
        // fourth. Each is set a little softer than the violins.
        if (round >= 1) Seq(ww, at, phrase + phrase2, static_cast<uint8_t>(vel - 6), 0.55, -12);
        if (round >= 2) Seq(fl, at, phrase + phrase2, static_cast<uint8_t>(vel - 8), 0.5, 12);
        const char* chords[8] = {"G3 B3 D4", "G3 B3 D4", "A3 C4 F#4", "A3 C4 D4",
                                 "G3 B3 D4", "G3 B3 D4", "A3 C4 D4",  "G3 B3 D4"};
        const char* roots[8] = {"G2", "G2", "D2", "D2", "G2", "G2", "D2", "G2"};
        for (int b = 0; b < 8; ++b) {
            const uint32_t t = at + b * bar;
            for (int beat = 0; beat < 4; ++beat) {
                // The basses mark all four beats, and the horns add the chord on the second and
                // fourth only, which gives the off-beat drive. Both play short notes of half a
                // beat.
                AddNote(cb, t + beat * kQuarter, kQuarter / 2, KeyOf(roots[b]), vel + 4);
                if (beat % 2 == 1) Block(hn, t + beat * kQuarter, kQuarter / 2, K(chords[b]), vel - 8);
            }
            // The bassoon holds the root for half a bar, an octave above the basses' note.
            AddNote(bsn, t, kHalf, KeyOf(roots[b]) + 12, vel);
            if (round >= 3) {
                Block(tp, t, kQuarter / 2, K(chords[b]), vel - 10);
                AddNote(timp, t, kQuarter / 2, KeyOf(roots[b]), vel);
                AddNote(timp, t + kHalf, kQuarter / 2, KeyOf(roots[b]), vel - 10);
            }
        }
        at += 8 * bar;
    }
    // The close: G and D chords hammered, then G.
    const char* close = "[G4B4D5G5]q [D4F#4A4D5]q [G4B4D5G5]q [D4F#4A4D5]q [G4B4D5G5]q rq [G4B4D5G5]h";
    for (Track* t : {&vln, &ww, &tp}) Seq(*t, at, close, 110, 0.6);
    Seq(hn, at, "[G3D4]q [D3A3]q [G3D4]q [D3A3]q [G3D4]q rq [G3D4]h", 104, 0.6);
    Seq(cb, at, "G2q D2q G2q D2q G2q rq G2h", 110, 0.6);
    Seq(timp, at, "G2q D2q G2q D2q G2q rq G2h", 112, 0.6);
    return s;
}

// The 40th symphony's first movement: the sighing theme over pulsing violas,
// twice, a stormy bridge, a lyrical second theme and the theme again.
Song MakeSymphony40() {
    Song s = NewSong("Symphony No. 40", 200);
    AddTrack(s, "Violins", 0, gm::Strings, 104, 50, 50);
    AddTrack(s, "Violas", 1, gm::Viola, 80, 80, 50);
    AddTrack(s, "Cellos and basses", 2, gm::Cello, 96, 70, 50);
    AddTrack(s, "Flute", 3, gm::Flute, 82, 36, 50);
    AddTrack(s, "Clarinet", 4, gm::Clarinet, 80, 90, 50);
    AddTrack(s, "Horns", 5, gm::Horn, 80, 64, 50);
    Track& vln = s.tracks[0];
    Track& vla = s.tracks[1];
    Track& low = s.tracks[2];
    Track& fl = s.tracks[3];
    Track& cl = s.tracks[4];
    Track& hn = s.tracks[5];
    const uint32_t bar = kWhole;
    // The theme is 31 quarters long, one short of eight bars. The missing beat at the end belongs
    // to the two eighths that lead into whatever comes next.
    const std::string theme =
        "D5q Eb5e D5e D5q Eb5e D5e D5q Bb5q rq Bb5e A5e G5q G5e F5e Eb5q Eb5e D5e C5q C5q rq D5e C5e "
        "C5q D5e C5e C5q D5e C5e C5q A5q rq A5e G5e F#5q F#5e Eb5e D5q D5e C5e Bb4q Bb4q rq ";
    // Harmony a half bar at a time, as the violas' pulsing pair and the bass.
    const char* themeHarm[16] = {"G3 Bb3 D4", "G3 Bb3 D4", "G3 Bb3 D4", "G3 Bb3 D4",
                                 "G3 Bb3 D4", "C4 Eb4 G4", "A3 C4 F#4", "A3 C4 F#4",
                                 "A3 C4 F#4", "A3 C4 F#4", "A3 C4 F#4", "A3 C4 F#4",
                                 "A3 C4 D4",  "A3 C4 F#4", "G3 Bb3 D4", "G3 Bb3 D4"};
    const char* themeRoot[16] = {"G2", "G2", "G2", "G2", "G2", "C3", "D3", "D3",
                                 "D3", "D3", "D3", "D3", "D3", "D3", "G2", "G2"};
    // Writes one half bar for each table entry, so both tables need at least as many entries as
    // halves; 16 make eight bars. In each half the violas repeat four eighths and the bass plays
    // its root twice, the second time softer and shorter.
    auto pulse = [&](uint32_t at, const char* const* harm, const char* const* roots, int halves,
                     int vel) {
        for (int h = 0; h < halves; ++h) {
            const uint32_t t = at + h * kHalf;
            // Only the second and third names of a chord go to the violas. For "C4 Eb4 G4" they
            // pulse on Eb4 and G4 over the bass C3. The first name still matters, because the
            // horns in the bridge play the full chord from such a table.
            Keys k = K(harm[h]);
            for (int e = 0; e < 4; ++e) {
                AddNote(vla, t + e * kEighth, kEighth - 40, k[1], vel);
                AddNote(vla, t + e * kEighth, kEighth - 40, k[2], vel - 6);
            }
            AddNote(low, t, kQuarter, KeyOf(roots[h]), vel + 8);
            AddNote(low, t + kQuarter, kQuarter - 40, KeyOf(roots[h]), vel);
        }
    };
    // Pickup: two eighths before the first bar.
    Seq(vln, 3 * kQuarter, "Eb5e D5e", 84);
    uint32_t at = bar;
    for (int pass = 0; pass < 2; ++pass) {
        Seq(vln, at, theme, pass == 0 ? 84 : 92, 0.9);
        if (pass == 1) Seq(fl, at, theme, 74, 0.85, 12);
        pulse(at, themeHarm, themeRoot, 16, pass == 0 ? 60 : 68);
        at += 8 * bar;
        // By now the position is the start of the next section, so one quarter back is the beat
        // the theme left empty. The same two eighths lead into the second pass and, after that,
        // into the bridge.
        Seq(vln, at - kQuarter, "Eb5e D5e", 84);
    }
    // The bridge: forte chords and running eighths.
    const char* bridge =
        "G5e Bb5e A5e G5e F#5e A5e G5e F#5e G5e D5e Eb5e C5e D5e Bb4e C5e A4e "
        "Bb4e D5e C5e Bb4e A4e C5e Bb4e A4e Bb4q G4q rh "
        "Eb5e G5e F5e Eb5e D5e F5e Eb5e D5e Eb5e C5e D5e Bb4e C5e A4e Bb4e G4e "
        "F#4e A4e D5e C5e Bb4e A4e G4e F#4e G4h D5h ";
    Seq(vln, at, bridge, 100, 0.8);
    const char* bridgeHarm[16] = {"G3 Bb3 D4", "G3 Bb3 D4", "C4 Eb4 G4", "D4 F#4 A4",
                                  "G3 Bb3 D4", "D4 F#4 A4", "G3 Bb3 D4", "G3 Bb3 D4",
                                  "C4 Eb4 G4", "C4 Eb4 G4", "C4 Eb4 G4", "C4 Eb4 G4",
                                  "D4 F#4 A4", "D4 F#4 A4", "G3 Bb3 D4", "D4 F#4 A4"};
    const char* bridgeRoot[16] = {"G2", "G2", "C3", "D3", "G2", "D3", "G2", "G2",
                                  "C3", "C3", "C3", "C3", "D3", "D3", "G2", "D3"};
    pulse(at, bridgeHarm, bridgeRoot, 16, 78);
    // The horns strike once a bar. The table goes by half bars, so 2 * b picks the harmony of each
    // bar's first half.
    for (int b = 0; b < 8; ++b) Block(hn, at + b * bar, kQuarter, K(bridgeHarm[2 * b]), 84);
    at += 8 * bar;
    // The second theme, in B flat: a falling line shared by strings and clarinet.
    const char* second =
        "F5h E5q Eb5q D5h C5q Bb4q A4q Bb4q C5q D5q C5h rh "
        "Eb5h D5q Db5q C5h Bb4q A4q G4q A4q Bb4q C5q Bb4h rh ";
    Seq(vln, at, second, 78, 0.98);
    // The clarinet's text starts in the third bar and lasts six bars, rests included, so it ends
    // together with the strings' eight-bar line. Its entries after the rests answer the strings.
    Seq(cl, at + 2 * bar, "rh D5h C5h Bb4h rw rh C5h Bb4h A4h Bb4w", 72, 0.98);
    const char* secondHarm[16] = {"A3 C4 F4",  "A3 C4 F4",  "Bb3 D4 F4", "Bb3 D4 F4",
                                  "A3 C4 F4",  "Bb3 D4 F4", "A3 C4 F4",  "A3 C4 F4",
                                  "A3 C4 Eb4", "A3 C4 Eb4", "Bb3 D4 F4", "Bb3 D4 G4",
                                  "A3 C4 Eb4", "A3 C4 F4",  "Bb3 D4 F4", "Bb3 D4 F4"};
    const char* secondRoot[16] = {"F2", "F2", "Bb2", "Bb2", "F2", "Bb2", "F2",  "F2",
                                  "F2", "F2", "Bb2", "G2",  "F2", "F2",  "Bb2", "Bb2"};
    // The softest pulse in the movement, at 56 against 78 in the bridges on either side of it.
    pulse(at, secondHarm, secondRoot, 16, 56);
    at += 8 * bar;
    // The bridge again, the clarinet joining an octave down.
    Seq(vln, at, bridge, 100, 0.8);
    Seq(cl, at, bridge, 70, 0.8, -12);
    pulse(at, bridgeHarm, bridgeRoot, 16, 78);
    for (int b = 0; b < 8; ++b) Block(hn, at + b * bar, kQuarter, K(bridgeHarm[2 * b]), 84);
    at += 8 * bar;
    // The theme once more, and the close.
    Seq(vln, at - kQuarter, "Eb5e D5e", 84);
    Seq(vln, at, theme, 90, 0.9);
    Seq(cl, at, theme, 66, 0.9, -12);
    pulse(at, themeHarm, themeRoot, 16, 64);
    at += 8 * bar;
    Seq(vln, at, "G5e Bb5e A5e G5e F#5e A5e D5e F#5e G5q D5q Bb4q G4q [D4A4F#5]h [D4Bb4G5]h", 100, 0.7);
    Seq(hn, at, "rw [D3A3]h [G3D4]h", 90);
    Seq(low, at, "G2q G2q G2q G2q D2h G2h", 96, 0.8);
    Seq(fl, at, "rw F#5h G5h", 84);
    return s;
}

// The minute waltz: its circling figure, the running theme over a waltz
// bass, a singing middle part, and the runs again.
Song MakeMinuteWaltz() {
    Song s = NewSong("Minute Waltz", 200, 3, 4);
    AddTrack(s, "Right hand", 0, gm::Piano, 100, 60, 40);
    AddTrack(s, "Left hand", 0, gm::Piano, 100, 60, 40);
    Track& rh = s.tracks[0];
    Track& lh = s.tracks[1];
    const uint32_t bar = 3 * kQuarter;
    // The four-note cell runs across the three beats of the bar.
    auto circle = [&](uint32_t at, int bars, const Keys& cell, int vel) {
        // Six eighths to a bar against a cell of four notes, so the cell shifts against the beat
        // and fits again after two bars, or three cells. The accent on every sixth note marks the
        // bar line: for "G4 Ab4 C5 Bb4" it falls on G4 in the first bar and on C5 in the second.
        // The cell must not be empty, as its size is the divisor.
        for (int i = 0; i < bars * 6; ++i)
            AddNote(rh, at + i * kEighth, kEighth - 20, cell[i % cell.size()],
                    vel + (i % 6 == 0 ? 10 : 0));
    };
    // One bar of left hand: the bass note on the first beat, then the same chord on the second and
    // third, each softer than the note before.
    auto waltz = [&](uint32_t at, const char* bass, const char* chord, int vel) {
        AddNote(lh, at, kQuarter, KeyOf(bass), vel + 6);
        Block(lh, at + kQuarter, kQuarter - 40, K(chord), vel - 10);
        Block(lh, at + 2 * kQuarter, kQuarter - 40, K(chord), vel - 14);
    };
    uint32_t at = 0;
    // The figure turns for four bars with no left hand under it, so the waltz rhythm is first
    // heard when the theme begins.
    circle(at, 4, K("G4 Ab4 C5 Bb4"), 70);
    at += 4 * bar;
    // Two bars of music: a cell for the right hand to circle and one bass note with its chord,
    // played in both bars. Two bars are just enough for a four-note cell to come round complete.
    struct Phrase {
        const char* cell;
        const char* bass;
        const char* chord;
    };
    const Phrase theme[8] = {
        {"Ab4 C5 Eb5 Db5", "Db3", "Ab3 Db4 F4"}, {"F5 Eb5 Db5 C5", "Ab2", "Ab3 Db4 F4"},
        {"Bb4 Db5 F5 Eb5", "Eb3", "G3 Db4 Eb4"}, {"G5 F5 Eb5 Db5", "Ab2", "G3 C4 Eb4"},
        {"C5 Eb5 Ab5 G5", "Ab2", "Gb3 C4 Eb4"},  {"Gb5 F5 Eb5 C5", "Ab2", "Gb3 C4 Eb4"},
        {"Db5 F5 Ab5 F5", "Db3", "Ab3 Db4 F4"},  {"Eb5 Db5 C5 Ab4", "Ab2", "Ab3 Db4 F4"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (int p = 0; p < 8; ++p) {
            circle(at, 2, K(theme[p].cell), pass == 0 ? 70 : 76);
            for (int b = 0; b < 2; ++b) waltz(at + b * bar, theme[p].bass, theme[p].chord, 62);
            at += 2 * bar;
        }
    }
    // The singing middle: long notes over a gentler bass.
    const char* middle =
        "C5h Db5q Eb5h. F5h Eb5q Db5h. C5h Db5q Eb5h Ab5q G5h F5q Eb5h. "
        "Db5h Eb5q F5h. Gb5h F5q Eb5h. Db5h C5q Bb4h Db5q C5h Bb4q Ab4h. ";
    Seq(rh, at, middle, 74, 0.98);
    const char* mbass[16] = {"Ab2", "Ab2", "Ab2", "Ab2", "Ab2", "Eb3", "Ab2", "Ab2",
                             "Db3", "Db3", "Eb3", "Eb3", "Ab2", "Eb3", "Ab2", "Ab2"};
    const char* mchord[16] = {"Ab3 C4 Eb4", "Ab3 C4 Eb4", "Ab3 Db4 F4", "Ab3 C4 Eb4",
                              "Ab3 C4 Eb4", "G3 Db4 Eb4", "Ab3 C4 Eb4", "Ab3 C4 Eb4",
                              "Ab3 Db4 F4", "Ab3 Db4 F4", "Gb3 C4 Eb4", "G3 Db4 Eb4",
                              "Ab3 C4 Eb4", "G3 Db4 Eb4", "Ab3 C4 Eb4", "Ab3 C4 Eb4"};
    for (int b = 0; b < 16; ++b) waltz(at + b * bar, mbass[b], mchord[b], 52);
    at += 16 * bar;
    // Two bars of the opening figure, again without the left hand, lead back to the theme, which
    // is now played once and not twice.
    circle(at, 2, K("G4 Ab4 C5 Bb4"), 70);
    at += 2 * bar;
    for (int p = 0; p < 8; ++p) {
        circle(at, 2, K(theme[p].cell), 74);
        for (int b = 0; b < 2; ++b) waltz(at + b * bar, theme[p].bass, theme[p].chord, 62);
        at += 2 * bar;
    }
    // A run up and the last chords.
    Seq(rh, at, "Db5e Eb5e F5e Gb5e Ab5e Bb5e C6e Db6e Eb6e F6e Ab6e Db7e", 80, 0.9);
    Seq(lh, at, "Db3q [Ab3Db4F4]q [Ab3Db4F4]q Ab2q [Gb3C4Eb4]q [Gb3C4Eb4]q", 66);
    at += 2 * bar;
    Seq(rh, at, "[Db5F5Ab5Db6]q rq [Db4F4Ab4Db5]q", 86);
    Seq(lh, at, "[Db2Db3]q rq [Db2Db3]q", 84);
    return s;
}

// The nutcracker's march: the brass call, the strings' falling answer, a
// legato middle part, and the call again.
Song MakeNutcracker() {
    Song s = NewSong("March from The Nutcracker", 112);
    AddTrack(s, "Brass", 0, gm::Trumpet, 96, 56, 50);
    AddTrack(s, "Horns", 1, gm::Horn, 88, 80, 50);
    AddTrack(s, "Strings", 2, gm::Strings, 100, 44, 50);
    AddTrack(s, "Flute", 3, gm::Flute, 84, 36, 50);
    AddTrack(s, "Bass", 4, gm::Pizzicato, 100, 64, 40);
    // Channel 9, counted from 0, is the percussion channel of General MIDI. There the key number
    // and not the program chooses the instrument, which is why the notes below use gm::Triangle as
    // their key.
    AddTrack(s, "Triangle", 9, 0, 70, 80, 30);
    Track& br = s.tracks[0];
    Track& hn = s.tracks[1];
    Track& st = s.tracks[2];
    Track& fl = s.tracks[3];
    Track& bass = s.tracks[4];
    Track& tri = s.tracks[5];
    const uint32_t bar = kWhole;
    // One bar of accompaniment: the bass plays the root on the first beat and the fifth on the
    // third, and the horns put the chord on the second and fourth. All the notes are half a beat
    // long, for a crisp step.
    auto march = [&](uint32_t at, const char* root, const char* fifth, const char* chord, int vel) {
        AddNote(bass, at, kQuarter / 2, KeyOf(root), vel);
        AddNote(bass, at + kHalf, kQuarter / 2, KeyOf(fifth), vel - 8);
        Block(hn, at + kQuarter, kQuarter / 2, K(chord), vel - 20);
        Block(hn, at + 3 * kQuarter, kQuarter / 2, K(chord), vel - 24);
    };
    // The call on G and its answer, then on D and its answer.
    const std::string call = "G4e.' G4s' G4e' G4e' B4q' G4q' D5h G5h ";
    const std::string answer =
        "D6s C6s B5s A5s G5s F#5s E5s D5s C5s B4s A4s G4s F#4s E4s D4s C4s B3q' G3q' rh ";
    const std::string call2 = "A4e.' A4s' A4e' A4e' C5q' A4q' D5h F#5h ";
    const std::string answer2 =
        "A5s G5s F#5s E5s D5s C5s B4s A4s G4s F#4s E4s D4s C4s B3s A3s G3s F#3q' D3q' rh ";
    const std::string last =
        "G4e.' G4s' G4e' G4e' B4q' D5q' G5q. F#5e E5q D5q C5q B4q A4q' D4q' [G4B4D5G5]q' rh ";
    uint32_t at = 0;
    // Plays the whole march section at at and then moves at on, so consecutive calls follow each
    // other. All the velocities derive from vel, and the triangle, at vel - 30, is the quietest,
    // so a call must stay well above 30.
    auto section = [&](int vel) {
        Seq(br, at, call, static_cast<uint8_t>(vel));
        // The strings come in one bar after the brass, while the call is still on its two closing
        // half notes, and finish just as the second call begins at bar 3.
        Seq(st, at + bar, answer, static_cast<uint8_t>(vel - 6), 0.6);
        Seq(br, at + 3 * bar, call2, static_cast<uint8_t>(vel));
        Seq(st, at + 4 * bar, answer2, static_cast<uint8_t>(vel - 6), 0.6);
        Seq(br, at + 6 * bar, last, static_cast<uint8_t>(vel));
        // The flute doubles the brass in the last phrase only, an octave higher and softer.
        Seq(fl, at + 6 * bar, last, static_cast<uint8_t>(vel - 16), 0.6, 12);
        // The three tables have one entry for each of the nine bars of accompaniment, read
        // together by the loop below.
        const char* roots[9] = {"G2", "G2", "G2", "D2", "D2", "D2", "G2", "C3", "G2"};
        const char* fifths[9] = {"D3", "D3", "D3", "A2", "A2", "A2", "D3", "G2", "D3"};
        const char* chords[9] = {"G3 B3 D4",  "G3 B3 D4", "G3 B3 D4", "F#3 A3 D4", "F#3 A3 D4",
                                 "F#3 A3 C4", "G3 B3 D4", "A3 C4 D4", "G3 B3 D4"};
        for (int b = 0; b < 9; ++b) {
            march(at + b * bar, roots[b], fifths[b], chords[b], vel);
            AddNote(tri, at + b * bar, kEighth, gm::Triangle, vel - 30);
        }
        at += 9 * bar;
    };
    section(88);
    section(96);
    // The middle: a legato line in E minor over held chords.
    const char* middle =
        "E5q F#5q G5h F#5q E5q D5h C5q D5q E5q C5q B4w "
        "E5q F#5q G5h A5q G5q F#5h E5q D5q C5q A4q B4w ";
    Seq(st, at, middle, 80, 0.98);
    // The flute waits three bars and adds a single B5 over the last bar, where the strings come to
    // rest on B4.
    Seq(fl, at + 4 * bar, "rw rw rw B5w", 70);
    const char* mids[8] = {"E3 G3 B3", "B2 F#3 B3", "A2 E3 A3", "B2 D#3 F#3",
                           "E3 G3 B3", "D3 F#3 A3", "A2 E3 A3", "B2 D#3 F#3"};
    for (int b = 0; b < 8; ++b) {
        // The horns hold each chord for nearly the whole bar, ending 60 ticks early so that the
        // next one is struck afresh.
        Block(hn, at + b * bar, kWhole - 60, K(mids[b]), 66);
        // The bass takes its notes from the chord itself, an octave lower: the first name on beat
        // one and the second on beat three. "E3 G3 B3" gives E2 and G2, so the order of the names
        // in mids matters.
        AddNote(bass, at + b * bar, kQuarter / 2, K(mids[b])[0] - 12, 80);
        AddNote(bass, at + b * bar + kHalf, kQuarter / 2, K(mids[b])[1] - 12, 74);
    }
    at += 8 * bar;
    // The march returns once more at the highest of its three levels, 88, 96 and now 100.
    section(100);
    return s;
}

}  // namespace snd
