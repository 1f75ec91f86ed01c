#include "lxdsrc/lxdhost.h"

#include <cstdio>
#include <cstring>

#include "core/coreprot.h"
#include "core/corevars.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxdcomdlg.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdinfo.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdngd.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdsetd.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/public.h"

int32_t gHNG_PlayAgain_ConnectionEnded = 0;

namespace {

// Kinds of link record the link layer fills for a seat.
constexpr int32_t kSerialLink = 0, kModemLink = 1, kIpxLink = 3, kTcpLink = 4;

LexidomeGlobals& G() { return gLexidome; }

const char* SeatName(int32_t seat) { return seat >= 0 && seat < 4 ? G().players[seat].name : ""; }

void Box(const char* upper, int32_t ok, int32_t abort, int32_t blink = 0, const char* lower = "") {
    SetComDialog(upper, lower, ok, abort, blink);
    DrawComDialog(1);
}

void WaitForOk(const char* upper, const char* lower = "") {
    SetComDialog(upper, lower, 1, 0, 0);
    WaitComDialog(1, 1, nullptr);
}

// "name text" when a seat is named, else an empty line.
void NamedLine(char* line, int32_t seat, const char* text) {
    if (seat >= 0 && seat < 4) std::snprintf(line, 65, "%s %s", SeatName(seat), text);
    else line[0] = '\0';
}

int32_t OpenLink(int32_t seat, int32_t kind) {
    // No link layer: the open fails as a port that will not open does.
    return gLxdLinks.LinkOpen != nullptr ? gLxdLinks.LinkOpen(seat, kind) : -1;
}

void CloseLink(int32_t seat) {
    if (gLxdLinks.LinkClose != nullptr) gLxdLinks.LinkClose(seat);
}

void InitLink(int32_t seat) {
    if (gLxdLinks.LxdCom_InitLink != nullptr) gLxdLinks.LxdCom_InitLink(seat);
}

// A seat on the serial cable or the modem: the start, once the link is open.
int32_t StartOnOpenLink(LexidomeGameInfo* gameInfo, int32_t seat) {
    if (SendConnectInfo(gameInfo, seat) != 0) {
        WaitForOk("Error: Cannot Establish Player Connection");
        CloseLink(seat);
        return 0;
    }
    return 1;
}

// IPX and TCP/IP seats share the host seat's listening link.
int32_t EC_Listening(LexidomeGameInfo* gameInfo, int32_t seat, int32_t kind, int32_t connection) {
    const int32_t host = G().hostPlayer;
    Box("Opening Link", 0, 0);
    int32_t check = 1;
    const bool open = gLxdLinks.LinkInUse != nullptr && gLxdLinks.LinkInUse(host) != 0;
    if (!open) {
        InitLink(host);
        // A link that will not open finds no remote computer.
        if (OpenLink(host, kind) != 0) check = 0;
    }
    Box("Looking For Remote", 0, 1);
    while (check == 1) {
        if (WaitComDialog(0, 0, nullptr) == 2) break;
        check = gLxdLinks.LinkCheckOpen != nullptr ? gLxdLinks.LinkCheckOpen(host) : 0;
    }
    if (check != 2) {
        char line[65];
        const int32_t error = gLxdLinks.LastSocketError != nullptr ? gLxdLinks.LastSocketError() : 0;
        std::snprintf(line, sizeof line, "%s (%d)", "Connection Failed", static_cast<int>(error));
        WaitForOk(line);
        CloseLink(host);
        return 0;
    }
    Box("Connected", 0, 1);
    if (gLxdLinks.LinkCopyAccepted != nullptr) gLxdLinks.LinkCopyAccepted(seat, host, connection);
    if (SendConnectInfo(gameInfo, seat) != 0) {
        WaitForOk("Error: Cannot Establish Player Connection");
        CloseLink(host);
        return 0;
    }
    return 1;
}

}  // namespace

int32_t EC_Serial(LexidomeGameInfo* gameInfo, int32_t seat) {
    InitLink(seat);
    Box("Opening Serial Port", 0, 0);
    if (OpenLink(seat, kSerialLink) != 0) {
        WaitForOk("Error: Serial Port Cannot Be Opened");
        CloseLink(seat);
        return 0;
    }
    return StartOnOpenLink(gameInfo, seat);
}

int32_t EC_Modem(LexidomeGameInfo* gameInfo, int32_t seat) {
    InitLink(seat);
    Box("Waiting For Modem Player", 0, 0);
    const int32_t result = OpenLink(seat, kModemLink);
    if (result != 0) {
        switch (result) {
            case 22: case 27: case 29: case 30: case 31:
                WaitForOk("Error: User Cancelled Connection");
                break;
            case 23: case 24: case 25: case 26: case 28:
                WaitForOk("Error: Cannot Establish Player Connection");
                break;
            default:
                WaitForOk("Error: Serial Port Cannot Be Opened");
                break;
        }
        CloseLink(seat);
        return 0;
    }
    DoLxdDelay(120, 0, 0);
    Box("Waiting For Modem Player", 0, 1);
    return StartOnOpenLink(gameInfo, seat);
}

