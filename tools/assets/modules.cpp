#include "assets.h"
#include "modules.h"

namespace assets {

const std::vector<AssetModule>& AllModules() {
    static const std::vector<AssetModule> modules = {
        {"marker", BuildMarker},
        {"grid", BuildGridFile},
        {"boards", BuildBoards},
        {"brdtiles", BuildBoardTiles},
        {"fonts", BuildFonts},
        {"interface", BuildInterface},
        {"interface-check", CheckInterface},
        {"titles", BuildTitles},
    };
    return modules;
}

}  // namespace assets
