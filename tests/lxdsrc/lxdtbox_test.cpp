/*
 * Checks two kinds of text box with a fake font whose characters are 6 pixels wide: a one-line box
 * for typing, and a read-only box with rows, columns and scrolling. TBox_Init lays out a buffer
 * that belongs to the test, and TBox_ActiveSet makes that box the receiver of the key in
 * gKeyPressed. The tests then run TBox_KeyCheck and compare the buffer, the cursor and the first
 * visible character. The read-only box is checked through its line and row counts, its pointer to
 * the first visible line and the positions of the texts it draws.
 */
#include "lxdsrc/lxdtbox.h"

#include <gtest/gtest.h>

#include <string>

#include "core/corevars.h"
#include "uifixture.h"
#include "lxdworld.h"

namespace {

class TextBoxTest : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        InstallFakeFont();
    }

    // A box at (100, 50), width w, 20 high.
    void Make(const char* start, int32_t w, int32_t maxLen = 128, int32_t filter = 3, int32_t just = 0) {
        // Clearing the buffer and copying at most 199 characters keeps it terminated whatever the
        // length of the start text. The box edits this same buffer, so tests can read the result
        // from buf.
        std::memset(buf, 0, sizeof(buf));
        std::strncpy(buf, start, sizeof(buf) - 1);
        Rect r = {100, 50, static_cast<int16_t>(100 + w), 70};
        TBox_Init(&box, buf, &r, maxLen, just, filter, nullptr, nullptr, 0, 0);
        TBox_ActiveSet(&box);
    }
    // TBox_KeyCheck sets gKeyPressed to 0 when the active box takes the key and leaves it alone
    // otherwise. Box tests need Make first, since that sets the active box.
    void Key(int8_t k) {
        gKeyPressed = k;
        TBox_KeyCheck();
    }
    std::string Visible() const { return std::string(buf + box.textIndent, box.textLenInBox); }

    char buf[200];
    TextBox box;
};

// The text must be narrower than the box, not equal to it: five characters would fill all 30
// pixels, so only four, 24 pixels, are shown and the indent is 4. The cursor sits after them at
// 100 + 24. Centred, 18 pixels in 60 leave (60 - 18) / 2 = 21 on the left.
TEST_F(TextBoxTest, LayoutShowsTheLongestTailNarrowerThanTheBox) {
    Make("abcdefgh", 30);  // 48 pixels of text in 30
    EXPECT_EQ(box.textIndent, 4);
    EXPECT_EQ(Visible(), "efgh");
    EXPECT_EQ(box.textWidthInBox, 24);
    EXPECT_EQ(box.cursorPos, 8);
    EXPECT_EQ(box.cursorX, 124);
    EXPECT_EQ(box.textYIndent, 5);

    Make("abc", 60, 128, 3, 1);  // centred
    EXPECT_EQ(box.textXIndent, 21);
    EXPECT_EQ(box.cursorX, 100 + 21 + 18);
}

TEST_F(TextBoxTest, MaximumLengthCutsTheText) {
    std::string long64(64, 'x');
    Make(long64.c_str(), 500, 16);
    EXPECT_EQ(box.textLen, 16);
    EXPECT_EQ(buf[16], '\0');
    // A limit above 128 is lowered to 128, whatever the caller asks for.
    Make(long64.c_str(), 500, 300);
    EXPECT_EQ(box.maxTextLen, 128);
}

