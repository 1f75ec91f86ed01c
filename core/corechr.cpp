// The bitmap fonts of the core: the preload, the glyph drawing and the text
// functions over it (single lines, inline codes, wrapped rectangles, stories
// and "%s" substitution).
#include "corechr.h"

#include <algorithm>
#include <iterator>
#include <cctype>
#include <cstring>

#include "coreprot.h"
#include "corevars.h"

// The position in this list is the font number, and it also indexes fontwidth, fontheight and
// chrareas.
const char* const chrfilenames[kChrFonts] = {"zpfont06.chr", "zpfont10.chr", "zpfont12.chr",
                                             "zpfont18.chr", "zpfont24.chr", "zpfont30.chr"};
// These point into gChrArea and own nothing, so ForgetChrFonts has to run before that memory goes.
uint8_t* chrareas[kChrAreaEntries];
int16_t gChrAreaCount = 0;
int8_t fontwidth[kChrFonts][256];
int8_t fontheight[kChrFonts];

// One shared set of lines: PrepareRectMessage fills it together with the font and the count, and
// DisplayRectMessage draws it. A second prepare replaces the first.
char gRectMessages[kRectMessageLines][kRectMessageSize];
int16_t gNrRectMessages = 0;
int16_t gRectMessageFont = 0;
int16_t gNrStoryLines = 0;

// The values that xmungef inserts, used in order from the first. They are to be filled before the
// call.
char gMungBuffers[kMungBuffers][kMungBufferSize];
char gMungBuf[kMungBufSize];

namespace {

// Widest and tallest glyph the width and height tables can hold.
constexpr int32_t kMaxGlyphWidth = 126;
// fontheight keeps the height itself, so 127 fits its int8_t. fontwidth keeps the width plus 1,
// which is why the width limit is one lower.
constexpr int32_t kMaxGlyphHeight = 127;

// Built byte by byte, so neither the alignment of p nor the machine's byte order matters: 0x2C
// 0x01 gives 300.
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool FontValid(int16_t font) { return font >= 0 && font < gChrAreaCount && font < kChrFonts; }

// The cast keeps character codes above 127 from becoming negative indexes where char is signed. A
// font that is not loaded has zero widths, so its text takes no room.
int32_t Advance(int16_t font, char c) {
    return font >= 0 && font < kChrFonts ? fontwidth[font][static_cast<uint8_t>(c)] : 0;
}

// One pixel of space below the glyph height. An unknown font gives 1, so lines always move down.
int32_t LineHeight(int16_t font) { return font >= 0 && font < kChrFonts ? fontheight[font] + 1 : 1; }

// Steps over one glyph row: parses its codes against the width (a row ends
// at a 0x00 code or as soon as its width is covered). Gives the position
// after it, or -1 when the codes run past size.
int32_t SkipRow(const uint8_t* image, int32_t p, int32_t size, int32_t width) {
    // Width 5 with the codes 0x80 0x02 0x03 0x07 skips 2 pixels, then runs 3 in one colour: p
    // moves on 4 bytes and count reaches 0. A last code may overshoot the width. At least one code
    // is read, even for width 0.
    int32_t count = width;
    do {
        if (p >= size) return -1;
        const uint8_t code = image[p++];
        if (code == 0) break;
        int32_t pixels = code & 0x7F;
        if (code == 0x80) {
            if (p >= size) return -1;
            pixels = image[p++];
        } else if (code < 0x80) {
            // A run has one colour byte behind its code; a literal, in the next branch, has one
            // byte for each pixel.
            if (p >= size) return -1;
            ++p;
        } else {
            if (p + pixels > size) return -1;
            p += pixels;
        }
        count -= pixels;
    } while (count > 0);
    return p;
}

// One character at (x, y) in a loaded font; gives its advance.
int32_t DrawOneChar(Port* port, int16_t font, char c, int32_t x, int32_t y, uint8_t color) {
    const uint8_t* image = ChrFontImage(font);
    if (image != nullptr)
        DrawCoreChar(port, image, static_cast<uint8_t>(c), static_cast<int16_t>(x),
                     static_cast<int16_t>(y), color);
    return Advance(font, c);
}

// Draws "~" like any other character; the inline codes belong to DrawCoded.
void DrawPlain(Port* port, const char* text, size_t n, int32_t x, int32_t y, uint8_t color,
               int16_t font) {
    for (size_t i = 0; i < n && text[i] != '\0'; ++i) x += DrawOneChar(port, font, text[i], x, y, color);
}

// Draws n characters with the inline codes; font and colour carry the state.
void DrawCoded(Port* port, const char* text, size_t n, int32_t x, int32_t y, uint8_t baseColor,
               int16_t* font, uint8_t* color) {
    // font and color are changed in place, so a caller that draws several lines can hand the state
    // on from one to the next.
    for (size_t i = 0; i < n && text[i] != '\0'; ++i) {
        const char c = text[i];
        // A "~" that comes last, or has neither a digit nor a letter behind it, falls through and
        // is drawn as itself.
        if (c == '~' && i + 1 < n && text[i + 1] != '\0') {
            const char code = text[i + 1];
            // The digit is not checked against the loaded fonts. "~9" selects a font that does not
            // exist: its characters draw nothing and take no width until the next font code.
            if (code >= '0' && code <= '9') {
                *font = static_cast<int16_t>(code - '0');
                ++i;
                continue;
            }
            if (code == 'A') {
                *color = baseColor;
                ++i;
                continue;
            }
            // 'B' gives colour 1 and 'Z' 25. Lower case counts on from 'a' as 32. 'A' does not
            // arrive here, as it was taken above.
            if (std::isalpha(static_cast<unsigned char>(code))) {
                *color = static_cast<uint8_t>(code - 'A');
                ++i;
                continue;
            }
        }
        x += DrawOneChar(port, *font, c, x, y, *color);
    }
}

void ShowOnScreen(const Rect& r) {
    Rect copy = r;
    Blit(&work, &display, &copy, &copy);
}

bool IsBreak(char c) { return c == '\0' || c == '\r' || c == '\n'; }

// Steps over the character a line was broken at.
const char* AfterBreak(const char* p) {
    // Drops just one break, with "\r\n" counted as one. At a letter or the terminator p stays, so
    // a word cut in the middle loses no character.
    if (*p == ' ') return p + 1;
    if (*p == '\r') return p[1] == '\n' ? p + 2 : p + 1;
    if (*p == '\n') return p + 1;
    return p;
}

}  // namespace

