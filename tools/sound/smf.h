// Standard MIDI Files: a song of tracks of notes on General MIDI
// instruments, written as a type-1 file and read back into its notes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snd {

constexpr int32_t kPpq = 480;  // ticks per quarter note

struct Note {
    uint32_t start = 0;  // ticks
    uint32_t length = 0;
    uint8_t key = 60;
    uint8_t velocity = 90;
    bool operator==(const Note&) const = default;
};

struct Control {
    uint32_t at = 0;
    uint8_t number = 0;
    uint8_t value = 0;
    bool operator==(const Control&) const = default;
};

struct Track {
    std::string name;
    uint8_t channel = 0;  // 9 is the drum channel
    uint8_t program = 0;  // General MIDI, 0-based
    uint8_t volume = 100;
    uint8_t pan = 64;
    uint8_t reverb = 40;
    std::vector<Note> notes;
    std::vector<Control> controls;  // beyond volume, pan and reverb
};

struct Tempo {
    uint32_t at = 0;
    uint32_t microsPerQuarter = 500000;
    bool operator==(const Tempo&) const = default;
};

struct Song {
    std::string title;
    uint8_t beatsPerBar = 4;
    uint8_t beatUnit = 4;  // 4: quarter notes, 8: eighths
    std::vector<Tempo> tempos;
    std::vector<Track> tracks;
};

std::vector<uint8_t> WriteSmf(const Song& song);
// Reads a file back into tracks of notes (programs, names and the tempo
// map); false with a reason when it is not a well-formed file.
bool ReadSmf(const std::vector<uint8_t>& bytes, Song* out, std::string* error);

// The end of the last note, in ticks, and that moment in seconds.
uint32_t SongEndTick(const Song& song);
double TickSeconds(const Song& song, uint32_t tick);

}  // namespace snd