// Typing past the fourth character moves the view right, so 'e' gives indent 1. Moving left
// scrolls before the cursor reaches the edge: at cursor 2 with indent 2 the indent drops to 1,
// which keeps one character in view before the cursor. Backspace at position 0 changes nothing but
// still uses up the key.
TEST_F(TextBoxTest, EditingAndScrollingKeepTheCursorInView) {
    struct Step {
        int8_t key;
        const char* text;
        int32_t cursor;
        int32_t indent;
    };
    // Box of 30 pixels: at most four 6-pixel characters are visible.
    const Step steps[] = {
        {'a', "a", 1, 0},     {'b', "ab", 2, 0},     {'c', "abc", 3, 0},   {'d', "abcd", 4, 0},
        {'e', "abcde", 5, 1}, {'f', "abcdef", 6, 2}, {28, "abcdef", 5, 2}, {28, "abcdef", 4, 2},
        {28, "abcdef", 3, 2}, {28, "abcdef", 2, 1},  {30, "abcdef", 0, 0}, {8, "abcdef", 0, 0},
        {29, "abcdef", 1, 0}, {8, "bcdef", 0, 0},    {31, "bcdef", 5, 1},  {8, "bcde", 4, 1},
        {8, "bcd", 3, 1},     {8, "bc", 2, 1},       {8, "b", 1, 0},       {8, "", 0, 0},
        {8, "", 0, 0},
    };
    Make("", 30);
    for (const Step& s : steps) {
        Key(s.key);
        SCOPED_TRACE(std::string("after key ") + std::to_string(s.key));
        EXPECT_EQ(std::string(buf), s.text);
        EXPECT_EQ(box.cursorPos, s.cursor);
        EXPECT_EQ(box.textIndent, s.indent);
        EXPECT_LE(box.cursorPos - box.textIndent, box.textLenInBox);
        EXPECT_EQ(gKeyPressed, 0);
    }
}

TEST_F(TextBoxTest, FiltersTakeTheirClassAndLeaveOtherKeys) {
    struct Case {
        int32_t filter;
        int8_t key;
        bool inserted;
    };
    // Filter 0 takes letters and '?', 1 digits, and 2 letters, digits and blanks. Filter 3 also
    // takes punctuation, though not '~', and leaves 13 and 27 for whoever handles the dialog.
    const Case cases[] = {
        {0, 'q', true},  {0, 'Q', true},  {0, '?', true},  {0, '7', false}, {0, ' ', false},
        {1, '7', true},  {1, 'a', false}, {1, '-', false}, {2, 'a', true},  {2, '7', true},
        {2, ' ', true},  {2, '?', false}, {3, '?', true},  {3, '"', true},  {3, '\\', true},
        {3, '~', false}, {3, 13, false},  {3, 27, false},  {9, '@', true},  {9, '<', false},
    };
    for (const Case& c : cases) {
        Make("", 200, 128, c.filter);
        // Set before each key to show that the modifier shares the key's fate: it is cleared when
        // the key is inserted and kept when the key is refused.
        gKeyModifier = 1;
        Key(c.key);
        SCOPED_TRACE(std::to_string(c.filter) + " key " + std::to_string(c.key));
        EXPECT_EQ(box.textLen, c.inserted ? 1 : 0);
        EXPECT_EQ(gKeyPressed, c.inserted ? 0 : c.key);
        EXPECT_EQ(gKeyModifier, c.inserted ? 0 : 1);
    }
}

// A key of the right class is used up even when there is no room, so it cannot trigger something
// else. The '!' is outside filter 2 and stays pending.
TEST_F(TextBoxTest, AFullBoxSwallowsItsClass) {
    Make("abc", 200, 3, 2);
    Key('d');
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(gKeyPressed, 0);
    Key('!');
    EXPECT_EQ(gKeyPressed, '!');
}

