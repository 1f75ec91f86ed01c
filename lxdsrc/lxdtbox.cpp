/*
 * Edits text in the caller's buffer and works out which stretch of it fits the box and where the
 * cursor stands. Keys reach the active box, held in gLexidome.textBox, through TBox_KeyCheck,
 * which moves the cursor, deletes, or hands the key to a filter. After an edit the text is
 * measured, then fitted, and only then is the cursor moved. Drawing goes to the work port and from
 * there to the display on request. Static boxes split their text at line feeds, fill rows from
 * left to right and scroll by moving textPtr. Both kinds must be initialised first.
 */
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

#include <cstring>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"

namespace {

int32_t CharWidth(const TextBox* tBox, int32_t index) {
    return LxdFontStringNWidth(tBox->font, tBox->text + index, 1);
}

// Width of the characters from textIndent up to the cursor.
void PlaceCursorX(TextBox* tBox) {
    // A cursor at or before textIndent gets width 0 and so stands at the left edge of the visible
    // text.
    int32_t n = tBox->cursorPos - tBox->textIndent;
    int32_t w = n > 0 ? LxdFontStringNWidth(tBox->font, tBox->text + tBox->textIndent, n) : 0;
    tBox->cursorX = tBox->xPos + tBox->textXIndent + w;
}

// Must run after each change to the buffer, because fitting and cursor moves trust textLen and
// textWidth.
void Measure(TextBox* tBox) {
    tBox->textLen = static_cast<int32_t>(std::strlen(tBox->text));
    tBox->textWidth = LxdFontStringWidth(tBox->font, tBox->text);
}

Rect BoxRect(const TextBox* tBox) {
    return Rect{static_cast<int16_t>(tBox->xPos), static_cast<int16_t>(tBox->yPos),
                static_cast<int16_t>(tBox->xPos + tBox->boxWidth),
                static_cast<int16_t>(tBox->yPos + tBox->boxHeight)};
}

// The key is signed, so codes above 127 arrive negative and fail both tests.
bool IsLetter(int8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(int8_t c) { return c >= '0' && c <= '9'; }

// The result says whether the key belongs to the box, not whether it was stored: with a full text
// the insertion does nothing, yet 1 is returned and the key is used up.
int32_t Accept(TextBox* tBox, bool belongs, int8_t key) {
    if (!belongs) return 0;
    TBox_TextCharInsert(tBox, key);
    return 1;
}

}  // namespace

void TBox_Init(TextBox* tBox, char* text, const Rect* mRect, int32_t maxTextLen, int32_t justification,
               int32_t textFilter, AFont* font, CoreSprite* backgroundSprite, int32_t backSpriteX,
               int32_t backSpriteY) {
    // Clearing first gives cursorPos and the other unset fields a defined start. The limit, the
    // font and the box size must be in place before TBox_TextSet, which reads them all.
    std::memset(tBox, 0, sizeof(*tBox));
    tBox->maxTextLen = maxTextLen > kTBoxMaxText ? kTBoxMaxText : (maxTextLen < 0 ? 0 : maxTextLen);
    tBox->justification = justification;
    tBox->textFilter = textFilter;
    tBox->font = font;
    tBox->backgroundSprite = backgroundSprite;
    tBox->backSpriteX = backSpriteX;
    tBox->backSpriteY = backSpriteY;
    tBox->xPos = mRect->left;
    tBox->yPos = mRect->top;
    tBox->boxWidth = mRect->right - mRect->left;
    tBox->boxHeight = mRect->bottom - mRect->top;
    TBox_TextSet(tBox, text, 1);
}

// Fits a text into the box from scratch. The text must not be null and stays the caller's, since
// only the pointer is kept.
void TBox_TextSet(TextBox* tBox, char* text, int32_t setCursor) {
    tBox->text = text;
    // The buffer holds maxTextLen + 1 bytes; only a longer text is cut, so a
    // short one is never read past its terminator.
    if (std::strlen(text) > static_cast<size_t>(tBox->maxTextLen)) text[tBox->maxTextLen] = '\0';
    Measure(tBox);
    tBox->textHeight = LxdFontHeight(tBox->font);
    tBox->textIndent = 0;
    tBox->textLenInBox = tBox->textLen;
    tBox->textWidthInBox = tBox->textWidth;
    if (tBox->textWidth > tBox->boxWidth) {
        // The longest tail narrower than the box.
        int32_t sum = 0;
        // Walks back from the end so that the tail, where typing goes on, is what shows. With a
        // box 50 wide and eight characters of 10 each, the sum stops at 40 and textIndent becomes
        // 4. The strict limit leaves at least one pixel for a cursor after the last character.
        for (int32_t i = tBox->textLen - 1; i >= 0; --i) {
            int32_t w = CharWidth(tBox, i);
            if (sum + w >= tBox->boxWidth) {
                tBox->textIndent = i + 1;
                break;
            }
            sum += w;
        }
        tBox->textLenInBox = tBox->textLen - tBox->textIndent;
        tBox->textWidthInBox = sum;
    }
    // Even when the caller keeps the cursor, it is pulled back if the new text is shorter than its
    // position.
    if (setCursor != 0 || tBox->cursorPos > tBox->textLen) tBox->cursorPos = tBox->textLen;
    tBox->cursorY = tBox->yPos;
    tBox->textYIndent = (tBox->boxHeight - tBox->textHeight) / 2;
    // Centring uses the visible width: 40 pixels of text in a box of 50 start 5 pixels in.
    tBox->textXIndent = tBox->justification == 1 ? (tBox->boxWidth - tBox->textWidthInBox) / 2 : 0;
    tBox->cursorX = tBox->xPos + tBox->textXIndent + tBox->textWidthInBox;
}

// A new size can change which characters fit, so the same text is set again; this also moves the
// cursor to its end.
void TBox_TextSetRect(TextBox* tBox, const Rect* mRect) {
    tBox->xPos = mRect->left;
    tBox->yPos = mRect->top;
    tBox->boxWidth = mRect->right - mRect->left;
    tBox->boxHeight = mRect->bottom - mRect->top;
    TBox_TextSet(tBox, tBox->text, 1);
}

// Changes the pointer alone: widths, height and indents keep their old values until TBox_TextSet
// works them out again.
void TBox_FontSet(TextBox* tBox, AFont* font) { tBox->font = font; }

// Counts whole characters from textIndent on, with the same strict limit as the tail search in
// TBox_TextSet. It leaves textIndent alone, so callers that scroll must change that first.
void TBox_ComputeTextInBox(TextBox* tBox) {
    int32_t count = 0;
    int32_t width = 0;
    for (int32_t i = tBox->textIndent; i < tBox->textLen; ++i) {
        int32_t w = CharWidth(tBox, i);
        if (width + w >= tBox->boxWidth) break;
        width += w;
        ++count;
    }
    tBox->textLenInBox = count;
    tBox->textWidthInBox = width;
}

void TBox_CursorLeft(TextBox* tBox) {
    if (tBox->cursorPos <= 0) return;
    // Reached when a deletion has just emptied the text: textLen is already 0 while cursorPos is
    // still 1.
    if (tBox->textLen == 0) {
        tBox->cursorPos = 0;
        tBox->cursorX = tBox->xPos + tBox->textXIndent;
        return;
    }
    --tBox->cursorPos;
    // Reveals one more character on the left when the cursor reaches the first visible one. With
    // textIndent 4, a move from 5 to 4 makes textIndent 3, so the character before the cursor
    // stays in view.
    if (tBox->cursorPos <= tBox->textIndent && tBox->textIndent > 0) {
        --tBox->textIndent;
        TBox_ComputeTextInBox(tBox);
    }
    PlaceCursorX(tBox);
}

void TBox_CursorRight(TextBox* tBox) {
    if (tBox->cursorPos >= tBox->textLen) return;
    ++tBox->cursorPos;
    // Scrolls until the cursor is no longer past the visible part; a wide new character may push
    // out several narrow ones, hence the loop. With textIndent 0 and four visible, cursor 5 gives
    // textIndent 1. The second condition ends the loop when not even one character fits.
    while (tBox->textIndent + tBox->textLenInBox < tBox->cursorPos && tBox->textIndent < tBox->textLen) {
        ++tBox->textIndent;
        TBox_ComputeTextInBox(tBox);
    }
    PlaceCursorX(tBox);
}

void TBox_TextCharInsert(TextBox* tBox, int8_t ch) {
    if (tBox->textLen >= tBox->maxTextLen) return;
    char* at = tBox->text + tBox->cursorPos;
    // The count includes the terminator: in "abc" with the cursor at 1, the three bytes "bc" and
    // the zero move up. The length check above keeps this within maxTextLen + 1 bytes.
    std::memmove(at + 1, at, static_cast<size_t>(tBox->textLen - tBox->cursorPos + 1));
    *at = static_cast<char>(ch);
    Measure(tBox);
    TBox_ComputeTextInBox(tBox);
    // The new character has made textLen larger than cursorPos, so this step is never refused and
    // also scrolls when needed.
    TBox_CursorRight(tBox);
}

// Removes the character before the cursor; at the start of the text nothing happens.
void TBox_TextCharDelete(TextBox* tBox) {
    if (tBox->textLen == 0 || tBox->cursorPos == 0) return;
    char* at = tBox->text + tBox->cursorPos - 1;
    std::memmove(at, at + 1, static_cast<size_t>(tBox->textLen - tBox->cursorPos + 1));
    Measure(tBox);
    TBox_ComputeTextInBox(tBox);
    // Comes last because until this step cursorPos still counts the removed character and may be
    // one past the new end.
    TBox_CursorLeft(tBox);
}

int32_t TBox_Filter_Alpha(TextBox* tBox, int8_t key) {
    return Accept(tBox, IsLetter(key) || key == '?', key);
}

int32_t TBox_Filter_Numeric(TextBox* tBox, int8_t key) { return Accept(tBox, IsDigit(key), key); }

int32_t TBox_Filter_AlphaNumeric(TextBox* tBox, int8_t key) {
    return Accept(tBox, IsLetter(key) || IsDigit(key) || key == ' ', key);
}

int32_t TBox_Filter_General(TextBox* tBox, int8_t key) {
    static const char kMarks[] = "?.,!@#$%^&*()-=_+\\/;: '\"";
    // strchr also finds the terminator, so without the test for 0 a zero key would pass as a mark.
    bool belongs = IsLetter(key) || IsDigit(key) || (key != 0 && std::strchr(kMarks, key) != nullptr);
    return Accept(tBox, belongs, key);
}

// Takes the pending key from gKeyPressed. Editing codes are handled before the filter is chosen,
// so they work alike in all boxes. A key the filter refuses stays pending.
void TBox_KeyCheck() {
    TextBox* tBox = gLexidome.textBox.activeTextBox;
    int8_t key = gKeyPressed;
    if (key == 0 || tBox == nullptr) return;
    int32_t used = 1;
    switch (key) {
        case 8: TBox_TextCharDelete(tBox); break;
        case 28: TBox_CursorLeft(tBox); break;
        case 29: TBox_CursorRight(tBox); break;
        case 30: TBox_CursorSetPos(tBox, 0); break;
        case 31: TBox_CursorSetPos(tBox, tBox->textLen); break;
        default:
            switch (tBox->textFilter) {
                case 0: used = TBox_Filter_Alpha(tBox, key); break;
                case 1: used = TBox_Filter_Numeric(tBox, key); break;
                case 2: used = TBox_Filter_AlphaNumeric(tBox, key); break;
                default: used = TBox_Filter_General(tBox, key); break;
            }
    }
    if (used != 0) {
        gKeyPressed = 0;
        gKeyModifier = 0;
    }
}

int32_t TBox_CursorGetPos(const TextBox* tBox) { return tBox != nullptr ? tBox->cursorPos : 0; }

void TBox_CursorSetPos(TextBox* tBox, int32_t pos) {
    // A position outside 0..textLen is ignored rather than clamped. Moving one step at a time lets
    // the left and right moves do the scrolling.
    if (tBox == nullptr || pos < 0 || pos > tBox->textLen) return;
    while (tBox->cursorPos > pos) TBox_CursorLeft(tBox);
    while (tBox->cursorPos < pos) TBox_CursorRight(tBox);
}

// Returns 1 for a point inside the box and 0 outside, so the caller can tell whether the click was
// used.
int32_t TBox_CursorPointSetPos(TextBox* tBox, const Ppoint* pt) {
    if (tBox == nullptr) return 0;
    if (pt->x < tBox->xPos || pt->x > tBox->xPos + tBox->boxWidth - 1 || pt->y < tBox->yPos ||
        pt->y > tBox->yPos + tBox->boxHeight - 1)
        return 0;
    int32_t x = tBox->xPos + tBox->textXIndent;
    // Puts the cursor before the character hit: with characters 10 wide starting at x 100, a click
    // at 115 gives the second one and cursorX 110.
    for (int32_t i = tBox->textIndent; i < tBox->textIndent + tBox->textLenInBox; ++i) {
        int32_t w = CharWidth(tBox, i);
        if (pt->x >= x && pt->x < x + w) {
            tBox->cursorPos = i;
            tBox->cursorX = x;
            return 1;
        }
        x += w;
    }
    // The point is in the box but on no visible character, so the cursor goes to the end of the
    // whole text, scrolling there if it is hidden.
    TBox_CursorSetPos(tBox, tBox->textLen);
    return 1;
}

void TBox_Draw(TextBox* tBox, int32_t showCursor, int32_t show) {
    if (tBox == nullptr) return;
    if (tBox->backgroundSprite != nullptr)
        SpriteDrawXY(&work, tBox->backgroundSprite, tBox->backSpriteX, tBox->backSpriteY);
    // The bounds are shared by other drawing, so they are narrowed only for the text and the
    // cursor and then put back. The background is drawn earlier, under the caller's bounds.
    Rect saved = gSpriteBounds;
    Rect box = BoxRect(tBox);
    gSpriteBounds = box;
    if (tBox->textLen > 0)
        LxdDrawFontStringN(tBox->font, tBox->text + tBox->textIndent, tBox->textLenInBox,
                           tBox->xPos + tBox->textXIndent, tBox->yPos + tBox->textYIndent);
    if (showCursor != 0)
        DrawVertLine(&work, tBox->cursorX, tBox->cursorY + 1, tBox->cursorY + tBox->boxHeight - 1, 254);
    gSpriteBounds = saved;
    if (show != 0) BlitToDisplay(&work, &box, box.left, box.top);
}

// Restarts the blink with the cursor hidden, so it first appears on the tenth TBox_ActiveCheck.
void TBox_ActiveSet(TextBox* tBox) {
    gLexidome.textBox.activeTextBox = tBox;
    gLexidome.textBox.showingCursor = 0;
    gLexidome.textBox.blinkCursor = 10;
}

TextBox* TBox_ActiveGet() { return gLexidome.textBox.activeTextBox; }

void TBox_ActiveClear() { gLexidome.textBox.activeTextBox = nullptr; }

void TBox_ActiveDraw(int32_t showCursor, int32_t show) {
    if (gLexidome.textBox.activeTextBox != nullptr)
        TBox_Draw(gLexidome.textBox.activeTextBox, showCursor, show);
}

void TBox_Deactivate() {
    // The redraw must come before the box is cleared, since TBox_ActiveDraw does nothing without
    // an active box.
    TBox_ActiveDraw(0, 1);
    TBox_ActiveSet(nullptr);
}

void TBox_ActiveCheck() {
    TextBoxData& d = gLexidome.textBox;
    if (d.activeTextBox == nullptr) return;
    // The counter is unsigned, so it is tested before the decrement to keep 0 from wrapping.
    if (d.blinkCursor > 0) --d.blinkCursor;
    if (d.blinkCursor != 0) return;
    d.blinkCursor = 10;
    d.showingCursor = d.showingCursor != 0 ? 0 : 1;
    TBox_Draw(d.activeTextBox, d.showingCursor, 1);
}

// ---------------------------------------------------------------------------
// Static boxes

void STBox_Init(StaticTextBox* box, char* text, const Rect* bounds, int32_t columns, int32_t wrap,
                int32_t justification, AFont* font, CoreSprite* backgroundSprite, int32_t backSpriteX,
                int32_t backSpriteY) {
    std::memset(box, 0, sizeof(*box));
    // At least one column, because the count is a divisor here and in STBox_TextSet.
    box->columns = columns > 0 ? columns : 1;
    box->wrap = wrap;
    box->justification = justification;
    box->font = font;
    box->backgroundSprite = backgroundSprite;
    box->backSpriteX = backSpriteX;
    box->backSpriteY = backSpriteY;
    box->bounds = *bounds;
    box->columnWidth = (bounds->right - bounds->left) / box->columns;
    box->rowHeight = LxdFontHeight(font) + 2;
    // Whole rows only: a box 100 high with a font of 10 has rows of 12 and shows 8. STBox_TextSet
    // needs this value, so it runs last.
    box->rows = (bounds->bottom - bounds->top) / box->rowHeight;
    STBox_TextSet(box, text);
}

// Always returns to the top. Lines are line feeds plus one, and a null or empty text has none.
// Seven lines in two columns make 4 rows; a box of 3 rows can then scroll by 1.
void STBox_TextSet(StaticTextBox* box, char* text) {
    box->text = text;
    box->textPtr = text;
    box->currentRow = 0;
    int32_t lines = 0;
    if (text != nullptr && text[0] != '\0') {
        lines = 1;
        for (const char* p = text; *p != '\0'; ++p)
            if (*p == '\n') ++lines;
    }
    box->numLinesInText = lines;
    box->numRowsInText = (lines + box->columns - 1) / box->columns;
    // Counted in whole rows, the last partly filled one included, so that the
    // last line of a text whose lines do not fill its last row can be
    // scrolled into view.
    int32_t scroll = box->numRowsInText - box->rows;
    box->rowsToScroll = scroll > 0 ? scroll : 0;
}

int32_t STBox_GetNextWordWidth(StaticTextBox* box, const char* line, int32_t offset, int32_t* numChars) {
    int32_t n = 0;
    int32_t width = 0;
    for (const char* p = line + offset; *p != '\0' && *p != ' ' && *p != '\n'; ++p, ++n)
        width += LxdFontStringNWidth(box->font, p, 1);
    *numChars = n;
    return width;
}

// The count includes the character found: a line feed in "ab\nc" gives 3. Without a match it is
// the length of the text.
char* STBox_StrChrN(char* text, int8_t ch, int32_t* numChars) {
    int32_t n = 0;
    for (char* p = text; *p != '\0'; ++p) {
        ++n;
        if (*p == ch) {
            *numChars = n;
            return p;
        }
    }
    *numChars = n;
    return nullptr;
}

char* STBox_StrChrBack(char* text, char* textStart, int8_t ch) {
    char* p = text;
    while (p > textStart && *p != ch) --p;
    return *p == '\0' ? nullptr : p;
}

namespace {

// Draws one line word by word, breaking at blanks (a word moved to a new
// visual row counts as a word there, so later words keep wrapping).
void DrawWrappedLine(StaticTextBox* box, const char* line, int32_t lineLen, int32_t x0, int32_t y0) {
    int32_t used = 0;
    int32_t y = y0;
    int32_t wordsOnRow = 0;
    int32_t blankWidth = LxdFontStringNWidth(box->font, " ", 1);
    int32_t pos = 0;
    // Each pass moves pos on: within the line a word of no length can only mean a blank, which is
    // stepped over at the end of the pass.
    while (pos < lineLen) {
        int32_t n = 0;
        int32_t w = STBox_GetNextWordWidth(box, line, pos, &n);
        if (pos + n > lineLen) n = lineLen - pos;
        bool advanceBlank = true;
        // A word must end short of the column's edge: at 60 of 100 pixels used, a word of 40
        // starts a new row.
        if (used + w < box->columnWidth) {
            if (n > 0) LxdDrawFontStringN(box->font, line + pos, n, x0 + used, y);
        } else {
            if (wordsOnRow > 0) {
                used = 0;
                y += box->rowHeight;
            } else {
                advanceBlank = false;  // an over-wide word on an empty row
            }
            if (n > 0) LxdDrawFontStringN(box->font, line + pos, n, x0 + used, y);
        }
        used += w;
        pos += n;
        if (n > 0) wordsOnRow = 1;
        if (pos < lineLen && line[pos] == ' ') {
            if (advanceBlank) used += blankWidth;
            ++pos;
        }
    }
}

}  // namespace

void STBox_Draw(StaticTextBox* box, int32_t show) {
    if (box->backgroundSprite != nullptr)
        SpriteDrawXY(&work, box->backgroundSprite, box->backSpriteX, box->backSpriteY);
    const char* p = box->textPtr;
    // An empty line still takes its cell, because it holds a line feed; only the end of the text
    // stops the loops.
    for (int32_t r = 0; r < box->rows && p != nullptr && *p != '\0'; ++r) {
        for (int32_t c = 0; c < box->columns && p != nullptr && *p != '\0'; ++c) {
            const char* lf = std::strchr(p, '\n');
            int32_t len = lf != nullptr ? static_cast<int32_t>(lf - p)
                                        : static_cast<int32_t>(std::strlen(p));
            int32_t x = box->bounds.left + c * box->columnWidth;
            int32_t y = box->bounds.top + r * box->rowHeight;
            if (box->wrap != 0) {
                DrawWrappedLine(box, p, len, x, y);
            } else if (box->justification != 0) {
                // A line wider than its column has negative free width and starts at the column's
                // left edge.
                int32_t free = (box->columnWidth - LxdFontStringNWidth(box->font, p, len)) / 2;
                LxdDrawFontStringN(box->font, p, len, x + (free > 0 ? free : 0), y);
            } else if (len > 0) {
                LxdDrawFontStringN(box->font, p, len, x, y);
            }
            p = lf != nullptr ? lf + 1 : nullptr;
        }
    }
    if (show != 0) BlitToDisplay(&work, &box->bounds, box->bounds.left, box->bounds.top);
}

void STBox_ScrollDown(StaticTextBox* box, int32_t numRows) {
    if (box->currentRow >= box->rowsToScroll) return;
    int32_t target = box->currentRow + numRows;
    // Held to the last row, whose first line exists: five lines in two columns make 3 rows, and
    // row 2 starts after four line feeds.
    if (target > box->numRowsInText - 1) target = box->numRowsInText - 1;
    int32_t skip = (target - box->currentRow) * box->columns;
    char* p = box->textPtr;
    for (int32_t i = 0; i < skip; ++i) {
        char* lf = std::strchr(p, '\n');
        if (lf == nullptr) {
            box->textPtr = box->text;
            box->currentRow = 0;
            return;
        }
        p = lf + 1;
    }
    box->textPtr = p;
    box->currentRow = target;
}

void STBox_ScrollUp(StaticTextBox* box, int32_t numRows) {
    if (box->currentRow <= 0) return;
    int32_t target = box->currentRow - numRows;
    if (target < 0) target = 0;
    // One row up is as many lines back as there are columns.
    int32_t walk = (box->currentRow - target) * box->columns;
    // p stands on the line feed that ends the line before textPtr.
    char* p = box->textPtr - 1;
    bool atStart = p < box->text;
    // Each pass goes to the line feed before. In "a\nb\nc" with one column and c on top, one pass
    // lands on the first line feed, and b follows it. Running off the front means the first line
    // is reached.
    for (int32_t i = 0; i < walk && !atStart; ++i) {
        char* q = p - 1;
        while (q >= box->text && *q != '\n') --q;
        if (q < box->text)
            atStart = true;
        else
            p = q;
    }
    box->textPtr = atStart ? box->text : p + 1;
    box->currentRow = target;
}
