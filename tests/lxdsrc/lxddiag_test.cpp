/*
 * Runs modal dialogs without a real window, feeding them scripted key and mouse events and small
 * generated sprite files. The fixture writes the sprite files that several tests share, with
 * rectangles chosen so that a script can aim at a known button. A test queues its events first and
 * then calls a dialog, which runs until an event closes it, so an event left in the queue shows
 * that it closed too early. The tests then check the answer, the dialog stack (gDialogNumber and
 * gDialogArea), pixels of the work port and the recorded message boxes. The last two tests cover
 * files that are missing or hold too few images.
 */
#include "lxdsrc/lxddiag.h"

#include <gtest/gtest.h>

#include <functional>

#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxddefine.h"
#include "lxdsrc/lxdgrafd.h"
#include "lxdsrc/lxdhelp.h"
#include "lxdsrc/lxdhint.h"
#include "lxdsrc/lxdhost.h"
#include "lxdsrc/lxdinfo.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdnetd.h"
#include "lxdsrc/lxdngd.h"
#include "lxdsrc/lxdsaved.h"
#include "lxdsrc/lxdsetd.h"
#include "lxdsrc/lxdsim.h"
#include "lxdsrc/lxdwld.h"
#include "uitest.h"

namespace {

// Image order is part of each dialog's contract: the face comes first, then two images for each
// control at the same rectangle. The tests index sprites and aim clicks by this order, so moving a
// rectangle here means changing the coordinates in the scripts too.
class DialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Rectangles are left, top, right, bottom. Images 1 and 2 are the No button and 3 and 4
        // the Yes button, so a click at (130, 170) answers no and one at (240, 170) answers yes.
        PutSpriteFile("q.spr", Numbered({{100, 100, 300, 200},
                                         {120, 160, 170, 190},
                                         {120, 160, 170, 190},
                                         {230, 160, 280, 190},
                                         {230, 160, 280, 190}}));
        // Images 1 and 2 are Cancel, 3 and 4 are OK, and 5 and 6 are the text field.
        PutSpriteFile("getfile.spr", Numbered({{100, 100, 400, 200},
                                               {110, 170, 160, 195},
                                               {110, 170, 160, 195},
                                               {340, 170, 390, 195},
                                               {340, 170, 390, 195},
                                               {110, 120, 390, 140},
                                               {110, 120, 390, 140}}));
        // One face and 26 letter pairs make 53 images. Letters are 18 pixels wide and start 20
        // apart, which leaves a two-pixel gap: 'a' covers x 60 to 77 and 'b' starts at 80, so x =
        // 79 hits neither. Colour 4 marks the lit image of a letter.
        std::vector<TestPicture> blank = {{{50, 50, 600, 150}, 2}};
        for (int16_t i = 0; i < 26; ++i) {
            Rect r = {static_cast<int16_t>(60 + 20 * i), 60, static_cast<int16_t>(78 + 20 * i), 80};
            blank.push_back({r, 3});
            blank.push_back({r, 4});
        }
        PutSpriteFile("specify.spr", blank);
        // Up and pressed images share one rectangle and differ in colour, so a single pixel tells
        // which was drawn last.
        PutSpriteFile("button.spr", {{{200, 200, 240, 220}, 10}, {{200, 200, 240, 220}, 11}});
    }
};

TEST_F(DialogTest, TheStackHoldsFourAndPopsBackToItsStart) {
    // Kept so the end of the test can show that four unloads give back exactly the memory that
    // four loads took.
    uint8_t* start = gDialogArea;
    CoreSprite** sprites[5] = {};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(LoadADialog("q.spr", 1, &sprites[i]), 1);
        ASSERT_NE(sprites[i], nullptr);
        // Image 3 starts at x = 230 in q.spr, which shows that the returned pointers lead to this
        // dialog's own images.
        EXPECT_EQ(sprites[i][3]->x(), 230);
    }
    EXPECT_EQ(gDialogNumber, 4);
    EXPECT_EQ(LoadADialog("q.spr", 1, &sprites[4]), 0);
    EXPECT_EQ(gDialogNumber, 4);
    // Each dialog still reads its own sprites after the refused push.
    EXPECT_EQ(sprites[0][1]->width(), 50);
    for (int i = 0; i < 4; ++i) UnloadADialog();
    EXPECT_EQ(gDialogNumber, 0);
    EXPECT_EQ(gDialogArea, start);
}

