// The help and recap viewers: the recap's text for a small game, its saving
// through the file-name dialog and the question, the scrolling (page keys,
// the held buttons' repeat, the bar and the tab dragged past the ends), and
// the help text against the viewer it is shown in.
#include "lxdsrc/lxdhelp.h"

#include <fstream>
#include <sstream>

#include "datadialogs.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdscroll.h"

namespace {

using namespace datadialogs;

GameHistory_OneTurn Turn(int8_t action, const char* rack, const char* word, int x, int y, int16_t last,
                         int16_t total, uint32_t lastMs, uint32_t totalMs) {
    GameHistory_OneTurn t = {};
    t.action = action;
    std::snprintf(t.rack, sizeof t.rack, "%s", rack);
    std::snprintf(t.theWord, sizeof t.theWord, "%s", word);
    t.startX = static_cast<int8_t>(x);
    t.startY = static_cast<int8_t>(y);
    t.lastScore = last;
    t.totalScore = total;
    t.lastTime = lastMs;
    t.totalTime = totalMs;
    return t;
}

void SmallGame() {
    gGameHistory = {};
    gGameHistory.numPlayers = 2;
    std::strcpy(gGameHistory.names[0], "Ann");
    std::strcpy(gGameHistory.names[1], "Bob");
    const GameHistory_OneTurn turns[] = {
        Turn(0, "aeiquz", "QUIZ", 7, 7, 44, 44, 61000, 61000),
        Turn(1, "bcdefgh", "", 0, 0, 0, 0, 5000, 5000),
        Turn(2, "vvwabcd", "vvw", 0, 0, 0, 44, 600000, 661000),
        Turn(3, "zzzqqq?", "zzz,qqq", 3, 2, 0, 0, 0, 5000),
        Turn(4, "", "", 0, 0, 0, 40, 0, 0),
        Turn(4, "", "", 0, 0, 1, -3, 0, 0),
    };
    for (const GameHistory_OneTurn& t : turns) gGameHistory.turns[gGameHistory.numTurns++] = t;
}

std::string Recap(int32_t size = kLxdLargeTextSize) {
    std::vector<char> buffer(static_cast<size_t>(size), 'x');
    GRD_PrintGameHstory(buffer.data(), size);
    return buffer.data();
}

const char kSmallGameRecap[] =
    "The Game Of Lexidome\nNumber Of Players: 2\nAnn  Bob  \n"
    "\nTurn 1: Ann\nTime: 1:01 (1:01)\nRack:aeiquz\nPlayed Word: QUIZ  (8,H)\nTotal Score: 44   "
    "LastPlay: 44\n"
    "\nTurn 2: Bob\nTime: 0:05 (0:05)\nRack:bcdefgh\nPassed Turn\nTotal Score: 0   LastPlay: 0\n"
    "\nTurn 3: Ann\nTime: 11:01 (10:00)\nRack:vvwabcd\nExchanged Tiles: vvw\nTotal Score: 44   "
    "LastPlay: 0\n"
    "\nTurn 4: Bob\nTime: 0:05 (0:00)\nRack:zzzqqq?\nPlayed Phony Words: zzz,qqq\nTotal Score: 0   "
    "LastPlay: 0\n"
    "\n\nGame Over\nAnn                      Total Score: 40\n\nBob                      Total Score: "
    "-3\n";

TEST(RecapText, ASmallGameTurnByTurn) {
    SmallGame();
    // The seats follow the history's own count, whatever the game record says.
    gLexidome.numPlayers = 4;
    EXPECT_EQ(Recap(), kSmallGameRecap);

    // One phony word; no turns at all.
    std::strcpy(gGameHistory.turns[3].theWord, "zzz");
    EXPECT_NE(Recap().find("Played Phony Word: zzz\n"), std::string::npos);
    gGameHistory.numTurns = 0;
    EXPECT_EQ(Recap(), "The Game Of Lexidome\nNumber Of Players: 2\nAnn  Bob  \n");
}

TEST(RecapText, FullNamesAndLongListsStayInTheBuffer) {
    gGameHistory = {};
    gGameHistory.numPlayers = 2;
    std::memset(gGameHistory.names, 'N', sizeof gGameHistory.names);  // no terminators
    for (int t = 0; t < 100; ++t) {
        GameHistory_OneTurn& turn = gGameHistory.turns[t];
        turn.action = 3;
        std::memset(turn.rack, 'r', sizeof turn.rack);
        std::memset(turn.theWord, 'w', sizeof turn.theWord);
    }
    gGameHistory.numTurns = 100;
    const std::string text = Recap();
    EXPECT_LT(text.size(), static_cast<size_t>(kLxdLargeTextSize));
    EXPECT_NE(text.find("Turn 1: " + std::string(16, 'N') + "\n"), std::string::npos);
    EXPECT_NE(text.find("Rack:" + std::string(8, 'r') + "\n"), std::string::npos);
    EXPECT_NE(text.find("Played Phony Word: " + std::string(148, 'w') + "\n"), std::string::npos);
    // A small buffer is filled and ends with its terminator.
    EXPECT_EQ(Recap(40), Recap().substr(0, 39));
}

// ---------------------------------------------------------------------------

class Viewers : public DataDialogTest {
protected:
    // The help viewer loaded and drawn, its record in d.
    void OpenHelp() {
        ASSERT_EQ(LoadADialog("lxdhelp.spr", 1, &d.sprites), 1);
        HLP_Init(&d);
        HLP_Draw(&d);
    }
    // Runs the tracker of a held control over rect with the script queued.
    void Hold(const Rect& rect, void (*callback)(int32_t, void*)) {
        HandleButtonCallback(nullptr, nullptr, &rect, callback, &d);
        ASSERT_TRUE(events.queue.empty());
    }
    StaticTextBox& Box() { return d.displayTextBox; }
    HLP_Data d = {};
};

TEST_F(Viewers, PageKeysEndAndHome) {
    OpenHelp();
    const int32_t rows = Box().rows;
    ASSERT_GT(Box().rowsToScroll, 3 * rows);
    struct Step {
        int32_t key;
        int32_t row;  // after the key; -1 for the last row
    };
    const Step steps[] = {{'!', 0},        {'$', 0},  {'"', rows - 1}, {'"', 2 * (rows - 1)},
                          {'!', rows - 1}, {'#', -1}, {'#', -1},       {'"', -1},
                          {'$', 0},        {'a', 0}};
    for (const Step& s : steps) {
        HLP_CheckKey(&d, s.key);
        const int32_t want = s.row < 0 ? Box().rowsToScroll : s.row;
        EXPECT_EQ(Box().currentRow, want) << s.key;
        EXPECT_EQ(d.scrollTabRect.top,
                  LxdScrollTabTop(Box(), d.scrollBarRect, d.scrollTabRect.bottom - d.scrollTabRect.top,
                                  Box().currentRow));
    }
    HLP_CheckKey(&d, '#');
    EXPECT_EQ(d.scrollTabRect.bottom, d.scrollBarRect.bottom);
    Shot("help-end");
    HLP_CheckKey(&d, '$');
    EXPECT_EQ(d.scrollTabRect.top, d.scrollBarRect.top);
    Shot("help");
    UnloadADialog();

    // In the dialog Escape and the page keys go on; Enter closes.
    Script({CharEv(27), CharEv('"'), CharEv('#'), CharEv(13)});
    EXPECT_EQ(DoHelpDialog(), 1);
    EXPECT_TRUE(events.queue.empty());
    EXPECT_EQ(gDialogNumber, 0);
}

TEST_F(Viewers, AHeldButtonScrollsAtOnceThenAfterTenTicksThenEveryTick) {
    OpenHelp();
    const Rect down = d.scrollDownRect;
    const Ppoint in = Middle(down);
    struct Case {
        int idle;      // ticks held between the press and the release
        int32_t rows;  // rows scrolled
    };
    // The tracker's passes: the move onto the button, the ticks held and
    // the release each take one tick.
    const Case cases[] = {{0, 1}, {8, 1}, {9, 2}, {12, 5}};
    for (const Case& c : cases) {
        HLP_CheckKey(&d, '$');
        d.scrollUp = 0;
        LxdRepeatStart(&d.doScrollDelay, &d.ticksTillScroll, &d.lxdTicks);
        Script({Move(in.x, in.y)});
        Idle(c.idle);
        Script({Up(in.x, in.y)});
        Hold(down, HLP_ScrollButtonCallback);
        EXPECT_EQ(Box().currentRow, c.rows) << c.idle;
    }
    // Sliding off the button pauses the count without ending the hold.
    HLP_CheckKey(&d, '$');
    LxdRepeatStart(&d.doScrollDelay, &d.ticksTillScroll, &d.lxdTicks);
    Script({Move(in.x, in.y)});
    Idle(4);  // the first step, then 4 of the 10 ticks of the pause
    Script({Move(5, 5)});
    Idle(30);
    Script({Move(in.x, in.y)});
    Idle(4);
    Script({Up(in.x, in.y)});  // the tenth tick on the button: the second step
    Hold(down, HLP_ScrollButtonCallback);
    EXPECT_EQ(Box().currentRow, 2);
    // The up button the other way.
    d.scrollUp = 1;
    LxdRepeatStart(&d.doScrollDelay, &d.ticksTillScroll, &d.lxdTicks);
    const Ppoint up = Middle(d.scrollUpRect);
    Script({Move(up.x, up.y), Up(up.x, up.y)});
    Hold(d.scrollUpRect, HLP_ScrollButtonCallback);
    EXPECT_EQ(Box().currentRow, 1);
    UnloadADialog();
}

TEST_F(Viewers, TheBarPagesAndTheTabDraggedPastTheEndsStops) {
    OpenHelp();
    const Rect bar = d.scrollBarRect;
    const int16_t x = static_cast<int16_t>(bar.left + 3);
    // A press on the bar below the tab pages down once at the first tick.
    LxdRepeatStart(&d.doScrollDelay, &d.ticksTillScroll, &d.lxdTicks);
    Script({Move(x, static_cast<int16_t>(bar.bottom - 2)), Up(x, static_cast<int16_t>(bar.bottom - 2))});
    Hold(bar, HLP_ScrollBarCallback);
    EXPECT_EQ(Box().currentRow, Box().rows - 1);

    // The tab grabbed at its middle and dragged below the bar's end, then
    // out of the bar: the text stops at its last row and the drag ends.
    Rect tab = d.scrollTabRect;
    d.mouseAnchor = (tab.bottom - tab.top) / 2;
    const int16_t grab = static_cast<int16_t>(tab.top + d.mouseAnchor);
    Script({Move(x, grab), Move(x, static_cast<int16_t>(bar.bottom - 1)),
            Move(x, static_cast<int16_t>(bar.bottom + 30)),
            Up(x, static_cast<int16_t>(bar.bottom + 30))});
    HandleButtonCallback(nullptr, nullptr, &d.scrollTabRect, HLP_ScrollTabCallback, &d);
    EXPECT_TRUE(events.queue.empty());
    EXPECT_EQ(Box().currentRow, Box().rowsToScroll);
    EXPECT_EQ(d.scrollTabRect.bottom, bar.bottom);
    // Dragged up past the top: row 0.
    tab = d.scrollTabRect;
    Script({Move(x, static_cast<int16_t>(tab.top + d.mouseAnchor)), Move(x, bar.top), Up(x, bar.top)});
    HandleButtonCallback(nullptr, nullptr, &d.scrollTabRect, HLP_ScrollTabCallback, &d);
    EXPECT_EQ(Box().currentRow, 0);
    // Into the middle: the tab stays at or above the pointer's place.
    const int16_t middle = static_cast<int16_t>((bar.top + bar.bottom) / 2);
    Script({Move(x, static_cast<int16_t>(d.scrollTabRect.top + d.mouseAnchor)), Move(x, middle),
            Up(x, middle)});
    HandleButtonCallback(nullptr, nullptr, &d.scrollTabRect, HLP_ScrollTabCallback, &d);
    const int32_t want = middle - d.mouseAnchor;
    EXPECT_LE(d.scrollTabRect.top, want);
    if (d.scrollTabRect.top != want) {
        EXPECT_GT(LxdScrollTabTop(Box(), bar, d.scrollTabRect.bottom - d.scrollTabRect.top,
                                  Box().currentRow + 1),
                  want);
    }
    UnloadADialog();
}

TEST_F(Viewers, EveryLineOfTheHelpFitsTheViewer) {
    OpenHelp();
    const int32_t width = d.displayTextRect.right - d.displayTextRect.left;
    std::string text = gHelpText;
    int lines = 0;
    size_t from = 0;
    while (true) {
        const size_t end = text.find("\r\n", from);
        const std::string line = text.substr(from,
                                             end == std::string::npos ? std::string::npos : end - from);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "a line feed without CR after line " << lines;
        EXPECT_LE(LxdFontStringWidth(gLexidome.text3Entry12, line.c_str()), width) << line;
        ++lines;
        if (end == std::string::npos) break;
        from = end + 2;
    }
    EXPECT_EQ(Box().numLinesInText, lines);
    UnloadADialog();
}

// ---------------------------------------------------------------------------

class RecapSaving : public Viewers {
protected:
    void SetUp() override {
        Viewers::SetUp();
        if (IsSkipped()) return;
        SmallGame();
        GRD_Data g = {};
        ASSERT_EQ(LoadADialog("recap.spr", 1, &g.sprites), 1);
        save = LxdSpriteRect(g.sprites[kGRD_SaveUp]);
        UnloadADialog();
    }
    // Save, then the name typed and Enter, then what follows.
    void SaveAs(const std::string& name) {
        Click(save);
        for (char c : name) Script({CharEv(c)});
        Script({CharEv(13)});
    }
    static std::string Contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    Rect save = {};
};

TEST_F(RecapSaving, SavesTheTextAndAsksBeforeReplacingAFile) {
    SaveAs("game.txt");
    Script({CharEv(13)});
    EXPECT_EQ(DoGameRecapDialog(), 1);
    EXPECT_TRUE(events.queue.empty());
    EXPECT_EQ(Contents(wd / "game.txt"), kSmallGameRecap);

    // The file exists: No keeps it, Yes replaces it.
    { std::ofstream(wd / "game.txt") << "older"; }
    SaveAs("game.txt");
    Script({CharEv('n'), CharEv(13)});
    EXPECT_EQ(DoGameRecapDialog(), 1);
    EXPECT_EQ(Contents(wd / "game.txt"), "older");
    SaveAs("game.txt");
    Script({CharEv('y'), CharEv(13)});
    EXPECT_EQ(DoGameRecapDialog(), 1);
    EXPECT_EQ(Contents(wd / "game.txt"), kSmallGameRecap);

    // Escape in the file-name dialog, and an empty name, save nothing.
    Click(save);
    Script({CharEv('x'), CharEv(27)});
    SaveAs("");
    Script({CharEv(13)});
    EXPECT_EQ(DoGameRecapDialog(), 1);
    EXPECT_FALSE(fs::exists(wd / "x"));
    EXPECT_TRUE(fake.msgbox.boxes.empty());
}

TEST_F(RecapSaving, AFileThatCannotBeMadeIsReported) {
    SaveAs("no such folder/game.txt");
    Script({CharEv(13)});
    EXPECT_EQ(DoGameRecapDialog(), 1);
    ASSERT_EQ(fake.msgbox.boxes.size(), 1u);
    EXPECT_EQ(fake.msgbox.boxes[0].title, "Lexidome Error");
    EXPECT_NE(fake.msgbox.boxes[0].text.find("Can't Write File (no such folder/game.txt)"),
              std::string::npos);

    GRD_Data g = {};
    ASSERT_EQ(LoadADialog("recap.spr", 1, &g.sprites), 1);
    GRD_Init(&g);
    GRD_Draw(&g);
    Shot("recap");
    UnloadADialog();
}

}  // namespace