// ---------------------------------------------------------------------------
// Fonts

int32_t ChrFontCheck(const uint8_t* image, int32_t size) {
    // 512 bytes are the 256 offsets of two bytes each, which the loop reads without further tests.
    if (image == nullptr || size < 512) return 0;
    for (int32_t code = 0; code < 256; ++code) {
        const int32_t at = Get16(image + 2 * code);
        // The four bytes of width and height must lie inside the image before they are read.
        if (at + 4 > size) return 0;
        const int32_t width = Get16(image + at), height = Get16(image + at + 2);
        if (width > kMaxGlyphWidth || height > kMaxGlyphHeight) return 0;
        // Rows have no stored length, so the start of each is known only by stepping over the one
        // before it.
        int32_t p = at + 4;
        for (int32_t row = 0; row < height; ++row)
            if ((p = SkipRow(image, p, size, width)) < 0) return 0;
    }
    return 1;
}

// Frees nothing. With the count at 0 and the widths cleared, ChrFontImage gives null and text
// measures 0, so drawing quietly does nothing.
void ForgetChrFonts() {
    gChrAreaCount = 0;
    std::fill(std::begin(chrareas), std::end(chrareas), nullptr);
    std::memset(fontwidth, 0, sizeof fontwidth);
    std::memset(fontheight, 0, sizeof fontheight);
}

