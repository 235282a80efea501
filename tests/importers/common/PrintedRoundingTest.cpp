#include "importers/common/PrintedRounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(PrintedRounding, HalfAUnitOfTheLastPrintedDigit) {
    const struct {
        const char* sField;
        double dExpected;
    } cases[] = {
        {"59005.856", 0.0005},
        {"  35\t", 0.5},
        {"-0.50", 0.005},
        {"+12.", 0.5},
        {".25", 0.005},
        {"2,5", 0.05},
        {"1.5e3", 50},
        {"15E-4", 5e-5},
        {"1.25D2", 0.5},
        {"120", 0.5},
        {"", 0},
        {"P.K.", 0},
        {"-", 0},
        {"1e", 0.5},
        {"1e999999999", INFINITY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sField);
        EXPECT_DOUBLE_EQ(TextRows::PrintedRounding(c.sField), c.dExpected);
    }
}

}  // namespace
