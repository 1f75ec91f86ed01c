/*
 * Lets the person whose turn it is move letters between rack and board with mouse or keys.
 * DoHumanPlayer sorts the input: a typed letter goes straight down through PutDownKeyTile, while a
 * clicked tile is carried by the loop in LGL_PlaceTile until PutDownTile lays it or
 * SwitchRackPositions racks it. Both ways onto the board end in LayOnSquare, which adds to the
 * move lists in gLexidome, and DropFromMove takes entries out again. The board square, the rack
 * with its numTiles and these lists must change together. Carried tiles are drawn into the work
 * buffer, copied to the display and erased from the buffer again.
 */
#include "lxdsrc/lxdhuman.h"

#include <algorithm>
#include <cstring>

#include "core/coreprot.h"
#include "core/corevars.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdkeyspr.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

namespace {

bool TextBoxActive() { return gLxdGameHooks.ChatOutTextActive() != 0; }

void ShowCursor() {
    DrawKeySprite(1);
    EraseKeySprite(0);
}

// Letters count from 0 and the blank follows them: 'a' is 0, 'z' is 25, '?' is 26.
int32_t ImageIndex(char letter) { return letter == '?' ? 26 : letter - 'a'; }

Rect SpriteRectOf(const CoreSprite* s) {
    // Right and bottom lie one past the sprite: x 10 with width 30 gives 10 to 40.
    return {s->x(), s->y(), static_cast<int16_t>(s->x() + s->width()),
            static_cast<int16_t>(s->y() + s->height())};
}

void Grow(Rect* into, const Rect& r) {
    // Empty rectangles are dealt with before the union, so a zeroed rectangle at the origin cannot
    // stretch the area to the screen's corner.
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (into->right <= into->left || into->bottom <= into->top) {
        *into = r;
        return;
    }
    UnionCoreRect(into, &r, into);
}

// Takes entry i out of the move lists, closing the gap.
void DropFromMove(int32_t i) {
    LexidomeGlobals& g = gLexidome;
    // Each later square learns its new index while the lists still hold its old place. Dropping
    // entry 1 of 4 turns entries 2 and 3 into 1 and 2 and leaves tilesPlayed at 3. The dropped
    // square keeps its letter; the callers clear it.
    for (int32_t j = i + 1; j < g.tilesPlayed; ++j) {
        g.board[g.tilesPlayedX[j]][g.tilesPlayedY[j]].tilesPlayedIndex -= 1;
        g.tilesPlayedX[j - 1] = g.tilesPlayedX[j];
        g.tilesPlayedY[j - 1] = g.tilesPlayedY[j];
        g.tilesPlayedTile[j - 1] = g.tilesPlayedTile[j];
    }
    g.tilesPlayed -= 1;
}

// Lays a letter on an empty square as the next tile of the move.
void LayOnSquare(int32_t x, int32_t y, char letter, int32_t wasABlank, int32_t rackPos) {
    LexidomeGlobals& g = gLexidome;
    BoardElement& square = g.board[x][y];
    square.tile = letter;
    square.wasABlank = wasABlank;
    // The slot the letter came from stays with the square, so that taking it back can aim for the
    // same place in the rack.
    square.rackPos = rackPos;
    square.isStone = 0;
    LxdSound(kSoundTilePlace);
    // A wood tile tests against the committed depths without setting its own.
    DrawTile(&work, x, y, letter - 'a', 1, 0, 0);
    // The index is the count before it grows, which keeps square and list entry pointing at each
    // other; DropFromMove relies on this.
    square.tilesPlayedIndex = g.tilesPlayed;
    g.tilesPlayedX[g.tilesPlayed] = x;
    g.tilesPlayedY[g.tilesPlayed] = y;
    // The move list marks a blank by a capital: a blank laid as 'e' is listed as 'E', while the
    // square keeps 'e' and sets wasABlank.
    g.tilesPlayedTile[g.tilesPlayed] = wasABlank ? static_cast<char>(letter - 'a' + 'A') : letter;
    g.tilesPlayed += 1;
}

void DrawRackAndButtons(int32_t show) {
    DrawPlayerRack(gLexidome.currentPlayer, show);
    DrawPlayAndShuffle(show, 1);
}

}  // namespace

