/*
 * Turns a text description of the menus into gLexidome.menuBar, draws the bar and its panels from
 * the interface sprites, and runs the loops that track the pointer. LoadLxdMenu must succeed
 * first, since drawing, hit tests and shortcuts read the menu record it fills. LGL_MenuBar runs
 * while the game mode is kModeMenuBar and hands an opened menu to HandleLxdMenu, whose result says
 * where the closing press fell: 0 on the bar, 1 in the panel, 2 elsewhere. Drawing goes into the
 * work buffer and reaches the window only through BlitToDisplay. CheckLxdMenuKey reaches the same
 * commands from the keyboard without opening the bar.
 */
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdkeyspr.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"

// Gives the sprite index of a menu's first lit item; row j is at base + j and its dim image
// kMenuDimOffset later. Menu 2, row 3 is therefore lit by sprite 90 and dimmed by 143. Any number
// outside 0 to 3 gets the last menu's base.
int32_t MenuItemSpriteBase(int32_t menuID) {
    static const int32_t kBase[] = {65, 74, 87, 101};
    return menuID >= 0 && menuID < 4 ? kBase[menuID] : 113;
}

namespace {

// Gives null for an index outside the table or before the table exists, so a missing image is
// skipped when drawing.
CoreSprite* IFace(int32_t index) {
    if (gLexidome.iFaceSprites == nullptr || index < 0 || index >= gLexidome.numIFaceSprites)
        return nullptr;
    return gLexidome.iFaceSprites[index];
}

// A sprite carries its own screen position; dy only shifts it down for this one draw.
void DrawIFace(int32_t index, int32_t dy) {
    CoreSprite* s = IFace(index);
    if (s != nullptr) SpriteDrawXY(&work, s, s->x(), s->y() + dy);
}

// Reads lines of the menu file one at a time, never past its end.
class LineReader {
public:
    LineReader(const char* data, int32_t size) : p_(data), end_(data + size) {}
    // The next line (without its line feed) into line; false at the end or
    // for a line too long for the buffer.
    bool Next(char* line, size_t capacity) {
        if (p_ >= end_) return false;
        // The data has no terminator, so the search is bounded by the bytes left. A last line
        // without a line feed still counts as a line.
        const char* lf = static_cast<const char*>(std::memchr(p_, '\n', static_cast<size_t>(end_ - p_)));
        const char* stop = lf != nullptr ? lf : end_;
        size_t n = static_cast<size_t>(stop - p_);
        // One byte is kept for the terminator: a 256-byte buffer takes lines of up to 255
        // characters. On failure the position stays put, so later calls with that buffer fail too.
        if (n >= capacity) return false;
        std::memcpy(line, p_, n);
        line[n] = '\0';
        p_ = lf != nullptr ? lf + 1 : end_;
        return true;
    }

private:
    const char* p_;
    const char* end_;
};

// The first word of a line, at most 23 characters.
bool FirstWord(const char* line, char* word) {
    // Reading one character more than a name may hold lets the length test reject a long word
    // instead of cutting it silently. The caller's word must have kMenuNameSize bytes.
    char buf[kMenuNameSize + 1];
    if (std::sscanf(line, "%24s", buf) != 1) return false;
    if (std::strlen(buf) >= static_cast<size_t>(kMenuNameSize)) return false;
    std::strcpy(word, buf);
    return true;
}

// Uses up a whole line for one number and leaves value unchanged on failure.
bool ReadCount(LineReader& in, int32_t* value) {
    char line[256];
    short v = 0;
    if (!in.Next(line, sizeof(line)) || std::sscanf(line, "%hd", &v) != 1) return false;
    *value = v;
    return true;
}

int32_t MenuTextSize(const char* s) { return MenuStringSize(s); }

}  // namespace

