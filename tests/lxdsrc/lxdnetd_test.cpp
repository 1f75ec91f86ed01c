// The connection settings and join dialogs over small sprite files of solid
// rectangles, the fake font and scripted input: what each stores, and how
// its fields and radios behave.
#include "lxdsrc/lxdnetd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lxdsrc/lxdopts.h"
#include "uitest.h"

namespace {

// The casts let callers compute in int; without them brace initialisation would refuse to narrow
// those values into int16_t fields.
Rect R(int x0, int y0, int x1, int y1) {
    return {static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1),
            static_cast<int16_t>(y1)};
}

// Colour of sprite 1 in the modem and join files. No other picture in the modem file has it, so
// finding it among the work pixels means the mark was drawn there.
constexpr uint8_t kMarkColour = 200;

class NetDialogTest : public UiTest {
protected:
    // Closes dialogs that a test left loaded before the base fixture goes down. The loop relies on
    // each unload lowering gDialogNumber.
    void TearDown() override {
        while (gDialogNumber > 0) UnloadADialog();
        UiTest::TearDown();
    }
    // Hits the point dx pixels in from the right edge at half height: kNdBroad, 323 to 457 by 192
    // to 208, is clicked at 455, 200.
    void ClickIn(const Rect& r, int dx = 2) {
        Click(static_cast<int16_t>(r.right - dx), static_cast<int16_t>((r.top + r.bottom) / 2));
    }
    // Queues one key event per character, so an empty string queues nothing and the field stays as
    // Clear left it.
    void Type(const std::string& s) {
        for (char c : s) Script({CharEv(c)});
    }
    // The cursor to the end, then the text gone.
    void Clear(int n = 20) {
        Script({CharEv(31)});
        // The count only has to reach the length of the text: 20 covers the five-digit numbers,
        // while the join test passes 30 for its 24-character address. Surplus backspaces meet an
        // empty field.
        for (int i = 0; i < n; ++i) Script({CharEv(8)});
    }
    // Compares whole drawn strings, so a number that is only part of a longer text does not count.
    bool Drawn(const std::string& s) {
        for (const DrawnText& t : DrawnTexts())
            if (t.text == s) return true;
        return false;
    }
};

// ---- Network and internet

const Rect kNdBroad = R(323, 192, 457, 208), kNdLink = R(323, 224, 457, 240);
const Rect kNdOk = R(210, 296, 310, 326), kNdCancel = R(330, 296, 430, 326);

class NetworkDialogTest : public NetDialogTest {
protected:
    void SetUp() override {
        NetDialogTest::SetUp();
        // Every sprite starts as a 2 by 2 placeholder, so an index not filled in below still has a
        // picture to load.
        std::vector<TestPicture> p(9, TestPicture{R(0, 0, 2, 2), 9});
        p[0] = {R(150, 140, 490, 340), 20};
        p[1] = p[2] = {kNdCancel, 21};
        p[3] = p[4] = {kNdOk, 23};
        p[5] = {R(320, 190, 460, 210), 25};
        p[6] = {R(320, 222, 460, 242), 26};
        p[7] = {kNdBroad, 27};
        p[8] = {kNdLink, 28};
        PutSpriteFile("network.spr", p);
        gGameOptions.networkOptions = {16382, 16383};
    }
};

