// Adding a module: declare its build function in modules.h, give it a line
// here (before "verify"), and list the files it writes in asset_files of
// CMakeLists.txt so that the build step knows them.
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
        // Keep last: it reads back what the modules above wrote.
        {"verify", BuildVerify},
    };
    return modules;
}

}  // namespace assets
