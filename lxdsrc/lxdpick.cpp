/*
 * Runs the two modal loops in which the human at the current seat handles tiles. LGL_PickTiles
 * keeps the bag spinning and fills the rack one tile at a time; LGL_ExchangeTiles lifts letters
 * off the rack, then calls LGL_PickTiles for the replacements and ends the turn. Both loops pump
 * events themselves and are steered by g.gameMode, so a mode change made during an event or idle
 * call can also end them. An empty rack slot is '-', and numTiles has to stay in step with the
 * slots because it decides when picking stops.
 */
#include "lxdsrc/lxdpick.h"

#include <cstring>

#include "core/coreprot.h"
#include "core/corevars.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdspin.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/public.h"

namespace {

// With perimTileAni off the reset gets the fixed value 3; otherwise the value comes from
// GetCoreRandom(3).
void Deal() { ResetSpinTiles(gGameOptions.perimTileAni ? GetCoreRandom(3) : 3); }

// LGL_PickTiles asks this twice: before an automatic draw, so that tiles go one after another, and
// before leaving its loop, so that the last burst is played out.
bool NovaRunning() { return gLexidome.spinTileNovaing || gLexidome.rackNova.animating; }

// Returns -1 for a full rack, which DrawOne takes as nothing to do.
int32_t FirstEmptySlot(const LexidomePlayer& p) {
    for (int32_t i = 0; i < 7; ++i)
        if (p.tiles[i] == '-') return i;
    return -1;
}

// Draws the bag's next letter into the first empty slot, the spinning tile
// flying off to a burst on that slot.
void DrawOne(int32_t spinTile) {
    LexidomeGlobals& g = gLexidome;
    LexidomePlayer& p = g.players[g.currentPlayer];
    const int32_t slot = FirstEmptySlot(p);
    // A negative spinTile means that no spinning tile was found. Leaving here, before the sound
    // and AssignNewTile, keeps the bag and rack as they were.
    if (spinTile < 0 || slot < 0) return;
    LxdSound(kSoundSmallTile);
    AssignNewTile(g.currentPlayer, slot, 1, spinTile);
    const char letter = p.tiles[slot];
    // A slot that is still '-' received no letter, so the spinning tile gets no target. Otherwise
    // the picture index is 0 to 25 for 'a' to 'z' and 26 for the blank: 'c' gives 2.
    if (letter != '-') {
        gLxdSpinTiles[spinTile].rackNovaRackPos = static_cast<int16_t>(slot);
        gLxdSpinTiles[spinTile].rackNovaTileSet = static_cast<int16_t>(letter == '?' ? 26
                                                                                     : letter - 'a');
    }
    if (!gGameOptions.tileNovas) DrawPlayerRack(g.currentPlayer, 1);
}

// Gives null when the faces are not loaded or the index is out of range; the caller then goes
// without the picture.
CoreSprite* Face(int32_t i) {
    const LexidomeGlobals& g = gLexidome;
    if (!g.iFaceSprites || i < 0 || i >= g.numIFaceSprites) return nullptr;
    return g.iFaceSprites[i];
}

}  // namespace

void LGL_PickTiles() {
    LexidomeGlobals& g = gLexidome;
    const int32_t cur = g.currentPlayer;
    if (cur < 0 || cur > 3) return;
    // A local copy: Enter or the play button can switch the rest of this pick to automatic without
    // changing the player's option.
    bool automatic = gGameOptions.autoPickTiles != 0;
    if (automatic) DoEventLoop();
    SetLxdGameMode(kModeCarrying);
    // The spinning tiles are hidden only when picking is automatic and bursts are off; a player
    // who picks by hand needs them to click on.
    g.spinTileShow = !(gGameOptions.autoPickTiles && !gGameOptions.tileNovas);
    if (g.numTilesLeft == 0) {
        if (g.gameMode != kModeGameOver) SetLxdGameMode(kModePlaying);
    } else {
        const Rect& chat = g.chatBox.frameRect;
        Blit(&pristine, &work, &chat, &chat);
        CoreSprite* bubble = Face(29);
        Rect bubbleRect = {0, 0, 0, 0};
        if (!automatic && bubble) {
            // The sprite is drawn 2 pixels below its own position, so the rectangle is shifted
            // alike. It is used again after the loop to restore the background, and stays empty
            // when no bubble was drawn.
            bubbleRect = {bubble->x(), static_cast<int16_t>(bubble->y() + 2),
                          static_cast<int16_t>(bubble->x() + bubble->width()),
                          static_cast<int16_t>(bubble->y() + 2 + bubble->height())};
            SpriteBlitXY(&work, bubble, bubble->x(), bubble->y() + 2);
            BlitToDisplay(&work, &bubbleRect, bubbleRect.left, bubbleRect.top);
            BlitToDisplay(&work, &chat, chat.left, chat.top);
        }
        DrawShuffle(1);
        DrawAutoPick(1);
        Deal();
        DoLxdIdleStuff();
        for (;;) {
            // Clearing both inputs before each event pass makes one key or click count for one
            // pass only.
            gKeyPressed = 0;
            mouse.pressed = 0;
            DoEventLoop();
            CheckLxdSpecialKey();
            if (gKeyPressed == 13) automatic = true;
            if (gKeyPressed == 32) {
                RandomizeSpinTiles();
                Deal();
            }
            const LexidomePlayer& p = g.players[cur];
            // Tested before the draw, so a full rack or an empty bag stops further picks. With 5
            // tiles on the rack and 1 in the bag, one draw gives 6 and the pick ends there.
            if (p.numTiles >= 7 || g.numTilesLeft == 0) SetLxdGameMode(kModePlaying);
            Ppoint pt;
            GetMouseLocation(&pt);
            if (automatic && !NovaRunning()) {
                if (g.gameMode == kModeCarrying) DrawOne(FindASpinTile());
            } else if (mouse.pressed && g.gameMode == kModeCarrying) {
                int32_t spin = -1;
                if (PointInRect(&pt, &g.playRect)) {
                    if (LxdTrackButton(12, 13, &g.playRect)) automatic = true;
                } else if (PointInRect(&pt, &g.shuffleRect)) {
                    if (LxdTrackButton(7, 8, &g.shuffleRect)) {
                        RandomizeSpinTiles();
                        Deal();
                    }
                } else if (!automatic && GetLxdSpinTilePos(pt, &spin) &&
                           gLxdSpinTiles[spin].start == 30) {
                    DrawOne(spin);
                }
            }
            DoLxdIdleStuff();
            // A finished or abandoned game leaves at once, while a completed pick waits for the
            // running burst.
            if (g.gameMode == kModeGameOver || g.gameMode == kModeQuit) break;
            if (g.gameMode != kModeCarrying && !NovaRunning()) break;
        }
        if (bubbleRect.right > bubbleRect.left) {
            Blit(&pristine, &work, &bubbleRect, &bubbleRect);
            BlitToDisplay(&work, &bubbleRect, bubbleRect.left, bubbleRect.top);
        }
        // Sorting waits until the loop is over, because a flying tile carries the number of the
        // slot it was given.
        if (gGameOptions.orderRackTiles) RackOrder_Do(cur);
        DrawPlayerRack(cur, 1);
        EraseSpinTiles(1);
        DrawChatBox(1);
        g.menuBar.showMenu = 0;
    }
    g.spinTileShow = 0;
    RedrawLexidomeBoard(1);
}

