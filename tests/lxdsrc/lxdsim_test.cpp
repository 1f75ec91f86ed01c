// The simulation screen: the value format, the scrolling rules, the dialog
// against the engine (six tiles, three candidates, stopping a run), and the
// keys of the board editor and the rack chooser.
#include "lxdsrc/lxdsim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "kivra/kvrglue.h"
#include "kivra/kvrhost.h"
#include "kivra/pattern_tables.h"
#include "kivra/score_leave.h"
#include "kivra/simulate.h"
#include "lxdsrc/lxdkeyspr.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/public.h"
#include "tests/kivra/kivra_fixture.h"
#include "uitest.h"

namespace {

// Places of the test's "simulate.spr": its 37 images as solid rectangles.
constexpr Rect kFace = {100, 60, 540, 400};
// The Up, Cover and Down pictures of a button share one rectangle, so a press at its centre hits
// the button whichever picture shows. The centre of kCancel is (220, 365), the point the tests
// below press directly.
constexpr Rect kSimulate = {120, 350, 180, 380};
constexpr Rect kCancel = {190, 350, 250, 380};
constexpr Rect kOk = {400, 350, 460, 380};
constexpr Rect kUp = {500, 150, 520, 170};
constexpr Rect kDown = {500, 210, 520, 230};
// Rows stand 30 pixels apart, in step with Cell below. Row 2 gives {110, 212, 124, 226}, a
// 14-pixel square the size of the select mark.
Rect Selector(int r) {
    return {110, static_cast<int16_t>(152 + 30 * r), 124, static_cast<int16_t>(166 + 30 * r)};
}
// Column k is 0 to 2 and the top edge is 150 + 30 * r. RowNumbers inverts this formula, so the two
// must change together.
Rect Cell(int r, int k) {
    const int16_t left[3] = {130, 170, 310}, right[3] = {160, 300, 380};
    return {left[k], static_cast<int16_t>(150 + 30 * r), right[k], static_cast<int16_t>(168 + 30 * r)};
}

// Builds a world in which both the dialog and the engine can run: a sprite file of plain
// rectangles, an engine working in its own arena, an empty board and a bag. The tests then choose
// a lexicon and a rack, queue the events in advance and let DoSimulation consume them, since
// nothing can be typed while it runs.
class SimulationScreen : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Pictures that no put call below places stay a single pixel of colour 1, a colour that
        // put never gives out.
        std::vector<TestPicture> pics(kSD_ImageCount, TestPicture{{0, 0, 1, 1}, 1});
        auto put = [&](int i, Rect r) {
            // Image i is filled with colour 2 + i, so one pixel of the work screen tells which
            // picture was drawn last at that spot. MarkedRow depends on this.
            pics[static_cast<size_t>(i)] = {r, static_cast<uint8_t>(2 + i)};
        };
        put(kSD_Frame, kFace);
        put(kSD_Options, {300, 350, 360, 380});
        for (int i : {kSD_SimulateUp, kSD_SimulateCover, kSD_SimulateDown}) put(i, kSimulate);
        for (int i : {kSD_CancelUp, kSD_CancelCover, kSD_CancelDown}) put(i, kCancel);
        for (int i : {kSD_OkUp, kSD_OkCover, kSD_OkDown}) put(i, kOk);
        // The mark has its size at the origin, not a place of its own; MarkedRow looks for it over
        // one of the three selectors.
        put(kSD_SelectMark, {0, 0, 14, 14});
        for (int r = 0; r < 3; ++r) {
            put(kSD_RowSelector + r, Selector(r));
            for (int k = 0; k < 3; ++k) put(kSD_Cells + 3 * r + k, Cell(r, k));
        }
        put(kSD_ScrollUpUp, kUp);
        put(kSD_ScrollUpDown, kUp);
        put(kSD_ScrollDownUp, kDown);
        put(kSD_ScrollDownDown, kDown);
        put(kSD_IterationBox, {300, 300, 380, 320});
        PutSpriteFile("simulate.spr", pics);

