// End to end on the generated data folder: a new user opens File, New from
// the menu bar, sets one human against Kivra in the New Game dialog, lays
// the first word, sees Kivra answer and quits through File, Quit and its
// yes/no dialog. Screen and input are the fakes (the pointer follows the
// scripted events); files are the real ones. With LEXIDOME_SHOTS set to a
// folder, the screens of the New Game dialog and of the quit question are
// written there as PPM pictures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>

#include "kivra/kvrglue.h"
#include "kivra/pattern_tables.h"
#include "gamescript.h"
#include "lxdgamefix.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdngd.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdui.h"

namespace fs = std::filesystem;

namespace {


class MenuGameTest : public DataGameTest {
protected:
    MenuGameTest() : DataGameTest("newgame.spr", "menugame") {}
    GameScript& Script() override { return events; }
    void SetUp() override {
        DataGameTest::SetUp();
        if (IsSkipped()) return;
        gLxdGameHooks.CheckLxdMenuKey = EveryPass;
        current = this;
    }
    void TearDown() override {
        current = nullptr;
        DataGameTest::TearDown();
    }

    void PlayTheFirstWord() {
        gGameOptions.kivraSpeed = 3;
        RigRack(0, "catsxyz");
        events.Idle(2);
        events.Click(SquareCentre(7, 7));  // the keyboard cursor on the centre star
        events.Type('c');
        events.Type('a');
        events.Type('t');
        events.Idle(2);
        events.Type(13);   // Play
        events.Idle(200);  // the word's flash: ten ticks, at 3 ms a clock reading
        events.Type(13);   // draw the new tiles
    }

    // Runs on every pass of the main loop and the turn loop.
    static void EveryPass() {
        MenuGameTest* t = current;
        CheckLxdMenuKey();
        if (t == nullptr || !t->events.queue.empty()) return;
        if (t->phase == 0) {
            t->phase = 1;
            // Screens of the dialogs, taken in their loops' idle step.
            gLxdUi.DoLxdIdleStuff = [] {
                if (gDialogNumber > 0 && current != nullptr && current->armed &&
                    current->events.queue.size() <= current->shotWhenLeft) {
                    ShotOfWork(current->shots == 0 ? "e2e-newgame" : "e2e-quit");
                    ++current->shots;
                    current->armed = false;
                }
                return DoLxdIdleStuff();
            };
            t->ChooseFromMenu(0, 0);
            // The New Game dialog: seat 1 human, seat 2 Kivra; the name typed
            // into seat 1's field; OK with Enter.
            const int seat0 = newgameTop, pitch = 74;
            t->events.Idle(3);
            t->events.Click({75, static_cast<int16_t>(seat0 + 24 + 5)});
            t->events.Click({75, static_cast<int16_t>(seat0 + pitch + 40 + 5)});
            t->events.Click({200, static_cast<int16_t>(seat0 + 34)});
            t->events.Type(31);  // the cursor to the end of the name
            for (int i = 0; i < 20; ++i) t->events.Type(8);
            for (char c : std::string("Tester")) t->events.Type(c);
            t->events.Idle(3);
            t->shotWhenLeft = 2;
            t->armed = true;
            t->events.Type(13);
            return;
        }
        // The game's own New command has dealt the racks and started the
        // turns: the first word goes in through the keyboard cursor.
        if (t->phase == 1 && !t->newGameRan && gLexidome.gameState == 1 &&
            gLexidome.currentPlayer == 0) {
            t->newGameRan = true;
            t->PlayTheFirstWord();
            DrawPlayerRack(0, 1);
            return;
        }
        if (t->phase == 1 && gGameHistory.numTurns >= 2 && gLexidome.currentPlayer == 0) {
            t->phase = 2;
            t->ChooseFromMenu(0, 8);
            t->events.Idle(3);
            t->shotWhenLeft = 1;
            t->armed = true;
            t->events.Type('y');
        }
    }

    static constexpr int newgameTop = 64;
    static inline MenuGameTest* current = nullptr;
    GameScript events{&fake.window};
    int phase = 0;
    int shots = 0;
    size_t shotWhenLeft = 0;
    bool armed = false;
    bool newGameRan = false;
};

TEST_F(MenuGameTest, NewGameFromTheMenuAFirstWordAndQuitThroughTheMenu) {
    events.Idle(5);

    Game();

    EXPECT_TRUE(fake.msgbox.boxes.empty());
    ASSERT_TRUE(newGameRan);
    EXPECT_EQ(gLexidome.gameMode, 5);
    // A game on this computer alone opens no link and asks nothing in the
    // communication box, not even to play again.
    EXPECT_STREQ(gLexidome.comDialog.upperMessage, "");
    EXPECT_EQ(gLexidome.hasConnections, 0);
    // The set-up written back into the options.
    EXPECT_EQ(gGameOptions.gameInfo.numPlayers, 2);
    EXPECT_EQ(gGameOptions.gameInfo.players[0].playerType, 1);
    EXPECT_EQ(gGameOptions.gameInfo.players[1].playerType, 2);
    EXPECT_STREQ(gGameOptions.gameInfo.players[0].name, "Tester");
    EXPECT_STREQ(gLexidome.players[0].name, "Tester");
    ASSERT_GE(gGameHistory.numTurns, 2);
    EXPECT_STREQ(gGameHistory.turns[0].theWord, "cat");
    EXPECT_EQ(gLexidome.players[0].score, 10);
    EXPECT_EQ(gLexidome.players[1].score, gGameHistory.turns[1].lastScore);
    EXPECT_EQ(gDialogNumber, 0);
    EXPECT_EQ(shots, 2);
    // Quitting saved the three files.
    for (const char* f : {"lxdopt.dat", "lxdsave.dat", "lxdhisc.dat"})
        EXPECT_TRUE(fs::exists(wd / f)) << f;
}

}  // namespace