// Expects kModeExchanging to be set already; otherwise the loop is skipped and nothing is chosen.
// Done and Cancel both leave by kModePlaying, and only the count of chosen tiles tells them apart
// afterwards.
void LGL_ExchangeTiles() {
    LexidomeGlobals& g = gLexidome;
    const int32_t cur = g.currentPlayer;
    if (cur < 0 || cur > 3) return;
    LexidomePlayer& p = g.players[cur];
    DrawDoneAndCancel(1);
    DrawLxdMessage("Please Pick Tiles From Rack You Wish To Exchange", 1);
    char letters[8] = {};
    int32_t slots[7] = {};
    int32_t chosen = 0;
    // Returns each letter to the slot it came from and zeroes chosen, which is what marks the
    // exchange as cancelled.
    auto putBack = [&]() {
        for (int32_t i = chosen - 1; i >= 0; --i) {
            p.tiles[slots[i]] = letters[i];
            p.numTiles += 1;
        }
        chosen = 0;
        DrawPlayerRack(cur, 1);
        SetLxdGameMode(kModePlaying);
    };
    while (g.gameMode == kModeExchanging) {
        gKeyPressed = 0;
        mouse.pressed = 0;
        DoEventLoop();
        CheckLxdSpecialKey();
        Ppoint pt;
        GetMouseLocation(&pt);
        int32_t slot = -1;
        if (gKeyPressed == 27) {
            putBack();
        } else if (gKeyPressed == 13) {
            SetLxdGameMode(kModePlaying);
        } else if (mouse.pressed) {
            // A lifted slot reads '-', so it can't be chosen twice, and the limit of 7 keeps both
            // arrays within bounds.
            if (GetLxdRackPos(pt, &slot) && p.tiles[slot] != '-' && chosen < 7) {
                LxdSound(kSoundBigDrop);
                letters[chosen] = p.tiles[slot];
                slots[chosen] = slot;
                ++chosen;
                p.tiles[slot] = '-';
                p.numTiles -= 1;
                DrawPlayerRack(cur, 1);
            } else if (PointInRect(&pt, &g.shuffleRect)) {
                if (LxdTrackButton(0, 1, &g.shuffleRect)) putBack();
            } else if (PointInRect(&pt, &g.playRect)) {
                if (LxdTrackButton(2, 3, &g.playRect)) SetLxdGameMode(kModePlaying);
            }
        }
        DoLxdIdleStuff();
    }
    ClearLxdMessage(1);
    // Reached by Cancel and also by Done with nothing chosen; either way the turn is not used up.
    if (chosen == 0) {
        DrawPlayerRack(cur, 1);
        // The Done and Cancel buttons give way to Play and Shuffle again.
        DrawPlayAndShuffle(1, 1);
        return;
    }
    letters[chosen] = 0;
    // The length is that of the destination, so letters must never be made shorter than
    // g.exchangedTiles.
    std::memcpy(g.exchangedTiles, letters, sizeof g.exchangedTiles);
    UpdatePlayerTime();
    UpdateGameHistory(2);
    UpdatePlayerInfo(1);
    // The rack is still short by the tiles given, so this fills it again: 3 given from 7 leaves 4,
    // and up to three are drawn.
    LGL_PickTiles();
    // The new tiles are drawn first, so none of the letters given can come
    // straight back.
    LxdReturnExchangedTiles();
    RandomizeSpinTiles();
    FinishPlayerTurn();
    SwitchPlayers(1);
    // cur was read at the start, so it still names the player who exchanged after SwitchPlayers.
    if (g.hasConnections) FinishNetTurn(cur);
    RedrawLexidomeBoard(1);
}