        // The world's reset left a fresh engine reading the game's record.
        gLexidome.kivraSpace = arena_;
        // The arena is shared by the tests of this fixture, so its use count goes back to zero
        // before the tables are set up again.
        gLexidome.kivraSpaceUsed = 0;
        pattern_tables_init(nullptr);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an
        // engine without its score tables.
        ASSERT_EQ(make_scoreval(), 1);
        std::strcpy(gLexidome.initialTiles, gInitialTiles);
        gLexidome.numPlayers = 2;
        gLexidome.numTilesLeft = 86;
        // The character '-' stands for an empty square here, as it does for an empty place in a
        // rack.
        for (auto& column : gLexidome.board)
            for (BoardElement& square : column) square.tile = '-';
        InitKeySprite();
    }

    // Takes at most seven tiles. A shorter string leaves '-' in the places after it, so "atvvwk"
    // becomes "atvvwk-", a rack of six.
    static void Rack(int seat, const char* tiles) {
        std::memset(gLexidome.players[seat].tiles, '-', 7);
        std::memcpy(gLexidome.players[seat].tiles, tiles, std::strlen(tiles));
        gLexidome.players[seat].tiles[7] = '\0';
    }
    // Lays the word along x without checking the edge, so x plus the length must stay within 15.
    // It takes nothing out of any tile count and leaves wasABlank as it was; a test that compares
    // counts must subtract the letters itself.
    static void Lay(int x, int y, const char* word) {
        for (int i = 0; word[i]; ++i) {
            BoardElement& e = gLexidome.board[x + i][y];
            e.tile = word[i];
            e.isStone = 1;
        }
    }

    // The row numbers drawn by the last redraw of the rows, top row first.
    static std::vector<std::string> RowNumbers() {
        // The log of drawn texts grows over the whole dialog. Only texts at x = 134, the first
        // column, count, and the row comes from y: 212 gives (212 - 152) / 30 = 2. A text in row 0
        // starts a new redraw, so the numbers gathered before it are dropped.
        std::vector<std::string> rows;
        for (const DrawnText& t : DrawnTexts())
            if (t.x == Cell(0, 0).left + 4) {
                const int r = (t.y - 2 - 150) / 30;
                if (r == 0) rows.clear();
                rows.push_back(t.text);
            }
        return rows;
    }
    // The row whose selector carries the mark, -1 for none.
    static int MarkedRow() {
        // Tests a pixel 2 in from the corner, well inside the 14-pixel mark, against the colour
        // that SetUp gave that image.
        for (int r = 0; r < 3; ++r)
            if (WorkPixel(Selector(r).left + 2, Selector(r).top + 2) == 2 + kSD_SelectMark) return r;
        return -1;
    }
    void ClickOn(const Rect& r) {
        Click(static_cast<int16_t>((r.left + r.right) / 2),
              static_cast<int16_t>((r.top + r.bottom) / 2));
    }
    // Queues default events that carry neither key nor mouse action. Each one lets a poll of the
    // queue pass without input, which delays the scripted event behind them.
    void Idle(int n) {
        for (int i = 0; i < n; ++i) events.queue.push_back(PlEvent{});
    }

    // Static, because gLexidome.kivraSpace still points here after a fixture object is destroyed
    // at the end of its test.
    alignas(8) static inline char arena_[KIVRA_ARENA_SIZE];
};

// The input is in hundredths and the output in tenths. 1245 is 12.45 and shows as 12.5, while
// -1255 goes away from zero to -12.6. The carry must reach the whole part, as in 1299 to 13.0, and
// a value that rounds to zero, such as -4, must lose its minus sign.
TEST_F(SimulationScreen, ValuesShowToTheTenthWithHalvesAwayFromZero) {
    const struct {
        int32_t hundredths;
        const char* shown;
    } rows[] = {{1234, "12.3"}, {1299, "13.0"}, {5, "0.1"},     {-50, "-0.5"},    {-4, "0.0"},
                {0, "0.0"},     {-5, "-0.1"},   {1245, "12.5"}, {-1255, "-12.6"}, {250000, "2500.0"}};
    for (const auto& row : rows) {
        char text[16];
        SD_ValueText(row.hundredths, text);
        EXPECT_STREQ(text, row.shown) << row.hundredths;
    }
}