void PresetFonts() {
    // Every preload starts from empty tables, so a second set-up never
    // appends behind the fonts of the first.
    ForgetChrFonts();
    if (gChrArea == nullptr) return;
    chrareas[0] = gChrArea;
    for (int32_t f = 0; f < kChrPreloaded; ++f) {
        CoreCopyString(gFilename, sizeof gFilename, chrfilenames[f]);
        CoreCopyString(oopsname, sizeof oopsname, chrfilenames[f]);
        int32_t fh = 0;
        // Stopping at the first gap instead of going on keeps f and gChrAreaCount equal. The
        // widths are stored under f and the image under gChrAreaCount, so a skipped font would
        // pair them wrongly.
        if (!OpenCoreFile(gFilename, &fh, 1)) return;
        int32_t size = 0;
        GetCoreFileSize(fh, &size);
        uint8_t* at = chrareas[gChrAreaCount];
        const int64_t left = (gChrArea + kChrAreaSize) - at;
        // The entry behind the new font must exist too, since it receives the next free position.
        // The file must also fit in what is left of gChrArea.
        int16_t ok = gChrAreaCount + 1 < kChrAreaEntries && size > 0 && size <= left ? 1 : 0;
        if (ok) {
            // amount goes in as the wanted size and comes back as the size read, so a short read
            // is caught by the comparison.
            int32_t amount = size;
            ok = ReadFromCoreFile(fh, reinterpret_cast<char*>(at), &amount) && amount == size ? 1 : 0;
        }
        CloseCoreFile(fh);
        // A missing file ends the preload quietly, but one that is empty, too large or not fully
        // read is reported as fatal. The file is closed first in either case.
        if (!ok) fatalerror(0, 0, 0);
        // Has to come before the loop below, which follows the glyph offsets unchecked. Returning
        // here leaves the count as it was, so the rejected image is not used and the earlier fonts
        // stay.
        if (!ChrFontCheck(at, size)) return;
        for (int32_t code = 0; code < 256; ++code) {
            const uint8_t* glyph = at + Get16(at + 2 * code);
            fontwidth[f][code] = static_cast<int8_t>(Get16(glyph) + 1);
        }
        // The offset of 'A' (code 65) is at byte 130 of the table; the height lies 2 bytes into
        // the glyph, behind the width.
        fontheight[f] = static_cast<int8_t>(Get16(at + Get16(at + 2 * 'A') + 2));
        // The next font starts right behind this one. The count goes up last, once widths, height
        // and this position are in place.
        chrareas[gChrAreaCount + 1] = at + size;
        ++gChrAreaCount;
    }
}

// The preload runs from the core's start-up.
[[maybe_unused]] const bool gPresetFontsHooked = [] {
    // The constant exists for its initialiser, which stores the hook while statics are set up. Its
    // value is not read, hence maybe_unused.
    gCoreHooks.PresetFonts = PresetFonts;
    return true;
}();

const uint8_t* ChrFontImage(int16_t font) { return FontValid(font) ? chrareas[font] : nullptr; }

// Adds up the advances, including the one-pixel gap behind the last character: glyphs 5 and 7 wide
// give 6 + 8 = 14. Inline codes are counted as ordinary characters.
int16_t TextLength(const char* text, int16_t font) {
    if (text == nullptr) return 0;
    int32_t w = 0;
    for (const char* p = text; *p != '\0'; ++p) w += Advance(font, *p);
    return static_cast<int16_t>(w);
}

// The codes are read without a bound, so the image must have passed ChrFontCheck. Clipping follows
// gChrBounds, which the caller sets beforehand.
void DrawCoreChar(Port* pPort, const uint8_t* sourceptr, int16_t whichspr, int16_t x, int16_t y,
                  uint8_t color) {
    if (pPort == nullptr || pPort->BaseAddr == nullptr || sourceptr == nullptr) return;
    if (whichspr < 0 || whichspr > 255) return;
    const uint8_t* glyph = sourceptr + Get16(sourceptr + 2 * whichspr);
    const int32_t width = Get16(glyph), height = Get16(glyph + 2);
    const uint8_t* p = glyph + 4;
    // gChrBounds, kept within the port.
    const int32_t left = std::max<int32_t>(gChrBounds.left, 0);
    const int32_t right = std::min<int32_t>(gChrBounds.right, pPort->width);
    const int32_t top = std::max<int32_t>(gChrBounds.top, 0);
    const int32_t bottom = std::min<int32_t>(gChrBounds.bottom, pPort->height);
    for (int32_t row = 0; row < height; ++row) {
        const int32_t yy = y + row;
        // The remaining rows lie lower still, so the whole glyph is done.
        if (yy >= bottom) return;
        // A row above the top is still decoded, with line null, because the next row can be found
        // only by reading through this one.
        uint8_t* line = yy >= top ? pPort->BaseAddr + static_cast<ptrdiff_t>(yy) * pPort->RowBytes
                                  : nullptr;
        int32_t col = x;
        int32_t count = width;
        do {
            const uint8_t code = *p++;
            if (code == 0) break;
            int32_t pixels = code & 0x7F;
            if (code == 0x80) {
                pixels = *p++;
            } else {
                // The colour bytes are stepped over, whether one for a run or one per pixel for a
                // literal; both kinds are painted in color.
                p += code < 0x80 ? 1 : pixels;
                // Each run is cut on its own: 10 pixels from column 5 with left 8 and right 12
                // paint columns 8 to 11. col and count still move by the full 10.
                if (line != nullptr)
                    for (int32_t i = std::max(col, left); i < std::min(col + pixels, right); ++i)
                        line[i] = color;
            }
            col += pixels;
            count -= pixels;
        } while (count > 0);
    }
}

