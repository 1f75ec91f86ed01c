/*
 * Draws the game screen: buttons, player boxes, rack, board tiles, message bubble and chat box.
 * The port pristine holds the background with what has settled on it, work adds what changes
 * during a move, and zBuffer with zBufferTable settles how overlapping tiles are drawn. Erasing is
 * therefore a copy from pristine to work, after which whatever lives in work alone has to be drawn
 * again. RefreshLexidomeBoard does that for a rectangle, and RedrawLexidomeBoard builds the
 * picture anew from the board. Drawing reaches the window when a show argument is set or
 * ShowLexidomeBoard is called.
 */
#include "lxdsrc/lxddraw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/coreprot.h"
#include "core/corepcx.h"
#include "core/corevars.h"
#include "kivra/kvrglue.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhuman.h"
#include "lxdsrc/lxdkeyspr.h"
#include "lxdsrc/lxdspin.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"


namespace {

CoreSprite* Face(int32_t i) {
    const LexidomeGlobals& g = gLexidome;
    if (!g.iFaceSprites || i < 0 || i >= g.numIFaceSprites) return nullptr;
    return g.iFaceSprites[i];
}

// An interface sprite into both ports at its own position.
void Background(int32_t i) {
    // Written to both, because RefreshLexidomeBoard copies pristine over work and would bring the
    // earlier button back.
    CoreSprite* s = Face(i);
    if (!s) return;
    SpriteBlit(&pristine, s);
    SpriteBlit(&work, s);
}

void Show(const Rect& r) { BlitToDisplay(&work, &r, r.left, r.top); }

void ShowButtons(int32_t show, bool play, bool shuffle) {
    if (!show) return;
    if (play) Show(gLexidome.playRect);
    if (shuffle) Show(gLexidome.shuffleRect);
}

Rect SpriteRect(const CoreSprite* s) {
    return {s->x(), s->y(), static_cast<int16_t>(s->x() + s->width()),
            static_cast<int16_t>(s->y() + s->height())};
}

}  // namespace

// With connections the buttons follow the seat from GetShowingPlayer: Play is lit for a human
// whose turn it is, Shuffle for a human at location 0 even out of turn. Without them both follow
// the current player and are lit unless that is a computer, so also when there is no current
// player.
void DrawPlayAndShuffle(int32_t show, int32_t checkTakeback) {
    const LexidomeGlobals& g = gLexidome;
    bool playLit, shuffleLit;
    if (g.hasConnections) {
        int32_t s = GetShowingPlayer();
        bool seat = s >= 0 && s < 4;
        playLit = seat && !g.players[s].isComputer && s == g.currentPlayer;
        shuffleLit = seat && !g.players[s].isComputer && g.players[s].location == 0;
    } else {
        int32_t c = g.currentPlayer;
        bool computer = c >= 0 && c < 4 && g.players[c].isComputer;
        playLit = !computer;
        shuffleLit = !computer;
    }
    Background(playLit ? 10 : 9);
    if (checkTakeback == 0 || g.tilesPlayed < 1)
        Background(shuffleLit ? 7 : 6);
    else
        Background(4);
    ShowButtons(show, true, true);
}

void DrawDoneAndCancel(int32_t show) {
    Background(2);
    Background(0);
    ShowButtons(show, true, true);
}

void DrawAutoPick(int32_t show) {
    Background(12);
    ShowButtons(show, true, false);
}

void DrawShuffle(int32_t show) {
    Background(7);
    ShowButtons(show, false, true);
}

void DrawNoButtons(int32_t show) {
    Background(14);
    Background(15);
    ShowButtons(show, true, true);
}

// Does not check the seat, which must be 0 to 3; DrawPlayerBox has done so before it calls.
void PlayerBoxLines(int32_t player, char lines[3][64]) {
    const LexidomePlayer& p = gLexidome.players[player];
    std::snprintf(lines[0], 64, "%s", p.name);
    std::snprintf(lines[1], 64, "%s %ld", "Score:", static_cast<long>(p.score + p.adjustment));
    if (gGameOptions.showLastScoreInBox[player]) {
        std::snprintf(lines[2], 64, "%s %ld", "LastPlay:", static_cast<long>(p.lastScore));
    } else {
        int32_t minutes = static_cast<int32_t>(p.totalTime / 60000);
        int32_t seconds = static_cast<int32_t>(p.totalTime / 1000 % 60);
        // totalTime counts milliseconds: 125000 gives 2 minutes and 5 seconds, and the second
        // format adds the zero for "Time: 2:05".
        std::snprintf(lines[2], 64, seconds >= 10 ? "%s %d:%d" : "%s %d:0%d", "Time:", minutes, seconds);
    }
}

