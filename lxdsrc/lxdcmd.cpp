// The menu commands and the table of when each can be chosen.
#include <cstring>

#include "core/coreevent.h"
#include "core/coreprot.h"
#include "core/corevars.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxddefine.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdsim.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/public.h"

LxdMenuServices gLxdMenuServices = {};

namespace {

LexidomeGlobals& G() { return gLexidome; }
int32_t State() { return G().gameState; }
bool Net() { return G().hasConnections != 0; }
int32_t Cur() { return G().currentPlayer; }
bool HasCur() { return Cur() >= 0 && Cur() < 4; }
bool Comp() { return HasCur() && G().players[Cur()].isComputer != 0; }
bool Local() { return HasCur() && G().players[Cur()].location == 0; }
// Services that the loops' hooks may hold instead.
int32_t (*ShowingPlayerFn())() {
    return gLxdUi.GetShowingPlayer != nullptr ? gLxdUi.GetShowingPlayer : gLxdGameHooks.GetShowingPlayer;
}
void (*NewGameFn())() {
    return gLxdUi.HandleNewGame != nullptr ? gLxdUi.HandleNewGame : gLxdGameHooks.HandleNewGame;
}
void (*JoinedGameFn())() {
    return gLxdMenuServices.HandleJoinedGame != nullptr ? gLxdMenuServices.HandleJoinedGame
                                                         : gLxdGameHooks.HandleJoinedGame;
}
void (*PlayingFn())() {
    return gLxdMenuServices.LGL_Playing != nullptr ? gLxdMenuServices.LGL_Playing : LGL_Playing;
}
int32_t Show() { return ShowingPlayerFn() != nullptr ? ShowingPlayerFn()() : -1; }
bool MayPlay() { return State() == 1 && HasCur() && !Comp() && (!Net() || Local()); }

bool ShowIsLocalHuman() {
    int32_t s = Show();
    return s >= 0 && s < 4 && G().players[s].location == 0 && G().players[s].isComputer == 0;
}

bool RackCommand() { return Net() ? ShowIsLocalHuman() : MayPlay(); }

void SetModeUnlessQuit(int32_t mode) { SetLxdGameMode(mode); }

void Message(const char* text) {
    if (gLxdUi.DrawLxdMessage != nullptr) gLxdUi.DrawLxdMessage(text, 1);
}

void Delay(uint32_t ticks, int32_t key, int32_t press) {
    if (gLxdUi.DoLxdDelay != nullptr) gLxdUi.DoLxdDelay(ticks, key, press);
}

// The message line is saved around a temporary message.
struct SavedMessage {
    char text[128];
    SavedMessage() { std::memcpy(text, G().messageArea, sizeof(text)); }
    ~SavedMessage() {
        text[sizeof(text) - 1] = '\0';
        if (text[0] != '\0') Message(text);
        else if (gLxdUi.ClearLxdMessage != nullptr) gLxdUi.ClearLxdMessage(1);
    }
};

void RemoveKeyCursor() {
    if (gLxdUi.ClearDisplayKeySprite != nullptr) gLxdUi.ClearDisplayKeySprite();
    if (gLxdUi.SetKeySprite != nullptr) gLxdUi.SetKeySprite(-1, -1, 0);
}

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
    if (!Net() || gLxdUi.LLOut_SendEndGame == nullptr) return;
    if (G().isHost != 0) {
        for (int32_t s = 0; s < G().numPlayers && s < 4; ++s)
            if (G().players[s].location != 0)
                gLxdUi.LLOut_SendEndGame(s, Show(), G().remotePlayerWantsOut);
    } else {
        gLxdUi.LLOut_SendEndGame(-1, G().remotePlayer, G().remotePlayerWantsOut);
    }
}

template <class Fn>
void Call(Fn* fn) {
    if (fn != nullptr) WithoutPlayerBox([fn] { fn(); });
}

using Handler = void (*)();

struct Row {
    int32_t menu, row;
    Handler handler;
};

