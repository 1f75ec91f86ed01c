// The hint and word lister dialogs on the generated data folder, with the
// game's fonts and the word engine over the real "wordlist.daw": their keys,
// buttons, scrolling, saving, the engine's poll, and where the hint puts the
// keyboard cursor. Input is scripted (the pointer follows the mouse events);
// files are the real ones, the working directory a fresh folder.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "kivra/kvrglue.h"
#include "kivra/pattern_tables.h"
#include "kivra/wordlist.h"
#include "lxdgamefix.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdhint.h"
#include "lxdsrc/lxdkeyspr.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdwld.h"
#include "posixfiles.h"
#include "uitest.h"

namespace fs = std::filesystem;

namespace {

Ppoint Centre(const Rect& r) {
    return {static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
}

std::string Slurp(const fs::path& p) {
    std::stringstream ss;
    ss << std::ifstream(p, std::ios::binary).rdbuf();
    return ss.str();
}

class GuidesTest : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        QuietLxdOpening();
        const std::string dataRoot = LEXIDOME_DATA_ROOT;
        for (const char* f : {"spr/hint.spr", "spr/wordlist.spr", "dat/wordlist.daw"})
            if (!fs::exists(fs::path(dataRoot) / "lexidome" / f))
                GTEST_SKIP() << "no generated " << f << " in " << dataRoot;
        // The word engine starts once per process; ctest runs every test in a
        // process of its own.
        static bool engineStarted = false;
        if (engineStarted) GTEST_SKIP() << "the word engine already ran in this process";
        engineStarted = true;
        wd = fs::temp_directory_path() /
             ("lxd-guides-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        saved = EnterDataFolder(wd, files, dataRoot);
        gPlatform.events = &events;
        gCDRomdriveletter[0] = 'D';
        SetDirectoriesToCDRom(31);
        fake.clock.step = 3;
        GameEntrance(1, 0);
        LxdInstallHooks();
        InitLxdVars();
        InitLxdTicks();
        ASSERT_EQ(InitLxdFiles(), 1);
        LoadLexidomeBoard();
        fake.window.mouseX = 320;
        fake.window.mouseY = 240;
    }
    void TearDown() override {
        if (!wd.empty()) {
            while (gDialogNumber > 0) UnloadADialog();
            ReleaseAllPorts();
            gPlatform.files = nullptr;
            gPlatform.events = &fake.events;
            fs::current_path(saved);
            fs::remove_all(wd);
        }
        LxdWorldTest::TearDown();
    }

    void Script(std::initializer_list<PlEvent> evs) {
        for (const PlEvent& e : evs) events.queue.push_back(e);
    }
    void Click(const Rect& r) {
        const Ppoint p = Centre(r);
        Script({Move(p.x, p.y), Down(p.x, p.y), Up(p.x, p.y)});
    }
    void Key(int32_t vkey) { Script({KeyEv(vkey), KeyUpEv(vkey)}); }

    // The next tick check finds a tick due, or none.
    static void TickDue() { gLexidome.lastLxdTime = GetLxdTime() - 1000; }
    static void NoTickDue() { gLexidome.lastLxdTime = GetLxdTime(); }

    // Takes letter c out of the bag (it goes to the head of the undrawn tiles,
    // which are then one fewer).
    static char TakeFromBag(char c) {
        LexidomeGlobals& g = gLexidome;
        char* bag = g.tilesPtr;
        char* found = std::find(bag, bag + g.numTilesLeft, c);
        EXPECT_NE(found, bag + g.numTilesLeft) << c;
        std::swap(*found, *bag);
        ++g.tilesPtr;
        --g.numTilesLeft;
        return c;
    }

    // A game of a human (seat 0, to move) against Kivra with committed words
    // on the board: each (x, y, across, word).
    struct Word {
        int x, y;
        bool across;
        const char* letters;
    };
    void StartPosition(const std::vector<Word>& words, const std::string& rack) {
        LexidomeGlobals& g = gLexidome;
        ResetGameTiles();
        ResetGameBoard();
        for (const Word& w : words)
            for (int i = 0; w.letters[i]; ++i) {
                BoardElement& sq = g.board[w.across ? w.x + i : w.x][w.across ? w.y : w.y + i];
                if (sq.tile != '-') continue;
                sq.tile = TakeFromBag(w.letters[i]);
                sq.isStone = 1;
            }
        g.numPlayers = 2;
        for (int s = 0; s < 2; ++s) {
            LexidomePlayer& p = g.players[s];
            p.isComputer = static_cast<int8_t>(s);
            p.level = 16;
            p.location = 0;
            std::memset(p.tiles, '-', 7);
            p.tiles[7] = 0;
            const std::string letters = s == 0 ? rack : std::string(g.tilesPtr, 7);
            for (size_t i = 0; i < letters.size(); ++i) p.tiles[i] = TakeFromBag(letters[i]);
            p.numTiles = static_cast<int8_t>(letters.size());
        }
        g.currentPlayer = 0;
        g.gameState = 1;
        g.gameMode = 2;
        g.numPlayerBoxesToUpdate = 2;
        RedrawLexidomeBoard(0);
    }

    // The keyboard cursor's square and direction.
    static std::vector<int> Cursor() {
        const CursorInfo& c = gLexidome.cursorData;
        return {c.keyX, c.keyY, c.down};
    }

    // A word-lister record over the generated "wordlist.spr".
    // The clock stands still, so a listing pumps no events.
    void OpenLister(WLD_Data* d) {
        fake.clock.step = 0;
        ASSERT_EQ(LoadADialog("wordlist.spr", 1, &d->sprites), 1);
        WLD_Init(d);
        WLD_Draw(d);
    }

    fs::path wd, saved;
    FakePlatform fake;
    ScriptedEvents events{&fake.window};
    PosixFiles files;
};

// ---- The word lister -----------------------------------------------------------

TEST_F(GuidesTest, TheGuidesRowsAreEnabledAsTheGameStands) {
    const MenuBar& bar = gLexidome.menuBar;
    const int32_t lister = bar.menus[3].itemStart, hint = lister + 1;
    ASSERT_STREQ(bar.items[lister].name, "WordLister");
    EnableMenus();
    EXPECT_EQ(bar.items[lister].enabled, 1);  // no game: the lister, not the hint
    EXPECT_EQ(bar.items[hint].enabled, 0);
    StartPosition({}, "aeinrst");
    EnableMenus();
    EXPECT_EQ(bar.items[lister].enabled, 1);
    EXPECT_EQ(bar.items[hint].enabled, 1);
    gLexidome.currentPlayer = 1;  // Kivra to move
    EnableMenus();
    EXPECT_EQ(bar.items[hint].enabled, 0);
    gLexidome.currentPlayer = 0;
    gLexidome.gameState = 2;  // paused
    EnableMenus();
    EXPECT_EQ(bar.items[lister].enabled, 0);
    EXPECT_EQ(gKivraHost.WLD_Callback, &WLD_EngineCallback);
}

TEST_F(GuidesTest, LengthsAreCheckedWhenAListingStarts) {
    struct {
        const char* min;
        const char* max;
        int32_t least, most;
    } cases[] = {{"", "", 2, 15}, {"9", "5", 9, 9}, {"1", "20", 2, 15}, {"3", "", 3, 15}};
    for (const auto& c : cases) {
        WLD_Data d = {};
        std::strcpy(gGameOptions.wordListerMin, c.min);
        std::strcpy(gGameOptions.wordListerMax, c.max);
        OpenLister(&d);
        WLD_ValidateEntries(&d);
        EXPECT_EQ(d.minWordLength, c.least) << c.min << "/" << c.max;
        EXPECT_EQ(d.maxWordLength, c.most) << c.min << "/" << c.max;
        EXPECT_EQ(std::atoi(d.minText), c.least);
        EXPECT_EQ(std::atoi(d.maxText), c.most);
        UnloadADialog();
    }
}

TEST_F(GuidesTest, ModesOfferTheirFieldsAndTabGoesRoundThem) {
    WLD_Data d = {};
    gGameOptions.wordListerMode = 0;
    std::strcpy(gGameOptions.wordListerYourRack, "abcdefghijklmnopqrstuvwxyz");
    OpenLister(&d);
    // The stored 26 letters are cut to the 15 the engine takes.
    EXPECT_STREQ(d.yourRackText, "abcdefghijklmno");
    EXPECT_EQ(d.tBoxes[0].maxTextLen, 15);
    EXPECT_EQ(d.tBoxes[1].maxTextLen, 15);
    EXPECT_EQ(d.activeBox, -1);
    WLD_SwitchInputFields(&d);  // none: the board field
    EXPECT_EQ(d.activeBox, 1);
    WLD_SwitchInputFields(&d);
    WLD_SwitchInputFields(&d);
    WLD_SwitchInputFields(&d);
    WLD_SwitchInputFields(&d);
    EXPECT_EQ(d.activeBox, 5);
    WLD_SwitchInputFields(&d);  // wraps
    EXPECT_EQ(d.activeBox, 0);
    // The prefix field is active; bingos offer the rack alone.
    Ppoint prefix = Centre(d.textRects[2]);
    WLD_CheckTextRects(&d, &prefix);
    EXPECT_EQ(d.activeBox, 2);
    EXPECT_EQ(TBox_ActiveGet(), &d.tBoxes[2]);
    Ppoint bingo = Centre(d.radioRects[1]);
    WLD_CheckRadios(&d, &bingo);
    EXPECT_EQ(d.activeRadio, 1);
    EXPECT_EQ(d.activeBox, -1);
    EXPECT_EQ(TBox_ActiveGet(), nullptr);
    WLD_CheckTextRects(&d, &prefix);  // covered: the press is ignored
    EXPECT_EQ(d.activeBox, -1);
    WLD_SwitchInputFields(&d);
    EXPECT_EQ(d.activeBox, 0);
    Ppoint hooks = Centre(d.radioRects[3]);
    WLD_CheckRadios(&d, &hooks);
    EXPECT_EQ(d.activeBox, -1);  // the rack field is not a hooks field
    WLD_SwitchInputFields(&d);
    EXPECT_EQ(d.activeBox, 2);
    Ppoint qu = Centre(d.radioRects[2]);
    WLD_CheckRadios(&d, &qu);
    WLD_SwitchInputFields(&d);
    EXPECT_EQ(d.activeBox, 4);
    WLD_SwitchInputFields(&d);
    WLD_SwitchInputFields(&d);  // 5, then round to 4
    EXPECT_EQ(d.activeBox, 4);
    UnloadADialog();
}

TEST_F(GuidesTest, AListingShowsAThousandEntriesAndScrollsToItsLastRow) {
    WLD_Data d = {};
    gGameOptions.wordListerMode = 4;  // J, Q, X or Z: 1350 groups' entries up to 5 letters
    std::strcpy(gGameOptions.wordListerMin, "2");
    std::strcpy(gGameOptions.wordListerMax, "5");
    OpenLister(&d);
    WLD_StartListing(&d);
    EXPECT_EQ(d.numFound, 2000);
    EXPECT_STREQ(d.foundText, "1000");
    EXPECT_EQ(std::count(gLargeTextBuffer, gLargeTextBuffer + std::strlen(gLargeTextBuffer), '\n'),
              2000);
    StaticTextBox& b = d.displayTextBox;
    EXPECT_GE(b.rows, 20);
    EXPECT_EQ(b.rowsToScroll, b.numRowsInText - b.rows);
    const int32_t tabTop = d.scrollTabRect.top;
    WLD_CheckKey(&d, 34);  // Page Down
    EXPECT_EQ(b.currentRow, b.rows - 1);
    EXPECT_GT(d.scrollTabRect.top, tabTop);
    WLD_CheckKey(&d, 35);  // End: the last entry is on the last rows
    EXPECT_EQ(b.currentRow, b.rowsToScroll);
    EXPECT_EQ(d.scrollTabRect.bottom, d.scrollBarRect.bottom);
    int lines = 0;
    for (const char* p = b.textPtr; *p; ++p) lines += *p == '\n';
    EXPECT_LE(lines, 2 * b.rows);
    WLD_CheckKey(&d, 33);  // Page Up
    EXPECT_EQ(b.currentRow, b.rowsToScroll - (b.rows - 1));
    WLD_CheckKey(&d, 36);  // Home
    EXPECT_EQ(b.currentRow, 0);
    EXPECT_EQ(d.scrollTabRect.top, d.scrollBarRect.top);
    EXPECT_EQ(b.textPtr, gLargeTextBuffer);
    UnloadADialog();
}

TEST_F(GuidesTest, AHeldScrollButtonStepsOncePausesTenTicksThenStepsEveryTick) {
    WLD_Data d = {};
    gGameOptions.wordListerMode = 4;
    OpenLister(&d);
    WLD_StartListing(&d);
    StaticTextBox& b = d.displayTextBox;
    d.scrollUp = 0;
    NoTickDue();
    UpdateLxdTicks();
    d.lxdTicks = gLexidome.lxdTicks;
    d.ticksTillScroll = 1;
    d.doScrollDelay = 1;
    std::vector<int> rows;
    for (int tick = 1; tick <= 14; ++tick) {
        NoTickDue();
        WLD_ScrollButtonCallback(1, &d);  // no tick: nothing
        TickDue();
        WLD_ScrollButtonCallback(tick == 5 ? 0 : 1, &d);  // the pointer is off at tick 5
        rows.push_back(b.currentRow);
    }
    // Ten ticks with the pointer on the button after the first step (tick 5
    // does not count), then every tick.
    EXPECT_EQ(rows, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4}));
    UnloadADialog();
}

