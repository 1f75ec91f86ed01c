/*
 * Gives each remote seat a link and runs rounds until the players stop or a link is lost.
 * HandleNewGame drives it: EstablishConnections picks the host seat and calls the EC_ function
 * that fits each remote seat, then every round creates a game, sends its state, plays it and may
 * ask for another. Cable and modem seats open their own record in playerLinks, while IPX and
 * TCP/IP seats copy a shared entry of gListening. Success has two senses here: the EC_ and SGS_
 * functions return 1 for it, SendConnectInfo and the LLOut_ calls it resembles return 0.
 */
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
#include "lxdsrc/lxdlink.h"
#include "lxdsrc/lxdnet.h"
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

// Cleared by HNG_PlayAgain before it waits, and set by HNG_PlayAgainCB when a remote seat is lost
// or ends its connection.
int32_t gHNG_PlayAgain_ConnectionEnded = 0;

namespace {

LexidomeGlobals& G() { return gLexidome; }

bool Remote(int32_t seat) { return LxdRemoteSeat(seat); }

// An index outside the four seats, such as the -1 of "nobody", gives an empty name instead of a
// read outside the array.
const char* SeatName(int32_t seat) { return seat >= 0 && seat < 4 ? G().players[seat].name : ""; }

void Message(const char* text) { LxdMessage(text); }

void KeyCursorOff() { LxdKeyCursorOff(); }

// The listening links of the network seats, one per kind (IPX, TCP/IP), so
// that a game can hold seats of both kinds.
CoreLink gListening[2];

// Every kind other than kLinkIPX lands in entry 1, so callers pass only the two network kinds.
CoreLink* ListeningLink(int32_t kind) { return &gListening[kind == kLinkIPX ? 0 : 1]; }

// The seat's link record for the serial cable or the modem, from the options
// (the modem dials the seat's telephone number).
void FillSeatLink(LexidomeGameInfo* gameInfo, int32_t seat, int32_t kind) {
    CoreLink& link = G().playerLinks[seat];
    // Starting from a fresh record keeps settings of an earlier game, possibly of the other link
    // kind, out of this one.
    link = CoreLink{};
    link.type = kind;
    if (kind == kLinkSerial) {
        LxdSerialSettings(&link.link.serial);
        return;
    }
    LxdModemSettings(&link.link.modem, 1, gameInfo->players[seat].phone);
}

void FillListeningLink(CoreLink* link, int32_t kind) {
    *link = CoreLink{};
    link->type = kind;
    if (kind == kLinkIPX) {
        LinkType_IPX& l = link->link.ipx;
        l.isHost = 0;
        l.version = 1;
        // The allowance comes from the seat counts, so EstablishConnections has to finish counting
        // before the first network seat opens the link.
        l.numConnectionsAllowed = G().numNetworkPlayers;
        l.broadcastSocketNum = gGameOptions.networkOptions.broadcastSocketNum;
        l.linkSocketNum = gGameOptions.networkOptions.linkSocketNum;
    } else {
        LinkType_TCP& l = link->link.tcp;
        l.isHost = 0;
        l.version = 1;
        l.numConnectionsAllowed = G().numInternetPlayers;
        l.linkSocketNum = gGameOptions.internetOptions.portNum;
    }
}

void CloseSeatLink(int32_t seat) {
    CoreLink& link = G().playerLinks[seat];
    // The inUse test lets failure paths call this whether or not the open got far enough to leave
    // a link in use.
    if (link.inUse != 0) LinkClose(&link);
}

void CloseListening(CoreLink* link) {
    if (link->inUse != 0) LinkClose(link);
}

// A seat on the serial cable or the modem: the start, once the link is open.
int32_t StartOnOpenLink(LexidomeGameInfo* gameInfo, int32_t seat) {
    // Nonzero means the start message failed; the seat's link is then closed here, so the caller
    // has only the 0 to pass on.
    if (SendConnectInfo(gameInfo, seat) != 0) {
        ComWaitForOk("Error: Cannot Establish Player Connection");
        CloseSeatLink(seat);
        return 0;
    }
    return 1;
}

// IPX and TCP/IP seats of one kind share a listening link; the seat's own
// record is a copy of it on its accepted connection.
int32_t EC_Listening(LexidomeGameInfo* gameInfo, int32_t seat, int32_t kind, int32_t connection) {
    CoreLink* listening = ListeningLink(kind);
    ComBox("Opening Link", 0, 0);
    // A later seat of the same kind finds the link in use, skips the open and goes straight to
    // polling for its own caller. With two TCP/IP seats, the first opens the link and takes
    // connection 0, the second reuses it and takes connection 1.
    int32_t check = kLinkConnecting;
    if (listening->inUse == 0) {
        FillListeningLink(listening, kind);
        check = LinkOpen(listening);
    }
    ComBox("Looking For Remote", 0, 1);
    while (check == kLinkConnecting) {
        // Leaving on answer 2 keeps check at kLinkConnecting, which the test after the loop treats
        // as a failure, so cancelling and failing share one way out.
        if (WaitComDialog(0, 0, nullptr) == 2) break;
        check = LinkCheckOpen(listening);
    }
    if (check != kLinkOk && check != kLinkPeerJoined) {
        char line[65];
        std::snprintf(line, sizeof line, "%s (%d)", "Connection Failed",
                      static_cast<int>(gCoreLinkLastError));
        ComWaitForOk(line);
        CloseListening(listening);
        return 0;
    }
    ComBox("Connected", 0, 1);
    CoreLink& own = G().playerLinks[seat];
    // The copy is made only after the caller has joined, so it carries the opened link's state;
    // only activeConnection then tells the seats of one kind apart.
    own = *listening;
    if (kind == kLinkIPX)
        own.link.ipx.activeConnection = connection;
    else
        own.link.tcp.activeConnection = connection;
    if (SendConnectInfo(gameInfo, seat) != 0) {
        ComWaitForOk("Error: Cannot Establish Player Connection");
        CloseListening(listening);
        // The copy stands for the link just closed, so clearing its mark keeps CloseConnections
        // from closing it a second time.
        own.inUse = 0;
        return 0;
    }
    return 1;
}

}  // namespace

