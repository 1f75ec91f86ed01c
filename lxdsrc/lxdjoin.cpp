// A joined game: one link to the host, the wait for its start, board and
// seats, the game itself and the wait for the host's decision to play again.
// Every step shows in the communication box, whose Abort button (and
// Escape) is the player's way out.
#include <cstdio>
#include <cstring>

#include "core/coreprot.h"
#include "core/corevars.h"
#include "lxdsrc/lxdcomdlg.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdinfo.h"
#include "lxdsrc/lxdlink.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdnet.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/public.h"

// The callbacks given to WaitComDialog take no arguments, so these globals carry what a wait looks
// for and what it found. Each wait sets its own before the box opens and reads the flag
// afterwards.
int32_t gHJG_StartGameCB_Command = kMessageStartGame;
int32_t gHJG_StartGameCB_GotCommand = 0;
LxdComLink* gHJG_StartGameCB_ComLink = nullptr;
int32_t gHJG_GameDataCB_Command = kMessageGameState;
int32_t gHJG_GameDataCB_GotCommand = 0;
int32_t gHJG_HJG_PlayAgainCB_GotStartGame = 0;
int32_t gHJG_HJG_PlayAgainCB_ShouldSendEndConn = 0;

namespace {

LexidomeGlobals& G() { return gLexidome; }

void Sound(int32_t id) { LxdSound(id); }

bool InUse(const LxdComLink* channel) { return channel->link != nullptr && channel->link->inUse != 0; }

// The joiner's own channel and link record while it connects; the host's
// start moves both into the seat's entries.
struct Connection {
    CoreLink link{};
    LxdComLink channel{};
    Connection() {
        // The channel points into this same object, so a copied Connection would still work on the
        // original's link.
        channel.link = &link;
        channel.number = 0;
        LxdCom_InitLink(&channel);
    }
};

// The wait for the host's start. Without it the link is closed and the
// player told, unless the host's end went away (the box said so already).
int32_t WaitForStart(Connection& c) {
    gHJG_StartGameCB_ComLink = &c.channel;
    gHJG_StartGameCB_Command = kMessageStartGame;
    gHJG_StartGameCB_GotCommand = 0;
    WaitComDialog(1, 1, HJG_StartGameCB);
    // The channel lives in a caller's local Connection, so the pointer must not outlast the wait;
    // a callback run without it gives up with 2.
    gHJG_StartGameCB_ComLink = nullptr;
    // A start taken and answered in the pass that also saw Abort counts: the
    // host already holds this computer's answer.
    if (gHJG_StartGameCB_GotCommand != 0) return 1;
    if (InUse(&c.channel)) {
        LinkClose(&c.link);
        ComWaitForOk("Error: User Cancelled Connection");
    }
    return 0;
}

// A search for the host on the network: one pass of the box and one
// connecting step at a time, until Abort or Escape, or a result of 0 or 2.
int32_t FindHost(Connection& c, int32_t blink) {
    ComBox("Opening Link", 0, 0);
    int32_t result = LinkOpen(&c.link);
    ComBox("Looking For Host", 0, 1, blink);
    while (result == kLinkConnecting) {
        // Abort leaves result at kLinkConnecting, so the test below takes it for a failure: the
        // link is closed and the player sees the failure line.
        if (WaitComDialog(0, 0, nullptr) == 2) break;
        result = LinkCheckOpen(&c.link);
    }
    if (result != kLinkOk && result != kLinkPeerJoined) {
        LinkClose(&c.link);
        char line[65];
        std::snprintf(line, sizeof line, "%s (%d)", "Connection Failed",
                      static_cast<int>(gCoreLinkLastError));
        ComWaitForOk(line);
        return 0;
    }
    SetComDialog("Connected", "Waiting For Game Data", 0, 1, 1);
    return WaitForStart(c);
}

// Returns the callback's flag rather than the box's result, so Abort, a lost link and a host that
// ended the game all come back as 0. The flag is cleared first, or one left from the wait before
// would turn an Abort into success.
int32_t WaitForData(const char* upper, int32_t type) {
    SetComDialog(upper, "", 0, 1, 1);
    gHJG_GameDataCB_Command = type;
    gHJG_GameDataCB_GotCommand = 0;
    WaitComDialog(1, 1, HJG_GameDataCB);
    return gHJG_GameDataCB_GotCommand;
}

void CloseAllLinks() {
    LexidomeGlobals& g = G();
    for (CoreLink& link : g.playerLinks)
        if (link.inUse != 0) LinkClose(&link);
    g.hasConnections = 0;
}

// The multi-player rule options, which the host's start overwrites.
struct RuleOptions {
    // The positions are an agreement between the constructor and PutBack: values[3], for one, is
    // the time penalty in both.
    int8_t values[5];
    RuleOptions() {
        const GameOptions& o = gGameOptions;
        values[0] = o.multiDefinitions;
        values[1] = o.multiWordLister;
        values[2] = o.multiHint;
        values[3] = o.multiTimePenalty;
        values[4] = o.multiPhonyPenalty;
    }
    void PutBack() const {
        GameOptions& o = gGameOptions;
        o.multiDefinitions = values[0];
        o.multiWordLister = values[1];
        o.multiHint = values[2];
        o.multiTimePenalty = values[3];
        o.multiPhonyPenalty = values[4];
    }
};

}  // namespace