TEST_F(DialogTest, MissingOrTooLargeDialogsDoNotOpen) {
    // A non-null start value, never dereferenced, so the nullptr check further down proves that a
    // refused load clears the caller's pointer.
    CoreSprite** sprites = reinterpret_cast<CoreSprite**>(1);
    EXPECT_EQ(LoadADialog("nothere.spr", 1, &sprites), 0);
    EXPECT_EQ(gDialogNumber, 0);
    // Leave 600 bytes of sprite memory: the 200 by 100 face does not fit.
    SpriteAreaCarve(SpriteAreaRemaining() - 600);
    // Must follow the carve, so that the next load works with the reduced memory. The face alone
    // has 200 x 100 = 20,000 pixels against 600 bytes.
    InitLxdDialogs();
    EXPECT_EQ(LoadADialog("q.spr", 1, &sprites), 0);
    EXPECT_EQ(sprites, nullptr);
    EXPECT_EQ(gDialogNumber, 0);
    // The sprite file was found and opened before the load failed, so the failure path has to
    // close it again.
    EXPECT_EQ(gSpriteGlobals.numFilesOpen, 0);
}

TEST_F(DialogTest, ButtonsActOnlyWhenReleasedInside) {
    CoreSprite** s = nullptr;
    ASSERT_EQ(LoadADialog("button.spr", 1, &s), 1);
    Rect r = LxdSpriteRect(s[0]);
    struct Case {
        const char* name;
        std::vector<PlEvent> script;
        int32_t result;
    };
    // The scripts hold no Down event, because HandleButton takes over once the button is already
    // pressed. Right and bottom edges lie outside: the button spans x 200 to 239, so a release at
    // x = 240 does not count.
    const Case cases[] = {
        {"released inside", {Up(210, 210)}, 1},
        {"dragged out and released outside", {Move(300, 300), Up(300, 300)}, 0},
        {"dragged out and back in", {Move(300, 300), Move(215, 205), Up(215, 205)}, 1},
        {"released on the edge outside", {Move(240, 210), Up(240, 210)}, 0},
    };
    int sounds = 0;
    // The sound hook is a plain function pointer, so its lambda cannot capture; a static pointer
    // gives it access to the local counter.
    static int* soundCounter;
    soundCounter = &sounds;
    // Sound 8 adds 1 and another id adds 100, so a total of 4 after four cases means four plays of
    // sound 8 and nothing else.
    gLxdSound.PlayLxdSound = [](int32_t id) { *soundCounter += id == 8 ? 1 : 100; };
    for (const Case& c : cases) {
        // Puts the pointer back inside the button, since the previous case may have left it
        // outside.
        fake.window.mouseX = 210;
        fake.window.mouseY = 210;
        for (const PlEvent& e : c.script) events.queue.push_back(e);
        EXPECT_EQ(HandleButton(s[0], s[1], &r), c.result) << c.name;
        // Holds for releases inside and outside alike: the button must not stay drawn as pressed
        // after tracking ends.
        EXPECT_EQ(WorkPixel(220, 210), 10) << c.name << ": shows its up image";
    }
    EXPECT_EQ(sounds, 4);

    // The tracker with a callback sees the pressed state of every pass.
    static std::vector<int32_t> states;
    // Static for the same reason as the sound counter, and therefore cleared before use.
    states.clear();
    Script({Move(300, 300), Move(210, 210), Up(210, 210)});
    // Works without sprites, as the callback stands in for the drawing. The move to (300, 300)
    // reports 0, the move back reports 1, and the release inside reports 1 once more before the
    // call returns 1.
    EXPECT_EQ(HandleButtonCallback(
                  nullptr, nullptr, &r, [](int32_t down, void*) { states.push_back(down); }, nullptr),
              1);
    EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 1}));
    UnloadADialog();
}