int32_t EC_Serial(LexidomeGameInfo* gameInfo, int32_t seat) {
    LxdCom_InitLink(LxdSeatChannel(seat));
    FillSeatLink(gameInfo, seat, kLinkSerial);
    ComBox("Opening Serial Port", 0, 0);
    // The seat's record must be filled before this, since LinkOpen takes its type and port
    // settings from it.
    if (LinkOpen(&G().playerLinks[seat]) != kLinkOk) {
        ComWaitForOk("Error: Serial Port Cannot Be Opened");
        CloseSeatLink(seat);
        return 0;
    }
    return StartOnOpenLink(gameInfo, seat);
}

int32_t EC_Modem(LexidomeGameInfo* gameInfo, int32_t seat) {
    LxdCom_InitLink(LxdSeatChannel(seat));
    FillSeatLink(gameInfo, seat, kLinkModem);
    ComBox("Waiting For Modem Player", 0, 0);
    // The result is kept because ComModemFailure turns the code into the text shown to the player.
    const int32_t result = LinkOpen(&G().playerLinks[seat]);
    if (result != kLinkOk) {
        ComWaitForOk(ComModemFailure(result));
        CloseSeatLink(seat);
        return 0;
    }
    // The modem route waits here between the connection and the start message; the cable route
    // sends at once.
    DoLxdDelay(120, 0, 0);
    ComBox("Waiting For Modem Player", 0, 1);
    return StartOnOpenLink(gameInfo, seat);
}

int32_t EC_Network(LexidomeGameInfo* gameInfo, int32_t seat) {
    return EC_Listening(gameInfo, seat, kLinkIPX, G().currentNetworkConnection);
}

int32_t EC_Internet(LexidomeGameInfo* gameInfo, int32_t seat) {
    return EC_Listening(gameInfo, seat, kLinkTCP, G().currentInternetConnection);
}

// Returns what LLOut_SendStartGame returns, with 0 for success. The seat is shown counted from 1,
// so seat 0 reads "Player 1". It serves both the first start and each further round over links
// already open.
int32_t SendConnectInfo(LexidomeGameInfo* gameInfo, int32_t seat) {
    char line[65];
    std::snprintf(line, sizeof line, "%s %s %d", "Sending Game Start To:", "Player",
                  static_cast<int>(seat + 1));
    ComBox(line, 0, 0);
    return gLxdNetGame.LLOut_SendStartGame(seat, gameInfo->numPlayers, seat);
}