// Runs one game from drawing the board to the closing dialogs. checkConnections and gameState are
// 1 only around LGL_Playing and the drawing next to it, and are cleared before a dialog opens.
void LxdNet_PlayGame() {
    LexidomeGlobals& g = G();
    g.checkConnections = 1;
    g.gameState = 1;
    g.updatePlayerBox = 1;
    g.numPlayerBoxesToUpdate = g.numPlayers;
    LoadLexidomeBoard();
    DrawPlayerBoxes(0);
    DrawPlayerRack(g.currentPlayer, 0);
    DrawChatBox(0);
    ShowLexidomeBoard();
    SetLxdGameMode(2);
    LGL_Playing();
    g.currentPlayer = -1;
    DrawPlayerRack(-1, 1);
    DrawPlayerBoxes(1);
    DrawNoButtons(1);
    LxdKeyCursorOff();
    g.updatePlayerBox = 0;
    g.gameState = 0;
    g.checkConnections = 0;
    if (g.showWinnerDialog == 0) return;
    UpdateGameHistory(4);
    // Kept until the winner has been shown, because the high score table opens after that box and
    // only if this game changed it.
    const int32_t changed = UpdateHiScores();
    DoWinnerDialog();
    if (changed != 0) DoHiScoresDialog();
}

// Must run before a link is opened: it sets inUse to 0 without closing anything, so a live link
// would be forgotten. Until the host's start arrives, remotePlayer at -1 gives no channel, which
// makes the callbacks that look up the host's seat stop with 2.
void HJG_Init() {
    LexidomeGlobals& g = G();
    g.gameState = 0;
    g.isHost = 0;
    g.hasConnections = 1;
    g.remotePlayer = -1;
    g.numPlayerBoxesToUpdate = 0;
    g.remotePlayerBailed = -1;
    g.remotePlayerWantsOut = 0;
    for (int32_t i = 0; i < 4; ++i) {
        LexidomePlayer& p = g.players[i];
        p.location = 5;
        p.isComputer = 0;
        p.numTiles = 0;
        p.score = p.lastScore = p.adjustment = 0;
        p.totalTime = p.lastPlayTime = 0;
        p.updateTime = 0;
        std::memcpy(p.tiles, "-------", 8);
        g.playerLinks[i].inUse = 0;
    }
    LxdCom_BindChannels();
    for (LxdComLink& c : g.comLinks) LxdCom_InitLink(&c);
}