int32_t EC_Network(LexidomeGameInfo* gameInfo, int32_t seat) {
    return EC_Listening(gameInfo, seat, kIpxLink, G().currentNetworkConnection);
}

int32_t EC_Internet(LexidomeGameInfo* gameInfo, int32_t seat) {
    return EC_Listening(gameInfo, seat, kTcpLink, G().currentInternetConnection);
}

int32_t SendConnectInfo(LexidomeGameInfo* gameInfo, int32_t seat) {
    char line[65];
    std::snprintf(line, sizeof line, "%s %s %d", "Sending Game Start To:", "Player",
                  static_cast<int>(seat + 1));
    Box(line, 0, 0);
    if (gLxdNetGame.LLOut_SendStartGame == nullptr) return 1;
    return gLxdNetGame.LLOut_SendStartGame(seat, gameInfo->numPlayers, seat);
}

int32_t EstablishConnections(LexidomeGameInfo* gameInfo) {
    LexidomeGlobals& g = G();
    g.hostPlayer = -1;
    g.numNetworkPlayers = g.currentNetworkConnection = 0;
    g.numInternetPlayers = g.currentInternetConnection = 0;
    const int32_t seats = gameInfo->numPlayers < 4 ? gameInfo->numPlayers : 4;
    auto human = [gameInfo](int32_t s) { return gameInfo->players[s].playerType == 1; };
    for (int32_t s = 0; s < seats; ++s) {
        if (!human(s)) continue;
        if (gameInfo->players[s].playerLocation == 2) ++g.numNetworkPlayers;
        if (gameInfo->players[s].playerLocation == 3) ++g.numInternetPlayers;
    }
    for (int32_t s = 0; s < seats && g.hostPlayer < 0; ++s)
        if (human(s) && gameInfo->players[s].playerLocation == 0) g.hostPlayer = s;
    for (int32_t s = 0; s < seats && g.hostPlayer < 0; ++s)
        if (gameInfo->players[s].playerType == 2) g.hostPlayer = s;
    int32_t ok = g.hostPlayer >= 0 ? 1 : 0;
    for (int32_t s = 0; s < seats && ok != 0; ++s) {
        if (!human(s)) continue;
        switch (gameInfo->players[s].playerLocation) {
            case 1:
                ok = gGameOptions.modemOptions.directConnect != 0 ? EC_Serial(gameInfo, s)
                                                                  : EC_Modem(gameInfo, s);
                break;
            case 2:
                ok = EC_Network(gameInfo, s);
                if (ok != 0) ++g.currentNetworkConnection;
                break;
            case 3:
                ok = EC_Internet(gameInfo, s);
                if (ok != 0) ++g.currentInternetConnection;
                break;
            default:
                continue;
        }
        if (ok != 0) g.hasConnections = 1;
    }
    if (ok == 0) LxdMessage("Connection Failed");
    return ok;
}

int32_t SGS_ToPlayer(int32_t seat) {
    char line[65];
    std::snprintf(line, sizeof line, "%s %s", "Sending Game Data To:", SeatName(seat));
    Box(line, 0, 1);
    if (gLxdNetGame.LLOut_SendGameState == nullptr || gLxdNetGame.LLOut_SendGameState(seat) != 0)
        return 0;
    std::snprintf(line, sizeof line, "%s %s", "Sending Player Data To:", SeatName(seat));
    Box(line, 0, 1);
    if (gLxdNetGame.LLOut_SendPlayersInfo == nullptr || gLxdNetGame.LLOut_SendPlayersInfo(seat) != 0)
        return 0;
    return 1;
}

int32_t SendGameStateToPlayers() {
    int32_t ok = 1;
    for (int32_t s = 0; s < G().numPlayers && s < 4 && ok != 0; ++s)
        if (G().players[s].location != 0) ok = SGS_ToPlayer(s);
    return ok;
}

int32_t CloseConnections() {
    int32_t result = 0;
    if (gLxdLinks.LinkInUse != nullptr && gLxdLinks.LinkClose != nullptr)
        for (int32_t s = 0; s < 4; ++s)
            if (gLxdLinks.LinkInUse(s) != 0) result = gLxdLinks.LinkClose(s);
    G().hasConnections = 0;
    return result;
}

