/*
 * Looks a word up in the definition files and shows what it means. DoDefineDialog loads the
 * sprites, DD_Init builds the text field and the answer area, and the loop then sends keys to the
 * field and presses to the buttons until OK or Escape. DD_Search turns the field's text into a
 * lower-case word and leaves its answer in displayText, which is the shared gLargeTextBuffer. The
 * word outlives the dialog in gGameOptions.defineWord, read by DD_Init and written back by
 * CloseDialog.
 */
#include "lxdsrc/lxddefine.h"

#include <cstdio>
#include <cstring>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"
#include "kivra/dawg.h"
#include "kivra/defines.h"
#include "kivra/kvrglue.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtextbuf.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

// get_definition is handed displayText without a size, so the two sizes have to agree or a long
// definition could run past the buffer.
static_assert(kLargeTextBufferSize == kDefinitionBufferSize,
              "definitions are read into the large text buffer");

namespace {

// With its terminator this fills the 16 bytes of DD_Data::defineText exactly, and kDD_PictureCode,
// at 15 letters, just fits.
constexpr int32_t kMaxWord = 15;
// Sprites of define.spr.
constexpr int32_t kClear = 1, kSearch = 3, kOk = 5, kFieldBack = 7, kField = 8, kTextBack = 9,
                  kPicture = 11, kFirstLetter = 12, kImages = kFirstLetter + 2 * 26;

// The field's letter that turns upper case when the hidden key is switched
// on, and the one when it is switched off.
constexpr char kKeyOnLetter = 'g';
constexpr char kKeyOffLetter = 'k';

const char kCannotLookUp[] =
    "cannot be looked up. Only words played on the board may be looked up during a network, "
    "modem or internet game.";
const char kNoDefinition[] = "is acceptable, but we have no definition for it.";
const char kNotAWord[] = "is not a valid word.";
const char kNoFiles[] = "Error: Cannot locate dictionary file.";

void ShowRect(const Rect* r) { BlitToDisplay(&work, r, r->left, r->top); }

void DrawOwn(CoreSprite* sprite) {
    if (sprite != nullptr) SpriteDrawXY(&work, sprite, sprite->x(), sprite->y());
}

// The stored word is a 15-byte field of the options that need not end in a
// terminator; the dialog's own text always does.
void StoreWord(const char* text) {
    // Zeroed first so that no tail of a longer word stays behind: "cat" over "zebra" would
    // otherwise read "catra".
    std::memset(gGameOptions.defineWord, 0, sizeof gGameOptions.defineWord);
    std::memcpy(gGameOptions.defineWord, text, strnlen(text, sizeof gGameOptions.defineWord));
}

// TBox_Init starts from data->defineText, so Clear empties that buffer and calls this again.
// Making the box active is what lets TBox_KeyCheck reach it.
void SetUpField(DD_Data* data) {
    CoreSprite* back = data->sprites[kFieldBack];
    TBox_Init(&data->defineTBox, data->defineText, &data->defineRect, kMaxWord, 0, 3,
              gLexidome.text1Entry12, back, back->x(), back->y());
    TBox_ActiveSet(&data->defineTBox);
}

void SetUpTextArea(DD_Data* data) {
    CoreSprite* back = data->sprites[kTextBack];
    STBox_Init(&data->displayTextBox, data->displayText, &data->displayTextRect, 1, 1, 0,
               gLexidome.text3Entry12, back, back->x(), back->y());
}

// The first occurrence of letter in the field's text becomes upper case.
void RaiseFirst(DD_Data* data, char letter) {
    // Starting from plain lower case, the key code becomes "wakeupGnome" for on and "waKeupgnome"
    // for off. If an earlier search has raised the letter already, strchr finds none and the text
    // stays as it is.
    if (char* at = std::strchr(data->defineText, letter)) *at = static_cast<char>(*at - 'a' + 'A');
    TBox_TextSet(&data->defineTBox, data->defineText, 1);
    TBox_Draw(&data->defineTBox, gLexidome.textBox.showingCursor, 1);
}

// True when word is one of the comma-separated words on the board.
bool OnTheBoard(const char* word) {
    const char* p = gLexidome.goodWords;
    const char* end = p + strnlen(p, sizeof gLexidome.goodWords);
    const size_t n = std::strlen(word);
    while (p < end) {
        const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<size_t>(end - p)));
        const char* stop = comma != nullptr ? comma : end;
        // Comparing the length first makes it a whole-word match: in "cart,at" the word "car" is
        // not found, and "at" is found as the second entry.
        if (static_cast<size_t>(stop - p) == n && std::memcmp(p, word, n) == 0) return true;
        p = stop + 1;
    }
    return false;
}

