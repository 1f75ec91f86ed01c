// The core's own bitmap-font text and its small dialog kit, older than the
// game's fonts, text boxes and dialogs, which the game uses instead. The game
// runs only the start-up preload of the ".chr" fonts and the hit testing of
// the button table (which stays empty); the rest is there for the core's own
// tools.
//
// A ".chr" font file (little-endian): 256 uint16 glyph offsets from the start
// of the file, one per character code; at each offset the glyph's width and
// height (uint16 each), then `height` rows of sprite line codes (0x80 n skip,
// 0x01..0x7F run and a colour byte, 0x81..0xFF literal). The colour bytes are
// not used: every opaque pixel is drawn in the text colour. A row ends at a
// 0x00 code or as soon as its codes have covered the glyph's width.
#pragma once

#include <cstddef>
#include <cstdint>

#include "coredefs.h"

// ---------------------------------------------------------------------------
// Fonts

constexpr int32_t kChrFonts = 6;         // fonts 0..5, named by chrfilenames
constexpr int32_t kChrPreloaded = 5;     // PresetFonts loads fonts 0..4
constexpr int32_t kChrAreaEntries = 10;  // entries of chrareas

extern const char* const chrfilenames[kChrFonts];
// chrareas[i]: the start of font i's file image in gChrArea;
// chrareas[gChrAreaCount] the next free byte.
extern uint8_t* chrareas[kChrAreaEntries];
extern int16_t gChrAreaCount;
extern int8_t fontwidth[kChrFonts][256];  // advance of each character: glyph width + 1
extern int8_t fontheight[kChrFonts];      // height of the glyph for 'A'

// Checks a whole font image: every offset and every glyph row lies inside
// the size bytes. 1 when sound. Fonts that pass are drawn without checks.
int32_t ChrFontCheck(const uint8_t* image, int32_t size);
// Loads fonts 0 to 4 from the working directory into gChrArea, starting from
// empty tables; stops quietly at the first that is missing or unsound.
void PresetFonts();
// Empties the font tables (the character area is going away).
void ForgetChrFonts();

// The file image of a loaded font, or null.
const uint8_t* ChrFontImage(int16_t font);

int16_t TextLength(const char* text, int16_t font);
// Draws glyph whichspr of the font image with its top-left corner at (x, y)
// in one colour, clipped to gChrBounds (and to the port).
void DrawCoreChar(Port* pPort, const uint8_t* sourceptr, int16_t whichspr, int16_t x, int16_t y,
                  uint8_t color);
void DisplayMessage(const char* text, int16_t x, int16_t y, uint8_t color, int16_t font);
void DisplayBufferMessage(const char* text, int16_t x, int16_t y, uint8_t color, int16_t font);
// With inline codes: "~" and a digit switches the font, "~A" returns to
// color, "~" and another letter L switches to colour L - 'A'.
void DisplayPortMessage(Port* pPort, const char* text, int16_t x, int16_t y, uint8_t color,
                        int16_t font);
void DisplayCenteredMessage(const char* text, int16_t x, int16_t y, uint8_t color, int16_t font);
void DisplayCenteredBufferMessage(const char* text, int16_t x, int16_t y, uint8_t color, int16_t font);
void DisplayCenteredPortMessage(Port* pPort, const char* text, int16_t x, int16_t y, uint8_t color,
                                int16_t font);

// ---------------------------------------------------------------------------
// Text in a rectangle and stories

constexpr int32_t kRectMessageLines = 40;
constexpr int32_t kRectMessageSize = 128;  // a line keeps at most 127 characters
extern char gRectMessages[kRectMessageLines][kRectMessageSize];
extern int16_t gNrRectMessages;
extern int16_t gRectMessageFont;

int16_t PrepareRectMessage(const char* text, const Rect* rect, int16_t font);
void DisplayRectMessage(Port* pPort, const Rect* rect, uint8_t color, int16_t centered);
int16_t FixTextInRect(const char* text, const Rect* r, int16_t font);
void DisplayMessageInRect(Port* pPort, const char* text, int16_t x, int16_t y, uint8_t color,
                          int16_t font, const Rect* dstR);

