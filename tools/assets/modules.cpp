#include "assets.h"
#include "modules.h"

namespace assets {

const std::vector<AssetModule>& AllModules() {
    static const std::vector<AssetModule> modules = {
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
    return modules;
}

}  // namespace assets
