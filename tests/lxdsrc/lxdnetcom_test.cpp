// The message channels and the handlers over TCP links on the fake sockets:
// a test peer at the other end of each remote seat's link reads what the
// game sends and sends it frames of its own, good and bad. The game's clock
// is a counter the test steps, so the 15-second resends come at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lxdsrc/lxdcomdlg.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdlink.h"
#include "lxdsrc/lxdnet.h"
#include "lxdsrc/lxdopen.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdwire.h"
#include "lxdsrc/public.h"
#include "netpeer.h"
#include "uitest.h"

namespace {


// Events of a window where the player confirms every box that asks for OK,
// while the peers answer every message that waits for an answer with OK,
// noting what they saw.
struct Answering : PlEvents {
    explicit Answering(std::vector<Peer>* peers) : peers_(peers), seen(peers->size()) {}
    bool Poll(PlEvent* e) override {
        const LxdComDialog& box = gLexidome.comDialog;
        if (box.inWaitComDialog != 0 && box.okActive != 0) {
            *e = CharEv(13);
            ++boxes;
            return true;
        }
        for (size_t k = 0; k < peers_->size(); ++k)
            for (const std::string& body : (*peers_)[k].Bodies()) {
                seen[k].push_back(body);
                for (const char* tag : {"Lxd_GS", "Lxd_GU", "Lxd_PI", "Lxd_EG", "Lxd_EC"})
                    if (body.compare(0, 6, tag) == 0) (*peers_)[k].SendBody("Lxd_OK");
            }
        return false;
    }
    bool Wait(PlEvent* e, int) override { return Poll(e); }
    void Push(const PlEvent&) override {}
    void FlushMouse() override {}

