// The menu commands and the table of when each can be chosen.
#include <cstring>

#include "core/coreevent.h"
#include "core/coreprot.h"
#include "core/corevars.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxddefine.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdgrafd.h"
#include "lxdsrc/lxdhelp.h"
#include "lxdsrc/lxdhint.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdinfo.h"
#include "lxdsrc/lxdkeyspr.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdnetd.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdpick.h"
#include "lxdsrc/lxdsaved.h"
#include "lxdsrc/lxdsetd.h"
#include "lxdsrc/lxdsim.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdwld.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

namespace {

LexidomeGlobals& G() { return gLexidome; }
int32_t State() { return G().gameState; }
bool Net() { return G().hasConnections != 0; }
int32_t Cur() { return G().currentPlayer; }
bool HasCur() { return Cur() >= 0 && Cur() < 4; }
bool Comp() { return HasCur() && G().players[Cur()].isComputer != 0; }
bool Local() { return HasCur() && G().players[Cur()].location == 0; }
int32_t Show() { return gLxdGameHooks.GetShowingPlayer(); }
bool MayPlay() { return State() == kStateRunning && HasCur() && !Comp() && (!Net() || Local()); }

bool ShowIsLocalHuman() {
    int32_t s = Show();
    return s >= 0 && s < 4 && G().players[s].location == 0 && G().players[s].isComputer == 0;
}

bool RackCommand() { return Net() ? ShowIsLocalHuman() : MayPlay(); }

void SetModeUnlessQuit(int32_t mode) { SetLxdGameMode(mode); }

// The message line is saved around a temporary message.
struct SavedMessage {
    char text[128];
    SavedMessage() { std::memcpy(text, G().messageArea, sizeof(text)); }
    ~SavedMessage() {
        text[sizeof(text) - 1] = '\0';
        if (text[0] != '\0')
            LxdMessage(text);
        else
            ClearLxdMessage(1);
    }
};

// Runs a command with the clock box of the idle step held back.
template <class F>
void WithoutPlayerBox(F run) {
    int32_t saved = G().updatePlayerBox;
    G().updatePlayerBox = 0;
    run();
    G().updatePlayerBox = saved;
}

// The end-game message: the host tells every remote seat, naming the seat
// shown here; a joined game tells the host, naming its own seat.
void SendEndGame() {
    if (!Net()) return;
    if (G().isHost != 0) {
        for (int32_t s = 0; s < G().numPlayers && s < 4; ++s)
            if (G().players[s].location != 0)
                gLxdNetGame.LLOut_SendEndGame(s, Show(), G().remotePlayerWantsOut);
    } else {
        gLxdNetGame.LLOut_SendEndGame(-1, G().remotePlayer, G().remotePlayerWantsOut);
    }
}

// A dialog run with the clock box held back; its result is not needed.
template <class Fn>
void Call(Fn* fn) {
    WithoutPlayerBox([fn] { fn(); });
}

using Handler = void (*)();

struct Row {
    int32_t menu, row;
    Handler handler;
};

const Row kRows[] = {
    {0, 0, Menu_FileNew},
    {0, 1, Menu_FileEnd},
    {0, 2, Menu_FileLoad},
    {0, 3, Menu_FileSave},
    {0, 4, Menu_FileJoin},
    {0, 6, Menu_FileIntermission},
    {0, 8, Menu_FileQuit},
    {1, 0, Menu_PlayPass},
    {1, 1, Menu_PlayExchange},
    {1, 3, Menu_PlayShuffle},
    {1, 4, Menu_PlayOrderRack},
    {1, 6, Menu_PlayPauseGame},
    {1, 8, Menu_PlaySimulate},
    {1, 10, Menu_PlayOnline},
    {1, 12, Menu_PlayChat},
    {2, 0, Menu_OptionsMusic},
    {2, 1, Menu_OptionsSound},
    {2, 2, Menu_OptionsGraphics},
    {2, 3, Menu_OptionsGeneralPref},
    {2, 5, Menu_OptionsTimers},
    {2, 6, Menu_OptionsRackOrder},
    {2, 7, Menu_OptionsChallengeSettings},
    {2, 9, Menu_OptionsConfigModem},
    {2, 10, Menu_OptionsConfigNetwork},
    {2, 11, Menu_OptionsConfigInternet},
    {2, 13, Menu_OptionsMultiPlayer},
    {3, 0, Menu_GuidesWordLister},
    {3, 1, Menu_GuidesHint},
    {3, 3, Menu_GuidesTilesRemaining},
    {3, 4, Menu_GuidesGameRecap},
    {3, 6, Menu_GuidesDefinitions},
    {3, 7, Menu_GuidesDefineLast},
    {3, 9, Menu_GuidesShowTileInfo},
    {3, 10, Menu_GuidesPremiumSquares},
    {3, 11, Menu_GuidesHighScores},
    {4, 0, Menu_HelpManual},
    {4, 2, Menu_HelpCredits},
    {4, 4, Menu_HelpAbout},
};

// When a row can be chosen. The row of the online play stays dimmed while
// its service is absent.
bool RowEnabled(int32_t menu, int32_t row) {
    const bool guidesOpen = !Net() || G().pomtusKey != 0;
    switch (menu * 100 + row) {
        case 0: return State() == kStateNoGame;
        case 1: return State() == kStateRunning || State() == kStatePaused;
        case 2: return State() == kStateNoGame;
        case 3: return State() == kStateRunning && !Net();
        case 4: return State() == kStateNoGame;
        case 6: return true;
        case 8: return true;
        case 100: return MayPlay();
        case 101: return MayPlay();
        case 103:
        case 104: return RackCommand();
        case 106: return (State() == kStateRunning || State() == kStatePaused) && HasCur();
        case 108:
            return State() == kStateRunning && HasCur() && G().numTilesLeft >= 7 &&
                   G().numPlayers == 2 && !Net();
        case 110: return State() == kStateNoGame && gLxdPlayOnlineNow != nullptr;
        case 112: return Net();
        case 200:
        case 201:
        case 202:
        case 203:
        case 205:
        case 206: return true;
        case 207: return !Net();
        case 209:
        case 210:
        case 211: return true;
        case 213: return State() == kStateNoGame;
        case 300: return State() != kStatePaused && (guidesOpen || gGameOptions.multiWordLister != 0);
        case 301:
            return State() == kStateRunning && HasCur() && Show() == Cur() && !Comp() &&
                   (guidesOpen || gGameOptions.multiHint != 0);
        case 303: return State() == kStateRunning && !Comp();
        case 304: return true;
        case 306: return true;
        case 307: return G().lastWordPlayed[0] != '\0';
        case 309:
        case 310:
        case 311:
        case 400:
        case 402:
        case 404: return true;
        default: return false;
    }
}

}  // namespace