TEST_F(GuidesTest, EscapeStopsARunAndASecondEscapeCloses) {
    gGameOptions.wordListerMode = 0;
    std::strcpy(gGameOptions.wordListerYourRack, "??????");
    std::strcpy(gGameOptions.wordListerPrefix, "qu");
    std::strcpy(gGameOptions.wordListerMin, "2");
    std::strcpy(gGameOptions.wordListerMax, "8");
    // Enter lists; the Escape that comes during the run stops it; the next
    // Escape closes the dialog.
    Script({CharEv(13), CharEv(27), CharEv(27)});
    EXPECT_EQ(DoWordListerDialog(), 1);
    const size_t listed = std::count(gLargeTextBuffer, gLargeTextBuffer + std::strlen(gLargeTextBuffer),
                                     '\n');
    EXPECT_GT(listed, 0u);
    EXPECT_LT(listed, 2000u);
    // Without the Escape the same run lists more.
    const std::string stopped = gLargeTextBuffer;
    fake.clock.step = 0;  // no tick, no event taken during the run
    Script({CharEv(13), CharEv(27)});
    EXPECT_EQ(DoWordListerDialog(), 1);
    EXPECT_GT(std::strlen(gLargeTextBuffer), stopped.size());
    EXPECT_EQ(std::string(gLargeTextBuffer).compare(0, stopped.size(), stopped), 0);
    EXPECT_EQ(gDialogNumber, 0);
    const std::string full = gLargeTextBuffer;
    // Cancel, pressed and released during the run, stops it too.
    WLD_Data probe = {};
    OpenLister(&probe);
    const Ppoint cancel = Centre(probe.cancelRect);
    UnloadADialog();
    fake.clock.step = 3;
    Script({CharEv(13), Move(cancel.x, cancel.y), Down(cancel.x, cancel.y), Up(cancel.x, cancel.y),
            CharEv(27)});
    EXPECT_EQ(DoWordListerDialog(), 1);
    EXPECT_LT(std::strlen(gLargeTextBuffer), full.size());
    EXPECT_EQ(full.compare(0, std::strlen(gLargeTextBuffer), gLargeTextBuffer), 0);
    EXPECT_TRUE(events.queue.empty());
    EXPECT_EQ(gKivraHost.WLD_Callback, &WLD_EngineCallback);
}

