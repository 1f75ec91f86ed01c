// The chat box: who a line goes to and how, and its keys.
#include <vector>

#include "lxdgamefix.h"

namespace {

// One recorded call of the chat send hook. The text is a copy made during the call, because
// SendChatMessage puts its own line back into the box afterwards.
struct Sent {
    int32_t seat, player;
    std::string text;
};

// The list is static so that hooks without captures can reach it. It outlives a single test, so
// SetUp clears it.
std::vector<Sent>& SentLines() {
    static std::vector<Sent> sent;
    return sent;
}

class ChatTest : public LxdGameTest {
protected:
    // The send, sound and seat hooks become recorders or fixed answers, so a test reads the effect
    // of a call from two lists. hasConnections must be 1, or SendChatMessage sends nothing.
    void SetUp() override {
        LxdGameTest::SetUp();
        SentLines().clear();
        sounds().clear();
        gLxdNetGame.LLOut_SendChatMessage = [](int32_t seat, int32_t player, int32_t useOut) {
            // useOut picks the buffer that is recorded: the line typed here, or one that came in
            // and is passed on.
            SentLines().push_back(
                {seat, player, useOut ? gLexidome.chatBox.outGoing : gLexidome.chatBox.inComming});
            return int32_t{0};
        };
        // Seat 0 is the one showing, so Ann is the sender named in the prefix.
        gLxdGameHooks.GetShowingPlayer = [] { return int32_t{0}; };
        gLxdSound.PlayLxdSound = [](int32_t id) { sounds().push_back(id); };
        gLexidome.hasConnections = 1;
        std::strcpy(gLexidome.players[0].name, "Ann");
        std::strcpy(gLexidome.players[1].name, "Bob");
        std::strcpy(gLexidome.players[2].name, "Cy");
    }
    static std::vector<int32_t>& sounds() {
        static std::vector<int32_t> s;
        return s;
    }
};

// Seats 1 and 2 have different locations, 4 and 1, and both must get the line, in seat order and
// with -1 as the player.
TEST_F(ChatTest, HostSendsToEveryRemoteSeatPrefixedWithMoreThanTwoSeats) {
    LexidomeGlobals& g = gLexidome;
    g.isHost = 1;
    g.numPlayers = 3;
    g.players[1].location = 4;
    g.players[2].location = 1;
    std::strcpy(g.chatBox.outGoing, "hello");
    SendChatMessage();
    ASSERT_EQ(SentLines().size(), 2u);
    EXPECT_EQ(SentLines()[0].seat, 1);
    EXPECT_EQ(SentLines()[0].player, -1);
    EXPECT_EQ(SentLines()[0].text, "Ann: hello");
    EXPECT_EQ(SentLines()[1].seat, 2);
    EXPECT_STREQ(g.chatBox.outGoing, "hello");  // Ann's own box keeps the plain line
    EXPECT_EQ(g.chatBox.justSentMessage, 1);
    EXPECT_EQ(sounds(), std::vector<int32_t>{18});

    // Cut to 63 characters with the prefix.
    SentLines().clear();
    // 63 characters plus the terminator at index 63. The prefix "Ann: " takes 5 of the 63, so 58
    // of the x's go out, while the box itself must get back all 63.
    std::memset(g.chatBox.outGoing, 'x', 63);
    g.chatBox.outGoing[63] = 0;
    SendChatMessage();
    EXPECT_EQ(SentLines()[0].text, "Ann: " + std::string(58, 'x'));
    EXPECT_EQ(std::string(g.chatBox.outGoing), std::string(63, 'x'));
}

// The seat passed to the hook is remotePlayer, 1, and not seat 0, whose location is 4. The player
// is 1 as well, where a host passes -1.
TEST_F(ChatTest, JoinerSendsToTheHostOverItsOwnChannelUnprefixedInTwoSeatGames) {
    LexidomeGlobals& g = gLexidome;
    g.isHost = 0;
    g.numPlayers = 2;
    g.remotePlayer = 1;
    g.players[0].location = 4;
    std::strcpy(g.chatBox.outGoing, "hi");
    SendChatMessage();
    ASSERT_EQ(SentLines().size(), 1u);
    EXPECT_EQ(SentLines()[0].seat, 1);
    EXPECT_EQ(SentLines()[0].player, 1);
    EXPECT_EQ(SentLines()[0].text, "hi");

    // Nothing to send, or no connections: nothing happens.
    SentLines().clear();
    // Each condition is tried alone: first an empty line with connections, then a full line
    // without them.
    g.chatBox.outGoing[0] = 0;
    SendChatMessage();
    std::strcpy(g.chatBox.outGoing, "again");
    g.hasConnections = 0;
    SendChatMessage();
    EXPECT_TRUE(SentLines().empty());
}

TEST_F(ChatTest, KeysShowHideAndSend) {
    LexidomeGlobals& g = gLexidome;
    g.isHost = 1;
    g.numPlayers = 2;
    g.players[1].location = 4;
    static int32_t active;
    // Static, so it is reset here in case the test runs again in the same process.
    active = 0;
    gLxdGameHooks.ActivateChatOutText = [](int32_t a) { active = a; };
    gLxdGameHooks.ChatOutTextActive = [] { return active; };
    // Stands in for the text box: it appends the key to the line and zeroes gKeyPressed to mark it
    // as taken.
    gLxdGameHooks.TBox_KeyCheck = [] {
        const size_t n = std::strlen(gLexidome.chatBox.outGoing);
        gLexidome.chatBox.outGoing[n] = gKeyPressed;
        gLexidome.chatBox.outGoing[n + 1] = 0;
        gKeyPressed = 0;
    };
    auto press = [](int8_t key, int32_t modifiers) {
        gKeyPressed = key;
        gKeyModifier = modifiers;
        CheckChatKeys();
    };
    press('C', 4);  // Alt+C shows
    EXPECT_EQ(g.chatBox.showing, 1);
    EXPECT_EQ(active, 1);
    press('x', 4);  // other Alt keys do nothing
    EXPECT_EQ(g.chatBox.showing, 1);
    press(96, 0);  // the grave accent switches the line
    EXPECT_EQ(active, 0);
    press(96, 0);
    EXPECT_EQ(active, 1);
    press('o', 0);
    press('k', 0);
    press(13, 0);
    ASSERT_EQ(SentLines().size(), 1u);
    EXPECT_EQ(SentLines()[0].text, "ok");
    // The next key starts a new line; Enter right after a send sends nothing.
    press('n', 0);
    // Had the sent line stayed in the box, this would read "okn".
    EXPECT_STREQ(g.chatBox.outGoing, "n");
    press(13, 0);
    press(13, 0);
    // One send for "ok" and one for "n"; the second Enter adds none.
    EXPECT_EQ(SentLines().size(), 2u);
    // Lower case here and upper case above: both must work.
    press('c', 4);  // Alt+C hides
    EXPECT_EQ(g.chatBox.showing, 0);
    EXPECT_EQ(active, 0);
}

}  // namespace