void DoHumanPlayer(Ppoint* mousePos) {
    LexidomeGlobals& g = gLexidome;
    // A key is cleared only when it was used, so one that CheckPlayerKeys turns down stays
    // available to other code.
    if (gKeyPressed && CheckPlayerKeys(gKeyPressed)) {
        gKeyPressed = 0;
        gKeyModifier = 0;
    }
    // The mode is tested after the keys have been handled, so a mode change made by a key already
    // counts for the click.
    if (!mouse.pressed || g.gameMode != kModePlaying) return;
    const Ppoint pt = *mousePos;
    int32_t slot = 0, bx = -1, by = -1;
    if (PointInRect(&pt, &g.shuffleRect)) {
        // Each branch clears the press before acting, so that the same click is not handled again
        // inside the action or on the next pass.
        mouse.pressed = 0;
        // The button has two roles: with tiles laid it gives them back, with none it shuffles the
        // seven rack slots.
        const bool tiles = g.tilesPlayed > 0;
        const int32_t inside = tiles ? LxdTrackButton(4, 5, &g.shuffleRect)
                                     : LxdTrackButton(7, 8, &g.shuffleRect);
        if (inside && g.tilesPlayed == 0) {
            LexidomePlayer& p = g.players[g.currentPlayer];
            RandomizeTiles(p.tiles, 7);
            DrawPlayerRack(g.currentPlayer, 1);
        } else {
            GiveBackTiles(1, 1, 1);
            ShowCursor();
        }
    } else if (PointInRect(&pt, &g.playRect)) {
        mouse.pressed = 0;
        if (LxdTrackButton(10, 11, &g.playRect)) {
            TBox_Deactivate();
            AttemptPlay();
        }
    } else if (GetLxdRackPos(pt, &slot)) {
        mouse.pressed = 0;
        TBox_Deactivate();
        LxdKeyCursorOff();
        PickFromRack(slot);
    } else if (GetLxdBoardPos(pt, &bx, &by)) {
        mouse.pressed = 0;
        const BoardElement& square = g.board[bx][by];
        // An empty square takes the key cursor. An occupied one is picked up only if its tile
        // belongs to the current move; a stone stays where it is.
        if (square.tile == '-') {
            TBox_Deactivate();
            ClearDisplayKeySprite();
            SetKeySprite(bx, by, 1);
            ShowCursor();
        } else if (!square.isStone) {
            TBox_Deactivate();
            LxdKeyCursorOff();
            PickUpTile(bx, by);
        }
    }
}

// Returns 1 when the key was used and 0 when the caller should leave it alone, as when a letter
// could not be laid.
int32_t CheckPlayerKeys(int8_t userKey) {
    if (gKeyModifier & 4) return 0;
    char key = static_cast<char>(userKey);
    if (key >= 'A' && key <= 'Z') key = static_cast<char>(key - 'A' + 'a');
    if (key >= 'a' && key <= 'z') return PutDownKeyTile(key);
    // The range test needs the arrow codes to lie together, with left lowest and down highest; the
    // default case below then has only arrows to handle.
    const bool known = key == kLxdKeyBackspace || key == kLxdKeyEnter || key == kLxdKeySpace ||
                       (key >= kLxdKeyLeft && key <= kLxdKeyDown);
    if (!known) return 0;
    if (TextBoxActive()) return 0;
    CursorInfo& c = gLexidome.cursorData;
    switch (key) {
        case kLxdKeyBackspace: GiveBackOneTile(); break;
        case kLxdKeyEnter: AttemptPlay(); break;
        case kLxdKeySpace:
            ClearDisplayKeySprite();
            // Space turns the typing direction only while the key cursor is valid; otherwise the
            // direction stays as it was.
            if (CheckKeySprite()) c.down = c.down ? 0 : 1;
            ShowCursor();
            break;
        default:
            ClearDisplayKeySprite();
            if (key == kLxdKeyLeft || key == kLxdKeyRight)
                MoveKeyTileLeftRight(key == kLxdKeyLeft, 1);
            else
                MoveKeyTileUpDown(key == kLxdKeyUp, 1);
            // If the arrow leaves the cursor without a valid place, another one is sought before
            // it is drawn.
            if (!CheckKeySprite()) FindANewKeySpitePosition();
            ShowCursor();
            break;
    }
    return 1;
}

