/*
 * Gives the interface build steps as one fixed table of names paired with the functions that carry
 * them out.
 */
#include "assets.h"
#include "modules.h"

namespace assets {

const std::vector<AssetModule>& InterfaceModules() {
    static const std::vector<AssetModule> modules = {
        {"fonts", BuildFonts},
        {"interface", BuildInterface},
        {"interface-check", CheckInterface},
        {"titles", BuildTitles},
        {"title-animations", BuildTitleAnimations},
    };
    return modules;
}

}  // namespace assets
