// The menu bar: the table of menus and rows that both "MENUENG.TXT" and the
// interface images of the bar (bar, panels, lit titles, lit and dimmed rows)
// are made from, so rectangles and rows always agree.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace assets {

struct MenuRow {
    const char* word;   // the row's name in the menu file, "&" before its Alt letter
    const char* label;  // what the row shows ("" for a separator)
};

struct MenuTable {
    const char* word;   // the title in the menu file
    const char* label;  // the title as shown
    std::vector<MenuRow> rows;
};

// File, Play, Options, Guides, Help.
const std::vector<MenuTable>& MenuTables();

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

// Where everything of the bar lies on the screen.
struct MenuLayout {
    Box bar;
    std::vector<Box> titles;             // per menu
    std::vector<Box> panels;             // per menu, as stored (drawn 2 lower)
    std::vector<std::vector<Box>> rows;  // per menu and row, as stored
};
const MenuLayout& GetMenuLayout();

// The first interface image of each menu's lit rows.
int MenuRowBase(int menu);

// The text of "MENUENG.TXT".
std::string MenuFileText();

// Interface images 54 to 170, in order.
std::vector<IndexImage> RenderMenuImages();

// The 186 images of "MENUFONT.SPR": codes 33 to 125 plain, then highlighted.
std::vector<IndexImage> RenderMenuFont();

}  // namespace assets