// Draws into `work` alone, so the screen does not change. gChrBounds keeps the value set here
// after the call, which also clips later drawing by functions that do not set it, such as
// DisplayPortMessage.
void DisplayBufferMessage(const char* text, int16_t x, int16_t y, uint8_t color, int16_t font) {
    if (text == nullptr) return;
    work.font = font;
    display.font = font;
    SetCoreRect(&gChrBounds, x, y, 639, 479);
    DrawPlain(&work, text, std::strlen(text), x, y, color, font);
}

// Draws into `work`, then copies to the screen just the box the text covers, TextLength wide and
// LineHeight high.
void DisplayMessage(const char* text, int16_t x, int16_t y, uint8_t color, int16_t font) {
    if (text == nullptr) return;
    DisplayBufferMessage(text, x, y, color, font);
    Rect r;
    SetCoreRect(&r, x, y, static_cast<int16_t>(x + TextLength(text, font)),
                static_cast<int16_t>(y + LineHeight(font)));
    ShowOnScreen(r);
}

// Sets neither gChrBounds nor the port's font, so the clipping in force is whatever was set last.
// The codes change the local f and c, and the next call starts afresh.
void DisplayPortMessage(Port* pPort, const char* text, int16_t x, int16_t y, uint8_t color,
                        int16_t font) {
    if (text == nullptr) return;
    int16_t f = font;
    uint8_t c = color;
    DrawCoded(pPort, text, std::strlen(text), x, y, color, &f, &c);
}

// x is the middle of the text: with x 320 and a length of 101 the drawing starts at 320 - 50 =
// 270.
void DisplayCenteredMessage(const char* text, int16_t x, int16_t y, uint8_t color, int16_t font) {
    DisplayMessage(text, static_cast<int16_t>(x - TextLength(text, font) / 2), y, color, font);
}

void DisplayCenteredBufferMessage(const char* text, int16_t x, int16_t y, uint8_t color, int16_t font) {
    DisplayBufferMessage(text, static_cast<int16_t>(x - TextLength(text, font) / 2), y, color, font);
}

void DisplayCenteredPortMessage(Port* pPort, const char* text, int16_t x, int16_t y, uint8_t color,
                                int16_t font) {
    DisplayPortMessage(pPort, text, static_cast<int16_t>(x - TextLength(text, font) / 2), y, color,
                       font);
}

// ---------------------------------------------------------------------------
// Rectangles

int16_t PrepareRectMessage(const char* text, const Rect* rect, int16_t font) {
    // Font and count are set before the null tests, so a refused call leaves no lines of an
    // earlier message to be drawn.
    gRectMessageFont = font;
    gNrRectMessages = 0;
    if (text == nullptr || rect == nullptr) return 0;
    const int32_t maxWidth = rect->right - rect->left - 4;
    const int32_t lineHeight = LineHeight(font);
    const int32_t room = rect->bottom - rect->top - 4;
    const char* p = text;
    int32_t n = 0;
    // The comparison is strict: a rectangle 44 high has room 40, and lines of 10 give three, since
    // the fourth would need 40 < 40. Text beyond the last line is left out.
    while (*p != '\0' && n < kRectMessageLines && (n + 1) * lineHeight < room) {
        // cut remembers the latest place where the line may end; -1 means none so far.
        int32_t width = 0, i = 0, cut = -1;
        for (;;) {
            const char c = p[i];
            if (IsBreak(c)) {
                cut = i;
                break;
            }
            // Noted before the width test, so a space that no longer fits can still end the line,
            // and AfterBreak then drops it.
            if (c == ' ') cut = i;
            const int32_t w = Advance(font, c);
            // A line also ends where its 128 characters run out.
            if (width + w > maxWidth || i >= kRectMessageSize - 1) {
                // A single word longer than the line is cut at the character that did not fit.
                if (cut < 0) cut = i;
                break;
            }
            width += w;
            ++i;
        }
        // A character wider than the whole line still takes a line.
        if (cut == 0 && !IsBreak(*p) && *p != ' ') cut = 1;
        // cut is at most 127, which leaves room for the terminator in the 128 bytes.
        std::memcpy(gRectMessages[n], p, static_cast<size_t>(cut));
        gRectMessages[n][cut] = '\0';
        ++n;
        // Each pass uses up at least one character: an empty line has its break dropped here, and
        // other lines have a cut above 0. The loop therefore ends.
        p = AfterBreak(p + cut);
    }
    gNrRectMessages = static_cast<int16_t>(n);
    return gNrRectMessages;
}

