// The manual against the menu bar: every command row of the generated
// "MENUENG.TXT", read by the game's own parser, is described in its menu's
// section of the help text, in row order, under the label the row shows and
// with the row's Alt key; and the help describes nothing the menus lack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image.h"
#include "lxdsrc/lxdhelp.h"
#include "lxdsrc/lxdmenu.h"
#include "menuart.h"

namespace {

struct Entry {
    std::string name;
    char alt;  // lower case; '*' for none
};

std::vector<std::string> HelpLines() {
    std::vector<std::string> lines;
    const std::string text = gHelpText;
    size_t from = 0;
    for (size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(text.substr(from, end - from));
    lines.push_back(text.substr(from));
    return lines;
}

// The commands listed under "The <title> Menu": the lines indented by two
// blanks, up to the next line that is not indented.
std::vector<Entry> HelpEntries(const std::string& title) {
    const std::vector<std::string> lines = HelpLines();
    std::vector<Entry> entries;
    size_t i = 0;
    while (i < lines.size() && lines[i] != "The " + title + " Menu") ++i;
    for (++i; i < lines.size() && (lines[i].empty() || lines[i][0] == ' '); ++i) {
        const std::string& l = lines[i];
        if (l.size() < 3 || l.compare(0, 2, "  ") != 0 || l[2] == ' ') continue;
        Entry e{l.substr(2), '*'};
        const size_t alt = e.name.find(" (Alt+");
        if (alt != std::string::npos) {
            e.alt = static_cast<char>(std::tolower(static_cast<unsigned char>(e.name[alt + 6])));
            e.name.erase(alt);
        }
        entries.push_back(e);
    }
    return entries;
}

std::string Plain(const char* s) {
    std::string out;
    for (; *s; ++s)
        if (*s != '&') out += *s;
    return out;
}

TEST(HelpText, DescribesEveryRowOfTheMenuFile) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(
        assets::ReadBytes(std::string(LEXIDOME_DATA_ROOT) + "/lexidome/txt/MENUENG.TXT", &bytes));
    static MenuBar bar;
    ASSERT_EQ(ParseLxdMenu(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<int32_t>(bytes.size()), &bar),
              1);
    const std::vector<assets::MenuTable>& tables = assets::MenuTables();
    ASSERT_EQ(bar.numMenus, static_cast<int32_t>(tables.size()));
    for (int32_t m = 0; m < bar.numMenus; ++m) {
        const Menu& menu = bar.menus[m];
        const std::vector<Entry> entries = HelpEntries(tables[static_cast<size_t>(m)].label);
        size_t next = 0;
        for (int32_t j = 0; j < menu.numItems; ++j) {
            const MenuItem& item = bar.items[menu.itemStart + j];
            if (item.name[0] == '-') continue;
            const assets::MenuRow& row = tables[static_cast<size_t>(m)].rows[static_cast<size_t>(j)];
            SCOPED_TRACE(std::string(menu.name) + " row " + std::to_string(j) + " " + item.name);
            // The file's row is the one the bar shows.
            EXPECT_EQ(Plain(row.word), item.name);
            ASSERT_LT(next, entries.size()) << "not in the help";
            std::string label = Plain(row.label);
            if (label.size() > 3 && label.compare(label.size() - 3, 3, "...") == 0)
                label.resize(label.size() - 3);
            std::string name = entries[next].name;
            if (name.size() > 3 && name.compare(name.size() - 3, 3, "...") == 0)
                name.resize(name.size() - 3);
            EXPECT_EQ(name, label);
            EXPECT_EQ(entries[next].alt, item.shortCut);
            ++next;
        }
        EXPECT_EQ(next, entries.size())
            << menu.name << ": the help lists commands the menu does not have";
    }
}

}  // namespace