void DrawPlayerBox(int32_t player, int32_t show, int32_t dim) {
    if (player < 0 || player > 3) return;
    const Ppoint a = gLexidome.players[player].boxAnchor;
    if (CoreSprite* s = Face(dim ? 28 : 16)) SpriteDrawXY(&work, s, a.x, a.y);
    // The text is clipped to the box, so a long name cannot run out of it. gSpriteBounds is global
    // and must be put back below, or later drawing would be clipped as well.
    Rect saved = gSpriteBounds;
    gSpriteBounds = gLexidome.playerBoxRects[player];
    char lines[3][64];
    PlayerBoxLines(player, lines);
    const LexidomeGlobals& g = gLexidome;
    AFont* fonts[3] = {dim ? g.pBoxDimFont14 : g.pBoxFont14, dim ? g.pBoxDimFont12 : g.pBoxFont12,
                       dim ? g.pBoxDimFont10 : g.pBoxFont10};
    const int32_t lineY[3] = {7, 21, 33};
    for (int32_t i = 0; i < 3; ++i)
        if (fonts[i]) DrawFontString(fonts[i], lines[i], a.x + 12, a.y + lineY[i]);
    gSpriteBounds = saved;
    if (show) Show(gLexidome.playerBoxRects[player]);
}

void DrawPlayerBoxes(int32_t show) {
    for (int32_t i = 0; i < gLexidome.numPlayers && i < 4; ++i)
        DrawPlayerBox(i, show, i != gLexidome.currentPlayer);
}

void DrawRackTile(int32_t rackTile, int32_t position) {
    if (!gLexidome.rackSprites || rackTile < 0 || rackTile > 26 || position < 0 || position > 6) return;
    if (CoreSprite* s = gLexidome.rackSprites[rackTile])
        SpriteBlitXY(&work, s, gLexidome.rackPositions[position].left,
                     gLexidome.rackPositions[position].top);
}

void DrawRackTiles(const char* tiles, int32_t show) {
    const Rect& r = gLexidome.rackRect;
    // Restoring the rack first removes tiles that have left it, as empty slots ('-') are skipped
    // in the loop.
    Blit(&pristine, &work, &r, &r);
    for (int32_t slot = 0; slot < 7; ++slot) {
        char t = tiles[slot];
        if (t == '-') continue;
        DrawRackTile(t == '?' ? 26 : t - 'a', slot);
    }
    if (show) Show(r);
}

void DrawPlayerRack(int32_t player, int32_t show) {
    // player matters only as -1, which gives an empty rack. For any other value the rack drawn is
    // that of GetShowingPlayer, whichever seat was passed.
    int32_t seat = player == -1 ? -1 : GetShowingPlayer();
    const Rect& r = gLexidome.rackRect;
    Blit(&pristine, &work, &r, &r);
    if (seat < 0 || seat > 3) {
        if (show) Show(r);
        return;
    }
    DrawRackTiles(gLexidome.players[seat].tiles, show);
}

void DrawLoadedTile(Port* port, int32_t boardX, int32_t boardY, CoreSprite* sprite, int32_t show,
                    int32_t setZ) {
    if (!sprite) return;
    // Mind the order of the indexes: zBufferTable is [y][x] while the board is [x][y].
    uint8_t z = zBufferTable[boardY][boardX];
    if (setZ)
        SpriteBlitZSet(port, sprite, sprite->x(), sprite->y(), z);
    else
        SpriteBlitZ(port, sprite, sprite->x(), sprite->y(), z);
    DrawBandAid(port, boardX, boardY);
    if (show) {
        // The copied area is larger than the sprite, since the joins from DrawBandAid lie partly
        // outside it.
        Rect r = SpriteRect(sprite);
        AdjustCoreRect(&r, -2, -2);
        r.right = static_cast<int16_t>(r.right + 4);
        r.bottom = static_cast<int16_t>(r.bottom + 4);
        BlitToDisplay(port, &r, r.left, r.top);
    }
}

