// The engine's string and arithmetic utilities.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kivra/lexidome.h"

namespace {

TEST(EngineStrings, CompareIgnoringCase) {
    // `full` is the result over the whole strings and `first_n` the result over at most `n`
    // characters: "cat" sorts before "cats" in full, but the first three characters are equal.
    struct Case {
        const char *a, *b;
        int32_t n, full, first_n;
    } cases[] = {
        {"Cat", "cAT", 3, 0, 0}, {"cat", "cats", 3, -1, 0}, {"dog", "Cat", 1, 1, 1},
        {"", "", 5, 0, 0},       {"ab", "a", 2, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Strcmpi(c.a, c.b), c.full) << c.a << " " << c.b;
        EXPECT_EQ(Strncmpi(c.a, c.b, c.n), c.first_n) << c.a << " " << c.b;
    }
    char buf[16];
    EXPECT_STREQ(StrLower(buf, "QuIz?"), "quiz?");
    EXPECT_STREQ(StrUpper(buf, "QuIz?"), "QUIZ?");
    EXPECT_EQ(isvowel('e'), 1);
    // Only lower-case vowels count, so a caller must fold case first.
    EXPECT_EQ(isvowel('E'), 0);
    EXPECT_EQ(isvowel('y'), 0);
}

TEST(EngineStrings, SetsHashesAndLengthPrefixes) {
    // The second argument sets the search order: z comes before y in "abzy", although y comes
    // first in "xyz".
    EXPECT_EQ(StrFirst("xyz", "abzy"), 'z');
    EXPECT_EQ(StrFirst("q", "abc"), 0);
    char buf[32];
    // Here the first argument sets the order: "retains" yields e, a, i.
    StrIntersect(buf, "retains", "aeiou");
    EXPECT_STREQ(buf, "eai");
    StrStripSpace(buf, " a b\tc\n");
    EXPECT_STREQ(buf, "abc");
    // h = rol(h, 3) + c: "ab" = (97 << 3) + 98.
    EXPECT_EQ(StrHash("ab"), (97 << 3) + 98);
    EXPECT_EQ(StrHash(""), 0);
    // Twelve 0xFF bytes, shifted three bits a step, reach the top bit; the result must still not
    // be negative.
    EXPECT_GE(StrHash("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"), 0);
    char p[8], q[8];
    // The limit of 5 includes the length byte, leaving room for four characters. They are read
    // back by count, not up to a terminator.
    ctopstrcpy(p, "lexidome", 5);
    EXPECT_EQ(p[0], 4);
    EXPECT_EQ(std::string(p + 1, 4), "lexi");
    ctop(q, "lexi");
    EXPECT_EQ(pstrcmp(p, q), 0);
    ctop(q, "lexa");
    EXPECT_EQ(pstrcmp(p, q), 1);
}

TEST(EngineStrings, BracketsPatternsAndBoundedCopies) {
    // The length runs from the opening bracket through its match. Only the opening kind is
    // counted, so the stray ( in "[x(]" is ignored; -2 means no match or no bracket at the start.
    struct Case {
        const char* s;
        uint32_t len;
    } brackets[] = {{"(a(b)c)d", 7},
                    {"[x(]", 4},
                    {"{ab", static_cast<uint32_t>(-2)},
                    {"x()", static_cast<uint32_t>(-2)},
                    {"<<>>", 4}};
    for (const Case& c : brackets) EXPECT_EQ(BalanceBracket(c.s), c.len) << c.s;
    // A pattern must cover the whole string: * may take nothing, while ? needs exactly one
    // character.
    struct Match {
        const char *pattern, *s;
        int32_t match;
    } matches[] = {{"c*t", "cat", 1},      {"c*t", "cats", 0}, {"c?t", "cut", 1}, {"*", "", 1},
                   {"a*b*c", "aXbYbc", 1}, {"?", "", 0},       {"abc", "abc", 1}};
    for (const Match& m : matches)
        EXPECT_EQ(StrMatch(m.pattern, m.s), m.match) << m.pattern << " " << m.s;
    char buf[6];
    EXPECT_STREQ(Strncpy0(buf, "lexidome", sizeof buf), "lexid");
    Strncpy0(buf, "ab", sizeof buf);
    // The size is that of the whole buffer, not of the part added: "ab" leaves room for "cde" and
    // the terminator.
    EXPECT_STREQ(Strncat0(buf, "cdefg", sizeof buf), "abcde");
}

TEST(EngineStrings, TokensWordsAndProgramText) {
    uint32_t len;
    const char* t = StrGetToken("  word_1+x", &len);
    EXPECT_EQ(std::string(t, len), "word_1");
    // The token pointer lies within the source text, so adding the length gives the place to
    // resume.
    t = StrGetToken(t + len, &len);
    EXPECT_EQ(std::string(t, len), "+");
    StrGetToken("   ", &len);
    EXPECT_EQ(len, 0u);
    EXPECT_EQ(StrNonBlank(" \t x"), 'x');
    char word[16];
    const char* rest = StrGetWord(word, "  two words");
    EXPECT_STREQ(word, "two");
    EXPECT_STREQ(rest, " words");

    // The filters edit in place, hence the copy into `buf`. An escaped quote does not end a
    // string, a // comment leaves its newline, and an unclosed brace stays.
    struct Filter {
        void (*filter)(char*);
        const char *in, *out;
    } filters[] = {
        {StripNewline, "line\r\nnext", "line"},
        {StripTrailingWhitespace, "text \t\n", "text"},
        {StripStrings, "a \"b\\\"c\" d 'e'", "a  d "},
        {StripComments, "a // b\nc /* d */e", "a \nc e"},
        {StripPreprocessor, "#include x\nint a;\n  #define b\nc", "int a;\nc"},
        {StripBetweenBraces, "f { a { b } c } g {", "f {} g {"},
    };
    for (const Filter& f : filters) {
        char buf[64];
        std::strcpy(buf, f.in);
        f.filter(buf);
        EXPECT_STREQ(buf, f.out) << f.in;
    }
}

TEST(EngineArithmetic, SmallTable) {
    // small_prime goes up to the next prime (24 to 29), int_sqrt rounds down and gives 0 for
    // negatives, and fibonacci starts 1, 1 from index 0, so index 4 gives 5.
    struct Case {
        int32_t (*f)(int32_t);
        int32_t in, out;
    } cases[] = {
        {RoundUp, 0, 0},       {RoundUp, 5, 8},       {RoundUp, 8, 8},       {small_prime, 8, 11},
        {small_prime, 24, 29}, {small_prime, 14, 17}, {small_prime, 90, 97}, {int_sqrt, 0, 0},
        {int_sqrt, -4, 0},     {int_sqrt, 99, 9},     {int_sqrt, 100, 10},   {fibonacci, -1, 0},
        {fibonacci, 0, 1},     {fibonacci, 1, 1},     {fibonacci, 4, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(c.f(c.in), c.out) << c.in;
    EXPECT_EQ(gcd(12, 18), 6);
    EXPECT_EQ(gcd(7, 0), 7);
    // Seeding here makes the draw independent of whatever ran earlier.
    LongRandomSeed(0x17345168);
    EXPECT_EQ(LongRandom(), 0x0B9A28B4u);
}

}  // namespace