// Repeats the word as typed, not the lower-cased one that was looked up; snprintf cuts the answer
// at the buffer's size.
void Answer(DD_Data* data, const char* message) {
    std::snprintf(data->displayText, kLargeTextBufferSize, "%s %s", data->defineText, message);
}

void CloseDialog(DD_Data* data) {
    StoreWord(data->defineText);
    UnloadADialog();
    // The active box is part of DoDefineDialog's local data, so it must be let go before that
    // function returns.
    TBox_ActiveClear();
    LxdRefreshBoard(&data->frameRect, 1);
}

// A letter button types its letter as a key would.
void TypeLetter(char letter) {
    // Going through gKeyPressed puts the letter under the same limits as a typed one, such as
    // kMaxWord. The key is zeroed afterwards so that it is not handled twice.
    gKeyPressed = letter;
    gKeyModifier = 0;
    TBox_KeyCheck();
    TBox_ActiveDraw(gLexidome.textBox.showingCursor, 1);
    gKeyPressed = 0;
}

void Clear(DD_Data* data) {
    data->displayText[0] = '\0';
    STBox_TextSet(&data->displayTextBox, data->displayText);
    STBox_Draw(&data->displayTextBox, 0);
    data->defineText[0] = '\0';
    SetUpField(data);
    TBox_Draw(&data->defineTBox, gLexidome.textBox.showingCursor, 0);
    ShowRect(&data->frameRect);
}

}  // namespace

Rect DD_TextRect(const CoreSprite* textArea) {
    // A background from 100 to 300 across gives text from 106 to 288: 6 pixels in at the left and
    // top, 12 at the right and bottom.
    Rect r = LxdSpriteRect(textArea);
    r.left = static_cast<int16_t>(r.left + 6);
    r.top = static_cast<int16_t>(r.top + 6);
    r.right = static_cast<int16_t>(r.right - 12);
    r.bottom = static_cast<int16_t>(r.bottom - 12);
    return r;
}

void DD_Init(DD_Data* data, int32_t useLastWord) {
    // The last word goes through the options first, so that the field is filled in one way for
    // both cases.
    if (useLastWord != 0) StoreWord(gLexidome.lastWordPlayed);
    std::memset(data->defineText, 0, sizeof data->defineText);
    std::memcpy(data->defineText, gGameOptions.defineWord,
                strnlen(gGameOptions.defineWord, sizeof gGameOptions.defineWord));
    CoreSprite** s = data->sprites;
    data->frameRect = LxdSpriteRect(s[0]);
    data->okRect = LxdSpriteRect(s[kOk]);
    data->searchRect = LxdSpriteRect(s[kSearch]);
    data->clearRect = LxdSpriteRect(s[kClear]);
    data->defineRect = LxdSpriteRect(s[kField]);
    data->scrollUpRect = data->scrollDownRect = Rect{};
    data->displayTextRect = DD_TextRect(s[kTextBack]);
    // Letter sprites come in pairs from kFirstLetter: 'a' is 12 up and 13 down, 'z' 62 and 63,
    // hence kImages = 64.
    for (int32_t i = 0; i < 26; ++i) data->letterRects[i] = LxdSpriteRect(s[kFirstLetter + 2 * i]);
    SetUpField(data);
    data->displayText = gLargeTextBuffer;
    data->displayText[0] = '\0';
    SetUpTextArea(data);
}

void DD_Draw(DD_Data* data) {
    SpriteBlit(&work, data->sprites[0]);
    STBox_Draw(&data->displayTextBox, 0);
    TBox_Draw(&data->defineTBox, gLexidome.textBox.showingCursor, 0);
    ShowRect(&data->frameRect);
}

