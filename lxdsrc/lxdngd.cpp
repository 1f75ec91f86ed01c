/*
 * Runs the dialog that sets up the four seats of a new game on a working copy of the caller's game
 * info. One set of control images serves all seats: drawing moves it down by a seat's offset, and
 * a press is moved up by the same offset before it is tested against the rectangles of seat 0. A
 * press goes from NGD_CheckPlayerBoxes to the switch functions, which change the seat, set up its
 * text box again and redraw its box. activePlayerBox and the text box module's active box are
 * changed together, and -1 means that no seat has the typing.
 */
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdngd.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdzbuf.h"

#include <cstdio>
#include <cstring>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"

namespace {

// The images of newgame.spr: the last, 43, is the rating area of a seat.
constexpr int32_t kNGD_Images = 44;

CoreSprite* Spr(const NGD_Data* d, int32_t i) { return d->sprites[i]; }

// Works on a copy of the rectangle, so the seat 0 original stays usable for the other seats.
Rect Moved(Rect r, int32_t dy) {
    r.top = static_cast<int16_t>(r.top + dy);
    r.bottom = static_cast<int16_t>(r.bottom + dy);
    return r;
}

// The distance from the top of the first seat's box to the top of the second; NGD_Init uses it as
// the height of all four.
int32_t BoxHeight(const NGD_Data* d) { return Spr(d, 39)->y() - Spr(d, 38)->y(); }

void DrawMoved(NGD_Data* d, int32_t i, int32_t offset) {
    CoreSprite* s = Spr(d, i);
    SpriteDrawXY(&work, s, s->x(), s->y() + offset);
}

void DrawOwn(NGD_Data* d, int32_t i) {
    CoreSprite* s = Spr(d, i);
    SpriteDrawXY(&work, s, s->x(), s->y());
}

// The selection mark at the place of radio image i.
void DrawMark(NGD_Data* d, int32_t i, int32_t offset) {
    CoreSprite* s = Spr(d, i);
    SpriteDrawXY(&work, Spr(d, 1), s->x(), s->y() + offset);
}

LexidomePlayerInfo& Seat(NGD_Data* d, int32_t s) { return d->gameInfo.players[s]; }

// Only a human seat at location 0 or 1 has text to type: a name for 0 and a phone entry for 1.
// Locations 2 and 3 have no text box.
bool HasField(const LexidomePlayerInfo& p) {
    return p.playerType == 1 && (p.playerLocation == 0 || p.playerLocation == 1);
}

// Both records of the active field are cleared together. NGD_FindNewActiveTextBox does nothing
// until activePlayerBox is -1, so a release has to come before the search for another field.
void ReleaseField(NGD_Data* d) {
    TBox_ActiveClear();
    d->activePlayerBox = -1;
}

}  // namespace

// Levels outside 4 to 16 are shown as the nearest limit, without changing the seat. Level 4 gives
// 1620, level 10 gives 1860 and level 16 gives 2100. The text lies in a static buffer that the
// next call overwrites.
const char* NGD_RatingText(int32_t champLevel) {
    static char text[8];
    int32_t level = champLevel < 4 ? 4 : (champLevel > 16 ? 16 : champLevel);
    std::snprintf(text, sizeof(text), "%d", 1620 + 40 * (level - 4));
    return text;
}

// The distance from seat 0 to this seat, less one pixel for the lower seats. With box tops at 100
// and 160, seat 1 gets 59; seat 0 gets 0.
int32_t NGD_SeatOffset(const NGD_Data* data, int32_t seat) {
    int32_t diff = Spr(data, 38 + seat)->y() - Spr(data, 38)->y();
    return diff > 0 ? diff - 1 : diff;
}