    std::vector<Peer>* peers_;
    std::vector<std::vector<std::string>> seen;
    int boxes = 0;
};

class NetComTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Every look at the clock moves it on a millisecond.
        fake.clock.step = 1;
        LxdCom_BindChannels();
        gGameHistory = {};
        gGameOptions.joinName[0] = '\0';
    }
    void TearDown() override {
        for (CoreLink& l : gLexidome.playerLinks)
            if (l.inUse != 0) LinkClose(&l);
        for (Peer& p : peers)
            if (p.link.inUse != 0) LinkClose(&p.link);
        if (listening.inUse != 0) LinkClose(&listening);
        UiTest::TearDown();
    }

    // A host listening on the fake sockets and `count` peers connected to
    // seats 1, 2, ...: each seat's link is the listening link on its peer.
    void Connect(int count) {
        listening.type = kLinkTCP;
        listening.link.tcp.isHost = 0;
        listening.link.tcp.version = 1;
        listening.link.tcp.numConnectionsAllowed = count;
        listening.link.tcp.linkSocketNum = 3000;
        ASSERT_EQ(LinkOpen(&listening), kLinkConnecting);
        peers.resize(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            CoreLink& l = peers[static_cast<size_t>(k)].link;
            l.type = kLinkTCP;
            l.link.tcp.isHost = 1;
            l.link.tcp.version = 1;
            l.link.tcp.linkSocketNum = 3000;
            std::strcpy(l.link.tcp.ipAddrStr, "127.0.0.1");
            int32_t r = LinkOpen(&l);
            for (int i = 0; i < 5 && r == kLinkConnecting; ++i) {
                fake.clock.now += 8000;
                r = LinkCheckOpen(&l);
            }
            ASSERT_EQ(r, kLinkOk);
            fake.clock.now += 8000;
            const int32_t accepted = LinkCheckOpen(&listening);
            ASSERT_EQ(accepted, k + 1 == count ? kLinkOk : kLinkPeerJoined);
            gLexidome.playerLinks[k + 1] = listening;
            gLexidome.playerLinks[k + 1].link.tcp.activeConnection = k;
        }
    }

    // This computer hosts a game of `seats`: seat 0 here, the others remote
    // over TCP/IP; seat 1 is to move and seat 0 played the first turn.
    void HostGame(int seats) {
        LexidomeGlobals& g = gLexidome;
        g.numPlayers = seats;
        g.isHost = 1;
        g.remotePlayer = -1;
        g.hasConnections = 1;
        g.gameMode = 2;
        g.currentPlayer = 1;
        for (int s = 0; s < 4; ++s) {
            LexidomePlayer& p = g.players[s];
            p = {};
            p.location = s == 0 || s >= seats ? 0 : 4;
            p.numTiles = 7;
            p.level = 16;
            std::memcpy(p.tiles, "abcdefg", 8);
            std::snprintf(p.name, sizeof p.name, "Seat %d", s);
        }
        ResetGameBoard();
        std::memset(g.tiles, 'e', 100);
        g.tiles[100] = '\0';
        g.numTilesLeft = 86;
        g.tilesPtr = g.tiles + 14;
        gGameHistory.numTurns = 1;
        Connect(seats - 1);
    }

    // Seat 1's turn number turn: "hi" across from the centre, scoring 9.
    LxdWireUpdate Update(int32_t turn, int32_t seat = 1) {
        LxdWireUpdate u{};
        u.turn = u.recordTurn = turn;
        u.seat = seat;
        u.player = gLexidome.players[seat];
        u.player.score = 9;
        u.player.lastScore = 9;
        std::memcpy(u.player.tiles, "cdefgxy", 8);
        u.numLaid = 2;
        u.laidX[0] = 7, u.laidY[0] = 7, u.laidLetter[0] = 'h';
        u.laidX[1] = 8, u.laidY[1] = 7, u.laidLetter[1] = 'I';
        u.startX = 7;
        u.startY = 7;
        u.recordLastScore = 9;
        u.recordTotalScore = 9;
        std::strcpy(u.recordRack, "abcdefgh");
        u.recordRack[7] = '\0';
        std::strcpy(u.word, "hI");
        std::memset(u.bag, 'r', 100);
        u.bag[100] = '\0';
        u.tilesLeft = 84;
        u.nextSeat = (seat + 1) % gLexidome.numPlayers;
        return u;
    }
    static std::string Body(const LxdWireUpdate& u) {
        char body[kLxdMaxBody + 1];
        EXPECT_GT(LxdWire_WriteUpdate(body, u), 0);
        return body;
    }

    // Polls a channel until it took a message (bounded); its result.
    static int32_t Take(int seat, int32_t* type) { return Take(&gLexidome.comLinks[seat], type); }

    static int32_t Take(LxdComLink* channel, int32_t* type) {
        int32_t r = kLxdComOk;
        *type = kMessageNone;
        for (int i = 0; i < 20 && r == kLxdComOk && *type == kMessageNone; ++i)
            r = LxdCom_CheckMessage(channel, type);
        return r;
    }

    Peer& peer(int seat) { return peers[static_cast<size_t>(seat - 1)]; }

    CoreLink listening{};
    std::vector<Peer> peers;
};

TEST_F(NetComTest, AMessageThatWaitsIsSentAgainEvery15SecondsAndTheConnectionLostAfter20) {
    HostGame(2);
    fake.clock.step = 1000;  // each look at the clock moves it a second on
    // The peer stays silent; the player confirms the box that reports the
    // lost connection.
    struct Confirming : PlEvents {
        bool Poll(PlEvent* e) override {
            if (gLexidome.comDialog.inWaitComDialog == 0) return false;
            *e = CharEv(13);
            return true;
        }
        bool Wait(PlEvent* e, int) override { return Poll(e); }
        void Push(const PlEvent&) override {}
        void FlushMouse() override {}
    } confirming;
    gPlatform.events = &confirming;
    LxdComLink* c = &gLexidome.comLinks[1];
    EXPECT_EQ(LxdCom_SendMessage(c, "Lxd_EC0", 1, kMessageOK), kLxdComLost);
    gPlatform.events = &events;
    const std::vector<std::string> sent = peer(1).Bodies();
    EXPECT_EQ(sent, std::vector<std::string>(20, "Lxd_EC0"));
    EXPECT_STREQ(gLexidome.comDialog.upperMessage, "Lexidome Communication Error");
    EXPECT_STREQ(gLexidome.comDialog.lowerMessage, "Lost Connection With Player 1");
    EXPECT_EQ(gLexidome.playerLinks[1].inUse, 0);
    EXPECT_EQ(gLexidome.gameMode, 0);
    EXPECT_EQ(gLexidome.remotePlayerBailed, 1);
    EXPECT_EQ(gLexidome.remotePlayerWantsOut, 1);
    // Nothing more is sent on a closed channel.
    EXPECT_EQ(LLOut_SendOK(c), kLxdComNotOpen);
    int32_t type = 0;
    EXPECT_EQ(LxdCom_CheckMessage(c, &type), kLxdComNotOpen);
}