// The text holds the number of menus, then for each menu a line with its title and four bounds, a
// line with its item count, and one line per item. Fields are written as they are read, so after a
// 0 the bar may be partly filled.
int32_t ParseLxdMenu(const char* data, int32_t size, MenuBar* bar) {
    LineReader in(data, size);
    int32_t numMenus = 0;
    if (!ReadCount(in, &numMenus) || numMenus < 1 || numMenus > kMaxMenus) return 0;
    bar->numMenus = numMenus;
    int32_t itemStart = 0;
    for (int32_t m = 0; m < numMenus; ++m) {
        Menu& menu = bar->menus[m];
        char line[256];
        if (!in.Next(line, sizeof(line)) || !FirstWord(line, menu.name)) return 0;
        // The bounds are read from the first space on, which steps over the title even if it
        // contains digits.
        const char* blank = std::strchr(line, ' ');
        short l = 0, t = 0, r = 0, b = 0;
        if (blank == nullptr || std::sscanf(blank + 1, "%hd %hd %hd %hd", &l, &t, &r, &b) != 4) return 0;
        menu.bounds = {l, t, r, b};
        menu.textSize = MenuTextSize(menu.name);
        int32_t numItems = 0;
        // Checked before any item is written, because all menus share one array of items. Menus
        // with 5 and 8 items start at 0 and 5, and the next one at 13.
        if (!ReadCount(in, &numItems) || numItems < 0 || itemStart + numItems > kMaxMenuItems) return 0;
        menu.numItems = numItems;
        menu.itemStart = itemStart;
        for (int32_t j = 0; j < numItems; ++j) {
            MenuItem& item = bar->items[itemStart + j];
            char word[kMenuNameSize];
            if (!in.Next(line, sizeof(line)) || !FirstWord(line, word)) return 0;
            item.bounds = {static_cast<int16_t>(l + 15), static_cast<int16_t>(t + 32 + 12 * j),
                           static_cast<int16_t>(l + 15 + 80),
                           static_cast<int16_t>(t + 32 + 12 * j + 12)};
            item.spriteBounds = {0, 0, 0, 0};
            // The hit area comes from the lit sprite, so the interface sprites have to be loaded
            // before the menu is parsed.
            if (word[0] != '-') item.spriteBounds = LxdSpriteRect(IFace(MenuItemSpriteBase(m) + j));
            item.shortCut = '*';
            char* amp = std::strchr(word, '&');
            if (amp != nullptr) {
                // The letter after the ampersand becomes the shortcut: "E&xit" gives 'x'. An
                // ampersand at the end of the word gives none.
                if (amp[1] != '\0')
                    item.shortCut = static_cast<char>(std::tolower(static_cast<unsigned char>(amp[1])));
                // Moving strlen(amp) bytes takes the terminator along: for "&New" four bytes move,
                // leaving "New".
                std::memmove(amp, amp + 1, std::strlen(amp));
            }
            std::strcpy(item.name, word);
            item.textSize = MenuTextSize(item.name);
            // Items start disabled; EnableMenus has to run before the flags mean anything.
            item.enabled = 0;
        }
        itemStart += numItems;
    }
    return 1;
}

int32_t LoadLxdMenu() {
    MenuBar& bar = gLexidome.menuBar;
    bar.showMenu = 1;
    bar.useSpriteMenus = 1;
    int32_t handle = 0;
    int32_t result = 0;
    result = OpenLxdFile("MENUENG.TXT", &handle, 1, 0);
    if (result != 1) return result;
    int32_t size = 0;
    result = GetCoreFileSize(handle, &size);
    // The file is read whole into the scratch memory, with room left over.
    constexpr int32_t kScratch = 640 * 480;
    // The size must stay below 307200 bytes, and the scratch memory must exist before anything is
    // read into it.
    if (result == 1 && (size <= 0 || size >= kScratch || gGeneralArea == nullptr)) result = 0;
    if (result == 1) {
        int32_t amount = size;
        result = ReadFromCoreFile(handle, reinterpret_cast<char*>(gGeneralArea), &amount);
        // The read reports the amount it got through the same variable; a short read counts as
        // failure.
        if (result == 1 && amount != size) result = 0;
    }
    if (result == 1) result = ParseLxdMenu(reinterpret_cast<const char*>(gGeneralArea), size, &bar);
    if (result == 1) result = LxdMenuBarHoldsCommandRows(&bar);
    // Reached on success and failure alike once the file is open, so the handle is released either
    // way.
    CloseCoreFile(handle);
    return result;
}

