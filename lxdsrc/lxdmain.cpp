// The game's time base, the idle step and the two loops of the play screen.
// There is no central loop: every waiting loop pumps one event per pass and
// runs the idle step, which does the background work once per game tick.
#include <cstring>

#include "core/core.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdhost.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/public.h"

const char kLxdMenuHint[] = "Access Menu Bar By Moving Cursor To Top Of Screen";

namespace {

const char kWaitingForRemote[] = "Waiting For Remote Player";

void ShowMessage(const char* text, int32_t show) { gLxdGameHooks.DrawLxdMessage(text, show); }

void ShowGameArea() { Blit(&work, &display, &gLexidome.gameRect, &gLexidome.gameRect); }

// The menu bar opens when the pointer comes into its area, but only after it
// has been outside once since the bar last closed.
void MenuBarStep(Ppoint pt, bool deactivateTextBox) {
    if (!PointInRect(&pt, &gLexidome.menuBarRect)) {
        gLexidome.menuBar.showMenu = 1;
        return;
    }
    if (!gLexidome.menuBar.showMenu) return;
    // Only the hint itself is wiped; another message that has replaced it stays on the screen.
    if (std::strcmp(gLexidome.messageArea, kLxdMenuHint) == 0) ShowMessage("", 1);
    // Leaving kModePlaying makes the loop in LGL_Playing end at its next test, unless the mode has
    // been put back by then.
    SetLxdGameMode(kModeMenuBar);
    if (deactivateTextBox) TBox_Deactivate();
    LGL_MenuBar();
}

void ClockBoxStep() {
    if (!gLexidome.updatePlayerBox || gLexidome.gameState == kStatePaused) return;
    // Counts once per tick, so the box is refreshed on every tenth one: from 10, nine passes leave
    // 9 down to 1 and return, and the tenth reaches 0 and reloads the timer.
    if (--gLexidome.playerBoxTimer >= 1) return;
    gLexidome.playerBoxTimer = 10;
    const int32_t cur = gLexidome.currentPlayer;
    if (cur < 0 || cur > 3) return;
    LexidomePlayer& p = gLexidome.players[cur];
    if (!p.updateTime) return;
    const uint32_t now = GetLxdTime();
    // Both counters take the same step before lastTime moves up. With lastTime 1000 and now 1500
    // each grows by 500, and the next refresh counts on from 1500.
    p.lastPlayTime += now - p.lastTime;
    p.totalTime += now - p.lastTime;
    p.lastTime = now;
    // The time has already been added, so this option only holds back the drawing.
    if (gGameOptions.showLastScoreInBox[cur]) return;
    gLxdGameHooks.DrawPlayerBox(cur, gLexidome.showUpdatePlayerBox);
    gLexidome.didUpdatePlayerBox = 1;
}

}  // namespace

void InitLxdTicks() {
    gLexidome.lxdTicks = 0;
    gLexidome.lastLxdTime = GetLxdTime();
}

uint32_t GetLxdTime() { return static_cast<uint32_t>(GetCoreTime()); }

// Returns the time of the new tick, or 0 when none was due. A tick that falls exactly at clock
// value 0 also returns 0; DoLxdIdleStuff avoids that case by comparing lxdTicks before and after.
uint32_t UpdateLxdTicks() {
    const uint32_t now = GetLxdTime();
    if (now - gLexidome.lastLxdTime < kLxdTickMs) {
        gLexidome.lxdTickInc = 0;
        return 0;
    }
    // However long the pause, one tick.
    gLexidome.lxdTicks += 1;
    gLexidome.lxdTickInc = 1;
    // Counting restarts from now, not from the moment the tick was due, so a late pass pushes the
    // following ticks back.
    gLexidome.lastLxdTime = now;
    return now;
}

// Waits by pumping events and ticks without the idle step, so player clocks, tunes and remote
// messages get no turn from this loop. Pending input is not cleared on entry, and the key or press
// that ends the wait is left set for the caller. Even with ticks at 0 one event is pumped.
void DoLxdDelay(uint32_t ticks, int32_t exitOnKeyPress, int32_t exitOnMousePress) {
    const uint32_t start = gLexidome.lxdTicks;
    for (;;) {
        DoEventLoop();
        UpdateLxdTicks();
        if (exitOnKeyPress && gKeyPressed) break;
        if (exitOnMousePress && mouse.pressed) break;
        if (gLexidome.lxdTicks - start >= ticks) break;
    }
}

// Callers may run this on every pass; the work below happens only when lxdTicks has moved. The
// result is that of CheckRemotePlayer, and nonzero tells the two play screen loops to copy the
// game area to the window.
int32_t DoLxdIdleStuff() {
    gLexidome.didUpdatePlayerBox = 0;
    const uint32_t before = gLexidome.lxdTicks;
    UpdateLxdTicks();
    if (gLexidome.lxdTicks == before) return 0;
    ClockBoxStep();
    gLxdGameHooks.DrawRackNova();
    if (gLexidome.spinTileShow) gLxdGameHooks.DrawSpinTiles();
    LxdPlayTune();
    gLxdGameHooks.TBox_ActiveCheck();
    return CheckRemotePlayer();
}

