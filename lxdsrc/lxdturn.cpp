/*
 * Drives the turn cycle on the shared state in gLexidome: seats are filled from the new-game
 * record, then each turn is played, scored, committed and handed to the next seat. InitPlayers has
 * to run before CreateNewGame, which relies on the seat count, isComputer and location it sets.
 * Human and computer turns both end in FinishPlayerTurn, which may set gameMode to kModeGameOver,
 * so its callers test that mode before they call SwitchPlayers. In a game with connections
 * FinishNetTurn goes last and gets the seat number saved before the switch.
 */
#include "lxdsrc/lxdturn.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/corevars.h"
#include "core/coreprot.h"
#include "kivra/kvrglue.h"
#include "kivra/lexidome.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdpick.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdkeyspr.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdspin.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdzbuf.h"

const int32_t gKivraSpeed_TilePlace[4] = {20, 10, 4, 0};
const int32_t gKivraSpeed_WordWait[4] = {50, 30, 12, 0};
const int32_t gKivraSpeed_ThinkWait[4] = {50, 30, 12, 0};
// Exchanges and passes still wait 10 ticks at the fastest setting, where the three tables above
// drop to 0.
const int32_t gKivraSpeed_ExchangeWait[4] = {170, 90, 40, 10};
const int32_t gKivraSpeed_PassedWait[4] = {170, 90, 40, 10};

namespace {

// 16 means no computer level: other kinds of player get it, and so do computer levels outside
// 0..4. Level 4 is never returned as such; champLevel replaces it without a range check, and
// InitPlayers narrows the result to int8_t.
int32_t LevelOf(const LexidomePlayerInfo& info) {
    if (info.playerType != 2) return 16;
    if (info.playerLevel >= 0 && info.playerLevel <= 3) return info.playerLevel;
    if (info.playerLevel == 4) return info.champLevel;
    return 16;
}

// 0 is a seat at this computer; the set-up values 1, 2, 3 become 1, 3, 4. A computer player is 0
// whatever its record says, so tests for location != 0 never treat it as remote.
int32_t LocationOf(const LexidomePlayerInfo& info) {
    if (info.playerType == 2) return 0;
    switch (info.playerLocation) {
        case 1: return 1;
        case 2: return 3;
        case 3: return 4;
        default: return 0;
    }
}

// True for an empty string as well.
bool OnlyBlanks(const char* s) {
    for (; *s; ++s)
        if (*s != ' ') return false;
    return true;
}

// 'c' gives 2 and the blank 26. Nothing is checked: an empty slot's '-' would give a negative set,
// so call it only for a square that holds a tile.
int32_t TileSetOf(char tile) { return tile == '?' ? 26 : tile - 'a'; }

}  // namespace

int32_t InitPlayers(LexidomeGameInfo* gameInfo) {
    gLexidome.cursorData.oldKeyX = gLexidome.cursorData.oldKeyY = -1;
    SetKeySprite(-1, -1, 0);
    SetPlayerBoxesFor(gameInfo->numPlayers);
    gLexidome.numPlayers = gameInfo->numPlayers;
    // All four seats are reset, also those beyond numPlayers, so nothing of an earlier game stays
    // in an unused one.
    for (int32_t i = 0; i < 4; ++i) {
        LexidomePlayer& p = gLexidome.players[i];
        const LexidomePlayerInfo& info = gameInfo->players[i];
        p.numTiles = 0;
        p.score = p.lastScore = p.adjustment = 0;
        p.totalTime = p.lastPlayTime = 0;
        p.updateTime = 0;
        p.name[0] = 0;
        p.isComputer = info.playerType == 2;
        p.level = static_cast<int8_t>(LevelOf(info));
        p.location = static_cast<int8_t>(LocationOf(info));
        // Seven empty slots and the terminator, hence 8 bytes. FinishPlayerTurn skips '-' when it
        // counts the tiles left on a rack.
        std::memcpy(p.tiles, "-------", 8);
    }
    return gLexidome.numPlayers;
}

