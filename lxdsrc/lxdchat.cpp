// The network chat box: one incoming and one outgoing line, Send and Close
// buttons, Alt+C and the grave accent to show it, Enter to send.
#include <cstdio>
#include <cstring>

#include "core/core.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/public.h"

namespace {

// The longest line without its closing zero; copies of a full line therefore move kChatTextMax + 1
// bytes.
constexpr int32_t kChatTextMax = 63;

void Activate(int32_t active) { gLxdGameHooks.ActivateChatOutText(active); }

void ShowBox() {
    gLexidome.chatBox.showing = 1;
    LxdKeyCursorOff();
    Activate(1);
    DrawChatBox(1);
}

void HideBox() {
    gLexidome.chatBox.showing = 0;
    Activate(0);
    RefreshLexidomeBoard(&gLexidome.chatBox.frameRect, 1);
}

// False while the interface sprites are missing, since both pictures are looked up by index.
bool Released(int32_t up, int32_t down, Rect* r) {
    CoreSprite** s = gLexidome.iFaceSprites;
    return s && gLxdGameHooks.HandleButton(s[up], s[down], r);
}

// The function pointer may be unset, in which case nothing is sent.
void Send(int32_t seat, int32_t player) {
    if (gLxdNetGame.LLOut_SendChatMessage) gLxdNetGame.LLOut_SendChatMessage(seat, player, 1);
}

}  // namespace

void InitChatTextBoxes() {
    LxdChatBox& chat = gLexidome.chatBox;
    CoreSprite** s = gLexidome.iFaceSprites;
    // Sprite 24 is the highest index used below, so at least 25 must be loaded; otherwise both
    // text boxes stay as they were.
    if (s == nullptr || gLexidome.numIFaceSprites < 25) return;
    chat.inRect = LxdSpriteRect(s[24]);
    chat.inRect.left = static_cast<int16_t>(chat.inRect.left + 1);
    // For a sprite at x 100 and 200 wide the right edge becomes 298, which keeps the text inside
    // the picture.
    chat.inRect.right = static_cast<int16_t>(s[24]->x() + s[24]->width() - 2);
    chat.outRect = LxdSpriteRect(s[23]);
    chat.outRect.left = static_cast<int16_t>(chat.outRect.left + 1);
    chat.outRect.right = static_cast<int16_t>(s[23]->x() + s[23]->width() - 2);
    TBox_Init(&chat.inText, chat.inComming, &chat.inRect, 63, 0, 3, gLexidome.text3Entry12, s[20],
              s[20]->x(), s[20]->y());
    TBox_Init(&chat.outText, chat.outGoing, &chat.outRect, 63, 0, 3, gLexidome.text3Entry12, s[17],
              s[17]->x(), s[17]->y());
}

// 0 passes null, which leaves no text box active, whichever one was active before.
void ActivateChatOutText(int32_t active) {
    TBox_ActiveSet(active != 0 ? &gLexidome.chatBox.outText : nullptr);
}

int32_t ChatOutTextActive() { return TBox_ActiveGet() == &gLexidome.chatBox.outText ? 1 : 0; }

void ResetChatOutText() {
    gLexidome.chatBox.outGoing[0] = '\0';
    TBox_TextSet(&gLexidome.chatBox.outText, gLexidome.chatBox.outGoing, 1);
}

// Returns 1 when the click belongs to the chat box, even if the button press came to nothing, so
// the caller can tell it from a click elsewhere.
int32_t CheckChatMouse(Ppoint mousePos) {
    LxdChatBox& chat = gLexidome.chatBox;
    if (!gLexidome.hasConnections || !chat.showing) return 0;
    if (PointInRect(&mousePos, &chat.outRect)) {
        LxdKeyCursorOff();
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
    // Only this local copy is lower-cased for the comparisons; gKeyPressed keeps the case that was
    // typed.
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
            // With the box already showing, the key only switches typing in it on or off.
            Activate(!gLxdGameHooks.ChatOutTextActive());
        }
        return;
    }
    // A sent line stays visible until the next key that gets this far, and is cleared before that
    // key is handled. A second Enter thus finds an empty line and sends nothing.
    if (chat.justSentMessage) {
        chat.outGoing[0] = 0;
        chat.justSentMessage = 0;
        ResetChatOutText();
    }
    if (key == 13) {
        SendChatMessage();
        return;
    }
    gLxdGameHooks.TBox_KeyCheck();
    // The key was nonzero on entry, so a 0 here means the text box check has used it up and the
    // line needs redrawing.
    if (!gKeyPressed) DrawChatBox(1);
}

// Sends the outgoing line. The line buffer itself carries the message, so the typed text is saved
// first and put back after sending.
void SendChatMessage() {
    LexidomeGlobals& g = gLexidome;
    LxdChatBox& chat = g.chatBox;
    if (!g.hasConnections || chat.outGoing[0] == 0) return;
    char own[sizeof chat.outGoing];
    std::memcpy(own, chat.outGoing, sizeof own);
    if (g.numPlayers > 2) {
        const int32_t show = gLxdGameHooks.GetShowingPlayer();
        if (show >= 0 && show <= 3) {
            char line[2 * sizeof chat.outGoing];
            std::snprintf(line, sizeof line, "%s: %s", g.players[show].name, own);
            // The name counts towards the limit: "Ann: " takes 5 characters and leaves 58 for the
            // text.
            line[kChatTextMax] = 0;
            std::memcpy(chat.outGoing, line, kChatTextMax + 1);
        }
    }
    // The host sends to each seat whose location is not 0, while any other machine sends once, to
    // remotePlayer.
    if (g.isHost) {
        for (int32_t seat = 0; seat < g.numPlayers && seat < 4; ++seat)
            if (g.players[seat].location != 0) Send(seat, -1);
    } else if (g.remotePlayer >= 0 && g.remotePlayer <= 3) {
        Send(g.remotePlayer, g.remotePlayer);
    }
    std::memcpy(chat.outGoing, own, sizeof own);
    chat.justSentMessage = 1;
    LxdSound(kSoundMessageOut);
}
