// Fonts: a description file (.fnt) names a sprite file and which of its
// sprites draws which character; the glyphs named are copied behind the font
// record. The menu bar's letters are a fixed set of images instead.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/core.h"
#include "core/corespr.h"
#include "lxdsrc/lxdtools.h"

namespace {

// Line feed is left out on purpose: ReadNumber skips blanks with this, and must not run on into
// the next line for a missing number.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool IsSpace(char c) { return IsBlank(c) || c == '\n'; }

// Reads a decimal number with an optional sign at *p, after white space on
// the same line; false when there is none.
bool ReadNumber(const char*& p, const char* end, int64_t* value) {
    while (p < end && IsBlank(*p)) ++p;
    // The number is tried on a copy, so a failure leaves p before the sign or other text, with
    // only the blanks passed.
    const char* q = p;
    bool negative = false;
    if (q < end && (*q == '-' || *q == '+')) negative = *q++ == '-';
    if (q >= end || *q < '0' || *q > '9') return false;
    int64_t v = 0;
    while (q < end && *q >= '0' && *q <= '9') {
        // Once the value reaches 2^40 further digits are passed over but not added, so a long run
        // of digits cannot overflow the 64-bit value.
        if (v < (int64_t{1} << 40)) v = v * 10 + (*q - '0');
        ++q;
    }
    p = q;
    *value = negative ? -v : v;
    return true;
}

// The text behind the first blank of the line [p, end).
const char* AfterFirstBlank(const char* p, const char* end) {
    while (p < end && *p != '\n' && *p != ' ' && *p != '\t') ++p;
    // Stops on the blank itself, which ReadNumber then skips. The rest of the key word is ignored,
    // so "value 65 3" reads like "v 65 3"; a line without a blank stops at its end and yields no
    // numbers.
    return p;
}

// Keeps the low 16 bits as a signed number: 65601 becomes 65, and 65535 becomes -1, which the
// range test then rejects.
int16_t As16(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
int32_t As32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v & 0xFFFFFFFF)); }

// Gives null for anything that cannot be drawn: no font, no glyphs loaded, a code above 127 or one
// without a glyph. The drawing and measuring functions rely on this and skip such characters.
CoreSprite* Glyph(const AFont* font, unsigned char c) {
    if (!font || !font->fontSprites || c > 127) return nullptr;
    const int32_t id = font->spriteIDs[c];
    return id < 0 ? nullptr : font->fontSprites[id];
}

// The images are indexed straight from the character code: 'A' (65) is image 32 plain and 125
// highlighted, 'z' (122) is 89 and 182. Only letters have an image; the rest give null.
CoreSprite* MenuLetter(unsigned char c, int32_t hilite) {
    if (!gLexidome.menuFontSprites) return nullptr;
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter) return nullptr;
    return gLexidome.menuFontSprites[hilite ? c + 60 : c - 33];
}

}  // namespace

