/*
 * Converts the options, player, square, saved-game and high-score records to and from fixed
 * little-endian byte layouts. Each public function gives a record's field list a visitor, Writer
 * or Reader, and the list calls it with each field and its offset; the field's type then selects
 * the overload that moves the bytes. Since both directions walk the same list, they agree on where
 * a field lies. A third visitor, Contiguity, runs lists at compile time, so a gap, an overlap or a
 * wrong total stops the build. The caller owns the image, which must have the record's full image
 * size.
 */
#include "lxdsrc/lxdimage.h"

#include <cstddef>
#include <cstring>

#include "lxdsrc/lxdfields.h"

namespace {

void Put8(uint8_t* image, int32_t offset, int32_t value) { image[offset] = static_cast<uint8_t>(value); }

// Shifts put the low byte first whatever the host's byte order, and byte stores need no alignment,
// so odd offsets work. 570 (0x023A) is stored as 3A 02.
void Put16(uint8_t* image, int32_t offset, uint32_t value) {
    image[offset] = static_cast<uint8_t>(value);
    image[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// Byte i takes bits 8i to 8i + 7: 68970 (0x00010D6A) is stored as 6A 0D 01 00.
void Put32(uint8_t* image, int32_t offset, uint32_t value) {
    for (int32_t i = 0; i < 4; ++i) image[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The cast brings the sign back: a stored byte of 255 reads as -1.
int8_t Get8(const uint8_t* image, int32_t offset) { return static_cast<int8_t>(image[offset]); }

uint16_t Get16(const uint8_t* image, int32_t offset) {
    return static_cast<uint16_t>(image[offset] | (image[offset + 1] << 8));
}

// Goes from the highest byte down, so each step shifts the earlier ones up; the unsigned
// accumulator keeps a set top bit well defined.
uint32_t Get32(const uint8_t* image, int32_t offset) {
    uint32_t value = 0;
    for (int32_t i = 3; i >= 0; --i) value = (value << 8) | image[offset + i];
    return value;
}

// Text and byte arrays keep their exact bytes, terminator or not.
template <typename T, size_t N>
void PutBytes(uint8_t* image, int32_t offset, const T (&field)[N]) {
    // Wider elements would be copied in the host's byte order, so they are refused at compile
    // time.
    static_assert(sizeof(T) == 1);
    std::memcpy(image + offset, field, N);
}

// N comes from the array itself and no terminator is added, so text that fills its field comes
// back without one.
template <typename T, size_t N>
void GetBytes(const uint8_t* image, int32_t offset, T (&field)[N]) {
    static_assert(sizeof(T) == 1);
    std::memcpy(field, image + offset, N);
}

// The casts to unsigned keep the two's complement bits, so a coordinate of -1 is stored as FF FF
// and GetRect turns it back into -1.
void PutRect(uint8_t* image, int32_t offset, const Rect& r) {
    Put16(image, offset, static_cast<uint16_t>(r.left));
    Put16(image, offset + 2, static_cast<uint16_t>(r.top));
    Put16(image, offset + 4, static_cast<uint16_t>(r.right));
    Put16(image, offset + 6, static_cast<uint16_t>(r.bottom));
}

void GetRect(const uint8_t* image, int32_t offset, Rect* r) {
    r->left = static_cast<int16_t>(Get16(image, offset));
    r->top = static_cast<int16_t>(Get16(image, offset + 2));
    r->right = static_cast<int16_t>(Get16(image, offset + 4));
    r->bottom = static_cast<int16_t>(Get16(image, offset + 6));
}

// Writes each field at its offset.
struct Writer {
    uint8_t* image;
    // The trailing pack D accepts whatever else the field list passes after the field and ignores
    // it. The same holds for the other overloads here and in Reader.
    template <class... D>
    void operator()(int32_t at, const int8_t& v, const D&...) const {
        Put8(image, at, v);
    }
    template <class... D>
    void operator()(int32_t at, const char& v, const D&...) const {
        Put8(image, at, v);
    }
    template <class... D>
    void operator()(int32_t at, const int16_t& v, const D&...) const {
        Put16(image, at, static_cast<uint16_t>(v));
    }
    template <class... D>
    void operator()(int32_t at, const uint16_t& v, const D&...) const {
        Put16(image, at, v);
    }
    template <class... D>
    void operator()(int32_t at, const int32_t& v, const D&...) const {
        Put32(image, at, static_cast<uint32_t>(v));
    }
    template <class... D>
    void operator()(int32_t at, const uint32_t& v, const D&...) const {
        Put32(image, at, v);
    }
    template <class... D>
    void operator()(int32_t at, const Ppoint& p, const D&...) const {
        Put16(image, at, static_cast<uint16_t>(p.x));
        Put16(image, at + 2, static_cast<uint16_t>(p.y));
    }
    template <class... D>
    void operator()(int32_t at, const Rect& r, const D&...) const {
        PutRect(image, at, r);
    }
    template <class T, size_t N, class... D>
    void operator()(int32_t at, const T (&field)[N], const D&...) const {
        PutBytes(image, at, field);
    }
};

// Reads each field from its offset.
struct Reader {
    const uint8_t* image;
    // The parameters are non-const references, so a number binds only to the overload of its exact
    // type. A field of an unlisted type fails to compile instead of being narrowed.
    template <class... D>
    void operator()(int32_t at, int8_t& v, const D&...) const {
        v = Get8(image, at);
    }
    template <class... D>
    void operator()(int32_t at, char& v, const D&...) const {
        v = Get8(image, at);
    }
    template <class... D>
    void operator()(int32_t at, int16_t& v, const D&...) const {
        v = static_cast<int16_t>(Get16(image, at));
    }
    template <class... D>
    void operator()(int32_t at, uint16_t& v, const D&...) const {
        v = Get16(image, at);
    }
    template <class... D>
    void operator()(int32_t at, int32_t& v, const D&...) const {
        v = static_cast<int32_t>(Get32(image, at));
    }
    template <class... D>
    void operator()(int32_t at, uint32_t& v, const D&...) const {
        v = Get32(image, at);
    }
    template <class... D>
    void operator()(int32_t at, Ppoint& p, const D&...) const {
        p.x = static_cast<int16_t>(Get16(image, at));
        p.y = static_cast<int16_t>(Get16(image, at + 2));
    }
    template <class... D>
    void operator()(int32_t at, Rect& r, const D&...) const {
        GetRect(image, at, &r);
    }
    template <class T, size_t N, class... D>
    void operator()(int32_t at, T (&field)[N], const D&...) const {
        GetBytes(image, at, field);
    }
};

// Checks at compile time that a list's fields lie back to back from offset 0
// and end at the image's size.
// Numbers pack as their own size; Rect and Ppoint as their 16-bit members,
// which leave no gap in memory either.
template <class T>
constexpr int32_t PackedSize(const T&) {
    return sizeof(T);
}
template <class T, size_t N>
constexpr int32_t PackedSize(const T (&)[N]) {
    static_assert(sizeof(T) == 1);
    return N;
}

struct Contiguity {
    // The offset just past the last field seen, where the next one has to start.
    int32_t end = 0;
    bool ok = true;
    template <class T, class... D>
    constexpr void operator()(int32_t at, const T& field, const D&...) {
        // After a 2-byte field at 0 the next must be at 2: 1 would overlap and 3 would leave a
        // gap. Once false, ok stays false.
        if (at != end) ok = false;
        end = at + PackedSize(field);
    }
};

// The walk has to take the visitor by reference, as the lambdas below do, or the end and ok
// gathered on the way would be lost with a copy.
template <class Record, class Walk>
constexpr bool Contiguous(Walk walk, int32_t size) {
    Record r{};
    Contiguity c;
    walk(r, c);
    return c.ok && c.end == size;
}

// PackedSize counts these two by sizeof, which is right only while they are four and two 16-bit
// members without padding.
static_assert(sizeof(Rect) == 8 && sizeof(Ppoint) == 4);
static_assert(Contiguous<LexidomePlayerInfo>([](auto& r, auto& c) { LxdPlayerInfoFields(r, c); },
                                             kLxdPlayerInfoImageSize));
static_assert(Contiguous<GameOptions>([](auto& r, auto& c) { LxdGameOptionsFields(r, c); },
                                      kLxdOptionsImageSize));
static_assert(Contiguous<LexidomePlayer>([](auto& r, auto& c) { LxdPlayerFields(r, c); },
                                         kLxdPlayerImageSize));
static_assert(Contiguous<BoardElement>([](auto& r, auto& c) { LxdSquareFields(r, c); },
                                       kLxdSquareImageSize));
static_assert(Contiguous<SavedGame>([](auto& r, auto& c) { LxdSavedGameFields(r, c); },
                                    kLxdSavedGameImageSize));
static_assert(Contiguous<LxdHiScores>([](auto& r, auto& c) { LxdHiScoresFields(r, c); },
                                      kLxdHiScoresImageSize));
// Square (15, 0) is one past the last column: 238 + 15 * 15 * 29 = 6763, so the tiles start right
// where the board ends.
static_assert(LxdSquareOffset(15, 0) == kLxdGameTilesOffset);
// Ten games of 6864 bytes end at 68640, and ten names of 33 bytes after them end at 68970.
static_assert(10 * kLxdSavedGameImageSize == kLxdSlotNamesOffset);
static_assert(kLxdSlotNamesOffset + 10 * kLxdSlotNameSize == kLxdSavedGamesImageSize);

}  // namespace

// Packing walks a const record and unpacking a mutable one, so one list serves both; unpacking
// sets just the fields the list names.
void PackGameOptions(const GameOptions& o, uint8_t* image) { LxdGameOptionsFields(o, Writer{image}); }
void UnpackGameOptions(const uint8_t* image, GameOptions* o) { LxdGameOptionsFields(*o, Reader{image}); }

void PackLexidomePlayer(const LexidomePlayer& p, uint8_t* image) { LxdPlayerFields(p, Writer{image}); }
void UnpackLexidomePlayer(const uint8_t* image, LexidomePlayer* p) {
    LxdPlayerFields(*p, Reader{image});
}

void PackBoardElement(const BoardElement& e, uint8_t* image) { LxdSquareFields(e, Writer{image}); }
void UnpackBoardElement(const uint8_t* image, BoardElement* e) { LxdSquareFields(*e, Reader{image}); }

void PackSavedGame(const SavedGame& g, uint8_t* image) { LxdSavedGameFields(g, Writer{image}); }
void UnpackSavedGame(const uint8_t* image, SavedGame* g) { LxdSavedGameFields(*g, Reader{image}); }

void PackSavedGameBlock(const SavedGameBlock& b, uint8_t* image) {
    LxdSavedGameBlockFields(b, Writer{image});
}
void UnpackSavedGameBlock(const uint8_t* image, SavedGameBlock* b) {
    LxdSavedGameBlockFields(*b, Reader{image});
}

void PackLxdHiScores(const LxdHiScores& s, uint8_t* image) { LxdHiScoresFields(s, Writer{image}); }
void UnpackLxdHiScores(const uint8_t* image, LxdHiScores* s) { LxdHiScoresFields(*s, Reader{image}); }