// Lays a typed letter at the key cursor. Nothing changes and 0 comes back when the cursor is not
// valid, its square is taken, or the rack has neither the letter nor a blank.
int32_t PutDownKeyTile(int8_t tile) {
    LexidomeGlobals& g = gLexidome;
    const CursorInfo& c = gLexidome.cursorData;
    const int32_t cur = g.currentPlayer;
    if (cur < 0 || cur > 3 || !CheckKeySprite() || g.board[c.keyX][c.keyY].tile != '-') {
        DrawPlayAndShuffle(1, 1);
        return 0;
    }
    LexidomePlayer& p = g.players[cur];
    // The real letter wins over a blank wherever it sits. With '?' in slot 0 and 'e' in slot 1,
    // typing 'e' uses slot 1; typing a letter the rack lacks uses slot 0.
    int32_t found = -1, blank = -1;
    for (int32_t slot = 0; slot < 7; ++slot) {
        if (p.tiles[slot] == tile) {
            found = slot;
            break;
        }
        if (p.tiles[slot] == '?' && blank < 0) blank = slot;
    }
    if (found < 0 && blank < 0) {
        DrawPlayAndShuffle(1, 1);
        return 0;
    }
    const int32_t slot = found >= 0 ? found : blank;
    p.tiles[slot] = '-';
    p.numTiles -= 1;
    LayOnSquare(c.keyX, c.keyY, static_cast<char>(tile), found >= 0 ? 0 : 1, slot);
    DrawPlayerRack(cur, 1);
    // The cursor moves on in the typing direction, ready for the next letter of the word.
    if (c.down)
        MoveKeyTileUpDown(0, 0);
    else
        MoveKeyTileLeftRight(0, 0);
    ShowCursor();
    DrawPlayAndShuffle(1, 1);
    return 1;
}

// Takes the letter out of the rack and does not return until the carry in LGL_PlaceTile is over.
// Empty slots and positions outside 0 to 6 are ignored.
void PickFromRack(int32_t rackPos) {
    LexidomeGlobals& g = gLexidome;
    const int32_t cur = g.currentPlayer;
    if (cur < 0 || cur > 3 || rackPos < 0 || rackPos > 6) return;
    LexidomePlayer& p = g.players[cur];
    const char letter = p.tiles[rackPos];
    if (letter == '-') return;
    p.tiles[rackPos] = '-';
    p.numTiles -= 1;
    // Switching to kModeCarrying would overwrite a request to quit, so that mode is checked first.
    if (g.gameMode == kModeQuit) return;
    SetLxdGameMode(kModeCarrying);
    LxdSound(kSoundBigDrop);
    LGL_PlaceTile(letter, rackPos, nullptr);
}

void PickUpTile(int32_t boardX, int32_t boardY) {
    LexidomeGlobals& g = gLexidome;
    BoardElement& square = g.board[boardX][boardY];
    if (square.tile == '-' || square.isStone) return;
    // The move lists close up while the square still holds its index. The letter is read next,
    // before the square is cleared.
    DropFromMove(square.tilesPlayedIndex);
    // A blank goes back to '?', so its letter is chosen afresh when it is laid again.
    const char letter = square.wasABlank ? '?' : square.tile;
    square.tile = '-';
    square.wasABlank = 0;
    RemoveBoardTile(boardX, boardY);
    Rect area = square.tileRect;
    BlitToDisplay(&work, &area, area.left, area.top);
    if (g.gameMode == kModeQuit) return;
    SetLxdGameMode(kModeCarrying);
    LxdSound(kSoundTilePlace);
    LGL_PlaceTile(letter, square.rackPos, &area);
}

