// Text boxes: the one-line editable box that dialogs and the chat box type
// into, and the read-only box of many rows and columns for long texts.
// Both draw into the work port. Positions are screen pixels.
#pragma once

#include <cstdint>

#include "core/coredefs.h"

struct AFont;
struct CoreSprite;

constexpr int32_t kTBoxMaxText = 128;

struct TextBox {
    int32_t xPos, yPos;
    int32_t boxWidth, boxHeight;
    int32_t textHeight;
    int32_t textWidth;       // the whole text
    int32_t textWidthInBox;  // the visible part
    int32_t textXIndent;     // 0, or half the free width of a centred box
    int32_t textYIndent;
    int32_t maxTextLen;  // at most 128
    int32_t textLen;
    int32_t textLenInBox;
    int32_t textIndent;  // index of the first visible character
    int32_t cursorPos;   // 0..textLen; the cursor stands before that character
    int32_t cursorX, cursorY;
    int32_t justification;  // 1 centred
    int32_t textFilter;     // 0 letters and '?', 1 digits, 2 letters digits blank, 3 general
    int32_t backSpriteX, backSpriteY;
    AFont* font;
    CoreSprite* backgroundSprite;
    char* text;  // the caller's buffer of maxTextLen + 1 bytes, edited in place
};

struct TextBoxData {
    TextBox* activeTextBox;
    int32_t showingCursor;
    uint32_t blinkCursor;  // ticks until the cursor changes
};

struct StaticTextBox {
    int32_t columns;
    int32_t rows;
    int32_t wrap;
    int32_t justification;
    int32_t backSpriteX, backSpriteY;
    int32_t columnWidth;
    int32_t rowHeight;
    int32_t currentRow;
    int32_t numLinesInText;
    int32_t numRowsInText;
    int32_t rowsToScroll;
    Rect bounds;
    AFont* font;
    CoreSprite* backgroundSprite;
    char* text;
    char* textPtr;  // first character of the top row shown
};

void TBox_Init(TextBox* tBox, char* text, const Rect* mRect, int32_t maxTextLen, int32_t justification,
               int32_t textFilter, AFont* font, CoreSprite* backgroundSprite, int32_t backSpriteX,
               int32_t backSpriteY);
void TBox_TextSet(TextBox* tBox, char* text, int32_t setCursor);
void TBox_TextSetRect(TextBox* tBox, const Rect* mRect);
void TBox_FontSet(TextBox* tBox, AFont* font);
void TBox_KeyCheck();
int32_t TBox_Filter_Alpha(TextBox* tBox, int8_t key);
int32_t TBox_Filter_Numeric(TextBox* tBox, int8_t key);
int32_t TBox_Filter_AlphaNumeric(TextBox* tBox, int8_t key);
int32_t TBox_Filter_General(TextBox* tBox, int8_t key);
void TBox_TextCharInsert(TextBox* tBox, int8_t ch);
void TBox_TextCharDelete(TextBox* tBox);
void TBox_CursorLeft(TextBox* tBox);
void TBox_CursorRight(TextBox* tBox);
int32_t TBox_CursorGetPos(const TextBox* tBox);
void TBox_CursorSetPos(TextBox* tBox, int32_t pos);
int32_t TBox_CursorPointSetPos(TextBox* tBox, const Ppoint* pt);
void TBox_ComputeTextInBox(TextBox* tBox);
void TBox_Draw(TextBox* tBox, int32_t showCursor, int32_t show);
void TBox_ActiveSet(TextBox* tBox);
TextBox* TBox_ActiveGet();
void TBox_ActiveClear();
void TBox_ActiveDraw(int32_t showCursor, int32_t show);
// The active box's cursor hidden on the screen, and no box active.
void TBox_Deactivate();
void TBox_ActiveCheck();

void STBox_Init(StaticTextBox* box, char* text, const Rect* bounds, int32_t columns, int32_t wrap,
                int32_t justification, AFont* font, CoreSprite* backgroundSprite, int32_t backSpriteX,
                int32_t backSpriteY);
void STBox_TextSet(StaticTextBox* box, char* text);
void STBox_Draw(StaticTextBox* box, int32_t show);
void STBox_ScrollUp(StaticTextBox* box, int32_t numRows);
void STBox_ScrollDown(StaticTextBox* box, int32_t numRows);
// Width and length of the word at offset of line (a word ends at a blank, a
// line feed or the end).
int32_t STBox_GetNextWordWidth(StaticTextBox* box, const char* line, int32_t offset, int32_t* numChars);
char* STBox_StrChrN(char* text, int8_t ch, int32_t* numChars);
char* STBox_StrChrBack(char* text, char* textStart, int8_t ch);
