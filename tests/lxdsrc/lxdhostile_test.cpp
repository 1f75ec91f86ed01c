// A hostile peer against the whole game on the generated data: the game
// hosts a TCP/IP game from its command line on the fake sockets, and a test
// peer joins it. The peer sends garbage, a frame too long for any buffer, bad
// check sums, markers inside frames, wrong seats, numbers out of range,
// repeated and misordered turn updates, and at last vanishes in the middle
// of the game. The game answers what the protocol answers, changes nothing
// for what it refuses, shows the box of the lost connection and ends the
// game cleanly; the host's player meanwhile passes from the menu and
// confirms the boxes, and quits at the end.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "gamescript.h"
#include "kivra/kvrglue.h"
#include "lxdgamefix.h"
#include "lxdworld.h"
#include "netpeer.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdwire.h"

namespace {

class HostilePeerTest : public DataGameTest {
protected:
    HostilePeerTest() : DataGameTest("join.spr", "hostile") {}
    GameScript& Script() override { return events; }
    void SetUp() override {
        DataGameTest::SetUp();
        if (IsSkipped()) return;
        unsetenv("LEXIDOME_PORT");
        CoreCopyString(gCommandLine, sizeof gCommandLine, "/h:2 Tester");
        current = this;
    }
    void TearDown() override {
        current = nullptr;
        if (wd.empty()) return;
        if (peer.link.inUse != 0) LinkClose(&peer.link);
        gCommandLine[0] = '\0';
        DataGameTest::TearDown();
    }

    // A pass by seat 1 as turn t, or one of its variants.
    std::string Pass(int32_t t, void (*vary)(LxdWireUpdate&) = nullptr) {
        const int32_t seat = 1;
        LxdWireUpdate u{};
        u.turn = u.recordTurn = t;
        u.seat = seat;
        u.player = seats[seat];
        u.player.lastPlayTime = 2000;
        u.player.totalTime = 2000;
        u.action = 1;
        int32_t n = 0;
        for (int i = 0; i < 7; ++i)
            if (u.player.tiles[i] != '-') u.recordRack[n++] = u.player.tiles[i];
        u.recordRack[n] = '\0';
        std::memcpy(u.bag, bag, sizeof u.bag);
        u.tilesLeft = tilesLeft;
        u.nextSeat = 0;
        if (vary != nullptr) vary(u);
        char body[kLxdMaxBody + 1];
        EXPECT_GT(LxdWire_WriteUpdate(body, u), 0);
        return body;
    }

    // The peer's part, stepped from the window's events.
    void PeerStep() {
        LexidomeGlobals& g = gLexidome;
        if (peerPhase == 0) {
            if (g.comDialog.inWaitComDialog == 0 &&
                std::strcmp(g.comDialog.upperMessage, "Looking For Remote") != 0)
                return;
            peer.link.type = kLinkTCP;
            peer.link.link.tcp.isHost = 1;
            peer.link.link.tcp.version = 1;
            peer.link.link.tcp.linkSocketNum = 3000;
            std::strcpy(peer.link.link.tcp.ipAddrStr, "127.0.0.1");
            int32_t r = LinkOpen(&peer.link);
            for (int i = 0; i < 3 && r == kLinkConnecting; ++i) {
                fake.clock.now += 8000;
                r = LinkCheckOpen(&peer.link);
            }
            peerPhase = r == kLinkOk ? 1 : 99;
            return;
        }
        if (peer.link.inUse == 0) return;
        for (const std::string& body : peer.Bodies()) {
            const std::string tag = body.substr(0, 6), payload = body.substr(6);
            if (tag == "Lxd_SG" && peerPhase == 1) {
                peer.Send("garbage before anything");
                peer.Send("LxDcOm" + std::string(1100, 'q'));  // longer than a buffer holds
                peer.Send("LxDcOm0000Lxd_SA 1 XlXdCoM");       // a bad check sum
                peer.SendBody("Lxd_SA 3 Mallory");             // not its seat
                peer.Send("LxDcOm" + std::string("0240Lxd_EC1LxDcOm") + "lXdCoM");  // a marker inside
                peer.SendBody("Lxd_SA 1 Mallory");
                peerPhase = 2;
            } else if (tag == "Lxd_GS") {
                LxdWireState state{};
                int32_t tooShort = 0;
                if (LxdWire_ReadState(payload.c_str(), &state, &tooShort)) {
                    std::memcpy(bag, state.bag, sizeof bag);
                    tilesLeft = state.tilesLeft;
                }
                peer.SendBody("Lxd_ER 11");  // an error does not end the host's wait
                peer.SendBody("Lxd_OK");
            } else if (tag == "Lxd_PI") {
                LxdWire_ReadPlayers(payload.c_str(), seats, 2);
                peer.SendBody("Lxd_OK");
                // At the host's turn: a turn of the wrong seat, chat from a seat
                // not in the game, an end from seat 7, numbers out of range; and
                // one chat line that is fine.
                peer.SendBody(Pass(0));
                peer.SendBody("Lxd_CM3 not in this game");
                peer.SendBody("Lxd_EG7 t");
                peer.SendBody("Lxd_PI0 99 99999999999999 0 0 0 0 abcdefg X 0 7 16 0 0 0 0 abcdefg Y ");
                peer.SendBody("Lxd_CM1 hello host");
                peerPhase = 3;
            } else if (tag == "Lxd_GU" && peerPhase == 3) {
                LxdWireUpdate u{};
                if (LxdWire_ReadUpdate(payload.c_str(), &u, 2)) {
                    std::memcpy(bag, u.bag, sizeof bag);
                    tilesLeft = u.tilesLeft;
                }
                peer.SendBody("Lxd_OK");
                // Seat 1's turn: the turn the host holds already, a gap, a
                // blank laid as '?', a short rack, a level of 17; then the pass
                // itself, and the pass again.
                peer.SendBody(Pass(0));
                peer.SendBody(Pass(2));
                peer.SendBody(Pass(1, [](LxdWireUpdate& u) {
                    u.numLaid = 1;
                    u.laidX[0] = u.laidY[0] = 7;
                    u.laidLetter[0] = '?';
                }));
                peer.SendBody(Pass(1, [](LxdWireUpdate& u) { u.player.tiles[6] = '\0'; }));
                peer.SendBody(Pass(1, [](LxdWireUpdate& u) { u.player.level = 17; }));
                peer.SendBody(Pass(1));
                peer.SendBody(Pass(1));
                peerPhase = 4;
            } else if (tag == "Lxd_GU" && peerPhase == 4) {
                // The host played its next turn: the peer answers, then is gone.
                peer.SendBody("Lxd_OK");
                LinkClose(&peer.link);
                peerPhase = 5;
            }
        }
    }