// Undoes the last tile laid and puts the key cursor on its square, so repeated calls step back
// through the move in reverse order.
void GiveBackOneTile() {
    LexidomeGlobals& g = gLexidome;
    if (g.tilesPlayed < 1) return;
    const int32_t i = g.tilesPlayed - 1;
    const int32_t x = g.tilesPlayedX[i], y = g.tilesPlayedY[i];
    BoardElement& square = g.board[x][y];
    const char letter = square.wasABlank ? '?' : square.tile;
    const int32_t rackPos = square.rackPos;
    DropFromMove(i);
    square.tile = '-';
    square.wasABlank = 0;
    RemoveBoardTile(x, y);
    LxdSound(kSoundTilePlace);
    ClearDisplayKeySprite();
    SetKeySprite(x, y, 0);
    DrawKeySprite(0);
    Rect r = square.tileRect;
    // The shift by -4 and the 8 added to the far edges leave a margin of 4 on each side: 100 to
    // 130 becomes 96 to 134.
    AdjustCoreRect(&r, -4, -4);
    r.right = static_cast<int16_t>(r.right + 8);
    r.bottom = static_cast<int16_t>(r.bottom + 8);
    BlitToDisplay(&work, &r, r.left, r.top);
    EraseKeySprite(0);
    // The old slot is both origin and target; if another letter has moved into it, the rack shifts
    // to make room.
    SwitchRackPositions(ImageIndex(letter), rackPos, rackPos);
    LxdSound(kSoundBigDrop);
    DrawRackAndButtons(1);
}

// Puts a letter into the rack at newRackPos, moving others toward a gap if that slot is taken.
// With no gap at all it returns without adding the letter or raising numTiles.
void SwitchRackPositions(int32_t tile, int32_t rackPos, int32_t newRackPos) {
    LexidomeGlobals& g = gLexidome;
    const int32_t cur = g.currentPlayer;
    if (cur < 0 || cur > 3 || newRackPos < 0 || newRackPos > 6) return;
    LexidomePlayer& p = g.players[cur];
    const char letter = tile == 26 ? '?' : static_cast<char>('a' + tile);
    char* t = p.tiles;
    auto shiftRight = [&]() {
        for (int32_t e = newRackPos; e < 7; ++e)
            if (t[e] == '-') {
                // Copying starts at the gap and works back to the target, so no letter is
                // overwritten before it has moved.
                for (int32_t j = e; j > newRackPos; --j) t[j] = t[j - 1];
                t[newRackPos] = letter;
                return true;
            }
        return false;
    };
    auto shiftLeft = [&]() {
        for (int32_t e = newRackPos; e >= 0; --e)
            if (t[e] == '-') {
                for (int32_t j = e; j < newRackPos; ++j) t[j] = t[j + 1];
                t[newRackPos] = letter;
                return true;
            }
        return false;
    };
    if (t[newRackPos] == '-') {
        t[newRackPos] = letter;
    } else if (newRackPos <= rackPos) {
        if (!shiftRight() && !shiftLeft()) return;
    } else {
        if (!shiftLeft() && !shiftRight()) return;
    }
    p.numTiles += 1;
}

// Turns a mouse position into a sprite number: below 100 for cursorSprites, from 100 up for
// cancelSprites.
int32_t CursorTileIndex(Ppoint pt) {
    const LexidomeGlobals& g = gLexidome;
    int32_t bx = -1, by = -1;
    GetLxdBoardPos(pt, &bx, &by);
    // Columns 0 to 3, 4 to 10 and 11 to 14 form three bands of 15 rows, numbered from 1, 16 and
    // 31. Column 5, row 3 gives 19.
    if (bx >= 0 && by >= 0) return bx < 4 ? 1 + by : (bx < 11 ? 16 + by : 31 + by);
    // A row without a column means the mouse is beside the grid. On row 3 the left side gives 103
    // and the right side 120.
    if (by >= 0) {
        const bool left = !ComputeHalfSpaceSign(g.gridVTop[0], g.gridVBottom[0], pt);
        return 100 + (left ? by : by + 17);
    }
    if (PointInRect(&pt, &g.rackRect)) return 0;
    if (pt.y > g.gridH[0].y) {
        if (pt.x < g.rackRect.left || pt.x >= g.rackRect.right || pt.y >= g.rackRect.top)
            return 100 + 33;
        return 0;
    }
    if (pt.x < g.gridVTop[4].x) return 100 + 0;
    if (pt.x < g.gridVTop[11].x) return 100 + 16;
    return 100 + 17;
}

