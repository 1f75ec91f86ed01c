// Connects the text boxes, dialogs and menus with the game's other modules.
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdui.h"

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
    // The play screen's drawing installs itself into the loops' hooks; these
    // look there at every call.
    u.DrawLxdMessage = [](const char* message, int32_t show) {
        if (gLxdGameHooks.DrawLxdMessage) gLxdGameHooks.DrawLxdMessage(message, show);
    };
    u.DrawPlayerRack = [](int32_t seat, int32_t show) {
        if (gLxdGameHooks.DrawPlayerRack) gLxdGameHooks.DrawPlayerRack(seat, show);
    };
    u.DrawPlayerBox = [](int32_t seat, int32_t show, int32_t) {
        if (gLxdGameHooks.DrawPlayerBox) gLxdGameHooks.DrawPlayerBox(seat, show);
    };

    // A hook set already (a test's script) is left in place.
    LxdGameHooks& g = gLxdGameHooks;
    auto fill = [](auto& hook, auto fn) {
        if (hook == nullptr) hook = fn;
    };
    fill(g.LoadLxdMenu, LoadLxdMenu);
    fill(g.InitLxdDialogs, InitLxdDialogs);
    fill(g.TBox_ActiveCheck, TBox_ActiveCheck);
    fill(g.TBox_Deactivate, +[] {
        TBox_ActiveDraw(0, 1);
        TBox_ActiveSet(nullptr);
    });
    fill(g.CheckLxdMenuKey, CheckLxdMenuKey);
    fill(g.LGL_MenuBar, LGL_MenuBar);
    fill(g.HandleButton,
         +[](CoreSprite* out, CoreSprite* in, Rect* r) { return HandleButton(out, in, r); });
}
