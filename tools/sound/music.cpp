/*
 * Turns a text notation into notes on a track and keeps a song's tempos and notes in order. Seq
 * cuts the text into tokens, gets keys from KeyOf and ticks from Length, and passes the notes to
 * AddNote, which limits them to what MIDI can hold. It returns the tick after the text, so the
 * next call can continue from there. AddNote and CopySection append without sorting or checking
 * overlaps, so Tidy belongs after the notes are in place. Malformed notation throws
 * std::invalid_argument.
 */
#include "music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>

namespace snd {

// Adds the letter's semitones above C, one per accidental, and twelve per octave: "C4" is 0 + 12 *
// 5 = 60, "Bb3" is 11 - 1 + 12 * 4 = 58. The octave is a single digit, and what follows it is
// ignored. The result may pass 127 ("G#9" gives 128); AddNote drops such keys.
int32_t KeyOf(const std::string& name) {
    static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("pitch " + name);
    int32_t key = kSteps[name[0] - 'A'];
    size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) key += name[i] == '#' ? 1 : -1;
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
        throw std::invalid_argument("pitch " + name);
    return key + 12 * (name[i] - '0' + 1);
}

// Silently drops empty notes and keys outside 0 to 127, which a transposition can produce.
// Velocity is held at 1 or more because a MIDI note-on with velocity 0 means note off.
void AddNote(Track& track, uint32_t at, uint32_t length, int32_t key, int32_t velocity) {
    if (length == 0 || key < 0 || key > 127) return;
    track.notes.push_back(
        {at, length, static_cast<uint8_t>(key), static_cast<uint8_t>(std::clamp(velocity, 1, 127))});
}

namespace {

// The modifiers after the letter apply from left to right in whole ticks: "q." is 480 + 240 = 720
// and "q3" is 480 * 2 / 3 = 320.
uint32_t OneLength(const std::string& s) {
    if (s.empty()) throw std::invalid_argument("note without a length");
    static const std::map<char, uint32_t> kLengths = {{'w', kWhole},     {'h', kHalf},
                                                      {'q', kQuarter},   {'e', kEighth},
                                                      {'s', kSixteenth}, {'t', kSixteenth / 2}};
    auto it = kLengths.find(s[0]);
    if (it == kLengths.end()) throw std::invalid_argument("length " + s);
    uint32_t len = it->second;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '.')
            len += len / 2;
        else if (s[i] == '3')
            len = len * 2 / 3;
        else
            throw std::invalid_argument("length " + s);
    }
    return len;
}

// Sums the parts between tildes: "h~e" is 960 + 240 = 1200. Without a further tilde the count
// given to substr is larger than what remains, so it takes the rest. An empty part, as in "q~",
// throws in OneLength.
uint32_t Length(const std::string& s) {
    uint32_t total = 0;
    size_t start = 0;
    for (;;) {
        size_t tilde = s.find('~', start);
        total += OneLength(s.substr(start, tilde - start));
        if (tilde == std::string::npos) return total;
        start = tilde + 1;
    }
}

}  // namespace

// Works token by token: marks come off the end, pitches off the front, and what is left is the
// length. Notes are added as the tokens are read, so when a bad token throws, the track keeps
// those before it.
uint32_t Seq(Track& track, uint32_t at, const std::string& text, uint8_t velocity, double legato,
             int32_t transpose) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        std::string tok = text.substr(i, j - i);
        i = j;
        int32_t vel = velocity;
        double hold = legato;
        // The marks must go before the length is parsed, which would reject them. They add up:
        // "!!" on a velocity of 84 gives 116.
        while (!tok.empty() && (tok.back() == '!' || tok.back() == '?' || tok.back() == '\'')) {
            if (tok.back() == '!') vel += 16;
            if (tok.back() == '?') vel -= 16;
            if (tok.back() == '\'') hold = 0.5;
            tok.pop_back();
        }
        std::vector<int32_t> keys;
        size_t p = 0;
        // A rest leaves keys empty, so it adds no note and just moves the time on.
        if (tok[0] == 'r') {
            p = 1;
        } else if (tok[0] == '[') {
            const size_t close = tok.find(']');
            if (close == std::string::npos) throw std::invalid_argument("chord " + tok);
            const std::string inner = tok.substr(1, close - 1);
            size_t k = 0;
            // Each pitch runs from its letter through its accidentals to one digit, so "C4Eb4"
            // splits into "C4" and "Eb4". If the last digit is absent, substr stops at the end of
            // the text and KeyOf throws.
            while (k < inner.size()) {
                size_t e = k + 1;
                while (e < inner.size() && (inner[e] == '#' || inner[e] == 'b')) ++e;
                ++e;  // the octave digit
                keys.push_back(KeyOf(inner.substr(k, e - k)));
                k = e;
            }
            p = close + 1;
        } else {
            // For "Bb3q" e ends at 3, leaving "q" as the length. A token too short for a pitch
            // throws in KeyOf before p is used.
            size_t e = 1;
            while (e < tok.size() && (tok[e] == '#' || tok[e] == 'b')) ++e;
            ++e;
            keys.push_back(KeyOf(tok.substr(0, e)));
            p = e;
        }
        const uint32_t len = Length(tok.substr(p));
        // The note sounds for a part of its length while the time advances by all of it: "q'"
        // sounds for 240 ticks of 480. One tick is the least, since AddNote drops a length of 0.
        const uint32_t sounding = std::max<uint32_t>(1, static_cast<uint32_t>(len * hold));
        for (int32_t k : keys) AddNote(track, at, sounding, k + transpose, vel);
        at += len;
    }
    return at;
}

