// The Tab browser over the game's history: each earlier turn's tiles picked
// out in wood and a line describing the turn in the message bubble.
#include <cstdio>
#include <cstring>

#include "core/core.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdeffect.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/public.h"

namespace {

constexpr int32_t kMessageSize = sizeof(LexidomeGlobals::messageArea);
// The browser closes by itself this many ticks after the last Tab.
constexpr uint32_t kBrowseTicks = 90;

bool ValidTurn(int32_t turn) { return turn >= 0 && turn < gGameHistory.numTurns && turn < 100; }

// Seats are counted by the history's own seats, so a turn keeps its mover
// whatever game is on screen.
int32_t SeatOf(int32_t turn) {
    int32_t seats = gGameHistory.numPlayers;
    if (seats < 1 || seats > 4) seats = gLexidome.numPlayers;
    if (seats < 1 || seats > 4) return 0;
    return turn % seats;
}

const char* NameOf(int32_t seat) {
    const char* name = gGameHistory.names[seat];
    // A joined game's history may start before the host has sent the names.
    if (name[0] == 0) name = gLexidome.players[seat].name;
    return name;
}

// Tile set of a letter of the history's played list: upper case is a blank
// played as that letter. -1 for anything else.
int32_t TileSetOf(char letter) {
    if (letter >= 'a' && letter <= 'z') return letter - 'a';
    if (letter >= 'A' && letter <= 'Z') return letter - 'A';
    return -1;
}

// Calls draw(x, y, tileSet) for every laid tile of a word turn that still
// lies on the board.
template <class Draw>
void ForEachPlayedTile(const GameHistory_OneTurn& t, Draw draw) {
    const int32_t n = t.tilesPlayed < 0 ? 0 : (t.tilesPlayed > 7 ? 7 : t.tilesPlayed);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t x = t.playedX[i], y = t.playedY[i];
        const int32_t set = TileSetOf(t.played[i]);
        if (x < 0 || x > 14 || y < 0 || y > 14 || set < 0) continue;
        if (gLexidome.board[x][y].tile == '-') continue;
        draw(x, y, set);
    }
}

void CopyMessage(char* to, const char* from) {
    std::memcpy(to, from, kMessageSize);
    to[kMessageSize - 1] = 0;
}

}  // namespace

void LxdTurnLine(int32_t turn, char text[128]) {
    text[0] = 0;
    if (!ValidTurn(turn)) return;
    const GameHistory_OneTurn& t = gGameHistory.turns[turn];
    const char* name = NameOf(SeatOf(turn));
    char word[sizeof t.theWord];
    std::memcpy(word, t.theWord, sizeof word);
    word[sizeof word - 1] = 0;
    // Every line is cut to the bubble's 127 characters: a list of phony
    // words can be longer than that.
    char full[320];
    full[0] = 0;
    switch (t.action) {
        case 0:
            std::snprintf(full, sizeof full, "%s %d, %s %s: %s (%d %s)", "Turn", turn + 1, name,
                          "Played", word, t.lastScore, "Points");
            break;
        case 1:
            std::snprintf(full, sizeof full, "%s %d, %s %s", "Turn", turn + 1, name, "Passed");
            break;
        case 2:
            std::snprintf(full, sizeof full, "%s %d, %s %s %d %s", "Turn", turn + 1, name, "Exchanged",
                          t.tilesPlayed, "Tiles");
            break;
        case 3:
            std::snprintf(full, sizeof full, "%s %d, %s %s: %s", "Turn", turn + 1, name,
                          std::strchr(word, ',') ? "Played Phony Words" : "Played Phony Word", word);
            break;
        case 4: std::snprintf(full, sizeof full, "%s", "The Game Is Over"); break;
        default: break;
    }
    std::snprintf(text, kMessageSize, "%.127s", full);
}

void HilightOneTurn(int32_t turn, char* oldMessage, int32_t show) {
    LexidomeGlobals& g = gLexidome;
    CopyMessage(oldMessage, g.messageArea);
    if (!ValidTurn(turn)) return;
    const GameHistory_OneTurn& t = gGameHistory.turns[turn];
    if (t.action == 0) {
        // Marked wood for the drawing, so that the joins between the turn's
        // own tiles are wood ones too.
        int32_t wasStone[7] = {};
        int32_t k = 0;
        ForEachPlayedTile(t, [&](int32_t x, int32_t y, int32_t) {
            wasStone[k++] = g.board[x][y].isStone;
            g.board[x][y].isStone = 0;
        });
        ForEachPlayedTile(
            t, [&](int32_t x, int32_t y, int32_t set) { DrawTile(&work, x, y, set, show, 0, 0); });
        k = 0;
        ForEachPlayedTile(t,
                          [&](int32_t x, int32_t y, int32_t) { g.board[x][y].isStone = wasStone[k++]; });
    }
    char line[128];
    LxdTurnLine(turn, line);
    CopyMessage(g.messageArea, line);
    DrawLxdMessage(nullptr, show);
}

void DeHilightOneTurn(int32_t turn, char* oldMessage) {
    LexidomeGlobals& g = gLexidome;
    if (ValidTurn(turn) && gGameHistory.turns[turn].action == 0)
        ForEachPlayedTile(gGameHistory.turns[turn], [&](int32_t x, int32_t y, int32_t set) {
            DrawTile(&work, x, y, set, 1, 0, 1);
        });
    CopyMessage(g.messageArea, oldMessage);
    DrawLxdMessage(nullptr, 1);
}

void ShowLastTilesPlayed() {
    LexidomeGlobals& g = gLexidome;
    const int32_t turns = gGameHistory.numTurns > 100 ? 100 : gGameHistory.numTurns;
    if (turns <= 0) return;
    char oldMessage[kMessageSize];
    int32_t t = turns - 1;
    HilightOneTurn(t, oldMessage, 1);
    uint32_t since = g.lxdTicks;
    gKeyPressed = 0;
    gKeyModifier = 0;
    for (;;) {
        DoEventLoop();
        if (DoLxdIdleStuff()) {
            // Remote traffic redrew the screen under the browser.
            CopyMessage(g.messageArea, oldMessage);
            HilightOneTurn(t, oldMessage, 0);
            ShowLexidomeBoard();
        }
        if (gKeyPressed == 9) {
            since = g.lxdTicks;
            int32_t next = (gKeyModifier & 1) ? t + 1 : t - 1;
            if (next < 0) next = 0;
            if (next > turns - 1) next = turns - 1;
            if (next != t) {
                DeHilightOneTurn(t, oldMessage);
                t = next;
                HilightOneTurn(t, oldMessage, 1);
            }
            gKeyPressed = 0;
        } else if (gKeyPressed != 0) {
            break;
        }
        if (g.lxdTicks - since > kBrowseTicks) break;
    }
    DeHilightOneTurn(t, oldMessage);
    gKeyPressed = 0;
    gKeyModifier = 0;
}