    // The host's player: passes at its turns, confirms the boxes, quits.
    void PlayerStep() {
        LexidomeGlobals& g = gLexidome;
        const LxdComDialog& box = g.comDialog;
        if (box.inWaitComDialog != 0) {
            const std::string line = std::string(box.upperMessage) + " / " + box.lowerMessage;
            if (boxes.empty() || boxes.back() != line) boxes.push_back(line);
            if (events.queue.empty() && box.okActive != 0 && box.abortActive == 0) events.Type(13);
            return;
        }
        if (!events.queue.empty()) return;
        if (gDialogNumber > 0) {
            // Yes to its own question (pass, quit); OK to the multi-player
            // options the command line's game opens with.
            events.Type(asked ? 'y' : 13);
            asked = false;
            return;
        }
        if (g.gameState == 1 && g.gameMode == 2 && g.currentPlayer == 0 &&
            passedAt != gGameHistory.numTurns) {
            passedAt = gGameHistory.numTurns;
            asked = true;
            ChooseFromMenu(1, 0);  // Play, Pass
            return;
        }
        if (g.gameState == 0 && passedAt >= 0 && !quitting && g.gameMode != 1) {
            quitting = true;
            asked = true;
            ChooseFromMenu(0, 8);  // File, Quit
        }
    }

    struct Events : GameScript {
        explicit Events(FakeWindow* w) : GameScript(w) {}
        bool Poll(PlEvent* ev) override {
            if (current != nullptr) {
                current->PeerStep();
                current->PlayerStep();
                if (++current->polls > 4000000) {
                    std::string state = "the game went on without end; peer phase " +
                                        std::to_string(current->peerPhase) + ", mode " +
                                        std::to_string(gLexidome.gameMode) + ", state " +
                                        std::to_string(gLexidome.gameState) + ", box '" +
                                        gLexidome.comDialog.upperMessage + "', message '" +
                                        gLexidome.messageArea + "'";
                    throw std::runtime_error(state);
                }
            }
            return GameScript::Poll(ev);
        }
    };

    static inline HostilePeerTest* current = nullptr;
    Events events{&fake.window};
    Peer peer;
    int peerPhase = 0;
    LexidomePlayer seats[2] = {};
    char bag[101] = {};
    int32_t tilesLeft = 0;
    int passedAt = -1;
    bool quitting = false;
    bool asked = false;
    long polls = 0;
    std::vector<std::string> boxes;
};

TEST_F(HostilePeerTest, TheGameAnswersRefusesAndEndsCleanlyWhenThePeerVanishes) {
    Game();

    EXPECT_TRUE(fake.msgbox.boxes.empty());
    EXPECT_EQ(gLexidome.gameMode, 5);
    EXPECT_EQ(peerPhase, 5);
    // The start: the junk, the overlong frame and the bad frames answered
    // with their errors, the acknowledgement of another seat ignored.
    EXPECT_GE(peer.Count("Lxd_ER 10"), 1);
    EXPECT_GE(peer.Count("Lxd_ER 11"), 2);
    EXPECT_STREQ(gLexidome.players[1].name, "Mallory");
    // During the game: every bad message refused with error 6, the repeats
    // not answered at all; the one pass and the chat line taken.
    EXPECT_EQ(peer.Count("Lxd_ER 6"), 7);
    EXPECT_STREQ(gLexidome.chatBox.inComming, "hello host");
    ASSERT_GE(gGameHistory.numTurns, 3);
    EXPECT_EQ(gGameHistory.turns[0].action, 1);
    EXPECT_EQ(gGameHistory.turns[1].action, 1);
    EXPECT_EQ(gGameHistory.turns[2].action, 1);
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) EXPECT_EQ(gLexidome.board[x][y].tile, '-');
    // The vanished peer: the lost connection, then the end of the game.
    const auto saw = [&](const std::string& s) {
        return std::find(boxes.begin(), boxes.end(), s) != boxes.end();
    };
    EXPECT_TRUE(saw("Lexidome Communication Error / Lost Connection With Player 1"));
    EXPECT_TRUE(saw("Game Over / Mallory Closed His or Her Connection"));
    EXPECT_EQ(gLexidome.hasConnections, 0);
    EXPECT_EQ(gLexidome.showWinnerDialog, 0);
}

}  // namespace
