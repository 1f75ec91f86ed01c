/*
 * Checks the menu bar from its text file up to the commands it runs. One set of tables and
 * rectangle functions produces both the menu text and the interface sprites, so the expected
 * positions and names agree with what is loaded. The fixture loads the sprites before the menu,
 * because the text holds no rectangles for the rows and those come from the sprites. After that
 * each test sets the game's globals, calls the menu code and looks at which rows are lit, which
 * handler ran or which mode is left. The globals carry over from step to step within a test, so
 * the order of its steps matters.
 */
#include "lxdsrc/lxdmenu.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "lxdsrc/lxdopts.h"
#include "uitest.h"

namespace {

// Separators count as rows. The numbers must match the filled entries of kMenuWords and add up to
// 53, the distance used between the two sprites of a row.
const int kRowsPerMenu[5] = {9, 13, 14, 12, 5};
// An ampersand stands before the shortcut letter and is dropped from the name: "E&xchange" loads
// as "Exchange" with shortcut 'x'. A row without one, such as Intermission, gets '*', and "-" is a
// separator.
const char* const kMenuWords[5][14] = {
    {"&New", "&End", "&Load", "&Save", "&Join", "-", "Intermission", "-", "&Quit"},
    {"&Pass", "E&xchange", "Challenge", "Shu&ffle", "&Order", "-", "Pa&use", "-", "Si&mulate", "-",
     "Online", "-", "&Chat"},
    {"Music", "Soun&ds", "&Graphics", "Preferences", "-", "Timers", "RackOrder", "Challenges", "-",
     "Modem", "Network", "Internet", "-", "Multipla&yer"},
    {"&WordLister", "&Hint", "-", "&TilesLeft", "&Recap", "-", "Def&ine", "DefineLast", "-", "TileInfo",
     "Premiums", "HighScores"},
    {"M&anual", "-", "Credits", "-", "About"},
};
const char* const kTitles[5] = {"File", "Play", "Options", "Guides", "Help"};

// Titles are 50 wide and 60 apart: Play, menu 1, spans 70 to 120, so a pointer at 75,10 is on it.
Rect TitleRect(int m) {
    return {static_cast<int16_t>(10 + 60 * m), 3, static_cast<int16_t>(60 + 60 * m), 19};
}
// Rows are 12 high and touch each other. Row 1 of menu 1 is 75,38 to 165,50.
Rect ItemRect(int m, int j) {
    return {static_cast<int16_t>(15 + 60 * m), static_cast<int16_t>(26 + 12 * j),
            static_cast<int16_t>(105 + 60 * m), static_cast<int16_t>(38 + 12 * j)};
}

// The text gives the number of menus, then for each menu a line with title and rectangle, a line
// with its row count, and one line per row. The tests for malformed files damage this text, so
// they depend on its exact layout.
std::string MenuText() {
    std::ostringstream t;
    t << "5\n";
    for (int m = 0; m < 5; ++m) {
        Rect r = TitleRect(m);
        t << kTitles[m] << " " << r.left << " " << r.top << " " << r.right << " " << r.bottom << "\n"
          << kRowsPerMenu[m] << "\n";
        for (int j = 0; j < kRowsPerMenu[m]; ++j) t << kMenuWords[m][j] << "\n";
    }
    return t.str();
}

// Names of the rows that EnableMenus lit, as "menu.row".
std::set<std::string> EnabledRows() {
    std::set<std::string> rows;
    const MenuBar& bar = gLexidome.menuBar;
    // The rows of all menus lie end to end in one array, and itemStart is where a menu's own
    // begin: 36 for Guides, after 9, 13 and 14 rows.
    for (int m = 0; m < bar.numMenus; ++m)
        for (int j = 0; j < bar.menus[m].numItems; ++j)
            if (bar.items[bar.menus[m].itemStart + j].enabled)
                rows.insert(bar.items[bar.menus[m].itemStart + j].name);
    return rows;
}

std::vector<std::string>& Ran() {
    static std::vector<std::string> ran;
    return ran;
}

class MenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Interface sprites: colour 20 + index, at the places of the menu bar.
        std::vector<TestPicture> pics(171, TestPicture{{600, 460, 602, 462}, 1});
        pics[54] = {{0, 0, 640, 22}, 54};
        for (int m = 0; m < 5; ++m) {
            // The box reaches a little below its last row: for File it ends at 28 + 108 = 136,
            // while row 8 ends at 134.
            pics[55 + m] = {{static_cast<int16_t>(10 + 60 * m), 20, static_cast<int16_t>(110 + 60 * m),
                             static_cast<int16_t>(28 + 12 * kRowsPerMenu[m])},
                            static_cast<uint8_t>(55 + m)};
            pics[60 + m] = {TitleRect(m), static_cast<uint8_t>(60 + m)};
            for (int j = 0; j < kRowsPerMenu[m]; ++j) {
                // Each row has two pictures in the same place, the second 53 sprites after the
                // first, past the first pictures of all five menus' rows.
                pics[MenuItemSpriteBase(m) + j] = {ItemRect(m, j), 100};
                pics[MenuItemSpriteBase(m) + 53 + j] = {ItemRect(m, j), 101};
            }
        }
        PutSpriteFile("iface.spr", pics);
        ASSERT_EQ(LoadADialog("iface.spr", 1, &gLexidome.iFaceSprites), 1);
        gLexidome.numIFaceSprites = 171;
        gLexidome.menuBarRect = {0, 0, 640, 22};
        fake.files.Put("MENUENG.TXT", MenuText());
        ASSERT_EQ(LoadLxdMenu(), 1);
        Ran().clear();
        gLxdUi.HandleNewGame = [] { Ran().push_back("new"); };
    }
    // Every service and part the menu may lack present, doing nothing.
    void InstallAllServices() {
        // The Online row is lit only while this pointer is set. The function itself is not run by
        // the enabling test.
        gLxdPlayOnlineNow = [] { return int32_t{0}; };
        gLxdGameHooks.GetShowingPlayer = [] { return showing; };
    }
    // Without the online-play service.
    static void RemoveAllServices() { gLxdPlayOnlineNow = nullptr; }
    // Static so that the captureless hook can return it. SetUp does not put it back to -1, so a
    // value set by one test stays.
    static inline int32_t showing = -1;
};