// Characters other than letters are dropped, so "Re-do" is searched as "redo". The two hidden
// codes are tested on that cleaned word; the picture code ends the search there, while the key
// code goes on to a normal lookup.
void DD_Search(DD_Data* data) {
    char word[kMaxWord + 1];
    int32_t n = 0;
    for (int32_t i = 0; i < kMaxWord && data->defineText[i] != '\0'; ++i) {
        const char c = data->defineText[i];
        if (c >= 'A' && c <= 'Z')
            word[n++] = static_cast<char>(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z')
            word[n++] = c;
    }
    word[n] = '\0';
    if (n == 0) {
        STBox_Draw(&data->displayTextBox, 1);
        return;
    }
    if (std::strcmp(word, kDD_PictureCode) == 0) {
        DrawOwn(data->sprites[kTextBack]);
        DrawOwn(data->sprites[kPicture]);
        ShowRect(&data->frameRect);
        return;
    }
    if (std::strcmp(word, kDD_KeyCode) == 0) {
        gLexidome.enablePKey = gLexidome.enablePKey != 0 ? 0 : 1;
        RaiseFirst(data, gLexidome.enablePKey != 0 ? kKeyOnLetter : kKeyOffLetter);
    }
    bool refused = false;
    // With connections, and neither pomtusKey nor multiDefinitions set, the word must be on the
    // board. The list is generated again for each such search, so it follows the game.
    if (gLexidome.hasConnections != 0 && gLexidome.pomtusKey == 0 &&
        gGameOptions.multiDefinitions == 0) {
        GenerateAllGoodWords();
        if (!OnTheBoard(word)) {
            Answer(data, kCannotLookUp);
            refused = true;
        }
    }
    if (!refused) {
        // Negative means no dictionary file, 0 that there is no definition, and above 0 that the
        // text is already in displayText. For 0, lookup_word decides whether the word is valid at
        // all.
        const int32_t result = get_definition(word, data->displayText);
        if (result < 0)
            std::snprintf(data->displayText, kLargeTextBufferSize, "%s", kNoFiles);
        else if (result == 0)
            Answer(data, lookup_word(word) != 0 ? kNoDefinition : kNotAWord);
    }
    SetUpTextArea(data);
    STBox_Draw(&data->displayTextBox, 0);
    ShowRect(&data->frameRect);
}

int32_t DoDefineDialog(int32_t useLastWord) {
    DD_Data data = {};
    const int32_t result = LoadADialog("define.spr", kImages, &data.sprites);
    if (result != 1) return result;
    DD_Init(&data, useLastWord);
    DD_Draw(&data);
    // Looks up the word the field opens with, without waiting for the Search button.
    DD_Search(&data);
    bool done = false;
    while (!done) {
        LxdDialogPass([](void* d) { DD_Draw(static_cast<DD_Data*>(d)); }, &data);
        if (gKeyPressed != 0) {
            TBox_KeyCheck();
            if (gKeyPressed == 0) {
                TBox_ActiveDraw(gLexidome.textBox.showingCursor, 1);
            } else if (gKeyPressed == 27) {
                done = true;
            } else if (gKeyPressed == 13) {
                DD_Search(&data);
            }
            gKeyPressed = 0;
            gKeyModifier = 0;
        }
        if (done || mouse.pressed == 0) continue;
        mouse.pressed = 0;
        Ppoint pt;
        GetMouseLocation(&pt);
        CoreSprite** s = data.sprites;
        if (PointInRect(&pt, &data.okRect) != 0) {
            if (HandleButton(s[kOk], s[kOk + 1], &data.okRect) == 1) done = true;
        } else if (PointInRect(&pt, &data.searchRect) != 0) {
            if (HandleButton(s[kSearch], s[kSearch + 1], &data.searchRect) == 1) DD_Search(&data);
        } else if (PointInRect(&pt, &data.clearRect) != 0) {
            if (HandleButton(s[kClear], s[kClear + 1], &data.clearRect) == 1) Clear(&data);
        } else {
            for (int32_t i = 0; i < 26; ++i) {
                if (PointInRect(&pt, &data.letterRects[i]) == 0) continue;
                // For 'c', i is 2, so the up sprite is 16 and the down sprite 17.
                const int32_t up = kFirstLetter + 2 * i;
                if (HandleButton(s[up], s[up + 1], &data.letterRects[i]) == 1)
                    TypeLetter(static_cast<char>('a' + i));
                break;
            }
        }
    }
    CloseDialog(&data);
    return result;
}