TEST_F(NetComTest, TheResendShowsItsAttemptAndAnAnswerEndsTheWait) {
    HostGame(2);
    LxdComLink* c = &gLexidome.comLinks[1];
    // The answer is already on its way when the sender starts to wait; an
    // error answer before it does not end the wait.
    peer(1).SendBody("Lxd_ER 11");
    peer(1).SendBody("Lxd_OK");
    EXPECT_EQ(LxdCom_SendMessage(c, "Lxd_EC0", 1, kMessageOK), kLxdComOk);
    EXPECT_EQ(gLexidome.comDialog.sendMessageDrewDialog, 0);

    // No answer for a while: one resend, then the answer.
    fake.clock.step = 1000;
    struct Answering : PlEvents {
        Peer* peer;
        size_t copies = 0;
        bool Poll(PlEvent*) override {
            // The answer comes once the message came twice.
            const size_t before = copies;
            copies += peer->Bodies().size();
            if (before < 2 && copies >= 2) peer->SendBody("Lxd_OK");
            return false;
        }
        bool Wait(PlEvent* e, int) override { return Poll(e); }
        void Push(const PlEvent&) override {}
        void FlushMouse() override {}
    } answering;
    answering.peer = &peer(1);
    peer(1).Bodies();  // the first wait's body
    gPlatform.events = &answering;
    EXPECT_EQ(LxdCom_SendMessage(c, "Lxd_EC0", 1, kMessageOK), kLxdComOk);
    gPlatform.events = &events;
    EXPECT_EQ(answering.copies, 2u);
    EXPECT_EQ(gLexidome.comDialog.sendMessageDrewDialog, 1);
    EXPECT_STREQ(gLexidome.comDialog.lowerMessage, "Attempting To Send Data To: Player 1, Attempt # 2");
}

TEST_F(NetComTest, APeerThatClosesIsNoticedAtOnce) {
    HostGame(3);
    LinkClose(&peer(1).link);
    Answering answering(&peers);
    gPlatform.events = &answering;
    int32_t type = kMessageNone;
    EXPECT_EQ(LxdCom_CheckMessage(&gLexidome.comLinks[1], &type), kLxdComLost);
    gPlatform.events = &events;
    EXPECT_EQ(answering.boxes, 1);
    EXPECT_STREQ(gLexidome.comDialog.lowerMessage, "Lost Connection With Player 1");
    EXPECT_EQ(gLexidome.gameMode, 0);
    // The other remote seat hears that seat 1 left (and answered it).
    EXPECT_EQ(answering.seen[1], std::vector<std::string>{"Lxd_EC1"});
    EXPECT_EQ(gLexidome.remotePlayerBailed, 1);
    EXPECT_EQ(gLexidome.remotePlayerWantsOut, 1);
    EXPECT_EQ(gLexidome.playerLinks[2].inUse, 1);
}

