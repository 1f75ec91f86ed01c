/*
 * Turns game messages into checked text frames and back. On the way out a writer builds a body
 * through Put, tag first, and LxdWire_Frame wraps it in markers and a check sum. On the way in
 * LxdWire_Append gathers what a read gave, LxdWire_FindFrame tells how long the first whole frame
 * is, LxdWire_TakeFrame lifts it out, and LxdWire_CheckFrame yields the type and payload for the
 * matching reader. Writers and readers share no state but must agree on field order and blanks, so
 * a change to one format needs the same change on the other side.
 */
#include "lxdsrc/lxdwire.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Indexed by message type: LxdWire_CheckFrame gives the matching index back as the type and the
// writers pick their tag with the same constants, so the order must stay that of those constants.
const char* const gLxdLinkComStr[kLxdMessageTypes] = {"Lxd_OK", "Lxd_ER", "Lxd_SG", "Lxd_SA", "Lxd_GS",
                                                      "Lxd_GU", "Lxd_PI", "Lxd_CM", "Lxd_EG", "Lxd_EC"};

namespace {

// One character a square, 15 by 15, which agrees with the 0 to 14 that LxdWire_ReadUpdate allows
// for a laid tile.
constexpr int32_t kBoardChars = 225;
constexpr int32_t kBagChars = 100;
constexpr int32_t kRackChars = 7;
// Levels run from 0 to 16; the readers refuse a 17.
constexpr int32_t kLevels = 17;
// The longest word an update carries (the history record's text).
constexpr size_t kWordMax = 148;

// '?' counts as a tile in racks and bags but is refused on the board and among laid letters, which
// have tests of their own.
bool IsTile(char c) { return (c >= 'a' && c <= 'z') || c == '?'; }
bool IsRackChar(char c) { return IsTile(c) || c == '-'; }

// A cursor over a payload. The numbers read as "%d" reads them: blanks
// before them are skipped, then an optional minus and digits; a number with
// more digits than any field holds does not read.
struct Reader {
    const char* p;

    // On success the cursor stands right behind the number. On failure nothing is stored and the
    // cursor has at most moved past leading blanks.
    bool Int(int64_t lo, int64_t hi, int64_t* value) {
        while (*p == ' ') ++p;
        // A second cursor, so that a number outside its range is not consumed.
        const char* s = p;
        bool negative = false;
        if (*s == '-') {
            negative = true;
            ++s;
        }
        if (*s < '0' || *s > '9') return false;
        int64_t v = 0;
        int digits = 0;
        for (; *s >= '0' && *s <= '9'; ++s) {
            // Eleven digits stay far below the int64_t limit, so v cannot overflow. Leading zeros
            // count as well: 000000000001 has twelve digits and is refused.
            if (++digits > 11) return false;
            v = v * 10 + (*s - '0');
        }
        if (negative) v = -v;
        if (v < lo || v > hi) return false;
        p = s;
        *value = v;
        return true;
    }
    // lo and hi must themselves fit int32_t, since the cast back is made without another check.
    bool Int32(int64_t lo, int64_t hi, int32_t* value) {
        int64_t v = 0;
        if (!Int(lo, hi, &v)) return false;
        *value = static_cast<int32_t>(v);
        return true;
    }
    // Takes exactly one blank. A number skips further blanks by itself, but Word does not and
    // would read an empty word there.
    bool Blank() {
        if (*p != ' ') return false;
        ++p;
        return true;
    }
    // The characters up to the next blank or the end, at most max of them.
    bool Word(char* out, size_t max) {
        size_t n = 0;
        while (p[n] != '\0' && p[n] != ' ') ++n;
        // A word that is too long fails whole instead of being cut, with the cursor still in front
        // of it. An empty word succeeds, so callers that need text test for it. out must hold max
        // + 1 characters.
        if (n > max) return false;
        std::memcpy(out, p, n);
        out[n] = '\0';
        p += n;
        return true;
    }
};

// A rack of exactly seven slots, whose tiles number numTiles.
bool ReadRack(Reader& r, char* tiles, int32_t numTiles) {
    char rack[16];
    if (!r.Word(rack, kRackChars) || std::strlen(rack) != static_cast<size_t>(kRackChars)) return false;
    int32_t count = 0;
    for (int32_t i = 0; i < kRackChars; ++i) {
        if (!IsRackChar(rack[i])) return false;
        if (rack[i] != '-') ++count;
    }
    // The rack abc-de- goes with a count of 5 and no other, so the rack and the number sent ahead
    // of it cannot disagree.
    if (count != numTiles) return false;
    // Copies the NUL too, so tiles must hold 8 characters.
    std::memcpy(tiles, rack, kRackChars + 1);
    return true;
}

// Reverses LxdWire_NameOut, except that an underscore which was in the name from the start also
// comes back as a blank. name must hold kLxdNameMax + 1 characters.
void NameIn(const char* wire, char* name) {
    size_t i = 0;
    for (; wire[i] != '\0' && i < static_cast<size_t>(kLxdNameMax); ++i)
        name[i] = wire[i] == '_' ? ' ' : wire[i];
    name[i] = '\0';
}

// Appends to body at *used; false when it no longer fits.
bool Put(char* body, int32_t* used, const char* format, ...) __attribute__((format(printf, 3, 4)));
bool Put(char* body, int32_t* used, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // One more than the body limit because vsnprintf counts the NUL as well: with *used at
    // kLxdMaxBody - 3 the room is 4, enough for three more characters.
    const int32_t room = kLxdMaxBody + 1 - *used;
    const int n = room > 0 ? std::vsnprintf(body + *used, static_cast<size_t>(room), format, args) : -1;
    va_end(args);
    // A piece that was cut leaves *used as it was. The writers chain their pieces through ok, so
    // nothing is added after a failed one.
    if (n < 0 || n >= room) return false;
    *used += n;
    return true;
}

// A written body holds at least its tag, so 0 is free to mean that it did not fit.
int32_t Finish(bool ok, int32_t used) { return ok ? used : 0; }

}  // namespace

