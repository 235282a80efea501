/*
 * Checks the conversion of a double to an integer type: the fraction is cut off towards zero, and
 * a value that does not fit raises an overflow error carrying the caller's name for the field. The
 * limits are tried on both sides for signed and unsigned types of several widths.
 */
#include "importers/common/NumberRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstddef>
#include <limits>
#include <string>

namespace {

template <class T>
void ExpectRefused(double d) {
    try {
        TextRows::IntegerOrRaise<T>(d, "the record number on line 7");
        // Does not end the test, so the remaining values of a loop are still tried.
        ADD_FAILURE() << d << " passed";
    } catch (const ErrRecord& e) {
        EXPECT_EQ(e.lNumber, Err::kOverflow) << d;
        EXPECT_NE(e.sDescription.find("the record number on line 7"), std::string::npos) << e.sDescription;
    }
}

TEST(IntegerField, NumbersWithinTheTypePassWithoutTheirFraction) {
    EXPECT_EQ(TextRows::IntegerOrRaise<int32_t>(12.9, "n"), 12);
    EXPECT_EQ(TextRows::IntegerOrRaise<int32_t>(-12.9, "n"), -12);
    EXPECT_EQ(TextRows::IntegerOrRaise<int32_t>(2147483647.0, "n"), 2147483647);
    // Above the largest int32_t, but it fits once the fraction is cut: the range applies to the
    // truncated value.
    EXPECT_EQ(TextRows::IntegerOrRaise<int32_t>(2147483647.9, "n"), 2147483647);
    EXPECT_EQ(TextRows::IntegerOrRaise<int32_t>(-2147483648.0, "n"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(TextRows::IntegerOrRaise<int16_t>(-32768.0, "n"), -32768);
    EXPECT_EQ(TextRows::IntegerOrRaise<uint8_t>(255.0, "n"), 255);
    EXPECT_EQ(TextRows::IntegerOrRaise<std::size_t>(0.5, "n"), 0u);
    // Negative, yet it truncates to 0 and so fits an unsigned type; -1.0 below does not.
    EXPECT_EQ(TextRows::IntegerOrRaise<std::size_t>(-0.5, "n"), 0u);
    EXPECT_EQ(TextRows::IntegerOrRaise<int64_t>(-9223372036854775808.0, "n"), std::numeric_limits<int64_t>::min());
}

// A cast of any of these is undefined; each refuses its line instead.
TEST(IntegerField, NumbersBeyondTheTypeRaiseOverflowNamingTheField) {
    for (double d : {1e30, -1e30, 2147483648.0, -2147483649.0, 1e308, -9e307, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        ExpectRefused<int32_t>(d);
    for (double d : {9e99, -1.0, 18446744073709551616.0}) ExpectRefused<std::size_t>(d);
    for (double d : {32768.0, -32769.0}) ExpectRefused<int16_t>(d);
    for (double d : {256.0, -1.0}) ExpectRefused<uint8_t>(d);
    // This is 2 to the power 63. The largest int64_t, one less, has no exact double and rounds up
    // to this value, so a plain "greater than the maximum" test would let it pass.
    ExpectRefused<int64_t>(9223372036854775808.0);
}

}  // namespace
