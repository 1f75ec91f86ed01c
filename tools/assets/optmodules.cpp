/*
 * Lists the option dialogs' builders by module name. The table is built on the first call and
 * lasts until the program ends, so callers may keep the reference.
 */
#include "assets.h"
#include "modules.h"

namespace assets {

const std::vector<AssetModule>& OptionDialogModules() {
    static const std::vector<AssetModule> modules = {
        {"graphics", BuildGraphicsDialog},  {"genpref", BuildPrefDialog},
        {"timers", BuildTimersDialog},      {"savegame", BuildSaveDialog},
        {"loadgame", BuildLoadDialog},      {"rackordr", BuildRackOrderDialog},
        {"challeng", BuildChallengeDialog}, {"music", BuildMusicDialog},
        {"sounds", BuildSoundsDialog},      {"mpopts", BuildMultiOptsDialog},
    };
    return modules;
}

}  // namespace assets