CoreSprite* GetCursorTile(int32_t tileSet, Ppoint mousePos) {
    CursorInfo& c = gLexidome.cursorData;
    const int32_t index = CursorTileIndex(mousePos);
    // Cancel sprites do not depend on the letter, so only the other numbers need the letter's set
    // loaded. A failed load gives null, which the drawing code accepts.
    if (index >= 100) return index - 100 < 34 ? c.cancelSprites[index - 100] : nullptr;
    if (LoadACursorTile(tileSet) != 1) return nullptr;
    return c.cursorSprites[index];
}

CoreSprite* GetCurHilite(int32_t boardX, int32_t boardY, const Rect* curSprRect, Rect* hiSprRect,
                         Rect* blitRect) {
    const LexidomeGlobals& g = gLexidome;
    // Highlights are stored row by row: column 3, row 2 is entry 33. When null is returned,
    // neither output rectangle has been touched.
    const int32_t i = boardX + 15 * boardY;
    if (!g.hiliteSprites || boardX < 0 || boardX > 14 || boardY < 0 || boardY > 14 ||
        i >= g.numHiliteSprites)
        return nullptr;
    CoreSprite* s = g.hiliteSprites[i];
    if (!s) return nullptr;
    *hiSprRect = SpriteRectOf(s);
    *blitRect = *curSprRect;
    Grow(blitRect, *hiSprRect);
    return s;
}

namespace {

// One frame of the carried tile; *newArea receives what it covered.
void DrawCursorTileEx(int32_t tileSet, Rect* lastRect, int32_t useLastRect, Ppoint* retMousePos,
                      int32_t* boardX, int32_t* boardY, Rect* newArea) {
    Ppoint pt;
    GetMouseLocation(&pt);
    *retMousePos = pt;
    *newArea = {0, 0, 0, 0};
    CoreSprite* s = GetCursorTile(tileSet, pt);
    GetLxdBoardPos(pt, boardX, boardY);
    if (!s) return;
    // The tile is centred on the mouse: 40 wide at x 200, it runs from 180 to 220.
    const int32_t x = pt.x - s->width() / 2, y = pt.y - s->height() / 2;
    Rect tileArea = {static_cast<int16_t>(x), static_cast<int16_t>(y),
                     static_cast<int16_t>(x + s->width()), static_cast<int16_t>(y + s->height())};
    // Starts as the tile alone, so it is still right when GetCurHilite returns null without
    // setting it.
    Rect area = tileArea;
    CoreSprite* hilite = nullptr;
    uint8_t z = 0;
    if (*boardX >= 0 && *boardY >= 0 && gLexidome.board[*boardX][*boardY].tile == '-') {
        Rect hiRect;
        hilite = GetCurHilite(*boardX, *boardY, &tileArea, &hiRect, &area);
        // This table takes the row first, while the board takes the column first.
        z = zBufferTable[*boardY][*boardX];
        if (hilite) SpriteBlitZSave(&work, hilite, hilite->x(), hilite->y(), z);
    }
    SpriteDrawSaveXY(&work, s, x, y);
    *newArea = area;
    if (useLastRect) {
        // Joining the old area with the new one lets a single copy both remove the last frame and
        // show this one.
        Grow(lastRect, area);
        BlitToDisplay(&work, lastRect, lastRect->left, lastRect->top);
    } else {
        BlitToDisplay(&work, &area, area.left, area.top);
        *lastRect = area;
    }
    // Erasing runs in reverse order of drawing, because what the tile saved from the buffer
    // already includes the highlight.
    SpriteEraseXY(&work, s, x, y);
    if (hilite) SpriteBlitZErase(&work, hilite, hilite->x(), hilite->y(), z);
}

}  // namespace