// Fills spriteIDs with sprite numbers of the sprite file, not yet slots in memory. *count is an
// upper bound on the codes set, since repeated, malformed and out-of-range entries are counted
// too; LoadLxdFont sizes its pointer table by it. Returns 0 only for a size out of range.
int32_t LxdParseFontText(const char* text, int32_t size, char* spriteFile, size_t spriteFileSize,
                         int32_t spriteIDs[128], int32_t* count) {
    *count = 0;
    spriteFile[0] = 0;
    // -1 marks a code without a glyph.
    for (int32_t c = 0; c < 128; ++c) spriteIDs[c] = -1;
    if (size < 1 || size > kLxdMaxFontFileSize) return 0;
    const char* p = text;
    const char* const end = text + size;

    // The first word names the glyphs' sprite file (at most 127 characters).
    while (p < end && IsSpace(*p)) ++p;
    size_t n = 0;
    while (p < end && !IsSpace(*p) && *p != 0) {
        // An overlong name is cut, but its remaining characters are still consumed.
        if (n < 127 && n + 1 < spriteFileSize) spriteFile[n++] = *p;
        ++p;
    }
    spriteFile[n] = 0;

    // The lines after the first: 'v' one code, 'r' a range; any other line ends it.
    for (;;) {
        while (p < end && *p != '\n') ++p;
        if (p >= end) break;
        ++p;
        const char* line = p;
        while (line < end && IsBlank(*line)) ++line;
        // A blank line ends the list as well, since its line feed is neither letter.
        if (line >= end || (*line != 'v' && *line != 'r')) break;
        const char* q = AfterFirstBlank(line, end);
        if (*line == 'v') {
            int64_t code = 0, sprite = 0;
            // Counted before the numbers are read, so a broken 'v' line still reserves a pointer
            // slot.
            ++*count;
            if (ReadNumber(q, end, &code) && ReadNumber(q, end, &sprite)) {
                const int16_t c = As16(code);
                if (c >= 0 && c < 128) spriteIDs[c] = As32(sprite);
            }
        } else {
            int64_t first = 0, last = 0, sprite = 0, unused = 0;
            if (!(ReadNumber(q, end, &first) && ReadNumber(q, end, &last) &&
                  ReadNumber(q, end, &sprite)))
                continue;
            ReadNumber(q, end, &unused);  // read and not used
            const int32_t from = As16(first), to = As16(last);
            // "r 65 67 10" gives codes 65, 66 and 67 the sprites 10, 11 and 12 and adds 3 to the
            // count. A range whose end lies before its start does nothing.
            for (int32_t c = from; c <= to; ++c) {
                ++*count;
                if (c >= 0 && c < 128) spriteIDs[c] = As32(int64_t{As32(sprite)} + (c - from));
            }
        }
    }
    return 1;
}

// Builds one block in the caller's memory, which must hold `capacity` bytes: the AFont record,
// `count` glyph pointers, then the glyphs themselves. *bytesUsed tells how much of it is taken.
// The pointers lead into the block, so it must not be moved afterwards.
int32_t LoadLxdFont(const char* fileName, AFont* font, int32_t* bytesUsed, int32_t xSpacing,
                    int32_t capacity) {
    *bytesUsed = 0;
    if (capacity < static_cast<int32_t>(sizeof(AFont))) return 0;
    // The record is made a valid empty font before anything can fail, so drawing with it after a
    // failed load draws nothing.
    font->xSpacing = xSpacing;
    font->fontSprites = nullptr;
    for (int32_t& id : font->spriteIDs) id = -1;

    int32_t fh = 0;
    int32_t result = OpenLxdFile(fileName, &fh, 1, 0);
    if (!result) return result;
    int32_t size = 0;
    GetCoreFileSize(fh, &size);
    if (size <= 0 || size > kLxdMaxFontFileSize) {
        CloseCoreFile(fh);
        return 0;
    }
    char text[kLxdMaxFontFileSize + 1];
    int32_t amount = size;
    result = ReadFromCoreFile(fh, text, &amount);
    // A short read counts as a failure too.
    if (!result || amount != size) {
        CloseCoreFile(fh);
        return 0;
    }
    text[size] = 0;

    char spriteFile[128];
    int32_t count = 0;
    int32_t ids[128];
    LxdParseFontText(text, size, spriteFile, sizeof spriteFile, ids, &count);

    // The name comes from a data file: it names a file of the data folders,
    // never a path.
    int32_t sid = -1;
    const bool plainName = std::strpbrk(spriteFile, "/\\:") == nullptr &&
                           std::strstr(spriteFile, "..") == nullptr;
    result = plainName ? OpenLxdSprFile(spriteFile, &sid, nullptr, 0) : 0;
    // A description without glyph lines still succeeds, as an empty font that takes only its
    // record.
    if (result && count == 0) *bytesUsed = static_cast<int32_t>(sizeof(AFont));
    if (result && count > 0) {
        // Worked out in 64 bits because a few range lines can make the count very large; it must
        // not wrap before the comparison with the capacity.
        const int64_t head = int64_t{sizeof(AFont)} + int64_t{count} * sizeof(CoreSprite*);
        int32_t indexSize = 0;
        // The index goes into the general scratch area, so loading a font overwrites whatever lay
        // there.
        result = head <= capacity
                     ? SpriteFileLoadIndex(sid, reinterpret_cast<uint32_t*>(gGeneralArea), &indexSize,
                                           static_cast<int32_t>(kGeneralAreaSize))
                     : 0;
        if (result) {
            font->fontSprites = reinterpret_cast<CoreSprite**>(font + 1);
            uint8_t* glyphs = reinterpret_cast<uint8_t*>(font->fontSprites + count);
            *bytesUsed = static_cast<int32_t>(head);
            int32_t remaining = count;
            int32_t next = 0;
            // Glyphs are stored in order of character code, not of the file's lines. The first
            // failed load ends the loop and becomes the result.
            for (int32_t c = 0; c < 128 && remaining >= 1 && result == 1; ++c) {
                if (ids[c] == -1) continue;
                int32_t spriteSize = 0;
                result = SpriteFileSpriteLoad(sid, ids[c], reinterpret_cast<CoreSprite*>(glyphs),
                                              &spriteSize, capacity - *bytesUsed);
                if (result == 1) {
                    // From here the code maps to a slot of fontSprites instead of a sprite number:
                    // if only 'A' and 'B' are set, to sprites 10 and 4, they get slots 0 and 1.
                    // Set only after a successful load, so no code points at an unfilled slot.
                    font->spriteIDs[c] = next;
                    font->fontSprites[next++] = reinterpret_cast<CoreSprite*>(glyphs);
                    *bytesUsed += spriteSize;
                    glyphs += spriteSize;
                }
                --remaining;
            }
        }
    }
    // Reached on success and failure alike; sid is still -1 when the sprite file was not opened.
    if (sid >= 0) SpriteFileClose(sid);
    CloseCoreFile(fh);
    return result;
}

