#include "assets.h"
#include "modules.h"

namespace assets {

const std::vector<AssetModule>& AllModules() {
    static const std::vector<AssetModule> modules = [] {
        std::vector<AssetModule> m = {
        {"marker", BuildMarker},
        {"grid", BuildGridFile},
        {"boards", BuildBoards},
        {"brdtiles", BuildBoardTiles},
        {"rack", BuildRackTiles},
        {"nova", BuildNovas},
        {"curtiles", BuildCursorTiles},
        {"hilite", BuildHilites},
        {"flash", BuildFlashes},
    };
        // The interface art, the fonts and the title pictures (uimodules.cpp).
        const std::vector<AssetModule>& ui = InterfaceModules();
        m.insert(m.end(), ui.begin(), ui.end());
        m.push_back({"dialogs", BuildDialogs});  // dialogart.cpp
        return m;
    }();
    return modules;
}

}  // namespace assets
