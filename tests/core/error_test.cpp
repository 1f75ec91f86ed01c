// The core's error boxes.
#include "coretest.h"

using ErrorTest = CoreTest;

// Walks fatalerror through its kinds: 0 takes its wording from sub, 1 and 2 append oopsname, 3
// prints sub as the resource number and 4 has a fixed text.
TEST_F(ErrorTest, FatalTextsByKind) {
    std::strcpy(oopsname, "D:\\lexidome\\pic\\title.pcx");
    struct Case {
        // n appears only in the leading "(E...)". With kind 0, a sub of 9 leaves the sentence
        // ending at "For".
        int16_t kind, sub, n;
        const char* text;
    } cases[] = {
        {0, 0, 0, "(E0) - Not Enough Memory For Text."},
        {0, 1, 3, "(E3) - Not Enough Memory For--"},
        {0, 2, 0, "(E0) - Not Enough Memory For other things"},
        {0, 9, 0, "(E0) - Not Enough Memory For"},
        {1, 0, 0, "(E0) - Cannot find file:D:\\lexidome\\pic\\title.pcx"},
        {1, 0, 4, "(E4) - Cannot find file:D:\\lexidome\\pic\\title.pcx"},
        {2, 0, 7, "(E7) - Error Reading File:D:\\lexidome\\pic\\title.pcx"},
        {3, 128, 12, "(E12) - Error Loading Resource 128"},
        {4, 0, -2, "(E-2) - Tavrel is Bored!"},
    };
    for (const Case& c : cases) {
        fake.msgbox.boxes.clear();
        fake.log.clear();
        // The fake exit throws FakeExit instead of ending the process, so reaching the line after
        // the call means fatalerror returned.
        try {
            fatalerror(c.kind, c.sub, c.n);
            ADD_FAILURE() << "returned for kind " << c.kind;
        } catch (const FakeExit& e) {
            EXPECT_EQ(e.code, 1);
        }
        ASSERT_EQ(fake.msgbox.boxes.size(), 1u);
        EXPECT_EQ(fake.msgbox.boxes[0].text, c.text);
        EXPECT_EQ(fake.msgbox.boxes[0].title, "FERRUN - ERROR");
        EXPECT_EQ(fake.msgbox.boxes[0].icon, PlIcon::Stop);
        EXPECT_EQ(fake.log.back(), "system.Exit 1");
    }
}

TEST_F(ErrorTest, FatalErrorAfterAFailedOpenNamesTheFile) {
    int32_t fh;
    ASSERT_EQ(OpenCoreFile("lxdfont.spr", &fh, 1), 0);
    // Gives fatalerror a palette to delete; otherwise the zero handle checked below would prove
    // nothing.
    InitGodPalette();
    EXPECT_THROW(fatalerror(1, 0, 0), FakeExit);
    EXPECT_EQ(fake.msgbox.boxes.back().text, "(E0) - Cannot find file:lxdfont.spr");
    EXPECT_EQ(ghGodPalette, 0u);  // deleted before the box
    // front() is the very first entry, so neither the failed open nor the palette setup may log
    // anything.
    EXPECT_EQ(fake.log.front(), "window.ReleaseCapture");
}

TEST_F(ErrorTest, UnknownKindShowsNothing) {
    // -1 and 5 lie just outside the valid kinds 0 to 4.
    for (int16_t kind : {-1, 5, 100}) EXPECT_EQ(fatalerror(kind, 0, 0), 0);
    EXPECT_TRUE(fake.msgbox.boxes.empty());
    EXPECT_TRUE(fake.log.empty());
}

TEST_F(ErrorTest, ShowErrorModes) {
    SHOWERROR("Bad ", "thing", 0);
    SHOWERROR("Note", "", 2);
    SHOWERROR("never", "shown", 3);
    SHOWERROR("never", "shown", -1);
    // Modes 0 and 2 show a box and return, 3 and -1 show none. Mode 1 below shows its box before
    // it exits.
    ASSERT_EQ(fake.msgbox.boxes.size(), 2u);
    EXPECT_EQ(fake.msgbox.boxes[0].title, "* ERROR *");
    EXPECT_EQ(fake.msgbox.boxes[0].text, "Bad thing");
    EXPECT_EQ(fake.msgbox.boxes[0].icon, PlIcon::Stop);
    EXPECT_EQ(fake.msgbox.boxes[1].icon, PlIcon::Information);
    EXPECT_THROW(SHOWERROR("Stop", "!", 1), FakeExit);
    EXPECT_EQ(fake.msgbox.boxes.back().text, "Stop!");
}

TEST_F(ErrorTest, ShowErrorCutsItsTextTo255) {
    std::string a(200, 'a'), b(200, 'b');
    SHOWERROR(a.c_str(), b.c_str(), 0);
    // The first text fits with all its 200 characters, which leaves 55 for the second.
    EXPECT_EQ(fake.msgbox.boxes.back().text, a + std::string(55, 'b'));
}