// ---- Frames

uint16_t LxdWire_CheckSum(const char* body, size_t length) {
    // Unsigned arithmetic wraps in a defined way. A byte 0xff counts as -1: alone it gives ffff,
    // and together with an 'A' (65) it gives 0040.
    uint32_t sum = 0;
    for (size_t i = 0; i < length; ++i)
        sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(body[i])));
    return static_cast<uint16_t>(sum);
}

void LxdWire_CheckSumText(const char* body, size_t length, char text[5]) {
    std::snprintf(text, 5, "%04x", static_cast<unsigned>(LxdWire_CheckSum(body, length)));
}

bool LxdWire_HoldsMarker(const char* text) {
    return std::strstr(text, kLxdStartMarker) != nullptr || std::strstr(text, kLxdEndMarker) != nullptr;
}

int32_t LxdWire_Frame(const char* body, char* frame) {
    const size_t n = std::strlen(body);
    // Keeps the snprintf below from cutting the frame, which would lose the end marker while the
    // returned length still counted it.
    if (n > static_cast<size_t>(kLxdMaxBody)) return 0;
    char sum[5];
    LxdWire_CheckSumText(body, n, sum);
    std::snprintf(frame, kLxdMaxFrame + 1, "%s%s%s%s", kLxdStartMarker, sum, body, kLxdEndMarker);
    // 16 is the 6 of the start marker, the 4 check sum digits and the 6 of the end marker; a body
    // of 20 characters makes a frame of 36.
    return static_cast<int32_t>(n) + 16;
}

int32_t LxdWire_Append(char* buffer, int32_t* length, const char* data, int32_t count) {
    const int32_t room = kLxdComBufferSize - *length;
    int32_t take = count < room ? count : room;
    // A negative count appends nothing; unclamped it would become a huge size_t below.
    if (take < 0) take = 0;
    const void* nul = std::memchr(data, '\0', static_cast<size_t>(take));
    // LxdWire_FindFrame searches the buffer as a C string, so a NUL inside it would hide whatever
    // is appended later.
    if (nul != nullptr) take = static_cast<int32_t>(static_cast<const char*>(nul) - data);
    std::memcpy(buffer + *length, data, static_cast<size_t>(take));
    *length += take;
    buffer[*length] = '\0';
    return *length;
}