void DisplayRectMessage(Port* pPort, const Rect* rect, uint8_t color, int16_t centered) {
    if (rect == nullptr) return;
    const int16_t font = gRectMessageFont;
    int32_t y = rect->top;
    for (int32_t i = 0; i < gNrRectMessages && i < kRectMessageLines; ++i) {
        const char* line = gRectMessages[i];
        // Exactly 1 centres each line by its own length; other values start at the left edge.
        const int32_t x = centered == 1 ? (rect->left + rect->right) / 2 - TextLength(line, font) / 2
                                        : rect->left;
        DrawPlain(pPort, line, std::strlen(line), x, y, color, font);
        y += LineHeight(font);
    }
}

// Gives how many leading characters fit. An exact fit counts: advances of 6 in a width of 20 give
// 3, since a fourth would make 24. Breaks and spaces are not treated specially.
int16_t FixTextInRect(const char* text, const Rect* r, int16_t font) {
    if (text == nullptr || r == nullptr) return 0;
    const int32_t width = r->right - r->left;
    int32_t sum = 0, n = 0;
    for (const char* p = text; *p != '\0'; ++p, ++n) {
        sum += Advance(font, *p);
        if (sum > width) break;
    }
    return static_cast<int16_t>(n);
}

void DisplayMessageInRect(Port* pPort, const char* text, int16_t x, int16_t y, uint8_t color,
                          int16_t font, const Rect* dstR) {
    if (text == nullptr || dstR == nullptr) return;
    // The length is looked for no further than 129 characters. Empty text and text above 128 draw
    // nothing.
    const size_t len = strnlen(text, kCoreEditSize + 1);
    if (len < 1 || len > 128) return;
    const int32_t width = dstR->right - dstR->left;
    int32_t sum = 0;
    size_t start = len;
    // Walks back from the end, so text that is too long shows its tail. Each character is charged
    // 2 extra pixels: with advances of 6 and a width of 40, the last 5 are kept.
    while (start > 0 && sum + Advance(font, text[start - 1]) + 2 <= width) {
        sum += Advance(font, text[start - 1]) + 2;
        --start;
    }
    DrawPlain(pPort, text + start, len - start, x, y, color, font);
}

// ---------------------------------------------------------------------------
// Stories

