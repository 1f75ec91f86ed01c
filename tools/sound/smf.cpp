/*
 * Converts a Song to the bytes of a MIDI file and back, and turns ticks into seconds. WriteSmf
 * builds a list of events for each track, sorts it, and lets Chunk encode the gaps between them; a
 * first track carries the title, time signature and tempos. ReadSmf checks bounds as it walks the
 * chunks and pairs note-ons with note-offs to recover the lengths. Both sides use the resolution
 * kPpq, and a file with another one is refused.
 */
#include "smf.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

namespace snd {

namespace {

// Writes seven bits per byte, highest first, with the top bit set on all but the last byte: 480
// becomes 83 60 in hex. The groups come out lowest first, hence the reversal through tmp; five of
// them hold 32 bits.
void PutVar(std::vector<uint8_t>& b, uint32_t v) {
    uint8_t tmp[5];
    int n = 0;
    tmp[n++] = v & 0x7F;
    while ((v >>= 7) != 0) tmp[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
    while (n > 0) b.push_back(tmp[--n]);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}

// One event still at its absolute tick. The bytes include the status byte, so the written tracks
// don't rely on running status.
struct Event {
    uint32_t at;
    int order;  // at one tick: offs, then controls, then ons
    std::vector<uint8_t> bytes;
};

// The events must already be sorted by tick, because the unsigned difference to the previous one
// would wrap. The end-of-track event follows directly after the last event, and the stored length
// covers the body without the tag and the length itself.
std::vector<uint8_t> Chunk(const char* tag, const std::vector<Event>& events) {
    std::vector<uint8_t> body;
    uint32_t now = 0;
    for (const Event& e : events) {
        PutVar(body, e.at - now);
        now = e.at;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    PutVar(body, 0);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> out(tag, tag + 4);
    Put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Order 1 puts these events ahead of notes that start at the same tick.
Event Meta(uint32_t at, uint8_t type, const std::vector<uint8_t>& data) {
    Event e{at, 1, {0xFF, type}};
    PutVar(e.bytes, static_cast<uint32_t>(data.size()));
    e.bytes.insert(e.bytes.end(), data.begin(), data.end());
    return e;
}

Event Text(uint8_t type, const std::string& s) {
    return Meta(0, type, std::vector<uint8_t>(s.begin(), s.end()));
}

// The sort is stable, so events of the same tick and order stay as they were pushed; the track
// name pushed first at tick 0 stays ahead of the controls there.
void SortEvents(std::vector<Event>& ev) {
    std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
        return std::tie(a.at, a.order) < std::tie(b.at, b.order);
    });
}

}  // namespace

std::vector<uint8_t> WriteSmf(const Song& song) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    Put32(out, 6);
    Put16(out, 1);
    // The extra track is the conductor track, written first.
    Put16(out, static_cast<uint32_t>(song.tracks.size() + 1));
    Put16(out, kPpq);

    std::vector<Event> conductor = {Text(3, song.title)};
    uint8_t unitPower = 0;
    // The file stores the beat unit as a power of two: 4 gives 2 and 8 gives 3. The unit must
    // itself be a power of two to be read back unchanged.
    for (uint8_t u = song.beatUnit; u > 1; u >>= 1) ++unitPower;
    conductor.push_back(Meta(0, 0x58, {song.beatsPerBar, unitPower, 24, 8}));
    for (const Tempo& t : song.tempos) {
        const uint32_t m = t.microsPerQuarter;
        // The tempo has three bytes in the file, so its value must stay below 2^24 microseconds,
        // which means above about 3.6 bpm.
        conductor.push_back(Meta(
            t.at, 0x51,
            {static_cast<uint8_t>(m >> 16), static_cast<uint8_t>(m >> 8), static_cast<uint8_t>(m)}));
    }
    SortEvents(conductor);
    std::vector<uint8_t> chunk = Chunk("MTrk", conductor);
    out.insert(out.end(), chunk.begin(), chunk.end());

