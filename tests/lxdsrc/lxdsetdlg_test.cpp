// The option dialogs on the generated data with the fake screen: per dialog
// a table of key and click scripts, each checked against the whole options
// record, which must come back the same from "lxdopt.dat" after a quit and a
// start; the rack order also through gTileOrder. With LEXIDOME_SHOTS set,
// every dialog's screen over a game is written there.
#include <functional>

#include "lxdsrc/lxdgrafd.h"
#include "lxdsrc/lxdsetd.h"
#include "lxdsrc/lxdsound.h"
#include "settingsfix.h"

namespace {

// One scripted visit to a dialog. A null before means the default options; script and expect are
// called without a check and must be set.
struct Case {
    const char* what;
    std::function<void()> before;              // options to start from
    std::function<void()> script;              // keys and clicks
    std::function<void(GameOptions&)> expect;  // the changes, on a copy of the options before
};

// Runs the option dialogs without a user: a script puts its keys and clicks into the event queue
// first, and the dialog then takes them from there until one closes it. A script must therefore
// end with an event that closes its dialog.
class SettingsDialogs : public SettingsTest {
protected:
    // Runs each case through run() over a game on the screen, checks the
    // whole options record, quits, starts again and checks it from the file.
    void RunCases(const char* dialog, const std::vector<Case>& cases,
                  const std::function<int32_t()>& run) {
        for (size_t n = 0; n < cases.size(); ++n) {
            const Case& c = cases[n];
            SCOPED_TRACE(std::string(dialog) + ": " + c.what);
            // The tile order lives outside the options record, so InitGameOptions alone is not
            // relied on to undo what an earlier case left in it.
            for (int32_t i = 0; i < 27; ++i) gTileOrder[i] = i;
            InitGameOptions();
            InitGameInfo();
            if (c.before) c.before();
            PutGameOnScreen();
            // The copy is taken after before and PutGameOnScreen have run, so expect has to name
            // nothing but what the dialog itself changes.
            GameOptions want = gGameOptions;
            c.expect(want);
            c.script();
            // One picture per dialog is enough, hence the first case alone. The size is unsigned,
            // and the test for an empty queue keeps 0 - 1 from wrapping to a huge number.
            if (n == 0) ShotWhen(dialog, events.queue.size() > 0 ? events.queue.size() - 1 : 0);
            EXPECT_EQ(run(), 1);
            // Events left over mean that the dialog closed earlier than the script intended. They
            // are cleared so that they cannot reach the next case's dialog.
            EXPECT_TRUE(events.queue.empty()) << events.queue.size() << " events left";
            events.queue.clear();
            // Closing must also give back the dialog level and the active text box, whichever way
            // the dialog was left.
            EXPECT_EQ(gDialogNumber, 0);
            EXPECT_EQ(TBox_ActiveGet(), nullptr);
            // The music rotation steps on while a dialog is open.
            want.whichTune = gGameOptions.whichTune;
            // Comparing packed images covers the fields that expect does not mention, so a dialog
            // that changes an unrelated option fails too.
            std::vector<uint8_t> expected(kLxdOptionsImageSize);
            PackGameOptions(want, expected.data());
            EXPECT_EQ(Differences(OptionsImage(), expected), "");
            // The first comparison looked at the options in memory; after this the same bytes must
            // come from the file.
            Restart();
            EXPECT_EQ(Differences(OptionsImage(), expected), "") << "after a quit and a start";
        }
    }
};

// ---------------------------------------------------------------------------

TEST_F(SettingsDialogs, Graphics) {
    const char* f = "graphics.spr";
    const Ppoint flash = At(f, kGD_Boxes, true), bingo = At(f, kGD_Boxes + 3, true);
    const Ppoint sailing = At(f, kGD_Radios + 2, true), ok = At(f, kGD_OkUp);
    // The picture under the Sailing radio chooses it as well.
    const Rect card = SpriteRectOf(f, kGD_Radios + 2);
    // The point is halfway across the sprite and 20 pixels above its bottom edge, on the picture
    // and away from the radio.
    const Ppoint sailingPicture = {static_cast<int16_t>((card.left + card.right) / 2),
                                   static_cast<int16_t>(card.bottom - 20)};
    RunCases("graphics",
             {
                 {"a box and a picture, Enter", nullptr,
                  [&] {
                      Click(flash);
                      // The radio's index is the stored value: kGD_Radios + 2 gives
                      // whichBackground 2.
                      Click(sailing);
                      Key(13);
                  },
                  [](GameOptions& o) {
                      o.flashToGold = 0;
                      o.whichBackground = 2;
                  }},
                 {"a box twice, Escape does nothing, OK", nullptr,
                  [&] {
                      Click(bingo);
                      Click(bingo);
                      // If Escape (27) closed the dialog, the click on OK would stay in the queue
                      // and RunCases would report it.
                      Key(27);
                      Click(ok);
                  },
                  [](GameOptions&) {}},
                 {"the picture itself, OK", [] { gGameOptions.whichBackground = 4; },
                  [&] {
                      Click(sailingPicture);
                      Click(ok);
                  },
                  [](GameOptions& o) { o.whichBackground = 2; }},
                 {"a background out of range from the file shows the first",
                  [] { gGameOptions.whichBackground = 9; }, [&] { Key(13); },
                  [](GameOptions& o) { o.whichBackground = 0; }},
             },
             [] {
                 // RunCases expects a 1 from the dialog, so the wrapper supplies it here.
                 DoGraphicsFromOptions();
                 return int32_t{1};
             });
}

// Choosing a background must rebuild the clean board picture as well as the option, and leave the
// game on it as it was.
TEST_F(SettingsDialogs, GraphicsRedrawsTheBoardWithTheNewPicture) {
    PutGameOnScreen();
    // Copies all 480 rows at their full stride, since the dialog draws into the same buffer that
    // is compared afterwards.
    std::vector<uint8_t> before(pristine.BaseAddr, pristine.BaseAddr + 480 * pristine.RowBytes);
    Click(At("graphics.spr", kGD_Radios + 1, true));
    Key(13);
    DoGraphicsFromOptions();
    EXPECT_EQ(gGameOptions.whichBackground, 1);
    std::vector<uint8_t> after(pristine.BaseAddr, pristine.BaseAddr + 480 * pristine.RowBytes);
    EXPECT_NE(before, after);
    // The committed tiles are drawn again over the new picture.
    EXPECT_EQ(gLexidome.board[5][7].tile, 'q');
    EXPECT_STREQ(gLexidome.messageArea, "");
    events.queue.clear();
}

TEST_F(SettingsDialogs, GeneralPreferences) {
    const char* f = "genpref.spr";
    const Ppoint autoPick = At(f, kPD_Boxes + 1, true), kivrasTiles = At(f, kPD_Boxes + 4, true);
    // Radio k stands for kivraSpeed k, so the offsets 0 and 3 are also the values expected below.
    const Ppoint fastest = At(f, kPD_Radios + 3, true), slowest = At(f, kPD_Radios, true);
    const Ppoint ok = At(f, kPD_OkUp);
    RunCases("genpref",
             {
                 {"a box and the fastest speed, Enter", nullptr,
                  [&] {
                      Click(autoPick);
                      Click(fastest);
                      Key(13);
                  },
                  [](GameOptions& o) {
                      o.autoPickTiles = 1;
                      o.kivraSpeed = 3;
                  }},
                 {"OK lies over the fifth radio and only closes", nullptr, [&] { Click(ok); },
                  [](GameOptions&) {}},
                 {"Escape does not close", nullptr,
                  [&] {
                      Click(slowest);
                      // One choice is made before Escape and one after it. Both must be stored,
                      // which shows that the dialog stayed open and kept its state.
                      Key(27);
                      Click(kivrasTiles);
                      Click(ok);
                  },
                  [](GameOptions& o) {
                      o.kivraSpeed = 0;
                      o.showKivrasTiles = 1;
                  }},
                 {"a speed out of range from the file is shown as the default",
                  [] { gGameOptions.kivraSpeed = 7; }, [&] { Key(13); },
                  [](GameOptions& o) { o.kivraSpeed = 1; }},
             },
             [] {
                 // A fresh zeroed record for each run, so no case sees choices left by the one
                 // before.
                 PD_Data data = {};
                 return DoPrefDialog(&data);
             });
}

TEST_F(SettingsDialogs, Timers) {
    const char* f = "timers.spr";
    // The option is stored the other way round from the wording: the timed radio gives
    // gameTimerInactive 0, the untimed one gives 1.
    const Ppoint timed = At(f, kTimD_Radios + 1, true), untimed = At(f, kTimD_Radios, true);
    const Ppoint ok = At(f, kTimD_OkUp), cancel = At(f, kTimD_CancelUp);
    RunCases("timers",
             {
                 {"timed, Enter", nullptr,
                  [&] {
                      Click(timed);
                      Key(13);
                  },
                  [](GameOptions& o) { o.gameTimerInactive = 0; }},
                 {"timed, Escape keeps the old setting", nullptr,
                  [&] {
                      Click(timed);
                      // Here Escape acts like Cancel and drops the click before it, unlike in the
                      // graphics and preferences dialogs, where it does nothing.
                      Key(27);
                  },
                  [](GameOptions&) {}},
                 {"timed, Cancel", nullptr,
                  [&] {
                      Click(timed);
                      Click(cancel);
                  },
                  [](GameOptions&) {}},
                 {"untimed from timed, OK", [] { gGameOptions.gameTimerInactive = 0; },
                  [&] {
                      Click(untimed);
                      Click(ok);
                  },
                  [](GameOptions& o) { o.gameTimerInactive = 1; }},
             },
             [] { return DoTimersDialog(); });
}

TEST_F(SettingsDialogs, RackOrder) {
    const char* f = "rackordr.spr";
    // Radio 3 stands for the player's own order and is stored as rackOrder 3.
    const Ppoint own = At(f, kROD_Radios + 3, true), byValue = At(f, kROD_Radios + 1, true);
    const Ppoint ok = At(f, kROD_OkUp), cancel = At(f, kROD_CancelUp);
    RunCases("rackordr",
             {
                 {"e to the front of the own order, Enter", nullptr,
                  [&] {
                      Click(own);
                      Key(30);  // the cursor to the start
                      // A typed letter is taken out of its old place and put in at the cursor:
                      // with the cursor at 0, "abcde..." becomes "eabcd...".
                      Key('e');
                      Key(13);
                  },
                  [](GameOptions& o) {
                      o.rackOrder = 3;
                      std::strcpy(o.userTileOrder, "eabcdfghijklmnopqrstuvwxyz?");
                  }},
                 {"a letter left of the cursor moves to just before it", nullptr,
                  [&] {
                      Key(30);
                      for (int i = 0; i < 5; ++i) Key(29);  // the cursor before 'f'
                      // Taking 'b' out from the left of the cursor shifts the letters between by
                      // one. The cursor stays before 'f', so "abcde|f" turns into "acde|f" and
                      // then "acdebf".
                      Key('b');
                      Click(ok);
                  },
                  [](GameOptions& o) { std::strcpy(o.userTileOrder, "acdebfghijklmnopqrstuvwxyz?"); }},
                 {"z down to a, then the blank", nullptr,
                  [&] {
                      Key(30);
                      // The cursor moves past each letter it places: z lands at 0, y at 1, and so
                      // on to a at 25. If it stood still, the order would end up as a to z again.
                      // The blank is never typed and stays last.
                      for (char c = 'z'; c >= 'a'; --c) Key(c);
                      Key(13);
                  },
                  [](GameOptions& o) { std::strcpy(o.userTileOrder, "zyxwvutsrqponmlkjihgfedcba?"); }},
                 {"upper case and Backspace change nothing; Cancel drops the rest", nullptr,
                  [&] {
                      // This choice and the 'q' below are real changes, so the unchanged record
                      // shows that Cancel stores neither.
                      Click(byValue);
                      Key('E');
                      Key(8);
                      Key('q');
                      Click(cancel);
                  },
                  [](GameOptions&) {}},
                 {"an order from the file that is not a permutation starts again from a to z",
                  [] {
                      // Six bytes without a terminator replace "abcdef" and leave the rest of the
                      // string, so the length is still 27 but letters repeat and two bytes are no
                      // tiles at all.
                      std::memcpy(gGameOptions.userTileOrder, "aaaa\x01\x7f", 6);
                      gGameOptions.rackOrder = 3;
                  },
                  [&] { Key(13); },
                  [](GameOptions& o) { std::strcpy(o.userTileOrder, "abcdefghijklmnopqrstuvwxyz?"); }},
             },
             [] { return DoRackOrderDialog(); });
    // The last order taken: z at position 0 and a at 25 after the restart.
    InitGameOptions();
    // Puts the order back to a to z, so the reversed order checked below can come from nothing but
    // these keys.
    std::strcpy(gGameOptions.userTileOrder, "abcdefghijklmnopqrstuvwxyz?");
    Key(30);
    for (char c = 'z'; c >= 'a'; --c) Key(c);
    Key(13);
    ASSERT_EQ(DoRackOrderDialog(), 1);
    // gTileOrder is indexed by letter and holds its position, the reverse of the string: z is
    // letter 25 and stands at 0, a is letter 0 and stands at 25, and the blank is 26 in both.
    EXPECT_EQ(gTileOrder[25], 0);
    EXPECT_EQ(gTileOrder[0], 25);
    EXPECT_EQ(gTileOrder[26], 26);
    Restart();
    EXPECT_EQ(gTileOrder[25], 0);
    EXPECT_EQ(gTileOrder[0], 25);
    // The rack follows the order: z before e before a, the blank last.
    gGameOptions.rackOrder = 3;
    // Eight bytes are the seven rack places and the terminator. In the reversed order z has
    // position 0, e has 25 - 4 = 21, a has 25 and the blank 26, which gives "zea?", with the empty
    // places behind.
    std::memcpy(gLexidome.players[0].tiles, "a?ez---", 8);
    RackOrder_Do(0);
    EXPECT_STREQ(gLexidome.players[0].tiles, "zea?---");
}

TEST_F(SettingsDialogs, Challenge) {
    const char* f = "challeng.spr";
    // The radio's index is the stored value here too: the first gives noPenaltyChallenge 0, the
    // second gives 1.
    const Ppoint costs = At(f, kChalD_Radios, true), free = At(f, kChalD_Radios + 1, true);
    const Ppoint ok = At(f, kChalD_OkUp);
    RunCases("challeng",
             {
                 {"Escape does nothing, Enter stores", nullptr,
                  [&] {
                      Click(costs);
                      // Enter must still find the dialog open after Escape and store the click
                      // made before it.
                      Key(27);
                      Key(13);
                  },
                  [](GameOptions& o) { o.noPenaltyChallenge = 0; }},
                 {"OK stores", [] { gGameOptions.noPenaltyChallenge = 0; },
                  [&] {
                      Click(free);
                      Click(ok);
                  },
                  [](GameOptions& o) { o.noPenaltyChallenge = 1; }},
             },
             [] { return DoChallengeDialog(); });
}

TEST_F(SettingsDialogs, Music) {
    const char* f = "music.spr";
    const Ppoint second = At(f, kMuD_ListRadios + 1, true), first = At(f, kMuD_ListRadios, true);
    // Both lists share the same ten boxes, so a box means tune k in the first list and tune 10 + k
    // in the second.
    const Ppoint box0 = At(f, kMuD_Boxes, true), box9 = At(f, kMuD_Boxes + 9, true);
    const Ppoint off = At(f, kMuD_OnOffRadios, true);
    const Ppoint ok = At(f, kMuD_OkUp), cancel = At(f, kMuD_CancelUp);
    RunCases("music",
             {
                 {"the second list's first box, OK", nullptr,
                  [&] {
                      // The list has to be switched before the box is clicked: box 0 then stands
                      // for tune 10, where in the first list it would be tune 0.
                      Click(second);
                      Click(box0);
                      Click(ok);
                  },
                  [](GameOptions& o) {
                      o.tunesToPlay[10] = 0;
                      o.showOriginal = 0;
                  }},
                 {"the same, then Cancel leaves every tune", nullptr,
                  [&] {
                      Click(second);
                      Click(box0);
                      Click(cancel);
                  },
                  [](GameOptions&) {}},
                 {"music off, tune 9 back on from the first list, Enter",
                  [] {
                      // The dialog opens on the second list, where box 9 would be tune 19. The
                      // script therefore goes to the first list before it ticks tune 9 on again.
                      gGameOptions.showOriginal = 0;
                      gGameOptions.tunesToPlay[9] = 0;
                  },
                  [&] {
                      Click(off);
                      Click(first);
                      Click(box9);
                      Key(13);
                  },
                  [](GameOptions& o) {
                      o.playTunes = 0;
                      o.showOriginal = 1;
                      o.tunesToPlay[9] = 1;
                  }},
                 {"Escape drops everything", nullptr,
                  [&] {
                      Click(off);
                      Key(27);
                  },
                  [](GameOptions&) {}},
             },
             [] { return DoMusicDialog(); });
}

// The music rotation follows the dialog: the command stops a tune when the
// music goes off, and with tune 0 ticked off the rotation skips it.
TEST_F(SettingsDialogs, TheMusicCommandStopsTheTuneAndTheRotationSkipsTunesTickedOff) {
    InstallLxdSound();
    // A soundID of -1 stands for no tune playing, so the checks below can tell a started tune from
    // none.
    soundID = -1;
    gGameOptions.whichTune = 0;
    PlayWinTune();
    ASSERT_NE(soundID, -1) << "the first tune plays";
    Click(At("music.spr", kMuD_OnOffRadios, true));
    Key(13);
    // Goes through the menu command and not DoMusicDialog, because the command is what stops the
    // running tune.
    Menu_OptionsMusic();
    EXPECT_EQ(gGameOptions.playTunes, 0);
    EXPECT_EQ(soundID, -1) << "the command stopped it";
    // With the music off, asking for a tune must not start one.
    PlayWinTune();
    EXPECT_EQ(soundID, -1);

    // The on radio follows the off radio, so this turns the music on again and the next click
    // unticks tune 2.
    Click(At("music.spr", kMuD_OnOffRadios + 1, true));
    Click(At("music.spr", kMuD_Boxes + 2, true));
    Key(13);
    Menu_OptionsMusic();
    gGameOptions.whichTune = 2;
    // A call that meets an unticked tune plays nothing and moves whichTune on by one, from 2 to 3;
    // the call after it plays tune 3.
    PlayWinTune();
    EXPECT_EQ(soundID, -1) << "tune 2 is ticked off";
    EXPECT_EQ(gGameOptions.whichTune, 3);
    PlayWinTune();
    EXPECT_NE(soundID, -1);
    // Ends the tune that the last call started, so it does not run on into another test.
    StopLxdTune();
}

TEST_F(SettingsDialogs, Sounds) {
    const char* f = "sounds.spr";
    const Ppoint off = At(f, kSndD_Radios + 1, true), thunder = At(f, kSndD_Boxes, true);
    const Ppoint bells = At(f, kSndD_Boxes + 8, true), ok = At(f, kSndD_OkUp);
    RunCases("sounds",
             {
                 {"off, a box twice, another once, OK", nullptr,
                  [&] {
                      Click(off);
                      // Two clicks bring a box back to where it was, so the expected changes below
                      // leave this sound out.
                      Click(thunder);
                      Click(thunder);
                      Click(bells);
                      Click(ok);
                  },
                  [](GameOptions& o) {
                      o.soundOff = 1;
                      o.soundChatBells = 0;
                  }},
                 {"Escape drops the changes", nullptr,
                  [&] {
                      Click(off);
                      Click(bells);
                      Key(27);
                  },
                  [](GameOptions&) {}},
             },
             [] { return DoSoundsDialog(); });
    // The sounds follow the options: button sounds off keeps the button
    // tracker silent, and sound effects off silences the rest.
    InstallLxdSound();
    // Drops sounds recorded earlier in the test, since the checks below look at the whole list.
    fake.audio.played.clear();
    gGameOptions.soundButton = 0;
    // Sound 8 is silenced by soundButton alone here, and sound 6 below by soundOff, so each option
    // is tried by itself.
    PlayLxdSound(8);
    gGameOptions.soundButton = 1;
    gGameOptions.soundOff = 1;
    PlayLxdSound(6);
    EXPECT_TRUE(fake.audio.played.empty());
    gGameOptions.soundOff = 0;
    // The same sound plays once effects are on, which shows that the silence before came from the
    // option.
    PlayLxdSound(6);
    EXPECT_EQ(fake.audio.played.size(), 1u);
}

TEST_F(SettingsDialogs, MultiPlayerOptions) {
    const char* f = "mpopts.spr";
    // Boxes 0 and 3 belong to multiDefinitions and multiTimePenalty, and both start unticked, so
    // one click each gives 1.
    const Ppoint definitions = At(f, kMultiD_Boxes, true), time = At(f, kMultiD_Boxes + 3, true);
    const Ppoint cancel = At(f, kMultiD_CancelUp);
    RunCases("mpopts",
             {
                 {"two boxes, Enter", nullptr,
                  [&] {
                      Click(definitions);
                      Click(time);
                      Key(13);
                  },
                  [](GameOptions& o) {
                      o.multiDefinitions = 1;
                      o.multiTimePenalty = 1;
                  }},
                 {"Cancel", nullptr,
                  [&] {
                      Click(definitions);
                      Click(cancel);
                  },
                  [](GameOptions&) {}},
             },
             [] { return DoMultiOptsDialog(); });
}

// The Options rows open their dialogs: enabled as the menu table says.
TEST_F(SettingsDialogs, TheOptionRowsAreEnabled) {
    ASSERT_EQ(LoadLxdMenu(), 1);
    // The rows of all menus lie in one flat array; itemStart is where a menu's rows begin, and row
    // counts from 0 within it.
    auto enabled = [](int menu, int row) {
        const MenuBar& bar = gLexidome.menuBar;
        return bar.items[bar.menus[menu].itemStart + row].enabled != 0;
    };
    gLexidome.gameState = 0;
    // The enabled flags are worked out when this is called, so it is repeated after each change of
    // game or connection state.
    EnableMenus();
    for (int row : {0, 1, 2, 3, 5, 6, 7, 13}) EXPECT_TRUE(enabled(2, row)) << row;
    EXPECT_TRUE(enabled(0, 2)) << "Load";
    EXPECT_FALSE(enabled(0, 3)) << "Save without a game";
    PutGameOnScreen();
    EnableMenus();
    EXPECT_TRUE(enabled(0, 3)) << "Save";
    EXPECT_FALSE(enabled(0, 2)) << "Load during a game";
    EXPECT_FALSE(enabled(2, 13)) << "multi-player options during a game";
    // The game stays on the screen, so Save being off now is due to the connection alone.
    gLexidome.hasConnections = 1;
    EnableMenus();
    EXPECT_FALSE(enabled(0, 3)) << "Save in a network game";
    EXPECT_FALSE(enabled(2, 7)) << "challenge in a network game";
    // The flag is global and would otherwise still be set for the tests that follow.
    gLexidome.hasConnections = 0;
}

}  // namespace