TEST_F(GuidesTest, ClosingKeepsTheModeAndTheFieldsInTheOptions) {
    StartPosition({}, "qatzex");
    gGameOptions.wordListerMode = 1;
    std::strcpy(gGameOptions.wordListerYourRack, "stored");
    // The rack field starts from the player's rack; typed into, it goes
    // back to the options with the mode chosen.
    WLD_Data probe = {};
    OpenLister(&probe);
    EXPECT_STREQ(probe.yourRackText, "qatzex");
    const Ppoint rack = Centre(probe.textRects[0]);
    const Ppoint hooks = Centre(probe.radioRects[3]);
    const Ppoint ok = Centre(probe.okRect);
    UnloadADialog();
    Script({Move(rack.x, rack.y), Down(rack.x, rack.y), Up(rack.x, rack.y), CharEv('s'),
            Move(hooks.x, hooks.y), Down(hooks.x, hooks.y), Up(hooks.x, hooks.y), CharEv(9), CharEv('r'),
            CharEv('e'), Move(ok.x, ok.y), Down(ok.x, ok.y), Up(ok.x, ok.y)});
    EXPECT_EQ(DoWordListerDialog(), 1);
    EXPECT_EQ(gGameOptions.wordListerMode, 3);
    EXPECT_STREQ(gGameOptions.wordListerYourRack, "qatzexs");
    EXPECT_STREQ(gGameOptions.wordListerPrefix, "re");
    EXPECT_EQ(TBox_ActiveGet(), nullptr);
}