TEST_F(MenuTest, TheFileGivesMenusItemsShortcutsAndHitAreas) {
    const MenuBar& bar = gLexidome.menuBar;
    EXPECT_EQ(bar.numMenus, 5);
    EXPECT_EQ(bar.showMenu, 1);
    EXPECT_EQ(bar.menus[3].itemStart, 9 + 13 + 14);
    EXPECT_STREQ(bar.menus[2].name, "Options");
    const MenuItem& exchange = bar.items[bar.menus[1].itemStart + 1];
    EXPECT_STREQ(exchange.name, "Exchange");
    EXPECT_EQ(exchange.shortCut, 'x');
    EXPECT_EQ(exchange.spriteBounds.top, ItemRect(1, 1).top);
    // These bounds are reckoned from the title's rectangle and not from the sprite: 70 + 15 = 85
    // across, and 3 + 32 plus one row of 12 = 47 down, while the sprite's top is at 38.
    EXPECT_EQ(exchange.bounds.left, 70 + 15);
    EXPECT_EQ(exchange.bounds.top, 3 + 32 + 12);
    // Row 5 of File is a separator. Its rectangle is left empty, so no point can fall on it.
    const MenuItem& separator = bar.items[5];
    EXPECT_EQ(separator.spriteBounds.right, 0);
    EXPECT_EQ(bar.items[6].shortCut, '*');
    Ppoint onPlay = {75, 10};
    EXPECT_EQ(GetMenuID(&onPlay), 1);
    // The point is 20,88, inside the strip from 86 to 98 where row 5 would lie, and still no item
    // is found.
    Ppoint onSeparator = {20, 26 + 12 * 5 + 2};
    EXPECT_EQ(GetItemID(0, &onSeparator), -1);
}