void DrawCursorTile(int32_t tileSet, Rect* lastRect, int32_t useLastRect, Ppoint* retMousePos,
                    int32_t* boardX, int32_t* boardY) {
    Rect unused;
    DrawCursorTileEx(tileSet, lastRect, useLastRect, retMousePos, boardX, boardY, &unused);
}

// Carries one letter until it is dropped. The caller must already have set kModeCarrying, since
// the loop runs only in that mode.
void LGL_PlaceTile(int32_t tile, int32_t rackPos, Rect* updateRect) {
    LexidomeGlobals& g = gLexidome;
    if (tile == '-') {
        SetLxdGameMode(kModePlaying);
        return;
    }
    const int32_t index = tile == '?' ? 26 : tile - 'a';
    HideCoreCursor();
    DrawRackAndButtons(0);
    // The first copy to the display covers rack and both buttons, which were just redrawn without
    // being shown, plus the square a tile was lifted from.
    Rect area = g.rackRect;
    UnionCoreRect(&area, &g.playRect, &area);
    UnionCoreRect(&area, &g.shuffleRect, &area);
    if (updateRect) Grow(&area, *updateRect);
    Ppoint pt;
    int32_t bx = -1, by = -1;
    Rect last;
    DrawCursorTileEx(index, &area, 1, &pt, &bx, &by, &last);
    while (g.gameMode == kModeCarrying) {
        // Old input is thrown away before the event loop, so the click that began the carry cannot
        // also end it.
        gKeyPressed = 0;
        mouse.pressed = 0;
        DoEventLoop();
        CheckLxdSpecialKey();
        // The old frame's area and the new one go to the screen together.
        Rect frame = last;
        DrawCursorTileEx(index, &frame, 1, &pt, &bx, &by, &last);
        gKeyPressed = 0;
        if (mouse.pressed) {
            mouse.pressed = 0;
            // Playing mode ends the loop unless PutDownTile refuses the square; carrying is then
            // set again and the player keeps the tile.
            SetLxdGameMode(kModePlaying);
            if (bx < 0 || by < 0) {
                int32_t slot = rackPos;
                // Off the board, a click on a rack slot chooses that slot, and a click elsewhere
                // sends the letter toward the one it came from.
                if (!GetLxdRackPos(pt, &slot)) slot = rackPos;
                SwitchRackPositions(index, rackPos, slot);
                LxdSound(kSoundBigDrop);
            } else if (!PutDownTile(index, &area, bx, by, rackPos)) {
                SetLxdGameMode(kModeCarrying);
            }
        }
        DoLxdIdleStuff();
    }
    // The buffer no longer holds the carried tile, so copying everything touched clears its last
    // frame and shows the final rack and board.
    DrawRackAndButtons(0);
    Grow(&area, last);
    BlitToDisplay(&work, &area, area.left, area.top);
    ShowCoreCursor();
}

int32_t PutDownTile(int32_t tile, Rect* blitRect, int32_t boardX, int32_t boardY, int32_t rackPos) {
    LexidomeGlobals& g = gLexidome;
    // Both refusals come before the blank dialog, so the player is not asked for a letter that
    // cannot be laid.
    if (boardX < 0 || boardX > 14 || boardY < 0 || boardY > 14) return 0;
    if (g.board[boardX][boardY].tile != '-') return 0;
    char letter;
    int32_t blank = 0;
    if (tile == 26) {
        ShowCoreCursor();
        char chosen = 'a';
        DoBlankDialog(&chosen);
        // Capitals are folded and any other answer becomes 'a', so the letter always gives a tile
        // image index from 0 to 25.
        if (chosen >= 'A' && chosen <= 'Z') chosen = static_cast<char>(chosen - 'A' + 'a');
        if (chosen < 'a' || chosen > 'z') chosen = 'a';
        letter = chosen;
        blank = 1;
    } else {
        letter = static_cast<char>('a' + tile);
    }
    LayOnSquare(boardX, boardY, letter, blank, rackPos);
    // Growing the caller's area makes the new tile part of the last copy in LGL_PlaceTile.
    Grow(blitRect, g.board[boardX][boardY].tileRect);
    return 1;
}
