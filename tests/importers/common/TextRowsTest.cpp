/*
 * Exercises the TextRows helpers that cut a line into fields or fixed columns, recognise blank
 * lines and open files, mostly at their edges: empty fields, short lines and a missing path.
 */
#include "importers/common/TextRows.h"

#include <gtest/gtest.h>

#include "framework/core/ErrRecord.h"

namespace {

using Fields = std::vector<std::string>;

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
    // Columns count from 1: start 2 and width 3 take bcd. A range running past the end is cut
    // short, and one starting beyond it is empty.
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
        // Without this, a call that raised nothing would let the test pass.
        FAIL() << "no error raised";
    } catch (const ErrRecord& e) {
        EXPECT_EQ(e.lNumber, 53);
        EXPECT_NE(e.sDescription.find("/nonexistent/kt/file.txt"), std::string::npos);
    }
}

}  // namespace