// The selected candidate is scrollIndent + activeBox, with three rows in view. For five candidates
// the indent therefore ends at 2: from indent 0 and row 2, a step down gives indent 1 and row 2,
// which is candidate 3. The return value is 1 exactly when one of the two moved.
TEST_F(SimulationScreen, ScrollingMovesTheSelectionThenTheList) {
    SD_Data d = {};
    ASSERT_EQ(LoadADialog("simulate.spr", 1, &d.sprites), 1);
    const struct {
        int32_t numWords, scrollIndent, activeBox;
        bool down, taken;
        int32_t scrollAfter, activeAfter;
    } rows[] = {
        {0, 0, -1, true, false, 0, -1},  // no candidate
        {0, 0, -1, false, false, 0, -1},
        {5, 0, 0, true, true, 0, 1},   // the selection first
        {5, 0, 2, true, true, 1, 2},   // then the list
        {5, 2, 2, true, false, 2, 2},  // the last candidate in the bottom row
        {5, 2, 2, false, true, 2, 1},
        {5, 1, 0, false, true, 0, 0},  // the top row: the list comes down
        {5, 0, 0, false, false, 0, 0},
        {3, 0, 2, true, false, 0, 2},  // three candidates never scroll
        {2, 0, 1, true, false, 0, 1},  // nor select an empty row
    };
    for (const auto& row : rows) {
        d.numWords = row.numWords;
        // The engine's candidate count is kept equal to the dialog's own, so both describe the
        // same list in every row of the table.
        gSimulationOptions.qsearch_moves = static_cast<int16_t>(row.numWords);
        d.scrollIndent = row.scrollIndent;
        d.activeBox = row.activeBox;
        const int32_t taken = row.down ? SD_ScrollDown(&d) : SD_ScrollUp(&d);
        EXPECT_EQ(taken, row.taken ? 1 : 0)
            << row.numWords << " " << row.scrollIndent << " " << row.activeBox;
        EXPECT_EQ(d.scrollIndent, row.scrollAfter);
        EXPECT_EQ(d.activeBox, row.activeAfter);
    }
    UnloadADialog();
}

// The return value 7 sets a rack of six tiles apart from a missing dialog file, which gives 0, and
// from a dialog that ran, which gives 1. The dialog number, the drawn texts and the queue show
// that nothing was opened.
TEST_F(SimulationScreen, SixTilesShowNothing) {
    install_lexicon(0, {"at", "ta"});
    Rack(0, "atvvwk");
    EXPECT_EQ(DoSimulation(0, 0), 7);
    EXPECT_EQ(gDialogNumber, 0);
    EXPECT_TRUE(DrawnTexts().empty());
    EXPECT_TRUE(events.queue.empty());
}