// The board and the bag are reset before the loop, because AssignPlayerTiles deals from that bag.
// Computers are numbered by their own count and unnamed players by seat: unnamed human, computer,
// unnamed human become "Player 1", "Kivra 1", "Player 3".
void CreateNewGame(LexidomeGameInfo* gameInfo) {
    LexidomeGlobals& g = gLexidome;
    g.isHost = 1;
    g.remotePlayer = -1;
    g.showWinnerDialog = 0;
    g.scoreMadeThisTurn = 0;
    g.turnsWithNoScore = 0;
    g.lxdTicks = 0;
    ResetGameBoard();
    ResetGameTiles();
    InitSpinTiles(0);
    ClearBoardTileCache();
    ClearZBuffer();
    g.tilesPlayed = g.lastTilesPlayed = 0;
    g.currentScore = 0;
    std::memset(g.exchangedTiles, 0, sizeof g.exchangedTiles);
    g.currentPlayer = g.nextPlayer = 0;
    g.players[0].updateTime = 1;
    int32_t computers = 0;
    for (int32_t i = 0; i < g.numPlayers && i < 4; ++i) {
        LexidomePlayer& p = g.players[i];
        const LexidomePlayerInfo& info = gameInfo->players[i];
        if (p.isComputer) {
            ++computers;  // at most four
            // The mask leaves 1..4 unchanged and holds the printed number to one digit.
            std::snprintf(p.name, sizeof p.name, "%s %d", "Kivra", computers & 7);
        } else if (p.location == 0) {
            // A remote seat takes neither branch and keeps the empty name InitPlayers gave it. A
            // typed name is cut to 16 characters.
            if (info.name[0] == 0 || OnlyBlanks(info.name))
                std::snprintf(p.name, sizeof p.name, "%s %d", "Player", i + 1);
            else
                std::snprintf(p.name, sizeof p.name, "%.16s", info.name);
        }
        AssignPlayerTiles(i);
        // Gives UpdatePlayerTime a valid starting point; for later seats SwitchPlayers sets it
        // again when their turn begins.
        p.lastTime = GetLxdTime();
    }
    InitGameHistory();
}

// Needs numPlayers set beforehand. remotePlayer is left alone here, although GetShowingPlayer and
// FinishNetTurn depend on it in a joined game.
void CreateJoinedGame() {
    LexidomeGlobals& g = gLexidome;
    g.isHost = 0;
    g.scoreMadeThisTurn = g.turnsWithNoScore = g.showWinnerDialog = 0;
    g.lxdTicks = 0;
    InitSpinTiles(0);
    SetPlayerBoxesFor(g.numPlayers);
    ClearBoardTileCache();
    ClearZBuffer();
    g.tilesPlayed = g.lastTilesPlayed = 0;
    g.currentScore = 0;
    std::memset(g.exchangedTiles, 0, sizeof g.exchangedTiles);
    g.currentPlayer = g.nextPlayer = 0;
    g.players[0].updateTime = 1;
    for (int32_t i = 0; i < g.numPlayers && i < 4; ++i) {
        g.players[i].score = g.players[i].lastScore = 0;
        g.players[i].lastTime = GetLxdTime();
    }
    InitGameHistory();
}