int32_t HNG_PlayAgainCB() {
    Ppoint pt;
    GetMouseLocation(&pt);
    if (mouse.pressed != 0) CheckChatMouse(pt);
    CheckChatKeys();
    if (gLxdNetGame.LxdCom_CheckMessage == nullptr) return 0;
    // Only the remote seats: the host seat's slot holds the listening link.
    for (int32_t s = 0; s < G().numPlayers && s < 4; ++s) {
        if (!LxdRemoteSeat(s)) continue;
        int32_t type = kMessageNone;
        if (gLxdNetGame.LxdCom_CheckMessage(s, &type) != 0) continue;
        if (type == kMessageChat) {
            G().chatBox.showing = 1;
            DrawChatBox(1);
            LxdSound(kSoundMessageIn);
            for (int32_t other = 0; other < G().numPlayers && other < 4; ++other)
                if (LxdRemoteSeat(other) && other != s && gLxdNetGame.LLOut_SendChatMessage != nullptr)
                    gLxdNetGame.LLOut_SendChatMessage(other, -1, 0);
            return 0;
        }
        if (type == kMessageEndConnection) {
            gHNG_PlayAgain_ConnectionEnded = 1;
            return 2;
        }
    }
    return 0;
}

int32_t HNG_PlayAgain() {
    G().chatBox.showing = 1;
    DrawChatBox(1);
    TBox_ActiveSet(&G().chatBox.outText);
    LxdKeyCursorOff();
    gHNG_PlayAgain_ConnectionEnded = 0;
    char lower[65];
    NamedLine(lower, G().remotePlayerBailed, "Ended The Game");
    SetComDialog("Play Again ?", lower, 1, 1, 1);
    int32_t answer = 2;
    switch (WaitComDialog(1, 1, HNG_PlayAgainCB)) {
        case 1:
            answer = 1;
            break;
        case 2:
            for (int32_t s = 0; s < G().numPlayers && s < 4; ++s)
                if (LxdRemoteSeat(s) && gLxdNetGame.LLOut_SendEndConnection != nullptr)
                    gLxdNetGame.LLOut_SendEndConnection(s, G().remotePlayerBailed);
            break;
        default:
            NamedLine(lower, G().remotePlayerBailed, "Closed His or Her Connection");
            WaitForOk("Game Over", lower);
            break;
    }
    TBox_ActiveSet(nullptr);
    return answer;
}

void HNG_GameOver() {
    char lower[65];
    NamedLine(lower, G().remotePlayerBailed, "Closed His or Her Connection");
    WaitForOk("Game Over", lower);
}

void HandleNewGame() {
    LexidomeGlobals& g = G();
    LexidomeGameInfo* info = &gGameOptions.gameInfo;
    ClearLxdMessage(1);
    if (g.startMultiGame == 0) {
        int32_t ok = 0;
        if (DoNewGameDialog(&ok, info) != 1 || ok == 0 || info->numPlayers < 1) return;
    } else {
        DoMultiOptsDialog();
    }
    g.startMultiGame = 0;
    g.hasConnections = 0;
    g.numPlayerBoxesToUpdate = 0;
    g.remotePlayerBailed = -1;
    g.remotePlayerWantsOut = 0;
    InitPlayers(info);
    if (EstablishConnections(info) != 0) {
        for (;;) {
            CreateNewGame(info);
            const int32_t sent = SendGameStateToPlayers();
            if (sent != 0) {
                g.checkConnections = 1;
                g.gameState = kStateRunning;
                g.updatePlayerBox = 1;
                g.numPlayerBoxesToUpdate = g.numPlayers;
                LoadLexidomeBoard();
                DrawPlayerBoxes(0);
                DrawPlayerRack(g.currentPlayer, 0);
                DrawChatBox(0);
                ShowLexidomeBoard();
                if (g.gameMode != kModeQuit) SetLxdGameMode(kModePlaying);
                LGL_Playing();
                g.currentPlayer = -1;
                DrawPlayerRack(-1, 1);
                DrawPlayerBoxes(1);
                DrawNoButtons(1);
                LxdKeyCursorOff();
                g.updatePlayerBox = 0;
                g.gameState = kStateNoGame;
                g.checkConnections = 0;
                if (g.showWinnerDialog != 0) {
                    UpdateGameHistory(4);
                    const int32_t changed = UpdateHiScores();
                    DoWinnerDialog();
                    if (changed != 0) DoHiScoresDialog();
                }
            }
            if (sent == 0 || g.hasConnections == 0 || g.remotePlayerWantsOut != 0 ||
                g.gameMode == kModeQuit) {
                if (g.hasConnections != 0 && LxdRemoteSeat(g.remotePlayerBailed)) HNG_GameOver();
                break;
            }
            if (HNG_PlayAgain() != 1) break;
            g.remotePlayerBailed = -1;
            ClearLxdMessage(1);
            InitPlayers(info);
            bool started = true;
            for (int32_t s = 0; s < g.numPlayers && s < 4 && started; ++s)
                if (g.players[s].location != 0) started = SendConnectInfo(info, s) == 0;
            if (!started) break;
        }
    }
    TBox_ActiveSet(nullptr);
    g.chatBox.showing = 0;
    CloseConnections();
    RefreshLexidomeBoard(&g.gameRect, 1);
    LxdMessage("Game Over");
}
