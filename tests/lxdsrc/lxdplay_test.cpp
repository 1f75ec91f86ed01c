// The play screen end to end on the generated data folder: a human lays a
// first word by dragging one tile and typing two, Kivra answers; and a whole
// game of two computer seats runs to its end with the right final scores.
// Screen and input are the fakes (the pointer follows the scripted events);
// files are the real ones.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kivra/kvrglue.h"
#include "kivra/pattern_tables.h"
#include "gamescript.h"
#include "lxdgamefix.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdpick.h"
#include "lxdsrc/lxdspin.h"
#include "lxdsrc/lxdturn.h"

namespace fs = std::filesystem;

namespace {

Ppoint SlotCentre(int slot) {
    const Rect& r = gLexidome.rackPositions[slot];
    return {static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
}

int RackValue(const LexidomePlayer& p) {
    int v = 0;
    for (int i = 0; i < 7; ++i)
        if (p.tiles[i] != '-') v += face_value(p.tiles[i]);
    return v;
}

// Pixels of rectangle r that differ between port a and the screen (or port b).
int Differing(const Port& a, const uint8_t* b, int bPitch, const Rect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += a.BaseAddr[y * a.RowBytes + x] != b[y * bPitch + x];
    return n;
}

Rect Grown(Rect r, int by) {
    return {int16_t(r.left - by), int16_t(r.top - by), int16_t(r.right + by), int16_t(r.bottom + by)};
}

Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

class PlayScreenTest : public DataGameTest {
protected:
    PlayScreenTest() : DataGameTest("BRDTILES.SPR", "play") {}
    GameScript& Script() override { return events; }
    void SetUp() override {
        DataGameTest::SetUp();
        if (IsSkipped()) return;
        gLxdGameHooks.CheckLxdMenuKey = MenuKey;
        current = this;
    }
    void TearDown() override {
        current = nullptr;
        DataGameTest::TearDown();
    }

    // Stands in for the menu's New Game: the first call sets up and plays a
    // game with these seats; calls from inside the game run `during`.
    static void MenuKey() {
        PlayScreenTest* t = current;
        if (!t || t->started) {
            if (t && t->during) t->during();
            return;
        }
        t->started = true;
        InitPlayers(&t->info);
        CreateNewGame(&t->info);
        if (t->setUp) t->setUp();
        gLexidome.gameState = 1;
        gLexidome.updatePlayerBox = 1;
        gLexidome.numPlayerBoxesToUpdate = gLexidome.numPlayers;
        SetLxdGameMode(2);
        RedrawLexidomeBoard(1);
        LGL_Playing();
        t->finished = true;
        SetLxdGameMode(5);
    }

    void Seat(int i, int type, int level, const char* name) {
        info.players[i].playerType = int8_t(type);
        info.players[i].playerLevel = int8_t(level);
        std::snprintf(info.players[i].name, sizeof info.players[i].name, "%s", name);
    }

    static inline PlayScreenTest* current = nullptr;
    GameScript events{&fake.window};
    LexidomeGameInfo info{};
    bool started = false, finished = false;
    std::function<void()> setUp, during;
};

TEST_F(PlayScreenTest, AHumanLaysAFirstWordByDragAndKeysAndKivraAnswers) {
    info.numPlayers = 2;
    Seat(0, 1, 0, "Tester");
    Seat(1, 2, 2, "");
    bool shot = false;
    static std::vector<std::string> pictures, morphed;
    pictures.clear();
    morphed.clear();
    setUp = [&] {
        gGameOptions.kivraSpeed = 3;
        gGameOptions.showCurrentScore = 1;
        gGameOptions.noPenaltyChallenge = 1;
        fake.clock.step = 50;
        gLxdPlayHooks.DoGeneralDialog = [](const char* file) {
            pictures.push_back(file);
            return int32_t{1};
        };
        gLxdPlayHooks.DoTileMorph = [] {
            morphed.push_back(std::string(gLexidome.tilesPlayedTile, size_t(gLexidome.tilesPlayed)));
        };
        RigRack(0, "catsxyz");
        events.Idle(2);
        // A first move off the centre: refused with its picture, then taken back.
        events.Click(SquareCentre(0, 0));
        events.Type('x');
        events.Type('y');
        events.Type(13);
        events.Type(8);
        events.Type(8);
        // A word not in the word list through the centre: challenged, no
        // penalty, the tiles come back and the turn goes on.
        events.Click(SquareCentre(7, 7));
        events.Type('z');
        events.Type('x');
        events.Type('y');
        events.Type(13);
        events.Idle(120);  // the challenge's wait of 60 ticks and the blow-away's 38, a tick a pass
        // Drag the c from slot 0 to the centre square.
        events.Click(SlotCentre(0));
        events.Move(SquareCentre(5, 7));
        events.Click(SquareCentre(7, 7));
        events.Idle(2);
        // The cursor on the next square, then a and t typed across.
        events.Click(SquareCentre(8, 7));
        events.Type('a');
        events.Type('t');
        events.Idle(2);
        events.Type(13);  // Play
        events.Idle(3);
        events.Type(13);  // draw the new tiles automatically
    };
    bool woodShot = false;
    during = [&] {
        // The human's word lies on the board in wood: a picture of that.
        if (!woodShot && gLexidome.tilesPlayed == 3 && gLexidome.board[7][7].tile == 'c') {
            woodShot = true;
            MakeLxdScreenShot();
        }
        // Kivra has answered and the human is to move again: take a
        // picture of the screen and leave.
        if (gGameHistory.numTurns >= 2 && gLexidome.currentPlayer == 0 && !shot) {
            shot = true;
            MakeLxdScreenShot();
            SetLxdGameMode(5);
        }
        // The script ran out before the turns were done: stop rather than wait.
        if (events.queue.empty() && !shot && gLexidome.currentPlayer == 0) {
            ADD_FAILURE() << "script ended with the rack " << std::string(gLexidome.players[0].tiles, 7)
                          << ", " << gLexidome.tilesPlayed << " tiles laid, message '"
                          << gLexidome.messageArea << "', turns " << int(gGameHistory.numTurns);
            shot = true;
            SetLxdGameMode(5);
        }
    };
    for (int i = 0; i < 5; ++i) events.Idle(1);

    Game();

    EXPECT_TRUE(fake.msgbox.boxes.empty());
    ASSERT_TRUE(finished);
    ASSERT_GE(gGameHistory.numTurns, 2);
    const GameHistory_OneTurn& first = gGameHistory.turns[0];
    EXPECT_EQ(first.action, 0);
    EXPECT_STREQ(first.theWord, "cat");
    EXPECT_EQ(first.tilesPlayed, 3);
    EXPECT_EQ(first.lastScore, 10);  // c 3 + a 1 + t 1, doubled on the centre star
    EXPECT_EQ(gLexidome.players[0].score, 10);
    for (int x = 7; x <= 9; ++x) EXPECT_EQ(gLexidome.board[x][7].isStone, 1);
    EXPECT_EQ(gLexidome.board[7][7].tile, 'c');
    EXPECT_EQ(gLexidome.board[9][7].tile, 't');
    // The human drew back to seven tiles; Kivra played and drew too.
    EXPECT_EQ(gLexidome.players[0].numTiles, 7);
    EXPECT_EQ(gLexidome.players[1].numTiles, 7);
    EXPECT_EQ(gLexidome.players[1].score, gGameHistory.turns[1].lastScore);
    EXPECT_EQ(CheckAllWords(), 0);
    EXPECT_EQ(pictures, std::vector<std::string>{"nopass.spr"});
    ASSERT_GE(morphed.size(), 2u);
    EXPECT_EQ(morphed[0], "zxy");  // the challenged tiles flash before they go back
    EXPECT_EQ(morphed[1], "cat");
    EXPECT_TRUE(shot);
    EXPECT_TRUE(woodShot);
    // The snapshots of a run are numbered from 0.
    EXPECT_TRUE(fs::exists(wd / "shot0.pcx"));
    EXPECT_TRUE(fs::exists(wd / "shot1.pcx"));
    if (const char* keep = std::getenv("LXD_KEEP_SHOTS"); keep && *keep)
        for (const char* f : {"shot0.pcx", "shot1.pcx"})
            fs::copy_file(wd / f, fs::path(keep) / f, fs::copy_options::overwrite_existing);
}

TEST_F(PlayScreenTest, AHumanExchangesThreeTilesPickingFromTheSpinningBag) {
    info.numPlayers = 2;
    Seat(0, 1, 0, "Tester");
    Seat(1, 2, 0, "");
    std::string before;
    bool exchanged = false, done = false;
    setUp = [&] {
        gGameOptions.kivraSpeed = 3;
        gGameOptions.autoPickTiles = 0;
        gGameOptions.orderRackTiles = 0;
        fake.clock.step = 50;
        before = std::string(gLexidome.players[0].tiles, 7);
        events.Idle(2);
    };
    during = [&] {
        LexidomeGlobals& g = gLexidome;
        if (!exchanged && g.currentPlayer == 0) {
            // As the Exchange command does: slots 0, 1 and 2 chosen, Done,
            // then three clicks on tiles of the spinning bag.
            exchanged = true;
            events.Click(SlotCentre(0));
            events.Click(SlotCentre(1));
            events.Click(SlotCentre(2));
            events.Click({int16_t((g.playRect.left + g.playRect.right) / 2),
                          int16_t((g.playRect.top + g.playRect.bottom) / 2)});
            for (int k = 0; k < 3; ++k) {
                events.Click({10, int16_t(5 + 15 * (3 * k + 1))});
                events.Idle(40);  // the tile's flight and the rack's burst
            }
            events.Idle(40);
            LxdKeyCursorOff();
            SetLxdGameMode(4);
            LGL_ExchangeTiles();
            return;
        }
        if (exchanged && !done && g.currentPlayer == 0 && gGameHistory.numTurns >= 2) {
            done = true;
            SetLxdGameMode(5);
        }
        if (events.queue.empty() && !done && g.currentPlayer == 0 && exchanged) {
            ADD_FAILURE() << "script ended; turns " << int(gGameHistory.numTurns);
            done = true;
            SetLxdGameMode(5);
        }
    };

    Game();

    EXPECT_TRUE(fake.msgbox.boxes.empty());
    ASSERT_TRUE(done);
    const GameHistory_OneTurn& t = gGameHistory.turns[0];
    EXPECT_EQ(t.action, 2);
    EXPECT_EQ(t.tilesPlayed, 3);
    EXPECT_EQ(std::string(t.theWord), before.substr(0, 3));
    // The three went back after the new ones were drawn: the bag is as full
    // as before, less what Kivra drew after its move.
    const int kivraLaid = gGameHistory.turns[1].action == 0 ? gGameHistory.turns[1].tilesPlayed : 0;
    EXPECT_EQ(gLexidome.numTilesLeft, 86 - kivraLaid);
    EXPECT_EQ(gLexidome.players[0].numTiles, 7);
    EXPECT_EQ(gLexidome.players[0].score, 0);
    EXPECT_EQ(CountSpinTiles(), gLexidome.numTilesLeft);
}

TEST_F(PlayScreenTest, TwoComputerSeatsPlayAWholeGameToTheRightFinalScores) {
    info.numPlayers = 2;
    Seat(0, 2, 3, "");
    Seat(1, 2, 1, "");
    setUp = [] {
        gGameOptions.kivraSpeed = 3;
        gGameOptions.showKivraMessages = 0;
    };
    during = [] {};

    Game();

    EXPECT_TRUE(fake.msgbox.boxes.empty());
    ASSERT_TRUE(finished);
    EXPECT_EQ(gLexidome.showWinnerDialog, 1);
    EXPECT_STREQ(gLexidome.players[0].name, "Kivra 1");
    EXPECT_STREQ(gLexidome.players[1].name, "Kivra 2");
    // Every tile is somewhere, and every word on the board is a word.
    int onBoard = 0;
    for (auto& column : gLexidome.board)
        for (auto& square : column) onBoard += square.tile != '-';
    const int inRacks = gLexidome.players[0].numTiles + gLexidome.players[1].numTiles;
    EXPECT_EQ(onBoard + inRacks + gLexidome.numTilesLeft, 100);
    EXPECT_EQ(CheckAllWords(), 0);
    // Scores are the sums of the turns, and the end adjusts by the racks left.
    int sums[2] = {0, 0};
    for (int t = 0; t < gGameHistory.numTurns; ++t)
        if (gGameHistory.turns[t].action == 0) sums[t % 2] += gGameHistory.turns[t].lastScore;
    const bool wentOut = gLexidome.numTilesLeft == 0 &&
                         (gLexidome.players[0].numTiles == 0 || gLexidome.players[1].numTiles == 0);
    EXPECT_TRUE(wentOut || gLexidome.turnsWithNoScore == 3);
    for (int s = 0; s < 2; ++s) {
        const LexidomePlayer& p = gLexidome.players[s];
        const LexidomePlayer& other = gLexidome.players[1 - s];
        EXPECT_EQ(p.score, sums[s]) << s;
        int expected = -RackValue(p);
        if (wentOut && p.numTiles == 0) expected = RackValue(other);
        EXPECT_EQ(p.adjustment, expected) << s;
    }
}

// Three wood tiles laid side by side and taken back with the Take Back
// button leave the board, joins included, as it was before, in the work
// port and on the screen.
TEST_F(PlayScreenTest, TakeBackRestoresTheBoardWithTheJoinsBetweenWoodTiles) {
    info.numPlayers = 2;
    Seat(0, 1, 0, "Tester");
    Seat(1, 2, 2, "");
    bool laid = false, checked = false;
    Rect area{};
    setUp = [&] {
        gGameOptions.showCurrentScore = 0;
        fake.clock.step = 50;
        RigRack(0, "catsxyz");
        events.Idle(2);
        for (int i = 0; i < 3; ++i) {
            events.Click(SlotCentre(i));
            events.Move(SquareCentre(6 + i, 6));
            events.Click(SquareCentre(7 + i, 7));
            events.Idle(2);
        }
    };
    during = [&] {
        LexidomeGlobals& g = gLexidome;
        if (!laid && g.tilesPlayed == 3) {
            laid = true;
            area = g.board[7][7].tileRect;
            for (int x = 8; x <= 9; ++x) area = Union(area, g.board[x][7].tileRect);
            area = Grown(area, 8);
            // The joins were drawn between the wood tiles.
            EXPECT_GT(Differing(work, pristine.BaseAddr, pristine.RowBytes, area), 0);
            const Rect& b = g.shuffleRect;
            events.Click({int16_t((b.left + b.right) / 2), int16_t((b.top + b.bottom) / 2)});
            events.Idle(2);
            return;
        }
        if (laid && !checked && g.tilesPlayed == 0) {
            checked = true;
            EXPECT_EQ(std::string(g.players[0].tiles, 7).substr(3), "sxyz");
            EXPECT_EQ(Differing(work, pristine.BaseAddr, pristine.RowBytes, area), 0);
            EXPECT_EQ(Differing(work, fake.screen.Frame(), fake.screen.Pitch(), area), 0);
            SetLxdGameMode(5);
        }
        if (events.queue.empty() && !checked) {
            ADD_FAILURE() << "script ended with " << g.tilesPlayed << " tiles laid";
            checked = true;
            SetLxdGameMode(5);
        }
    };

    Game();

    EXPECT_TRUE(laid);
    EXPECT_TRUE(checked);
}

// When Kivra's turn ends its tiles are stone in both ports, and the screen
// shows them so.
TEST_F(PlayScreenTest, KivrasCommittedTilesAppearAsStoneOnTheScreen) {
    info.numPlayers = 2;
    Seat(0, 2, 2, "");
    Seat(1, 1, 0, "Tester");
    bool checked = false;
    setUp = [&] {
        gGameOptions.kivraSpeed = 3;
        gGameOptions.showKivraMessages = 0;
        fake.clock.step = 50;
        RigRack(0, "catsers");
    };
    during = [&] {
        LexidomeGlobals& g = gLexidome;
        if (checked || g.currentPlayer != 1 || gGameHistory.numTurns < 1) return;
        checked = true;
        ASSERT_EQ(gGameHistory.turns[0].action, 0);
        ASSERT_GT(g.lastTilesPlayed, 0);
        for (int i = 0; i < g.lastTilesPlayed; ++i) {
            const BoardElement& square = g.board[g.lastTilesPlayedX[i]][g.lastTilesPlayedY[i]];
            EXPECT_EQ(square.isStone, 1);
            const Rect r = Grown(square.tileRect, 2);
            EXPECT_EQ(Differing(work, pristine.BaseAddr, pristine.RowBytes, r), 0) << i;
            EXPECT_EQ(Differing(work, fake.screen.Frame(), fake.screen.Pitch(), r), 0) << i;
        }
        SetLxdGameMode(5);
    };

    Game();

    EXPECT_TRUE(checked);
}

}  // namespace

namespace {

// Pristine and work over an area, to be compared with a fresh redraw.
struct BoardPixels {
    std::vector<uint8_t> pristinePx, workPx;
    explicit BoardPixels(const Rect& r) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                pristinePx.push_back(pristine.BaseAddr[y * pristine.RowBytes + x]);
                workPx.push_back(work.BaseAddr[y * work.RowBytes + x]);
            }
    }
};