// A direct cable has no search stage: the one result of LinkOpen decides, and anything but kLinkOk
// is a failure. The link is closed here because WaitForStart, which closes it after a cancelled
// wait, is not reached.
int32_t HJG_Serial() {
    Connection c;
    c.link.type = kLinkSerial;
    LxdSerialSettings(&c.link.link.serial);
    ComBox("Opening Serial Port", 0, 0);
    if (LinkOpen(&c.link) != kLinkOk) {
        LinkClose(&c.link);
        ComWaitForOk("Error: Serial Port Cannot Be Opened");
        return 0;
    }
    SetComDialog("Waiting For Game Data", "", 0, 1, 1);
    return WaitForStart(c);
}

// Like HJG_Serial, but the link reports its steps to EC_HJG_Callback, which LxdModemSettings
// installs, so the box follows the modem and Escape can stop it. The failure text is chosen by
// LinkOpen's result.
int32_t HJG_Modem() {
    Connection c;
    c.link.type = kLinkModem;
    LxdModemSettings(&c.link.link.modem, 0, "");
    ComBox("Opening Serial Port", 0, 1);
    const int32_t result = LinkOpen(&c.link);
    if (result != kLinkOk) {
        ComWaitForOk(ComModemFailure(result));
        LinkClose(&c.link);
        return 0;
    }
    SetComDialog("Waiting For Game Data", "", 0, 1, 1);
    return WaitForStart(c);
}

int32_t HJG_Network() {
    Connection c;
    const LxdNetworkOptions& o = gGameOptions.networkOptions;
    LinkType_IPX& l = c.link.link.ipx;
    c.link.type = kLinkIPX;
    l.isHost = 1;
    l.version = 1;
    l.numConnectionsAllowed = 1;
    l.broadcastSocketNum = o.broadcastSocketNum;
    l.linkSocketNum = o.linkSocketNum;
    return FindHost(c, 0);
}

int32_t HJG_Internet() {
    Connection c;
    LinkType_TCP& l = c.link.link.tcp;
    c.link.type = kLinkTCP;
    l.isHost = 1;
    l.version = 1;
    l.numConnectionsAllowed = 1;
    l.linkSocketNum = gGameOptions.internetOptions.portNum;
    std::snprintf(l.ipAddrStr, sizeof l.ipAddrStr, "%.63s", gGameOptions.joinIPAddress);
    return FindHost(c, 1);
}

// Called while the box waits: 0 keeps waiting, 1 ends the wait with the start in hand, 2 gives up.
// Messages of another type and failed reads give 0 as long as the link stays open.
int32_t HJG_StartGameCB() {
    LxdComLink* channel = gHJG_StartGameCB_ComLink;
    if (channel == nullptr) return 2;
    int32_t type = kMessageNone;
    const int32_t result = LxdCom_CheckMessage(channel, &type);
    if (result == kLxdComOk && type == gHJG_StartGameCB_Command) {
        gHJG_StartGameCB_GotCommand = 1;
        return 1;
    }
    // The host went away: there is nothing more to wait for.
    if (!InUse(channel)) return 2;
    return 0;
}

int32_t HJG_GameDataCB() {
    // By now the start has moved the link to the host's seat, so the channel is looked up there
    // and no longer in a Connection.
    LxdComLink* channel = LxdSeatChannel(G().remotePlayer);
    if (channel == nullptr) return 2;
    int32_t type = kMessageNone;
    const int32_t result = LxdCom_CheckMessage(channel, &type);
    if (result == kLxdComOk && type == gHJG_GameDataCB_Command) {
        gHJG_GameDataCB_GotCommand = 1;
        return 1;
    }
    // The host ended the game or the connection, or went away.
    if (!InUse(channel) ||
        (result == kLxdComOk && (type == kMessageEndGame || type == kMessageEndConnection)))
        return 2;
    return 0;
}