TEST_F(TextBoxTest, ClicksPlaceTheCursor) {
    Make("abcd", 100);  // left-aligned: 'a' spans 100..105
    // The click is 13 pixels into the text, and 13 / 6 gives character 2, whose left edge is at
    // 112. The right edge of the box is exclusive, so x = 200 already misses.
    Ppoint inside = {113, 55};
    EXPECT_EQ(TBox_CursorPointSetPos(&box, &inside), 1);
    EXPECT_EQ(box.cursorPos, 2);
    EXPECT_EQ(box.cursorX, 112);
    Ppoint outside = {200, 55};
    EXPECT_EQ(TBox_CursorPointSetPos(&box, &outside), 0);
    EXPECT_EQ(TBox_CursorPointSetPos(nullptr, &inside), 0);

    Make("abcd", 100, 128, 3, 1);  // centred: text starts at 138
    // Make leaves the cursor at the end, so it is moved to 0 first. Otherwise the expected 4, the
    // end of the text, would also appear if the click did nothing.
    TBox_CursorSetPos(&box, 0);
    Ppoint leftOfText = {105, 55};
    EXPECT_EQ(TBox_CursorPointSetPos(&box, &leftOfText), 1);
    EXPECT_EQ(box.cursorPos, 4);
}

TEST_F(TextBoxTest, CursorSetPosOutsideTheTextDoesNothing) {
    Make("abc", 100);
    TBox_CursorSetPos(&box, 9);
    TBox_CursorSetPos(&box, -1);
    EXPECT_EQ(box.cursorPos, 3);
    EXPECT_EQ(TBox_CursorGetPos(nullptr), 0);
}

// In 40 ticks the cursor changes at ticks 9, 19, 29 and 39, which makes four changes. After
// TBox_ActiveClear a tick must cope with having no active box.
TEST_F(TextBoxTest, TheActiveCursorBlinksEveryTenTicks) {
    Make("ab", 100);
    EXPECT_EQ(gLexidome.textBox.showingCursor, 0);
    int changes = 0;
    int32_t last = 0;
    for (int tick = 0; tick < 40; ++tick) {
        TBox_ActiveCheck();
        if (gLexidome.textBox.showingCursor != last) {
            ++changes;
            last = gLexidome.textBox.showingCursor;
            EXPECT_EQ(tick % 10, 9);
        }
    }
    EXPECT_EQ(changes, 4);
    TBox_ActiveClear();
    TBox_ActiveCheck();
    EXPECT_EQ(TBox_ActiveGet(), nullptr);
}

// Adds a read-only box at (10, 20) to the fixture. It is 120 pixels wide by default, so two
// columns are 60 pixels each.
class StaticBoxTest : public TextBoxTest {
protected:
    // Rows of 12 pixels: a 36-pixel-high box holds 3 rows.
    void MakeStatic(const char* text, int32_t columns, int32_t height = 36, int32_t wrap = 0,
                    int32_t just = 0, int32_t width = 120) {
        // strncpy fills the rest of the range with zeros, so a short text leaves nothing of a
        // longer one from an earlier call.
        std::strncpy(sbuf, text, sizeof(sbuf) - 1);
        Rect r = {10, 20, static_cast<int16_t>(10 + width), static_cast<int16_t>(20 + height)};
        STBox_Init(&sbox, sbuf, &r, columns, wrap, just, nullptr, nullptr, 0, 0);
    }
    char sbuf[512] = {};
    StaticTextBox sbox;
};

TEST_F(StaticBoxTest, CountsLinesRowsAndScrollRoom) {
    struct Case {
        const char* text;
        int32_t columns;
        int32_t height;
        int32_t lines, rowsInText, toScroll;
    };
    // Rows are lines divided by columns, rounded up: five lines in two columns make three rows,
    // and with one row visible two remain to scroll. Seven lines in one column with three visible
    // leave four.
    const Case cases[] = {
        {"", 1, 36, 0, 0, 0},
        {"a\nb\nc\nd\ne", 2, 12, 5, 3, 2},  // the last row, e alone, scrolls into view
        {"a\nb\nc\nd\ne", 2, 36, 5, 3, 0},
        {"a\nb\nc\nd\ne\nf\ng", 1, 36, 7, 7, 4},
    };
    for (const Case& c : cases) {
        MakeStatic(c.text, c.columns, c.height);
        EXPECT_EQ(sbox.numLinesInText, c.lines) << c.text;
        EXPECT_EQ(sbox.numRowsInText, c.rowsInText) << c.text;
        EXPECT_EQ(sbox.rowsToScroll, c.toScroll) << c.text;
    }
}