void DrawTile(Port* port, int32_t boardX, int32_t boardY, int32_t tileSet, int32_t show, int32_t setZ,
              int32_t isStone) {
    if (boardX < 0 || boardX > 14 || boardY < 0 || boardY > 14) return;
    BoardElement& square = gLexidome.board[boardX][boardY];
    CoreSprite* s = GetTile(boardX, boardY, tileSet, isStone, square.wasABlank);
    if (!s) return;
    // RemoveBoardTile later erases by this rectangle, so it must be that of the sprite last drawn.
    square.tileRect = SpriteRect(s);
    uint8_t z = zBufferTable[boardY][boardX];
    if (setZ)
        SpriteBlitZSet(port, s, s->x(), s->y(), z);
    else
        SpriteBlitZ(port, s, s->x(), s->y(), z);
    DrawBandAid(port, boardX, boardY);
    if (show) {
        Rect r = SpriteRect(s);
        AdjustCoreRect(&r, -2, -2);
        r.right = static_cast<int16_t>(r.right + 4);
        r.bottom = static_cast<int16_t>(r.bottom + 4);
        BlitToDisplay(&work, &r, r.left, r.top);
    }
}

// Covers the seams between this tile and its neighbours on four sides. A pair is joined when both
// tiles are stone or both are not, each kind with its own run of sprites; a mixed pair or an empty
// square gets no join.
void DrawBandAid(Port* port, int32_t boardX, int32_t boardY) {
    const LexidomeGlobals& g = gLexidome;
    const BoardElement& me = g.board[boardX][boardY];
    if (me.tile == '-') return;
    auto join = [&](int32_t ox, int32_t oy, int32_t k) {
        const BoardElement& other = g.board[ox][oy];
        if (other.tile == '-') return;
        int32_t base;
        if (me.isStone && other.isStone)
            base = 182;
        else if (!me.isStone && !other.isStone)
            base = 617;
        else
            return;
        if (CoreSprite* s = Face(base + k)) SpriteBlit(port, s);
    };
    // JoinIndex gets the square with the lower coordinate, so a pair has one join whichever tile
    // is drawn: (3,5) looking back and (3,4) looking ahead both ask for (3,4) in direction 0.
    if (boardY > 0) join(boardX, boardY - 1, JoinIndex(boardX, boardY - 1, 0));
    if (boardY < 14) join(boardX, boardY + 1, JoinIndex(boardX, boardY, 0));
    if (boardX > 0) join(boardX - 1, boardY, JoinIndex(boardX - 1, boardY, 1));
    if (boardX < 14) join(boardX + 1, boardY, JoinIndex(boardX, boardY, 1));
}

void RedrawTile(int32_t boardX, int32_t boardY, int32_t zCompValue, int32_t show) {
    if (boardX < 0 || boardX > 14 || boardY < 0 || boardY > 14) return;
    const BoardElement& square = gLexidome.board[boardX][boardY];
    if (square.tile == '-') return;
    // A stone tile with a depth value of zCompValue or more is left alone. Tiles that are not
    // stone are drawn whatever their value, because RedrawLexidomeBoard keeps them out of pristine
    // and a copy from there loses them.
    if (square.isStone && zBufferTable[boardY][boardX] >= zCompValue) return;
    DrawTile(&work, boardX, boardY, square.tile == '?' ? 26 : square.tile - 'a', show, 1,
             square.isStone);
}

// Takes a tile's picture off the board: its depth entries, then its pixels, then its joins, and
// last it redraws the squares around. isStone and tileRect must still describe the tile, but tile
// itself must already be '-', or the neighbours' DrawBandAid would draw the joins again.
void RemoveBoardTile(int32_t boardX, int32_t boardY) {
    if (boardX < 0 || boardX > 14 || boardY < 0 || boardY > 14) return;
    const BoardElement& square = gLexidome.board[boardX][boardY];
    uint8_t z = zBufferTable[boardY][boardX];
    const Rect& r = square.tileRect;
    if (gLexidome.zBuffer && r.left >= 0 && r.top >= 0 && r.right <= 640 && r.bottom <= 480) {
        // With z = 5, entries from 1 to 5 become 0 while a 6 stays, as it was set by a tile with a
        // higher value.
        for (int32_t y = r.top; y < r.bottom; ++y) {
            uint8_t* zb = gLexidome.zBuffer + y * gLexidome.zRowBytes;
            for (int32_t x = r.left; x < r.right; ++x)
                if (zb[x] <= z) zb[x] = 0;
        }
    }
    if (r.right > r.left && r.bottom > r.top) Blit(&pristine, &work, &r, &r);
    // The joins to the neighbours lie in the seams, partly outside both
    // tiles' pictures, so they are restored on their own.
    const int32_t base = square.isStone ? 182 : 617;
    auto restoreJoin = [&](int32_t k) {
        if (CoreSprite* s = Face(base + k)) {
            Rect j = SpriteRect(s);
            if (j.right > j.left && j.bottom > j.top) Blit(&pristine, &work, &j, &j);
        }
    };
    if (boardY > 0) restoreJoin(JoinIndex(boardX, boardY - 1, 0));
    if (boardY < 14) restoreJoin(JoinIndex(boardX, boardY, 0));
    if (boardX > 0) restoreJoin(JoinIndex(boardX - 1, boardY, 1));
    if (boardX < 14) restoreJoin(JoinIndex(boardX, boardY, 1));
    static const int32_t kAround[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1},
                                          {1, 1},   {1, 0},  {1, -1}, {0, -1}};
    for (const auto& d : kAround) RedrawTile(boardX + d[0], boardY + d[1], z, 0);
}