// The order matters. Player data that came during the first wait would be handled but not counted,
// and the second wait would go on. Player data right behind the board stays queued, since
// LxdCom_CheckMessage takes at most one frame a call.
int32_t HJG_GetGameData() {
    if (WaitForData("Waiting For Game Data", kMessageGameState) == 0) return 0;
    return WaitForData("Waiting For Player Data", kMessagePlayersInfo);
}

// Keeps the chat alive while the host decides. Unlike HJG_GameDataCB it passes over an end-of-game
// message, as the game is already finished; of the host's messages only a new start or an end of
// connection stops the wait.
int32_t HJG_PlayAgainCB() {
    LexidomeGlobals& g = G();
    Ppoint pt;
    GetMouseLocation(&pt);
    if (mouse.pressed != 0) CheckChatMouse(pt);
    CheckChatKeys();
    LxdComLink* channel = LxdSeatChannel(g.remotePlayer);
    if (channel == nullptr) return 2;
    int32_t type = kMessageNone;
    const int32_t result = LxdCom_CheckMessage(channel, &type);
    // Checked ahead of the result, so that a link lost during this poll clears the flag and
    // HJG_PlayAgain sends nothing over it.
    if (!InUse(channel)) {
        gHJG_HJG_PlayAgainCB_ShouldSendEndConn = 0;
        return 2;
    }
    if (result != kLxdComOk) return 0;
    switch (type) {
        case kMessageChat:
            g.chatBox.showing = 1;
            DrawChatBox(1);
            Sound(17);
            return 0;
        case kMessageStartGame:
            gHJG_HJG_PlayAgainCB_GotStartGame = 1;
            gHJG_HJG_PlayAgainCB_ShouldSendEndConn = 0;
            return 1;
        case kMessageEndConnection: gHJG_HJG_PlayAgainCB_ShouldSendEndConn = 0; return 2;
        default: return 0;
    }
}

int32_t HJG_PlayAgain() {
    LexidomeGlobals& g = G();
    g.chatBox.showing = 1;
    DrawChatBox(1);
    TBox_ActiveSet(&g.chatBox.outText);
    LxdKeyCursorOff();
    gHJG_HJG_PlayAgainCB_GotStartGame = 0;
    gHJG_HJG_PlayAgainCB_ShouldSendEndConn = 1;
    char lower[65];
    ComSeatLine(lower, g.remotePlayerBailed, "Ended The Game");
    SetComDialog("The Host Player Is In Control", lower, 0, 1, 0);
    const int32_t ended = WaitComDialog(1, 1, HJG_PlayAgainCB);
    const int32_t result = ended == 1 && gHJG_HJG_PlayAgainCB_GotStartGame != 0 ? 1 : 2;
    // Three ways out: after Abort the flag is still 1 and the host is told; after the host has
    // gone it is 0 with result 2 and the player is told; after a new start it is 0 with result 1
    // and neither happens.
    if (gHJG_HJG_PlayAgainCB_ShouldSendEndConn != 0) {
        LLOut_SendEndConnection(LxdSeatChannel(g.remotePlayer), g.remotePlayer);
    } else if (result == 2) {
        ComSeatLine(lower, g.remotePlayerBailed, "Closed His or Her Connection");
        ComWaitForOk("Game Over", lower);
    }
    TBox_ActiveSet(nullptr);
    return result;
}

void HJG_GameOver() {
    char lower[65];
    ComSeatLine(lower, G().remotePlayerBailed, "Closed His or Her Connection");
    ComWaitForOk("Game Over", lower);
}