// Ties the seat's box to the name or the phone text in the game info, so it must run again
// whenever the type or location changes. Seats that are not human, and locations without a field,
// leave the box as it was.
void NGD_SetPlayerBoxData(NGD_Data* data, int32_t seat) {
    LexidomePlayerInfo& p = Seat(data, seat);
    if (p.playerType != 1) return;
    int32_t offset = NGD_SeatOffset(data, seat);
    Rect field = Moved(LxdSpriteRect(Spr(data, 42)), offset);
    if (p.playerLocation == 0) {
        CoreSprite* bg = Spr(data, 15);
        TBox_Init(&data->textBox[seat], p.name, &field, 16, 0, 2, gLexidome.text1Entry12, bg, bg->x(),
                  bg->y() + offset);
    } else if (p.playerLocation == 1) {
        CoreSprite* bg = Spr(data, 24);
        TBox_Init(&data->textBox[seat], p.phone, &field, 64, 0, 3, gLexidome.text1Entry12, bg, bg->x(),
                  bg->y() + offset);
    }
}

// Searches from the last seat down, so the highest human seat with a field gets the typing. A
// field that is already active is never displaced, and when none is found activePlayerBox stays
// -1.
void NGD_FindNewActiveTextBox(NGD_Data* data) {
    if (data->activePlayerBox != -1) return;
    for (int32_t s = data->gameInfo.numPlayers - 1; s >= 0; --s) {
        if (s < 4 && HasField(Seat(data, s))) {
            data->activePlayerBox = s;
            TBox_ActiveSet(&data->textBox[s]);
            return;
        }
    }
}

// For an empty seat the mark goes to the third radio. Seat 0 has no such radio, because it cannot
// be emptied. Images 9 and 30 start runs with one image per seat, drawn at their own places
// without the offset.
void NGD_UpdatePlayerNone(NGD_Data* data, int32_t seat, int32_t offset) {
    DrawMoved(data, 2, offset);
    DrawMoved(data, 3, offset);
    if (seat > 0) DrawMark(data, 4, offset);
    DrawOwn(data, 9 + seat);
    DrawOwn(data, 30 + seat);
}

void NGD_UpdatePlayerHuman(NGD_Data* data, int32_t seat, int32_t offset) {
    const LexidomePlayerInfo& p = Seat(data, seat);
    DrawMark(data, 2, offset);
    DrawMoved(data, 3, offset);
    if (seat > 0) DrawMoved(data, 4, offset);
    DrawMoved(data, 13, offset);
    for (int32_t i = 5; i <= 8; ++i) DrawMoved(data, i, offset);
    // A location outside 0 to 3 gets no mark, which keeps the image number within the four
    // location radios.
    if (p.playerLocation >= 0 && p.playerLocation <= 3) DrawMark(data, 5 + p.playerLocation, offset);
    DrawOwn(data, 30 + seat);
    if (p.playerLocation == 0 || p.playerLocation == 1) TBox_Draw(&data->textBox[seat], 0, 0);
}

void NGD_UpdatePlayerComputer(NGD_Data* data, int32_t seat, int32_t offset) {
    const LexidomePlayerInfo& p = Seat(data, seat);
    DrawMoved(data, 2, offset);
    DrawMark(data, 3, offset);
    if (seat > 0) DrawMoved(data, 4, offset);
    DrawOwn(data, 30 + seat);
    DrawMoved(data, 18, offset);
    const char* rating = NGD_RatingText(p.champLevel);
    Rect area = Moved(LxdSpriteRect(Spr(data, 43)), offset);
    int32_t w = LxdFontStringWidth(gLexidome.text1Entry12, rating);
    int32_t h = LxdFontHeight(gLexidome.text1Entry12);
    int32_t x = area.left + (area.right - area.left - w) / 2;
    int32_t y = area.top + (area.bottom - area.top - h) / 2;
    LxdDrawFontStringN(gLexidome.text3Entry12, rating, static_cast<int32_t>(std::strlen(rating)), x, y);
    DrawOwn(data, 9 + seat);
    DrawMoved(data, 14, offset);
    for (int32_t i = 5; i <= 8; ++i) DrawMoved(data, i, offset);
    DrawMoved(data, 23, offset);
    // Levels 0 to 3 have their marks at images 5 to 8. Every other level, including the 4 that
    // NGD_SwitchLocLevel stores, is marked at image 23.
    if (p.playerLevel >= 0 && p.playerLevel <= 3)
        DrawMark(data, 5 + p.playerLevel, offset);
    else
        DrawMark(data, 23, offset);
}