TEST_F(NetworkDialogTest, TheNumbersShowAndAreStoredApart) {
    // Events are queued before the call because the dialog runs until it is closed. It returns 1
    // however it was closed; only the stored numbers tell Enter from Cancel.
    Script({CharEv(27)});
    EXPECT_EQ(DoNetworkDialog(), 1);
    EXPECT_TRUE(Drawn("16382"));
    EXPECT_TRUE(Drawn("16383"));
    EXPECT_EQ(gGameOptions.networkOptions.broadcastSocketNum, 16382);

    // Stored values worked out: 70000 - 65536 = 4464. In the second case the empty text reads as
    // 0, the link's 0 collides with it, and so the link becomes 1.
    const struct {
        const char* broadcast;
        const char* link;
        bool ok;  // by the OK button, else by Enter
        uint16_t storedBroadcast, storedLink;
    } cases[] = {
        {"5000", "5000", false, 5000, 5001},  // the link moves off the broadcast number
        {"", "0", true, 0, 1},
        {"70000", "7", false, 4464, 7},     // kept in 16 bits
        {"12a", "65535", true, 12, 65535},  // the digit field takes no letter
    };
    for (const auto& c : cases) {
        gGameOptions.networkOptions = {16382, 16383};
        ClickIn(kNdBroad);
        Clear();
        Type(c.broadcast);
        ClickIn(kNdLink);
        Clear();
        Type(c.link);
        if (c.ok)
            Click(kNdOk.left + 5, kNdOk.top + 5);
        else
            Script({CharEv(13)});
        EXPECT_EQ(DoNetworkDialog(), 1);
        EXPECT_EQ(gGameOptions.networkOptions.broadcastSocketNum, c.storedBroadcast) << c.broadcast;
        EXPECT_EQ(gGameOptions.networkOptions.linkSocketNum, c.storedLink) << c.link;
        // An empty queue shows that the dialog stayed open until the last event, the Enter or the
        // OK click, and did not close on an earlier one.
        EXPECT_TRUE(events.queue.empty());
    }
    // Cancel keeps the numbers whatever was typed.
    gGameOptions.networkOptions = {16382, 16383};
    ClickIn(kNdBroad);
    Type("9");
    Click(kNdCancel.left + 5, kNdCancel.top + 5);
    EXPECT_EQ(DoNetworkDialog(), 1);
    EXPECT_EQ(gGameOptions.networkOptions.broadcastSocketNum, 16382);
}

TEST_F(NetDialogTest, TheInternetPortIsTheNumberAtTheStartOfItsText) {
    const Rect port = R(253, 214, 397, 230);
    std::vector<TestPicture> p(7, TestPicture{R(0, 0, 2, 2), 9});
    p[0] = {R(150, 160, 490, 330), 20};
    p[1] = p[2] = {R(330, 286, 430, 316), 21};
    p[3] = p[4] = {R(210, 286, 310, 316), 23};
    p[5] = {R(250, 212, 400, 232), 25};
    p[6] = {port, 26};
    PutSpriteFile("internet.spr", p);
    // An empty text stores 0, but "abc" leaves the 3000 set before each pass. The letters must
    // therefore reach this field, unlike the digit fields of the network dialog. 65536 wraps to 0
    // in 16 bits.
    const struct {
        const char* text;
        uint16_t stored;
    } cases[] = {{"", 0}, {"4321x", 4321}, {"abc", 3000}, {"65536", 0}};
    for (const auto& c : cases) {
        gGameOptions.internetOptions.portNum = 3000;
        ClickIn(port);
        Clear();
        Type(c.text);
        Script({CharEv(13)});
        EXPECT_EQ(DoInternetDialog(), 1);
        EXPECT_EQ(gGameOptions.internetOptions.portNum, c.stored) << c.text;
    }
}

// ---- Modem