// Returns 1 when a host seat exists and all remote seats are connected. It stops at the first
// failure and leaves earlier links open, relying on HandleNewGame to call CloseConnections
// afterwards.
int32_t EstablishConnections(LexidomeGameInfo* gameInfo) {
    LexidomeGlobals& g = G();
    LxdCom_BindChannels();
    g.hostPlayer = -1;
    g.numNetworkPlayers = g.currentNetworkConnection = 0;
    g.numInternetPlayers = g.currentInternetConnection = 0;
    const int32_t seats = gameInfo->numPlayers < 4 ? gameInfo->numPlayers : 4;
    // The set-up's locations: 1 modem or cable, 2 IPX, 3 TCP/IP.
    auto human = [gameInfo](int32_t s) { return gameInfo->players[s].playerType == 1; };
    // Counting comes in a pass of its own because the first seat to open a shared link must
    // already state how many connections it will take.
    for (int32_t s = 0; s < seats; ++s) {
        if (!human(s)) continue;
        if (gameInfo->players[s].playerLocation == 2) ++g.numNetworkPlayers;
        if (gameInfo->players[s].playerLocation == 3) ++g.numInternetPlayers;
    }
    // The first human seat with location 0 becomes the host. Only if there is none does the next
    // loop take the first seat of type 2; with neither, no link is tried and the result is 0.
    for (int32_t s = 0; s < seats && g.hostPlayer < 0; ++s)
        if (human(s) && gameInfo->players[s].playerLocation == 0) g.hostPlayer = s;
    for (int32_t s = 0; s < seats && g.hostPlayer < 0; ++s)
        if (gameInfo->players[s].playerType == 2) g.hostPlayer = s;
    int32_t ok = g.hostPlayer >= 0 ? 1 : 0;
    bool serialTaken = false;
    for (int32_t s = 0; s < seats && ok != 0; ++s) {
        if (!human(s)) continue;
        switch (gameInfo->players[s].playerLocation) {
            case 1:
                // The serial port reads into one buffer: one cable or modem
                // seat at a time.
                if (serialTaken) {
                    ok = 0;
                    break;
                }
                serialTaken = true;
                ok = gGameOptions.modemOptions.directConnect != 0 ? EC_Serial(gameInfo, s)
                                                                  : EC_Modem(gameInfo, s);
                break;
            case 2:
                ok = EC_Network(gameInfo, s);
                // The counter moves on only after success, so it is the connection number for the
                // next seat of this kind: 0 for the first, 1 for the second.
                if (ok != 0) ++g.currentNetworkConnection;
                break;
            case 3:
                ok = EC_Internet(gameInfo, s);
                if (ok != 0) ++g.currentInternetConnection;
                break;
            // The continue passes over the line below the switch, so a seat without a link never
            // sets hasConnections.
            default: continue;
        }
        if (ok != 0) g.hasConnections = 1;
    }
    if (ok == 0) Message("Connection Failed");
    return ok;
}

// Sends the game state before the players' data and skips the second when the first fails. The 0
// for success from the LLOut_ calls is turned into 1 here.
int32_t SGS_ToPlayer(int32_t seat) {
    char line[65];
    std::snprintf(line, sizeof line, "%s %s", "Sending Game Data To:", SeatName(seat));
    ComBox(line, 0, 1);
    if (gLxdNetGame.LLOut_SendGameState(seat) != 0) return 0;
    std::snprintf(line, sizeof line, "%s %s", "Sending Player Data To:", SeatName(seat));
    ComBox(line, 0, 1);
    if (gLxdNetGame.LLOut_SendPlayersInfo(seat) != 0) return 0;
    return 1;
}

int32_t SendGameStateToPlayers() {
    // Starting at 1 makes a game without remote seats count as sent; otherwise the first failing
    // seat ends the loop.
    int32_t ok = 1;
    for (int32_t s = 0; s < G().numPlayers && s < 4 && ok != 0; ++s)
        if (G().players[s].location != 0) ok = SGS_ToPlayer(s);
    return ok;
}

// May be called with nothing open, when it returns 0; otherwise the result is that of the last
// link closed, not a summary of them all.
int32_t CloseConnections() {
    int32_t result = 0;
    // The seats' copies first, each closing its own peer; the listening
    // links then close what is left.
    for (CoreLink& link : G().playerLinks)
        if (link.inUse != 0) result = LinkClose(&link);
    for (CoreLink& link : gListening)
        if (link.inUse != 0) result = LinkClose(&link);
    G().hasConnections = 0;
    return result;
}

