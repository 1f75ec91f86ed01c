// Connects the text boxes, dialogs and menus with the game's other modules.
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhint.h"
#include "lxdsrc/lxdhost.h"
#include "lxdsrc/lxdkeyspr.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdngd.h"
#include "lxdsrc/lxdpick.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdwld.h"
#include "lxdsrc/lxdzbuf.h"

namespace {

// The chat box's two text boxes over its lines, from the interface images.
void InitChatTextBoxes() {
    LxdChatBox& chat = gLexidome.chatBox;
    CoreSprite** s = gLexidome.iFaceSprites;
    // Index 24 is the highest used, so 25 images are needed; with fewer, both text boxes stay
    // uninitialised.
    if (s == nullptr || gLexidome.numIFaceSprites < 25) return;
    chat.inRect = LxdSpriteRect(s[24]);
    // Narrows the sprite's rectangle by one pixel on the left and two on the right: x 100 and
    // width 50 give 101..148 instead of 100..150. The outgoing box below is treated alike.
    chat.inRect.left = static_cast<int16_t>(chat.inRect.left + 1);
    chat.inRect.right = static_cast<int16_t>(s[24]->x() + s[24]->width() - 2);
    chat.outRect = LxdSpriteRect(s[23]);
    chat.outRect.left = static_cast<int16_t>(chat.outRect.left + 1);
    chat.outRect.right = static_cast<int16_t>(s[23]->x() + s[23]->width() - 2);
    TBox_Init(&chat.inText, chat.inComming, &chat.inRect, 63, 0, 3, gLexidome.text3Entry12, s[20],
              s[20]->x(), s[20]->y());
    TBox_Init(&chat.outText, chat.outGoing, &chat.outRect, 63, 0, 3, gLexidome.text3Entry12, s[17],
              s[17]->x(), s[17]->y());
}

}  // namespace

// Hooks in the first three tables are overwritten on every call, while those in gLxdGameHooks are
// filled only where still null. Call it before any text box, dialog or menu is used.
void LxdInstallInterfaceHooks() {
    LxdUiHooks& u = gLxdUi;
    u.FontHeight = FontHeight;
    u.FontStringNWidth = FontStringNWidth;
    u.DrawFontStringN = DrawFontStringN;
    u.MenuStringSize = MenuStringSize;
    u.DoLxdIdleStuff = DoLxdIdleStuff;
    u.CheckLxdSpecialKey = [] { CheckLxdSpecialKey(); };
    u.DoLxdDelay = DoLxdDelay;
    u.OpenLxdFile = OpenLxdFile;
    u.OpenLxdSprFile = OpenLxdSprFile;
    u.LxdError_Fatal = LxdError_Fatal;
    u.BlitToDisplay = BlitToDisplay;
    u.RefreshLexidomeBoard = RefreshLexidomeBoard;
    u.RedrawLexidomeBoard = RedrawLexidomeBoard;
    u.DrawVertLine = DrawVertLine;
    u.DrawKeySprite = DrawKeySprite;
    u.EraseKeySprite = EraseKeySprite;
    u.ClearDisplayKeySprite = ClearDisplayKeySprite;
    u.SetKeySprite = SetKeySprite;
    u.DrawLxdMessage = DrawLxdMessage;
    u.ClearLxdMessage = ClearLxdMessage;
    u.DrawPlayerRack = DrawPlayerRack;
    u.DrawPlayerBox = DrawPlayerBox;
    u.DrawChatBox = DrawChatBox;
    u.GetShowingPlayer = GetShowingPlayer;
    u.UpdatePlayerTime = UpdatePlayerTime;
    u.FinishPlayerTurn = FinishPlayerTurn;
    u.SwitchPlayers = SwitchPlayers;
    u.FinishNetTurn = FinishNetTurn;
    u.LGL_ExchangeTiles = LGL_ExchangeTiles;
    gLxdMenuServices.DrawPlayerBoxes = DrawPlayerBoxes;
    // gLxdGameHooks is looked up when the tune is to stop, not here, so a music hook set later
    // still works and an unset one does nothing. The sound wrapper below does the same.
    gLxdMenuServices.StopLxdTune = [] {
        if (gLxdGameHooks.StopLxdMusic) gLxdGameHooks.StopLxdMusic();
    };
    gLxdMenuServices.StopLxdSound = [] {
        if (gLxdGameHooks.StopLxdSound) gLxdGameHooks.StopLxdSound();
    };
    gLxdMenuServices.DrawNoButtons = DrawNoButtons;
    gLxdMenuServices.DoWordListerDialog = [] { DoWordListerDialog(); };
    gLxdMenuServices.DoHintDialog = [](int32_t showWords) { DoHintDialog(showWords); };

    // AttemptPlay shows its pictures for badly placed tiles through this hook.
    gLxdPlayHooks.DoGeneralDialog = DoGeneralDialog;
    gLxdPlayHooks.DoBlankDialog = DoBlankDialog;

    // A hook set already (a test's script) is left in place.
    LxdGameHooks& g = gLxdGameHooks;
    // Takes the hook by reference, so the assignment reaches the table itself.
    auto fill = [](auto& hook, auto fn) {
        if (hook == nullptr) hook = fn;
    };
    fill(g.LoadLxdMenu, LoadLxdMenu);
    fill(g.InitLxdDialogs, InitLxdDialogs);
    fill(g.InitChatTextBoxes, InitChatTextBoxes);
    fill(g.TBox_ActiveCheck, TBox_ActiveCheck);
    fill(g.TBox_KeyCheck, TBox_KeyCheck);
    // The plus sign turns the lambda into a plain function pointer. The box is drawn inactive
    // first, while it is still the active one, and then released.
    fill(g.TBox_Deactivate, +[] {
        TBox_ActiveDraw(0, 1);
        TBox_ActiveSet(nullptr);
    });
    // Zero releases whichever text box is active, not just the chat line.
    fill(g.ActivateChatOutText,
         +[](int32_t active) { TBox_ActiveSet(active != 0 ? &gLexidome.chatBox.outText : nullptr); });
    fill(g.ChatOutTextActive,
         +[]() -> int32_t { return TBox_ActiveGet() == &gLexidome.chatBox.outText ? 1 : 0; });
    // Emptying the buffer alone would not tell the text box; TBox_TextSet hands it the now empty
    // text.
    fill(g.ResetChatOutText, +[] {
        gLexidome.chatBox.outGoing[0] = '\0';
        TBox_TextSet(&gLexidome.chatBox.outText, gLexidome.chatBox.outGoing, 1);
    });
    fill(g.CheckLxdMenuKey, CheckLxdMenuKey);
    fill(g.LGL_MenuBar, LGL_MenuBar);
    fill(g.HandleNewGame, HandleNewGame);
    fill(g.HandleButton,
         +[](CoreSprite* out, CoreSprite* in, Rect* r) { return HandleButton(out, in, r); });
}
