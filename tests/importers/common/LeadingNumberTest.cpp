/*
 * Checks the reader that takes the number at the start of a text, skips blanks before it and
 * ignores what follows. A table fixes the odd forms, and random decimals are then compared with
 * std::from_chars.
 */
#include "importers/common/LeadingNumber.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <string>

#include "framework/core/ErrRecord.h"

namespace {

TEST(LeadingNumber, TheNumberAFieldStartsWithOrZero) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"    1000.000", 1000},  {"\t 12.5abc", 12.5},  {"1,5", 1},       {"-0.25", -0.25}, {"+3", 3},
        {"", 0},               {"   ", 0},            {"abc", 0},       {".5", 0.5},      {"5.", 5},
        {"-.5", -0.5},         {"1e3", 1000},        {"2.5E-2x", 0.025}, {"1e", 1},      {"1e+", 1},
        {"- 5", 0},            {"1 000", 1},         {"12-3", 12},     {"1e-999", 0},    {"0.1", 0.1},
        {"12345678901234567", 12345678901234567.0}, {"-999.000", -999},
    };
    // An exponent without digits is left unread, so "1e+" gives 1, and a sign parted from its
    // digits gives 0.
    for (const auto& c : cases) EXPECT_EQ(TextRows::LeadingNumber(c.text), c.value) << "'" << c.text << "'";
    try {
        // Too large raises an error, while too small, as "1e-999" in the table, quietly gives 0.
        TextRows::LeadingNumber("1e999");
        FAIL() << "no overflow";
    } catch (const ErrRecord& e) {
        EXPECT_EQ(e.lNumber, Err::kOverflow);
    }
}

// The quick way for short plain decimals gives exactly what the general
// reader gives.
TEST(LeadingNumber, PlainDecimalsAreReadExactlyAsTheGeneralReaderReadsThem) {
    // A fixed seed repeats the same numbers on each run.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> value(-1e7, 1e7);
    char buf[64];
    for (int i = 0; i < 20000; ++i) {
        const int decimals = i % 8;
        const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value(random));
        double expected = 0;
        std::from_chars(buf, buf + n, expected);
        // Compared for exact equality, since a difference in the last bit would already mean that
        // the two ways disagree.
        ASSERT_EQ(TextRows::LeadingNumber(std::string_view(buf, static_cast<std::size_t>(n))), expected) << buf;
    }
}

}  // namespace
