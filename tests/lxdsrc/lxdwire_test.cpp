// The network protocol's text: check sums and frames as our peers write
// them, the receive buffer cut into frames, and every message's payload
// written and read back, with the payloads a reader must refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lxdsrc/lxdwire.h"

namespace {

// LxdWire_Frame reports a body that does not fit by returning 0. That becomes a text no frame can
// equal, so a refusal cannot pass for an empty frame.
std::string Framed(const std::string& body) {
    char frame[kLxdMaxFrame + 1];
    const int32_t n = LxdWire_Frame(body.c_str(), frame);
    return n == 0 ? std::string("<too long>") : std::string(frame, static_cast<size_t>(n));
}

TEST(WireFrames, CheckSumsAndFramesAsOurPeersWriteThem) {
    // Four hex digits and the terminator.
    char text[5];
    LxdWire_CheckSumText("abc", 3, text);
    // 97 + 98 + 99 = 294, which is 126 in hex and padded to four digits.
    EXPECT_STREQ(text, "0126");
    LxdWire_CheckSumText("\xFF", 1, text);  // a byte above 127 counts as negative
    // The byte counts as -1, and the lowest 16 bits of -1 are ffff.
    EXPECT_STREQ(text, "ffff");
    // A frame is the start marker, the check sum of the body, the body and the end marker. For
    // "Lxd_OK" the characters add up to 545, hex 0221, so the tag is part of the sum.
    const struct {
        const char* body;
        const char* frame;
    } cases[] = {
        {"Lxd_OK", "LxDcOm0221Lxd_OKlXdCoM"},
        {"Lxd_ER 11", "LxDcOm02a0Lxd_ER 11lXdCoM"},
        {"Lxd_SG 2 1 fffft", "LxDcOm04f0Lxd_SG 2 1 fffftlXdCoM"},
        {"Lxd_SA 1 Bob", "LxDcOm039fLxd_SA 1 BoblXdCoM"},
        {"Lxd_CM-1 hello", "LxDcOm04a9Lxd_CM-1 hellolXdCoM"},
        {"Lxd_EG1 f", "LxDcOm02caLxd_EG1 flXdCoM"},
        {"Lxd_EC1", "LxDcOm0240Lxd_EC1lXdCoM"},
    };
    for (const auto& c : cases) EXPECT_EQ(Framed(c.body), c.frame) << c.body;
    // The two markers and the sum take 6 + 4 + 6 = 16 characters, so 496 is the longest body for a
    // frame of 512.
    EXPECT_EQ(Framed(std::string(496, 'x')).size(), 512u);
    EXPECT_EQ(Framed(std::string(497, 'x')), "<too long>");
    // Either marker is found anywhere in a text, and case matters. Text carrying one would confuse
    // a receiver that cuts frames at the markers.
    EXPECT_TRUE(LxdWire_HoldsMarker("hi lXdCoM there"));
    EXPECT_TRUE(LxdWire_HoldsMarker("LxDcOm"));
    EXPECT_FALSE(LxdWire_HoldsMarker("lxdcom LXDCOM"));
}

// A channel's buffer fed as reads arrive, frames taken one per poll.
struct Buffer {
    // One more than the capacity, for the terminator when the buffer is full.
    char text[kLxdComBufferSize + 1] = {};
    int32_t length = 0;
    int32_t junk = 0;
    void Feed(const std::string& bytes) {
        LxdWire_Append(text, &length, bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    // The next complete frame, "" when none.
    std::string Take() {
        // LxdWire_FindFrame gives the length of the frame that now starts the buffer, having
        // dropped what stood before it, or 0 if none is complete. It may shorten the buffer and
        // set junk even when it returns 0.
        const int32_t n = LxdWire_FindFrame(text, &length, &junk);
        if (n == 0) return "";
        char frame[kLxdComBufferSize + 1];
        // Takes the n characters out of the buffer, so what came after the frame moves up and is
        // found by the next call.
        LxdWire_TakeFrame(text, &length, n, frame);
        return frame;
    }
};

TEST(WireFrames, TheBufferCutsFramesOutOfWhatArrives) {
    const std::string ok = Framed("Lxd_OK"), ec = Framed("Lxd_EC1");
    {
        Buffer b;  // junk before a frame is dropped and the frame taken in the same poll
        b.Feed("noise" + ok);
        EXPECT_EQ(b.Take(), ok);
        EXPECT_EQ(b.junk, 0);
    }
    {
        Buffer b;  // a frame in pieces is taken once its end marker came
        b.Feed(ok.substr(0, 9));
        EXPECT_EQ(b.Take(), "");
        // The cuts at 9 and 19 split the check sum and the end marker: after this feed the buffer
        // ends in "lXd", which must not count as an end.
        b.Feed(ok.substr(9, 10));
        EXPECT_EQ(b.Take(), "");
        b.Feed(ok.substr(19));
        EXPECT_EQ(b.Take(), ok);
    }
    {
        Buffer b;  // two frames of one read, one per poll
        b.Feed(ok + ec);
        EXPECT_EQ(b.Take(), ok);
        // The second frame stays in the buffer whole, and taking the first does not lose it.
        EXPECT_EQ(b.length, static_cast<int32_t>(ec.size()));
        EXPECT_EQ(b.Take(), ec);
        EXPECT_EQ(b.length, 0);
    }
    {
        Buffer b;  // five characters may begin a marker and stay; six are thrown away
        b.Feed("LxDcO");
        EXPECT_EQ(b.Take(), "");
        EXPECT_EQ(b.length, 5);
        EXPECT_EQ(b.junk, 0);
        // "LxDcOx" is six characters long, as long as a marker, and is none, so nothing in it is
        // kept.
        b.Feed("x");
        EXPECT_EQ(b.Take(), "");
        EXPECT_EQ(b.length, 0);
        EXPECT_EQ(b.junk, 1);
    }
    {
        Buffer b;  // a NUL ends what a read brings
        // The explicit length of 7 carries the NUL into the string; a plain literal would end at
        // "Lx" and prove nothing.
        b.Feed(std::string("Lx\0DcOm", 7));
        EXPECT_EQ(b.length, 2);
    }
    {
        // A full buffer with a start marker and no end is emptied, so that
        // the channel reads again (and tells the sender with error 10).
        Buffer b;
        // 2006 characters arrive, and what does not fit is dropped, so length stops at the
        // capacity.
        b.Feed("LxDcOm" + std::string(2000, 'y'));
        EXPECT_EQ(b.length, kLxdComBufferSize);
        EXPECT_EQ(b.Take(), "");
        EXPECT_EQ(b.junk, 1);
        EXPECT_EQ(b.length, 0);
        b.Feed(ok);
        EXPECT_EQ(b.Take(), ok);
    }
}

TEST(WireFrames, FramesAreCheckedBeforeTheirHandlers) {
    // The second and third refusals test the sum: "Lxd_ER 11" adds up to 02a0, but the digits must
    // be small letters, and with 12 in place of 11 the sum would be 02a1. The last two have a
    // right sum and fail on the tag, one being too short for a tag and the other unknown.
    const struct {
        std::string frame;
        int32_t result, type;
        const char* payload;
    } cases[] = {
        {Framed("Lxd_ER 11"), kLxdComOk, kMessageError, " 11"},
        {Framed("Lxd_CM2 ok"), kLxdComOk, kMessageChat, "2 ok"},
        {"LxDcOm0221lXdCo", kLxdComShortFrame, kMessageNone, nullptr},
        {"LxDcOm02A0Lxd_ER 11lXdCoM", kLxdComBadCheckSum, kMessageNone, nullptr},  // upper-case digit
        {"LxDcOm02a0Lxd_ER 12lXdCoM", kLxdComBadCheckSum, kMessageNone, nullptr},
        {Framed("Lxd"), kLxdComBadTag, kMessageNone, nullptr},
        {Framed("Lxd_ZZ 1"), kLxdComBadTag, kMessageNone, nullptr},
    };
    for (const auto& c : cases) {
        // LxdWire_CheckFrame takes a pointer to writable characters, so each frame is copied, with
        // a terminator added.
        std::vector<char> frame(c.frame.begin(), c.frame.end());
        frame.push_back('\0');
        int32_t type = -1;
        char* payload = nullptr;
        EXPECT_EQ(
            LxdWire_CheckFrame(frame.data(), static_cast<int32_t>(c.frame.size()), &type, &payload),
            c.result)
            << c.frame;
        EXPECT_EQ(type, c.type) << c.frame;
        if (c.payload != nullptr) {
            // The payload begins right after the six characters of the tag. An error therefore
            // keeps its leading blank, while a chat starts with the seat number.
            EXPECT_STREQ(payload, c.payload);
        }
    }
}

// ---- Payloads

LexidomePlayer Seat(int8_t computer, int8_t tiles, int8_t level, int32_t score, const char* rack,
                    const char* name) {
    LexidomePlayer p{};
    p.isComputer = computer;
    p.numTiles = tiles;
    p.level = level;
    p.score = score;
    // These values are the same for each seat, so the expected texts below can spell them out.
    p.lastScore = 12;
    p.adjustment = -3;
    // Beyond the range of a signed 32-bit number but within an unsigned one, so reading it back as
    // signed would show.
    p.totalTime = 4000000000u;
    p.lastPlayTime = 15000;
    std::memcpy(p.tiles, rack, 8);
    std::strcpy(p.name, name);
    return p;
}

// The update of a first move "cat" on the centre row by seat 0 of two.
LxdWireUpdate FirstMove() {
    LxdWireUpdate u{};
    u.turn = 0;
    u.seat = 0;
    u.player = Seat(0, 7, 16, 10, "abdeirs", "Ann");
    u.numLaid = 3;
    const char letters[3] = {'c', 'A', 't'};  // the a is a blank
    for (int i = 0; i < 3; ++i) {
        // The tiles lie at x 6, 7 and 8 on row 7, so the middle one is on the centre square.
        u.laidX[i] = 6 + i;
        u.laidY[i] = 7;
        u.laidLetter[i] = letters[i];
    }
    u.recordTurn = 0;
    u.action = 0;
    u.startX = 6;
    u.startY = 7;
    u.recordLastScore = 10;
    u.recordTotalScore = 10;
    // Differs from the rack of the player above, so a reader that mixed up the two racks would be
    // caught.
    std::strcpy(u.recordRack, "bdeirs?");
    std::strcpy(u.word, "cAt");
    // The bag is text of 100 tiles; its terminator comes from the zeroed struct.
    for (int i = 0; i < 100; ++i) u.bag[i] = static_cast<char>('a' + i % 26);
    u.bag[99] = '?';
    u.tilesLeft = 86;
    u.nextSeat = 1;
    u.gameOver = 0;
    return u;
}

std::string Payload(const char* body) { return std::string(body + kLxdTagLength); }

TEST(WirePayloads, EveryMessageReadsBackAsWritten) {
    char body[kLxdMaxBody + 1];
    {
        LxdWireStart start{3, 2, "tftft"};
        ASSERT_GT(LxdWire_WriteStart(body, start), 0);
        EXPECT_STREQ(body, "Lxd_SG 3 2 tftft");
        LxdWireStart back{};
        // Readers get the text behind the six characters of the tag, here with the blank that
        // follows the tag.
        ASSERT_TRUE(LxdWire_ReadStart(body + 6, &back));
        EXPECT_EQ(back.numPlayers, 3);
        EXPECT_EQ(back.seat, 2);
        EXPECT_STREQ(back.flags, "tftft");
    }
    {
        ASSERT_GT(LxdWire_WriteStartAck(body, 1, "Ann Lee"), 0);
        // Blanks separate the fields, so a blank inside a name travels as an underscore and is
        // turned back on reading.
        EXPECT_STREQ(body, "Lxd_SA 1 Ann_Lee");
        int32_t seat = -1;
        char name[17];
        ASSERT_TRUE(LxdWire_ReadStartAck(body + 6, &seat, name));
        EXPECT_EQ(seat, 1);
        EXPECT_STREQ(name, "Ann Lee");
        // A longer name is cut to 16 characters.
        ASSERT_TRUE(LxdWire_ReadStartAck(" 2 abcdefghijklmnopqrstu", &seat, name));
        EXPECT_STREQ(name, "abcdefghijklmnop");
    }
    {
        LxdWireState state{};
        for (int i = 0; i < 225; ++i) state.board[i] = '-';
        state.board[7 * 15 + 7] = 'q';
        state.board[8 * 15 + 7] = 'I';
        for (int i = 0; i < 100; ++i) state.bag[i] = i == 5 ? '?' : 'e';
        state.tilesLeft = 86;
        // The board has 15 x 15 = 225 characters, the bag 100 and the number 3, together 328
        // behind the tag.
        ASSERT_EQ(LxdWire_WriteState(body, state), 6 + 328);
        // Board and bag follow each other without a separator, so the number has a fixed width and
        // 86 is padded with a blank.
        EXPECT_EQ(std::string(body + 6 + 325), " 86");
        LxdWireState back{};
        int32_t tooShort = 0;
        ASSERT_TRUE(LxdWire_ReadState(body + 6, &back, &tooShort));
        EXPECT_EQ(std::string(back.board, 225), std::string(state.board, 225));
        EXPECT_STREQ(back.bag, state.bag);
        EXPECT_EQ(back.tilesLeft, 86);
    }
    {
        const LxdWireUpdate u = FirstMove();
        const int32_t n = LxdWire_WriteUpdate(body, u);
        ASSERT_GT(n, 0);
        // The order is turn, seat, tiles held, level, score, last score, adjustment, last play
        // time, total time and rack. Then come the number of tiles laid with x, y and letter for
        // each, and the record of the move: turn, action, start and two scores.
        const std::string head =
            "Lxd_GU0 0 7 16 10 12 -3 15000 4000000000 abdeirs 3 6 7 c 7 7 A 8 7 t 0 0 6 7 10 10 ";
        EXPECT_EQ(std::string(body).substr(0, head.size()), head);
        EXPECT_EQ(std::string(body).substr(head.size()),
                  "bdeirs? cAt " + std::string(u.bag) + " 86 1 0");
        int32_t turn = -1;
        // The turn can be read by itself, before the rest of the update is looked at.
        ASSERT_TRUE(LxdWire_ReadUpdateTurn(body + 6, &turn));
        EXPECT_EQ(turn, 0);
        LxdWireUpdate back{};
        // The last argument is the number of seats in the game, against which seat numbers are
        // checked.
        ASSERT_TRUE(LxdWire_ReadUpdate(body + 6, &back, 2));
        EXPECT_EQ(back.player.totalTime, 4000000000u);
        EXPECT_EQ(back.player.adjustment, -3);
        EXPECT_STREQ(back.player.tiles, "abdeirs");
        EXPECT_EQ(back.numLaid, 3);
        EXPECT_EQ(back.laidLetter[1], 'A');
        EXPECT_EQ(back.laidX[2], 8);
        EXPECT_STREQ(back.recordRack, "bdeirs?");
        EXPECT_STREQ(back.word, "cAt");
        EXPECT_STREQ(back.bag, u.bag);
        EXPECT_EQ(back.tilesLeft, 86);
        EXPECT_EQ(back.nextSeat, 1);
        // Turns past the hundredth travel as any other.
        LxdWireUpdate late = FirstMove();
        // Both numbers are changed because an update whose two turns differ is refused.
        late.turn = late.recordTurn = 1500;
        ASSERT_GT(LxdWire_WriteUpdate(body, late), 0);
        ASSERT_TRUE(LxdWire_ReadUpdate(body + 6, &back, 2));
        EXPECT_EQ(back.turn, 1500);
        // An exchange carries its tiles as the word; a pass has none.
        LxdWireUpdate pass = FirstMove();
        // An empty word is accepted with this action, although it is refused for a word that was
        // played.
        pass.action = 1;
        pass.numLaid = 0;
        pass.word[0] = '\0';
        ASSERT_GT(LxdWire_WriteUpdate(body, pass), 0);
        ASSERT_TRUE(LxdWire_ReadUpdate(body + 6, &back, 2));
        EXPECT_EQ(back.action, 1);
        EXPECT_STREQ(back.word, "");
    }
    {
        // This message begins with isComputer and leaves out the last play time. An empty slot may
        // stand inside the rack as long as numTiles agrees, here 6 for "eil-not".
        LexidomePlayer seats[2] = {Seat(0, 7, 16, 10, "abdeirs", "Ann Lee"),
                                   Seat(1, 6, 3, 0, "eil-not", "Kivra 1")};
        ASSERT_GT(LxdWire_WritePlayers(body, seats, 2), 0);
        EXPECT_STREQ(body,
                     "Lxd_PI0 7 16 10 12 -3 4000000000 abdeirs Ann_Lee 1 6 3 0 12 -3 4000000000 eil-not "
                     "Kivra_1 ");
        LexidomePlayer back[2] = {};
        ASSERT_TRUE(LxdWire_ReadPlayers(body + 6, back, 2));
        EXPECT_STREQ(back[0].name, "Ann Lee");
        EXPECT_EQ(back[1].isComputer, 1);
        EXPECT_EQ(back[1].level, 3);
        EXPECT_STREQ(back[1].tiles, "eil-not");
    }
    {
        ASSERT_GT(LxdWire_WriteChat(body, -1, "hello there"), 0);
        EXPECT_STREQ(body, "Lxd_CM-1 hello there");
        int32_t seat = 9;
        char text[64];
        ASSERT_TRUE(LxdWire_ReadChat(body + 6, &seat, text, 2));
        // The seat -1 is allowed in a chat, and the blank inside the line is kept as it is, unlike
        // one in a name.
        EXPECT_EQ(seat, -1);
        EXPECT_STREQ(text, "hello there");
        // Blanks at the end of a line that fills all 63 characters go.
        ASSERT_TRUE(LxdWire_ReadChat(("1 " + std::string(60, 'z') + "   ").c_str(), &seat, text, 2));
        EXPECT_EQ(std::strlen(text), 60u);
    }
    {
        int32_t seat = -5, out = -1;
        ASSERT_GT(LxdWire_WriteEndGame(body, 2, 1), 0);
        EXPECT_STREQ(body, "Lxd_EG2 t");
        ASSERT_TRUE(LxdWire_ReadEndGame(body + 6, &seat, &out, 3));
        EXPECT_EQ(seat, 2);
        EXPECT_EQ(out, 1);
        ASSERT_GT(LxdWire_WriteEndConnection(body, 1), 0);
        EXPECT_STREQ(body, "Lxd_EC1");
        ASSERT_TRUE(LxdWire_ReadEndConnection(body + 6, &seat, 3));
        EXPECT_EQ(seat, 1);
        int32_t code = 0;
        EXPECT_TRUE(LxdWire_ReadError(" 11", &code));
        EXPECT_EQ(code, 11);
        EXPECT_FALSE(LxdWire_ReadError("", &code));
    }
}

// Replaces the first occurrence of what in text.
std::string With(std::string text, const std::string& what, const std::string& by) {
    const size_t at = text.find(what);
    // A pattern that is missing would leave the payload good, so this names the row whose
    // replacement no longer fits.
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), by);
    return text;
}

TEST(WirePayloads, UpdatesThatDoNotHoldAreRefused) {
    char body[kLxdMaxBody + 1];
    ASSERT_GT(LxdWire_WriteUpdate(body, FirstMove()), 0);
    const std::string good = Payload(body);
    LxdWireUpdate u{};
    // The unchanged payload must be accepted first; otherwise the refusals below could all have
    // some other cause.
    ASSERT_TRUE(LxdWire_ReadUpdate(good.c_str(), &u, 2));
    // Nearly all rows spoil one field of the good payload and leave the rest alone. For the empty
    // word, two blanks in a row are left after "bdeirs?", which is how an empty word travels.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"a row of 15", With(good, " 8 7 t", " 8 15 t")},
        {"eight tiles laid", With(good, "abdeirs 3 ", "abdeirs 8 ")},
        {"a blank laid as '?'", With(good, "7 7 A", "7 7 ?")},
        {"a rack of six", With(good, "abdeirs 3", "abdeir 3")},
        {"a rack of eight", With(good, "abdeirs 3", "abdeirsx 3")},
        {"a rack with a digit", With(good, "abdeirs 3", "abde1rs 3")},
        {"a rack that does not hold numTiles", With(good, "0 0 7 16", "0 0 6 16")},
        {"level 17", With(good, "0 0 7 16", "0 0 7 17")},
        {"a score past 32 bits", With(good, "7 16 10 ", "7 16 99999999999 ")},
        {"the seat of a game of two is 2", With(good, "0 0 7", "0 2 7")},
        {"the two turn numbers differ", With(good, " t 0 0 6 7", " t 1 0 6 7")},
        {"action 5", With(good, " t 0 0 6", " t 0 5 6")},
        {"a word played that is empty", With(good, "cAt a", " a")},
        {"a negative score in the record", With(good, "6 7 10 10 ", "6 7 -1 10 ")},
        {"a '-' in the bag", With(good, "cAt a", "cAt -")},
        {"101 tiles left", With(good, " 86 1 0", " 101 1 0")},
        {"the next seat is 2", With(good, " 86 1 0", " 86 2 0")},
        {"no game-over number", With(good, " 86 1 0", " 86 1")},
        {"a game-over number of 2", With(good, " 86 1 0", " 86 1 2")},
        {"nothing after the turn", "0"},
        {"an empty payload", ""},
    };
    for (const auto& [why, text] : bad) EXPECT_FALSE(LxdWire_ReadUpdate(text.c_str(), &u, 2)) << why;
    int32_t turn = 0;
    // Turns count from 0, so the size of the history is itself the first number out of range.
    EXPECT_FALSE(LxdWire_ReadUpdateTurn(std::to_string(kGameHistoryTurns).c_str(), &turn));
    EXPECT_FALSE(LxdWire_ReadUpdateTurn("-1 0", &turn));
}