void ShowLexidomeBoard() { BlitToDisplay(&work, &gLexidome.gameRect, 0, 0); }

int32_t gLxdPicNum = 0;

void DrawTilesPlayedThisTurn(int32_t show) {
    LexidomeGlobals& g = gLexidome;
    if (g.currentPlayer >= 0) DrawPlayerBoxes(0);
    for (int32_t i = 0; i < g.tilesPlayedThisTurn && i < 7; ++i) {
        int32_t x = g.tilesPlayedX[i], y = g.tilesPlayedY[i];
        if (x < 0 || x > 14 || y < 0 || y > 14) continue;
        const BoardElement& square = g.board[x][y];
        if (square.tile == '-') continue;
        int32_t set = square.tile == '?' ? 26 : square.tile - 'a';
        // Drawing into pristine makes the tile part of the background, so later refreshes keep it.
        // This call also sets the depth; the one into work leaves the depth as it is.
        DrawTile(&pristine, x, y, set, 0, 1, square.isStone);
        DrawTile(&work, x, y, set, 0, 0, square.isStone);
    }
    if (show) ShowLexidomeBoard();
}

namespace {

// The tiles of the move in progress, into `work` only, without depth.
void DrawMoveInProgress() {
    const LexidomeGlobals& g = gLexidome;
    for (int32_t i = 0; i < g.tilesPlayed && i < 7; ++i) {
        int32_t x = g.tilesPlayedX[i], y = g.tilesPlayedY[i];
        if (x < 0 || x > 14 || y < 0 || y > 14 || g.board[x][y].tile == '-') continue;
        DrawTile(&work, x, y, g.board[x][y].tile - 'a', 0, 0, 0);
    }
}

}  // namespace

void RefreshLexidomeBoard(const Rect* rect, int32_t show) {
    // The copy wipes from work what is not in pristine, and the calls after it put that back:
    // message, rack, boxes, tiles of the open move and chat box. The rectangle limits the two
    // copies, not the drawing in between.
    Blit(&pristine, &work, rect, rect);
    DrawLxdMessage(nullptr, 0);
    if (gLexidome.currentPlayer != -1) DrawPlayerRack(gLexidome.currentPlayer, 0);
    if (gLexidome.numPlayerBoxesToUpdate > 0) DrawPlayerBoxes(0);
    DrawMoveInProgress();
    DrawChatBox(0);
    // Drawn last to lie on top, and erased again after the copy, so that it shows on the screen
    // without staying in work.
    DrawKeySprite(0);
    if (show) BlitToDisplay(&work, rect, rect->left, rect->top);
    EraseKeySprite(0);
}