TEST_F(NetComTest, BadFramesAreAnsweredWithTheirErrorAndDropped) {
    HostGame(2);
    const struct {
        std::string bytes;
        int32_t result;
        std::string answer;
        size_t answers = 1;
    } cases[] = {
        {"garbage!", kLxdComOk, "Lxd_ER 10"},
        {"LxDcOm02A0Lxd_ER 11lXdCoM", kLxdComBadCheckSum, "Lxd_ER 11"},
        {Framed("Lxd_XY 3"), kLxdComBadTag, "Lxd_ER 7"},
        {"LxDcOmlXdCoM", kLxdComShortFrame, "Lxd_ER 10"},
        // A frame that never ends fills the buffer, which is emptied; the
        // rest of it is junk as well.
        {"LxDcOm" + std::string(1100, 'z'), kLxdComOk, "Lxd_ER 10", 2},
        // Markers inside a frame: the first end marker ends it.
        {"LxDcOm0240Lxd_EC1LxDcOmlXdCoM", kLxdComBadCheckSum, "Lxd_ER 11"},
    };
    for (const auto& c : cases) {
        peer(1).Send(c.bytes);
        int32_t type = -1, r = kLxdComOk;
        for (int i = 0; i < 4; ++i)
            r = r != kLxdComOk ? r : LxdCom_CheckMessage(&gLexidome.comLinks[1], &type);
        EXPECT_EQ(r, c.result) << c.bytes.substr(0, 30);
        EXPECT_EQ(peer(1).Bodies(), std::vector<std::string>(c.answers, c.answer))
            << c.bytes.substr(0, 30);
        EXPECT_EQ(gLexidome.comLinks[1].inputLen, 0);
    }
    // The channel still takes good frames afterwards.
    peer(1).SendBody("Lxd_OK");
    int32_t type = kMessageNone;
    EXPECT_EQ(Take(1, &type), kLxdComOk);
    EXPECT_EQ(type, kMessageOK);
    // A chat text holding a marker is refused before anything is written.
    std::strcpy(gLexidome.chatBox.outGoing, "see lXdCoM here");
    EXPECT_EQ(LLOut_SendChatMessage(&gLexidome.comLinks[1], -1, 1), kLxdComTooLong);
    EXPECT_TRUE(peer(1).Bodies().empty());
}

TEST_F(NetComTest, ATurnUpdateIsTakenOnceFromTheSeatToMove) {
    HostGame(3);
    LexidomeGlobals& g = gLexidome;
    const struct {
        const char* why;
        int seat;  // the channel it comes on
        std::string body;
        std::string answer;  // "" none
    } refused[] = {
        {"a gap in the turns", 1, Body(Update(2)), "Lxd_ER 6"},
        {"a seat that is not to move", 2, Body(Update(1, 2)), "Lxd_ER 6"},
        {"another seat's channel", 2, Body(Update(1)), "Lxd_ER 6"},
        {"a turn held already", 1, Body(Update(0)), ""},
    };
    for (const auto& c : refused) {
        peer(c.seat).SendBody(c.body);
        int32_t type = kMessageNone;
        EXPECT_EQ(Take(c.seat, &type), kLxdComRefused) << c.why;
        const std::vector<std::string> answer = peer(c.seat).Bodies();
        EXPECT_EQ(answer.empty() ? std::string() : answer[0], c.answer) << c.why;
        EXPECT_EQ(gGameHistory.numTurns, 1) << c.why;
        EXPECT_EQ(g.board[7][7].tile, '-') << c.why;
    }
    g.scoreMadeThisTurn = 0;
    g.turnsWithNoScore = 2;
    peer(1).SendBody(Body(Update(1)));
    int32_t type = kMessageNone;
    EXPECT_EQ(Take(1, &type), kLxdComOk);
    EXPECT_EQ(type, kMessageGameUpdate);
    EXPECT_EQ(peer(1).Bodies(), std::vector<std::string>{"Lxd_OK"});
    ASSERT_EQ(gGameHistory.numTurns, 2);
    const GameHistory_OneTurn& t = gGameHistory.turns[1];
    EXPECT_EQ(t.action, 0);
    EXPECT_STREQ(t.theWord, "hI");
    EXPECT_EQ(t.tilesPlayed, 2);
    EXPECT_EQ(t.played[1], 'I');  // a blank as the mover's own record keeps it
    EXPECT_EQ(g.board[8][7].tile, 'i');
    EXPECT_EQ(g.board[8][7].wasABlank, 1);
    EXPECT_EQ(g.board[8][7].isStone, 1);
    EXPECT_STREQ(g.lastWordPlayed, "hI");
    EXPECT_EQ(g.players[1].score, 9);
    EXPECT_STREQ(g.players[1].tiles, "cdefgxy");
    EXPECT_EQ(g.numTilesLeft, 84);
    EXPECT_EQ(g.tilesPtr, g.tiles + 16);
    EXPECT_EQ(g.nextPlayer, 2);
    // The score counts on this computer too.
    EXPECT_EQ(g.scoreMadeThisTurn, 1);
    EXPECT_EQ(g.turnsWithNoScore, 0);
    // The same turn once more gets no answer and changes nothing.
    peer(1).SendBody(Body(Update(1)));
    EXPECT_EQ(Take(1, &type), kLxdComRefused);
    EXPECT_TRUE(peer(1).Bodies().empty());
    EXPECT_EQ(gGameHistory.numTurns, 2);
}