// Gives -1 when the pointer is on no title, even if it is elsewhere on the bar.
int32_t GetMenuID(const Ppoint* mousePos) {
    const MenuBar& bar = gLexidome.menuBar;
    for (int32_t m = 0; m < bar.numMenus; ++m)
        if (PointInRect(mousePos, &bar.menus[m].bounds) != 0) return m;
    return -1;
}

// The result is a row within the menu, not an index into the shared items. Disabled rows are
// reported too, so the caller must test enabled.
int32_t GetItemID(int32_t menuID, const Ppoint* mousePos) {
    const MenuBar& bar = gLexidome.menuBar;
    if (menuID < 0 || menuID >= bar.numMenus) return -1;
    const Menu& menu = bar.menus[menuID];
    for (int32_t j = 0; j < menu.numItems; ++j)
        if (PointInRect(mousePos, &bar.items[menu.itemStart + j].spriteBounds) != 0) return j;
    return -1;
}

// The plain bar goes down first and so covers a title lit earlier. With show 0 only the work
// buffer changes.
void DrawLxdMenuBar(int32_t show, int32_t hiliteMenu) {
    DrawIFace(kMenuBarSprite, 0);
    if (hiliteMenu >= 0) DrawIFace(kMenuTitleLitSprite + hiliteMenu, 0);
    if (show != 0) {
        const Rect& r = gLexidome.menuBarRect;
        BlitToDisplay(&work, &r, r.left, r.top);
    }
}

// Sets menuRect to the panel's place, or leaves it as it was when the panel has no sprite. The
// panel and its item images are drawn 2 pixels lower than their sprites say, and menuRect follows.
void DrawLxdMenu(int32_t menuID, Rect* menuRect, int32_t show, int32_t hiliteItem) {
    const MenuBar& bar = gLexidome.menuBar;
    if (menuID < 0 || menuID >= bar.numMenus) return;
    CoreSprite* panel = IFace(kMenuPanelSprite + menuID);
    if (panel != nullptr) {
        *menuRect = LxdSpriteRect(panel);
        menuRect->top = static_cast<int16_t>(menuRect->top + 2);
        menuRect->bottom = static_cast<int16_t>(menuRect->bottom + 2);
        DrawIFace(kMenuPanelSprite + menuID, 2);
    }
    const Menu& menu = bar.menus[menuID];
    int32_t base = MenuItemSpriteBase(menuID);
    for (int32_t j = 0; j < menu.numItems; ++j) {
        const MenuItem& item = bar.items[menu.itemStart + j];
        if (item.enabled == 0 && item.name[0] != '-') DrawIFace(base + kMenuDimOffset + j, 2);
    }
    if (hiliteItem >= 0 && hiliteItem < menu.numItems) {
        const MenuItem& item = bar.items[menu.itemStart + hiliteItem];
        if (item.name[0] != '-' && item.enabled != 0) DrawIFace(base + hiliteItem, 2);
    }
    if (show != 0) BlitToDisplay(&work, menuRect, menuRect->left, menuRect->top);
}