int32_t LxdWire_FindFrame(char* buffer, int32_t* length, int32_t* junk) {
    *junk = 0;
    if (*length <= 0) return 0;
    buffer[*length] = '\0';
    char* start = std::strstr(buffer, kLxdStartMarker);
    if (start == nullptr) {
        // Fewer characters may still be the beginning of a start marker.
        if (*length >= kLxdMarkerLength) {
            *length = 0;
            buffer[0] = '\0';
            *junk = 1;
        }
        return 0;
    }
    // The returned length is counted from index 0, so the frame has to begin there. The move takes
    // the terminating NUL along.
    if (start != buffer) {
        const int32_t drop = static_cast<int32_t>(start - buffer);
        std::memmove(buffer, start, static_cast<size_t>(*length - drop + 1));
        *length -= drop;
    }
    const char* end = std::strstr(buffer, kLxdEndMarker);
    if (end != nullptr) return static_cast<int32_t>(end - buffer) + kLxdMarkerLength;
    // A full buffer that has not ended a frame never will: nothing more could
    // be read behind it.
    if (*length >= kLxdComBufferSize) {
        *length = 0;
        buffer[0] = '\0';
        *junk = 1;
    }
    return 0;
}

void LxdWire_TakeFrame(char* buffer, int32_t* length, int32_t frameLength, char* frame) {
    // The clamps keep both copies inside the used part, whatever length the caller passes. What
    // lies behind the frame stays in the buffer and may already hold the next one.
    if (frameLength > *length) frameLength = *length;
    if (frameLength < 0) frameLength = 0;
    std::memcpy(frame, buffer, static_cast<size_t>(frameLength));
    frame[frameLength] = '\0';
    std::memmove(buffer, buffer + frameLength, static_cast<size_t>(*length - frameLength + 1));
    *length -= frameLength;
}

int32_t LxdWire_CheckFrame(char* frame, int32_t frameLength, int32_t* type, char** payload) {
    *type = kMessageNone;
    *payload = nullptr;
    // Below 16 there is no room for the markers and the check sum, and the body length would come
    // out negative.
    if (frameLength < 16) return kLxdComShortFrame;
    char* body = frame + 10;
    const int32_t bodyLength = frameLength - 16;
    char sum[5];
    LxdWire_CheckSumText(body, static_cast<size_t>(bodyLength), sum);
    // The digits are compared as text, so upper-case ones do not match. This test comes before the
    // tag's, so a damaged tag is reported as a bad check sum.
    if (std::memcmp(sum, frame + 6, 4) != 0) return kLxdComBadCheckSum;
    if (bodyLength < kLxdTagLength) return kLxdComBadTag;
    int32_t index = -1;
    for (int32_t i = 0; i < kLxdMessageTypes && index < 0; ++i)
        if (std::memcmp(body, gLxdLinkComStr[i], kLxdTagLength) == 0) index = i;
    if (index < 0) return kLxdComBadTag;
    // Overwrites the first character of the end marker, so the payload ends where the body does.
    // It must follow the check sum test and leaves the frame unfit for a second check.
    frame[frameLength - kLxdMarkerLength] = '\0';
    *type = index;
    *payload = body + kLxdTagLength;
    return kLxdComOk;
}

// ---- Writers

void LxdWire_NameOut(const char* name, char* out) {
    // Blanks separate the fields on the wire, so a name that kept its own would be read as several
    // words. A name is cut after kLxdNameMax characters.
    size_t i = 0;
    for (; name[i] != '\0' && i < static_cast<size_t>(kLxdNameMax); ++i)
        out[i] = name[i] == ' ' ? '_' : name[i];
    out[i] = '\0';
}

int32_t LxdWire_WriteError(char* body, int32_t code) {
    int32_t used = 0;
    // Code 10 gives the tag and " 10". The leading blank belongs to the payload, and the reader's
    // number skips it.
    const bool ok = Put(body, &used, "%s %d", gLxdLinkComStr[kMessageError], static_cast<int>(code));
    return Finish(ok, used);
}

int32_t LxdWire_WriteStart(char* body, const LxdWireStart& start) {
    int32_t used = 0;
    // Four players with the receiver in seat 2 give the payload " 4 2 ttfft". LxdWire_ReadStart
    // counts its three blanks to find the flags, so the blank after the tag must stay.
    const bool ok = Put(body, &used, "%s %d %d %.5s", gLxdLinkComStr[kMessageStartGame],
                        static_cast<int>(start.numPlayers), static_cast<int>(start.seat), start.flags);
    return Finish(ok, used);
}