// Loads the board picture again and draws all tiles on it, for when pristine itself is out of
// date; otherwise RefreshLexidomeBoard is enough.
void RedrawLexidomeBoard(int32_t show) {
    LexidomeGlobals& g = gLexidome;
    LoadLexidomeBoard();
    DrawLxdMessage(nullptr, 0);
    if (g.currentPlayer != -1) DrawPlayerRack(g.currentPlayer, 0);
    if (g.numPlayerBoxesToUpdate > 0) DrawPlayerBoxes(0);
    for (int32_t x = 0; x < 15; ++x)
        for (int32_t y = 0; y < 15; ++y) {
            const BoardElement& square = g.board[x][y];
            if (square.tile == '-') continue;
            int32_t set = square.tile == '?' ? 26 : square.tile - 'a';
            // A tile that is not stone goes into work alone, so that a copy from pristine can
            // still take it away.
            if (square.isStone) DrawTile(&pristine, x, y, set, 0, 1, 1);
            DrawTile(&work, x, y, set, 0, 0, square.isStone);
        }
    if (g.gameState == kStateRunning || g.gameState == kStatePaused)
        DrawPlayAndShuffle(0, 1);
    else if (g.gameState == kStateBoardEditor)
        DrawDoneAndCancel(1);
    DrawChatBox(0);
    DrawKeySprite(0);
    if (show) ShowLexidomeBoard();
    EraseKeySprite(0);
}

// A new text is kept in messageArea; null draws the kept one again, as the refreshes do.
void DrawLxdMessage(const char* message, int32_t show) {
    LexidomeGlobals& g = gLexidome;
    CoreSprite* large = Face(27);
    // The area of sprite 27 is erased whichever bubble follows, so a smaller one leaves nothing of
    // an earlier, larger one.
    Rect area = large ? SpriteRect(large) : Rect{0, 0, 0, 0};
    if (large) Blit(&pristine, &work, &area, &area);
    if (message && message != g.messageArea) {
        std::snprintf(g.messageArea, sizeof g.messageArea, "%s", message);
    }
    if (g.messageArea[0] != 0) {
        int32_t w = g.pBoxFont12 ? FontStringWidth(g.pBoxFont12, g.messageArea) : 0;
        CoreSprite* bubble = large;
        // Takes the first bubble with more than 6 pixels to spare, or the large one if neither 25
        // nor 26 has them.
        for (int32_t i = 25; i <= 26; ++i) {
            CoreSprite* s = Face(i);
            if (s && s->width() - 6 > w) {
                bubble = s;
                break;
            }
        }
        if (bubble) {
            SpriteBlit(&work, bubble);
            // A gap of 7 starts the text 3 pixels in; a gap of -3 starts it 2 pixels left of the
            // bubble, where plain division would give 1.
            int32_t gap = bubble->width() - w;
            // Halved towards minus infinity, as the text may be wider.
            int32_t x = bubble->x() + (gap >= 0 ? gap / 2 : -((-gap + 1) / 2));
            if (g.pBoxFont12) DrawFontString(g.pBoxFont12, g.messageArea, x, bubble->y() + 5);
        }
    }
    if (show && large) Show(area);
}

void ClearLxdMessage(int32_t show) {
    gLexidome.messageArea[0] = 0;
    DrawLxdMessage(nullptr, show);
}

void CurrentScoreText(int32_t result, int32_t rawScore, char text[128]) {
    switch (result) {
        case kLegalMove:
        case kTileNotOnRack:
        case kMustPlaceTiles:
        case kPhonyWords: std::snprintf(text, 128, "%s %d", "Current Score:", rawScore); break;
        case kNotInLine: std::snprintf(text, 128, "%s", "Tiles Must Be In A Straight Line"); break;
        case kWordHasGap: std::snprintf(text, 128, "%s", "Tiles Must Be Adjacent To Others"); break;
        case kNoContact: std::snprintf(text, 128, "%s", "Tiles Must Contact Others"); break;
        case kMissesCentre:
            std::snprintf(text, 128, "%s", "First Word Must Pass Through Center Star");
            break;
        case kSingleFirstTile:
            std::snprintf(text, 128, "%s", "A Word Is Formed By At Least Two Tiles");
            break;
        default: std::snprintf(text, 128, "%s", "Illegal Move"); break;
    }
}

namespace {

// What the check of the move in progress reads: the board's letters, the
// seat to move and its rack, the tiles being exchanged and the bag's count.
struct ScoredPosition {
    char tiles[15][15];
    uint8_t stone[15][15];
    uint8_t blank[15][15];
    int32_t currentPlayer;
    char rack[8];
    char exchanged[8];
    int32_t tilesLeft;

