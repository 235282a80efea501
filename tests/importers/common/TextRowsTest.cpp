#include "importers/common/TextRows.h"

#include <gtest/gtest.h>

#include "framework/core/ErrRecord.h"

namespace {

using Fields = std::vector<std::string>;

TEST(TextRows, NumbersAreWholeFieldsReadWithAPoint) {
    struct Case {
        const char* text;
        bool comma;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12.5", false, true, 12.5},       {"  -3.25\t", false, true, -3.25}, {"+7", false, true, 7},
        {"1e3", false, true, 1000},        {".5", false, true, 0.5},          {"12,5", false, false, 0},
        {"12,5", true, true, 12.5},        {"1,000.5", true, false, 0},       {"1.2.3", false, false, 0},
        {"12abc", false, false, 0},        {"", false, false, 0},             {"   ", false, false, 0},
        {"nan", false, false, 0},          {"inf", false, false, 0},          {"1e999", false, false, 0},
        {"+-5", false, false, 0},          {"-", false, false, 0},
    };
    for (const Case& c : cases) {
        double d = -1;
        EXPECT_EQ(TextRows::ParseNumber(c.text, d, c.comma), c.ok) << c.text;
        if (c.ok) EXPECT_DOUBLE_EQ(d, c.value) << c.text;
        else EXPECT_EQ(d, -1) << c.text;
    }
    EXPECT_THROW(TextRows::NumberOrRaise("x"), ErrRecord);
}

TEST(TextRows, LeadingNumbersOfWords) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12.5m", true, 12.5}, {"-3", true, -3},   {"+.5", true, 0.5},  {"1,5", true, 1},     {"2e3x", true, 2000},
        {"2e", true, 2},       {"7.", true, 7},    {"abc", false, 0},   {"-", false, 0},      {".", false, 0},
        {"", false, 0},        {"*", false, 0},    {"1e999", false, 0}, {"-.e5", false, 0},
    };
    for (const Case& c : cases) {
        double d = -1;
        EXPECT_EQ(TextRows::LeadingNumber(c.text, d), c.ok) << c.text;
        if (c.ok) EXPECT_DOUBLE_EQ(d, c.value) << c.text;
    }
}

TEST(TextRows, FieldsSplitWithAndWithoutEmptyOnes) {
    EXPECT_EQ(TextRows::SplitKeepingEmpty("a,,b,", ','), (Fields{"a", "", "b", ""}));
    EXPECT_EQ(TextRows::SplitWords(" \ta  b\t\tc "), (Fields{"a", "b", "c"}));
    EXPECT_EQ(TextRows::SplitWords("a;b;;c", ";"), (Fields{"a", "b", "c"}));
    EXPECT_TRUE(TextRows::SplitWords(" \t ").empty());
    EXPECT_EQ(TextRows::SplitAtString("1::2::::3", "::"), (Fields{"1", "2", "", "3"}));
}

TEST(TextRows, BlankLinesAndColumns) {
    EXPECT_TRUE(TextRows::IsBlankLine(""));
    EXPECT_TRUE(TextRows::IsBlankLine(" \t "));
    EXPECT_FALSE(TextRows::IsBlankLine(" x"));
    EXPECT_EQ(TextRows::Columns("abcdef", 2, 3), "bcd");
    EXPECT_EQ(TextRows::Columns("abc", 2, 5), "bc");
    EXPECT_EQ(TextRows::Columns("abc", 4, 2), "");
    EXPECT_EQ(TextRows::ColumnsFrom("abcdef", 5), "ef");
    EXPECT_EQ(TextRows::TrimBlanks("\t a b \t"), "a b");
}

TEST(TextRows, OpeningAMissingFileRaisesFileNotFound) {
    Platform::LineReader reader;
    try {
        TextRows::OpenOrRaise(reader, "/nonexistent/kt/file.txt");
        FAIL() << "no error raised";
    } catch (const ErrRecord& e) {
        EXPECT_EQ(e.lNumber, 53);
        EXPECT_NE(e.sDescription.find("/nonexistent/kt/file.txt"), std::string::npos);
    }
}

}  // namespace
