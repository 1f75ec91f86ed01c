/*
 * Runs the hint dialog until it is closed, with one HD_Data record carrying everything between the
 * steps. GetBestYet must fill the record first; HD_Init then turns the moves into display texts in
 * place, and HD_Draw shows up to three rows and sets the board cursor for the selected move. Keys,
 * the scroll buttons and clicks on a row change the selection, which appears only after another
 * HD_Draw. The index of the selected move is scrollIndent plus activeBox.
 */
#include "lxdsrc/lxdhint.h"

#include <cstdio>
#include <cstring>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"
#include "kivra/kvrglue.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdkeyspr.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

namespace {

// Ticks between two flips of the keyboard cursor while the dialog is open.
constexpr int32_t kBlinkTicks = 5;
// A move this many hundredths below the best still ranks "Better".
constexpr int32_t kBetterWithin = 200;

// The images of hint.spr: the last are the OK button's, 23 and 24.
constexpr int32_t kHD_Images = 25;

CoreSprite* Spr(const HD_Data* d, int32_t i) { return d->sprites[i]; }

void Stars(char* s) {
    for (; *s != '\0'; ++s) *s = '*';
}

// Strikes the first unstruck tile of rack equal to c, else the first
// unstruck blank.
void Strike(const char* rack, bool* struck, size_t n, char c) {
    // The whole rack is searched for the letter itself before a blank is spent. With the rack
    // "aet?" and the word "tatt", the first t and the a strike their own tiles, the second t takes
    // the blank and the last t strikes nothing, which leaves e.
    for (int pass = 0; pass < 2; ++pass) {
        const char want = pass == 0 ? c : '?';
        for (size_t i = 0; i < n; ++i)
            if (!struck[i] && rack[i] == want) {
                struck[i] = true;
                return;
            }
    }
}

void DrawText(const char* s, const CoreSprite* place, int32_t dx) {
    LxdDrawFontStringN(gLexidome.text1Entry12, s, static_cast<int32_t>(std::strlen(s)), place->x() + dx,
                       place->y() + 2);
}

bool Pressed(const Rect& r, const Ppoint& pt) { return PointInRect(&pt, &r) != 0; }

}  // namespace

// Gathers the player's tiles, strikes those the move uses and copies the rest to racks[index]. It
// needs the raw letters in words[index], so HD_Init calls it before adding "Exchange:" or putting
// stars in.
void HD_CalcRack(HD_Data* d, int32_t index) {
    const LexidomeGlobals& g = gLexidome;
    char rack[16];
    size_t n = 0;
    const int32_t cur = g.currentPlayer;
    if (cur >= 0 && cur < 4)
        for (int32_t i = 0; i < 7; ++i) {
            const char t = g.players[cur].tiles[i];
            if (t != '-' && t != '\0') rack[n++] = t;
        }
    // Tiles laid this turn but not committed still belong to the player, so they join the rack;
    // any that is not a lower-case letter counts as a blank. Seven from each loop make 14 at most,
    // which fits rack[16].
    for (int32_t i = 0; i < g.tilesPlayed && i < 7; ++i) {
        const char t = g.tilesPlayedTile[i];
        rack[n++] = t >= 'a' && t <= 'z' ? t : '?';
    }
    bool struck[16] = {};
    const char* word = d->words[index];
    if (d->scores[index] >= 0) {
        // Letters on committed tiles come from the board, not the rack.
        int32_t x = d->boardX[index], y = d->boardY[index];
        for (const char* p = word; *p != '\0'; ++p) {
            const bool onBoard = x >= 0 && x < 15 && y >= 0 && y < 15;
            const bool committed = onBoard && g.board[x][y].tile != '-' && g.board[x][y].isStone != 0;
            // Tiles laid but not committed were gathered above, so their squares must strike a
            // tile too, or those tiles would show up in the leave.
            if (!committed) Strike(rack, struck, n, *p);
            if (d->moveIsAcross[index] != 0)
                ++x;
            else
                ++y;
        }
    } else {
        // For an exchange the word lists the tiles to give up; a pass has an empty word and
        // strikes nothing.
        for (const char* p = word; *p != '\0'; ++p) Strike(rack, struck, n, *p);
    }
    char* out = d->racks[index];
    for (size_t i = 0; i < n && out < d->racks[index] + sizeof d->racks[index] - 1; ++i)
        if (!struck[i]) *out++ = rack[i];
    *out = '\0';
}

