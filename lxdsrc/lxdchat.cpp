// The network chat box: one incoming and one outgoing line, Send and Close
// buttons, Alt+C and the grave accent to show it, Enter to send.
#include <cstdio>
#include <cstring>

#include "core/core.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/public.h"

namespace {

constexpr int32_t kChatTextMax = 63;

void Activate(int32_t active) {
    if (gLxdGameHooks.ActivateChatOutText) gLxdGameHooks.ActivateChatOutText(active);
}

void Draw(int32_t show) {
    if (gLxdGameHooks.DrawChatBox) gLxdGameHooks.DrawChatBox(show);
}

void CursorOff() {
    if (gLxdGameHooks.KeyCursorOff) gLxdGameHooks.KeyCursorOff();
}

void ShowBox() {
    gLexidome.chatBox.showing = 1;
    CursorOff();
    Activate(1);
    Draw(1);
}

void HideBox() {
    gLexidome.chatBox.showing = 0;
    Activate(0);
    if (gLxdGameHooks.RefreshLexidomeBoard)
        gLxdGameHooks.RefreshLexidomeBoard(&gLexidome.chatBox.frameRect, 1);
}

bool Released(int32_t up, int32_t down, Rect* r) {
    CoreSprite** s = gLexidome.iFaceSprites;
    return s && gLxdGameHooks.HandleButton && gLxdGameHooks.HandleButton(s[up], s[down], r);
}

void Send(int32_t seat, int32_t player) {
    if (gLxdGameHooks.LLOut_SendChatMessage) gLxdGameHooks.LLOut_SendChatMessage(seat, player, 1);
}

}  // namespace

int32_t CheckChatMouse(Ppoint mousePos) {
    LxdChatBox& chat = gLexidome.chatBox;
    if (!gLexidome.hasConnections || !chat.showing) return 0;
    if (PointInRect(&mousePos, &chat.outRect)) {
        CursorOff();
        Activate(1);
        return 1;
    }
    if (PointInRect(&mousePos, &chat.closeRect)) {
        if (Released(21, 22, &chat.closeRect)) HideBox();
        return 1;
    }
    if (PointInRect(&mousePos, &chat.sendRect)) {
        if (Released(18, 19, &chat.sendRect)) SendChatMessage();
        return 1;
    }
    return 0;
}

void CheckChatKeys() {
    LxdChatBox& chat = gLexidome.chatBox;
    if (!gLexidome.hasConnections || !gKeyPressed) return;
    int32_t key = static_cast<uint8_t>(gKeyPressed);
    if (key >= 'A' && key <= 'Z') key = key - 'A' + 'a';
    if (gKeyModifier & 4) {
        if (key != 'c') return;
        if (chat.showing)
            HideBox();
        else
            ShowBox();
        return;
    }
    if (key == 96) {
        if (!chat.showing) {
            ShowBox();
        } else {
            const int32_t active =
                gLxdGameHooks.ChatOutTextActive ? gLxdGameHooks.ChatOutTextActive() : 0;
            Activate(!active);
        }
        return;
    }
    if (chat.justSentMessage) {
        chat.outGoing[0] = 0;
        chat.justSentMessage = 0;
        if (gLxdGameHooks.ResetChatOutText) gLxdGameHooks.ResetChatOutText();
    }
    if (key == 13) {
        SendChatMessage();
        return;
    }
    if (gLxdGameHooks.TBox_KeyCheck) {
        gLxdGameHooks.TBox_KeyCheck();
        if (!gKeyPressed) Draw(1);
    }
}

void SendChatMessage() {
    LexidomeGlobals& g = gLexidome;
    LxdChatBox& chat = g.chatBox;
    if (!g.hasConnections || chat.outGoing[0] == 0) return;
    char own[sizeof chat.outGoing];
    std::memcpy(own, chat.outGoing, sizeof own);
    if (g.numPlayers > 2) {
        const int32_t show = gLxdGameHooks.GetShowingPlayer ? gLxdGameHooks.GetShowingPlayer() : -1;
        if (show >= 0 && show <= 3) {
            char line[2 * sizeof chat.outGoing];
            std::snprintf(line, sizeof line, "%s: %s", g.players[show].name, own);
            line[kChatTextMax] = 0;
            std::memcpy(chat.outGoing, line, kChatTextMax + 1);
        }
    }
    if (g.isHost) {
        for (int32_t seat = 0; seat < g.numPlayers && seat < 4; ++seat)
            if (g.players[seat].location != 0) Send(seat, -1);
    } else if (g.remotePlayer >= 0 && g.remotePlayer <= 3) {
        Send(g.remotePlayer, g.remotePlayer);
    }
    std::memcpy(chat.outGoing, own, sizeof own);
    chat.justSentMessage = 1;
    if (gLxdPlaySound) gLxdPlaySound(18);
}