class ModemDialogTest : public NetDialogTest {
protected:
    void SetUp() override {
        NetDialogTest::SetUp();
        std::vector<TestPicture> p(34, TestPicture{R(0, 0, 2, 2), 9});
        p[0] = {R(70, 20, 570, 456), 20};
        p[1] = {R(0, 0, 14, 14), kMarkColour};
        // Nineteen radios, sprites 2 to 20, in colours 30 to 48, none of which equals the mark's
        // 200.
        for (int i = 0; i < 19; ++i) p[2 + i] = {Radio(2 + i), static_cast<uint8_t>(30 + i)};
        p[21] = {R(96, 254, 330, 268), 60};
        p[30] = {R(96, 254, 330, 268), 61};
        p[22] = {R(178, 70, 266, 72), 9};
        // The three button pairs, left to right, are Default, Cancel and OK; the tests click them
        // at x 120, 280 and 440.
        p[24] = p[25] = {R(108, 414, 208, 444), 62};
        p[26] = p[27] = {R(270, 414, 370, 444), 63};
        p[28] = p[29] = {R(432, 414, 532, 444), 64};
        for (int i = 0; i < 3; ++i) p[31 + i] = {Field(i), static_cast<uint8_t>(65 + i)};
        PutSpriteFile("modem.spr", p);
        LxdModemOptions& o = gGameOptions.modemOptions;
        // Clearing first leaves parity, the cable flag and the post-dial text at zero, so the
        // later checks start from known values.
        o = {};
        o.port = 1;
        o.baud = 0;  // a speed without a radio
        o.stopBits = 2;
        o.dataBits = 1;
        std::strcpy(o.initString, "ATZ");
        std::strcpy(o.preDial, "ATDP");
    }
    // Radios 2..20 in five columns as the art sets them.
    static Rect Radio(int sprite) {
        // The column is the last one whose first sprite is not above the wanted one. Sprite 15
        // falls in the column starting at 13, so x is 282 and y is 94 + 20 * 2 = 134. Sprites
        // below 2 have no column and would run g below zero.
        const int firsts[5] = {2, 6, 13, 16, 19}, xs[5] = {96, 186, 282, 372, 462};
        int g = 4;
        while (sprite < firsts[g]) --g;
        const int y = 94 + 20 * (sprite - firsts[g]);
        return R(xs[g], y, xs[g] + 70, y + 14);
    }
    static Rect Field(int i) { return R(230, 288 + 30 * i, 540, 310 + 30 * i); }
    void ClickRadio(int sprite) {
        const Rect r = Radio(sprite);
        Click(static_cast<int16_t>(r.left + 3), static_cast<int16_t>(r.top + 3));
    }
    // Looks one pixel inside the radio's corner, which the 14 by 14 mark covers when it is drawn
    // there; otherwise the pixel has another colour.
    bool Marked(int sprite) const {
        const Rect r = Radio(sprite);
        return WorkPixel(r.left + 1, r.top + 1) == kMarkColour;
    }
};

TEST_F(ModemDialogTest, ASpeedWithoutARadioShowsAndStoresTheDefault) {
    Script({CharEv(13)});
    Dialog_Modem();
    const LxdModemOptions& o = gGameOptions.modemOptions;
    EXPECT_EQ(o.baud, 3);  // the 9600 radio
    EXPECT_EQ(o.port, 1);
    EXPECT_STREQ(o.initString, "ATZ");
    // Radios: one mark per group, moved by a click.
    MD_Data data{};
    data.port = 1;
    data.baud = 2;
    data.stopBits = 2;
    data.dataBits = 1;
    ClickRadio(4);   // COM3
    ClickRadio(17);  // even parity
    Script({CharEv(27)});
    // Starts at 1 so that the 0 expected below must have been written by the dialog.
    int32_t ok = 1;
    EXPECT_EQ(DoModemDialog(&data, &ok), 1);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(data.port, 2);
    EXPECT_EQ(data.parity, 1);
    EXPECT_TRUE(Marked(4));
    // Port 1 was marked at sprite 2 + 1 = 3 on opening; the click on sprite 4 has to remove that
    // mark as well as set its own.
    EXPECT_FALSE(Marked(3));
    EXPECT_TRUE(Marked(6 + 2));
    EXPECT_TRUE(Marked(13 + 2));
    EXPECT_TRUE(Marked(17));
    EXPECT_FALSE(Marked(16));
}

TEST_F(ModemDialogTest, DefaultThenCancelChangesNothingAndTabMovesTheTyping) {
    const LxdModemOptions before = gGameOptions.modemOptions;
    Click(120, 420);  // Default
    Click(280, 420);  // Cancel
    Dialog_Modem();
    // Even the speed without a radio stays 0 here, whereas leaving by Enter replaced it with 3.
    EXPECT_EQ(std::memcmp(&before, &gGameOptions.modemOptions, sizeof before), 0);

    // Default, then a tick of the cable box and typing after each Tab.
    Click(120, 420);
    Click(100, 258);
    Script({CharEv(31)});
    Type("E1");
    Script({CharEv(9), CharEv(31)});
    Type("W");
    // The first Tab goes from the pre-dial to the post-dial field, the second back to the init
    // string. Its cursor is still behind "E1", so "!" lands there without another move to the end.
    Script({CharEv(9), CharEv(9)});  // round to the first field again
    Type("!");
    Click(440, 420);  // OK
    Dialog_Modem();
    const LxdModemOptions& o = gGameOptions.modemOptions;
    EXPECT_STREQ(o.initString, "KDR8 Z0E1!");
    EXPECT_STREQ(o.preDial, "ATDTW");
    EXPECT_STREQ(o.postDial, "");
    EXPECT_EQ(o.directConnect, 1);
    // These come from Default rather than SetUp, which had port 1, speed 0 and stop bits 2. The
    // data bits are 1 in both.
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.baud, 3);
    EXPECT_EQ(o.stopBits, 0);
    EXPECT_EQ(o.dataBits, 1);
}

