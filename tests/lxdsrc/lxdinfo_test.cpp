// The tiles-remaining, winner, about and high-score dialogs on the generated
// data: what each shows for a table of game states, their keys and buttons,
// the trumpets and the fanfare, and the high-score tables' Clear and Reset.
#include "lxdsrc/lxdinfo.h"

#include <algorithm>
#include <fstream>

#include "datadialogs.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtiles.h"

namespace {

using namespace datadialogs;

// The helpers write straight into gLexidome, so a test can set up a position or a final score
// without playing a game to reach it.
class InfoDialogs : public DataDialogTest {
protected:
    // Slots without a letter hold '-', so "abc" is stored as "abc----" with the terminator in the
    // eighth byte. `tiles` may have at most seven characters, because the copy goes by its length.
    static void Rack(int seat, const char* tiles) {
        LexidomePlayer& p = gLexidome.players[seat];
        std::memset(p.tiles, '-', 7);
        std::memcpy(p.tiles, tiles, std::strlen(tiles));
        p.tiles[7] = '\0';
    }
    // A bag whose undrawn part is `undrawn`.
    static void Bag(const char* undrawn) {
        // The undrawn tiles lie at the end of the 100: "qqx" takes places 97 to 99, with tilesPtr
        // at 97. The places before are filled with 'z', a letter no test expects to count, so a
        // count that starts too early shows up.
        const int n = static_cast<int>(std::strlen(undrawn));
        std::memset(gLexidome.tiles, 'z', 100);
        std::memcpy(gLexidome.tiles + 100 - n, undrawn, static_cast<size_t>(n));
        gLexidome.tiles[100] = '\0';
        gLexidome.numTilesLeft = n;
        gLexidome.tilesPtr = gLexidome.tiles + 100 - n;
    }
    // The end-of-game adjustment stays apart from the score. The winner dialog shows their sum, so
    // 280 with +15 is listed as 295.
    static void Seat(int s, const char* name, int score, int adjust, int computer = 0,
                     int location = 0) {
        LexidomePlayer& p = gLexidome.players[s];
        std::snprintf(p.name, sizeof p.name, "%s", name);
        p.score = score;
        p.adjustment = adjust;
        p.isComputer = static_cast<int8_t>(computer);
        p.location = static_cast<int8_t>(location);
    }
};

// In each case exactly one rack is left out of the count, the viewer's own. With no connections
// that is the seat to move; on the host it is the seat with location 0, whoever moves; on a joiner
// it is the seat in remotePlayer.
TEST_F(InfoDialogs, TilesRemainingCountsWhatTheViewerHasNotSeen) {
    struct Case {
        const char* name;
        const char* bag;
        int32_t cur, connections, isHost, remote;
        int8_t locations[3];
        const char* counted;  // letters counted, in any order
    };
    // Racks: seat 0 "abc", seat 1 "de?", seat 2 "fg".
    const Case cases[] = {
        {"empty bag, seat 0 to move", "", 0, 0, 0, -1, {0, 0, 0}, "de?fg"},
        {"bag, seat 1 to move", "qqx", 1, 0, 0, -1, {0, 0, 0}, "qqxabcfg"},
        {"host, a remote seat to move", "", 1, 1, 1, -1, {0, 4, 4}, "de?fg"},
        {"host, seat 0 remote, seat 2 here", "", 0, 1, 1, -1, {4, 4, 0}, "abcde?"},
        {"joiner on seat 2", "k", 0, 1, 0, 2, {4, 0, 4}, "kabcde?"},
    };
    for (const Case& c : cases) {
        gLexidome.numPlayers = 3;
        Rack(0, "abc");
        Rack(1, "de?");
        Rack(2, "fg");
        Bag(c.bag);
        gLexidome.currentPlayer = c.cur;
        gLexidome.hasConnections = c.connections;
        gLexidome.isHost = c.isHost;
        gLexidome.remotePlayer = c.remote;
        for (int s = 0; s < 3; ++s) gLexidome.players[s].location = c.locations[s];
        TRD_Data d = {};
        // The sprites are loaded before TRD_Init, the order the other tests here keep too.
        ASSERT_EQ(LoadADialog("remain.spr", 1, &d.sprites), 1);
        TRD_Init(&d);
        int8_t want[27] = {};
        // Letters go to 0 to 25 and the blank to 26, so "de?fg" puts a 1 at 3, 4, 5, 6 and 26.
        // Since all 27 counts are compared, a tile too many fails as well as one too few.
        for (const char* p = c.counted; *p; ++p) ++want[*p == '?' ? 26 : *p - 'a'];
        EXPECT_TRUE(std::equal(std::begin(want), std::end(want), d.tileCounts)) << c.name;
        UnloadADialog();
    }
}

TEST_F(InfoDialogs, TilesRemainingDrawsOneImagePerTileAndClosesOnlyOnEnterOrOk) {
    gLexidome.numPlayers = 2;
    gLexidome.currentPlayer = 0;
    gLexidome.gameState = 1;
    // The viewer is seat 0, so its seven a's must not be counted, while the other rack and the bag
    // give 6 + 6 e's and 1 + 1 blanks.
    Rack(0, "aaaaaaa");
    Rack(1, "eeeeee?");
    Bag("eeeeee?");  // every e of the bag unseen, and both blanks
    TRD_Data d = {};
    ASSERT_EQ(LoadADialog("remain.spr", 1, &d.sprites), 1);
    TRD_Init(&d);
    TRD_Draw(&d);
    Shot("remain");
    // The e's and blanks check tiles that are unseen; the a's check a letter with none left to
    // show.
    for (int set : {4, 26, 0}) {
        const CoreSprite* tile = d.sprites[kTRD_Tiles + set];
        // The loop runs one place past the letter's full number, so an extra image drawn behind
        // the last copy is caught too. Copies stand one tile width plus a pixel apart.
        for (int k = 0; k <= gTileDist[set]; ++k) {
            const int x = tile->x() + (tile->width() + 1) * k;
            EXPECT_EQ(ShowsSprite(tile, x, tile->y()), k < d.tileCounts[set]) << set << " copy " << k;
        }
    }
    EXPECT_EQ(d.tileCounts[4], 12);
    EXPECT_EQ(d.tileCounts[0], 0);  // the viewer's own a's
    UnloadADialog();

    // Escape and a letter are dropped; Enter closes it.
    Script({KeyEv(27), CharEv(27), CharEv('x'), CharEv(13)});
    EXPECT_EQ(DoTilesRemainDialog(), 1);
    // An empty queue shows that Enter was what closed the dialog: had Escape or the letter done
    // so, the events after it would still be waiting.
    EXPECT_TRUE(events.queue.empty());
    EXPECT_EQ(gDialogNumber, 0);
    // OK, released inside, closes it too.
    TRD_Data o = {};
    // Loaded just to learn where OK lies, and unloaded again before the dialog loads the same file
    // for itself.
    ASSERT_EQ(LoadADialog("remain.spr", 1, &o.sprites), 1);
    const Rect ok = LxdSpriteRect(o.sprites[kTRD_OkUp]);
    UnloadADialog();
    Click(ok);
    EXPECT_EQ(DoTilesRemainDialog(), 1);
    EXPECT_TRUE(events.queue.empty());
}

TEST_F(InfoDialogs, WinnerListsTheStandingsWithTiesResolved) {
    struct Case {
        const char* name;
        int players;
        struct {
            const char* name;
            int score, adjust, computer, location;
        } seats[4];
        std::vector<std::string> rows;  // name, total, adjustment per row
        bool fanfare;
    };
    // Equal totals are ranked by the score before the adjustment: Cy, Bob and Ann all end at 295
    // but had 310, 300 and 280. If that is equal too, the lower seat comes first. The fanfare is
    // expected only when the winner is a person at this machine, so neither Dee, whose location is
    // 4, nor the computer gets one.
    const Case cases[] = {
        {"a finished four-seat game with a tie",
         4,
         {{"Ann", 280, 15, 0, 0},
          {"Bob", 300, -5, 0, 0},
          {"Cy", 310, -15, 0, 0},
          {"Kivra", 200, -10, 1, 0}},
         {"Cy", "295", "-15", "Bob", "295", "-5", "Ann", "295", "+15", "Kivra", "190", "-10"},
         true},
        {"equal in both: the lower seat first",
         3,
         {{"Dee", 250, -5, 0, 4}, {"Eve", 250, -5, 0, 0}, {"Fay", 240, 0, 0, 0}},
         {"Dee", "245", "-5", "Eve", "245", "-5", "Fay", "240", "+0"},
         false},
        {"the computer wins",
         2,
         {{"Gus", 100, 0, 0, 0}, {"Kivra", 300, 0, 1, 0}},
         {"Kivra", "300", "+0", "Gus", "100", "+0"},
         false},
        {"one player", 1, {{"Hal", 77, -3, 0, 0}}, {"Hal", "74", "-3"}, true},
    };
    for (const Case& c : cases) {
        // Clears what the case before left, since Seat sets only a few fields and only for the
        // seats in play.
        std::memset(gLexidome.players, 0, sizeof gLexidome.players);
        gLexidome.numPlayers = c.players;
        // The names and the expected strings together pick the standings out of all the text the
        // dialog draws. Every seat's name is included, so one in the wrong place is seen.
        std::vector<std::string> among;
        for (int s = 0; s < c.players; ++s) {
            Seat(s, c.seats[s].name, c.seats[s].score, c.seats[s].adjust, c.seats[s].computer,
                 c.seats[s].location);
            among.push_back(c.seats[s].name);
        }
        for (const std::string& t : c.rows) among.push_back(t);
        Texts().clear();
        fake.audio.played.clear();
        Script({CharEv(27), CharEv(13)});
        ASSERT_EQ(DoWinnerDialog(), 1) << c.name;
        std::vector<std::string> shown = TextsAmong(among);
        // Cuts off matches beyond the expected rows but never pads the list, so a missing row
        // still fails the comparison.
        shown.resize(std::min(shown.size(), c.rows.size()));
        EXPECT_EQ(shown, c.rows) << c.name;
        const bool fanfare = std::any_of(
            fake.audio.played.begin(), fake.audio.played.end(),
            [](const std::string& p) { return p.find("fanfare.wav") != std::string::npos; });
        EXPECT_EQ(fanfare, c.fanfare) << c.name;
        // The whole game area is restored at the end.
        ASSERT_FALSE(Refreshed().empty());
        EXPECT_EQ(Refreshed().back().right, 640);
        EXPECT_EQ(Refreshed().back().bottom, 480);
    }
}

TEST_F(InfoDialogs, WinnerTrumpetsPlayAFrameEveryTickAndLeaveNoTrace) {
    gLexidome.numPlayers = 2;
    Seat(0, "Ida", 420, 6);
    Seat(1, "Kivra", 380, -6, 1);
    WD_Data d = {};
    ASSERT_EQ(LoadADialog("winner.spr", 1, &d.sprites), 1);
    WD_Init(&d);
    // Ida, a person here, wins by 420 + 6 = 426 to 380 - 6 = 374.
    EXPECT_EQ(d.humanHereWon, 1);
    WD_Draw(&d);
    // A copy of the work picture with the dialog drawn but no trumpet yet, for comparing after the
    // animation.
    std::vector<uint8_t> before(work.BaseAddr, work.BaseAddr + 640 * 480);
    // Twelve updates over ten frames go round once and two further, which also tests the step from
    // the last frame to the first.
    for (int i = 0; i < 12; ++i) WD_UpdateTrumpets(&d);
    EXPECT_EQ(d.currentTrumpet, kWD_FirstTrumpet + 2);  // 18 .. 27, then from 18 again
    EXPECT_TRUE(std::equal(before.begin(), before.end(), work.BaseAddr));
    CoreSprite* frame = d.sprites[kWD_FirstTrumpet + 3];
    // One frame is drawn for the picture only. The erase after it must use the same sprite and
    // place, as it puts back what this call saved.
    SpriteDrawSaveXY(&work, frame, frame->x(), frame->y());
    Shot("winner");
    SpriteEraseXY(&work, frame, frame->x(), frame->y());
    UnloadADialog();

    // In the dialog: a frame at once, then one on every tick until OK, so
    // every pass shows something; a computer's win shows nothing more.
    WD_Data o = {};
    ASSERT_EQ(LoadADialog("winner.spr", 1, &o.sprites), 1);
    const Rect ok = LxdSpriteRect(o.sprites[kWD_OkUp]);
    UnloadADialog();
    int presents[2] = {};
    for (int computerWins = 0; computerWins < 2; ++computerWins) {
        // Marking seat 0 as a computer turns the same 426 to 374 result into a computer's win, so
        // the two runs differ in nothing but the trumpets.
        gLexidome.players[0].isComputer = static_cast<int8_t>(computerWins);
        Idle(8);
        Click(ok);
        // The counter runs on through the test, so only the difference over this one dialog
        // counts.
        const int before = fake.screen.presents;
        EXPECT_EQ(DoWinnerDialog(), 1);
        presents[computerWins] = fake.screen.presents - before;
    }
    // Both runs get the same eight idle passes and the same click; the person's win must present
    // at least once more for each of those passes.
    EXPECT_GE(presents[0], presents[1] + 8);
}

TEST_F(InfoDialogs, AboutClosesOnAnyKeyOrClick) {
    for (PlEvent e : {CharEv('q'), Down(5, 5)}) {
        Script({e});
        EXPECT_EQ(DoAboutDialog(), 1);
        // A click may close the dialog on the press, leaving the release in the queue. It is
        // cleared below so that it cannot reach the next dialog.
        EXPECT_TRUE(events.queue.empty() || events.queue.front().type == PlEventType::ButtonUp);
        events.queue.clear();
        EXPECT_EQ(Refreshed().back().right, 640);
    }
    CoreSprite** s = nullptr;
    ASSERT_EQ(LoadADialog("about.spr", 1, &s), 1);
    SpriteBlit(&work, s[0]);
    Shot("about");
    UnloadADialog();
}

class HighScores : public InfoDialogs {
protected:
    void SetUp() override {
        InfoDialogs::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it loads anything.
        if (IsSkipped()) return;
        InitLxdHiScores();
        HSD_Data d = {};
        ASSERT_EQ(LoadADialog("hiscore.spr", 1, &d.sprites), 1);
        HSD_Init(&d);
        // The copy outlives the unloading for the sake of its rectangles, which the tests click.
        // Its sprite pointers must not be used after UnloadADialog.
        data = d;
        UnloadADialog();
    }
    // The names and scores the last drawing of the table showed.
    static std::vector<std::string> Rows() {
        // A table is ten rows of name and score, 20 texts, so row i has its name at 2i and its
        // score at 2i + 1. With fewer than 20 texts the loop starts at 0, as the unsigned
        // subtraction would wrap.
        std::vector<std::string> rows;
        for (size_t i = Texts().size() >= 20 ? Texts().size() - 20 : 0; i < Texts().size(); ++i)
            rows.push_back(Texts()[i].text);
        return rows;
    }
    HSD_Data data = {};
};

TEST_F(HighScores, AnEmptyFileGivesTheStartingTablesAndLongNamesEndAtSixteen) {
    { std::ofstream empty(wd / "lxdhisc.dat", std::ios::binary); }
    // Emptied first, so that the 478 below can only have come from the load.
    gLxdHiScores = {};
    LoadLxdHiScores();
    // The empty file is refused: the starting tables, and a note.
    ASSERT_EQ(fake.msgbox.boxes.size(), 1u);
    EXPECT_NE(fake.msgbox.boxes[0].text.find("lxdhisc.dat"), std::string::npos);
    EXPECT_EQ(gLxdHiScores.players2[0].score, 478);
    // A name that fills its 17 bytes (as a table edited in memory may).
    gLxdHiScores.players3[4].score = 250;
    // This leaves no terminator in the field, so the drawing has to stop by itself after 16
    // characters.
    std::memset(gLxdHiScores.players3[4].name, 'W', sizeof gLxdHiScores.players3[4].name);
    for (int players : {1, 2, 3, 4, 5}) {
        gLexidome.numPlayers = players;
        HSD_Data d = {};
        ASSERT_EQ(LoadADialog("hiscore.spr", 1, &d.sprites), 1);
        HSD_Init(&d);
        // One to five players give tables 0, 0, 1, 2 and 2: a lone player sees the two-player
        // table, and five the four-player one.
        const int table = std::clamp(players - 2, 0, 2);
        EXPECT_EQ(d.whichRadio, table) << players;
        Texts().clear();
        HSD_Draw(&d);
        const std::vector<std::string> rows = Rows();
        ASSERT_EQ(rows.size(), 20u);
        const LxdHiScore* t = table == 0   ? gLxdHiScores.players2
                              : table == 1 ? gLxdHiScores.players3
                                           : gLxdHiScores.players4;
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(rows[2 * i], std::string(t[i].name, strnlen(t[i].name, 16)))
                << players << " row " << i;
            EXPECT_EQ(rows[2 * i + 1], std::to_string(t[i].score)) << players << " row " << i;
        }
        if (players == 3) {
            EXPECT_EQ(rows[8], std::string(16, 'W'));
            Shot("hiscore-3");
        }
        UnloadADialog();
    }
}