// Expects the turn's points in currentScore (0 for a pass, an exchange or a lost challenge) and
// the clock already brought up to date, since the time penalty reads totalTime. It must run before
// the rack is refilled, because going out is recognised by numTiles being 0.
void FinishPlayerTurn() {
    LexidomeGlobals& g = gLexidome;
    const int32_t cur = g.currentPlayer;
    // Exchanged tiles go back in front of the undrawn part, which is then
    // shuffled as a whole.
    LxdReturnExchangedTiles();

    // The move is copied before tilesPlayed is cleared below, and isStone turns its squares from
    // tiles in progress into committed ones.
    g.lastTilesPlayed = g.tilesPlayed;
    for (int32_t i = 0; i < g.tilesPlayed && i < 7; ++i) {
        g.lastTilesPlayedX[i] = g.tilesPlayedX[i];
        g.lastTilesPlayedY[i] = g.tilesPlayedY[i];
        g.board[g.tilesPlayedX[i]][g.tilesPlayedY[i]].isStone = 1;
    }
    g.morphTiles.numTilesToMorph = g.tilesPlayed;
    if (g.tilesPlayed > 0) gLxdPlayHooks.DoTileMorph();
    // A committed tile goes into pristine too, whereas DoComputerPlayer draws a move in progress
    // into work alone.
    for (int32_t i = 0; i < g.tilesPlayed && i < 7; ++i) {
        int32_t x = g.tilesPlayedX[i], y = g.tilesPlayedY[i];
        int32_t set = TileSetOf(g.board[x][y].tile);
        DrawTile(&pristine, x, y, set, 0, 1, 1);
        // Shown at once: after a computer's turn nothing else copies the
        // board to the screen.
        DrawTile(&work, x, y, set, 1, 0, 1);
    }
    // The test has to come before tilesPlayed is zeroed; tilesPlayedThisTurn keeps the count
    // afterwards.
    if (g.tilesPlayed == 7) gLxdPlayHooks.DoBingo();
    g.tilesPlayedThisTurn = g.tilesPlayed;
    g.tilesPlayed = 0;

    if (cur < 0 || cur > 3) return;
    LexidomePlayer& seat = g.players[cur];
    seat.lastScore = g.currentScore;
    seat.score += g.currentScore;

    // Any points set the scoreless count back to 0. The count grows only when the last seat scores
    // nothing and scoreMadeThisTurn is 0. With two seats passing from the start of a game, it
    // reaches 1, 2 and 3 after turns 2, 4 and 6, and 3 ends the game.
    if (g.currentScore > 0) {
        g.turnsWithNoScore = 0;
        g.scoreMadeThisTurn = 1;
    } else if (cur == g.numPlayers - 1) {
        if (g.scoreMadeThisTurn == 0) g.turnsWithNoScore += 1;
        g.scoreMadeThisTurn = 0;
    }

    // The game ends when the bag is empty and this seat has no tiles left, or after the third
    // scoreless cycle. Otherwise currentScore is cleared for the next turn.
    bool wentOut = g.numTilesLeft == 0 && seat.numTiles == 0;
    if (!wentOut && g.turnsWithNoScore != 3) {
        g.currentScore = 0;
        return;
    }

    // The two options have opposite senses: multiTimePenalty switches the penalty on,
    // gameTimerInactive switches it off.
    const bool timed = g.hasConnections ? gGameOptions.multiTimePenalty != 0
                                        : gGameOptions.gameTimerInactive == 0;
    // Each seat loses the value of its leftover tiles, and a seat that went out gains them all:
    // racks worth 5 and 3 give -5, -3 and +8. If the last seat to move still holds tiles, nobody
    // gains. The results go to adjustment; score stays as it is.
    for (int32_t i = 0; i < g.numPlayers && i < 4; ++i) {
        LexidomePlayer& p = g.players[i];
        for (int32_t slot = 0; slot < 7; ++slot) {
            char t = p.tiles[slot];
            if (t == '-') continue;
            int32_t value = face_value(t);
            p.adjustment -= value;
            if (seat.numTiles == 0) seat.adjustment += value;
        }
        if (timed) {
            uint32_t seconds = p.totalTime / 1000;
            int32_t m = static_cast<int32_t>(seconds / 60), s = static_cast<int32_t>(seconds % 60);
            // Ten points for each minute begun beyond 25: 25:00 costs 0, 25:01 and 26:00 cost 10,
            // 26:01 costs 20.
            if (m >= 25) p.adjustment -= 10 * (m - 25 + (s > 0 ? 1 : 0));
        }
    }
    g.gameMode = kModeGameOver;
    g.showWinnerDialog = 1;
    g.currentScore = 0;
}

// lastTime moves up to now, so a second call adds only the time since the first. updateTime is
// cleared as well, and SwitchPlayers sets it for the next seat.
void UpdatePlayerTime() {
    LexidomeGlobals& g = gLexidome;
    if (g.currentPlayer < 0 || g.currentPlayer > 3) return;
    LexidomePlayer& p = g.players[g.currentPlayer];
    uint32_t now = GetLxdTime();
    p.lastPlayTime += now - p.lastTime;
    p.totalTime += now - p.lastTime;
    p.lastTime = now;
    p.updateTime = 0;
}