int16_t PrepareStory(const char* text, StoryData* story, const Rect* r, int16_t font, int16_t form) {
    gNrStoryLines = 0;
    if (story == nullptr) return 0;
    // Written before the text is tested, so story is a proper empty list even when the call is
    // refused.
    story[0] = StoryData{nullptr, 0, 0, 0};
    if (text == nullptr || r == nullptr) return 0;
    const char* body = text;
    size_t length = std::strlen(text);
    if (form == 1) {
        body = text + 128;
        // The header's length is an upper limit; a terminator before it ends the text earlier.
        length = strnlen(body, Get16(reinterpret_cast<const uint8_t*>(text) + 14));
    }
    const int32_t maxWidth = r->right - r->left - 4;
    int16_t current = font;
    size_t p = 0;
    int32_t n = 0;
    while (p < length && n < kMaxStoryLines) {
        // The line runs to its last break before it overflows; the font codes
        // take no width, and the font at the break goes on into the next line.
        int32_t width = 0, tallest = LineHeight(current) - 1;
        size_t i = p, cut = 0;
        bool haveCut = false;
        // The cut variables hold width, height and font as they were at the last possible break.
        // The scan may go on past it through font codes that belong to the next line.
        int32_t cutWidth = 0, cutTallest = tallest;
        int16_t cutFont = current;
        for (;;) {
            const char c = i < length ? body[i] : '\0';
            if (IsBreak(c)) {
                cut = i, cutWidth = width, cutTallest = tallest, cutFont = current, haveCut = true;
                break;
            }
            if (c == '~' && i + 1 < length && body[i + 1] >= '0' && body[i + 1] <= '9') {
                current = static_cast<int16_t>(body[i + 1] - '0');
                tallest = std::max(tallest, LineHeight(current) - 1);
                i += 2;
                continue;
            }
            // The width is noted before the space is added, so a line broken here does not count
            // the space.
            if (c == ' ')
                cut = i, cutWidth = width, cutTallest = tallest, cutFont = current, haveCut = true;
            const int32_t w = Advance(current, c);
            if (width + w > maxWidth) {
                // With no break, or with one just at the line's first character, the line ends
                // where it overflowed. p + 1 makes it take at least one character, without which
                // the loop would not move on.
                if (!haveCut || cut == p)
                    cut = std::max(i, p + 1), cutWidth = width, cutTallest = tallest, cutFont = current;
                break;
            }
            width += w;
            ++i;
        }
        // The entry points into the caller's text and copies nothing, so the text has to stay in
        // place as long as the story is used.
        story[n] = StoryData{body + p, static_cast<int16_t>(cutTallest), static_cast<int16_t>(cutWidth),
                             static_cast<int16_t>(cut - p)};
        ++n;
        // Goes back to the font at the cut. Characters scanned beyond it are measured again for
        // the next line, font codes included.
        current = cutFont;
        p = static_cast<size_t>(AfterBreak(body + cut) - body);
    }
    // n is at most kMaxStoryLines, so this closing entry takes the last of the kMaxStoryLines + 1
    // places at worst.
    story[n] = StoryData{nullptr, 0, 0, 0};
    gNrStoryLines = static_cast<int16_t>(n);
    return gNrStoryLines;
}

// Answers for the latest PrepareStory call, whichever list that filled.
int16_t QueryStoryLines() { return gNrStoryLines; }

int16_t DisplayStory(Port* pPort, const StoryData* story, const Rect* r, uint8_t color, int16_t font,
                     int16_t startline, int16_t backgroundcolor) {
    if (story == nullptr || r == nullptr) return 0;
    // A negative backgroundcolor leaves the pixels behind the text as they are.
    if (backgroundcolor >= 0) FillCoreRect(pPort, r, static_cast<uint8_t>(backgroundcolor));
    // The font in effect where startline begins: the codes of the lines above.
    int16_t current = font;
    uint8_t ink = color;
    int32_t line = 0;
    // Also stops at the closing null entry, so a startline past the end draws nothing; a negative
    // one counts as 0.
    for (; line < std::max<int16_t>(startline, 0) && story[line].storytext != nullptr; ++line) {
        const StoryData& s = story[line];
        for (int32_t i = 0; i + 1 < s.widthInChars; ++i)
            if (s.storytext[i] == '~' && s.storytext[i + 1] >= '0' && s.storytext[i + 1] <= '9')
                current = static_cast<int16_t>(s.storytext[++i] - '0');
    }
    int32_t y = r->top;
    for (; story[line].storytext != nullptr; ++line) {
        // A line is drawn if its top is above the bottom edge, even when it reaches below;
        // gChrBounds does the clipping.
        if (y >= r->bottom) break;
        const StoryData& s = story[line];
        DrawCoded(pPort, s.storytext, static_cast<size_t>(std::max<int16_t>(s.widthInChars, 0)), r->left,
                  y, color, &current, &ink);
        y += s.heightInPixels + 1;
    }
    // The index of the first line not drawn, which can serve as startline for the next page. At
    // the end of the story it equals the number of lines.
    return static_cast<int16_t>(line);
}

