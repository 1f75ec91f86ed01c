// The menu file the tests start the game with.
#pragma once

#include <string>

// A menu file with the game's five menus, each with the rows its commands
// are bound to (the start-up refuses one without them); titles 50 pixels
// wide from x 10.
inline std::string StandardMenuText() {
    static const char* const kMenus[5][15] = {
        {"File", "&New", "&End", "&Load", "&Save", "&Join", "-", "Intermission", "-", "&Quit"},
        {"Play", "&Pass", "E&xchange", "Challenge", "Shu&ffle", "&Order", "-", "Pa&use", "-",
         "Si&mulate", "-", "Online", "-", "&Chat"},
        {"Options", "Music", "Soun&ds", "&Graphics", "Preferences", "-", "Timers", "RackOrder",
         "Challenges", "-", "Modem", "Network", "Internet", "-", "Multipla&yer"},
        {"Guides", "&WordLister", "&Hint", "-", "&TilesLeft", "&Recap", "-", "Def&ine", "DefineLast",
         "-", "TileInfo", "Premiums", "HighScores"},
        {"Help", "M&anual", "-", "Credits", "-", "About"},
    };
    static const int kRows[5] = {9, 13, 14, 12, 5};
    std::string text = "5\n";
    for (int m = 0; m < 5; ++m) {
        text += std::string(kMenus[m][0]) + " " + std::to_string(10 + 60 * m) + " 3 " +
                std::to_string(60 + 60 * m) + " 19\n" + std::to_string(kRows[m]) + "\n";
        for (int j = 1; j <= kRows[m]; ++j) text += std::string(kMenus[m][j]) + "\n";
    }
    return text;
}