// Draws the seat into the work buffer according to its type; any type other than 1 or 2 is drawn
// as empty. With show at 0 nothing reaches the screen from here, which suits callers that redraw
// all the seats.
void NGD_UpdatePlayerBox(NGD_Data* data, int32_t seat, int32_t show) {
    int32_t offset = NGD_SeatOffset(data, seat);
    switch (Seat(data, seat).playerType) {
        case 1: NGD_UpdatePlayerHuman(data, seat, offset); break;
        case 2: NGD_UpdatePlayerComputer(data, seat, offset); break;
        default: NGD_UpdatePlayerNone(data, seat, offset); break;
    }
    if (show != 0) {
        const Rect& r = data->playerBoxes[seat];
        BlitToDisplay(&work, &r, r.left, r.top);
    }
}

// Keeps the occupied seats in one unbroken run from seat 0. With two players, a press at seat 2
// adds a third, while seat 3 is ignored until seat 2 is taken.
void NGD_SwitchPlayers(NGD_Data* data, int32_t seat, int32_t radio) {
    int8_t& numPlayers = data->gameInfo.numPlayers;
    if (seat > numPlayers) return;
    LexidomePlayerInfo& p = Seat(data, seat);
    if (radio == 0 || radio == 1) {
        p.playerType = radio == 0 ? 1 : 2;
        NGD_SetPlayerBoxData(data, seat);
        NGD_UpdatePlayerBox(data, seat, 1);
        // The count grows before the search for a field below, which looks only at seats under
        // numPlayers and would otherwise miss the new one.
        if (seat == numPlayers) ++numPlayers;
        if (data->activePlayerBox == seat && p.playerType != 1) ReleaseField(data);
        NGD_FindNewActiveTextBox(data);
    } else if (radio == 2) {
        // Only the last seat can be emptied, and never seat 0, so no gap arises and at least one
        // player remains.
        if (seat == 0 || seat != numPlayers - 1) return;
        p.playerType = 0;
        NGD_UpdatePlayerBox(data, seat, 1);
        --numPlayers;
        // The count has already dropped, so the search cannot choose the seat that was just
        // emptied.
        if (data->activePlayerBox == seat) {
            ReleaseField(data);
            NGD_FindNewActiveTextBox(data);
        }
    }
}

// The same radios mean the location of a human seat and the level of a computer seat. For an empty
// seat the press changes nothing and only the box is redrawn.
void NGD_SwitchLocLevel(NGD_Data* data, int32_t seat, int32_t radio) {
    LexidomePlayerInfo& p = Seat(data, seat);
    if (p.playerType == 1) {
        // The champion's radio has no meaning for a human seat.
        if (radio > 3) return;
        p.playerLocation = static_cast<int8_t>(radio);
        // Moving between locations 0 and 1 exchanges the name for the phone text, so the box is
        // set up again before the redraw at the end.
        NGD_SetPlayerBoxData(data, seat);
        if (data->activePlayerBox == seat && !HasField(p)) ReleaseField(data);
        NGD_FindNewActiveTextBox(data);
    } else if (p.playerType == 2) {
        p.playerLevel = static_cast<int8_t>(radio > 3 ? 4 : radio);
        NGD_FindNewActiveTextBox(data);
    }
    NGD_UpdatePlayerBox(data, seat, 1);
}

namespace {

// Tracks a rating arrow drawn for the seat: its images and rectangle are
// moved down by the seat's offset for the tracking.
bool TrackArrow(NGD_Data* data, int32_t up, int32_t down, int32_t offset) {
    CoreSprite* out = Spr(data, up);
    CoreSprite* in = Spr(data, down);
    // All seats share these two sprites, so their own heights are kept here and put back after the
    // tracking. If they stayed moved, the next drawing would add its offset on top.
    int16_t outY = out->y();
    int16_t inY = in->y();
    out->SetY(static_cast<int16_t>(outY + offset));
    in->SetY(static_cast<int16_t>(inY + offset));
    Rect r = LxdSpriteRect(out);
    bool inside = HandleButton(out, in, &r) == 1;
    out->SetY(outY);
    in->SetY(inY);
    return inside;
}

}  // namespace