int32_t LxdWire_WriteStartAck(char* body, int32_t seat, const char* name) {
    char wire[kLxdNameMax + 1];
    LxdWire_NameOut(name, wire);
    int32_t used = 0;
    const bool ok = Put(body, &used, "%s %d %s", gLxdLinkComStr[kMessageStartGameAck],
                        static_cast<int>(seat), wire);
    return Finish(ok, used);
}

int32_t LxdWire_WriteState(char* body, const LxdWireState& state) {
    int32_t used = 0;
    // Board and bag have fixed widths and need no separator. The precision also stops printf at
    // the end of board, which has no NUL. The padded count makes 7 into "  7", so the payload
    // reaches the 328 characters that LxdWire_ReadState asks for.
    const bool ok = Put(body, &used, "%s%.225s%.100s%3d", gLxdLinkComStr[kMessageGameState], state.board,
                        state.bag, static_cast<int>(state.tilesLeft));
    return Finish(ok, used);
}

int32_t LxdWire_WriteUpdate(char* body, const LxdWireUpdate& u) {
    int32_t used = 0;
    const LexidomePlayer& p = u.player;
    bool ok = Put(body, &used, "%s%d ", gLxdLinkComStr[kMessageGameUpdate], static_cast<int>(u.turn));
    // The same order as in LLIn_GU_Validate. The times are unsigned on both sides and may use all
    // 32 bits.
    ok = ok && Put(body, &used, "%d %d %d %d %d %d %u %u %.7s ", static_cast<int>(u.seat),
                   static_cast<int>(p.numTiles), static_cast<int>(p.level), static_cast<int>(p.score),
                   static_cast<int>(p.lastScore), static_cast<int>(p.adjustment),
                   static_cast<unsigned>(p.lastPlayTime), static_cast<unsigned>(p.totalTime), p.tiles);
    ok = ok && Put(body, &used, "%d ", static_cast<int>(u.numLaid));
    // Each laid tile is x, y and letter, such as "7 8 q ", with a blank behind it that the reader
    // insists on.
    for (int32_t i = 0; ok && i < u.numLaid && i < 7; ++i)
        ok = Put(body, &used, "%d %d %c ", static_cast<int>(u.laidX[i]), static_cast<int>(u.laidY[i]),
                 u.laidLetter[i]);
    ok = ok &&
         Put(body, &used, "%d %d %d %d %d %d %s ", static_cast<int>(u.recordTurn),
             static_cast<int>(u.action), static_cast<int>(u.startX), static_cast<int>(u.startY),
             static_cast<int>(u.recordLastScore), static_cast<int>(u.recordTotalScore), u.recordRack);
    // The writer decides by the text and LxdWire_ReadUpdate by the action, so u.word must be
    // filled for actions 0, 2 and 3 and empty for others. Otherwise the reader would take the word
    // for the bag, or the bag for the word.
    if (ok && u.word[0] != '\0') ok = Put(body, &used, "%s ", u.word);
    ok = ok && Put(body, &used, "%.100s %d %d %d", u.bag, static_cast<int>(u.tilesLeft),
                   static_cast<int>(u.nextSeat), static_cast<int>(u.gameOver));
    return Finish(ok, used);
}

int32_t LxdWire_WritePlayers(char* body, const LexidomePlayer* seats, int32_t numPlayers) {
    int32_t used = 0;
    bool ok = Put(body, &used, "%s", gLxdLinkComStr[kMessagePlayersInfo]);
    // Seats follow one another without a number of their own; their order is the seat order, and
    // the receiver must already know how many there are. Each name ends in a blank, the last one
    // too, because LLIn_PI_Validate requires it.
    for (int32_t i = 0; ok && i < numPlayers && i < 4; ++i) {
        const LexidomePlayer& p = seats[i];
        char name[kLxdNameMax + 1];
        LxdWire_NameOut(p.name, name);
        ok = Put(body, &used, "%d %d %d %d %d %d %u %.7s %s ", static_cast<int>(p.isComputer),
                 static_cast<int>(p.numTiles), static_cast<int>(p.level), static_cast<int>(p.score),
                 static_cast<int>(p.lastScore), static_cast<int>(p.adjustment),
                 static_cast<unsigned>(p.totalTime), p.tiles, name);
    }
    return Finish(ok, used);
}