namespace {

// One poll of a seat's channel; false unless a message was taken and handled.
bool Poll(int32_t seat, int32_t* type, int32_t* result) {
    *type = kMessageNone;
    if (!gLxdNetGame.LxdCom_CheckMessage) return false;
    // Cleared before the check, so that a nonzero value afterwards belongs to this message alone.
    gLexidome.comDialog.sendMessageDrewDialog = 0;
    const int32_t r = gLxdNetGame.LxdCom_CheckMessage(seat, type);
    // Set even when Poll goes on to return false, so a dialog drawn over the screen still leads to
    // a refresh by the caller.
    if (gLexidome.comDialog.sendMessageDrewDialog) *result = 1;
    return r == 0 && *type != kMessageNone;
}

// The seat that is to play now starts its clock.
void StartCurrentClock() {
    const int32_t cur = gLexidome.currentPlayer;
    if (cur < 0 || cur > 3) return;
    LexidomePlayer& p = gLexidome.players[cur];
    p.updateTime = 1;
    // Starting from the present moment keeps the time used by the other seats out of this player's
    // totals. Only lastPlayTime goes back to zero; totalTime runs on through the game.
    p.lastTime = GetLxdTime();
    p.lastPlayTime = 0;
}

void ShowIncomingChat() {
    gLexidome.chatBox.showing = 1;
    DrawChatBox(0);
    LxdSound(kSoundMessageIn);
}

}  // namespace

int32_t CheckRemotePlayer() {
    LexidomeGlobals& g = gLexidome;
    if (!g.hasConnections || !g.checkConnections) return 0;
    int32_t result = 0;
    int32_t type = kMessageNone;
    if (!g.isHost) {
        if (!Poll(g.remotePlayer, &type, &result)) return result;
        if (type == kMessageGameUpdate) {
            // The turn has to move on before StartCurrentClock, which takes its seat from
            // currentPlayer.
            g.currentPlayer = g.nextPlayer;
            StartCurrentClock();
            if (g.gameMode == kModePlaying)
                LxdSound(g.currentPlayer == g.remotePlayer ? kSoundHeyYou : kSoundHeyYo);
            RedrawAfterRemoteTurn();
            result = 1;
        } else if (type == kMessageChat) {
            ShowIncomingChat();
            result = 1;
        }
        return result;
    }
    for (int32_t seat = 0; seat < g.numPlayers && seat < 4; ++seat) {
        if (!LxdRemoteSeat(seat) || !Poll(seat, &type, &result)) continue;
        if (type == kMessageGameUpdate) {
            // The handler has applied the remote turn; the others hear of it.
            const int32_t mover = g.currentPlayer;
            // The seat that has just played stays in mover, because the updates below still name
            // it after the turn moves on. If seat 1 played and seats 1 and 2 are remote, only seat
            // 2 is sent an update.
            g.currentPlayer = g.nextPlayer;
            for (int32_t other = 0; other < g.numPlayers && other < 4; ++other) {
                if (!LxdRemoteSeat(other) || other == mover) continue;
                if (gLxdNetGame.LLOut_SendGameUpdate) gLxdNetGame.LLOut_SendGameUpdate(other, mover);
                if (g.gameMode != kModePlaying && gLxdNetGame.LLOut_SendPlayersInfo)
                    gLxdNetGame.LLOut_SendPlayersInfo(other);
            }
            StartCurrentClock();
            if (g.gameMode == kModeMenuBar || g.gameMode == kModePlaying) {
                const int32_t cur = g.currentPlayer;
                const bool away = cur >= 0 && cur <= 3 &&
                                  (g.players[cur].location != 0 || g.players[cur].isComputer);
                LxdSound(away ? kSoundHeyYo : kSoundHeyYou);
            }
            RedrawAfterRemoteTurn();
            result = 1;
        } else if (type == kMessageChat) {
            // Passed on to everyone but the seat whose channel it came on,
            // whatever sender the line itself names.
            ShowIncomingChat();
            for (int32_t other = 0; other < g.numPlayers && other < 4; ++other)
                if (LxdRemoteSeat(other) && other != seat && gLxdNetGame.LLOut_SendChatMessage)
                    gLxdNetGame.LLOut_SendChatMessage(other, -1, 0);
            result = 1;
        }
    }
    return result;
}

int32_t CheckLxdSpecialKey() {
    // Without modifier bit 2 the key is left untouched for later handlers. With it the key is used
    // up here, whether or not it matches a command, and both globals are cleared.
    if (!gKeyPressed || !(gKeyModifier & 2)) return gKeyPressed;
    int32_t key = static_cast<uint8_t>(gKeyPressed);
    if (key >= 'A' && key <= 'Z') key = key - 'A' + 'a';
    // Each command accepts the letter or its ASCII control code: 's' is 115, and 115 & 31 gives
    // 19; 'k' is 107, which gives 11.
    if (key == 19 || key == 's') {
        gLxdGameHooks.MakeLxdScreenShot();
    } else if ((key == 11 || key == 'k') && (gKeyModifier & 1) && gLexidome.enablePKey) {
        gLexidome.pomtusKey = !gLexidome.pomtusKey;
    }
    gKeyPressed = 0;
    gKeyModifier = 0;
    return 0;
}