// Runs the query of d to its end into a text of its own, counting entries.
int gEntries;
int32_t CountEntry(WLD_Query* d, int32_t hasWord) {
    if (hasWord) {
        ++gEntries;
        d->displayText[0] = 0;
        d->displayTextEnd = d->displayText;
    }
    return 0;
}

TEST_F(GuidesTest, SavingWritesEveryEntryAndAsksBeforeReplacingAFile) {
    WLD_Data d = {};
    gGameOptions.wordListerMode = 4;
    std::strcpy(gGameOptions.wordListerMin, "2");
    std::strcpy(gGameOptions.wordListerMax, "5");
    OpenLister(&d);
    // The file-name dialog: a name and Enter.
    Script({CharEv('j'), CharEv('.'), CharEv('t'), CharEv('x'), CharEv('t'), CharEv(13)});
    WLD_DoSave(&d);
    EXPECT_EQ(d.numFound, 0);
    EXPECT_STREQ(d.foundText, "0");
    EXPECT_EQ(gLargeTextBuffer[0], '\0');  // the list stays empty
    const std::string saved = Slurp(wd / "j.txt");

    // Every entry, not only the thousand a listing shows.
    static char text[kWLDTextSize];
    WLD_Data all = d;
    all.displayText = all.displayTextEnd = text;
    gEntries = 0;
    gKivraHost.WLD_Callback = CountEntry;
    GoDoListing(&all);
    gKivraHost.WLD_Callback = WLD_EngineCallback;
    EXPECT_GT(gEntries, 1000);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), gEntries);
    const size_t firstLine = saved.find("\r\n");
    ASSERT_NE(firstLine, std::string::npos);
    EXPECT_NE(saved.substr(0, firstLine).find('\t'), std::string::npos);
    EXPECT_EQ(saved.find('\n'), firstLine + 1);

    // The same name again: the question, answered no, leaves it alone.
    Script({CharEv('j'), CharEv('.'), CharEv('t'), CharEv('x'), CharEv('t'), CharEv(13), CharEv('n')});
    std::ofstream(wd / "j.txt", std::ios::binary) << "keep me";
    WLD_DoSave(&d);
    EXPECT_EQ(Slurp(wd / "j.txt"), "keep me");
    // Answered yes, it is written anew.
    Script({CharEv('j'), CharEv('.'), CharEv('t'), CharEv('x'), CharEv('t'), CharEv(13), CharEv('y')});
    WLD_DoSave(&d);
    EXPECT_EQ(Slurp(wd / "j.txt"), saved);
    // No name: nothing is written.
    Script({CharEv(27)});
    WLD_DoSave(&d);
    EXPECT_TRUE(events.queue.empty());
    EXPECT_EQ(gDialogNumber, 1);
    UnloadADialog();
}

