// The menu bar at the top of the game area: five pull-down menus drawn from
// the interface sprites, their structure read from "MENUENG.TXT", Alt-letter
// shortcuts; and the menu commands with the table of when each is enabled.
#pragma once

#include <cstdint>

#include "core/coredefs.h"

constexpr int32_t kMaxMenus = 6;
// Only five menus have images among the interface sprites.
constexpr int32_t kMenusWithImages = 5;
constexpr int32_t kMaxMenuItems = 64;
constexpr int32_t kMenuNameSize = 24;

struct Menu {
    int32_t numItems;   // separators included
    int32_t itemStart;  // index of its first item in MenuBar::items
    int32_t textSize;
    Rect bounds;  // its title on the bar
    char name[kMenuNameSize];
};

struct MenuItem {
    int32_t textSize;
    int32_t enabled;
    Rect bounds;        // text layout: menu left + 15, top + 32 + 12 * row, 80 by 12
    Rect spriteBounds;  // hit area (the lit sprite's rectangle); empty for a separator
    char shortCut;      // lower-case Alt letter, '*' for none
    char name[kMenuNameSize];
};

struct MenuBar {
    int32_t numMenus;
    int32_t showMenu;  // the loops open the bar only while this is set
    int32_t useSpriteMenus;
    Menu menus[kMaxMenus];
    MenuItem items[kMaxMenuItems];
};

// Interface sprites of the bar.
constexpr int32_t kMenuBarSprite = 54;
constexpr int32_t kMenuPanelSprite = 55;
constexpr int32_t kMenuTitleLitSprite = 60;
constexpr int32_t kMenuDimOffset = 53;
int32_t MenuItemSpriteBase(int32_t menuID);

// Parses the menu file's text (size bytes) into bar; 1 on success, 0 for a
// file that does not fit the record or is not well formed.
int32_t ParseLxdMenu(const char* data, int32_t size, MenuBar* bar);
int32_t LoadLxdMenu();
void LGL_MenuBar();
int32_t HandleLxdMenu(int32_t* menuID, Rect* menuRect, int32_t* menuItem);
int32_t GetMenuID(const Ppoint* mousePos);
int32_t GetItemID(int32_t menuID, const Ppoint* mousePos);
void DrawLxdMenuBar(int32_t show, int32_t hiliteMenu);
void DrawLxdMenu(int32_t menuID, Rect* menuRect, int32_t show, int32_t hiliteItem);
void CheckLxdMenuKey();

// Menu commands.
// 1 when every row a command is bound to is in the bar and is an item, not
// a separator: a menu short of rows would move the later commands (and
// their Alt letters) onto other rows.
int32_t LxdMenuBarHoldsCommandRows(const MenuBar* bar);
void EnableMenus();
void DoLxdMenuItem(int32_t menuID, int32_t menuItem);

void Menu_FileNew();
void Menu_FileEnd();
void Menu_FileLoad();
void Menu_FileSave();
void Menu_FileJoin();
void Menu_FileIntermission();
void Menu_FileQuit();
// What Quit does once confirmed: the main loop ends and the other seats of a
// network game are told this seat leaves.
void QuitLxdGame();
void Menu_PlayPass();
void Menu_PlayExchange();
void Menu_PlayShuffle();
void Menu_PlayOrderRack();
void Menu_PlayPauseGame();
void Menu_PlaySimulate();
void Menu_PlayOnline();
void Menu_PlayChat();
void Menu_GuidesShowTileInfo();
void Menu_GuidesPremiumSquares();
void Menu_OptionsMusic();
void Menu_OptionsSound();
void Menu_OptionsGraphics();
void Menu_OptionsGeneralPref();
void Menu_OptionsTimers();
void Menu_OptionsRackOrder();
void Menu_OptionsChallengeSettings();
void Menu_OptionsConfigModem();
void Menu_OptionsConfigNetwork();
void Menu_OptionsConfigInternet();
void Menu_OptionsMultiPlayer();
void Menu_GuidesWordLister();
void Menu_GuidesHint();
void Menu_GuidesTilesRemaining();
void Menu_GuidesGameRecap();
void Menu_GuidesDefinitions();
void Menu_GuidesDefineLast();
void Menu_GuidesHighScores();
void Menu_HelpManual();
void Menu_HelpCredits();
void Menu_HelpAbout();
