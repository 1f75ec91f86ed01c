/*
 * Checks how the new-game dialog keeps its seats, keyboard focus and ratings consistent, and what
 * it hands back to its caller. Most tests adjust info, call Open to copy it into data and
 * initialise the dialog, then use Press to send points straight to the seat handling without the
 * main loop. Changes to info after Open therefore do not reach the dialog; later changes go into
 * data.gameInfo. The last test runs DoNewGameDialog whole on queued events and inspects the
 * caller's structure. Coordinates in the sprite file and in the point helpers share kTop and
 * kPitch, so both must change together.
 */
#include "lxdsrc/lxdngd.h"

#include <gtest/gtest.h>

#include "uitest.h"

namespace {

constexpr int16_t kTop = 64;    // seat 0's box
// Seat n starts at kTop + kPitch * n, so seat 3 is at 64 + 222 = 286.
constexpr int16_t kPitch = 74;  // seat offset per seat

Rect R(int x0, int y0, int x1, int y1) {
    return {static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1),
            static_cast<int16_t>(y1)};
}

class NewGameTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::vector<TestPicture> p(44, TestPicture{R(0, 0, 4, 4), 9});
        // Gives each sprite a colour derived from its index, 20 + i, so sprite 43 is colour 63;
        // indices not set keep the placeholder.
        auto set = [&p](int i, Rect r) { p[i] = {r, static_cast<uint8_t>(20 + i)}; };
        set(0, R(40, 24, 600, 456));
        set(1, R(0, 0, 12, 12));
        for (int i = 0; i < 3; ++i) set(2 + i, R(68, kTop + 24 + 16 * i, 82, kTop + 38 + 16 * i));
        for (int k = 0; k < 4; ++k) set(5 + k, R(180 + 62 * k, kTop + 52, 194 + 62 * k, kTop + 66));
        // These three groups have one sprite per seat. The arrows, fields and location radios
        // exist only once, at seat 0's position, and have to serve the other seats from there.
        for (int s = 0; s < 4; ++s) {
            set(9 + s, R(176, kTop + kPitch * s + 22, 496, kTop + kPitch * s + 72));
            set(30 + s, R(68, kTop + kPitch * s + 3, 160, kTop + kPitch * s + 19));
            set(38 + s, R(60, kTop + kPitch * s + (s > 0), 580, kTop + kPitch * s + 72));
        }
        set(13, R(176, kTop + 22, 496, kTop + 72));
        set(14, R(176, kTop + 22, 496, kTop + 72));
        set(15, R(180, kTop + 26, 360, kTop + 44));
        set(24, R(180, kTop + 26, 360, kTop + 44));
        set(42, R(180, kTop + 26, 360, kTop + 44));
        set(18, R(500, kTop + 22, 572, kTop + 72));
        set(19, R(504, kTop + 26, 520, kTop + 42));
        set(21, R(504, kTop + 26, 520, kTop + 42));
        set(20, R(504, kTop + 50, 520, kTop + 66));
        set(22, R(504, kTop + 50, 520, kTop + 66));
        set(23, R(428, kTop + 52, 442, kTop + 66));
        set(43, R(524, kTop + 34, 570, kTop + 52));
        set(34, R(180, 392, 300, 420));
        set(35, R(180, 392, 300, 420));
        set(36, R(340, 392, 460, 420));
        set(37, R(340, 392, 460, 420));
        PutSpriteFile("newgame.spr", p);
        info = {};
        info.numPlayers = 2;
        info.players[0] = {1, 0, 0, 8, "Ann", "", ""};
        info.players[1] = {2, 0, 1, 5, "Kivra", "", ""};
    }
    void Open() {
        // The game info must be in place before NGD_Init, which picks the seat that gets the
        // keyboard from it.
        data = {};
        data.gameInfo = info;
        ASSERT_EQ(LoadADialog("newgame.spr", 1, &data.sprites), 1);
        NGD_Init(&data);
    }
    void TearDown() override {
        while (gDialogNumber > 0) UnloadADialog();
        UiTest::TearDown();
    }
    // Radio 1 makes a seat type 2 and radio 2 empties it to type 0. The point is 5 pixels below
    // the radio's top edge.
    static Ppoint TypeRadio(int seat, int radio) {
        return {75, static_cast<int16_t>(kTop + kPitch * seat + 24 + 16 * radio + 5)};
    }
    static Ppoint LocRadio(int seat, int radio) {
        int16_t x = radio < 4 ? static_cast<int16_t>(185 + 62 * radio) : 433;
        return {x, static_cast<int16_t>(kTop + kPitch * seat + 58)};
    }
    static Ppoint Arrow(int seat, bool up) {
        return {510, static_cast<int16_t>(kTop + kPitch * seat + (up ? 30 : 55))};
    }
    // Bypasses the event queue. A press that tracks the mouse, as on an arrow, needs its release
    // scripted beforehand.
    void Press(Ppoint pt) { NGD_CheckPlayerBoxes(&data, &pt); }

    LexidomeGameInfo info;
    NGD_Data data;
};

TEST_F(NewGameTest, SeatsStayContiguous) {
    Open();
    // Seat 3 is refused while seat 2 is empty, since filling it would leave a gap.
    Press(TypeRadio(3, 1));
    EXPECT_EQ(data.gameInfo.numPlayers, 2);
    EXPECT_EQ(data.gameInfo.players[3].playerType, 0);
    Press(TypeRadio(2, 1));
    EXPECT_EQ(data.gameInfo.numPlayers, 3);
    EXPECT_EQ(data.gameInfo.players[2].playerType, 2);
    // With three seats taken, neither seat 0 nor seat 1 can be emptied; only the last one may go,
    // as the press on seat 2 then shows.
    Press(TypeRadio(0, 2));
    Press(TypeRadio(1, 2));
    EXPECT_EQ(data.gameInfo.numPlayers, 3);
    EXPECT_EQ(data.gameInfo.players[1].playerType, 2);
    Press(TypeRadio(2, 2));
    EXPECT_EQ(data.gameInfo.numPlayers, 2);
    EXPECT_EQ(data.gameInfo.players[2].playerType, 0);
}