// ---- The hint dialog -------------------------------------------------------------

struct Move_ {
    const char* word;
    int32_t score, equity, x, y, across;
};

void FillMoves(HD_Data* d, const std::vector<Move_>& moves) {
    d->numWords = static_cast<int32_t>(moves.size());
    for (size_t i = 0; i < moves.size(); ++i) {
        std::snprintf(d->words[i], sizeof d->words[i], "%s", moves[i].word);
        d->scores[i] = moves[i].score;
        d->equity[i] = moves[i].equity;
        d->boardX[i] = moves[i].x;
        d->boardY[i] = moves[i].y;
        d->moveIsAcross[i] = moves[i].across;
    }
}

TEST_F(GuidesTest, HintRowsRankWordsScoresAndLeaves) {
    StartPosition({{6, 7, true, "cat"}}, "abrsz?");
    // A tile of the move in progress lies on the board: it counts as the rack's.
    LexidomeGlobals& g = gLexidome;
    g.players[0].tiles[1] = '-';
    g.board[9][7].tile = 'b';
    g.tilesPlayed = 1;
    g.tilesPlayedX[0] = 9;
    g.tilesPlayedY[0] = 7;
    g.tilesPlayedTile[0] = 'b';
    HD_Data d = {};
    ASSERT_EQ(LoadADialog("hint.spr", 1, &d.sprites), 1);
    FillMoves(&d, {{"cats", 7, 2000, 6, 7, 1},    // through c, a, t: only the s is laid
                   {"braZs", 30, 2000, 9, 7, 1},  // Z from the blank
                   {"sab", 9, 1800, 4, 3, 0},     // 200 below: Better
                   {"za", 11, 1799, 2, 2, 1},     // 201 below: Also
                   {"zr", -1, 500, 0, 0, 0},      // an exchange
                   {"", -1, 0, 0, 0, 0}});        // a pass
    HD_Init(&d, 1);
    const char* ranks[] = {"Best", "Best", "Better", "Also", "Also", "Also"};
    const char* words[] = {"cats", "braZs", "sab", "za", "Exchange:zr", "Pass"};
    const char* scores[] = {"7", "30", "9", "11", "0", "0"};
    const char* leaves[] = {"arz?b", "z", "rz?", "rs?b", "as?b", "arsz?b"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_STREQ(d.rank[i], ranks[i]) << i;
        EXPECT_STREQ(d.words[i], words[i]) << i;
        EXPECT_STREQ(d.scoreStrs[i], scores[i]) << i;
        EXPECT_STREQ(d.racks[i], leaves[i]) << i;
    }
    EXPECT_EQ(d.activeBox, 0);
    // With Shift held words and leaves are stars; exchanges and passes stay.
    FillMoves(&d, {{"abrazes", 80, 9000, 3, 7, 1}, {"zr", -1, 500, 0, 0, 0}});
    HD_Init(&d, 0);
    EXPECT_STREQ(d.words[0], "*******");
    EXPECT_STREQ(d.racks[0], "**");
    EXPECT_STREQ(d.words[1], "Exchange:zr");
    // No move: no row, no cursor.
    d.numWords = 0;
    HD_Init(&d, 1);
    EXPECT_EQ(d.activeBox, -1);
    UnloadADialog();
}