int32_t LxdWire_WriteChat(char* body, int32_t seat, const char* text) {
    int32_t used = 0;
    // The text comes last, so its blanks can travel as they are. More than 63 characters are cut
    // without an error.
    const bool ok = Put(body, &used, "%s%d %.63s", gLxdLinkComStr[kMessageChat], static_cast<int>(seat),
                        text);
    return Finish(ok, used);
}

int32_t LxdWire_WriteEndGame(char* body, int32_t seat, int32_t wantsOut) {
    int32_t used = 0;
    const bool ok = Put(body, &used, "%s%d %c", gLxdLinkComStr[kMessageEndGame], static_cast<int>(seat),
                        wantsOut != 0 ? 't' : 'f');
    return Finish(ok, used);
}

int32_t LxdWire_WriteEndConnection(char* body, int32_t seat) {
    int32_t used = 0;
    const bool ok = Put(body, &used, "%s%d", gLxdLinkComStr[kMessageEndConnection],
                        static_cast<int>(seat));
    return Finish(ok, used);
}

// ---- Readers

bool LxdWire_ReadError(const char* payload, int32_t* code) {
    Reader r{payload};
    return r.Int32(INT32_MIN, INT32_MAX, code);
}

bool LxdWire_ReadStart(const char* payload, LxdWireStart* start) {
    Reader r{payload};
    int32_t seats = 0, seat = 0;
    // The number of seats is read first because it bounds the seat: with 2 players only seats 0
    // and 1 pass.
    if (!r.Int32(1, 4, &seats) || !r.Int32(0, seats - 1, &seat)) return false;
    // The flags are the text after the third blank of the payload.
    const char* flags = payload;
    for (int blanks = 0; blanks < 3; ++blanks) {
        flags = std::strchr(flags, ' ');
        if (flags == nullptr) return false;
        ++flags;
    }
    // Exactly five characters are taken; anything behind them is ignored. The record is filled
    // only from here on, so a refused payload leaves it untouched.
    if (std::strlen(flags) < 5) return false;
    start->numPlayers = seats;
    start->seat = seat;
    std::memcpy(start->flags, flags, 5);
    start->flags[5] = '\0';
    return true;
}

bool LxdWire_ReadStartAck(const char* payload, int32_t* seat, char name[17]) {
    Reader r{payload};
    if (!r.Int32(0, 3, seat) || !r.Blank()) return false;
    while (*r.p == ' ') ++r.p;
    // As large as the whole receive buffer, so a long name does not fail in Word but reaches
    // NameIn, which cuts it.
    char word[kLxdComBufferSize + 1];
    if (!r.Word(word, kLxdComBufferSize) || word[0] == '\0') return false;
    NameIn(word, name);  // a longer name is cut to 16 characters
    return true;
}

