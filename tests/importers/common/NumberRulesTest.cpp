/*
 * Checks the rules by which a text counts as a number: whole fields, numbers at the start of a
 * word, chainages and figures with grouped thousands. The yes-or-no readers leave the caller's
 * variable alone when they refuse, while the raising ones throw an ErrRecord. Comma-or-dot reading
 * also depends on state shared through TOneDecimalMark, which lasts as long as the object's scope;
 * the first test keeps such objects in inner blocks, so the other tests run without one.
 */
#include "importers/common/NumberRules.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <string>

#include "framework/core/ErrRecord.h"

namespace {

// While one file is read its numbers write their decimals one way: the
// first with one mark sets it; "-3,000" among "12.500" is -3000 grouped, no
// -3, and "1.030" among "12,500" no number either. Without the scope, and
// after it, each field takes "," or "." as it comes.
TEST(NumberRules, AFileWritesItsDecimalsOneWay) {
    // Turns a refusal into "none", so that each expectation covers both the answer and the value.
    const auto read = [](const char* s) {
        double d = 0;
        return TextRows::WholeFieldNumberCommaOrDot(s, d) ? std::to_string(d) : std::string("none");
    };
    {
        const TextRows::TOneDecimalMark file;
        EXPECT_EQ(read("12"), "12.000000");  // no mark: sets none
        // The first field with a mark settles the file on ".", so "-3,000" on the next line is
        // refused.
        EXPECT_EQ(read("12.5"), "12.500000");
        EXPECT_EQ(read("-3,000"), "none");
        EXPECT_EQ(read("1,000.5"), "none");
        EXPECT_EQ(read("7.25"), "7.250000");
        {
            // The inner scope starts with no mark set: "12,5" is taken although the outer file has
            // settled on ".".
            const TextRows::TOneDecimalMark other;  // another file read within
            EXPECT_EQ(read("12,5"), "12.500000");
            EXPECT_EQ(read("1.030"), "none");
        }
        // The outer file's "." is back in force. Had the inner comma stayed, this would read as
        // -3.
        EXPECT_EQ(read("-3,000"), "none");
    }
    // With no scope open the comma is a decimal mark again, giving -3 and not -3000.
    EXPECT_EQ(read("-3,000"), "-3.000000");
    EXPECT_EQ(read("12.5"), "12.500000");
}

TEST(NumberRules, WholeFieldsAreOneNumberOrNone) {
    struct Case {
        const char* text;
        bool comma;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12.5", false, true, 12.5}, {"  -3.25\t", false, true, -3.25},
        {"+7", false, true, 7},      {"1e3", false, true, 1000},
        {".5", false, true, 0.5},    {"12,5", false, false, 0},
        {"12,5", true, true, 12.5},  {"1,000.5", true, false, 0},
        {"1.2.3", false, false, 0},  {"12abc", false, false, 0},
        {"", false, false, 0},       {"   ", false, false, 0},
        {"nan", false, false, 0},    {"inf", false, false, 0},
        {"1e999", false, false, 0},  {"+-5", false, false, 0},
        {"-", false, false, 0},
    };
    for (const Case& c : cases) {
        // The value -1 is in no row of the table, so finding it afterwards shows that a refusal
        // wrote nothing.
        double d = -1;
        const bool ok =
            c.comma ? TextRows::WholeFieldNumberCommaOrDot(c.text, d) : TextRows::WholeFieldNumber(c.text, d);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(d, c.value) << c.text;
        else
            EXPECT_EQ(d, -1) << c.text;
        // IsWholeFieldNumber is compared only for the rows read with "." alone, as it has no comma
        // form here.
        if (!c.comma) {
            EXPECT_EQ(TextRows::IsWholeFieldNumber(c.text), c.ok) << c.text;
        }
    }
    EXPECT_EQ(TextRows::WholeFieldNumberOrRaise(" 4.5 "), 4.5);
    try {
        TextRows::WholeFieldNumberOrRaise(" x ");
        FAIL() << "no type mismatch";
    } catch (const ErrRecord& e) {
        EXPECT_EQ(e.lNumber, Err::kTypeMismatch);
        // The message quotes the field without its blanks: " x " is named as 'x'.
        EXPECT_NE(e.sDescription.find("'x'"), std::string::npos) << e.sDescription;
    }
}

// The word rule, and the test a caption is told by: HasLeadingNumber answers
// as LeadingNumber does once leading blanks are gone.
TEST(NumberRules, LeadingNumbersOfWords) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12.5m", true, 12.5}, {"-3", true, -3},   {"+.5", true, 0.5},   {"1,5", true, 1},   {"2e3x", true, 2000},
        {"2e", true, 2},       {"7.", true, 7},    {"abc", false, 0},    {"-", false, 0},    {".", false, 0},
        {"", false, 0},        {"*", false, 0},    {"1e999", false, 0},  {"-.e5", false, 0}, {"e5", false, 0},
        {"+.", false, 0},      {"-0", true, -0.0}, {"1e-2", true, 0.01},
    };
    for (const Case& c : cases) {
        double d = -1;
        // This form reports whether there is a number, so "abc" is refused where
        // LeadingNumberOrZero would give 0. "1e999" is refused too, with no error raised.
        EXPECT_EQ(TextRows::LeadingNumber(c.text, d), c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(d, c.value) << c.text;
        else
            EXPECT_EQ(d, -1) << c.text;
        const std::string sBlanks = std::string(" \t ") + c.text;
        // 1e999 starts with a number that is not finite: a number all the same.
        EXPECT_EQ(TextRows::HasLeadingNumber(sBlanks), c.ok || std::string(c.text) == "1e999") << c.text;
    }
    double d = -1;
    // Unlike HasLeadingNumber and LeadingNumberOrZero, this form does not skip blanks, so the
    // caller has to trim first.
    EXPECT_FALSE(TextRows::LeadingNumber(" 5", d)) << "blanks are the caller's";
}

