#include "lxdsrc/lxddraw.h"

#include <cstdio>
#include <cstring>

#include "core/coreprot.h"
#include "core/corevars.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdhooks.h"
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

void PlayerBoxLines(int32_t player, char lines[3][64]) {
    const LexidomePlayer& p = gLexidome.players[player];
    std::snprintf(lines[0], 64, "%s", p.name);
    std::snprintf(lines[1], 64, "%s %ld", "Score:", static_cast<long>(p.score + p.adjustment));
    if (gGameOptions.showLastScoreInBox[player]) {
        std::snprintf(lines[2], 64, "%s %ld", "LastPlay:", static_cast<long>(p.lastScore));
    } else {
        int32_t minutes = static_cast<int32_t>(p.totalTime / 60000);
        int32_t seconds = static_cast<int32_t>(p.totalTime / 1000 % 60);
        std::snprintf(lines[2], 64, seconds >= 10 ? "%s %d:%d" : "%s %d:0%d", "Time:", minutes, seconds);
    }
}

void DrawPlayerBox(int32_t player, int32_t show, int32_t dim) {
    if (player < 0 || player > 3) return;
    const Ppoint a = gLexidome.players[player].boxAnchor;
    if (CoreSprite* s = Face(dim ? 28 : 16)) SpriteDrawXY(&work, s, a.x, a.y);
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
    Blit(&pristine, &work, &r, &r);
    for (int32_t slot = 0; slot < 7; ++slot) {
        char t = tiles[slot];
        if (t == '-') continue;
        DrawRackTile(t == '?' ? 26 : t - 'a', slot);
    }
    if (show) Show(r);
}

void DrawPlayerRack(int32_t player, int32_t show) {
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
    uint8_t z = zBufferTable[boardY][boardX];
    if (setZ)
        SpriteBlitZSet(port, sprite, sprite->x(), sprite->y(), z);
    else
        SpriteBlitZ(port, sprite, sprite->x(), sprite->y(), z);
    DrawBandAid(port, boardX, boardY);
    if (show) {
        Rect r = SpriteRect(sprite);
        AdjustCoreRect(&r, -2, -2);
        r.right = static_cast<int16_t>(r.right + 4);
        r.bottom = static_cast<int16_t>(r.bottom + 4);
        BlitToDisplay(port, &r, r.left, r.top);
    }
}

void DrawTile(Port* port, int32_t boardX, int32_t boardY, int32_t tileSet, int32_t show,
              int32_t setZ, int32_t isStone) {
    if (boardX < 0 || boardX > 14 || boardY < 0 || boardY > 14) return;
    BoardElement& square = gLexidome.board[boardX][boardY];
    CoreSprite* s = GetTile(boardX, boardY, tileSet, isStone, square.wasABlank);
    if (!s) return;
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
    if (boardY > 0) join(boardX, boardY - 1, JoinIndex(boardX, boardY - 1, 0));
    if (boardY < 14) join(boardX, boardY + 1, JoinIndex(boardX, boardY, 0));
    if (boardX > 0) join(boardX - 1, boardY, JoinIndex(boardX - 1, boardY, 1));
    if (boardX < 14) join(boardX + 1, boardY, JoinIndex(boardX, boardY, 1));
}

void RedrawTile(int32_t boardX, int32_t boardY, int32_t zCompValue, int32_t show) {
    if (boardX < 0 || boardX > 14 || boardY < 0 || boardY > 14) return;
    const BoardElement& square = gLexidome.board[boardX][boardY];
    if (square.tile == '-') return;
    if (square.isStone && zBufferTable[boardY][boardX] >= zCompValue) return;
    DrawTile(&work, boardX, boardY, square.tile == '?' ? 26 : square.tile - 'a', show, 1,
             square.isStone);
}

void RemoveBoardTile(int32_t boardX, int32_t boardY) {
    if (boardX < 0 || boardX > 14 || boardY < 0 || boardY > 14) return;
    const BoardElement& square = gLexidome.board[boardX][boardY];
    uint8_t z = zBufferTable[boardY][boardX];
    const Rect& r = square.tileRect;
    if (gLexidome.zBuffer && r.left >= 0 && r.top >= 0 && r.right <= 640 && r.bottom <= 480) {
        for (int32_t y = r.top; y < r.bottom; ++y) {
            uint8_t* zb = gLexidome.zBuffer + y * gLexidome.zRowBytes;
            for (int32_t x = r.left; x < r.right; ++x)
                if (zb[x] <= z) zb[x] = 0;
        }
    }
    if (r.right > r.left && r.bottom > r.top) Blit(&pristine, &work, &r, &r);
    static const int32_t kAround[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1},
                                          {1, 1},   {1, 0},  {1, -1}, {0, -1}};
    for (const auto& d : kAround) RedrawTile(boardX + d[0], boardY + d[1], z, 0);
}

void ShowLexidomeBoard() { BlitToDisplay(&work, &gLexidome.gameRect, 0, 0); }

namespace {

void HookRemove(int32_t x, int32_t y) { RemoveBoardTile(x, y); }
void HookShow(const Rect* r) { BlitToDisplay(&work, r, r->left, r->top); }
void HookRack(int32_t show) {
    DrawPlayerRack(gLexidome.currentPlayer, show);
    DrawPlayAndShuffle(show, 1);
}

}  // namespace

void InstallLxdDrawHooks() {
    gLxdRemoveBoardTile = HookRemove;
    gLxdShowRect = HookShow;
    gLxdDrawRackAndButtons = HookRack;
    gLxdClearBoardTileCache = ClearBoardTileCache;
    gLxdClearZBuffer = ClearZBuffer;
}