const Row kRows[] = {
    {0, 0, Menu_FileNew},           {0, 1, Menu_FileEnd},
    {0, 2, Menu_FileLoad},          {0, 3, Menu_FileSave},
    {0, 4, Menu_FileJoin},          {0, 6, Menu_FileIntermission},
    {0, 8, Menu_FileQuit},          {1, 0, Menu_PlayPass},
    {1, 1, Menu_PlayExchange},      {1, 3, Menu_PlayShuffle},
    {1, 4, Menu_PlayOrderRack},     {1, 6, Menu_PlayPauseGame},
    {1, 8, Menu_PlaySimulate},      {1, 10, Menu_PlayOnline},
    {1, 12, Menu_PlayChat},         {2, 0, Menu_OptionsMusic},
    {2, 1, Menu_OptionsSound},      {2, 2, Menu_OptionsGraphics},
    {2, 3, Menu_OptionsGeneralPref}, {2, 5, Menu_OptionsTimers},
    {2, 6, Menu_OptionsRackOrder},  {2, 7, Menu_OptionsChallengeSettings},
    {2, 9, Menu_OptionsConfigModem}, {2, 10, Menu_OptionsConfigNetwork},
    {2, 11, Menu_OptionsConfigInternet}, {2, 13, Menu_OptionsMultiPlayer},
    {3, 0, Menu_GuidesWordLister},  {3, 1, Menu_GuidesHint},
    {3, 3, Menu_GuidesTilesRemaining}, {3, 4, Menu_GuidesGameRecap},
    {3, 6, Menu_GuidesDefinitions}, {3, 7, Menu_GuidesDefineLast},
    {3, 9, Menu_GuidesShowTileInfo}, {3, 10, Menu_GuidesPremiumSquares},
    {3, 11, Menu_GuidesHighScores}, {4, 0, Menu_HelpManual},
    {4, 2, Menu_HelpCredits},       {4, 4, Menu_HelpAbout},
};