    for (const Track& tr : song.tracks) {
        const uint8_t ch = tr.channel & 0x0F;
        std::vector<Event> ev = {Text(3, tr.name)};
        auto cc = [&](uint32_t at, uint8_t n, uint8_t v) {
            ev.push_back({at, 1, {static_cast<uint8_t>(0xB0 | ch), n, v}});
        };
        cc(0, 7, tr.volume);
        cc(0, 10, tr.pan);
        cc(0, 91, tr.reverb);
        // No program is written for the drum channel, so a track there reads back with program 0.
        if (ch != 9) ev.push_back({0, 1, {static_cast<uint8_t>(0xC0 | ch), tr.program}});
        for (const Control& c : tr.controls) cc(c.at, c.number, c.value);
        for (const Note& n : tr.notes) {
            // With the off at order 0 and the on at order 2, a key that ends and starts again at
            // tick 480 is released before it is struck.
            ev.push_back({n.start, 2, {static_cast<uint8_t>(0x90 | ch), n.key, n.velocity}});
            ev.push_back({n.start + n.length, 0, {static_cast<uint8_t>(0x80 | ch), n.key, 0}});
        }
        SortEvents(ev);
        chunk = Chunk("MTrk", ev);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

// Reads the chunks in sequence and stops at the first error with a reason in error. Until the
// header is accepted out is untouched; after that a failure may leave it partly filled.
bool ReadSmf(const std::vector<uint8_t>& b, Song* out, std::string* error) {
    auto fail = [&](const std::string& why) {
        *error = why;
        return false;
    };
    // Does not check bounds: the caller makes sure that four bytes exist at p.
    auto get32 = [&](size_t p) {
        return static_cast<uint32_t>(b[p] << 24 | b[p + 1] << 16 | b[p + 2] << 8 | b[p + 3]);
    };
    if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4) != 0 || get32(4) != 6)
        return fail("no MThd header");
    const uint32_t format = b[8] << 8 | b[9], count = b[10] << 8 | b[11], ppq = b[12] << 8 | b[13];
    if (format > 1 || ppq != kPpq) return fail("unexpected format or resolution");
    *out = Song{};
    size_t pos = 14;
    for (uint32_t t = 0; t < count; ++t) {
        if (pos + 8 > b.size() || std::memcmp(&b[pos], "MTrk", 4) != 0) return fail("missing track");
        const uint32_t len = get32(pos + 4);
        size_t p = pos + 8;
        const size_t end = p + len;
        if (end > b.size()) return fail("track beyond the file");
        Track tr;
        bool haveNotes = false;
        // A key may be started again before it has ended, so each key keeps a queue of open notes.
        std::map<int, std::vector<Note>> open;  // key -> started notes
        uint32_t now = 0;
        uint8_t status = 0;
        bool ended = false;
        auto var = [&](uint32_t* v) {
            *v = 0;
            // Four bytes, or 28 bits, is the longest number accepted. Reading also stops at the
            // end of the track.
            for (int i = 0; i < 4; ++i) {
                if (p >= end) return false;
                const uint8_t c = b[p++];
                *v = (*v << 7) | (c & 0x7F);
                if (!(c & 0x80)) return true;
            }
            return false;
        };
        while (p < end && !ended) {
            uint32_t delta;
            if (!var(&delta)) return fail("bad delta time");
            now += delta;
            if (p >= end) return fail("event cut short");
            uint8_t c = b[p];
            // A byte below 0x80 is the first data byte of an event that reuses the last status, so
            // p stays where it is. Only channel statuses can be reused: a meta event resets status
            // to 0 and a sysex leaves a value of 0xF0 or above, both refused here.
            if (c & 0x80) {
                status = c;
                ++p;
            } else if (status < 0x80 || status >= 0xF0) {
                return fail("running status without a status");
            }
            if (status == 0xFF) {
                if (p >= end) return fail("meta cut short");
                const uint8_t type = b[p++];
                uint32_t n;
                if (!var(&n) || p + n > end) return fail("meta beyond the track");
                // The end flag stops the loop after this event; the payload is still skipped
                // below.
                if (type == 0x2F) ended = true;
                if (type == 0x03) tr.name.assign(reinterpret_cast<const char*>(&b[p]), n);
                if (type == 0x51 && n == 3)
                    out->tempos.push_back(
                        {now, static_cast<uint32_t>(b[p] << 16 | b[p + 1] << 8 | b[p + 2])});
                if (type == 0x58 && n == 4) {
                    out->beatsPerBar = b[p];
                    out->beatUnit = static_cast<uint8_t>(1 << b[p + 1]);
                }
                p += n;
                status = 0;
                continue;
            }
            if (status == 0xF0 || status == 0xF7) {
                uint32_t n;
                if (!var(&n) || p + n > end) return fail("sysex beyond the track");
                p += n;
                continue;
            }
            const uint8_t kind = status & 0xF0;
            // Program change and channel pressure carry one data byte, the other channel events
            // two.
            const int dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            if (p + dataBytes > end) return fail("channel event cut short");
            const uint8_t d1 = b[p], d2 = dataBytes == 2 ? b[p + 1] : 0;
            if ((d1 | d2) & 0x80) return fail("data byte above 127");
            p += dataBytes;
            // The track takes the channel of its last channel event, since Track has room for one.
            tr.channel = status & 0x0F;
            if (kind == 0x90 && d2 > 0) {
                open[d1].push_back({now, 0, d1, d2});
                haveNotes = true;
            } else if (kind == 0x80 || kind == 0x90) {
                auto it = open.find(d1);
                if (it == open.end() || it->second.empty()) return fail("note off without a note");
                Note n = it->second.front();
                it->second.erase(it->second.begin());
                n.length = now - n.start;
                tr.notes.push_back(n);
            } else if (kind == 0xC0) {
                tr.program = d1;
            } else if (kind == 0xB0) {
                // At tick 0 these three controls fill the track's own fields, where WriteSmf takes
                // them from. Later changes are kept as controls.
                if (d1 == 7 && now == 0)
                    tr.volume = d2;
                else if (d1 == 10 && now == 0)
                    tr.pan = d2;
                else if (d1 == 91 && now == 0)
                    tr.reverb = d2;
                else
                    tr.controls.push_back({now, d1, d2});
            }
        }
        if (!ended) return fail("track without an end");
        for (auto& [key, notes] : open)
            if (!notes.empty()) return fail("a note never ends");
        // The notes were stored in the order they ended, so they are put in order of start.
        std::sort(tr.notes.begin(), tr.notes.end(), [](const Note& a, const Note& c) {
            return std::tie(a.start, a.key, a.length) < std::tie(c.start, c.key, c.length);
        });
        // The first track gives its name as the title; tempos and time signature went straight
        // into out. A later track with neither notes nor a name is left out.
        if (t == 0) {
            out->title = tr.name;
        } else if (haveNotes || !tr.name.empty()) {
            out->tracks.push_back(std::move(tr));
        }
        // Goes by the chunk's stated length, so bytes after the end-of-track event are skipped.
        pos = end;
    }
    return true;
}

// Gives 0 for a song without notes; controls and tempo changes don't count.
uint32_t SongEndTick(const Song& song) {
    uint32_t end = 0;
    for (const Track& t : song.tracks)
        for (const Note& n : t.notes) end = std::max(end, n.start + n.length);
    return end;
}

// Adds up the stretches between tempo changes, which must be sorted by tick. Before the first one
// 500000 microseconds per quarter apply. With 500000 from tick 0 and 1000000 from 960, tick 1440
// lies at 1 + 1 = 2 seconds.
double TickSeconds(const Song& song, uint32_t tick) {
    double seconds = 0;
    uint32_t at = 0, tempo = 500000;
    for (const Tempo& t : song.tempos) {
        if (t.at >= tick) break;
        seconds += static_cast<double>(t.at - at) * tempo / 1e6 / kPpq;
        at = t.at;
        tempo = t.microsPerQuarter;
    }
    return seconds + static_cast<double>(tick - at) * tempo / 1e6 / kPpq;
}

}  // namespace snd