TEST_F(SimulationScreen, WithThreeCandidatesTheSelectionStopsAtTheThirdRow) {
    // On the empty board "at", "ta" and an exchange.
    install_lexicon(0, {"at", "ta"});
    Rack(0, "atvvwwk");
    // Two of the four steps down (31) reach row 2; the other two find no fourth candidate and
    // change nothing. The key 13 then closes the dialog.
    for (int i = 0; i < 4; ++i) Script({CharEv(31)});
    Script({CharEv(13)});
    EXPECT_EQ(DoSimulation(0, 0), 1);
    EXPECT_EQ(gSimulationOptions.qsearch_moves, 3);
    EXPECT_EQ(MarkedRow(), 2);
    EXPECT_EQ(RowNumbers(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(gDialogNumber, 0);
    EXPECT_TRUE(events.queue.empty());
    // Up from the top row does nothing either.
    Script({CharEv(30), CharEv(30), CharEv(30), CharEv(27)});
    // Closing with 27 returns 1 just as 13 does, so the result tells that the dialog ran and not
    // how it was left.
    EXPECT_EQ(DoSimulation(0, 0), 1);
    EXPECT_EQ(MarkedRow(), 0);
}

// The events are queued before the dialog opens, and the callback takes them while the run goes
// on. The total of play-outs therefore shows at which callback the stop arrived: four idle events
// and then Esc make five play-outs, and 'x' followed by Esc makes two.
TEST_F(SimulationScreen, AStopDuringARunComesAtTheNextCandidateAndKeepsTheValues) {
    install_lexicon(
        0, {"at", "ate", "eat", "east", "sat", "sea", "seat", "set", "tea", "teas", "ta", "es"});
    Lay(6, 7, "tea");
    Rack(0, "aesttrn");
    struct Case {
        const char* name;
        std::function<void()> script;
        int32_t playOuts;
    };
    // In the last case five events take only three play-outs. The move uses one, the press is
    // followed through to its release outside the button in the second, and Esc stops the run in
    // the third.
    const Case cases[] = {
        {"Esc",
         [this] {
             Idle(4);
             Script({CharEv(27)});
         },
         5},
        {"another key first",
         [this] {
             Script({CharEv('x'), CharEv(27)});
         },
         2},
        {"the Cancel button",
         [this] {
             Idle(1);
             ClickOn(kCancel);
         },
         3},
        {"Cancel released outside, then Esc",
         [this] {
             Script({Move(220, 365), Down(220, 365), Move(10, 10), Up(10, 10), CharEv(27)});
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the click starts the run, the script of the case stops it, and the
        // final 13 closes the dialog. An event left over would show in the queue check below.
        ClickOn(kSimulate);
        c.script();
        Script({CharEv(13)});
        // Earlier cases draw at the same places, so the log is emptied to keep their texts out of
        // the search for the last value.
        DrawnTexts().clear();
        EXPECT_EQ(DoSimulation(0, 0), 1);
        EXPECT_TRUE(events.queue.empty());
        const SimulateOptionStruct& o = gSimulationOptions;
        // With at least five candidates, even the longest case, five play-outs, needs no second
        // pass over the list if each candidate gets one per pass.
        ASSERT_GE(o.qsearch_moves, 5);
        int32_t playOuts = 0;
        for (int i = 0; i < o.qsearch_moves; ++i) playOuts += o.moves[i].iterations;
        EXPECT_EQ(playOuts, c.playOuts);
        // The rows still show the simulated averages when the dialog closes.
        char top[16];
        // The value shown is the sum of score, rack leave and position, in hundredths. The same
        // formatter is used on both sides, so the comparison is about the number and not its
        // rounding.
        SD_ValueText(o.moves[0].move.score + o.moves[0].move.rack_leave + o.moves[0].move.position, top);
        std::string last;
        // The value cell of the top row is drawn many times during a run; the last text at that
        // spot is what the player is left with.
        for (const DrawnText& t : DrawnTexts())
            if (t.x == Cell(0, 2).left + 4 && t.y == Cell(0, 2).top + 2) last = t.text;
        EXPECT_EQ(last, top);
        // The callback and its data pointer must both be gone once the dialog returns, or a later
        // engine run would call into a dialog that is closed.
        EXPECT_EQ(gKivraHost.SD_DrawCallback, nullptr);
        EXPECT_EQ(gDataPtr, nullptr);
    }
}

TEST_F(SimulationScreen, TheCallbackNeverTakesBackAStopTheEngineAskedFor) {
    // A sum out of range has stopped the run just before the callback; a
    // key or a Cancel released outside must not start it again.
    SD_Data d = {};
    ASSERT_EQ(LoadADialog("simulate.spr", 1, &d.sprites), 1);
    SD_Init(&d);
    // SD_DrawCallback takes no argument and reaches the dialog through this pointer. It points at
    // a local variable here, so it is cleared again before the test returns.
    gDataPtr = &d;
    for (auto script : {std::vector<PlEvent>{CharEv('x')},
                        std::vector<PlEvent>{Down(220, 365), Move(10, 10), Up(10, 10)}}) {
        for (const PlEvent& e : script) events.queue.push_back(e);
        // Set after the events are queued and before the callback runs, as if the engine had just
        // stopped. A single callback must use up the whole script, including press, move and
        // release, and leave the flag at 1.
        gSimulationOptions.UserCancel = 1;
        fake.window.mouseX = 220;
        fake.window.mouseY = 365;
        SD_DrawCallback();
        EXPECT_EQ(gSimulationOptions.UserCancel, 1);
        EXPECT_TRUE(events.queue.empty());
    }
    gDataPtr = nullptr;
    UnloadADialog();
}

// The rack has seven tiles, so the run gets past the tile count and fails at loading the sprites.
// It must return 0 and leave no dialog number or data pointer behind.
TEST_F(SimulationScreen, AMissingDialogFileShowsNothing) {
    fake.files.Remove("simulate.spr");
    install_lexicon(0, {"at", "ta"});
    Rack(0, "atvvwwk");
    EXPECT_EQ(DoSimulation(0, 0), 0);
    EXPECT_EQ(gDialogNumber, 0);
    EXPECT_EQ(gDataPtr, nullptr);
}

// The board editor and the rack chooser, key by key.
class BoardEditor : public SimulationScreen {
protected:
    void SetUp() override {
        SimulationScreen::SetUp();
        // The counts are indexed 0 to 25 for a to z, and 26 holds the blanks. Working on a copy
        // lets the tests compare with gTileDist afterwards.
        for (int i = 0; i < 27; ++i) dist[i] = gTileDist[i];
        SetKeySprite(7, 7, 0);
    }
    // Describes a square in the form it was typed: a blank is stored as a lower-case letter with
    // wasABlank set, and shows as a capital. A tile that is not a stone gets the ending "(wood)",
    // so a plain letter also proves that isStone is set.
    static std::string Square(int x, int y) {
        const BoardElement& e = gLexidome.board[x][y];
        if (e.tile == '-') return "-";
        return std::string(1, e.wasABlank ? static_cast<char>(e.tile - 32) : e.tile) +
               (e.isStone ? "" : "(wood)");
    }
    int32_t dist[27];
};

TEST_F(BoardEditor, LettersLayStonesCountedDownAndBackspaceLiftsTheLast) {
    // A capital lays a blank: 'T' takes one from dist[26] and leaves the count of t alone. The
    // cursor starts at x = 7 and moves on one square per letter, to 10.
    for (char k : std::string("caT")) EXPECT_EQ(CB_CheckKeys(k, dist), 1);
    EXPECT_EQ(Square(7, 7) + Square(8, 7) + Square(9, 7), "caT");
    EXPECT_EQ(dist['c' - 'a'], gTileDist['c' - 'a'] - 1);
    EXPECT_EQ(dist[26], 1);
    EXPECT_EQ(gLexidome.cursorData.keyX, 10);
    EXPECT_STREQ(gLexidome.messageArea, "Please Enter New Board Position");

    EXPECT_EQ(CB_CheckKeys(8, dist), 1);  // Backspace
    EXPECT_EQ(Square(9, 7), "-");
    EXPECT_EQ(dist[26], 2);
    EXPECT_EQ(gLexidome.cursorData.keyX, 9);

    // The one z, then no more; the two blanks, then no more.
    EXPECT_EQ(CB_CheckKeys('z', dist), 1);
    // The result is 1 although nothing is laid. It says that the editor has dealt with the key,
    // not that a tile was placed.
    EXPECT_EQ(CB_CheckKeys('z', dist), 1);
    EXPECT_EQ(Square(10, 7), "-");
    EXPECT_STREQ(gLexidome.messageArea, "No More Tiles Of Type: Z");
    for (char k : std::string("QX")) CB_CheckKeys(k, dist);
    EXPECT_EQ(Square(10, 7) + Square(11, 7), "QX");
    CB_CheckKeys('J', dist);
    EXPECT_EQ(Square(12, 7), "-");
    EXPECT_STREQ(gLexidome.messageArea, "No More Tiles Of Type: Blank");
    CB_CheckKeys('e', dist);
    EXPECT_STREQ(gLexidome.messageArea, "Please Enter New Board Position");

    // A press lifts any stone; Backspace then goes on with the last laid.
    CB_PickUpTile(7, 7, dist);
    EXPECT_EQ(Square(7, 7), "-");
    EXPECT_EQ(dist['c' - 'a'], gTileDist['c' - 'a']);
    CB_CheckKeys(8, dist);
    EXPECT_EQ(Square(12, 7), "-");
    EXPECT_EQ(dist['e' - 'a'], gTileDist['e' - 'a']);
    // Keys it does not know are left to the loop.
    EXPECT_EQ(CB_CheckKeys('1', dist), 0);
    EXPECT_EQ(CB_CheckKeys(13, dist), 0);
}

TEST_F(BoardEditor, ShiftBackspaceClearsTheBoardOnlyAfterYes) {
    Lay(3, 3, "dog");
    // Lay does not touch the counts, so the letters of "dog" are taken out here. Without this the
    // final comparison with gTileDist would fail once the board is cleared.
    dist['d' - 'a']--, dist['o' - 'a']--, dist['g' - 'a']--;
    for (char k : std::string("catS")) CB_CheckKeys(k, dist);
    gKeyModifier = 1;
    Script({CharEv('n')});
    EXPECT_EQ(CB_CheckKeys(8, dist), 1);
    EXPECT_EQ(Square(7, 7) + Square(3, 3), "cd");
    EXPECT_STREQ(gLexidome.messageArea, "Please Enter New Board Position");
    // The modifier is set afresh for the second press, so that it does not depend on what the
    // first one left in it.
    gKeyModifier = 1;
    Script({CharEv('Y')});
    EXPECT_EQ(CB_CheckKeys(8, dist), 1);
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) EXPECT_EQ(Square(x, y), "-");
    EXPECT_TRUE(std::equal(dist, dist + 27, gTileDist));
}

TEST_F(BoardEditor, CancelPutsTheBoardBackAndDoneKeepsIt) {
    Lay(3, 3, "dog");
    // Cancel goes first because it must restore both board and counts; the second pass then starts
    // from the same state and lays the same three letters.
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done);
        const int32_t before = dist['s' - 'a'];
        Script({CharEv('s'), CharEv('e'), CharEv('a'), CharEv(done ? 13 : 27)});
        EXPECT_EQ(CreateBoard(dist), done ? 1 : 0);
        EXPECT_EQ(Square(7, 7) + Square(8, 7) + Square(9, 7), done ? "sea" : "---");
        EXPECT_EQ(Square(3, 3), "d");
        EXPECT_EQ(dist['s' - 'a'], done ? before - 1 : before);
        EXPECT_EQ(gLexidome.gameState, 0);
        EXPECT_EQ(gLexidome.cursorData.keyX, -1);
        // Leaving the editor puts keyX at -1, so the next pass needs the cursor placed again.
        SetKeySprite(7, 7, 0);
    }
}

TEST_F(BoardEditor, TheRackChooserTakesSevenTilesFromTheCounts) {
    char rack[8] = "-------";
    // Unlike the board editor, the chooser takes 'B' as an ordinary b. Both '?' and the space bar
    // stand for a blank, so the two blanks are used up here.
    for (char k : std::string("aB? ")) EXPECT_EQ(CPR_CheckKeys(k, rack, dist), 1);
    // Split in two, the literal does not contain the sequence that compilers with trigraphs
    // enabled read as '~'.
    EXPECT_STREQ(rack,
                 "ab?"
                 "?---");
    EXPECT_EQ(dist[26], 0);
    CPR_CheckKeys('?', rack, dist);
    EXPECT_STREQ(gLexidome.messageArea, "No More Tiles Of Type: Blank");
    // Four places are taken, so c, d and e fill the rack and f is refused without being counted.
    for (char k : std::string("cdef")) CPR_CheckKeys(k, rack, dist);
    EXPECT_STREQ(rack, "ab??cde");
    EXPECT_STREQ(gLexidome.messageArea, "The Rack Is Full");
    EXPECT_EQ(dist['f' - 'a'], gTileDist['f' - 'a']);
    CPR_CheckKeys(8, rack, dist);
    EXPECT_STREQ(rack, "ab??cd-");
    EXPECT_STREQ(gLexidome.messageArea, "Please Type Letters For Simulation Rack");
    // With the modifier set, Backspace empties the whole rack at once and returns every tile. No
    // answer is scripted, as no question is asked here.
    gKeyModifier = 1;
    CPR_CheckKeys(8, rack, dist);
    gKeyModifier = 0;
    EXPECT_STREQ(rack, "-------");
    EXPECT_TRUE(std::equal(dist, dist + 27, gTileDist));
    EXPECT_EQ(CPR_CheckKeys('1', rack, dist), 0);

    // The rack is empty at this point. There is just one z, so its count going from 1 to 0 shows
    // that only the accepted rack keeps its tiles.
    for (const bool done : {false, true}) {
        Script({CharEv('z'), CharEv('o'), CharEv(done ? 13 : 27)});
        EXPECT_EQ(ChoosePlayerRack(rack, dist), done ? 1 : 0);
        EXPECT_STREQ(rack, done ? "zo-----" : "-------");
        EXPECT_EQ(dist['z' - 'a'], done ? 0 : 1);
        EXPECT_EQ(gLexidome.gameState, 0);
    }
}

}  // namespace