namespace {

void SetModeUnlessQuit(int32_t mode) {
    if (gLexidome.gameMode != kModeQuit) gLexidome.gameMode = mode;
}

void DropKey() {
    gKeyPressed = 0;
    gKeyModifier = 0;
}

// Copies r to the window with the keyboard cursor drawn in for the copy.
void ShowWithKeySprite(const Rect* r) {
    // The order matters: the cursor is in the work buffer only during the copy, so later drawing
    // does not find it there.
    DrawKeySprite(0);
    BlitToDisplay(&work, r, r->left, r->top);
    EraseKeySprite(0);
}

// Clears old input before the event loop, so a press seen afterwards belongs to this pass. True
// means the caller must put the bar and menu back over what was drawn and copy the game area
// again.
bool IdleStepDrew() {
    gKeyPressed = 0;
    mouse.pressed = 0;
    DoEventLoop();
    CheckLxdSpecialKey();
    int32_t drew = LxdIdleStep();
    return drew != 0 || gLexidome.didUpdatePlayerBox != 0;
}

}  // namespace

// Loops until a mouse press and returns where it fell. Sliding along the bar changes menuID, so
// the caller must use the value left there, not the one it passed.
int32_t HandleLxdMenu(int32_t* menuID, Rect* menuRect, int32_t* menuItem) {
    // Differs from the menu passed in, so a first pass with the pointer on its title draws it.
    int32_t previousMenu = *menuID + 1;
    // No lit item can equal this, so the first pass always draws the menu and
    // sets menuRect, even with the pointer already over the first item.
    int32_t previousItem = -2;
    int32_t litItem = -1;
    int32_t result = 2;
    mouse.pressed = 0;
    for (;;) {
        if (IdleStepDrew()) {
            DrawLxdMenuBar(0, *menuID);
            DrawLxdMenu(*menuID, menuRect, 0, litItem);
            BlitToDisplay(&work, &gLexidome.gameRect, 0, 0);
        }
        DropKey();
        int32_t pressed = mouse.pressed;
        Ppoint pt;
        GetMouseLocation(&pt);
        bool inMenu = PointInRect(&pt, menuRect) != 0;
        bool inBar = PointInRect(&pt, &gLexidome.menuBarRect) != 0;
        if (*menuID != -1) {
            // Stands only for a pointer inside the panel; the tests below change it to 0 on the
            // bar and 2 outside both.
            result = 1;
            litItem = GetItemID(*menuID, &pt);
            *menuItem = litItem;
            if (litItem != previousItem) {
                DrawLxdMenu(*menuID, menuRect, 1, litItem);
                previousItem = litItem;
            }
        }
        if (inBar) {
            // On the bar menuItem receives a menu number instead of a row, so it is usable as a
            // row only with result 1.
            result = 0;
            *menuID = GetMenuID(&pt);
            *menuItem = *menuID;
            if (*menuID != previousMenu) {
                LxdRefreshBoard(menuRect, 0);
                if (*menuID != -1) {
                    previousItem = 0;
                    litItem = -1;
                    previousMenu = *menuID;
                    DrawLxdMenuBar(1, *menuID);
                    // Kept because the next draw overwrites menuRect. Copying the union of both
                    // places removes the old panel and shows the new one in a single step.
                    Rect oldRect = *menuRect;
                    DrawLxdMenu(*menuID, menuRect, 0, -1);
                    Rect both;
                    UnionCoreRect(&oldRect, menuRect, &both);
                    ShowWithKeySprite(&both);
                } else {
                    DrawLxdMenuBar(0, -1);
                    *menuID = previousMenu;
                }
            }
        } else if (!inMenu) {
            result = 2;
        }
        if (pressed != 0) return result;
    }
}