// After the last seat play returns to seat 0. lastPlayTime restarts for the new turn while
// totalTime keeps adding up over the game. Anything that needs the old seat must save
// currentPlayer first.
void SwitchPlayers(int32_t update) {
    LexidomeGlobals& g = gLexidome;
    if (g.currentPlayer >= 0 && g.currentPlayer < 4) g.players[g.currentPlayer].updateTime = 0;
    g.currentPlayer += 1;
    if (g.currentPlayer >= g.numPlayers) g.currentPlayer = 0;
    g.currentScore = 0;
    LexidomePlayer& p = g.players[g.currentPlayer];
    p.updateTime = 1;
    p.lastTime = GetLxdTime();
    p.lastPlayTime = 0;
    if (update) UpdatePlayerInfo(1);
    DrawPlayAndShuffle(1, 1);
}

void UpdatePlayerInfo(int32_t show) {
    DrawPlayerRack(gLexidome.currentPlayer, show);
    DrawPlayerBoxes(show);
}

// The host informs every remote seat; a joined computer sends just for its own seat, remotePlayer.
// Player records go along once the mode is no longer kModePlaying, as after the end of the game.
// Send hooks that are not set are skipped.
void FinishNetTurn(int32_t oldPlayer) {
    LexidomeGlobals& g = gLexidome;
    const LxdNetGameServices& net = gLxdNetGame;
    // Cleared before sending and read after it, so the board is redrawn only if the flag was set
    // in between.
    g.comDialog.sendMessageDrewDialog = 0;
    auto tell = [&](int32_t seat) {
        if (net.LLOut_SendGameUpdate) net.LLOut_SendGameUpdate(seat, oldPlayer);
        if (g.gameMode != kModePlaying && net.LLOut_SendPlayersInfo) net.LLOut_SendPlayersInfo(seat);
    };
    if (g.isHost) {
        for (int32_t seat = 0; seat < g.numPlayers && seat < 4; ++seat)
            if (g.players[seat].location != 0) tell(seat);
    } else if (g.remotePlayer >= 0 && g.remotePlayer <= 3) {
        tell(g.remotePlayer);
    }
    if (g.comDialog.sendMessageDrewDialog) RedrawLexidomeBoard(1);
}

bool LxdRemoteSeat(int32_t seat) {
    return seat >= 0 && seat < gLexidome.numPlayers && seat < 4 && gLexidome.players[seat].location != 0;
}

namespace {

// Whether a seat's rack may be on screen. With connections that is a human at this computer, or a
// computer player if showKivrasTiles is on; without them, any human.
bool Shows(int32_t seat, bool withConnections) {
    const LexidomePlayer& p = gLexidome.players[seat];
    if (withConnections)
        return (!p.isComputer && p.location == 0) || (p.isComputer && gGameOptions.showKivrasTiles);
    return !p.isComputer;
}

// Goes backwards from the seat before the current one and gives -1 after a full circle. With three
// seats and seat 0 to move it tries 2, then 1, then stops.
int32_t SearchBack(bool withConnections) {
    const LexidomeGlobals& g = gLexidome;
    int32_t seat = g.currentPlayer;
    for (;;) {
        seat = seat == 0 ? g.numPlayers - 1 : seat - 1;
        if (seat == g.currentPlayer || seat < 0) return -1;
        if (Shows(seat, withConnections)) return seat;
    }
}

}  // namespace

// A joined computer keeps its own rack in view whoever is to move. Elsewhere the current seat
// shows if allowed, else the nearest earlier seat that may, so a human's rack stays up while a
// computer plays. Callers must expect -1 when no seat qualifies.
int32_t GetShowingPlayer() {
    const LexidomeGlobals& g = gLexidome;
    if (g.currentPlayer < 0 || g.currentPlayer > 3) return -1;
    if (g.hasConnections) {
        if (!g.isHost) return g.remotePlayer;
        if (Shows(g.currentPlayer, true)) return g.currentPlayer;
        return SearchBack(true);
    }
    if (g.players[g.currentPlayer].isComputer && !gGameOptions.showKivrasTiles) return SearchBack(false);
    return g.currentPlayer;
}

// Returns 1 when the click fell on a score box and was used, 0 otherwise.
int32_t CheckScoreBoxClick(Ppoint* mousePos) {
    int32_t seat = FindPtInRects(*mousePos, gLexidome.playerBoxRects, gLexidome.numPlayers);
    if (seat < 0) return 0;
    gGameOptions.showLastScoreInBox[seat] = gGameOptions.showLastScoreInBox[seat] ? 0 : 1;
    DrawPlayerBoxes(1);
    return 1;
}