TEST_F(NewGameTest, TheKeyboardGoesToTheHighestHumanWithAField) {
    info.numPlayers = 3;
    info.players[2] = {1, 0, 0, 8, "Bo", "", ""};
    Open();
    EXPECT_EQ(data.activePlayerBox, 2);
    EXPECT_EQ(TBox_ActiveGet(), &data.textBox[2]);
    Press(TypeRadio(2, 1));  // Bo becomes Kivra: Ann gets the keyboard
    EXPECT_EQ(data.activePlayerBox, 0);
    Press(LocRadio(0, 2));  // IPX: no field
    EXPECT_EQ(data.activePlayerBox, -1);
    EXPECT_EQ(TBox_ActiveGet(), nullptr);
    Press(LocRadio(0, 1));  // modem: the telephone field
    EXPECT_EQ(data.activePlayerBox, 0);
    // Compares pointers, not text: the box edits the phone buffer inside data directly.
    EXPECT_EQ(TBox_ActiveGet()->text, data.gameInfo.players[0].phone);
    EXPECT_EQ(TBox_ActiveGet()->maxTextLen, 64);
    Press(LocRadio(0, 4));  // the champion's place means nothing for a human
    EXPECT_EQ(data.gameInfo.players[0].playerLocation, 1);
    // On seat 1, which is not human, the same radios set playerLevel instead of a location.
    Press(LocRadio(1, 4));
    EXPECT_EQ(data.gameInfo.players[1].playerLevel, 4);
    Press(LocRadio(1, 2));
    EXPECT_EQ(data.gameInfo.players[1].playerLevel, 2);
}

TEST_F(NewGameTest, RatingArrowsStayWithinTheChampionLevels) {
    info.players[1].champLevel = 5;
    Open();
    // One level is worth 40 points here: 1660 at level 5, 1620 at level 4, and 1660 + 11 * 40 =
    // 2100 at level 16.
    EXPECT_STREQ(NGD_RatingText(5), "1660");
    Script({Up(510, static_cast<int16_t>(kTop + kPitch + 55))});
    Press(Arrow(1, false));
    EXPECT_EQ(data.gameInfo.players[1].champLevel, 4);
    // The first press used up the only scripted release, so a second round of tracking would find
    // no event to end it.
    Press(Arrow(1, false));  // refused at "1620": nothing is tracked
    EXPECT_EQ(data.gameInfo.players[1].champLevel, 4);
    EXPECT_TRUE(events.queue.empty());
    data.gameInfo.players[1].champLevel = 16;
    Press(Arrow(1, true));
    EXPECT_EQ(data.gameInfo.players[1].champLevel, 16);
    EXPECT_STREQ(NGD_RatingText(16), "2100");
    // Released outside, the arrow does nothing; the images are back in place.
    data.gameInfo.players[1].champLevel = 10;
    Script({Move(300, 300), Up(300, 300)});
    Press(Arrow(1, true));
    EXPECT_EQ(data.gameInfo.players[1].champLevel, 10);
    // Sprite 19 is lent to seat 1 while its arrow is pressed; y must be back at seat 0's 64 + 26 =
    // 90 afterwards.
    EXPECT_EQ(data.sprites[19]->y(), kTop + 26);
}

TEST_F(NewGameTest, TheSetUpIsWrittenBackOnEveryWayOut) {
    std::strcpy(info.players[0].name, "ABCDEFGHIJKLMNOPQRST");  // 20 characters
    LexidomeGameInfo edited = info;
    // 9 is neither result, so the 0 checked below must come from the dialog.
    int32_t ok = 9;
    // Type into Ann's field, add a third seat, then Cancel.
    Ppoint third = TypeRadio(2, 1);
    Script({CharEv('x'), Move(third.x, third.y), Down(third.x, third.y), Up(third.x, third.y),
            Move(200, 400), Down(200, 400), Up(200, 400)});
    EXPECT_EQ(DoNewGameDialog(&ok, &edited), 1);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(edited.numPlayers, 3);
    EXPECT_STREQ(edited.players[0].name, "ABCDEFGHIJKLMNOP");  // cut to 16; full, so no 'x'
    EXPECT_EQ(TBox_ActiveGet(), nullptr);
    EXPECT_EQ(gDialogNumber, 0);

    std::strcpy(edited.players[0].name, "Ann");
    Script({CharEv(8), CharEv('y'), CharEv(13)});
    EXPECT_EQ(DoNewGameDialog(&ok, &edited), 1);
    EXPECT_EQ(ok, 1);
    EXPECT_STREQ(edited.players[0].name, "Any");

    Script({CharEv(27)});
    EXPECT_EQ(DoNewGameDialog(&ok, &edited), 1);
    EXPECT_EQ(ok, 0);

    fake.files.Remove("newgame.spr");
    LexidomeGameInfo before = edited;
    // When the sprites cannot be loaded, the call returns 0, clears ok and leaves the caller's
    // set-up unchanged byte for byte.
    EXPECT_EQ(DoNewGameDialog(&ok, &edited), 0);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(std::memcmp(&before, &edited, sizeof(edited)), 0);
}

}  // namespace