// Called by WaitComDialog during the play-again question. It returns 0 to go on waiting and 2 when
// a remote seat is gone; chat keeps working meanwhile.
int32_t HNG_PlayAgainCB() {
    Ppoint pt;
    GetMouseLocation(&pt);
    if (mouse.pressed != 0) CheckChatMouse(pt);
    CheckChatKeys();
    // Only the remote seats: the host seat has no channel of its own.
    for (int32_t s = 0; s < G().numPlayers && s < 4; ++s) {
        if (!Remote(s)) continue;
        int32_t type = kMessageNone;
        const int32_t result = gLxdNetGame.LxdCom_CheckMessage(s, &type);
        if (result == kLxdComLost) {
            // The seat went away while the players were asked.
            gHNG_PlayAgain_ConnectionEnded = 1;
            // Recorded so that the closing message can name the seat that left.
            G().remotePlayerBailed = s;
            return 2;
        }
        if (result != 0) continue;
        if (type == kMessageChat) {
            G().chatBox.showing = 1;
            DrawChatBox(1);
            LxdSound(kSoundMessageIn);
            // The remote seats are linked to this computer and not to each other, so the host
            // passes a chat line on to all of them but its sender.
            for (int32_t other = 0; other < G().numPlayers && other < 4; ++other)
                if (Remote(other) && other != s) gLxdNetGame.LLOut_SendChatMessage(other, -1, 0);
            // One chat message is handled per call; messages from later seats are picked up on a
            // following call.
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
    KeyCursorOff();
    gHNG_PlayAgain_ConnectionEnded = 0;
    char lower[65];
    ComSeatLine(lower, G().remotePlayerBailed, "Ended The Game");
    SetComDialog("Play Again ?", lower, 1, 1, 1);
    // Starts as a refusal, so only an explicit answer 1 leads to another round; a lost connection
    // needs no case of its own for this.
    int32_t answer = 2;
    switch (WaitComDialog(1, 1, HNG_PlayAgainCB)) {
        case 1: answer = 1; break;
        case 2:
            // On a refusal the remote seats are told, so that they do not go on waiting for a
            // round that will not come.
            for (int32_t s = 0; s < G().numPlayers && s < 4; ++s)
                if (Remote(s)) gLxdNetGame.LLOut_SendEndConnection(s, G().remotePlayerBailed);
            break;
        default:
            ComSeatLine(lower, G().remotePlayerBailed, "Closed His or Her Connection");
            ComWaitForOk("Game Over", lower);
            break;
    }
    TBox_ActiveSet(nullptr);
    return answer;
}

void HNG_GameOver() {
    char lower[65];
    ComSeatLine(lower, G().remotePlayerBailed, "Closed His or Her Connection");
    ComWaitForOk("Game Over", lower);
}

// Plays one whole session, from set-up to closed links. A cancelled or empty dialog returns before
// any game state is reset.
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
    // Cleared only after the branch above has read it, so the next call asks with the dialog
    // again.
    g.startMultiGame = 0;
    g.hasConnections = 0;
    g.numPlayerBoxesToUpdate = 0;
    // -1 means that no seat has left; HNG_GameOver and the messages depend on it being reset
    // before every round.
    g.remotePlayerBailed = -1;
    g.remotePlayerWantsOut = 0;
    InitPlayers(info);
    if (EstablishConnections(info) != 0) {
        for (;;) {
            CreateNewGame(info);
            const int32_t sent = SendGameStateToPlayers();
            if (sent != 0) LxdNet_PlayGame();
            // A seat whose link was lost cannot play again.
            if (sent == 0 || g.hasConnections == 0 || g.remotePlayerWantsOut != 0 ||
                g.gameMode == kModeQuit || !LxdNetLinksOpen()) {
                // The lost-connection message appears only when a remote seat was recorded as
                // gone, not after an ordinary end.
                if (g.hasConnections != 0 && LxdRemoteSeat(g.remotePlayerBailed)) HNG_GameOver();
                break;
            }
            if (HNG_PlayAgain() != 1) break;
            g.remotePlayerBailed = -1;
            ClearLxdMessage(1);
            InitPlayers(info);
            bool started = true;
            // The links stay open between rounds, so the remote seats only need a new start
            // message before the loop sends them the next board.
            for (int32_t s = 0; s < g.numPlayers && s < 4 && started; ++s)
                if (g.players[s].location != 0) started = SendConnectInfo(info, s) == 0;
            if (!started) break;
        }
    }
    TBox_ActiveSet(nullptr);
    g.chatBox.showing = 0;
    // Reached after failed set-up as well as after play, which is what releases links opened
    // before a later seat failed.
    CloseConnections();
    RefreshLexidomeBoard(&g.gameRect, 1);
    LxdMessage("Game Over");
}