Song NewSong(const std::string& title, double bpm, uint8_t beatsPerBar, uint8_t beatUnit) {
    Song s;
    s.title = title;
    s.beatsPerBar = beatsPerBar;
    s.beatUnit = beatUnit;
    SetTempo(s, 0, bpm);
    return s;
}

// The reference points into song.tracks, so adding another track may invalidate it. Finish with
// one track before adding the next, or look it up again.
Track& AddTrack(Song& song, const std::string& name, uint8_t channel, uint8_t program, uint8_t volume,
                uint8_t pan, uint8_t reverb) {
    Track t;
    t.name = name;
    t.channel = channel;
    t.program = program;
    t.volume = volume;
    t.pan = pan;
    t.reverb = reverb;
    song.tracks.push_back(t);
    return song.tracks.back();
}

// Stores the tempo as microseconds per quarter note, 120 bpm being 500000, whatever the song's
// beat unit; bpm must be above zero. A tempo already at this tick is replaced, and the list stays
// sorted because TickSeconds stops at the first later entry.
void SetTempo(Song& song, uint32_t at, double bpm) {
    const uint32_t micros = static_cast<uint32_t>(std::lround(60e6 / bpm));
    std::erase_if(song.tempos, [&](const Tempo& t) { return t.at == at; });
    song.tempos.push_back({at, micros});
    std::sort(song.tempos.begin(), song.tempos.end(),
              [](const Tempo& a, const Tempo& b) { return a.at < b.at; });
}

void Tidy(Song& song) {
    // Tracks that share a channel are tidied together.
    std::map<int, std::vector<Note*>> byChannel;
    // The map holds pointers into the tracks' note vectors, so nothing may be added or erased
    // until the loop over the channels is done. Unwanted notes are therefore just marked with
    // length 0.
    for (Track& t : song.tracks)
        for (Note& n : t.notes) byChannel[t.channel].push_back(&n);
    for (auto& [ch, notes] : byChannel) {
        std::sort(notes.begin(), notes.end(), [](const Note* a, const Note* b) {
            return a->start != b->start ? a->start < b->start : a->key < b->key;
        });
        std::map<int, Note*> last;
        for (Note* n : notes) {
            auto it = last.find(n->key);
            if (it != last.end()) {
                Note* prev = it->second;
                // Two notes of a key at one tick become one with the longer length. Otherwise an
                // earlier note is cut where the next begins: one from 0 to 480 ends at 240 if the
                // key starts again there.
                if (prev->start == n->start) {
                    n->length = std::max(n->length, prev->length);
                    prev->length = 0;  // a doubled note: keep one
                } else if (prev->start + prev->length > n->start) {
                    prev->length = n->start - prev->start;
                }
            }
            last[n->key] = n;
        }
    }
    for (Track& t : song.tracks) {
        // Removes the notes marked above and puts each track in order of start and key.
        std::erase_if(t.notes, [](const Note& n) { return n.length == 0; });
        std::sort(t.notes.begin(), t.notes.end(), [](const Note& a, const Note& b) {
            return a.start != b.start ? a.start < b.start : a.key < b.key;
        });
    }
}

void CopySection(Song& song, uint32_t from, uint32_t to, uint32_t at) {
    for (Track& t : song.tracks) {
        // The copies are gathered apart: inserting while looping over t.notes would invalidate the
        // loop. A note is chosen by its start and keeps its full length, even past to. Controls
        // and tempos are not copied.
        std::vector<Note> copies;
        for (const Note& n : t.notes)
            if (n.start >= from && n.start < to) {
                Note c = n;
                c.start = n.start - from + at;
                copies.push_back(c);
            }
        t.notes.insert(t.notes.end(), copies.begin(), copies.end());
    }
}

double SongSeconds(const Song& song) { return TickSeconds(song, SongEndTick(song)); }

}  // namespace snd