TEST_F(GuidesTest, TheCursorStandsOnTheHintedMovesFirstFreeSquareInItsDirection) {
    StartPosition({{6, 7, true, "cat"}, {8, 5, false, "ant"}}, "abrsz?");
    HD_Data d = {};
    ASSERT_EQ(LoadADialog("hint.spr", 1, &d.sprites), 1);
    FillMoves(&d, {{"cats", 7, 900, 6, 7, 1},  // starts on the c: the cursor goes on to the s
                   {"abs", 9, 800, 5, 3, 0},   // an empty square, pointing down
                   {"ant", 3, 700, 8, 5, 0},   // a, n, t all laid: the square below them
                   {"zr", -1, 600, 0, 0, 0},   // an exchange: no cursor
                   {"za", 11, 500, 13, 1, 1}});
    HD_Init(&d, 1);
    const std::vector<std::vector<int>> want = {
        {9, 7, 0}, {5, 3, 1}, {8, 8, 1}, {-1, -1, 1}, {13, 1, 0}};
    for (int k = 0; k < 5; ++k) {
        HD_Draw(&d);
        EXPECT_EQ(Cursor(), want[k]) << "move " << k;
        if (k < 4) {
            ASSERT_TRUE(HD_MoveDown(&d));
        }
    }
    // Five moves: the rows scrolled twice, and there is no sixth.
    EXPECT_EQ(d.activeBox, 2);
    EXPECT_EQ(d.scrollIndent, 2);
    EXPECT_FALSE(HD_MoveDown(&d));
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(HD_MoveUp(&d));
    EXPECT_EQ(d.activeBox, 0);
    EXPECT_EQ(d.scrollIndent, 0);
    EXPECT_FALSE(HD_MoveUp(&d));
    // The cursor never stays in work: drawing and taking it out leave work
    // as it was.
    HD_Draw(&d);
    std::vector<uint8_t> before(work.BaseAddr, work.BaseAddr + work.RowBytes * 480);
    DrawKeySprite(0);
    EraseKeySprite(0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), work.BaseAddr));
    UnloadADialog();
}