TEST_F(NetComTest, ScorelessTurnsOfRemoteSeatsCloseTheCycles) {
    HostGame(2);
    LexidomeGlobals& g = gLexidome;
    g.scoreMadeThisTurn = 0;
    g.turnsWithNoScore = 1;
    LxdWireUpdate pass = Update(1);
    pass.player.lastScore = 0;
    pass.player.score = 0;
    pass.numLaid = 0;
    pass.action = 1;
    pass.word[0] = '\0';
    pass.recordLastScore = pass.recordTotalScore = 0;
    pass.nextSeat = 0;
    peer(1).SendBody(Body(pass));
    int32_t type = kMessageNone;
    EXPECT_EQ(Take(1, &type), kLxdComOk);
    // Seat 1 is the last seat: its pass closed a second cycle without a score.
    EXPECT_EQ(g.turnsWithNoScore, 2);
    EXPECT_EQ(g.scoreMadeThisTurn, 0);
}

TEST_F(NetComTest, AnUpdateThatEndsTheGameWaitsForTheScoresABoundedTime) {
    HostGame(2);
    LexidomeGlobals& g = gLexidome;
    LxdWireUpdate last = Update(1);
    last.gameOver = 1;
    last.nextSeat = 1;
    // The players' information follows the update.
    {
        peer(1).SendBody(Body(last));
        LexidomePlayer seats[2] = {g.players[0], g.players[1]};
        seats[0].adjustment = -7;
        seats[1].adjustment = 7;
        char body[kLxdMaxBody + 1];
        ASSERT_GT(LxdWire_WritePlayers(body, seats, 2), 0);
        peer(1).SendBody(body);
        int32_t type = kMessageNone;
        EXPECT_EQ(Take(1, &type), kLxdComOk);
        EXPECT_EQ(type, kMessageGameUpdate);
        EXPECT_EQ(g.gameMode, 0);
        EXPECT_EQ(g.showWinnerDialog, 1);
        EXPECT_EQ(g.players[0].adjustment, -7);
        EXPECT_EQ(g.players[1].adjustment, 7);
        EXPECT_EQ(peer(1).Bodies(), (std::vector<std::string>{"Lxd_OK", "Lxd_OK"}));
    }
    // It never comes: the wait ends, pumping the window meanwhile.
    g.gameMode = 2;
    gGameHistory.numTurns = 1;
    fake.clock.step = 1000;
    peer(1).SendBody(Body(last));
    struct Counting : PlEvents {
        int polls = 0;
        bool Poll(PlEvent*) override { return ++polls, false; }
        bool Wait(PlEvent* e, int) override { return Poll(e); }
        void Push(const PlEvent&) override {}
        void FlushMouse() override {}
    } counting;
    gPlatform.events = &counting;
    int32_t type = kMessageNone;
    EXPECT_EQ(Take(1, &type), kLxdComOk);
    gPlatform.events = &events;
    EXPECT_GT(counting.polls, 50);
    EXPECT_LT(counting.polls, 400);  // about five minutes of the counted clock
    EXPECT_EQ(g.gameMode, 0);
}