void NGD_CheckPlayerBoxes(NGD_Data* data, const Ppoint* mousePos) {
    int32_t seat = -1;
    for (int32_t s = 0; s < 4; ++s) {
        if (PointInRect(mousePos, &data->playerBoxes[s]) != 0) {
            seat = s;
            break;
        }
    }
    if (seat == -1) return;
    int32_t offset = NGD_SeatOffset(data, seat);
    // The control rectangles are stored for seat 0 only. With an offset of 59, a press at height
    // 170 is tested at 111.
    Ppoint pt = {mousePos->x, static_cast<int16_t>(mousePos->y - offset)};
    for (int32_t i = 0; i < 3; ++i) {
        if (PointInRect(&pt, &data->playerRadioRects[i]) != 0) {
            NGD_SwitchPlayers(data, seat, i);
            return;
        }
    }
    for (int32_t i = 0; i < 5; ++i) {
        if (PointInRect(&pt, &data->locationRadioRects[i]) != 0) {
            NGD_SwitchLocLevel(data, seat, i);
            return;
        }
    }
    LexidomePlayerInfo& p = Seat(data, seat);
    if (p.playerType == 1) {
        // A press in the seat that is already active is left alone here, because the dialog loop
        // has offered it to that box first.
        if (HasField(p) && PointInRect(&pt, &data->textAreaBig) != 0 && data->activePlayerBox != seat) {
            if (data->activePlayerBox != -1) TBox_Draw(&data->textBox[data->activePlayerBox], 0, 1);
            data->activePlayerBox = seat;
            TBox_ActiveSet(&data->textBox[seat]);
            // Takes the real mouse position instead of the shifted one, since the seat's text box
            // was set up at its moved place.
            TBox_CursorPointSetPos(&data->textBox[seat], mousePos);
            TBox_Draw(&data->textBox[seat], 0, 1);
        }
        return;
    }
    // The limits let the arrows work from 4 up to 16: the last step up starts at 15 and the last
    // step down at 5. The level changes only when the press ends as a click.
    if (PointInRect(&pt, &data->champArrowUpRect) != 0 && p.champLevel < 16) {
        if (TrackArrow(data, 19, 21, offset)) {
            ++p.champLevel;
            NGD_UpdatePlayerBox(data, seat, 1);
        }
    } else if (PointInRect(&pt, &data->champArrowDownRect) != 0 && p.champLevel >= 5) {
        if (TrackArrow(data, 20, 22, offset)) {
            --p.champLevel;
            NGD_UpdatePlayerBox(data, seat, 1);
        }
    }
}

// Draws the frame first, then records the rectangles and puts the seats on top. It relies on the
// images being loaded and on the game info being filled in.
void NGD_Init(NGD_Data* data) {
    SpriteBlit(&work, Spr(data, 0));
    data->frameRect = LxdSpriteRect(Spr(data, 0));
    data->cancelRect = LxdSpriteRect(Spr(data, 34));
    data->okRect = LxdSpriteRect(Spr(data, 36));
    data->champArrowUpRect = LxdSpriteRect(Spr(data, 19));
    data->champArrowDownRect = LxdSpriteRect(Spr(data, 20));
    for (int32_t i = 0; i < 3; ++i) data->playerRadioRects[i] = LxdSpriteRect(Spr(data, 2 + i));
    for (int32_t i = 0; i < 4; ++i) data->locationRadioRects[i] = LxdSpriteRect(Spr(data, 5 + i));
    data->locationRadioRects[4] = LxdSpriteRect(Spr(data, 23));
    int32_t height = BoxHeight(data);
    for (int32_t s = 0; s < 4; ++s) {
        Rect r = LxdSpriteRect(Spr(data, 38 + s));
        r.bottom = static_cast<int16_t>(r.top + height);
        data->playerBoxes[s] = r;
    }
    int16_t top = Spr(data, 38)->y();
    Rect big = LxdSpriteRect(Spr(data, 42));
    // As wide as the field image but as high as the whole seat box, so a press a little above or
    // below the text still selects the field.
    data->textAreaBig = {big.left, top, big.right, static_cast<int16_t>(top + height)};
    Rect small = LxdSpriteRect(Spr(data, 43));
    data->textAreaSmall = {small.left, top, small.right, static_cast<int16_t>(top + height)};
    for (int32_t s = 0; s < 4; ++s) {
        // The text box has to exist before the seat is drawn, because a human seat's drawing
        // includes it.
        NGD_SetPlayerBoxData(data, s);
        NGD_UpdatePlayerBox(data, s, 0);
    }
    // The struct starts zeroed, which would mean seat 0 is active, so -1 is set before the search.
    // When no seat has a field, the active box is cleared as well.
    data->activePlayerBox = -1;
    NGD_FindNewActiveTextBox(data);
    if (data->activePlayerBox == -1) TBox_ActiveClear();
    BlitToDisplay(&work, &data->frameRect, data->frameRect.left, data->frameRect.top);
}