TEST_F(GuidesTest, TheHintDialogPutsTheCursorOnTheMoveChosenFromTheEngine) {
    StartPosition({{5, 7, true, "quiet"}}, "aerstlm");
    // Down to the second row, then OK; the cursor stays for typing.
    Script({KeyEv(PlVk_Down), KeyUpEv(PlVk_Down), CharEv(13)});
    EXPECT_EQ(DoHintDialog(1), 1);
    EXPECT_EQ(gDialogNumber, 0);
    EXPECT_STREQ(gLexidome.messageArea, "");
    // The engine's list as the dialog had it.
    char words[10][24];
    int32_t scores[10], equity[10], bx[10], by[10], across[10];
    ASSERT_GE(GetBestYet(words, scores, equity, bx, by, across), 2);
    ASSERT_GE(scores[1], 0);
    int x = bx[1], y = by[1];
    while (x < 15 && y < 15 && gLexidome.board[x][y].tile != '-') (across[1] ? x : y) += 1;
    EXPECT_EQ(Cursor(), (std::vector<int>{x, y, across[1] ? 0 : 1})) << words[1];

    // A press on the third row, then Escape.
    HD_Data probe = {};
    ASSERT_EQ(LoadADialog("hint.spr", 1, &probe.sprites), 1);
    const Rect row3 = LxdSpriteRect(probe.sprites[4]);
    const Rect cancel = LxdSpriteRect(probe.sprites[21]);
    UnloadADialog();
    Click(row3);
    Script({CharEv(27)});
    EXPECT_EQ(DoHintDialog(1), 1);
    x = bx[2];
    y = by[2];
    while (x < 15 && y < 15 && gLexidome.board[x][y].tile != '-') (across[2] ? x : y) += 1;
    if (scores[2] >= 0) {
        EXPECT_EQ(Cursor(), (std::vector<int>{x, y, across[2] ? 0 : 1})) << words[2];
    }
    // Cancel closes it too.
    Click(cancel);
    EXPECT_EQ(DoHintDialog(1), 1);
    EXPECT_TRUE(events.queue.empty());
    EXPECT_EQ(gDialogNumber, 0);
}

}  // namespace