// ---- Join

class JoinDialogTest : public NetDialogTest {
protected:
    void SetUp() override {
        NetDialogTest::SetUp();
        std::vector<TestPicture> p(15, TestPicture{R(0, 0, 2, 2), 9});
        p[0] = {R(150, 100, 490, 380), 20};
        p[1] = {R(0, 0, 14, 14), kMarkColour};
        for (int i = 0; i < 3; ++i) p[2 + i] = {RadioRect(i), static_cast<uint8_t>(30 + i)};
        p[5] = p[6] = {R(330, 338, 430, 368), 40};
        p[7] = p[8] = {R(210, 338, 310, 368), 41};
        // Panel and cover fill the same rectangle in different colours, so one pixel tells which
        // of them was drawn last.
        p[9] = {R(168, 258, 472, 290), kPanel};
        p[10] = {R(168, 258, 472, 290), kCover};
        p[11] = {R(280, 264, 470, 284), 44};
        p[12] = {kAddress, 45};
        p[13] = {R(280, 228, 470, 248), 46};
        p[14] = {kName, 47};
        PutSpriteFile("join.spr", p);
        gGameOptions.joinOption = 2;
        std::strcpy(gGameOptions.joinName, "Ann");
        std::strcpy(gGameOptions.joinIPAddress, "192.168.100.200.extra.text.xyz");
    }
    static Rect RadioRect(int i) { return R(270, 160 + 18 * i, 460, 174 + 18 * i); }
    static constexpr uint8_t kPanel = 42, kCover = 43;
    const Rect kAddress = R(283, 266, 467, 282), kName = R(283, 230, 467, 246);
};

TEST_F(JoinDialogTest, TheAddressBelongsToTCPAndTheTypingMovesToTheName) {
    int32_t ok = 0;
    // Opened with the stored address cut to 24 characters; the typing goes
    // to the address, then TCP/IP gives way to IPX while it is active.
    ClickIn(kAddress);
    Type("Q");  // the address is full
    // The refused Q leaves 24 characters ending in "te"; the backspace makes room and the next Q
    // gives the "tQ" checked below.
    Script({CharEv(8)});
    Type("Q");
    Click(272, 162 + 18);  // IPX
    Type("Z");
    Script({CharEv(13)});
    EXPECT_EQ(DoJoinDialog(&ok), 1);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(gGameOptions.joinOption, 1);
    EXPECT_STREQ(gGameOptions.joinName, "AnnZ");
    EXPECT_STREQ(gGameOptions.joinIPAddress, "192.168.100.200.extra.tQ");
    // Row 260 lies above the address frame, which starts at 264, so only the panel or the cover
    // can show there.
    EXPECT_EQ(WorkPixel(300, 260), kCover);

    // Back to TCP/IP: the panel and the address come back; an empty address
    // is stored as it is.
    Click(272, 162 + 36);
    ClickIn(kAddress);
    Clear(30);
    Script({CharEv(13)});
    EXPECT_EQ(DoJoinDialog(&ok), 1);
    EXPECT_EQ(gGameOptions.joinOption, 2);
    EXPECT_STREQ(gGameOptions.joinIPAddress, "");
    EXPECT_EQ(WorkPixel(170, 260), kPanel);

    // Escape and Cancel store nothing.
    Click(272, 162);
    Script({CharEv(27)});
    EXPECT_EQ(DoJoinDialog(&ok), 1);
    EXPECT_EQ(ok, 0);
    // The first radio was clicked before Escape, so a 2 here means that click was dropped.
    EXPECT_EQ(gGameOptions.joinOption, 2);
}

}  // namespace