TEST_F(NetComTest, TheStartMovesTheJoinersLinkIntoItsSeat) {
    LexidomeGlobals& g = gLexidome;
    Connect(1);
    // This computer joins: its own channel over the connecting link. The
    // test holds the host's end of it.
    Peer host;
    host.link = g.playerLinks[1];
    HJG_Init();
    LxdComLink channel{};
    channel.link = &peer(1).link;
    LxdCom_InitLink(&channel);
    gGameOptions.multiHint = 0;
    std::strcpy(gGameOptions.joinName, "   ");
    host.SendBody("Lxd_SG 3 3 ttttt");
    int32_t type = kMessageNone;
    EXPECT_EQ(Take(&channel, &type), kLxdComRefused);
    EXPECT_EQ(host.Bodies(), std::vector<std::string>{"Lxd_ER 6"});
    host.SendBody("Lxd_SG 3 1 fftff");
    EXPECT_EQ(Take(&channel, &type), kLxdComOk);
    EXPECT_EQ(type, kMessageStartGame);
    EXPECT_EQ(g.numPlayers, 3);
    EXPECT_EQ(g.remotePlayer, 1);
    EXPECT_EQ(g.players[1].location, 0);
    EXPECT_EQ(g.players[0].location, 5);
    EXPECT_EQ(gGameOptions.multiHint, 1);
    EXPECT_EQ(gGameOptions.multiWordLister, 0);
    // An all-blank name goes as the seat's number.
    EXPECT_EQ(host.Bodies(), std::vector<std::string>{"Lxd_SA 1 Player_2"});
    // The seat's own channel owns the link now; the one the start came on
    // has let go of it.
    EXPECT_EQ(g.playerLinks[1].inUse, 1);
    EXPECT_EQ(peer(1).link.inUse, 0);
    EXPECT_EQ(g.comLinks[1].link, &g.playerLinks[1]);
    EXPECT_EQ(LLOut_SendOK(&g.comLinks[1]), kLxdComOk);
    EXPECT_EQ(host.Bodies(), std::vector<std::string>{"Lxd_OK"});
    EXPECT_EQ(LLOut_SendOK(&channel), kLxdComNotOpen);
}

TEST_F(NetComTest, TheEndOfAGameIsPassedOnToTheOtherSeats) {
    HostGame(3);
    LexidomeGlobals& g = gLexidome;
    Answering answering(&peers);
    gPlatform.events = &answering;
    for (const char* body : {"Lxd_EG5 t", "Lxd_EG2"}) {
        peer(2).SendBody(body);
        int32_t type = kMessageNone;
        EXPECT_EQ(Take(2, &type), kLxdComRefused) << body;
        EXPECT_EQ(peer(2).Bodies(), std::vector<std::string>{"Lxd_ER 6"}) << body;
    }
    EXPECT_EQ(g.gameMode, 2);
    peer(2).SendBody("Lxd_EG2 t");
    int32_t type = kMessageNone;
    EXPECT_EQ(Take(2, &type), kLxdComOk);
    gPlatform.events = &events;
    EXPECT_EQ(type, kMessageEndGame);
    EXPECT_EQ(answering.seen[1], std::vector<std::string>{"Lxd_OK"});
    EXPECT_EQ(answering.seen[0], std::vector<std::string>{"Lxd_EG2 t"});
    EXPECT_EQ(g.remotePlayerBailed, 2);
    EXPECT_EQ(g.remotePlayerWantsOut, 1);
    EXPECT_EQ(g.gameMode, 0);
}

TEST_F(NetComTest, ChatLinesAreTakenFromSeatsInTheGame) {
    HostGame(2);
    LexidomeGlobals& g = gLexidome;
    for (const char* body : {"Lxd_CM2 hi", "Lxd_CM1", "Lxd_CM1hi"}) {
        peer(1).SendBody(body);
        int32_t type = kMessageNone;
        EXPECT_EQ(Take(1, &type), kLxdComRefused) << body;
    }
    EXPECT_TRUE(peer(1).Bodies().empty());  // chat is never answered
    peer(1).SendBody("Lxd_CM-1 hello");
    int32_t type = kMessageNone;
    EXPECT_EQ(Take(1, &type), kLxdComOk);
    EXPECT_EQ(type, kMessageChat);
    EXPECT_STREQ(g.chatBox.inComming, "hello");
    EXPECT_EQ(g.chatBox.whoSentLastMessage, -1);
}

}  // namespace

namespace {

TEST(CommandLinePort, TheJoinSwitchUsesTheSettingsPortWhenThereIsOne) {
    for (const auto& [setting, port] : std::vector<std::pair<const char*, uint16_t>>{
             {nullptr, 3000}, {"4555", 4555}, {"0", 3000}, {"70000", 3000}, {"12x", 3000}}) {
        if (setting != nullptr)
            setenv("LEXIDOME_PORT", setting, 1);
        else
            unsetenv("LEXIDOME_PORT");
        gGameOptions.internetOptions.portNum = 1;
        CheckCommandJoin(":127.0.0.1 Ann");
        EXPECT_EQ(gGameOptions.internetOptions.portNum, port) << (setting ? setting : "none");
        EXPECT_EQ(gGameOptions.joinOption, 2);
    }
    unsetenv("LEXIDOME_PORT");
}

}  // namespace