void LGL_MenuBar() {
    if (gSuspended != 0) {
        SetModeUnlessQuit(kModePlaying);
        return;
    }
    // Held at 0 while the bar is up, and given back during a command and on leaving.
    int32_t savedShow = gLexidome.showUpdatePlayerBox;
    gLexidome.showUpdatePlayerBox = 0;
    EnableMenus();
    int32_t menuID = -1;
    int32_t menuActive = 0;
    int32_t litTitle = -1;
    // GetMenuID never returns -2, so the first pass always draws the bar.
    int32_t lastLit = -2;
    bool restored = false;
    Rect menuRect = {0, 0, 0, 0};
    do {
        if (IdleStepDrew()) {
            DrawLxdMenuBar(0, litTitle);
            BlitToDisplay(&work, &gLexidome.gameRect, 0, 0);
        }
        Ppoint pt;
        GetMouseLocation(&pt);
        litTitle = GetMenuID(&pt);
        if (litTitle != lastLit) {
            DrawLxdMenuBar(1, litTitle);
            lastLit = litTitle;
        }
        if (mouse.pressed != 0) {
            // Cleared so that one press opens a menu once and is not taken again by HandleLxdMenu.
            mouse.pressed = 0;
            menuID = GetMenuID(&pt);
            menuActive = menuID != -1 ? 1 : 0;
        } else if (menuActive != 0) {
            menuID = GetMenuID(&pt);
        }
        if (menuID != -1) {
            int32_t menuItem = -1;
            menuRect = {0, 0, 0, 0};
            int32_t how = HandleLxdMenu(&menuID, &menuRect, &menuItem);
            Rect both;
            // Closing has to restore both the bar and the panel, so the two are refreshed as one
            // area.
            UnionCoreRect(&menuRect, &gLexidome.menuBarRect, &both);
            if (how == 0) {
                LxdRefreshBoard(&both, 0);
                Ppoint now;
                GetMouseLocation(&now);
                DrawLxdMenuBar(0, GetMenuID(&now));
                ShowWithKeySprite(&both);
                menuID = -1;
                menuActive = 0;
            } else if (how == 1) {
                // Set before the command runs, so a mode chosen by the command is not overwritten
                // here.
                SetModeUnlessQuit(kModePlaying);
                LxdRefreshBoard(&both, 1);
                restored = true;
                const MenuBar& bar = gLexidome.menuBar;
                // A press on the panel outside the items, or on a disabled item, just closes the
                // menu.
                if (menuItem >= 0 && bar.items[bar.menus[menuID].itemStart + menuItem].enabled != 0) {
                    gLexidome.showUpdatePlayerBox = savedShow;
                    DoLxdMenuItem(menuID, menuItem);
                    gLexidome.showUpdatePlayerBox = 0;
                }
            } else {
                LxdRefreshBoard(&both, 0);
                DrawLxdMenuBar(0, -1);
                ShowWithKeySprite(&both);
                menuID = -1;
                menuActive = 0;
            }
        }
        DropKey();
        // Uses the pointer position from the start of the pass; once it is off the bar the loop
        // ends.
        if (PointInRect(&pt, &gLexidome.menuBarRect) == 0) SetModeUnlessQuit(kModePlaying);
    } while (gLexidome.gameMode == kModeMenuBar);
    gLexidome.showUpdatePlayerBox = savedShow;
    // Skipped when a panel press has already refreshed an area that includes the bar.
    if (!restored) LxdRefreshBoard(&gLexidome.menuBarRect, 1);
}

void CheckLxdMenuKey() {
    if (gKeyPressed == 0 || (gKeyModifier & 4) == 0) return;
    // Brings the enabled flags up to date, since the bar may not have been opened since the game
    // changed.
    EnableMenus();
    char key = static_cast<char>(gKeyPressed);
    // Shortcuts are stored in lower case, so 'S' is compared as 's'.
    if (key >= 'A' && key <= 'Z') key = static_cast<char>(key - 'A' + 'a');
    const MenuBar& bar = gLexidome.menuBar;
    for (int32_t m = 0; m < bar.numMenus; ++m) {
        const Menu& menu = bar.menus[m];
        for (int32_t j = 0; j < menu.numItems; ++j) {
            const MenuItem& item = bar.items[menu.itemStart + j];
            if (item.shortCut != key) continue;
            // A matching key is used up even if its item is disabled, and the first match ends the
            // search.
            gKeyPressed = 0;
            bool blocked = gLexidome.hasConnections != 0 && j == 1;
            if (item.enabled != 0 && !blocked) DoLxdMenuItem(m, j);
            return;
        }
    }
}
