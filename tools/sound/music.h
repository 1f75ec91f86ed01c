// Writing notes down: a small text notation for melodies and chords, and
// the helpers the arrangements and the composer share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "smf.h"

namespace snd {

// Note lengths in ticks.
constexpr uint32_t kWhole = 4 * kPpq, kHalf = 2 * kPpq, kQuarter = kPpq, kEighth = kPpq / 2,
                   kSixteenth = kPpq / 4;

// "C4" is 60; sharps '#', flats 'b'.
int32_t KeyOf(const std::string& name);

// Appends a line of notes from tick at and returns the tick after it.
// Tokens, separated by blanks: a pitch ("E5", "F#4", "Bb3"), a chord in
// brackets ("[C4E4G4]") or a rest "r", then a length: w h q e s t (whole to
// thirty-second), '.' dotted, '3' triplet, '~' joining lengths ("h~e").
// A trailing '!' accents the note, '?' softens it, '\'' plays it short.
uint32_t Seq(Track& track, uint32_t at, const std::string& text, uint8_t velocity = 84,
             double legato = 0.95, int32_t transpose = 0);

void AddNote(Track& track, uint32_t at, uint32_t length, int32_t key, int32_t velocity);

// A song whose tracks share one tempo; the builder's notes are tidied so that
// a key never starts again in its channel before it has ended.
Song NewSong(const std::string& title, double bpm, uint8_t beatsPerBar = 4, uint8_t beatUnit = 4);
Track& AddTrack(Song& song, const std::string& name, uint8_t channel, uint8_t program,
                uint8_t volume = 100, uint8_t pan = 64, uint8_t reverb = 40);
void SetTempo(Song& song, uint32_t at, double bpm);
void Tidy(Song& song);
// Copies the notes of [from, to) of every track to start at at.
void CopySection(Song& song, uint32_t from, uint32_t to, uint32_t at);
double SongSeconds(const Song& song);

// General MIDI programs (0-based) and drum keys used here.
namespace gm {
constexpr uint8_t Piano = 0, BrightPiano = 1, EPiano = 4, Harpsichord = 6, Celesta = 8, Glockenspiel = 9,
                  MusicBox = 10, Vibraphone = 11, Marimba = 12, Organ = 19, NylonGuitar = 24,
                  SteelGuitar = 25, AcousticBass = 32, FingerBass = 33, Violin = 40, Viola = 41,
                  Cello = 42, Contrabass = 43, Tremolo = 44, Pizzicato = 45, Harp = 46, Timpani = 47,
                  Strings = 48, SlowStrings = 49, Choir = 52, Trumpet = 56, Trombone = 57, Tuba = 58,
                  Horn = 60, Brass = 61, Oboe = 68, Bassoon = 70, Clarinet = 71, Piccolo = 72,
                  Flute = 73, Recorder = 74, PanFlute = 75, WarmPad = 89, Kalimba = 108;
constexpr int32_t Kick = 36, SideStick = 37, Snare = 38, Clap = 39, ClosedHat = 42, PedalHat = 44,
                  OpenHat = 46, Crash = 49, Ride = 51, Tambourine = 54, Shaker = 70, Triangle = 81,
                  Cabasa = 69;
}  // namespace gm

}  // namespace snd