TEST_F(HighScores, RadiosClearResetAndTheKeys) {
    gLexidome.numPlayers = 2;
    const LxdHiScores defaults = gLxdHiScores;
    // Esc is dropped; the 4-player radio; Clear, then No; Enter closes.
    const Ppoint radio = Middle(data.radioRects[2]);
    const Ppoint clear = Middle(data.clearRect);
    Script({CharEv(27), Move(radio.x, radio.y), Down(radio.x, radio.y), Up(radio.x, radio.y),
            Move(clear.x, clear.y), Down(clear.x, clear.y), Up(clear.x, clear.y), CharEv('n'),
            CharEv(13)});
    Texts().clear();
    EXPECT_EQ(DoHiScoresDialog(), 1);
    EXPECT_TRUE(events.queue.empty());
    EXPECT_EQ(std::memcmp(&gLxdHiScores, &defaults, sizeof defaults), 0);
    // The dialog opened on the two-player table, so a four-player score in the last drawing shows
    // that the radio took effect.
    EXPECT_EQ(Rows()[1], std::to_string(defaults.players4[0].score));

    // Clear and Yes on the 3-player table: "Nobody" with 0 everywhere.
    gLexidome.numPlayers = 3;
    Script(
        {Move(clear.x, clear.y), Down(clear.x, clear.y), Up(clear.x, clear.y), CharEv('y'), CharEv(13)});
    Texts().clear();
    EXPECT_EQ(DoHiScoresDialog(), 1);
    for (const LxdHiScore& row : gLxdHiScores.players3) {
        EXPECT_STREQ(row.name, "Nobody");
        EXPECT_EQ(row.score, 0);
    }
    EXPECT_EQ(Rows()[0], "Nobody");
    // Clear must touch only the table on show.
    EXPECT_EQ(std::memcmp(gLxdHiScores.players2, defaults.players2, sizeof defaults.players2), 0);

    // Reset and Yes brings its starting rows back; OK closes.
    const Ppoint reset = Middle(data.resetRect);
    const Ppoint ok = Middle(data.okRect);
    // The Enter here answers the question with Yes and does not close the dialog, which is why the
    // OK click still follows.
    Script({Move(reset.x, reset.y), Down(reset.x, reset.y), Up(reset.x, reset.y), CharEv(13),
            Move(ok.x, ok.y), Down(ok.x, ok.y), Up(ok.x, ok.y)});
    EXPECT_EQ(DoHiScoresDialog(), 1);
    EXPECT_EQ(std::memcmp(gLxdHiScores.players3, defaults.players3, sizeof defaults.players3), 0);
    EXPECT_EQ(Refreshed().back().right, 640);

    HSD_Data d = {};
    ASSERT_EQ(LoadADialog("hiscore.spr", 1, &d.sprites), 1);
    HSD_Init(&d);
    HSD_Draw(&d);
    Shot("hiscore");
    UnloadADialog();
}

}  // namespace