int32_t LxdFontCoversGameText(const AFont* font) {
    for (int32_t c = 0; c < 128; ++c) {
        // Code 0 is excluded by hand because strchr would find the string's own terminator.
        const bool drawn = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           (c != 0 && std::strchr(kLxdDrawnMarks, c) != nullptr);
        if (drawn && Glyph(font, static_cast<unsigned char>(c)) == nullptr) return 0;
    }
    return 1;
}

void DrawFontString(AFont* font, const char* str, int32_t x, int32_t y) {
    DrawFontStringN(font, str, INT32_MAX, x, y);
}

// Draws into `work`, at most numChars characters or up to the terminator. A character without a
// glyph takes no room, just as in FontStringNWidth; the two must advance alike or centred and
// clipped text shifts.
void DrawFontStringN(AFont* font, const char* str, int32_t numChars, int32_t x, int32_t y) {
    if (!font || !str) return;
    for (int32_t i = 0; i < numChars && str[i]; ++i) {
        CoreSprite* g = Glyph(font, static_cast<unsigned char>(str[i]));
        if (!g) continue;
        SpriteDrawXY(&work, g, x, y);
        x += g->width() + font->xSpacing;
    }
}

// The glyph with the lowest code speaks for the whole font; 0 when there is none.
int32_t FontHeight(AFont* font) {
    for (unsigned char c = 0; c < 128; ++c)
        if (CoreSprite* g = Glyph(font, c)) return g->height();
    return 0;
}

int32_t FontStringWidth(AFont* font, const char* str) { return FontStringNWidth(font, str, INT32_MAX); }

// The spacing is added after the last glyph too: three glyphs 8 wide with spacing 1 measure 27,
// not 26.
int32_t FontStringNWidth(AFont* font, const char* str, int32_t numChars) {
    if (!font || !str) return 0;
    int32_t width = 0;
    for (int32_t i = 0; i < numChars && str[i]; ++i)
        if (CoreSprite* g = Glyph(font, static_cast<unsigned char>(str[i])))
            width += g->width() + font->xSpacing;
    return width;
}

// Letters are set without extra spacing. Anything else, a space included, is skipped and does not
// move x.
void DrawMenuString(const char* menuStr, int32_t x, int32_t y, int32_t hilite) {
    if (!menuStr) return;
    for (const char* c = menuStr; *c; ++c) {
        CoreSprite* g = MenuLetter(static_cast<unsigned char>(*c), hilite);
        if (!g) continue;
        SpriteDrawXY(&work, g, x, y);
        x += g->width();
    }
}

// Measures the plain images, whichever set is drawn later.
int32_t MenuStringSize(const char* menuStr) {
    if (!menuStr) return 0;
    int32_t size = 0;
    for (const char* c = menuStr; *c; ++c)
        if (CoreSprite* g = MenuLetter(static_cast<unsigned char>(*c), 0)) size += g->width();
    return size;
}