// When a row can be chosen; rows whose dialog or service is not installed
// stay dimmed.
bool RowEnabled(int32_t menu, int32_t row) {
    const LxdMenuServices& m = gLxdMenuServices;
    const LxdUiHooks& u = gLxdUi;
    const bool guidesOpen = !Net() || G().pomtusKey != 0;
    switch (menu * 100 + row) {
        case 0: return State() == 0 && NewGameFn() != nullptr;
        case 1: return State() == 1 || State() == 2;
        case 2: return State() == 0 && m.DoLoadGameDialog != nullptr;
        case 3: return State() == 1 && !Net() && m.DoSaveGameDialog != nullptr;
        case 4: return State() == 0 && m.DoJoinDialog != nullptr && JoinedGameFn() != nullptr;
        case 6: return true;
        case 8: return true;
        case 100: return MayPlay() && u.FinishPlayerTurn != nullptr && u.SwitchPlayers != nullptr;
        case 101: return MayPlay() && u.LGL_ExchangeTiles != nullptr;
        case 103:
        case 104: return RackCommand() && ShowingPlayerFn() != nullptr;
        case 106: return (State() == 1 || State() == 2) && HasCur();
        case 108:
            return State() == 1 && HasCur() && G().numTilesLeft >= 7 && G().numPlayers == 2 && !Net();
        case 110: return State() == 0 && m.PlayOnlineNow != nullptr;
        case 112: return Net();
        case 200: return m.DoMusicDialog != nullptr;
        case 201: return m.DoSoundsDialog != nullptr;
        case 202: return m.DoGraphicsFromOptions != nullptr;
        case 203: return m.DoPrefDialog != nullptr;
        case 205: return m.DoTimersDialog != nullptr;
        case 206: return m.DoRackOrderDialog != nullptr;
        case 207: return !Net() && m.DoChallengeDialog != nullptr;
        case 209: return m.Dialog_Modem != nullptr;
        case 210: return m.DoNetworkDialog != nullptr;
        case 211: return m.DoInternetDialog != nullptr;
        case 213: return State() == 0 && m.DoMultiOptsDialog != nullptr;
        case 300:
            return State() != 2 && (guidesOpen || gGameOptions.multiWordLister != 0) &&
                   m.DoWordListerDialog != nullptr;
        case 301:
            return State() == 1 && HasCur() && Show() == Cur() && !Comp() &&
                   (guidesOpen || gGameOptions.multiHint != 0) && m.DoHintDialog != nullptr;
        case 303: return State() == 1 && !Comp() && m.DoTilesRemainDialog != nullptr;
        case 304: return m.DoGameRecapDialog != nullptr;
        case 306: return true;
        case 307: return G().lastWordPlayed[0] != '\0';
        case 309:
        case 310: return true;
        case 311: return m.DoHiScoresDialog != nullptr;
        case 400: return m.DoHelpDialog != nullptr;
        case 402: return true;
        case 404: return m.DoAboutDialog != nullptr;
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

void DoLxdMenuItem(int32_t menuID, int32_t menuItem) {
    TBox_ActiveDraw(0, 1);
    TBox_ActiveSet(nullptr);
    for (const Row& r : kRows) {
        if (r.menu == menuID && r.row == menuItem) {
            r.handler();
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// File

void Menu_FileNew() { Call(NewGameFn()); }

void Menu_FileEnd() {
    WithoutPlayerBox([] {
        int32_t yes = 0;
        if (DoYesNoDialog("endgame.spr", &yes) != 1 || yes == 0) return;
        SetModeUnlessQuit(0);
        SendEndGame();
        G().currentPlayer = -1;
    });
}

void Menu_FileLoad() {
    LxdMenuServices& m = gLxdMenuServices;
    if (m.DoLoadGameDialog == nullptr) return;
    WithoutPlayerBox([&m] {
        int32_t slot = -1;
        m.DoLoadGameDialog(&slot);
        if (slot < 0 || slot > 9) return;
        if (gSavedGames.games[slot].thisSlotUsed == 0) {
            SavedMessage keep;
            Message("There Is No Game Saved In This Slot");
            Delay(90, 1, 1);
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
            Message("Redrawing Board   Please Wait");
            if (gLxdUi.RedrawLexidomeBoard != nullptr) gLxdUi.RedrawLexidomeBoard(0);
            if (m.DrawPlayerBoxes != nullptr) m.DrawPlayerBoxes(0);
            if (gLxdUi.DrawPlayerRack != nullptr) gLxdUi.DrawPlayerRack(Cur(), 0);
        }
        G().gameState = 1;
        G().updatePlayerBox = 1;
        ShowLexidomeBoard();
        SetModeUnlessQuit(2);
        PlayingFn()();
        G().currentPlayer = -1;
        if (gLxdUi.DrawPlayerRack != nullptr) gLxdUi.DrawPlayerRack(-1, 1);
        if (m.DrawPlayerBoxes != nullptr) m.DrawPlayerBoxes(1);
        if (m.DrawNoButtons != nullptr) m.DrawNoButtons(1);
        RemoveKeyCursor();
        G().updatePlayerBox = 0;
        G().gameState = 0;
        if (G().showWinnerDialog != 0) {
            UpdateGameHistory(4);
            int32_t changed = UpdateHiScores();
            if (m.DoWinnerDialog != nullptr) m.DoWinnerDialog();
            if (changed != 0 && m.DoHiScoresDialog != nullptr) m.DoHiScoresDialog();
        }
        Message("Game Over");
    });
}

void Menu_FileSave() {
    if (gLxdMenuServices.DoSaveGameDialog == nullptr) return;
    WithoutPlayerBox([] {
        GiveBackTiles(1, 1, 1);
        gLxdMenuServices.DoSaveGameDialog();
    });
}

void Menu_FileJoin() {
    LxdMenuServices& m = gLxdMenuServices;
    if (m.DoJoinDialog == nullptr) return;
    WithoutPlayerBox([&m] {
        int32_t ok = 0;
        if (m.DoJoinDialog(&ok) == 1 && ok != 0 && JoinedGameFn() != nullptr) JoinedGameFn()();
    });
}

void Menu_FileIntermission() {
    WithoutPlayerBox([] {
        if (State() == 1) Menu_PlayPauseGame();
        IdleGame();
    });
}

void Menu_FileQuit() {
    WithoutPlayerBox([] {
        int32_t yes = 0;
        if (DoYesNoDialog("rusureq.spr", &yes) != 1 || yes == 0) return;
        G().gameMode = 5;
        G().remotePlayerWantsOut = 1;
        SendEndGame();
    });
}

// ---------------------------------------------------------------------------
// Play

void Menu_PlayPass() {
    if (!HasCur()) return;
    WithoutPlayerBox([] {
        if (G().tilesPlayed > 0) {
            Message("Cannot Pass Turn While Wood Tiles Are On The Board");
            Delay(90, 0, 0);
            return;
        }
        int32_t yes = 0;
        if (DoYesNoDialog("youpass.spr", &yes) != 1 || yes == 0) return;
        if (gLxdUi.UpdatePlayerTime != nullptr) gLxdUi.UpdatePlayerTime();
        UpdateGameHistory(1);
        RemoveKeyCursor();
        if (gLxdUi.FinishPlayerTurn != nullptr) gLxdUi.FinishPlayerTurn();
        int32_t seat = Cur();
        if (gLxdUi.SwitchPlayers != nullptr) gLxdUi.SwitchPlayers(1);
        if (Net() && gLxdUi.FinishNetTurn != nullptr) gLxdUi.FinishNetTurn(seat);
    });
}

void Menu_PlayExchange() {
    if (!HasCur()) return;
    WithoutPlayerBox([] {
        if (G().numTilesLeft < 7) {
            Message("Cannot Exchange With Less Than 7 Tiles Remaining");
            Delay(90, 0, 0);
            return;
        }
        if (G().tilesPlayed > 0) {
            Message("Cannot Exchange While Wood Tiles Are On The Board");
            Delay(90, 0, 0);
            return;
        }
        RemoveKeyCursor();
        SetModeUnlessQuit(4);
        if (gLxdUi.LGL_ExchangeTiles != nullptr) gLxdUi.LGL_ExchangeTiles();
    });
}

void Menu_PlayShuffle() {
    WithoutPlayerBox([] {
        int32_t s = Show();
        if (s < 0 || s > 3) return;
        RandomizeTiles(G().players[s].tiles, 7);
        if (gLxdUi.DrawPlayerRack != nullptr) gLxdUi.DrawPlayerRack(s, 1);
    });
}

void Menu_PlayOrderRack() {
    WithoutPlayerBox([] {
        int32_t s = Show();
        if (s < 0 || s > 3) return;
        RackOrder_Do(s);
        if (gLxdUi.DrawPlayerRack != nullptr) gLxdUi.DrawPlayerRack(s, 1);
    });
}

void Menu_PlayPauseGame() {
    WithoutPlayerBox([] {
        uint32_t now = LxdNow();
        if (State() == 1) {
            G().gameState = 2;
            Message("The Game Is Paused");
            if (HasCur()) G().players[Cur()].totalTime += now - G().players[Cur()].lastTime;
        } else if (State() == 2) {
            G().gameState = 1;
            if (gLxdUi.ClearLxdMessage != nullptr) gLxdUi.ClearLxdMessage(1);
        } else {
            return;
        }
        if (HasCur()) {
            G().players[Cur()].lastTime = now;
            if (gLxdUi.DrawPlayerBox != nullptr) gLxdUi.DrawPlayerBox(Cur(), 1, 0);
        }
    });
}

void Menu_PlaySimulate() {
    WithoutPlayerBox([] {
        GiveBackTiles(1, 1, 1);
        RemoveKeyCursor();
        int32_t cur = Cur();
        int32_t state = State();
        int32_t update = G().updatePlayerBox;
        G().currentPlayer = -1;
        G().updatePlayerBox = 0;
        DoSimulation(state == 0 ? 1 : 0, cur);
        G().updatePlayerBox = update;
        G().currentPlayer = cur;
        G().gameState = state;
    });
}

void Menu_PlayOnline() {
    if (gLxdMenuServices.PlayOnlineNow == nullptr) return;
    int32_t update = G().updatePlayerBox;
    int32_t state = G().gameState;
    if (gLxdMenuServices.PlayOnlineNow() != 0) GameExit();
    Message("Error Connecting To The Online Play Service");
    G().updatePlayerBox = update;
    G().gameState = state;
}

void Menu_PlayChat() {
    int32_t update = G().updatePlayerBox;
    int32_t state = G().gameState;
    LxdChatBox& chat = G().chatBox;
    chat.showing = chat.showing != 0 ? 0 : 1;
    if (chat.showing != 0) {
        RemoveKeyCursor();
        TBox_ActiveSet(&chat.outText);
        if (gLxdUi.DrawChatBox != nullptr) gLxdUi.DrawChatBox(1);
    } else {
        TBox_ActiveDraw(0, 1);
        TBox_ActiveSet(nullptr);
        LxdRefreshBoard(&chat.frameRect, 1);
    }
    G().updatePlayerBox = update;
    G().gameState = state;
}

// ---------------------------------------------------------------------------
// Options, guides and help: each opens its dialog.

void Menu_OptionsMusic() {
    WithoutPlayerBox([] {
        if (gLxdMenuServices.DoMusicDialog == nullptr) return;
        gLxdMenuServices.DoMusicDialog();
        if (gGameOptions.playTunes == 0 && gLxdMenuServices.StopLxdTune != nullptr)
            gLxdMenuServices.StopLxdTune();
    });
}
void Menu_OptionsSound() { Call(gLxdMenuServices.DoSoundsDialog); }
void Menu_OptionsGraphics() { Call(gLxdMenuServices.DoGraphicsFromOptions); }
void Menu_OptionsGeneralPref() { Call(gLxdMenuServices.DoPrefDialog); }
void Menu_OptionsTimers() { Call(gLxdMenuServices.DoTimersDialog); }
void Menu_OptionsRackOrder() { Call(gLxdMenuServices.DoRackOrderDialog); }
void Menu_OptionsChallengeSettings() { Call(gLxdMenuServices.DoChallengeDialog); }
void Menu_OptionsConfigModem() { Call(gLxdMenuServices.Dialog_Modem); }
void Menu_OptionsConfigNetwork() { Call(gLxdMenuServices.DoNetworkDialog); }
void Menu_OptionsConfigInternet() { Call(gLxdMenuServices.DoInternetDialog); }
void Menu_OptionsMultiPlayer() { Call(gLxdMenuServices.DoMultiOptsDialog); }
void Menu_GuidesWordLister() { Call(gLxdMenuServices.DoWordListerDialog); }

void Menu_GuidesHint() {
    if (gLxdMenuServices.DoHintDialog != nullptr)
        gLxdMenuServices.DoHintDialog((gKeyModifier & 1) == 0 ? 1 : 0);
}

void Menu_GuidesTilesRemaining() { Call(gLxdMenuServices.DoTilesRemainDialog); }
void Menu_GuidesGameRecap() { Call(gLxdMenuServices.DoGameRecapDialog); }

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

void Menu_GuidesHighScores() { Call(gLxdMenuServices.DoHiScoresDialog); }
void Menu_HelpManual() { Call(gLxdMenuServices.DoHelpDialog); }
void Menu_HelpCredits() {
    WithoutPlayerBox([] {
        if (gLxdMenuServices.StopLxdTune != nullptr) gLxdMenuServices.StopLxdTune();
        FadeOut(0);
        Rect all = G().gameRect;
        LoadLxdPCX("blank.pcx", &work, gGeneralArea, 0);
        LxdBlitToDisplay(&work, &all, 0, 0);
        FadeIn(0);
        mouse.pressed = 0;
        gKeyPressed = 0;
        gKeyModifier = 0;
        // The credits sound plays even with the sounds turned off.
        if (gLxdPlaySound != nullptr) gLxdPlaySound(20);
        PlayLxdFlic("credits.flc", 0);
        Delay(120, 1, 1);
        FadeOut(0);
        LoadLxdPCX("blank.pcx", &work, gGeneralArea, 0);
        LxdBlitToDisplay(&work, &all, 0, 0);
        if (gLxdUi.RedrawLexidomeBoard != nullptr) gLxdUi.RedrawLexidomeBoard(1);
        FadeIn(0);
        if (gGameOptions.playTunes != 0 && gLxdMenuServices.StopLxdSound != nullptr)
            gLxdMenuServices.StopLxdSound();
    });
}
void Menu_HelpAbout() { Call(gLxdMenuServices.DoAboutDialog); }
