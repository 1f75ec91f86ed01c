#include "assets.h"
#include "modules.h"

namespace assets {

const std::vector<AssetModule>& AllModules() {
    static const std::vector<AssetModule> modules = {
        {"marker", BuildMarker},
        {"grid", BuildGridFile},
    };
    return modules;
}

}  // namespace assets