void HD_Init(HD_Data* d, int32_t showWords) {
    CoreSprite** s = d->sprites;
    d->frameRect = LxdSpriteRect(s[0]);
    d->okRect = LxdSpriteRect(s[23]);
    d->cancelRect = LxdSpriteRect(s[21]);
    d->scrollUpRect = LxdSpriteRect(s[5]);
    d->scrollDownRect = LxdSpriteRect(s[7]);
    for (int32_t r = 0; r < 3; ++r) d->radioRects[r] = LxdSpriteRect(s[2 + r]);
    if (d->numWords < 0) d->numWords = 0;
    if (d->numWords > kHintMoves) d->numWords = kHintMoves;
    const int32_t best = d->numWords > 0 ? d->equity[0] : 0;
    for (int32_t i = 0; i < d->numWords; ++i) {
        // Ranks are measured from the first move. If its equity is 3150, another 3150 is also
        // "Best", 2950 is "Better" because 2950 + 200 reaches 3150, and 2949 is "Also".
        const char* rank = d->equity[i] >= best                   ? "Best"
                           : d->equity[i] + kBetterWithin >= best ? "Better"
                                                                  : "Also";
        std::snprintf(d->rank[i], sizeof d->rank[i], "%s", rank);
        HD_CalcRack(d, i);
        if (d->scores[i] < 0) {
            std::snprintf(d->scoreStrs[i], sizeof d->scoreStrs[i], "0");
            if (d->words[i][0] != '\0') {
                char tiles[8];
                // The tiles are copied out first because snprintf must not read from the buffer it
                // writes. Nine characters of "Exchange:" and seven tiles make 16, which fits
                // words[i].
                std::snprintf(tiles, sizeof tiles, "%.7s", d->words[i]);
                std::snprintf(d->words[i], sizeof d->words[i], "%s%s", "Exchange:", tiles);
            } else {
                std::snprintf(d->words[i], sizeof d->words[i], "Pass");
            }
        } else {
            char score[16];
            std::snprintf(score, sizeof score, "%d", static_cast<int>(d->scores[i]));
            std::snprintf(d->scoreStrs[i], sizeof d->scoreStrs[i], "%.7s", score);
            // Only scoring moves are starred; an exchange or a pass stays readable.
            if (showWords == 0) {
                Stars(d->words[i]);
                Stars(d->racks[i]);
            }
        }
    }
    d->scrollIndent = 0;
    d->activeBox = d->numWords > 0 ? 0 : -1;
}

// Composes the dialog in the work port, sets the cursor, then copies the frame to the screen in
// one step. Without moves the frame stays empty and the cursor's square is not changed.
void HD_Draw(HD_Data* d) {
    SpriteBlit(&work, Spr(d, 0));
    if (d->activeBox != -1) {
        const CoreSprite* row = Spr(d, 2 + d->activeBox);
        SpriteDrawXY(&work, Spr(d, 1), row->x(), row->y());
        for (int32_t r = 0; r < 3 && r < d->numWords; ++r) {
            const int32_t k = d->scrollIndent + r;
            if (k >= d->numWords) break;
            DrawText(d->rank[k], Spr(d, 9 + 4 * r), 2);
            DrawText(d->words[k], Spr(d, 10 + 4 * r), 3);
            DrawText(d->scoreStrs[k], Spr(d, 11 + 4 * r), 4);
            DrawText(d->racks[k], Spr(d, 12 + 4 * r), 3);
        }
    }
    EraseKeySprite(1);
    if (d->activeBox != -1) {
        const int32_t k = d->scrollIndent + d->activeBox;
        if (d->scores[k] >= 0) {
            SetKeySpriteDirection(d->moveIsAcross[k]);
            SetKeySpriteWithSearch(d->boardX[k], d->boardY[k]);
        } else {
            SetKeySprite(-1, -1, 0);
        }
    }
    DrawKeySprite(1);
    BlitToDisplay(&work, &d->frameRect, d->frameRect.left, d->frameRect.top);
    EraseKeySprite(0);
}

bool HD_MoveUp(HD_Data* d) {
    if (d->activeBox < 0 || d->scrollIndent + d->activeBox == 0) return false;
    if (d->activeBox == 0)
        --d->scrollIndent;
    else
        --d->activeBox;
    return true;
}

