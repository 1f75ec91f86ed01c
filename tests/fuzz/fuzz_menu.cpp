// Fuzz target: "MENUENG.TXT" from outside. The text is parsed alone, then
// loaded as the start-up loads it over an interface set of the game's size;
// a bar it accepts is enabled, hit-tested over the bar and every menu, and
// drawn closed and open with each row lit, as the menu-bar mode draws it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzgame.h"
#include "lxdsrc/lxdmenu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        World().fake.files.Put("iface.spr", SolidSprites(176, 30, 12, 5, 3));
        return true;
    }();
    (void)once;
    ResetGame();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        MenuBar bar = {};
        ParseLxdMenu(text.data(), static_cast<int32_t>(text.size()), &bar);
    }

    // The interface images the bar's rows take their hit areas from.
    if (LoadADialog("iface.spr", 176, &gLexidome.iFaceSprites) != 1) std::abort();
    gLexidome.numIFaceSprites = 176;
    gLexidome.menuBarRect = {0, 0, 640, 22};
    World().fake.files.Put("MENUENG.TXT", text);
    if (LoadLxdMenu() != 1) return 0;
    const MenuBar& bar = gLexidome.menuBar;
    if (bar.numMenus < 5 || bar.numMenus > kMaxMenus) std::abort();
    EnableMenus();
    for (int16_t y = 0; y < 480; y += 6) {
        for (int16_t x = 0; x < 640; x += 10) {
            const Ppoint pt = {x, y};
            const int32_t m = GetMenuID(&pt);
            if (m < -1 || m >= bar.numMenus) std::abort();
            for (int32_t k = 0; k < bar.numMenus; ++k) {
                const int32_t row = GetItemID(k, &pt);
                if (row < -1 || row >= bar.menus[k].numItems) std::abort();
            }
        }
    }
    DrawLxdMenuBar(0, -1);
    for (int32_t m = 0; m < bar.numMenus; ++m) {
        DrawLxdMenuBar(1, m);
        Rect r;
        for (int32_t row = -1; row < bar.menus[m].numItems; ++row) DrawLxdMenu(m, &r, 1, row);
    }
    return 0;
}