bool LxdWire_ReadState(const char* payload, LxdWireState* state, int32_t* tooShort) {
    *tooShort = 0;
    // This length test also lets the loops below index the payload without looking for its end.
    if (std::strlen(payload) < static_cast<size_t>(kBoardChars + kBagChars + 3)) {
        *tooShort = 1;
        return false;
    }
    for (int32_t i = 0; i < kBoardChars; ++i) {
        const char c = payload[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
    }
    // All 100 places must hold a tile, also when the count behind them says that fewer are left.
    for (int32_t i = 0; i < kBagChars; ++i)
        if (!IsTile(payload[kBoardChars + i])) return false;
    Reader r{payload + kBoardChars + kBagChars};
    int32_t left = 0;
    if (!r.Int32(0, kBagChars, &left)) return false;
    std::memcpy(state->board, payload, kBoardChars);
    std::memcpy(state->bag, payload + kBoardChars, kBagChars);
    state->bag[kBagChars] = '\0';
    state->tilesLeft = left;
    return true;
}

// Reads everything into locals first and copies at the end, so a refused text leaves the seat as
// it was. For example "5 3 120 24 0 900 4100 abc-de- " passes, as the rack holds 5 tiles. The
// closing blank is consumed, so *rest stands on the next field.
int32_t LLIn_GU_Validate(LexidomePlayer* seat, char* text, char** rest) {
    Reader r{text};
    int32_t numTiles = 0, level = 0, score = 0, lastScore = 0, adjustment = 0;
    // 64 bits wide because a time may reach UINT32_MAX, which int32_t cannot hold.
    int64_t lastPlayTime = 0, totalTime = 0;
    char tiles[8];
    const bool ok = r.Int32(0, 7, &numTiles) && r.Blank() && r.Int32(0, kLevels - 1, &level) &&
                    r.Blank() && r.Int32(INT32_MIN, INT32_MAX, &score) && r.Blank() &&
                    r.Int32(INT32_MIN, INT32_MAX, &lastScore) && r.Blank() &&
                    r.Int32(INT32_MIN, INT32_MAX, &adjustment) && r.Blank() &&
                    r.Int(0, UINT32_MAX, &lastPlayTime) && r.Blank() &&
                    r.Int(0, UINT32_MAX, &totalTime) && r.Blank() && ReadRack(r, tiles, numTiles) &&
                    r.Blank();
    if (!ok) return 0;
    seat->numTiles = static_cast<int8_t>(numTiles);
    seat->level = static_cast<int8_t>(level);
    seat->score = score;
    seat->lastScore = lastScore;
    seat->adjustment = adjustment;
    seat->lastPlayTime = static_cast<uint32_t>(lastPlayTime);
    seat->totalTime = static_cast<uint32_t>(totalTime);
    std::memcpy(seat->tiles, tiles, sizeof seat->tiles);
    *rest = const_cast<char*>(r.p);
    return 1;
}

// Works like LLIn_GU_Validate, but with the computer mark in front, no last play time, and the
// name at the end. Here a name longer than kLxdNameMax refuses the whole text, whereas
// LxdWire_ReadStartAck cuts it.
int32_t LLIn_PI_Validate(LexidomePlayer* seat, char* text, char** rest) {
    Reader r{text};
    int32_t isComputer = 0, numTiles = 0, level = 0, score = 0, lastScore = 0, adjustment = 0;
    int64_t totalTime = 0;
    char tiles[8];
    char name[kLxdNameMax + 1];
    const bool ok = r.Int32(0, 1, &isComputer) && r.Blank() && r.Int32(0, 7, &numTiles) && r.Blank() &&
                    r.Int32(0, kLevels - 1, &level) && r.Blank() &&
                    r.Int32(INT32_MIN, INT32_MAX, &score) && r.Blank() &&
                    r.Int32(INT32_MIN, INT32_MAX, &lastScore) && r.Blank() &&
                    r.Int32(INT32_MIN, INT32_MAX, &adjustment) && r.Blank() &&
                    r.Int(0, UINT32_MAX, &totalTime) && r.Blank() && ReadRack(r, tiles, numTiles) &&
                    r.Blank() && r.Word(name, kLxdNameMax) && r.Blank();
    if (!ok) return 0;
    seat->isComputer = static_cast<int8_t>(isComputer);
    seat->numTiles = static_cast<int8_t>(numTiles);
    seat->level = static_cast<int8_t>(level);
    seat->score = score;
    seat->lastScore = lastScore;
    seat->adjustment = adjustment;
    seat->totalTime = static_cast<uint32_t>(totalTime);
    std::memcpy(seat->tiles, tiles, sizeof seat->tiles);
    NameIn(name, seat->name);
    *rest = const_cast<char*>(r.p);
    return 1;
}

// Reads the same first number as LxdWire_ReadUpdate under the same bounds, so both agree on the
// turn.
bool LxdWire_ReadUpdateTurn(const char* payload, int32_t* turn) {
    Reader r{payload};
    return r.Int32(0, kLxdMaxTurnIndex, turn);
}

bool LxdWire_ReadUpdate(const char* payload, LxdWireUpdate* u, int32_t seatsMax) {
    // No more than four seats, even if the caller names a larger number.
    if (seatsMax > 4) seatsMax = 4;
    Reader r{payload};
    // Fields go straight into *u as they are read, so after a false return the record may be half
    // filled and must not be used.
    if (!r.Int32(0, kLxdMaxTurnIndex, &u->turn) || !r.Blank() || !r.Int32(0, seatsMax - 1, &u->seat) ||
        !r.Blank())
        return false;
    char* rest = nullptr;
    if (LLIn_GU_Validate(&u->player, const_cast<char*>(r.p), &rest) == 0) return false;
    r.p = rest;
    if (!r.Int32(0, 7, &u->numLaid) || !r.Blank()) return false;
    for (int32_t i = 0; i < u->numLaid; ++i) {
        if (!r.Int32(0, 14, &u->laidX[i]) || !r.Blank() || !r.Int32(0, 14, &u->laidY[i]) || !r.Blank())
            return false;
        // The letter is taken directly, without skipping blanks, so exactly one blank may stand in
        // front of it.
        const char c = *r.p;
        // A blank is laid as the letter it stands for, in upper case.
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
        u->laidLetter[i] = c;
        ++r.p;
        if (!r.Blank()) return false;
    }
    // The record's turn must be the turn the update named.
    int32_t recordTurn = 0;
    if (!r.Int32(0, kLxdMaxTurnIndex, &recordTurn) || recordTurn != u->turn || !r.Blank() ||
        !r.Int32(0, 4, &u->action) || !r.Blank() || !r.Int32(0, 15, &u->startX) || !r.Blank() ||
        !r.Int32(0, 15, &u->startY) || !r.Blank() || !r.Int32(0, INT16_MAX, &u->recordLastScore) ||
        !r.Blank() || !r.Int32(0, INT16_MAX, &u->recordTotalScore) || !r.Blank())
        return false;
    u->recordTurn = recordTurn;
    // An empty rack passes too: it leaves two blanks in a row, Word reads nothing between them and
    // Blank takes the second.
    if (!r.Word(u->recordRack, kRackChars) || !r.Blank()) return false;
    u->word[0] = '\0';
    // A word played, tiles exchanged or words challenged are never none:
    // their senders leave the word out only for the other actions.
    if (u->action == 0 || u->action == 2 || u->action == 3) {
        if (!r.Word(u->word, kWordMax) || u->word[0] == '\0' || !r.Blank()) return false;
    }
    // A payload that ends early stops the loop at its NUL, which is no tile, so nothing behind the
    // end is read.
    for (int32_t i = 0; i < kBagChars; ++i)
        if (!IsTile(r.p[i])) return false;
    std::memcpy(u->bag, r.p, kBagChars);
    u->bag[kBagChars] = '\0';
    r.p += kBagChars;
    return r.Blank() && r.Int32(0, kBagChars, &u->tilesLeft) && r.Blank() &&
           r.Int32(0, seatsMax - 1, &u->nextSeat) && r.Blank() && r.Int32(0, 1, &u->gameOver);
}

bool LxdWire_ReadPlayers(const char* payload, LexidomePlayer* seats, int32_t numPlayers) {
    char* p = const_cast<char*>(payload);
    // Each call starts where the last one stopped. Seats ahead of a refused one have already been
    // changed when this returns false.
    for (int32_t i = 0; i < numPlayers && i < 4; ++i) {
        char* rest = nullptr;
        if (LLIn_PI_Validate(&seats[i], p, &rest) == 0) return false;
        p = rest;
    }
    return numPlayers >= 1 && numPlayers <= 4;
}

bool LxdWire_ReadChat(const char* payload, int32_t* seat, char text[kLxdChatMax + 1], int32_t seatsMax) {
    if (seatsMax > 4) seatsMax = 4;
    Reader r{payload};
    if (!r.Int32(-1, seatsMax - 1, seat) || !r.Blank()) return false;
    // Everything behind the first blank is the text, inner blanks included, which is why Word is
    // not used here.
    size_t n = std::strlen(r.p);
    if (n == 0) return false;
    if (n > static_cast<size_t>(kLxdChatMax)) n = kLxdChatMax;
    std::memcpy(text, r.p, n);
    text[n] = '\0';
    if (n == static_cast<size_t>(kLxdChatMax))
        while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
    // Blanks alone are no text either.
    return n > 0;
}

bool LxdWire_ReadEndGame(const char* payload, int32_t* seat, int32_t* wantsOut, int32_t seatsMax) {
    if (seatsMax > 4) seatsMax = 4;
    Reader r{payload};
    // Seat -1 is accepted besides the seats of the game, as it is in chat and at the end of a
    // connection.
    if (!r.Int32(-1, seatsMax - 1, seat) || !r.Blank()) return false;
    *wantsOut = *r.p == 't' ? 1 : 0;
    return true;
}

bool LxdWire_ReadEndConnection(const char* payload, int32_t* seat, int32_t seatsMax) {
    if (seatsMax > 4) seatsMax = 4;
    Reader r{payload};
    return r.Int32(-1, seatsMax - 1, seat);
}
