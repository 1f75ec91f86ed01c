// The message channels: framing, sending with the wait for an answer and its
// resends, the receive buffer of each seat and the dispatch of frames to the
// handlers of their tags.
#include <cstdio>
#include <cstring>

#include "core/coreprot.h"
#include "lxdsrc/lxdcomdlg.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdlink.h"
#include "lxdsrc/lxdnet.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdwire.h"
#include "lxdsrc/public.h"

int32_t (*const gLxdComLinkFuncs[kLxdMessageTypes])(LxdComLink* comLink, char* payload) = {
    LLIn_OK,         LLIn_Error,       LLIn_StartGame,   LLIn_StartGameAck, LLIn_GameState,
    LLIn_GameUpdate, LLIn_PlayersInfo, LLIn_ChatMessage, LLIn_EndGame,      LLIn_EndConnection,
};

namespace {

bool Open(const LxdComLink* comLink) {
    return comLink != nullptr && comLink->link != nullptr && comLink->link->inUse != 0;
}

// The whole frame goes out in one call; a short write counts as a failure.
bool WriteFrame(LxdComLink* comLink, const char* frame, int32_t length) {
    int32_t count = length;
    return LinkWriteData(comLink->link, reinterpret_cast<const uint8_t*>(frame), &count) == kLinkOk &&
           count == length;
}

// A network link's transfers fail once the peer has closed its end or the
// connection broke: nothing will ever come on it again.
bool PeerGone(const CoreLink* link, int32_t result) {
    return (link->type == kLinkIPX || link->type == kLinkTCP) && result == kLinkNetTransferFailed;
}

}  // namespace

void LxdCom_ComputeCheckSum(const char* message, char* checkSumStr) {
    LxdWire_CheckSumText(message, std::strlen(message), checkSumStr);
}

int32_t LxdCom_InitLink(LxdComLink* comLink) {
    comLink->inputLen = 0;
    comLink->inputBuffer[0] = '\0';
    return kLxdComOk;
}

void LxdCom_BindChannels() {
    for (int32_t i = 0; i < 4; ++i) {
        gLexidome.comLinks[i].link = &gLexidome.playerLinks[i];
        gLexidome.comLinks[i].number = i;
    }
}

int32_t LxdCom_SendMessage(LxdComLink* comLink, const char* message, int32_t awaitResponse,
                           int32_t responseCommand) {
    if (!Open(comLink)) return kLxdComNotOpen;
    LxdComDialog& box = gLexidome.comDialog;
    box.sendMessageDrewDialog = 0;
    // A marker inside the body would end the frame early at the receiver.
    if (std::strlen(message) > static_cast<size_t>(kLxdMaxBody) || LxdWire_HoldsMarker(message))
        return kLxdComTooLong;
    char frame[kLxdMaxFrame + 1];
    const int32_t length = LxdWire_Frame(message, frame);
    if (!WriteFrame(comLink, frame, length)) return kLxdComWriteFailed;
    if (awaitResponse == 0) return kLxdComOk;

    int32_t attempts = 0;
    uint32_t start = GetLxdTime();
    for (;;) {
        DoEventLoop();
        int32_t type = kMessageNone;
        const int32_t result = LxdCom_CheckMessage(comLink, &type);
        if (result == kLxdComOk && type == responseCommand) return kLxdComOk;
        // The channel went while waiting: its peer left, or a handler lost it.
        if (result == kLxdComLost || result == kLxdComNotOpen || !Open(comLink)) return kLxdComLost;
        if (GetLxdTime() - start <= kLxdResendMs) continue;
        box.sendMessageDrewDialog = 1;
        ++attempts;
        if (box.inWaitComDialog == 0)
            std::snprintf(box.upperMessage, sizeof box.upperMessage, "%s",
                          "Lexidome Communication Error");
        std::snprintf(box.lowerMessage, sizeof box.lowerMessage, "%s %s %d, %s %d",
                      "Attempting To Send Data To:", "Player", static_cast<int>(comLink->number),
                      "Attempt #", static_cast<int>(attempts + 1));
        DrawComDialog(1);
        if (attempts >= kLxdMaxSends) return LxdCom_LoseConnection(comLink);
        if (!WriteFrame(comLink, frame, length)) return kLxdComResendFailed;
        start = GetLxdTime();
    }
}

int32_t LxdCom_CheckMessage(LxdComLink* comLink, int32_t* messageCommand) {
    *messageCommand = kMessageNone;
    if (!Open(comLink)) return kLxdComNotOpen;
    int32_t amount = 0;
    int32_t result = LinkAmtInReadBuff(comLink->link, &amount);
    if (result != kLinkOk)
        return PeerGone(comLink->link, result) ? LxdCom_LoseConnection(comLink) : kLxdComPollFailed;
    if (amount > 0 && comLink->inputLen < kLxdComBufferSize) {
        int32_t count = kLxdComBufferSize - comLink->inputLen;
        if (count > amount) count = amount;
        char data[kLxdComBufferSize];
        result = LinkReadData(comLink->link, reinterpret_cast<uint8_t*>(data), &count);
        if (result != kLinkOk)
            return PeerGone(comLink->link, result) ? LxdCom_LoseConnection(comLink) : kLxdComReadFailed;
        LxdWire_Append(comLink->inputBuffer, &comLink->inputLen, data, count);
    }
    const int32_t frameLength = LxdCom_CheckResponse(comLink);
    if (frameLength == 0) return kLxdComOk;
    return LxdCom_DecodeResponse(comLink, frameLength, messageCommand);
}

int32_t LxdCom_CheckResponse(LxdComLink* comLink) {
    int32_t junk = 0;
    const int32_t length = LxdWire_FindFrame(comLink->inputBuffer, &comLink->inputLen, &junk);
    if (junk != 0) LLOut_SendError(comLink, kLxdComShortFrame);
    return length;
}

int32_t LxdCom_DecodeResponse(LxdComLink* comLink, int32_t responseLen, int32_t* responseCommand) {
    *responseCommand = kMessageNone;
    char frame[kLxdComBufferSize + 1];
    LxdWire_TakeFrame(comLink->inputBuffer, &comLink->inputLen, responseLen, frame);
    char* payload = nullptr;
    int32_t type = kMessageNone;
    const int32_t result = LxdWire_CheckFrame(frame, responseLen, &type, &payload);
    if (result != kLxdComOk) {
        LLOut_SendError(comLink, result);
        return result;
    }
    *responseCommand = type;
    return gLxdComLinkFuncs[type](comLink, payload);
}

int32_t LxdCom_LoseConnection(LxdComLink* comLink) {
    LexidomeGlobals& g = gLexidome;
    // Closed before the box runs: its idle step polls the channels again.
    if (comLink->link != nullptr && comLink->link->inUse != 0) {
        LinkClose(comLink->link);
        comLink->link->inUse = 0;
    }
    LxdCom_InitLink(comLink);
    // A box that was running when the connection went gets its lines and
    // buttons back afterwards.
    const LxdComDialog saved = g.comDialog;
    char lower[65];
    std::snprintf(lower, sizeof lower, "%s %s %d", "Lost Connection With", "Player",
                  static_cast<int>(comLink->number));
    SetComDialog("Lexidome Communication Error", lower, 1, 0, 1);
    WaitComDialog(1, 1, nullptr);
    if (saved.inWaitComDialog != 0) {
        g.comDialog = saved;
        DrawComDialog(1);
    }
    if (g.gameMode != 5) g.gameMode = 0;
    LxdNet_SeatLost(comLink->number);
    return kLxdComLost;
}