// Every path leaves through the lines after the loop, so the links are closed and the player's own
// rule options return even if no connection was made. The options are copied first, before a
// host's start can overwrite them.
void HandleJoinedGame() {
    LexidomeGlobals& g = G();
    const RuleOptions own;
    ClearLxdMessage(1);
    HJG_Init();
    int32_t connected = 0;
    switch (gGameOptions.joinOption) {
        case 0:
            connected = gGameOptions.modemOptions.directConnect != 0 ? HJG_Serial() : HJG_Modem();
            break;
        case 1: connected = HJG_Network(); break;
        case 2: connected = HJG_Internet(); break;
        default: break;
    }
    while (connected != 0) {
        if (HJG_GetGameData() == 0) {
            // With remotePlayerWantsOut at 0, as after a plain Abort, no box follows. None follows
            // either when the seat that left is the host's own.
            if (g.remotePlayerBailed != g.remotePlayer && g.remotePlayerWantsOut != 0) HJG_GameOver();
            break;
        }
        g.remotePlayerBailed = -1;
        ClearLxdMessage(1);
        CreateJoinedGame();
        InitGameHistory();
        LxdNet_PlayGame();
        // The game over box for a game that another seat ended or left, or
        // whose host could no longer be reached.
        if (g.remotePlayerWantsOut != 0 || g.gameMode == 5 || !LxdNetLinksOpen()) {
            if (g.remotePlayerBailed != g.remotePlayer) HJG_GameOver();
            break;
        }
        if (HJG_PlayAgain() != 1) break;
    }
    TBox_ActiveSet(nullptr);
    g.chatBox.showing = 0;
    CloseAllLinks();
    RefreshLexidomeBoard(&g.gameRect, 1);
    DrawLxdMessage("Game Over", 1);
    own.PutBack();
}

// Returns 1 to stop the modem and 0 to go on. Steps without a text of their own still poll the
// keyboard, so Escape works during them too.
int32_t EC_HJG_Callback(CoreLink*, int32_t operation, void*) {
    LxdComDialog& box = G().comDialog;
    const char* line = nullptr;
    switch (operation) {
        case kModemOpInitialise: line = "Initializing Modem"; break;
        case kModemOpDial: line = "Dialing Remote Player"; break;
        case kModemOpConnect: line = "Establishing Modem Connection"; break;
        case kModemOpHangUp: line = "Hanging Up Modem"; break;
        case kModemOpAnswer:
            std::snprintf(box.lowerMessage, sizeof box.lowerMessage, "%s",
                          "Waiting To Answer The Phone");
            // Waiting for a call goes through the dialog, so its Abort button counts as well as
            // Escape: its 2 becomes the callback's 1.
            return WaitComDialog(0, 1, nullptr) == 2 ? 1 : 0;
        default: break;
    }
    if (line != nullptr) {
        std::snprintf(box.lowerMessage, sizeof box.lowerMessage, "%s", line);
        DrawComDialog(1);
    }
    DoEventLoop();
    if (gKeyPressed != 27) return 0;
    gKeyPressed = 0;
    return 1;
}

// Also fills the serial part of the modem settings, so a cable and a modem use the same port
// options.
void LxdSerialSettings(LinkType_Serial* serial) {
    const LxdModemOptions& m = gGameOptions.modemOptions;
    serial->port = m.port;
    serial->baud = m.baud;
    serial->stopBits = m.stopBits;
    serial->parity = m.parity;
    serial->dataBits = m.dataBits;
    serial->comPort = -1;
}

void LxdModemSettings(LinkType_Modem* modem, int32_t isHost, const char* dial) {
    const LxdModemOptions& o = gGameOptions.modemOptions;
    LxdSerialSettings(&modem->serial);
    modem->isHost = isHost;
    modem->dialAnsCallback = EC_HJG_Callback;
    modem->dialAnsData = nullptr;
    std::snprintf(modem->initString, sizeof modem->initString, "%.128s", o.initString);
    std::snprintf(modem->preDial, sizeof modem->preDial, "%.128s", o.preDial);
    std::snprintf(modem->dial, sizeof modem->dial, "%.128s", dial);
    std::snprintf(modem->postDial, sizeof modem->postDial, "%.127s", o.postDial);
}