TEST_F(MenuTest, MalformedFilesAreRefusedWholeAndSafely) {
    std::string good = MenuText();
    std::string longName = good;
    longName.replace(longName.find("&Quit"), 5, std::string(40, 'Q'));
    std::string manyMenus = good;
    manyMenus[0] = '7';
    std::string manyItems = good;
    // The line breaks on both sides make the search hit the row count of Options and not digits
    // inside a rectangle. The file then promises 60 rows where 14 follow.
    manyItems.replace(manyItems.find("\n14\n"), 4, "\n60\n");
    std::string noRect = good;
    // Right and bottom are cut off, so the title line ends after two of its four numbers.
    noRect.replace(noRect.find("File 10 3 60 19"), 15, "File 10 3");
    const std::string cases[] = {
        "",        "x\n",  good.substr(0, good.size() / 2), longName, manyMenus,
        manyItems, noRect, std::string(300, 'a'),
    };
    for (const std::string& c : cases) {
        MenuBar bar = {};
        EXPECT_EQ(ParseLxdMenu(c.data(), static_cast<int32_t>(c.size()), &bar), 0) << c.substr(0, 40);
    }
    // The loader has to pass the parser's refusal on, and a file that is absent gives the same 0.
    fake.files.Put("MENUENG.TXT", manyItems);
    EXPECT_EQ(LoadLxdMenu(), 0);
    fake.files.Remove("MENUENG.TXT");
    EXPECT_EQ(LoadLxdMenu(), 0);
}

// Each step changes a few globals and calls EnableMenus again, which must dim rows as well as
// light them. Later steps build on the values left by earlier ones.
TEST_F(MenuTest, EnablingTable) {
    InstallAllServices();
    const std::set<std::string> noGame = {
        "New",      "Load",       "Join",        "Intermission", "Quit",      "Online",     "Music",
        "Sounds",   "Graphics",   "Preferences", "Timers",       "RackOrder", "Challenges", "Modem",
        "Network",  "Internet",   "Multiplayer", "WordLister",   "Recap",     "Define",     "TileInfo",
        "Premiums", "HighScores", "Manual",      "Credits",      "About"};
    EnableMenus();
    EXPECT_EQ(EnabledRows(), noGame);

    // DefineLast is missing from the set above because no word had been played yet.
    std::strcpy(gLexidome.lastWordPlayed, "zax");
    EnableMenus();
    EXPECT_EQ(EnabledRows().count("DefineLast"), 1u);

    // A two-seat game at this computer, seat 0 to move.
    gLexidome.gameState = 1;
    gLexidome.currentPlayer = 0;
    gLexidome.numPlayers = 2;
    gLexidome.numTilesLeft = 80;
    showing = 0;
    EnableMenus();
    std::set<std::string> playing = EnabledRows();
    for (const char* r : {"End", "Save", "Pass", "Exchange", "Shuffle", "Order", "Pause", "Simulate",
                          "Hint", "TilesLeft", "WordLister"})
        EXPECT_EQ(playing.count(r), 1u) << r;
    for (const char* r : {"New", "Load", "Join", "Online", "Chat", "Multiplayer", "Challenge"})
        EXPECT_EQ(playing.count(r), 0u) << r;

    // Kivra to move: no tiles remaining to look at.
    gLexidome.players[0].isComputer = 1;
    EnableMenus();
    EXPECT_EQ(EnabledRows().count("TilesLeft"), 0u);
    EXPECT_EQ(EnabledRows().count("Recap"), 1u);
    gLexidome.players[0].isComputer = 0;

    gLexidome.numTilesLeft = 6;
    EnableMenus();
    EXPECT_EQ(EnabledRows().count("Simulate"), 0u);
    // The bag is filled again before the third seat is added, so that the seat count alone
    // accounts for Simulate being dimmed.
    gLexidome.numTilesLeft = 80;
    gLexidome.numPlayers = 3;
    EnableMenus();
    EXPECT_EQ(EnabledRows().count("Simulate"), 0u);

    // Paused: the word lister closes; Pause stays.
    gLexidome.gameState = 2;
    EnableMenus();
    EXPECT_EQ(EnabledRows().count("WordLister"), 0u);
    EXPECT_EQ(EnabledRows().count("Pause"), 1u);
    EXPECT_EQ(EnabledRows().count("Pass"), 0u);

    // A network game: seat 1 moves at another computer, seat 0 is shown here.
    gLexidome.gameState = 1;
    gLexidome.numPlayers = 2;
    gLexidome.hasConnections = 1;
    gLexidome.currentPlayer = 1;
    gLexidome.players[1].location = 4;
    // Seat 0's rack is on screen while seat 1 moves, and Shuffle and Order are expected to stay
    // lit all the same.
    showing = 0;
    EnableMenus();
    std::set<std::string> net = EnabledRows();
    for (const char* r : {"Chat", "Shuffle", "Order", "End", "Pause"}) EXPECT_EQ(net.count(r), 1u) << r;
    for (const char* r :
         {"Save", "Simulate", "Challenges", "Online", "Pass", "Exchange", "WordLister", "Hint"})
        EXPECT_EQ(net.count(r), 0u) << r;
    // This option alone brings the WordLister back in a network game, with the other computer's
    // seat still to move.
    gGameOptions.multiWordLister = 1;
    EnableMenus();
    EXPECT_EQ(EnabledRows().count("WordLister"), 1u);
    gLexidome.currentPlayer = 0;
    EnableMenus();
    EXPECT_EQ(EnabledRows().count("Pass"), 1u);

    // Without the online-play service its row stays dimmed; the rows whose
    // dialogs are built in never are.
    RemoveAllServices();
    CoreSprite** iface = gLexidome.iFaceSprites;
    // Clearing the globals also drops the loaded menu and the sprite table. The table is saved and
    // put back first, since LoadLxdMenu needs it for the row rectangles.
    gLexidome = {};
    gLexidome.iFaceSprites = iface;
    gLexidome.numIFaceSprites = 171;
    ASSERT_EQ(LoadLxdMenu(), 1);
    EnableMenus();
    EXPECT_EQ(EnabledRows(),
              (std::set<std::string>{"New",         "Load",       "Join",     "Intermission", "Quit",
                                     "Music",       "Sounds",     "Graphics", "Preferences",  "Timers",
                                     "RackOrder",   "Challenges", "Modem",    "Network",      "Internet",
                                     "Multiplayer", "WordLister", "Define",   "Recap",        "TileInfo",
                                     "Premiums",    "HighScores", "Manual",   "Credits",      "About"}));
}