void EnableMenus() {
    MenuBar& bar = G().menuBar;
    for (int32_t i = 0; i < kMaxMenuItems; ++i) bar.items[i].enabled = 0;
    for (int32_t m = 0; m < bar.numMenus && m < kMaxMenus; ++m) {
        const Menu& menu = bar.menus[m];
        for (int32_t j = 0; j < menu.numItems; ++j) {
            MenuItem& item = bar.items[menu.itemStart + j];
            if (item.name[0] == '-') continue;
            item.enabled = RowEnabled(m, j) ? 1 : 0;
        }
    }
}

int32_t LxdMenuBarHoldsCommandRows(const MenuBar* bar) {
    for (const Row& r : kRows) {
        if (r.menu >= bar->numMenus || r.row >= bar->menus[r.menu].numItems) return 0;
        const MenuItem& item = bar->items[bar->menus[r.menu].itemStart + r.row];
        if (item.name[0] == '-') return 0;
    }
    return 1;
}

void DoLxdMenuItem(int32_t menuID, int32_t menuItem) {
    TBox_Deactivate();
    for (const Row& r : kRows) {
        if (r.menu == menuID && r.row == menuItem) {
            r.handler();
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// File

void Menu_FileNew() { Call(gLxdUi.HandleNewGame); }

void Menu_FileEnd() {
    WithoutPlayerBox([] {
        int32_t yes = 0;
        if (DoYesNoDialog("endgame.spr", &yes) != 1 || yes == 0) return;
        SetModeUnlessQuit(kModeGameOver);
        SendEndGame();
        G().currentPlayer = -1;
    });
}

void Menu_FileLoad() {
    WithoutPlayerBox([] {
        int32_t slot = -1;
        DoLoadGameDialog(&slot);
        if (slot < 0 || slot > 9) return;
        if (gSavedGames.games[slot].thisSlotUsed == 0) {
            SavedMessage keep;
            LxdMessage("There Is No Game Saved In This Slot");
            DoLxdDelay(90, 1, 1);
            return;
        }
        LoadLxdGame(slot);
        // The boxes' rectangles belong to no saved game: a load right after
        // the start, or after a game of another size, sets them here.
        SetPlayerBoxesFor(G().numPlayers);
        G().numPlayerBoxesToUpdate = G().numPlayers;
        InitGameHistory();
        {
            SavedMessage keep;
            LxdMessage("Redrawing Board   Please Wait");
            RedrawLexidomeBoard(0);
            DrawPlayerBoxes(0);
            DrawPlayerRack(Cur(), 0);
        }
        G().gameState = kStateRunning;
        G().updatePlayerBox = 1;
        ShowLexidomeBoard();
        SetModeUnlessQuit(kModePlaying);
        gLxdUi.LGL_Playing();
        G().currentPlayer = -1;
        DrawPlayerRack(-1, 1);
        DrawPlayerBoxes(1);
        DrawNoButtons(1);
        LxdKeyCursorOff();
        G().updatePlayerBox = 0;
        G().gameState = kStateNoGame;
        if (G().showWinnerDialog != 0) {
            UpdateGameHistory(4);
            int32_t changed = UpdateHiScores();
            DoWinnerDialog();
            if (changed != 0) DoHiScoresDialog();
        }
        LxdMessage("Game Over");
    });
}

void Menu_FileSave() {
    WithoutPlayerBox([] {
        GiveBackTiles(1, 1, 1);
        DoSaveGameDialog();
    });
}

void Menu_FileJoin() {
    WithoutPlayerBox([] {
        int32_t ok = 0;
        if (DoJoinDialog(&ok) == 1 && ok != 0) gLxdNetGame.HandleJoinedGame();
    });
}

void Menu_FileIntermission() {
    WithoutPlayerBox([] {
        if (State() == kStateRunning) Menu_PlayPauseGame();
        IdleGame();
    });
}

void Menu_FileQuit() {
    WithoutPlayerBox([] {
        int32_t yes = 0;
        // When the question cannot be shown (its box has said so), Quit
        // does what the player chose rather than nothing.
        if (DoYesNoDialog("rusureq.spr", &yes) == 1 && yes == 0) return;
        QuitLxdGame();
    });
}

void QuitLxdGame() {
    G().gameMode = kModeQuit;
    G().remotePlayerWantsOut = 1;
    SendEndGame();
}

// ---------------------------------------------------------------------------
// Play

void Menu_PlayPass() {
    if (!HasCur()) return;
    WithoutPlayerBox([] {
        if (G().tilesPlayed > 0) {
            LxdMessage("Cannot Pass Turn While Wood Tiles Are On The Board");
            DoLxdDelay(90, 0, 0);
            return;
        }
        int32_t yes = 0;
        if (DoYesNoDialog("youpass.spr", &yes) != 1 || yes == 0) return;
        UpdatePlayerTime();
        UpdateGameHistory(1);
        LxdKeyCursorOff();
        FinishPlayerTurn();
        int32_t seat = Cur();
        SwitchPlayers(1);
        if (Net()) FinishNetTurn(seat);
    });
}

void Menu_PlayExchange() {
    if (!HasCur()) return;
    WithoutPlayerBox([] {
        if (G().numTilesLeft < 7) {
            LxdMessage("Cannot Exchange With Less Than 7 Tiles Remaining");
            DoLxdDelay(90, 0, 0);
            return;
        }
        if (G().tilesPlayed > 0) {
            LxdMessage("Cannot Exchange While Wood Tiles Are On The Board");
            DoLxdDelay(90, 0, 0);
            return;
        }
        LxdKeyCursorOff();
        SetModeUnlessQuit(kModeExchanging);
        LGL_ExchangeTiles();
    });
}

void Menu_PlayShuffle() {
    WithoutPlayerBox([] {
        int32_t s = Show();
        if (s < 0 || s > 3) return;
        RandomizeTiles(G().players[s].tiles, 7);
        DrawPlayerRack(s, 1);
    });
}

void Menu_PlayOrderRack() {
    WithoutPlayerBox([] {
        int32_t s = Show();
        if (s < 0 || s > 3) return;
        RackOrder_Do(s);
        DrawPlayerRack(s, 1);
    });
}

void Menu_PlayPauseGame() {
    WithoutPlayerBox([] {
        uint32_t now = GetLxdTime();
        if (State() == kStateRunning) {
            G().gameState = kStatePaused;
            LxdMessage("The Game Is Paused");
            if (HasCur()) G().players[Cur()].totalTime += now - G().players[Cur()].lastTime;
        } else if (State() == kStatePaused) {
            G().gameState = kStateRunning;
            ClearLxdMessage(1);
        } else {
            return;
        }
        if (HasCur()) {
            G().players[Cur()].lastTime = now;
            DrawPlayerBox(Cur(), 1, 0);
        }
    });
}

void Menu_PlaySimulate() {
    WithoutPlayerBox([] {
        GiveBackTiles(1, 1, 1);
        LxdKeyCursorOff();
        int32_t cur = Cur();
        int32_t state = State();
        int32_t update = G().updatePlayerBox;
        G().currentPlayer = -1;
        G().updatePlayerBox = 0;
        DoSimulation(state == kStateNoGame ? 1 : 0, cur);
        G().updatePlayerBox = update;
        G().currentPlayer = cur;
        G().gameState = state;
    });
}

void Menu_PlayOnline() {
    if (gLxdPlayOnlineNow == nullptr) return;
    int32_t update = G().updatePlayerBox;
    int32_t state = G().gameState;
    if (gLxdPlayOnlineNow() != 0) GameExit();
    LxdMessage("Error Connecting To The Online Play Service");
    G().updatePlayerBox = update;
    G().gameState = state;
}

void Menu_PlayChat() {
    int32_t update = G().updatePlayerBox;
    int32_t state = G().gameState;
    LxdChatBox& chat = G().chatBox;
    chat.showing = chat.showing != 0 ? 0 : 1;
    if (chat.showing != 0) {
        LxdKeyCursorOff();
        TBox_ActiveSet(&chat.outText);
        DrawChatBox(1);
    } else {
        TBox_Deactivate();
        LxdRefreshBoard(&chat.frameRect, 1);
    }
    G().updatePlayerBox = update;
    G().gameState = state;
}

// ---------------------------------------------------------------------------
// Options, guides and help: each opens its dialog.

void Menu_OptionsMusic() {
    WithoutPlayerBox([] {
        DoMusicDialog();
        if (gGameOptions.playTunes == 0) LxdStopTune();
    });
}
void Menu_OptionsSound() { Call(DoSoundsDialog); }
void Menu_OptionsGraphics() { Call(DoGraphicsFromOptions); }

void Menu_OptionsGeneralPref() {
    WithoutPlayerBox([] {
        PD_Data data = {};  // the dialog fills it from the options
        DoPrefDialog(&data);
    });
}

void Menu_OptionsTimers() { Call(DoTimersDialog); }
void Menu_OptionsRackOrder() { Call(DoRackOrderDialog); }
void Menu_OptionsChallengeSettings() { Call(DoChallengeDialog); }
void Menu_OptionsConfigModem() { Call(Dialog_Modem); }
void Menu_OptionsConfigNetwork() { Call(DoNetworkDialog); }
void Menu_OptionsConfigInternet() { Call(DoInternetDialog); }
void Menu_OptionsMultiPlayer() { Call(DoMultiOptsDialog); }
void Menu_GuidesWordLister() { Call(DoWordListerDialog); }

void Menu_GuidesHint() { DoHintDialog((gKeyModifier & 1) == 0 ? 1 : 0); }

void Menu_GuidesTilesRemaining() { Call(DoTilesRemainDialog); }
void Menu_GuidesGameRecap() { Call(DoGameRecapDialog); }

void Menu_GuidesDefinitions() {
    WithoutPlayerBox([] { DoDefineDialog(0); });
}

void Menu_GuidesDefineLast() {
    WithoutPlayerBox([] { DoDefineDialog(1); });
}

void Menu_GuidesShowTileInfo() {
    WithoutPlayerBox([] { DoGeneralDialog("tlvldstb.spr"); });
}

void Menu_GuidesPremiumSquares() {
    WithoutPlayerBox([] { DoGeneralDialog("premium.spr"); });
}

void Menu_GuidesHighScores() { Call(DoHiScoresDialog); }
void Menu_HelpManual() { Call(DoHelpDialog); }
void Menu_HelpCredits() {
    WithoutPlayerBox([] {
        LxdStopTune();
        FadeOut(0);
        Rect all = G().gameRect;
        LoadLxdPCX("blank.pcx", &work, gGeneralArea, 0);
        BlitToDisplay(&work, &all, 0, 0);
        FadeIn(0);
        mouse.pressed = 0;
        gKeyPressed = 0;
        gKeyModifier = 0;
        // The credits sound plays even with the sounds turned off.
        LxdSound(kSoundCredits);
        PlayLxdFlic("credits.flc", 0);
        DoLxdDelay(120, 1, 1);
        FadeOut(0);
        LoadLxdPCX("blank.pcx", &work, gGeneralArea, 0);
        BlitToDisplay(&work, &all, 0, 0);
        RedrawLexidomeBoard(1);
        FadeIn(0);
        if (gGameOptions.playTunes != 0) LxdStopSound();
    });
}
void Menu_HelpAbout() { Call(DoAboutDialog); }
