/*
 * Pins down the text helpers in ST with tables of inputs and exact results: reading and writing
 * numbers, cutting and splitting strings, file name pieces and chainages. Positions are counted
 * from 1 and token lists keep an empty entry at index 0, which shapes many of the expected values.
 * Some helpers change their arguments, handing back a count or a trimmed text, so those tests pass
 * named variables and check them afterwards. Bad arguments and overflow are expected as ErrRecord
 * exceptions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/core/ErrRecord.h"
#include "framework/core/ST.h"

namespace {

struct NumberCase {
    const char* text;
    double expected;
};

// A comma counts as a decimal point, so "1,234.5" is read as 1.234.5 and stops at the second point
// with 1.234. Text without a leading number gives 0 and raises nothing. "&HFFFF" is 65535 - 65536
// = -1, whereas "&H10000" no longer fits 16 bits and stays 65536.
TEST(ST, StrToDblReadsTheLeadingNumber) {
    const NumberCase cases[] = {
        {"12,5", 12.5},
        {"", 0.0},
        {"3.2E3", 3200.0},
        {"3.2D3", 3200.0},
        {"1e-2", 0.01},
        {"-7.25", -7.25},
        {"+4", 4.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"  12.5 m", 12.5},
        {"1 234", 1234.0},   // blanks anywhere are ignored
        {"\t-1\n5", -15.0},  // tabs and line feeds too
        {"1,234.5", 1.234},  // both separators: the second point stops the number
        {"1.2.3", 1.2},
        {"abc", 0.0},
        {"--5", 0.0},
        {"-", 0.0},
        {"3E", 3.0},  // an exponent without digits is not read
        {"3E+", 3.0},
        {"7x", 7.0},
        {"&H1F", 31.0},
        {"&hff", 255.0},
        {"&HFFFF", -1.0},  // 16-bit hexadecimal is signed
        {"&H10000", 65536.0},
        {"&O17", 15.0},
        {"&Q1", 0.0},
        {"1e-400", 0.0},  // too small is zero
        {"0.000000000000000000000001e-390", 0.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ST::StrToDbl(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ST, StrToDblRaisesOverflowInsteadOfInfinity) {
    // Being too large depends on the value, not on the exponent as written: 123456789e301 is about
    // 1.2e309, beyond the largest double of about 1.8e308. "&H100000000" is 2^32, one more than 32
    // bits can hold.
    for (const char* text : {"1e400", "-1e400", "123456789e301", "&H100000000"}) {
        try {
            ST::StrToDbl(text);
            // Reached only when nothing was thrown; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << text << " did not raise";
        } catch (const ErrRecord& e) {
            EXPECT_EQ(e.lNumber, Err::kOverflow) << text;
        }
    }
}

struct FormatCase {
    double value;
    int decimals;
    const char* expected;
};

// Rounding works on the stored binary value, not on the decimal as typed. 1.25 is stored exactly,
// so it is a true half and becomes 1.3, while 2.675 is stored slightly lower and becomes 2.67. The
// sign also follows the value: -0.0001 prints as "-0.000", but negative zero prints as "0".
TEST(ST, DblToStrRoundsTheExactValueHalfAwayFromZero) {
    const FormatCase cases[] = {
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {3.5, 0, "4"},
        {0.5, 0, "1"},
        {-1.25, 1, "-1.3"},
        {1.25, 1, "1.3"},
        {0.125, 2, "0.13"},
        {1234.5, 6, "1234.500000"},
        {2.675, 2, "2.67"},  // binary value lies below the half
        {1.005, 2, "1.00"},
        {0.15, 1, "0.1"},  // 0.1499999...
        {9.995, 2, "9.99"},
        {9.5, 0, "10"},
        {-9.95, 1, "-9.9"},  // -9.949999...
        {99.5, 0, "100"},
        {-0.5, 0, "-1"},
        {0.0, 3, "0.000"},
        {-0.0001, 3, "-0.000"},  // a negative value keeps its sign
        {-0.0, 0, "0"},
        {0.3, 0, "0"},
        {123456789012.0, 0, "123456789012"},
        {1e20, 1, "100000000000000000000.0"},
        {-3.2499999, 6, "-3.250000"},
        {0.000001, 6, "0.000001"},
        {5e-7, 6, "0.000000"},  // 4.99999999999999977e-07: below the half
    };
    for (const auto& c : cases)
        EXPECT_EQ(ST::DblToStr(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
}

// The two refusals carry different numbers: a negative count of decimals is an invalid call, an
// infinite or undefined value is an overflow.
TEST(ST, DblToStrRejectsNegativeDecimalsAndNonFiniteValues) {
    try {
        ST::DblToStr(1.0, -1);
        ADD_FAILURE();
    } catch (const ErrRecord& e) {
        EXPECT_EQ(e.lNumber, Err::kInvalidProcedureCall);
    }
    for (double v : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        try {
            ST::DblToStr(v, 3);
            ADD_FAILURE();
        } catch (const ErrRecord& e) {
            EXPECT_EQ(e.lNumber, Err::kOverflow);
        }
    }
}

TEST(ST, DblToStrReadsBackToTheRoundedValue) {
    // Every written value must read back within half a unit of the last place.
    for (int i = -2000; i <= 2000; ++i) {
        // Adding 0.0005 puts the values next to a half in the third decimal, where rounding is
        // most delicate. For i = 1, 0.3705 may become 0.370 or 0.371, and both lie within 0.0005;
        // the extra 1e-12 in the check absorbs binary error.
        double v = i * 0.37 + 0.0005;
        std::string s = ST::DblToStr(v, 3);
        EXPECT_NEAR(ST::StrToDbl(s), v, 0.0005 + 1e-12) << s;
    }
}

// The search for the left delimiter begins at the given position. In "[a][b]" a start of 2 skips
// the first bracket, finds the one at 4 and yields "b"; a start of 9 lies past the end and yields
// nothing.
TEST(ST, GetStringBetween) {
    struct Case {
        const char* text;
        const char* left;
        const char* right;
        int start;
        const char* expected;
    } cases[] = {
        {"a\"Job1\"b", "\"", "\"", 1, "Job1"},
        {"no left] here", "[", "]", 1, ""},  // right delimiter alone gives nothing
        {"[open", "[", "]", 1, ""},
        {"[]", "[", "]", 1, ""},
        {"[a][b]", "[", "]", 2, "b"},
        {"[a][b]", "[", "]", 9, ""},
        {"<<x>>", "<<", ">>", 1, "x"},
        {"\"Tunnel", "\"", "\"", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ST::GetStringBetween(c.text, c.left, c.right, c.start), c.expected) << c.text << " from " << c.start;
    // Positions begin at 1, so 0 is an error and not an empty result.
    EXPECT_THROW(ST::GetStringBetween("x", "x", "x", 0), ErrRecord);
}

// The search moves on by one character after a match, so "aaa" holds "aa" at 1 and at 2. An empty
// search text counts as 0.
TEST(ST, CountOccurrencesCountsOverlaps) {
    EXPECT_EQ(ST::CountOccurrences("aaa", "aa"), 2);
    EXPECT_EQ(ST::CountOccurrences("a$b$c$", "$"), 3);
    EXPECT_EQ(ST::CountOccurrences("ABC", "b"), 0);
    EXPECT_EQ(ST::CountOccurrences("", "x"), 0);
    EXPECT_EQ(ST::CountOccurrences("abc", ""), 0);
}

// The name starts after the last separator of either kind, and the title drops only the last
// extension, as in "file.tar". The extension is taken after the last point of the whole path,
// which is why a folder's point can produce one.
TEST(ST, FileNamePiecesSplitAtBothSeparators) {
    struct Case {
        const char* path;
        const char* name;
        const char* title;
        const char* extension;
    } cases[] = {
        {"C:\\d\\plan.plt", "plan.plt", "plan", "plt"},
        {"/home/u/perfil.alz", "perfil.alz", "perfil", "alz"},
        {"C:\\mixed/dir\\file.tar.gz", "file.tar.gz", "file.tar", "gz"},
        {"plain", "plain", "plain", ""},
        {"C:\\d.v2\\noext", "noext", "noext", "v2\\noext"},  // a point in a folder counts
        {"dir/", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ST::GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ST::GetFileTitle(c.path), c.title) << c.path;
        EXPECT_EQ(ST::GetFileExtension(c.path), c.extension) << c.path;
    }
    // Letter case and a leading point in the wanted extension make no difference, but the path
    // itself needs a point: "/a/xml" has none.
    EXPECT_TRUE(ST::ExtensionIs("/a/OUT.XML", "xml"));
    EXPECT_TRUE(ST::ExtensionIs("C:\\a\\out.Xml", ".XML"));
    EXPECT_FALSE(ST::ExtensionIs("/a/out.xmlx", "xml"));
    EXPECT_FALSE(ST::ExtensionIs("/a/xml", "xml"));
}

// Key words compare in any case, whatever the locale: bytes of UTF-8 or
// Latin-1 letters are never changed.
TEST(ST, AsciiCaseChangesAsciiLettersOnly) {
    EXPECT_EQ(ST::AsciiUpper("Radio (o/oo) z9"), "RADIO (O/OO) Z9");
    EXPECT_EQ(ST::AsciiLower("<ALIGNMENTS Name=\"X\">"), "<alignments name=\"x\">");
    // The literal is split because a hexadecimal escape takes in every hex digit after it; written
    // together, the letter b would become part of the escape.
    const std::string sUtf8 =
        "a\xC3\xB1"
        "b\xC3\x91";
    EXPECT_EQ(ST::AsciiUpper(sUtf8),
              "A\xC3\xB1"
              "B\xC3\x91");
    EXPECT_EQ(ST::AsciiLower("\xD1"
                             "A\xE9"),
              "\xD1"
              "a\xE9");
}

// Collects the texts from index 1 on, leaving out the empty entry at index 0, so the tests can
// compare plain lists.
std::vector<std::string> Texts(const std::vector<ST::TToken>& t) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < t.size(); ++i) out.push_back(t[i].sText);
    return out;
}

TEST(ST, SplitBySeparatorOnFixedLayoutLines) {
    std::vector<ST::TToken> t;
    // A value no split can return, so an unset count would be noticed.
    int n = -1;

    // Start and end are both inclusive, so "ab" spans 1 to 2. The last token's end is always the
    // column limit 799 and not the end of the line, although its text holds just "cd".
    ST::SplitBySeparator("ab   cd", ' ', n, t);
    ASSERT_EQ(n, 2);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_TRUE(t[0].sText.empty());
    EXPECT_EQ(Texts(t), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(t[1].nStart, 1);
    EXPECT_EQ(t[1].nEnd, 2);
    EXPECT_EQ(t[2].nStart, 6);
    EXPECT_EQ(t[2].nEnd, 799);

    // A separator at the end opens one more, empty token at column 9, just past the eight
    // characters, and "cd" now ends at its real column 7.
    ST::SplitBySeparator("ab   cd ", ' ', n, t);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(t[2].nEnd, 7);
    EXPECT_EQ(t[3].sText, "");
    EXPECT_EQ(t[3].nStart, 9);
    EXPECT_EQ(t[3].nEnd, 799);

    ST::SplitBySeparator("   lead", ' ', n, t);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(t[1].sText, "lead");
    EXPECT_EQ(t[1].nStart, 4);

    // An empty line still counts as one token, so a caller sees n = 1 and an empty text.
    ST::SplitBySeparator("", ' ', n, t);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(t[1].sText, "");
    EXPECT_EQ(t[1].nStart, 1);
    EXPECT_EQ(t[1].nEnd, 799);

    // A run of separators counts as one, so no empty token appears between 1 and 2.
    ST::SplitBySeparator("1;;2", ';', n, t);
    EXPECT_EQ(Texts(t), (std::vector<std::string>{"1", "2"}));
}

TEST(ST, SplitBySeparatorCutsAtColumn799) {
    std::vector<ST::TToken> t;
    int n = 0;

    // A token running past column 799 ends there and stops the split.
    std::string longLine = "x " + std::string(900, 'y');
    // Columns 3 to 799 hold 799 - 3 + 1 = 797 characters, and the rest of the line is dropped.
    ST::SplitBySeparator(longLine, ' ', n, t);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(t[2].nStart, 3);
    EXPECT_EQ(t[2].nEnd, 799);
    EXPECT_EQ(t[2].sText, std::string(797, 'y'));

    // A token that would start at column 800 is stored empty.
    std::string at800 = std::string(798, 'a') + " " + "bbbb";
    // The separator sits at column 799, so the next token starts beyond the limit; an end smaller
    // than its start marks it as empty.
    ST::SplitBySeparator(at800, ' ', n, t);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(t[1].nEnd, 798);
    EXPECT_EQ(t[2].nStart, 800);
    EXPECT_EQ(t[2].nEnd, 799);
    EXPECT_EQ(t[2].sText, "");

    // A separator run through column 800 ends the split without a token.
    std::string run = std::string(790, 'a') + std::string(20, ' ') + "c";
    // The blanks fill columns 791 to 810, so the limit is passed while still skipping them, and
    // "c" at column 811 is never reached.
    ST::SplitBySeparator(run, ' ', n, t);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(t[1].nEnd, 790);
}

TEST(ST, SplitTokensCountsAndSkipsAsAsked) {
    std::vector<ST::TToken> t;

    // Goes in as a limit and comes back as the number of tokens, so it has to be set again before
    // each call. Ends here are exclusive, unlike in SplitBySeparator: "a" runs from 1 to 2, and
    // the empty token has start and end both at 3.
    int nMax = 5;
    ST::SplitTokens("a,,b", ",", nMax, t, false);
    EXPECT_EQ(nMax, 3);
    EXPECT_EQ(Texts(t), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(t[1].nStart, 1);
    EXPECT_EQ(t[1].nEnd, 2);
    EXPECT_EQ(t[2].nStart, 3);
    EXPECT_EQ(t[2].nEnd, 3);
    EXPECT_EQ(t[3].nStart, 4);
    EXPECT_EQ(t[3].nEnd, 5);  // one past the line

    nMax = 5;
    ST::SplitTokens("a,,b", ",", nMax, t, true);
    EXPECT_EQ(nMax, 2);
    EXPECT_EQ(Texts(t), (std::vector<std::string>{"a", "b"}));

    // The list can hold more than the count says, so a caller has to go by nMax and not by the
    // size of the list.
    nMax = 1;  // stores up to two, hands back one
    ST::SplitTokens("a,,b", ",", nMax, t, false);
    EXPECT_EQ(nMax, 1);
    EXPECT_EQ(Texts(t), (std::vector<std::string>{"a", ""}));

    nMax = 9;
    // A separator at the end adds a last empty token when empty ones are kept.
    ST::SplitTokens("a\tb\t", "\t", nMax, t, false);
    EXPECT_EQ(Texts(t), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(nMax, 3);

    nMax = 9;
    // An empty line is one empty token when these are kept and none when they are skipped, which
    // leaves only index 0.
    ST::SplitTokens("", ",", nMax, t, false);
    EXPECT_EQ(Texts(t), (std::vector<std::string>{""}));
    nMax = 9;
    ST::SplitTokens("", ",", nMax, t, true);
    EXPECT_EQ(nMax, 0);
    EXPECT_EQ(t.size(), 1u);

    nMax = 9;  // a longer separator only skips its first character
    ST::SplitTokens("a::b", "::", nMax, t, false);
    EXPECT_EQ(Texts(t), (std::vector<std::string>{"a", ":b"}));
}

// Checks the characters used, not the layout: "1.2.3" passes although StrToDbl reads just 1.2 from
// it. At least one digit is needed, blanks may stand only around the number, and exponents are
// refused.
TEST(ST, IsNumber) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"12", true}, {"  -1.5 ", true}, {"1,5", true},  {"1.2.3", true}, {"+-.,", false},
        {"", false},  {"   ", false},    {"1e5", false}, {"12a", false},  {"1 2", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ST::IsNumber(c.text), c.expected) << '"' << c.text << '"';
}

// A plus between the parts joins their digits and does not multiply by 1000: "12+34" is 1234 and
// "3+5" is 35. A minus there does subtract from the thousands, so "1-200" is 1000 - 200 = 800. A
// minus in front makes the whole negative, as in "-0+100".
TEST(ST, ParseChainage) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"1+234.567", 1234.567}, {"12+34", 1234.0},  {"-0+100", -100.0}, {"1-200", 800.0}, {"+0+050", 50.0},
        {"  2+000  ", 2000.0},   {"123.45", 123.45}, {"-12.5", -12.5},   {"", 0.0},        {"0+100", 100.0},
        {"12.5", 12.5},          {"3+5", 35.0},
    };
    for (const auto& c : cases) {
        // The text is trimmed in place, so the call needs a variable of its own and cannot take
        // the literal.
        std::string s = c.text;
        EXPECT_DOUBLE_EQ(ST::ParseChainage(s), c.expected) << '"' << c.text << '"';
    }
    std::string trimmed = "  1+000 ";
    ST::ParseChainage(trimmed);
    EXPECT_EQ(trimmed, "1+000");
    // Joined, this is a 1 followed by 400 zeros, more than a double can hold.
    std::string huge = "1+" + std::string(400, '0');
    EXPECT_THROW(ST::ParseChainage(huge), ErrRecord);
}

TEST(ST, PadLeftAndRemoveExtraSpaces) {
    EXPECT_EQ(ST::PadLeft(" 7 ", 3, "0"), "007");
    EXPECT_EQ(ST::PadLeft("1234", 3, "0"), "1234");
    // The padding text is put in front once per missing character, not cut to the width: two are
    // missing, so "xy" appears twice and the result is longer than 4. The text is trimmed first,
    // as " 7 " shows.
    EXPECT_EQ(ST::PadLeft("ab", 4, "xy"), "xyxyab");

    std::string s = "  a   b c  ";
    ST::RemoveExtraSpaces(s);
    EXPECT_EQ(s, "a b c");
    // Only blanks are collapsed; the tab stays and does not count as part of the run.
    s = "a\t  b";
    ST::RemoveExtraSpaces(s);
    EXPECT_EQ(s, "a\t b");
    s = "   ";
    ST::RemoveExtraSpaces(s);
    EXPECT_EQ(s, "");
}

}  // namespace