    static ScoredPosition Now() {
        const LexidomeGlobals& g = gLexidome;
        ScoredPosition p;
        std::memset(&p, 0, sizeof p);
        for (int32_t x = 0; x < 15; ++x)
            for (int32_t y = 0; y < 15; ++y) {
                p.tiles[x][y] = g.board[x][y].tile;
                p.stone[x][y] = g.board[x][y].isStone != 0;
                p.blank[x][y] = g.board[x][y].wasABlank != 0;
            }
        p.currentPlayer = g.currentPlayer;
        if (g.currentPlayer >= 0 && g.currentPlayer <= 3)
            std::memcpy(p.rack, g.players[g.currentPlayer].tiles, sizeof p.rack);
        std::memcpy(p.exchanged, g.exchangedTiles, sizeof p.exchanged);
        p.tilesLeft = g.numTilesLeft;
        return p;
    }
    // Must cover what isLegalMove depends on: a new field has to be set in Now and compared here,
    // or UpdateCurrentScore would keep showing an old score.
    bool operator==(const ScoredPosition& o) const {
        return std::memcmp(tiles, o.tiles, sizeof tiles) == 0 &&
               std::memcmp(stone, o.stone, sizeof stone) == 0 &&
               std::memcmp(blank, o.blank, sizeof blank) == 0 && currentPlayer == o.currentPlayer &&
               std::memcmp(rack, o.rack, sizeof rack) == 0 &&
               std::memcmp(exchanged, o.exchanged, sizeof exchanged) == 0 && tilesLeft == o.tilesLeft;
    }
};

struct ScoreCache {
    bool valid = false;
    ScoredPosition position;
    int32_t rawScore = 0;
    int32_t currentScore = 0;
    char text[128] = {};
};
ScoreCache gScoreCache;

}  // namespace

void UpdateCurrentScore() {
    if (!gGameOptions.showCurrentScore) {
        ClearLxdMessage(1);
        return;
    }
    // The check of an empty move searches for any move at all; the loop asks
    // on every pass, so the answer is kept until the position changes.
    ScoreCache& c = gScoreCache;
    const ScoredPosition now = ScoredPosition::Now();
    if (c.valid && c.position == now) {
        // isLegalMove leaves its scores in these globals, so a cached answer has to set them as
        // well.
        gLexidome.rawScore = c.rawScore;
        gLexidome.currentScore = c.currentScore;
    } else {
        const int32_t result = isLegalMove(0);
        CurrentScoreText(result, gLexidome.rawScore, c.text);
        c.position = now;
        c.rawScore = gLexidome.rawScore;
        c.currentScore = gLexidome.currentScore;
        c.valid = true;
    }
    // Compared with the text on display, so an unchanged score is not drawn again, and another
    // message in its place is replaced.
    if (std::strcmp(c.text, gLexidome.messageArea) != 0) DrawLxdMessage(c.text, 1);
}

// For changes that ScoredPosition does not record; the next UpdateCurrentScore with the option on
// then asks isLegalMove again.
void ForgetCurrentScore() { gScoreCache.valid = false; }

void DrawChatBox(int32_t show) {
    LxdChatBox& c = gLexidome.chatBox;
    if (!c.showing) return;
    TBox_Draw(&c.outText, 0, 0);
    TBox_Draw(&c.inText, 0, 0);
    if (show) Show(c.frameRect);
}

void RedrawAfterRemoteTurn() {
    // Each call gets 0 for show, so the caller has to copy the result to the screen.
    UpdatePlayerInfo(0);
    DrawTilesPlayedThisTurn(0);
    DrawPlayAndShuffle(0, 1);
}

// Both ends belong to the line and may come in either order: 10 and 3 colour rows 3 to 10. Parts
// outside the port's rectangle are cut, and since its bottom is exclusive, the last row for a
// bottom of 480 is 479.
void DrawVertLine(Port* port, int32_t x, int32_t y1, int32_t y2, uint8_t color) {
    if (!port || !port->BaseAddr) return;
    const Rect& r = port->rect;
    if (x < r.left || x >= r.right) return;
    int32_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (bottom < r.top || top >= r.bottom) return;
    top = std::max<int32_t>(top, r.top);
    bottom = std::min<int32_t>(bottom, r.bottom - 1);
    for (int32_t y = top; y <= bottom; ++y) port->BaseAddr[y * port->RowBytes + x] = color;
}

void MakeLxdScreenShot() {
    LxdSound(kSoundTilePlace);
    char name[32];
    std::snprintf(name, sizeof name, "shot%d.pcx", gLxdPicNum++);
    // Saves work, which can differ from the window: RefreshLexidomeBoard, for one, erases the key
    // sprite after showing it.
    PCXSave(name, &work, 0, 0, 640, 480);
}