// The sprite leaves the display first; only then is its position given up as -1, -1.
void LxdKeyCursorOff() {
    ClearDisplayKeySprite();
    SetKeySprite(-1, -1, 0);
}

namespace {

// An option outside the table is clamped: -1 reads entry 0 and 7 reads entry 3.
int32_t Speed(const int32_t (&table)[4]) {
    int32_t s = gGameOptions.kivraSpeed;
    return table[s < 0 ? 0 : (s > 3 ? 3 : s)];
}

void Wait(const int32_t (&table)[4]) { DoLxdDelay(static_cast<uint32_t>(Speed(table)), 1, 1); }

}  // namespace

// A result of 0 from make_computer_move means tiles were laid; any other is an exchange if
// exchangedTiles holds letters, else a pass. History is written before FinishPlayerTurn, which
// clears the tile count and the score and empties exchangedTiles.
void DoComputerPlayer() {
    LexidomeGlobals& g = gLexidome;
    const bool talk = gGameOptions.showKivraMessages != 0;
    if (talk) LxdMessage("Kivra Is Thinking");
    Wait(gKivraSpeed_ThinkWait);
    generate_moves(0, nullptr);
    const int32_t result = make_computer_move();
    if (result == 0) {
        for (int32_t i = 0; i < g.tilesPlayed && i < 7; ++i) {
            if (i == 0) {
                if (talk) LxdMessage("Kivra Is Playing");
            } else {
                Wait(gKivraSpeed_TilePlace);
            }
            int32_t x = g.tilesPlayedX[i], y = g.tilesPlayedY[i];
            if (x < 0 || x > 14 || y < 0 || y > 14) continue;
            char letter = g.tilesPlayedTile[i];
            BoardElement& square = g.board[x][y];
            // A capital marks a blank played as that letter: 'E' is stored as 'e' with wasABlank
            // set.
            if (letter >= 'A' && letter <= 'Z') {
                letter = static_cast<char>(letter - 'A' + 'a');
                square.wasABlank = 1;
            }
            square.tile = letter;
            square.isStone = 0;
            square.tilesPlayedIndex = i;
            LxdSound(kSoundTilePlace);
            // Tiles of the move in progress test against the committed depths
            // without setting their own.
            DrawTile(&work, x, y, letter - 'a', 1, 0, 0);
        }
    }
    // Thinking and laying tiles count on the computer's clock; the exchange, pass and word waits
    // below do not.
    UpdatePlayerTime();
    if (result == 0) {
        UpdateGameHistory(0);
    } else if (g.exchangedTiles[0] != 0) {
        UpdateGameHistory(2);
        if (talk) {
            char text[64];
            int32_t n = static_cast<int32_t>(std::strlen(g.exchangedTiles));
            std::snprintf(text, sizeof text, "%s %d %s", "Kivra Has Exchanged", n,
                          n < 2 ? "Tile" : "Tiles");
            LxdMessage(text);
        }
        Wait(gKivraSpeed_ExchangeWait);
    } else {
        UpdateGameHistory(1);
        if (talk) LxdMessage("Kivra Passes This Turn");
        Wait(gKivraSpeed_PassedWait);
    }
    FinishPlayerTurn();
    Wait(gKivraSpeed_WordWait);
    // Saved because SwitchPlayers moves currentPlayer on, while the refill and FinishNetTurn need
    // the seat that just played.
    const int32_t seat = g.currentPlayer;
    if (g.gameMode != kModeGameOver) {
        UpdatePlayerInfo(1);
        AssignPlayerTiles(seat);
        SwitchPlayers(1);
    } else {
        UpdatePlayerInfo(1);
    }
    if (g.hasConnections) FinishNetTurn(seat);
}