TEST_F(DialogTest, YesNoAnswers) {
    struct Case {
        const char* name;
        std::vector<PlEvent> script;
        int32_t yes;
    };
    // Unknown keys, presses on the bare face and a button released outside must leave the dialog
    // open. Those scripts therefore end with a key that does close it, and its answer is the one
    // expected.
    const Case cases[] = {
        {"y", {CharEv('y')}, 1},
        {"Y", {CharEv('Y')}, 1},
        {"Enter", {CharEv(13)}, 1},
        {"N", {CharEv('N')}, 0},
        {"Escape", {CharEv(27)}, 0},
        {"other keys then n", {CharEv('q'), CharEv('7'), CharEv('n')}, 0},
        {"the No button", {Move(130, 170), Down(130, 170), Up(130, 170)}, 0},
        {"the Yes button", {Move(240, 170), Down(240, 170), Up(240, 170)}, 1},
        {"Yes released outside, then Escape",
         {Move(240, 170), Down(240, 170), Move(10, 10), Up(10, 10), CharEv(27)},
         0},
        {"a press on the face does nothing",
         {Move(200, 120), Down(200, 120), Up(200, 120), CharEv('y')},
         1},
    };
    for (const Case& c : cases) {
        for (const PlEvent& e : c.script) events.queue.push_back(e);
        // Starts as neither answer, so a dialog that forgot to write its result would fail the
        // check.
        int32_t yes = 7;
        EXPECT_EQ(DoYesNoDialog("q.spr", &yes), 1) << c.name;
        EXPECT_EQ(yes, c.yes) << c.name;
        // An early close would leave events behind, and they would leak into the next case.
        EXPECT_TRUE(events.queue.empty()) << c.name;
        EXPECT_EQ(gDialogNumber, 0);
    }
    int32_t yes = 7;
    // The return value says whether the dialog was shown, the out parameter what was answered.
    // When it cannot open, the answer is still written, as no.
    EXPECT_EQ(DoYesNoDialog("gone.spr", &yes), 0);
    EXPECT_EQ(yes, 0);
}

TEST_F(DialogTest, TheRefreshRestoresTheScreenUnderTheDialog) {
    static Rect refreshed;
    // Records the rectangle the dialog asks to have repainted; it should match the face of q.spr,
    // 100 to 300 across and 100 to 200 down.
    gLxdUi.RefreshLexidomeBoard = [](const Rect* r, int32_t) { refreshed = *r; };
    Script({CharEv(27)});
    int32_t yes = 0;
    DoYesNoDialog("q.spr", &yes);
    EXPECT_EQ(refreshed.left, 100);
    EXPECT_EQ(refreshed.bottom, 200);
}

TEST_F(DialogTest, FileNameDialog) {
    char name[129] = "old.txt";
    int32_t got = 9;
    // The typed 'x' changes only the field. Escape drops it, yet the call returns 1 because the
    // dialog was shown; got carries the cancel.
    Script({CharEv('x'), CharEv(27)});
    EXPECT_EQ(DoGetFileNameDialog(name, &got), 1);
    EXPECT_STREQ(name, "old.txt");
    EXPECT_EQ(got, 0);

    // Seven backspaces empty the field; Enter gives the empty name.
    for (int i = 0; i < 7; ++i) Script({CharEv(8)});
    Script({CharEv(13)});
    EXPECT_EQ(DoGetFileNameDialog(name, &got), 1);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(got, 1);

    // The field holds 128 characters; the 129th and later are swallowed.
    for (int i = 0; i < 140; ++i) Script({CharEv('a' + i % 26)});
    Script({Move(350, 180), Down(350, 180), Up(350, 180)});
    EXPECT_EQ(DoGetFileNameDialog(name, &got), 1);
    // The buffer has 129 bytes: 128 characters and the terminator. The field started empty, so 12
    // of the 140 typed characters are dropped.
    EXPECT_EQ(std::strlen(name), 128u);
    EXPECT_EQ(got, 1);
    // The closed dialog must not leave its text box active, or later keys could still go to it.
    EXPECT_EQ(TBox_ActiveGet(), nullptr);

    // Cancel is tested before OK and keeps the caller's name.
    std::strcpy(name, "keep");
    Script({CharEv('z'), Move(120, 180), Down(120, 180), Up(120, 180)});
    EXPECT_EQ(DoGetFileNameDialog(name, &got), 1);
    EXPECT_STREQ(name, "keep");
    EXPECT_EQ(got, 0);
}

TEST_F(DialogTest, PictureDialogClosesOnEnterOrOk) {
    PutSpriteFile("pic.spr",
                  Numbered({{100, 100, 300, 200}, {180, 160, 220, 190}, {180, 160, 220, 190}}));
    // Escape and 'y' must be ignored here, unlike in the yes/no dialog; had either closed the
    // dialog, Enter would remain in the queue.
    Script({CharEv(27), CharEv('y'), CharEv(13)});
    EXPECT_EQ(DoGeneralDialog("pic.spr"), 1);
    EXPECT_TRUE(events.queue.empty());
    Script({Move(190, 170), Down(190, 170), Up(190, 170)});
    EXPECT_EQ(DoGeneralDialog("pic.spr"), 1);
    EXPECT_EQ(DoGeneralDialog("none.spr"), 0);
}