TEST_F(MenuTest, AltShortcutsRunEnabledItems) {
    // Consumed and ran are separate results: the shortcut of a dimmed row swallows the key without
    // running anything, while a key that matches no row stays pending.
    struct Case {
        const char* name;
        int8_t key;
        int32_t modifier;
        int32_t state;
        int32_t connected;
        bool consumed;
        bool ran;
    };
    const Case cases[] = {
        {"Alt+N with no game", 'N', 4, 0, 0, true, true},
        {"Alt+n", 'n', 4, 0, 0, true, true},
        {"N without Alt", 'N', 1, 0, 0, false, false},
        {"Alt+N during a game (dimmed)", 'N', 4, 1, 0, true, false},
        {"Alt+Z (no item)", 'Z', 4, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        Ran().clear();
        gLexidome.gameState = c.state;
        gLexidome.hasConnections = c.connected;
        gKeyPressed = c.key;
        gKeyModifier = c.modifier;
        CheckLxdMenuKey();
        EXPECT_EQ(gKeyPressed == 0, c.consumed) << c.name;
        EXPECT_EQ(!Ran().empty(), c.ran) << c.name;
    }

    // Row 1 never runs from its shortcut while connected.
    PutSpriteFile("endgame.spr", Numbered({{100, 100, 300, 200},
                                           {120, 160, 170, 190},
                                           {120, 160, 170, 190},
                                           {230, 160, 280, 190},
                                           {230, 160, 280, 190}}));
    // The dialog's sprite file is in place by now, so a dialog that stays closed is due to the
    // connection and not to a missing picture.
    gLexidome.gameState = 1;
    gLexidome.hasConnections = 1;
    gLexidome.gameMode = 2;
    gKeyPressed = 'E';
    gKeyModifier = 4;
    CheckLxdMenuKey();
    EXPECT_EQ(gKeyPressed, 0);
    EXPECT_EQ(gDialogNumber, 1);  // only the interface sprites: the dialog never opened
    // Without connections Alt+E asks, and yes ends the game.
    gLexidome.hasConnections = 0;
    gLexidome.currentPlayer = 0;
    Script({CharEv('y')});
    gKeyPressed = 'E';
    gKeyModifier = 4;
    CheckLxdMenuKey();
    EXPECT_EQ(gLexidome.gameMode, 0);
    EXPECT_EQ(gLexidome.currentPlayer, -1);
}

TEST_F(MenuTest, TrackingOpensSwitchesAndRunsOnThePress) {
    static std::vector<Rect> refreshed;
    refreshed.clear();
    gLxdUi.RefreshLexidomeBoard = [](const Rect* r, int32_t) { refreshed.push_back(*r); };

    // Onto the bar, press File, slide to Play and back, press New.
    gLexidome.gameMode = 1;
    // The path reads: 20,10 is on File, 75,10 on Play, and 30,30 in File's first row, which spans
    // 26 to 38 and is New.
    Script({Move(20, 10), Down(20, 10), Up(20, 10), Move(75, 10), Move(20, 10), Move(30, 30),
            Down(30, 30), Up(30, 30)});
    LGL_MenuBar();
    EXPECT_EQ(Ran(), std::vector<std::string>{"new"});
    EXPECT_EQ(gLexidome.gameMode, 2);
    // The command ran on the press; its release is still to come.
    EXPECT_EQ(events.queue.size(), 1u);
    // The unread release is thrown away so that it cannot take part in the next script.
    events.queue.clear();

    // A dimmed item closes the menu and runs nothing; a press on the open
    // title closes it and keeps the bar; leaving the bar ends the mode.
    Ran().clear();
    // A running game dims New, so the same press on 30,30 now meets a dimmed row.
    gLexidome.gameState = 1;
    gLexidome.gameMode = 1;
    Script({Move(20, 10), Down(20, 10), Up(20, 10), Move(30, 30), Down(30, 30), Up(30, 30)});
    LGL_MenuBar();
    EXPECT_TRUE(Ran().empty());
    events.queue.clear();
    EXPECT_EQ(gLexidome.gameMode, 2);

    gLexidome.gameMode = 1;
    // The second press on File closes the menu, and the move to 300,300 then leaves the bar. The
    // empty queue shows that tracking went on until that last move.
    Script({Move(20, 10), Down(20, 10), Up(20, 10), Down(20, 10), Up(20, 10), Move(300, 300)});
    LGL_MenuBar();
    EXPECT_EQ(gLexidome.gameMode, 2);
    EXPECT_TRUE(events.queue.empty());
    ASSERT_FALSE(refreshed.empty());
    EXPECT_EQ(refreshed.back().bottom, 22);  // the bar is taken away last

    // A command that quits is never overwritten.
    gLexidome.gameState = 0;
    gLexidome.gameMode = 1;
    // The runs above end with mode 2. Here the handler sets 5 itself, and that value has to
    // survive the end of tracking.
    gLxdUi.HandleNewGame = [] { gLexidome.gameMode = 5; };
    Script({Move(20, 10), Down(20, 10), Move(30, 30), Down(30, 30)});
    LGL_MenuBar();
    EXPECT_EQ(gLexidome.gameMode, 5);
}

TEST_F(MenuTest, PassExchangeAndPauseCommands) {
    static std::vector<std::string> messages;
    messages.clear();
    gLxdGameHooks.DrawLxdMessage = [](const char* m, int32_t) { messages.push_back(m); };
    fake.clock.step = 50;  // the messages' waits end
    gLexidome.gameState = 1;
    gLexidome.currentPlayer = 0;
    // Two tiles are laid and six are left, so both reasons against an exchange hold at once. The
    // count of remaining tiles is tested first and gives the message; with 50 left the laid tiles
    // give it.
    gLexidome.tilesPlayed = 2;
    gLexidome.numTilesLeft = 6;
    Menu_PlayPass();
    Menu_PlayExchange();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Cannot Pass Turn While Wood Tiles Are On The Board");
    EXPECT_EQ(messages[1], "Cannot Exchange With Less Than 7 Tiles Remaining");
    gLexidome.numTilesLeft = 50;
    Menu_PlayExchange();
    EXPECT_EQ(messages.back(), "Cannot Exchange While Wood Tiles Are On The Board");

    gLexidome.players[0].lastTime = 400;
    gLexidome.players[0].totalTime = 0;
    // Pausing books the time since lastTime, 1000 - 400 = 600. Resuming at 9000 only moves
    // lastTime there, so the 8000 ms of the pause are not charged to the player.
    fake.clock.now = 1000;
    Menu_PlayPauseGame();
    EXPECT_EQ(gLexidome.gameState, 2);
    EXPECT_EQ(gLexidome.players[0].totalTime, 600u);
    fake.clock.now = 9000;
    Menu_PlayPauseGame();
    EXPECT_EQ(gLexidome.gameState, 1);
    EXPECT_EQ(gLexidome.players[0].lastTime, 9000u);
    EXPECT_EQ(gLexidome.players[0].totalTime, 600u);
}

}  // namespace