TEST_F(StaticBoxTest, ScrollingStopsAtTheEnds) {
    MakeStatic("l0\nl1\nl2\nl3\nl4\nl5\nl6", 1);
    STBox_ScrollDown(&sbox, 2);
    EXPECT_EQ(sbox.currentRow, 2);
    EXPECT_EQ(std::string(sbox.textPtr, 2), "l2");
    // A large step stops at the last row of the text, 6, even though rowsToScroll is 4 for this
    // box. The last line may thus stand alone at the top.
    STBox_ScrollDown(&sbox, 50);
    EXPECT_EQ(sbox.currentRow, 6);
    EXPECT_EQ(std::string(sbox.textPtr, 2), "l6");
    STBox_ScrollUp(&sbox, 1);
    EXPECT_EQ(std::string(sbox.textPtr, 2), "l5");
    STBox_ScrollUp(&sbox, 50);
    EXPECT_EQ(sbox.currentRow, 0);
    EXPECT_EQ(sbox.textPtr, sbox.text);

    MakeStatic("a0\na1\nb0\nb1\nc0\nc1\nd0\nd1\ne0", 2, 12);  // two columns, one row
    // A step is a whole row, which is two lines here, so two steps move textPtr by four lines to
    // "c0". Nine lines make five rows, and the last one holds only "e0".
    STBox_ScrollDown(&sbox, 2);
    EXPECT_EQ(std::string(sbox.textPtr, 2), "c0");
    STBox_ScrollUp(&sbox, 1);
    EXPECT_EQ(std::string(sbox.textPtr, 2), "b0");
    STBox_ScrollDown(&sbox, 50);  // the odd last line can be reached
    EXPECT_EQ(sbox.currentRow, 4);
    EXPECT_STREQ(sbox.textPtr, "e0");
}

TEST_F(StaticBoxTest, DrawsColumnsCentredLinesAndWrappedWords) {
    // The line break at the end adds no fourth text. The second column starts at 10 + 120 / 2 =
    // 70, and "ef" begins the next row, 12 pixels further down.
    MakeStatic("ab\ncd\nef\n", 2, 24);
    STBox_Draw(&sbox, 0);
    ASSERT_EQ(DrawnTexts().size(), 3u);
    EXPECT_EQ(DrawnTexts()[1].text, "cd");
    EXPECT_EQ(DrawnTexts()[1].x, 70);
    EXPECT_EQ(DrawnTexts()[2].y, 32);

    DrawnTexts().clear();
    MakeStatic("abcd", 1, 24, 0, 1);
    STBox_Draw(&sbox, 0);
    ASSERT_EQ(DrawnTexts().size(), 1u);
    EXPECT_EQ(DrawnTexts()[0].x, 10 + (120 - 24) / 2);

    DrawnTexts().clear();
    // Words of 24 pixels with 6-pixel blanks in a 60-pixel column.
    MakeStatic("aaaa bbbb cccc dddd", 1, 60, 1, 0, 60);
    STBox_Draw(&sbox, 0);
    ASSERT_EQ(DrawnTexts().size(), 4u);
    EXPECT_EQ(DrawnTexts()[0].y, 20);
    // The first two words take 24 + 6 + 24 = 54 of the 60 pixels. A third would need 84, so "cccc"
    // goes to the left edge of the next row. Each word is drawn as a text of its own.
    EXPECT_EQ(DrawnTexts()[1].x, 10 + 30);
    EXPECT_EQ(DrawnTexts()[2].x, 10);
    EXPECT_EQ(DrawnTexts()[2].y, 32);
    EXPECT_EQ(DrawnTexts()[3].y, 32);
}

}  // namespace