TEST_F(DialogTest, BlankLetterDialog) {
    char letter = 0;
    // Escape, a digit and a click between two letters do nothing.
    Script({CharEv(27), CharEv('5'), Move(79, 70), Down(79, 70), Up(79, 70), CharEv('Q')});
    EXPECT_EQ(DoBlankDialog(&letter), 1);
    // Typed in upper case, returned in lower case.
    EXPECT_EQ(letter, 'q');

    // A press on a letter chooses it at once; the letter under the pointer lights up.
    Script({Move(105, 70)});
    // There is no Up event: the press alone has to end the dialog. 'c' is letter 2 and starts at
    // 60 + 20 x 2 = 100, so x = 105 falls on it.
    Script({Down(105, 70)});
    EXPECT_EQ(DoBlankDialog(&letter), 1);
    EXPECT_EQ(letter, 'c');
    EXPECT_EQ(WorkPixel(105, 70), 4);

    fake.files.Remove("specify.spr");
    letter = 0;
    EXPECT_EQ(DoBlankDialog(&letter), 0);
    // The caller gets a usable letter even when the dialog cannot open: 'a' replaces the zero set
    // above.
    EXPECT_EQ(letter, 'a');
}

// Every kind of dialog given a sprite file one image short of what it uses:
// it does not open, draws nothing, leaves the stack as it was and shows the
// box naming its file (before, the missing pointers were read and drawn).
TEST_F(DialogTest, AFileShortOfTheDialogsImagesIsRefusedWithABoxNamingIt) {
    // These are static so that the lambdas in the table can use them without capturing.
    static char name[129];
    static int32_t out;
    static LexidomeGameInfo info;
    static GD_Data graf;
    static PD_Data pref;
    static int32_t tileDist[27];
    static char rack[8] = "abcdefg";
    static MD_Data modem;
    struct Case {
        const char* file;
        // The full number of images the dialog uses. The loop below builds one fewer, so
        // getfile.spr gets 6 of its 7; a dialog that gains or loses an image needs its number
        // changed here.
        int32_t images;
        std::function<int32_t()> open;
    } cases[] = {
        {"getfile.spr", 7, [] { return DoGetFileNameDialog(name, &out); }},
        {"rusureq.spr", 5, [] { return DoYesNoDialog("rusureq.spr", &out); }},
        {"tlvldstb.spr", 3, [] { return DoGeneralDialog("tlvldstb.spr"); }},
        {"specify.spr", 53, [] { return DoBlankDialog(name); }},
        {"newgame.spr", 44, [] { return DoNewGameDialog(&out, &info); }},
        {"hint.spr", 25, [] { return DoHintDialog(1); }},
        {"define.spr", 64, [] { return DoDefineDialog(0); }},
        {"wordlist.spr", 47, [] { return DoWordListerDialog(); }},
        {"graphics.spr", 15, [] { return DoGrafDialog(&graf); }},
        {"genpref.spr", 14, [] { return DoPrefDialog(&pref); }},
        {"timers.spr", 8, [] { return DoTimersDialog(); }},
        {"rackordr.spr", 14, [] { return DoRackOrderDialog(); }},
        {"challeng.spr", 6, [] { return DoChallengeDialog(); }},
        {"music.spr", 22, [] { return DoMusicDialog(); }},
        {"sounds.spr", 18, [] { return DoSoundsDialog(); }},
        {"mpopts.spr", 11, [] { return DoMultiOptsDialog(); }},
        {"savegame.spr", 36, [] { return DoSaveGameDialog(); }},
        {"loadgame.spr", 36, [] { return DoLoadGameDialog(&out); }},
        {"remain.spr", 30, [] { return DoTilesRemainDialog(); }},
        {"winner.spr", 28, [] { return DoWinnerDialog(); }},
        {"hiscore.spr", 31, [] { return DoHiScoresDialog(); }},
        {"simulate.spr", 37, [] { return DoSimulateDialog(1, tileDist, rack); }},
        {"lxdhelp.spr", 10, [] { return DoHelpDialog(); }},
        {"recap.spr", 12, [] { return DoGameRecapDialog(); }},
        {"network.spr", 9, [] { return DoNetworkDialog(); }},
        {"internet.spr", 7, [] { return DoInternetDialog(); }},
        {"modem.spr", 34, [] { return DoModemDialog(&modem, &out); }},
        {"join.spr", 15, [] { return DoJoinDialog(&out); }},
    };
    uint8_t* const start = gDialogArea;
    // The generated images cover (320, 240), so this pixel would change if the dialog drew one
    // before refusing.
    const uint8_t before = WorkPixel(320, 240);
    for (const Case& c : cases) {
        std::vector<TestPicture> pics;
        for (int32_t i = 0; i + 1 < c.images; ++i) pics.push_back({{300, 220, 340, 260}, 9});
        PutSpriteFile(c.file, pics);
        fake.msgbox.boxes.clear();
        // Compares against 1, the value for a shown dialog, rather than requiring one particular
        // refusal value.
        EXPECT_NE(c.open(), 1) << c.file;
        EXPECT_EQ(gDialogNumber, 0) << c.file;
        EXPECT_EQ(gDialogArea, start) << c.file;
        EXPECT_EQ(WorkPixel(320, 240), before) << c.file << " drew its face";
        // Stops the test if there is no box, because the next checks read boxes[0].
        ASSERT_EQ(fake.msgbox.boxes.size(), 1u) << c.file;
        EXPECT_EQ(fake.msgbox.boxes[0].title, "Lexidome Error");
        EXPECT_EQ(fake.msgbox.boxes[0].text, std::string("Lexidome Error\r\nCan't Open Dialog (") +
                                                 c.file + ")\r\nThe File Is Missing Or Damaged\r\n")
            << c.file;
        fake.files.Remove(c.file);
    }
    // The picture of About is all it uses: a file without images is refused.
    PutSpriteFile("about.spr", {});
    fake.msgbox.boxes.clear();
    EXPECT_NE(DoAboutDialog(), 1);
    EXPECT_EQ(fake.msgbox.boxes.size(), 1u);
    // A missing file says so the same way; a fifth dialog is refused without a box.
    fake.msgbox.boxes.clear();
    EXPECT_EQ(DoYesNoDialog("gone.spr", &out), 0);
    ASSERT_EQ(fake.msgbox.boxes.size(), 1u);
    EXPECT_NE(fake.msgbox.boxes[0].text.find("(gone.spr)"), std::string::npos);
}