void DrawRectangle(Port* pPort, const Rect* rt, uint8_t color, int16_t thickness) {
    if (pPort == nullptr || pPort->BaseAddr == nullptr || rt == nullptr) return;
    auto plot = [&](int32_t x, int32_t y) {
        if (x >= 0 && y >= 0 && x < pPort->width && y < pPort->height)
            pPort->BaseAddr[static_cast<ptrdiff_t>(y) * pPort->RowBytes + x] = color;
    };
    // Each pass draws a one-pixel ring further inside. For a rectangle from 0 to 10 with thickness
    // 2, the rings lie at 0 and 9, then at 1 and 8. Once the rings meet, the rectangle is full and
    // the function returns.
    for (int32_t t = 0; t < thickness; ++t) {
        const int32_t l = rt->left + t, tp = rt->top + t, rr = rt->right - t, b = rt->bottom - t;
        if (rr <= l || b <= tp) return;
        for (int32_t x = l; x < rr; ++x) {
            plot(x, tp);
            plot(x, b - 1);
        }
        for (int32_t y = tp; y < b; ++y) {
            plot(l, y);
            plot(rr - 1, y);
        }
    }
}

// ---------------------------------------------------------------------------
// Substitution

int32_t MungeIt(char* dest, int32_t dsize, int32_t offset, const char* ptr1, int32_t len1,
                const char* ptr2, int32_t len2, int32_t capacity) {
    if (dest == nullptr || offset < 0 || offset > dsize) return -1;
    int32_t at = -1;
    if (ptr1 != nullptr) {
        if (len1 < 0) return -1;
        // The bound keeps each comparison within dsize bytes. A len1 of 0 matches at once, at
        // offset.
        for (int32_t i = offset; i + len1 <= dsize; ++i)
            if (std::memcmp(dest + i, ptr1, static_cast<size_t>(len1)) == 0) {
                at = i;
                break;
            }
        if (at < 0) return -1;
    } else {
        at = offset;
        // A len1 that reaches past dsize is cut to the end, just like a negative one.
        if (len1 < 0 || at + len1 > dsize) len1 = dsize - at;
    }
    if (ptr2 == nullptr) return at;
    if (len2 < 0) return -1;
    // The tail moves before ptr2 is written, or a longer replacement would overwrite it. Replacing
    // "%s" in "a%sb" (5 bytes with the terminator) by "xyz" gives at 1, tailFrom 3, tailTo 4 and a
    // tail of 2 bytes: "axyzb", with 4 returned.
    const int32_t tailFrom = at + len1, tailTo = at + len2;
    const int32_t tail = dsize - tailFrom;
    if (tailTo < capacity)
        std::memmove(dest + tailTo, dest + tailFrom,
                     static_cast<size_t>(std::min(tail, capacity - tailTo)));
    // Writes just what fits between at and capacity, and nothing when at is already there.
    std::memcpy(dest + at, ptr2,
                static_cast<size_t>(std::clamp(std::min(len2, capacity - at), 0, len2)));
    return std::min(tailTo, capacity);
}

void xmungef(char* dest, int32_t dsize, const char* cp) {
    if (dest == nullptr || dsize <= 0 || cp == nullptr) return;
    // Ensures a terminator within dsize, on which the strlen calls below depend.
    dest[strnlen(dest, static_cast<size_t>(dsize - 1))] = '\0';
    int32_t from = 0;
    int32_t next = 0;
    for (const char* c = cp; *c != '\0' && next < kMungBuffers; ++c) {
        // Each "%" takes the next value, whatever letter follows it in cp, until the six buffers
        // are used up.
        if (*c != '%') continue;
        const char* value = gMungBuffers[next++];
        const int32_t length = static_cast<int32_t>(std::strlen(dest));
        // The size passed includes the terminator, so it moves along with the tail. The length is
        // measured anew on each pass because the last replacement changed it.
        const int32_t at = MungeIt(dest, length + 1, from, "%s", 2, value,
                                   static_cast<int32_t>(strnlen(value, kMungBufferSize - 1)), dsize);
        // When the text outgrew dsize, the moved terminator was dropped; this one takes its place.
        dest[dsize - 1] = '\0';
        if (at < 0) break;
        // The next search starts behind the inserted value, so a "%s" inside a value stays as it
        // is. The limit matters when the text was cut short.
        from = std::min(at, static_cast<int32_t>(std::strlen(dest)));
    }
}

// The control string serves both as the text and as the list of "%" marks. The result, at most
// 1023 characters, lies in the shared gMungBuf and lasts until the next call.
char* smungef(const char* controlStr) {
    CoreCopyString(gMungBuf, sizeof gMungBuf, controlStr != nullptr ? controlStr : "");
    xmungef(gMungBuf, 1024, controlStr != nullptr ? controlStr : "");
    return gMungBuf;
}