namespace {

struct Relay {
    std::string what;
    int32_t seat, player;
    // Lets a whole list be compared at once, so the order of the sends is checked too.
    bool operator==(const Relay&) const = default;
};

std::vector<Relay>& Relays() {
    static std::vector<Relay> r;
    return r;
}

class RemoteTest : public ChatTest {
protected:
    void SetUp() override {
        // The base comes first, since it installs a chat send hook that is replaced below.
        ChatTest::SetUp();
        Relays().clear();
        gLxdNetGame.LLOut_SendGameUpdate = [](int32_t seat, int32_t player) {
            Relays().push_back({"GU", seat, player});
            return int32_t{0};
        };
        gLxdNetGame.LLOut_SendPlayersInfo = [](int32_t seat) {
            Relays().push_back({"PI", seat, 0});
            return int32_t{0};
        };
        gLxdNetGame.LLOut_SendChatMessage = [](int32_t seat, int32_t player, int32_t useOut) {
            Relays().push_back({useOut ? "CM out" : "CM in", seat, player});
            return int32_t{0};
        };
        // Plays one scripted message: the seat in `from` gets the type in `arrives`, and other
        // seats get 10, which means nothing came. Type 5 is a turn and 7 a chat line, which also
        // sets the sender it claims.
        gLxdNetGame.LxdCom_CheckMessage = [](int32_t seat, int32_t* type) {
            *type = 10;
            if (seat != from) return int32_t{0};
            *type = arrives;
            if (arrives == 7) gLexidome.chatBox.whoSentLastMessage = claimed;
            // A message is delivered once; the next poll of the same seat finds nothing.
            arrives = 10;
            return int32_t{0};
        };
        LexidomeGlobals& g = gLexidome;
        g.checkConnections = 1;
        g.numPlayers = 4;
        g.players[1].location = 4;
        g.players[2].location = 4;
        g.players[3].isComputer = 1;
        g.gameMode = 2;
    }
    // SetUp does not reset these, so a test sets `from` and `arrives` before its first poll.
    static inline int32_t from = -1, arrives = 10, claimed = -1;
};

TEST_F(RemoteTest, HostPassesARemoteTurnAndAChatLineToTheOtherRemoteSeats) {
    LexidomeGlobals& g = gLexidome;
    g.isHost = 1;
    g.currentPlayer = 1;
    g.nextPlayer = 2;
    from = 1;
    arrives = 5;
    EXPECT_EQ(CheckRemotePlayer(), 1);
    // The turn goes to seat 2 only: not back to seat 1, where it came from, nor to the computer in
    // seat 3.
    EXPECT_EQ(Relays(), (std::vector<Relay>{{"GU", 2, 1}}));
    EXPECT_EQ(g.currentPlayer, 2);
    EXPECT_EQ(g.players[2].updateTime, 1);
    EXPECT_EQ(sounds(), std::vector<int32_t>{16});  // a remote seat is to play

    // At the game's end the players' information follows; a human here hears 15.
    Relays().clear();
    sounds().clear();
    g.currentPlayer = 2;
    g.nextPlayer = 0;
    g.gameMode = 0;
    from = 2;
    arrives = 5;
    EXPECT_EQ(CheckRemotePlayer(), 1);
    // The order matters: the game update goes out before the players' information.
    EXPECT_EQ(Relays(), (std::vector<Relay>{{"GU", 1, 2}, {"PI", 1, 0}}));
    EXPECT_TRUE(sounds().empty());  // no game on screen
    g.gameMode = 2;

    Relays().clear();
    from = 2;
    arrives = 7;
    claimed = 2;
    EXPECT_EQ(CheckRemotePlayer(), 1);
    EXPECT_EQ(Relays(), (std::vector<Relay>{{"CM in", 1, -1}}));
    EXPECT_EQ(g.chatBox.showing, 1);
    EXPECT_EQ(sounds(), std::vector<int32_t>{17});
    // A line naming another sender still goes to every seat but its own channel's.
    Relays().clear();
    arrives = 7;
    claimed = 1;
    EXPECT_EQ(CheckRemotePlayer(), 1);
    // The seat left out is the channel polled, 2, not the claimed sender, 1. Going by the claim
    // would have sent the line to seat 2 instead.
    EXPECT_EQ(Relays(), (std::vector<Relay>{{"CM in", 1, -1}}));

    // Nothing arrived, or the polls are off.
    Relays().clear();
    // The last poll set `arrives` back to 10, so seat 2 has nothing more to give.
    EXPECT_EQ(CheckRemotePlayer(), 0);
    g.checkConnections = 0;
    // A turn is waiting this time, so the 0 below comes from checkConnections alone.
    from = 1;
    arrives = 5;
    EXPECT_EQ(CheckRemotePlayer(), 0);
    EXPECT_TRUE(Relays().empty());
}

TEST_F(RemoteTest, JoinerPollsOnlyItsOwnSeat) {
    LexidomeGlobals& g = gLexidome;
    g.isHost = 0;
    g.remotePlayer = 2;
    g.currentPlayer = 1;
    g.nextPlayer = 2;
    from = 1;  // never polled on a joiner
    arrives = 5;
    EXPECT_EQ(CheckRemotePlayer(), 0);
    // `arrives` is still 5, because the hook was not asked for seat 1; the same message now comes
    // from the joiner's own seat.
    from = 2;
    EXPECT_EQ(CheckRemotePlayer(), 1);
    EXPECT_EQ(g.currentPlayer, 2);
    // nextPlayer equals remotePlayer, so the turn passes to this computer and 15 sounds, where the
    // host's test heard 16 for a remote seat.
    EXPECT_EQ(sounds(), std::vector<int32_t>{15});  // this computer's seat plays
    EXPECT_TRUE(Relays().empty());
}

}  // namespace