namespace {

void Redraw(void* d) {
    NGD_Data* data = static_cast<NGD_Data*>(d);
    SpriteBlit(&work, Spr(data, 0));
    for (int32_t s = 0; s < 4; ++s) NGD_UpdatePlayerBox(data, s, 0);
}

}  // namespace

// Edits a copy, so a failed load leaves the caller's game info as it was and ok at 0. The count is
// brought into 1 to 4 first, because it is used to choose seats.
int32_t DoNewGameDialog(int32_t* ok, LexidomeGameInfo* gameInfo) {
    *ok = 0;
    NGD_Data data = {};
    data.gameInfo = *gameInfo;
    if (data.gameInfo.numPlayers < 1) data.gameInfo.numPlayers = 1;
    if (data.gameInfo.numPlayers > 4) data.gameInfo.numPlayers = 4;
    // The set-up comes from the options file: every name ends inside its field.
    for (LexidomePlayerInfo& p : data.gameInfo.players) {
        p.name[sizeof(p.name) - 1] = '\0';
        p.phone[sizeof(p.phone) - 1] = '\0';
        p.ipAddress[sizeof(p.ipAddress) - 1] = '\0';
    }
    int32_t result = LoadADialog("newgame.spr", kNGD_Images, &data.sprites);
    if (result != 1) return result;
    NGD_Init(&data);
    bool done = false;
    while (!done) {
        LxdDialogPass(Redraw, &data);
        if (gKeyPressed != 0) {
            // The active field sees the key first and sets gKeyPressed to 0 when it uses it. Enter
            // and Escape reach the tests below only if they are still there.
            TBox_KeyCheck();
            if (gKeyPressed == 0) {
                TBox_ActiveDraw(gLexidome.textBox.showingCursor, 1);
            } else if (gKeyPressed == 13) {
                *ok = 1;
                done = true;
            } else if (gKeyPressed == 27) {
                done = true;
            }
            gKeyPressed = 0;
            gKeyModifier = 0;
        }
        if (!done && mouse.pressed != 0) {
            // The press is taken off before it is handled, so that one click is not acted on again
            // in the next pass.
            mouse.pressed = 0;
            Ppoint pt;
            GetMouseLocation(&pt);
            // A press goes to the buttons first, then to the active field for placing its cursor,
            // and only then to the seats.
            TextBox* active = data.activePlayerBox != -1 ? &data.textBox[data.activePlayerBox] : nullptr;
            if (PointInRect(&pt, &data.cancelRect) != 0) {
                if (HandleButton(Spr(&data, 34), Spr(&data, 35), &data.cancelRect) == 1) done = true;
            } else if (PointInRect(&pt, &data.okRect) != 0) {
                if (HandleButton(Spr(&data, 36), Spr(&data, 37), &data.okRect) == 1) {
                    *ok = 1;
                    done = true;
                }
            } else if (active != nullptr && TBox_CursorPointSetPos(active, &pt) == 1) {
                TBox_Draw(active, gLexidome.textBox.showingCursor, 1);
            } else {
                NGD_CheckPlayerBoxes(&data, &pt);
            }
        }
    }
    // The working copy goes back to the caller on Cancel as well as on OK, so ok alone tells which
    // of them closed the dialog.
    UnloadADialog();
    *gameInfo = data.gameInfo;
    // The text boxes are part of this function's local data, so the active one must be dropped
    // before they cease to exist.
    TBox_ActiveClear();
    LxdRefreshBoard(&data.frameRect, 1);
    return result;
}
