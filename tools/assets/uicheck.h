// Reading the generated interface data back the way the game reads it (the
// core's sprite-file reader, the font description and menu file layouts) and
// checking every constraint the game's drawing code relies on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corespr.h"
#include "menuart.h"

namespace assets {

// All sprites of a file, loaded as the game's start-up loads a set: the
// index into scratch memory, then one block read of every record.
struct LoadedSet {
    std::vector<uint8_t> memory;
    std::vector<CoreSprite*> sprites;
    int32_t recordBytes = 0;

    Box RectOf(int i) const;
    // The sprite's pixels (w * h) and which of them are opaque.
    void Decode(int i, std::vector<uint8_t>* pixels, std::vector<uint8_t>* opaque) const;
};

// Needs a file service in gPlatform. Throws std::runtime_error with the
// reason when the file does not load or a record's codes are unsound.
LoadedSet LoadSet(const std::string& path);

// A font as the game's font loader builds it: glyph index per code and the
// glyph records in code order.
struct LoadedFont {
    std::string spriteFile;
    int spriteIDs[128];
    LoadedSet glyphs;       // in code order
    int32_t bytesUsed = 0;  // record, pointers and glyphs, as in sprite memory

    int Height() const;
    int StringWidth(const std::string& s) const;
};
LoadedFont LoadFont(const std::string& lexidome, const std::string& fntName);

// The menu file as the game's menu loader reads it.
struct LoadedMenu {
    struct Item {
        std::string name;
        char shortCut = '*';
        bool separator = false;
    };
    struct Menu {
        std::string name;
        Box bounds;
        std::vector<Item> items;
    };
    std::vector<Menu> menus;
};
LoadedMenu ParseMenuFile(const std::string& text);

// Checks IFACEPC.SPR, MENUFONT.SPR, MENUENG.TXT and the nine fonts in a data
// folder. Gives the list of broken constraints (empty when all hold) and
// appends a summary of the sprite memory they take to *summary.
class DataFolder;
std::vector<std::string> CheckInterfaceData(const DataFolder& data, std::string* summary);

}  // namespace assets