// A legal move completes the turn. A badly placed one only brings up a dialog, leaving tiles and
// turn as they are. Words not in the list are challenged: the tiles come back, and the turn is
// lost if the penalty option is on.
void AttemptPlay() {
    LexidomeGlobals& g = gLexidome;
    const int32_t code = isLegalMove(0);
    const char* picture = nullptr;
    switch (code) {
        case kLegalMove: {
            UpdatePlayerTime();
            // Play with nothing laid when no move is possible passes the turn.
            UpdateGameHistory(g.tilesPlayed > 0 ? 0 : 1);
            LxdKeyCursorOff();
            FinishPlayerTurn();
            const int32_t seat = g.currentPlayer;
            if (g.gameMode != kModeGameOver) {
                UpdatePlayerInfo(1);
                LGL_PickTiles();
                ClearLxdMessage(1);
                SwitchPlayers(1);
            } else {
                UpdatePlayerInfo(1);
                ClearLxdMessage(1);
            }
            if (g.hasConnections) FinishNetTurn(seat);
            return;
        }
        case kNotInLine: picture = "letrow.spr"; break;
        case kWordHasGap: picture = "noadj.spr"; break;
        case kNoContact: picture = "nocont.spr"; break;
        case kMissesCentre: picture = "nopass.spr"; break;
        case kPhonyWords: break;
        default: return;
    }
    if (picture) {
        gLxdPlayHooks.DoGeneralDialog(picture);
        return;
    }

    // A word not in the word list: Kivra challenges it.
    const bool penalty = g.hasConnections ? gGameOptions.multiPhonyPenalty != 0
                                          : gGameOptions.noPenaltyChallenge == 0;
    // Clock and history are settled while the rejected tiles are still on the board. Without the
    // penalty nothing is recorded and the player goes on with the same turn.
    if (penalty) {
        UpdatePlayerTime();
        UpdateGameHistory(3);
    }
    ClearDisplayKeySprite();
    g.morphTiles.numTilesToMorph = g.tilesPlayed;
    if (g.tilesPlayed > 0) gLxdPlayHooks.DoTileMorph();
    // The tiles count as committed just while they are drawn; the next loop takes the mark off
    // again because they are about to leave the board.
    for (int32_t i = 0; i < g.tilesPlayed && i < 7; ++i) {
        int32_t x = g.tilesPlayedX[i], y = g.tilesPlayedY[i];
        g.board[x][y].isStone = 1;
        DrawTile(&work, x, y, g.board[x][y].tile - 'a', 1, 0, 1);
    }
    for (int32_t i = 0; i < g.tilesPlayed && i < 7; ++i)
        g.board[g.tilesPlayedX[i]][g.tilesPlayedY[i]].isStone = 0;
    if (g.tilesPlayed == 7) gLxdPlayHooks.DoBingo();
    // The bubble keeps the first 127 characters of a long list.
    std::string text = g.numPhony > 1 ? "Kivra Challenges Your Words" : "Kivra Challenges Your Word";
    text += ": ";
    // strnlen keeps the read inside phonyWords even if the list fills it without a terminator.
    text.append(g.phonyWords, strnlen(g.phonyWords, sizeof g.phonyWords));
    LxdMessage(text.c_str());
    gKeyPressed = 0;
    gKeyModifier = 0;
    mouse.pressed = 0;
    DoLxdDelay(60, 1, 1);
    if (gGameOptions.tileCrumble) {
        // The count is put back after GiveBackTiles so that DoCrumble knows how many squares to
        // treat. It must end at 0, or FinishPlayerTurn would commit the returned tiles.
        const int32_t n = g.tilesPlayed;
        GiveBackTiles(0, 0, 0);
        g.tilesPlayed = n;
        gLxdPlayHooks.DoCrumble();
        g.tilesPlayed = 0;
    } else {
        GiveBackTiles(1, 0, 1);
    }
    DrawPlayerRack(g.currentPlayer, 1);
    DrawPlayAndShuffle(1, 1);
    if (!penalty) return;
    LxdMessage("You Have Lost Your Turn");
    DoLxdDelay(60, 1, 1);
    // The rejected words must earn nothing, as FinishPlayerTurn adds currentScore to the seat. The
    // lost turn counts as scoreless and can therefore end the game.
    g.currentScore = 0;
    FinishPlayerTurn();
    const int32_t seat = g.currentPlayer;
    UpdatePlayerInfo(1);
    if (g.gameMode != kModeGameOver) SwitchPlayers(1);
    if (g.hasConnections) FinishNetTurn(seat);
}
