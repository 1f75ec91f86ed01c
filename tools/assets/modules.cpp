// Adding a module: declare its build function in modules.h, give it a line
// here (before "verify"), and list the files it writes in asset_files of
// CMakeLists.txt so that the build step knows them.
#include <iterator>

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
            // Keep last: it reads back what the modules above wrote.
            {"verify", BuildVerify},
        };
        // The interface art, the fonts and the title pictures (uimodules.cpp),
        // before the read-back of the whole folder.
        const std::vector<AssetModule>& ui = InterfaceModules();
        m.insert(m.end() - 1, ui.begin(), ui.end());
        m.insert(m.end() - 1, AssetModule{"dialogs", BuildDialogs});             // dialogart.cpp
        m.insert(m.end() - 1, AssetModule{"simulate", BuildSimulateDialog});     // simart.cpp
        m.insert(m.end() - 1, AssetModule{"define-dialog", BuildDefineDialog});  // defineart.cpp
        m.insert(m.end() - 1, AssetModule{"hint", BuildHintDialog});             // guidesart.cpp
        m.insert(m.end() - 1, AssetModule{"wordlister", BuildWordListerDialog});
        const std::vector<AssetModule>& options = OptionDialogModules();  // optmodules.cpp
        m.insert(m.end() - 1, options.begin(), options.end());
        // The turn effects and the two animations of the opening and the credits.
        const AssetModule effects[] = {{"bingo", BuildBingo},
                                       {"pomtu", BuildPomtu},
                                       {"blowaway", BuildBlowAway},
                                       {"logo-animation", BuildLogoAnimation},
                                       {"credits", BuildCredits}};
        m.insert(m.end() - 1, std::begin(effects), std::end(effects));
        m.insert(m.end() - 1, AssetModule{"info", BuildInfoDialogs});  // infoart.cpp
        m.insert(m.end() - 1, AssetModule{"viewers", BuildViewers});   // viewerart.cpp
        m.insert(m.end() - 1, AssetModule{"chr", BuildChrFonts});      // chrfonts.cpp
        m.insert(m.end() - 1, AssetModule{"connection-dialogs", BuildConnectionDialogs});  // netart.cpp
        return m;
    }();
    return modules;
}

}  // namespace assets
