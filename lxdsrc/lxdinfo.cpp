/*
 * Runs four modal picture dialogs over the game board. Each loads its sprites, composes its
 * picture in the work buffer and copies it to the display, then loops on LxdDialogPass until a key
 * or button ends it; after that it unloads the sprites and has the board redrawn. The rectangles
 * of the loaded sprites are the layout: they place the text and serve as hit areas for the mouse.
 * Input arrives through the global key and mouse state, which the loops clear as they use it so
 * that one press is not handled twice. When loading gives anything but 1, the dialog returns that
 * result before drawing anything.
 */
#include "lxdsrc/lxdinfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

namespace {

LexidomeGlobals& G() { return gLexidome; }

bool Inside(const Rect& r, const Ppoint& pt) { return PointInRect(&pt, &r) != 0; }

void Show(const Rect& r) { BlitToDisplay(&work, &r, r.left, r.top); }

void ClearKey() {
    gKeyPressed = 0;
    gKeyModifier = 0;
}

// The press of this pass, taken off the mouse: true with its point.
bool TakePress(Ppoint* pt) {
    if (mouse.pressed == 0) return false;
    mouse.pressed = 0;
    GetMouseLocation(pt);
    return true;
}

int32_t Width(const char* text) { return LxdFontStringWidth(G().text3Entry12, text); }

// A text centred in a field, halves truncated towards zero.
void Centred(const char* text, int32_t width, int32_t height, const Rect& field) {
    // With a field from 100 to 151 and a text 40 wide, 11 / 2 gives 5 and x is 105. A text 60 wide
    // gives -9 / 2 = -4, so x is 96 and it sticks out on both sides.
    const int32_t x = field.left + (field.right - field.left - width) / 2;
    const int32_t y = field.top + (field.bottom - field.top - height) / 2;
    LxdDrawFontStringN(G().text3Entry12, text, static_cast<int32_t>(std::strlen(text)), x, y);
}

// Anything but a lower-case letter or '?' gives -1, which CountTile skips; that includes the '-'
// of an empty rack slot.
int32_t TileSetOf(char tile) {
    if (tile == '?') return 26;
    if (tile >= 'a' && tile <= 'z') return tile - 'a';
    return -1;
}

void CountTile(TRD_Data* d, char tile) {
    // The counts are int8_t, so they stop at 127 instead of wrapping.
    const int32_t set = TileSetOf(tile);
    if (set >= 0 && d->tileCounts[set] < 127) ++d->tileCounts[set];
}

// The winner dialog's row arrays hold four entries, so the clamp keeps loops over the seats inside
// them.
int32_t Seats() { return std::clamp(G().numPlayers, 0, 4); }

LxdHiScore* Table(int32_t which) {
    switch (which) {
        case 1: return gLxdHiScores.players3;
        case 2: return gLxdHiScores.players4;
        default: return gLxdHiScores.players2;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Tiles remaining

int32_t TRD_ViewingSeat() {
    // Without connections this is the seat to move, and on a machine that is not the host it is
    // remotePlayer. The host steps back from the seat to move, wrapping at 0, to the first seat
    // with location 0: with four seats, seat 1 to move and only seat 3 local, it tries 1, 0, 3.
    const LexidomeGlobals& g = G();
    const int32_t cur = g.currentPlayer;
    if (g.hasConnections == 0) return cur;
    if (g.isHost == 0) return g.remotePlayer;
    const int32_t n = Seats();
    // A current seat out of range goes back unchanged. It then matches no seat in TRD_Init, so
    // every rack is counted as unseen.
    if (cur < 0 || cur >= n) return cur;
    // The first seat played here, stepping back from the seat to move.
    for (int32_t k = 0, s = cur; k < n; ++k, s = s == 0 ? n - 1 : s - 1)
        if (g.players[s].location == 0) return s;
    return cur;
}

// Unseen tiles are those still in the bag plus those on the racks of the other seats.
void TRD_Init(TRD_Data* d) {
    d->frameRect = LxdSpriteRect(d->sprites[kTRD_Frame]);
    d->okRect = LxdSpriteRect(d->sprites[kTRD_OkUp]);
    std::memset(d->tileCounts, 0, sizeof d->tileCounts);
    const LexidomeGlobals& g = G();
    const int32_t left = std::clamp(g.numTilesLeft, 0, 100);
    // Without a bag pointer the remaining tiles are taken from the end of the 100-entry array:
    // with 30 left they start at index 70. The loop below also stops at the array's end, wherever
    // the pointer stands.
    const char* bag = g.tilesPtr != nullptr ? g.tilesPtr : g.tiles + 100 - left;
    for (int32_t i = 0; i < left && bag + i < g.tiles + 100; ++i) CountTile(d, bag[i]);
    const int32_t viewer = TRD_ViewingSeat();
    for (int32_t s = 0; s < Seats(); ++s) {
        if (s == viewer) continue;
        for (int32_t slot = 0; slot < 7; ++slot)
            if (g.players[s].tiles[slot] != '-') CountTile(d, g.players[s].tiles[slot]);
    }
}

void TRD_Draw(TRD_Data* d) {
    SpriteBlit(&work, d->sprites[kTRD_Frame]);
    // Copies of a tile go side by side one pixel apart: an image 20 wide at x 50 is drawn at 50,
    // 71 and 92. A count of 0 draws nothing.
    for (int32_t set = 0; set < 27; ++set) {
        CoreSprite* image = d->sprites[kTRD_Tiles + set];
        for (int32_t k = 0; k < d->tileCounts[set]; ++k)
            SpriteDrawXY(&work, image, image->x() + (image->width() + 1) * k, image->y());
    }
    Show(d->frameRect);
}

int32_t DoTilesRemainDialog() {
    TRD_Data data = {};
    const int32_t result = LoadADialog("remain.spr", kTRD_ImageCount, &data.sprites);
    if (result != 1) return result;
    TRD_Init(&data);
    TRD_Draw(&data);
    bool done = false;
    while (!done) {
        LxdDialogPass([](void* d) { TRD_Draw(static_cast<TRD_Data*>(d)); }, &data);
        // Only Enter closes it; every other key is dropped.
        if (gKeyPressed != 0) {
            done = gKeyPressed == 13;
            ClearKey();
        }
        // When Enter has just closed the dialog the press is left untouched; otherwise it is taken
        // even if it falls outside OK.
        Ppoint pt;
        if (!done && TakePress(&pt) && Inside(data.okRect, pt))
            done = HandleButton(data.sprites[kTRD_OkUp], data.sprites[kTRD_OkDown], &data.okRect) == 1;
    }
    UnloadADialog();
    LxdRefreshBoard(&data.frameRect, 1);
    return result;
}

// ---------------------------------------------------------------------------
// Winner

namespace {

// Bubble sort, highest first, exchanging neighbours only when the lower one
// is strictly higher: equal keys keep their order.
template <class Key>
void BubbleSort(WD_PlayerData* rows, int32_t n, Key key) {
    // Each pass sinks the lowest remaining key to the end, so the next pass can stop one row
    // earlier. With 0 or 1 rows nothing runs.
    for (int32_t pass = 0; pass < n - 1; ++pass)
        for (int32_t i = 0; i + 1 < n - pass; ++i)
            if (key(rows[i + 1]) > key(rows[i])) std::swap(rows[i], rows[i + 1]);
}

}  // namespace

void WD_Init(WD_Data* d) {
    CoreSprite** s = d->sprites;
    d->frameRect = LxdSpriteRect(s[kWD_Frames]);
    d->okRect = LxdSpriteRect(s[kWD_OkUp]);
    // All four rows get rectangles whatever the number of players. Row 2 has its score field at
    // image 6 + 3 * 2 + 1 = 13.
    for (int32_t r = 0; r < 4; ++r) {
        d->nameRects[r] = LxdSpriteRect(s[kWD_Fields + 3 * r]);
        d->scoreRects[r] = LxdSpriteRect(s[kWD_Fields + 3 * r + 1]);
        d->adjustedRects[r] = LxdSpriteRect(s[kWD_Fields + 3 * r + 2]);
    }
    d->numPlayers = Seats();
    AFont* font = G().text3Entry12;
    for (int32_t i = 0; i < d->numPlayers; ++i) {
        const LexidomePlayer& p = G().players[i];
        WD_PlayerData& row = d->players[i];
        row = WD_PlayerData{};
        row.whichPlayer = i;
        row.score = p.score;
        row.adjust = p.adjustment;
        // The precision stops reading after 16 characters even if the name has no terminator, and
        // leaves room for one in the 17-byte copy.
        std::snprintf(row.name, sizeof row.name, "%.*s", static_cast<int>(strnlen(p.name, 16)), p.name);
        std::snprintf(row.scoreStr, sizeof row.scoreStr, "%d", p.score + p.adjustment);
        // Zero shows as "+0"; a negative number brings its own sign.
        std::snprintf(row.adjustStr, sizeof row.adjustStr, p.adjustment >= 0 ? "+%d" : "%d",
                      p.adjustment);
        row.fontHeight = LxdFontHeight(font);
        row.nameWidth = Width(row.name);
        row.scoreWidth = Width(row.scoreStr);
        row.adjustWidth = Width(row.adjustStr);
    }
    // By the score before adjustments, then by the total: ties in the total
    // keep the order of the scores, then of the seats.
    BubbleSort(d->players, d->numPlayers, [](const WD_PlayerData& p) { return p.score; });
    // Relies on the first sort and on equal keys not being exchanged: scores 300 and 290 with
    // adjustments -10 and 0 both total 290, and the 300 stays ahead.
    BubbleSort(d->players, d->numPlayers, [](const WD_PlayerData& p) { return p.score + p.adjust; });
    // Only the top row decides, and it must be a non-computer seat with location 0. With no seats
    // the flag stays 0.
    d->humanHereWon = 0;
    if (d->numPlayers > 0) {
        const LexidomePlayer& first = G().players[d->players[0].whichPlayer];
        d->humanHereWon = first.isComputer == 0 && first.location == 0 ? 1 : 0;
    }
    d->currentTrumpet = kWD_FirstTrumpet;
    // The frames share the general scratch memory as the area under them.
    for (int32_t t = kWD_FirstTrumpet; t <= kWD_LastTrumpet; ++t) s[t]->SetSaveArea(gGeneralArea);
}

void WD_Draw(WD_Data* d) {
    // The clamp picks the one-player face when there are no seats, where the index would otherwise
    // be -1.
    SpriteBlit(&work, d->sprites[kWD_Frames + std::clamp(d->numPlayers, 1, 4) - 1]);
    for (int32_t r = 0; r < d->numPlayers; ++r) {
        const WD_PlayerData& p = d->players[r];
        Centred(p.name, p.nameWidth, p.fontHeight, d->nameRects[r]);
        Centred(p.scoreStr, p.scoreWidth, p.fontHeight, d->scoreRects[r]);
        Centred(p.adjustStr, p.adjustWidth, p.fontHeight, d->adjustedRects[r]);
    }
    Show(d->frameRect);
}

// Draws a frame, shows it and erases it from the work buffer again, so the display keeps the
// trumpet while the buffer stays ready for the next one. The copy to the display therefore has to
// come before the erase. After frame 27 the cycle returns to 18.
void WD_UpdateTrumpets(WD_Data* d) {
    CoreSprite* frame = d->sprites[d->currentTrumpet];
    SpriteDrawSaveXY(&work, frame, frame->x(), frame->y());
    Show(LxdSpriteRect(frame));
    SpriteEraseXY(&work, frame, frame->x(), frame->y());
    d->currentTrumpet = d->currentTrumpet >= kWD_LastTrumpet ? kWD_FirstTrumpet : d->currentTrumpet + 1;
}

int32_t DoWinnerDialog() {
    WD_Data data = {};
    const int32_t result = LoadADialog("winner.spr", kWD_ImageCount, &data.sprites);
    if (result != 1) return result;
    WD_Init(&data);
    WD_Draw(&data);
    uint32_t tick = G().lxdTicks;
    if (data.humanHereWon != 0) {
        WD_UpdateTrumpets(&data);
        LxdSound(kSoundFanfare);
    }
    bool done = false;
    while (!done) {
        LxdDialogPass([](void* d) { WD_Draw(static_cast<WD_Data*>(d)); }, &data);
        // At most one frame per pass, however many ticks went by, so a slow pass delays the
        // animation rather than skipping frames.
        if (data.humanHereWon != 0 && G().lxdTicks != tick) {
            tick = G().lxdTicks;
            WD_UpdateTrumpets(&data);
        }
        if (gKeyPressed != 0) {
            done = gKeyPressed == 13;
            ClearKey();
        }
        Ppoint pt;
        if (!done && TakePress(&pt) && Inside(data.okRect, pt))
            done = HandleButton(data.sprites[kWD_OkUp], data.sprites[kWD_OkDown], &data.okRect) == 1;
    }
    UnloadADialog();
    LxdRefreshBoard(&G().gameRect, 1);
    return result;
}

// ---------------------------------------------------------------------------
// About

int32_t DoAboutDialog() {
    CoreSprite** sprites = nullptr;
    const int32_t result = LoadADialog("about.spr", 1, &sprites);
    if (result != 1) return result;
    // The draw function captures nothing and finds its picture through the untyped pointer, in the
    // same way as the other dialogs' callbacks.
    struct About {
        CoreSprite* picture;
    } about = {sprites[0]};
    auto draw = [](void* p) { SpriteBlit(&work, static_cast<About*>(p)->picture); };
    draw(&about);
    Show(G().gameRect);
    bool done = false;
    while (!done) {
        LxdDialogPass(draw, &about);
        // Any key or click ends it. Both are cleared after the loop, so the input that closed the
        // picture does not also act on the game.
        done = gKeyPressed != 0 || mouse.pressed != 0;
    }
    ClearKey();
    mouse.pressed = 0;
    UnloadADialog();
    LxdRefreshBoard(&G().gameRect, 1);
    return result;
}

// ---------------------------------------------------------------------------
// High scores

void HSD_InitHighScores(HSD_Data* d) {
    // Prepares text and widths for the chosen table only, so it has to run again whenever
    // whichRadio or the table's rows change, before the next HSD_Draw.
    const LxdHiScore* table = Table(d->whichRadio);
    AFont* font = G().text3Entry12;
    for (int32_t i = 0; i < 10; ++i) {
        HSD_HighScore& row = d->hiScores[i];
        // A name read from the file may fill all 17 bytes: it ends at 16.
        std::snprintf(row.name, sizeof row.name, "%.*s", static_cast<int>(strnlen(table[i].name, 16)),
                      table[i].name);
        // A 16-bit score takes at most six characters, as in "-32768", well inside the 11-byte
        // field.
        std::snprintf(row.score, sizeof row.score, "%hd", table[i].score);
        row.fontHeight = static_cast<int16_t>(LxdFontHeight(font));
        row.nameWidth = static_cast<int16_t>(Width(row.name));
        row.scoreWidth = static_cast<int16_t>(Width(row.score));
    }
}

void HSD_Init(HSD_Data* d) {
    CoreSprite** s = d->sprites;
    d->frameRect = LxdSpriteRect(s[kHSD_Frame]);
    d->okRect = LxdSpriteRect(s[kHSD_OkUp]);
    d->clearRect = LxdSpriteRect(s[kHSD_ClearUp]);
    d->resetRect = LxdSpriteRect(s[kHSD_ResetUp]);
    for (int32_t i = 0; i < 3; ++i) d->radioRects[i] = LxdSpriteRect(s[kHSD_Radios + i]);
    // Opens on the table for the current number of players: 2 gives 0 and 4 gives 2, while fewer
    // than 2 falls back to 0.
    d->whichRadio = std::clamp(G().numPlayers - 2, 0, 2);
    HSD_InitHighScores(d);
}

void HSD_ClearHighScores(HSD_Data* d, int32_t clear) {
    if (clear != 0) {
        for (int32_t i = 0; i < 10; ++i) {
            LxdHiScore& row = Table(d->whichRadio)[i];
            // Resets the whole row first, which sets the score to 0, and then fills in the name.
            row = LxdHiScore{};
            std::snprintf(row.name, sizeof row.name, "%s", "Nobody");
        }
    } else if (d->whichRadio == 0) {
        Init2LxdHiScores();
    } else if (d->whichRadio == 1) {
        Init3LxdHiScores();
    } else {
        Init4LxdHiScores();
    }
    // The rows on screen are copies, so they are rebuilt from the changed table here; the caller
    // still has to draw.
    HSD_InitHighScores(d);
}

void HSD_Draw(HSD_Data* d) {
    CoreSprite** s = d->sprites;
    SpriteBlit(&work, s[kHSD_Frame]);
    const Rect& radio = d->radioRects[std::clamp(d->whichRadio, 0, 2)];
    SpriteDrawXY(&work, s[kHSD_Mark], radio.left, radio.top);
    for (int32_t i = 0; i < 10; ++i) {
        const HSD_HighScore& row = d->hiScores[i];
        // Name and score fields alternate from image 11: row 3 has its name at 17 and its score at
        // 18.
        Centred(row.name, row.nameWidth, row.fontHeight, LxdSpriteRect(s[kHSD_Fields + 2 * i]));
        Centred(row.score, row.scoreWidth, row.fontHeight, LxdSpriteRect(s[kHSD_Fields + 2 * i + 1]));
    }
    Show(d->frameRect);
}

int32_t DoHiScoresDialog() {
    HSD_Data data = {};
    const int32_t result = LoadADialog("hiscore.spr", kHSD_ImageCount, &data.sprites);
    if (result != 1) return result;
    CoreSprite** s = data.sprites;
    HSD_Init(&data);
    HSD_Draw(&data);
    bool done = false;
    while (!done) {
        LxdDialogPass([](void* d) { HSD_Draw(static_cast<HSD_Data*>(d)); }, &data);
        if (gKeyPressed != 0) {
            done = gKeyPressed == 13;
            ClearKey();
        }
        Ppoint pt;
        // With done set by Enter, continue goes to the loop condition and ends the dialog without
        // looking at the mouse.
        if (done || !TakePress(&pt)) continue;
        if (Inside(data.okRect, pt)) {
            done = HandleButton(s[kHSD_OkUp], s[kHSD_OkDown], &data.okRect) == 1;
        } else if (Inside(data.clearRect, pt) || Inside(data.resetRect, pt)) {
            // Clear and Reset share one path; this flag picks the images, the rectangle, the
            // question and the action.
            const bool clear = Inside(data.clearRect, pt);
            const Rect& r = clear ? data.clearRect : data.resetRect;
            if (HandleButton(s[clear ? kHSD_ClearUp : kHSD_ResetUp],
                             s[clear ? kHSD_ClearDown : kHSD_ResetDown], &r) != 1)
                continue;
            // Starts as no, so the table changes only if the question dialog sets it to something
            // else.
            int32_t yes = 0;
            DoYesNoDialog(clear ? "suclear.spr" : "sureset.spr", &yes);
            if (yes != 0) HSD_ClearHighScores(&data, clear ? 1 : 0);
            // The question was drawn over the dialog: draw it again.
            HSD_Draw(&data);
        } else {
            // A radio acts on the press itself, without HandleButton: the table is switched, its
            // text prepared and the dialog redrawn at once.
            for (int32_t i = 0; i < 3; ++i)
                if (Inside(data.radioRects[i], pt)) {
                    data.whichRadio = i;
                    HSD_InitHighScores(&data);
                    HSD_Draw(&data);
                    break;
                }
        }
    }
    UnloadADialog();
    LxdRefreshBoard(&G().gameRect, 1);
    return result;
}