// The highlight moves within the three rows first and the list scrolls only from the edge row, so
// the selection shifts by exactly one move. With five moves, four steps down from the top give row
// 1, row 2, indent 1 and indent 2; a fifth returns false.
bool HD_MoveDown(HD_Data* d) {
    if (d->activeBox < 0 || d->scrollIndent + d->activeBox + 1 >= d->numWords) return false;
    if (d->activeBox < 2)
        ++d->activeBox;
    else
        ++d->scrollIndent;
    return true;
}

int32_t DoHintDialog(int32_t showWords) {
    HD_Data data = {};
    int32_t result = LoadADialog("hint.spr", kHD_Images, &data.sprites);
    if (result != 1) return result;
    ClearDisplayKeySprite();
    SetKeySprite(-1, -1, 0);
    DrawLxdMessage("Kivra Is Constructing Hints", 1);
    data.numWords = GetBestYet(data.words, data.scores, data.equity, data.boardX, data.boardY,
                               data.moveIsAcross);
    HD_Init(&data, showWords);
    // The emptied message line is shown at once: the dialog does not cover
    // it, and it would say that hints are still being made.
    ClearLxdMessage(1);
    HD_Draw(&data);

    uint32_t lastTick = gLexidome.lxdTicks;
    int32_t blink = kBlinkTicks;
    bool cursorShown = true;
    bool done = false;
    while (!done) {
        LxdDialogPass([](void* d) { HD_Draw(static_cast<HD_Data*>(d)); }, &data);
        // A blink step is counted when the tick value has changed, not for each tick missed, so a
        // slow pass only delays the blink.
        if (gLexidome.lxdTicks != lastTick) {
            lastTick = gLexidome.lxdTicks;
            if (--blink == 0) {
                blink = kBlinkTicks;
                cursorShown = !cursorShown;
                if (cursorShown) {
                    DrawKeySprite(1);
                    EraseKeySprite(0);
                } else {
                    ClearDisplayKeySprite();
                }
            }
        }
        if (gKeyPressed != 0) {
            const int8_t key = gKeyPressed;
            if (key == 13 || key == 27)
                done = true;
            else if ((key == 30 && HD_MoveUp(&data)) || (key == 31 && HD_MoveDown(&data)))
                HD_Draw(&data);
            gKeyPressed = 0;
            gKeyModifier = 0;
        }
        if (done || mouse.pressed == 0) continue;
        mouse.pressed = 0;
        Ppoint pt;
        GetMouseLocation(&pt);
        CoreSprite** s = data.sprites;
        if (Pressed(data.okRect, pt)) {
            if (HandleButton(s[23], s[24], &data.okRect) == 1) done = true;
        } else if (Pressed(data.cancelRect, pt)) {
            // Cancel closes the dialog as Escape does.
            if (HandleButton(s[21], s[22], &data.cancelRect) == 1) done = true;
        } else if (Pressed(data.scrollUpRect, pt)) {
            // The step is tried on a copy, so the button is not tracked when there is nothing
            // further up, and data stays unchanged if the button is released outside.
            HD_Data moved = data;
            if (HD_MoveUp(&moved) && HandleButton(s[5], s[6], &data.scrollUpRect) == 1) {
                HD_MoveUp(&data);
                HD_Draw(&data);
            }
        } else if (Pressed(data.scrollDownRect, pt)) {
            HD_Data moved = data;
            if (HD_MoveDown(&moved) && HandleButton(s[7], s[8], &data.scrollDownRect) == 1) {
                HD_MoveDown(&data);
                HD_Draw(&data);
            }
        } else {
            for (int32_t r = 0; r < 3; ++r)
                if (Pressed(data.radioRects[r], pt) && data.activeBox != -1 &&
                    data.scrollIndent + r < data.numWords) {
                    data.activeBox = r;
                    HD_Draw(&data);
                    break;
                }
        }
    }
    UnloadADialog();
    // frameRect is a copy held in data, so it can still be used after the dialog is unloaded.
    LxdRefreshBoard(&data.frameRect, 1);
    // The cursor stays on the hinted square for typing.
    DrawKeySprite(1);
    EraseKeySprite(0);
    return result;
}