TEST(NumberRules, ChainagesReadWholeAsANumberOrKilometresAndMetres) {
    for (const char* s : {"0+020", "1+250.5", " 12+000.000\t", "150.000", "-3.5", "1e3"})
        EXPECT_TRUE(TextRows::IsWholeChainage(s)) << s;
    // Refused are an empty or signed part after the "+", a second "+", a comma as decimal mark and
    // any text left over.
    for (const char* s : {"", "1+", "1+-5", "1+2+3", "1+2.5x", "1.100.000", "a+100", "1,5+100", "*******", "0+0nan"})
        EXPECT_FALSE(TextRows::IsWholeChainage(s)) << s;
}

TEST(NumberRules, ThousandsGroupedByCommaAreToldFromCommaSeparatedValues) {
    // The first group has one to three digits and each later one exactly three; a fraction may
    // follow, and "999,000." shows that it may be empty.
    for (const char* s : {"1,100.000", "-4,000.000", "+12,345,678.5", "5,000", " 1,973.3692\t", "999,000."})
        EXPECT_TRUE(TextRows::IsCommaGrouped(s)) << s;
    // Values parted by commas, groups of another width, text after them.
    for (const char* s : {"1,0.0000", "1,10.5", "1000,000.0", "1,100,5000.0", "1,100.0x", ",100.0", "1,,100",
                          "1,100.000,2", "100", "1.100,000", ""})
        EXPECT_FALSE(TextRows::IsCommaGrouped(s)) << s;
}

TEST(NumberRules, LeadingNumberOrZeroSkipsBlanksAndGivesZeroForNone) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"    1000.000", 1000},
        {"\t 12.5abc", 12.5},
        {"1,5", 1},
        {"-0.25", -0.25},
        {"+3", 3},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {".5", 0.5},
        {"5.", 5},
        {"-.5", -0.5},
        {"1e3", 1000},
        {"2.5E-2x", 0.025},
        {"1e", 1},
        {"1e+", 1},
        {"- 5", 0},
        {"1 000", 1},
        {"12-3", 12},
        {"1e-999", 0},
        {"0.1", 0.1},
        {"12345678901234567", 12345678901234567.0},
        {"-999.000", -999},
    };
    for (const auto& c : cases) EXPECT_EQ(TextRows::LeadingNumberOrZero(c.text), c.value) << "'" << c.text << "'";
    try {
        // Only overflow raises; "1e-999" in the table gives 0.
        TextRows::LeadingNumberOrZero("1e999");
        FAIL() << "no overflow";
    } catch (const ErrRecord& e) {
        EXPECT_EQ(e.lNumber, Err::kOverflow);
    }
}

// The quick way for short plain decimals gives exactly what the general
// reader gives, in both leading-number rules.
TEST(NumberRules, PlainDecimalsAreReadExactlyAsTheGeneralReaderReadsThem) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> value(-1e7, 1e7);
    char buf[64];
    for (int i = 0; i < 20000; ++i) {
        // Runs through 0 to 7 decimals, so whole numbers without a point are compared as well.
        const int decimals = i % 8;
        const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value(random));
        double expected = 0;
        std::from_chars(buf, buf + n, expected);
        const std::string_view text(buf, static_cast<std::size_t>(n));
        ASSERT_EQ(TextRows::LeadingNumberOrZero(text), expected) << buf;
        double d = 0;
        // Checked before d is compared, as a refusal would leave d at 0.
        ASSERT_TRUE(TextRows::LeadingNumber(text, d)) << buf;
        ASSERT_EQ(d, expected) << buf;
    }
}

}  // namespace