TEST(WirePayloads, OtherMessagesThatDoNotHoldAreRefused) {
    LxdWireStart start;
    // In order: too many players, a seat equal to the number of players, no players, three flags
    // in place of five, no flags, and a count that is no number.
    for (const char* s : {" 5 1 fffft", " 2 2 fffft", " 0 0 fffft", " 2 1 fff", " 2 1", " x 1 fffft"})
        EXPECT_FALSE(LxdWire_ReadStart(s, &start)) << s;
    int32_t seat = 0;
    char name[17];
    // Seats run from 0 to 3, and the name must not be missing, even when the blank before it is
    // there.
    for (const char* s : {" 4 Bob", " -1 Bob", " 1", " 1 ", ""})
        EXPECT_FALSE(LxdWire_ReadStartAck(s, &seat, name)) << s;

    LxdWireState state;
    int32_t tooShort = 0;
    const std::string board(225, '-'), bag(100, 'e');
    // 100 fills the three places of the number, so no blank stands between it and the bag.
    EXPECT_TRUE(LxdWire_ReadState((board + bag + "100").c_str(), &state, &tooShort));
    // " 1" has two characters and makes the payload 327 long, one less than the 328 it needs.
    EXPECT_FALSE(LxdWire_ReadState((board + bag + " 1").c_str(), &state, &tooShort));
    EXPECT_EQ(tooShort, 1);  // too short for the board and the bag: no answer
    std::string digitOnBoard = board;
    digitOnBoard[0] = '1';
    // These have the full length and fail on their contents: an empty slot in the bag, a digit on
    // the board, 101 tiles and -1 tiles.
    for (const std::string& s : {board + std::string(99, 'e') + "- 86", digitOnBoard + bag + " 86",
                                 board + bag + "101", board + bag + " -1"}) {
        EXPECT_FALSE(LxdWire_ReadState(s.c_str(), &state, &tooShort));
        // tooShort was 1 from the call above, so the reader must clear it and not merely leave it
        // alone.
        EXPECT_EQ(tooShort, 0);
    }

    LexidomePlayer seats[2];
    // The blank after the name belongs to the seat, as the row that removes it from the last seat
    // shows.
    const std::string one = "0 7 16 10 12 -3 15000 abdeirs Ann ";
    EXPECT_TRUE(LxdWire_ReadPlayers((one + one).c_str(), seats, 2));
    // Apart from the first row, where the second seat is missing, seat 0 is good and the fault is
    // in seat 1, so the reader has to check beyond the first seat.
    for (const std::string& s :
         {one, one + With(one, "0 7 16", "2 7 16"), one + With(one, "7 16 10", "7 99 10"),
          one + With(one, "abdeirs", "abdeirs-"), one + With(one, "Ann ", "Ann"),
          one + With(one, "Ann", "abcdefghijklmnopq")})
        EXPECT_FALSE(LxdWire_ReadPlayers(s.c_str(), seats, 2)) << s;

    char text[64];
    // In a game of two the seat may be -1, 0 or 1. A blank must follow it, and some text after
    // that.
    for (const char* s : {"2 hi", "-2 hi", "1hi", "1 ", ""})
        EXPECT_FALSE(LxdWire_ReadChat(s, &seat, text, 2)) << s;
    // A line that is all blanks as far as it is kept.
    EXPECT_FALSE(LxdWire_ReadChat(("1 " + std::string(80, ' ') + "610 ae").c_str(), &seat, text, 2));
    int32_t out = 0;
    // Seat 2 is out of range in a game of two, "1" lacks the blank behind the seat, and x is no
    // number.
    for (const char* s : {"2 t", "1", "x t"}) EXPECT_FALSE(LxdWire_ReadEndGame(s, &seat, &out, 2)) << s;
    // With the blank there but no letter after it, the message is accepted and read as 0.
    EXPECT_TRUE(LxdWire_ReadEndGame("1 ", &seat, &out, 2));
    EXPECT_EQ(out, 0);
    for (const char* s : {"2", "-2", ""}) EXPECT_FALSE(LxdWire_ReadEndConnection(s, &seat, 2)) << s;
}

}  // namespace