// File, Quit whose question cannot be shown quits, as the player chose, after
// the box; New and End whose dialogs cannot be shown do nothing but the box.
TEST_F(DialogTest, QuitQuitsWhenItsQuestionCannotBeShown) {
    // Connects the menu's hook to the real handler, so choosing New reaches the dialog code.
    gLxdUi.HandleNewGame = HandleNewGame;
    struct Case {
        const char* what;
        std::vector<TestPicture> rusureq;  // empty: no file
        std::vector<PlEvent> script;
        int32_t mode;
    } cases[] = {
        {"no file", {}, {}, kModeQuit},
        {"one image", {{{100, 100, 300, 200}, 2}}, {}, kModeQuit},
        {"three images",
         std::vector<TestPicture>(3, TestPicture{{100, 100, 300, 200}, 2}),
         {},
         kModeQuit},
        {"shown and answered no",
         std::vector<TestPicture>(5, TestPicture{{100, 100, 300, 200}, 2}),
         {CharEv('n')},
         kModePlaying},
        {"shown and answered yes",
         std::vector<TestPicture>(5, TestPicture{{100, 100, 300, 200}, 2}),
         {CharEv('y')},
         kModeQuit},
    };
    for (const Case& c : cases) {
        // Removes the previous case's file, so that "no file" holds whatever the order of the
        // cases.
        fake.files.Remove("rusureq.spr");
        if (!c.rusureq.empty()) PutSpriteFile("rusureq.spr", c.rusureq);
        for (const PlEvent& e : c.script) events.queue.push_back(e);
        // Reset for each case, as a case that quits leaves kModeQuit behind and would make the
        // next one pass without doing anything.
        gLexidome.gameMode = kModePlaying;
        fake.msgbox.boxes.clear();
        DoLxdMenuItem(0, 8);
        EXPECT_EQ(gLexidome.gameMode, c.mode) << c.what;
        // An empty script marks the cases whose dialog cannot open, since nothing would answer it.
        // Those expect one box, and the answered ones expect none.
        EXPECT_EQ(fake.msgbox.boxes.size(), c.script.empty() ? 1u : 0u) << c.what;
        EXPECT_EQ(gDialogNumber, 0) << c.what;
    }

    gLexidome.gameMode = kModeGameOver;
    gLexidome.gameState = kStateNoGame;
    // Row 0 is New and row 1 is End. Neither sprite file exists here, so each must name its own
    // file in the box and leave mode and state alone.
    for (int32_t row : {0, 1}) {
        fake.msgbox.boxes.clear();
        DoLxdMenuItem(0, row);
        ASSERT_EQ(fake.msgbox.boxes.size(), 1u) << row;
        EXPECT_NE(fake.msgbox.boxes[0].text.find(row == 0 ? "(newgame.spr)" : "(endgame.spr)"),
                  std::string::npos);
        EXPECT_EQ(gLexidome.gameMode, kModeGameOver);
        EXPECT_EQ(gLexidome.gameState, kStateNoGame);
    }
}

}  // namespace