struct StoryData {
    const char* storytext;   // the line's first character in the text; null ends a list
    int16_t heightInPixels;  // tallest font on the line
    int16_t widthInPixels;
    int16_t widthInChars;  // where the line is cut when drawn
};
extern int16_t gNrStoryLines;
// A story list holds at most this many lines and the closing null line.
constexpr int32_t kMaxStoryLines = 256;

// story holds kMaxStoryLines + 1 entries. With form 1 the text follows a
// 128-byte header whose 16-bit value at offset 14 gives its length.
int16_t PrepareStory(const char* text, StoryData* story, const Rect* r, int16_t font, int16_t form);
int16_t QueryStoryLines();
int16_t DisplayStory(Port* pPort, const StoryData* story, const Rect* r, uint8_t color, int16_t font,
                     int16_t startline, int16_t backgroundcolor);
void DrawRectangle(Port* pPort, const Rect* rt, uint8_t color, int16_t thickness);

// ---------------------------------------------------------------------------
// Text substitution

constexpr int32_t kMungBuffers = 6;
constexpr int32_t kMungBufferSize = 128;
constexpr int32_t kMungBufSize = 1240;
extern char gMungBuffers[kMungBuffers][kMungBufferSize];
extern char gMungBuf[kMungBufSize];

// Finds the len1 bytes at ptr1 in dest between offset and dsize (ptr1 null:
// the place at offset; a negative len1 then means everything from offset to
// dsize); -1 when there is none. With ptr2 null gives the place found; else
// replaces the len1 bytes by the len2 bytes of ptr2, moving the rest of the
// dsize bytes, and gives the position just behind them. capacity is the
// size of dest's buffer: bytes moved beyond it are dropped.
int32_t MungeIt(char* dest, int32_t dsize, int32_t offset, const char* ptr1, int32_t len1,
                const char* ptr2, int32_t len2, int32_t capacity);
// For each "%" of cp in turn, replaces the next "%s" of the text in dest
// (dsize bytes of room) by the next of gMungBuffers; the text stays
// terminated within dsize.
void xmungef(char* dest, int32_t dsize, const char* cp);
char* smungef(const char* controlStr);

// ---------------------------------------------------------------------------
// Core buttons and dialogs

struct GButton {
    int16_t status;
    int16_t sound;
    int16_t type;  // 0 ends a dialog, 2 text field, 3 number field, 4 radio, 5 toggle, 6 text, 7 story
    int16_t id;
    Rect dstRect;     // place on the screen
    Rect srcRect[4];  // its images in the `button` port, or in `pic` during a dialog
    int8_t uppercase;
    int8_t lowercase;
    char* ptr;        // text, or an edit buffer of kCoreEditSize bytes
    int16_t auxdata;  // on/off of toggles and radio buttons
};

constexpr int32_t kCoreButtons = 32;
constexpr int32_t kCoreEditSize = 128;  // an edit box keeps at most 127 characters

extern GButton buttons[kCoreButtons];
extern GButton holdbuttons[kCoreButtons];
extern int16_t holdgNumberOfButtons;
extern int16_t gCurrentButtonFile;
extern Rect gDialogRect;

struct DialogHeader {
    int16_t pictureNumber;  // 0 for none
    Rect pictureLocation;
    int16_t numberOfButtons;
};

void SetCoreButtons(int16_t nrButtons, const GButton* btns);
void DrawButton(int16_t which, int16_t state);
void RedrawAllButtons();
void LoadButtons(int16_t picnr);
int16_t GetButtonDown();
int16_t GetButtonUp();
void WaitForButton();
int16_t ButtonDelays(int16_t count, int16_t delayamt);

void PreDialog(const DialogHeader* dhPtr, GButton* btns);
int16_t HandleDialog(const DialogHeader* dhPtr, GButton* btns, int16_t redraw);
void PostDialog(const DialogHeader* dhPtr, GButton* btns, int16_t redraw);
void HandleDialogPauseOpen(const DialogHeader* dhPtr, GButton* btns);
void HandleDialogPauseClose(const DialogHeader* dhPtr, GButton* btns, int16_t redraw);
void EditBox(Port* srcP, Port* dstP, const Rect* srcR, const Rect* dstR, char* text, int16_t numbersOnly,
             int16_t font);