void TimeLxdTicks() {
    FillPort(&pristine, 255);
    FillPort(&work, 0);
    Blit(&work, &display, &gLexidome.gameRect, &gLexidome.gameRect);
    gKeyPressed = 0;
    while (!gKeyPressed) DoEventLoop();
    gKeyPressed = 0;
    // Ticks were not updated while waiting for the key, so the first pass of the loop below may
    // count one at once.
    const uint32_t start = gLexidome.lxdTicks;
    while (gLexidome.lxdTicks - start < 300) {
        DoEventLoop();
        UpdateLxdTicks();
    }
    Blit(&pristine, &display, &gLexidome.gameRect, &gLexidome.gameRect);
    while (!gKeyPressed) DoEventLoop();
    gKeyPressed = 0;
}

// Returns 1 for a press inside the shuffle area even when nothing is shuffled, and 0 only when the
// press lies elsewhere. The tiles mixed are those of the seat being shown, which need not be the
// current player.
int32_t CheckIdlePlayer(Ppoint mousePos) {
    if (!PointInRect(&mousePos, &gLexidome.shuffleRect)) return 0;
    const int32_t show = gLxdGameHooks.GetShowingPlayer();
    if (show < 0 || show > 3) return 1;
    CoreSprite** s = gLexidome.iFaceSprites;
    if (s && gLxdGameHooks.HandleButton(s[7], s[8], &gLexidome.shuffleRect)) {
        RandomizeTiles(gLexidome.players[show].tiles, 7);
        gLxdGameHooks.DrawPlayerRack(show, 1);
    }
    return 1;
}

void LGL_Main() {
    ShowMessage(kLxdMenuHint, 1);
    if (gLexidome.startMultiGame) {
        if (gLexidome.multiIsHost) {
            HandleNewGame();
        } else if (gLxdNetGame.HandleJoinedGame) {
            gLxdNetGame.HandleJoinedGame();
        }
        // Cleared so that a later call of this loop does not start the same game again.
        gLexidome.startMultiGame = 0;
    }
    while (gLexidome.gameMode != kModeQuit) {
        gKeyPressed = 0;
        mouse.pressed = 0;
        DoEventLoop();
        CheckLxdSpecialKey();
        gLxdGameHooks.CheckLxdMenuKey();
        Ppoint pt;
        GetMouseLocation(&pt);
        MenuBarStep(pt, false);
        gKeyPressed = 0;
        if (mouse.pressed) {
            mouse.pressed = 0;
            CheckScoreBoxClick(&pt);
        }
        if (DoLxdIdleStuff()) ShowGameArea();
    }
}

void LGL_Playing() {
    gLxdGameHooks.DrawPlayButtons(1);
    gKeyPressed = 0;
    gKeyModifier = 0;
    mouse.pressed = 0;
    while (gLexidome.gameMode == kModePlaying) {
        DoEventLoop();
        CheckLxdSpecialKey();
        gLxdGameHooks.CheckLxdMenuKey();
        Ppoint pt;
        GetMouseLocation(&pt);

        // Kept in a local because the turn may pass to another seat during the player calls; the
        // comparison further down then skips the score update.
        const int32_t cur = gLexidome.currentPlayer;
        if (gLexidome.gameState != kStatePaused && cur >= 0 && cur <= 3) {
            const LexidomePlayer& p = gLexidome.players[cur];
            if (p.location == 0) {
                if (p.isComputer) {
                    TBox_Deactivate();
                    gLxdGameHooks.DoComputerPlayer();
                } else {
                    gLxdGameHooks.DoHumanPlayer(pt);
                }
                if (gLexidome.currentPlayer == cur && gLexidome.gameMode != kModeGameOver)
                    gLxdGameHooks.UpdateCurrentScore();
            } else if (std::strcmp(gLexidome.messageArea, kWaitingForRemote) != 0) {
                // Drawn only when the message area holds something else, not on every pass of the
                // wait.
                ShowMessage(kWaitingForRemote, 1);
            }
        }

        if (mouse.pressed) {
            mouse.pressed = 0;
            // The first handler to take the press ends the chain, so the score box comes before
            // the chat and the shuffle button comes last.
            const bool taken = CheckScoreBoxClick(&pt) || CheckChatMouse(pt);
            if (!taken) CheckIdlePlayer(pt);
        }
        if (gKeyPressed) {
            if (gKeyPressed == 9) {
                gLxdGameHooks.ShowLastTilesPlayed();
            } else {
                CheckChatKeys();
            }
            gKeyPressed = 0;
        }
        MenuBarStep(pt, true);
        if (DoLxdIdleStuff()) ShowGameArea();
    }
    gLexidome.chatBox.showing = 0;
    TBox_Deactivate();
    gLxdGameHooks.RedrawGameArea();
}