// A challenged word's tiles go back to the rack and leave their squares as a
// fresh redraw of the board shows them, in pristine, work and on the screen,
// whether they go back whole or crumble, when the turn is lost with them and
// when they do not flash first.
class ChallengeTest : public PlayScreenTest {
protected:
    void Run(int crumble, int penalty, int flash = 1) {
        info.numPlayers = 2;
        Seat(0, 1, 0, "Tester");
        Seat(1, 2, 2, "");
        bool laid = false, checked = false;
        Rect area{};
        setUp = [&] {
            gGameOptions.noPenaltyChallenge = int8_t(!penalty);
            gGameOptions.tileCrumble = int8_t(crumble);
            gGameOptions.flashToGold = int8_t(flash);
            gGameOptions.showCurrentScore = 0;
            fake.clock.step = 50;
            RigRack(0, "zxycats");
            events.Idle(2);
            events.Click(SquareCentre(7, 7));
            events.Type('z');
            events.Type('x');
            events.Type('y');
            events.Idle(2);
        };
        during = [&] {
            LexidomeGlobals& g = gLexidome;
            if (!laid && g.tilesPlayed == 3) {
                laid = true;
                area = g.board[7][7].tileRect;
                for (int x = 8; x <= 9; ++x) area = Union(area, g.board[x][7].tileRect);
                area = Grown(area, 10);
                events.Type(13);  // Play: Kivra challenges zxy
                events.Idle(150);
                return;
            }
            if (laid && !checked && g.tilesPlayed == 0 && g.players[0].numTiles == 7) {
                checked = true;
                std::vector<uint8_t> shown;
                for (int y = area.top; y < area.bottom; ++y)
                    for (int x = area.left; x < area.right; ++x)
                        shown.push_back(fake.screen.Frame()[y * fake.screen.Pitch() + x]);
                const BoardPixels before(area);
                RedrawLexidomeBoard(1);
                const BoardPixels fresh(area);
                EXPECT_EQ(before.pristinePx, fresh.pristinePx);
                EXPECT_EQ(before.workPx, fresh.workPx);
                EXPECT_EQ(shown, fresh.workPx);
                for (int x = 7; x <= 9; ++x) EXPECT_EQ(g.board[x][7].tile, '-');
                SetLxdGameMode(5);
            }
            if (events.queue.empty() && !checked) {
                ADD_FAILURE() << "script ended with " << g.tilesPlayed << " tiles laid, message '"
                              << g.messageArea << "'";
                checked = true;
                SetLxdGameMode(5);
            }
        };

        Game();

        EXPECT_TRUE(laid);
        EXPECT_TRUE(checked);
    }
};

TEST_F(ChallengeTest, ChallengedTilesGoingBackLeaveNoGhosts) { Run(0, 0); }
TEST_F(ChallengeTest, ChallengedTilesCrumblingLeaveNoGhosts) { Run(1, 0); }
TEST_F(ChallengeTest, ChallengedTilesOfALostTurnLeaveNoGhosts) { Run(0, 1); }
TEST_F(ChallengeTest, ChallengedTilesThatDoNotFlashLeaveNoGhosts) { Run(0, 0, 0); }

}  // namespace
