// The definitions dialog ("define.spr"): a word typed (or the last word
// played) is looked up in the definition files, and the text area says what
// it means, that it is valid without a definition, or that it is not a word.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "lxdsrc/lxdtbox.h"

struct CoreSprite;

struct DD_Data {
    CoreSprite** sprites;
    Rect frameRect, okRect, searchRect, clearRect, defineRect;
    Rect scrollUpRect, scrollDownRect;  // not used by this dialog
    Rect displayTextRect;
    Rect letterRects[26];
    TextBox defineTBox;
    StaticTextBox displayTextBox;
    char defineText[16];
    char* displayText;  // the large text buffer
};

// The two hidden codes of the word field.
constexpr char kDD_PictureCode[] = "allthepuzzlefox";
constexpr char kDD_KeyCode[] = "wakeupgnome";

int32_t DoDefineDialog(int32_t useLastWord);
void DD_Init(DD_Data* data, int32_t useLastWord);
void DD_Draw(DD_Data* data);
void DD_Search(DD_Data* data);

// The text area inside the rectangle of its background sprite.
Rect DD_TextRect(const CoreSprite* textArea);
