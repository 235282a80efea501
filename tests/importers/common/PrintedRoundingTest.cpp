/*
 * Checks how the precision of a printed number is read from its text and then used to judge a
 * profile. The first table turns fields into half a unit of their last digit. The second gives
 * pairs of vertices such roundings and tests ProfileSteps::VertexStepFault and
 * TextRows::GradeRounding on the same pairs.
 */
#include "importers/common/PrintedRounding.h"
#include "importers/common/ProfileSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/core/ErrRecord.h"

namespace {

// An exponent scales the unit: in 1.5e3 the last digit is worth 0.1 * 1000 = 100, so half is 50.
// Text without a number gives 0, and an exponent without digits is ignored.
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
        {"1e-3", 0.0005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sField);
        EXPECT_DOUBLE_EQ(TextRows::PrintedRounding(c.sField), c.dExpected);
    }
}

// Two vertices closer than their stations' rounding leave the grade
// between them anything at all: a check allowing that could never fail, so
// it is refused instead of allowed.
TEST(PrintedRounding, VerticesAtOneStationHaveNoGradeToJudge) {
    const auto v = [](double c, double ec, double h) { return TextRows::TPrintedVertex{{c, ec}, {h, 0.0005}}; };
    // Stations must differ by more than both roundings together: 0.002 passes against 0.0005 +
    // 0.0005, while 0.001 is refused.
    const struct {
        TextRows::TPrintedVertex a, b;
        const char* sFault;  // "" follows
    } cases[] = {
        {v(100, 0.0005, 10), v(100.002, 0.0005, 10), ""},
        {v(100, 0.0005, 10), v(100.001, 0.0005, 10.5),
         "the station 100.001 is the station 100.000 of the vertex before"},
        {v(100, 0.0005, 10), v(100, 0.0005, 10.5), "the station 100.000 is the station 100.000"},
        {v(100, 0.005, 10), v(100.01, 0.005, 10), "the station 100.010 is the station 100.000"},
        {v(100, 0.0005, 10), v(99, 0.0005, 10), "the station 99.000 lies behind the station 100.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sFault);
        const std::string sFault = ProfileSteps::VertexStepFault(c.a, c.b);
        if (*c.sFault == '\0') {
            EXPECT_EQ(sFault, "");
            EXPECT_LT(TextRows::GradeRounding(c.a, c.b), 1.0);
        } else {
            EXPECT_NE(sFault.find(c.sFault), std::string::npos) << sFault;
        }
        // A station well behind, as 99 after 100, is left out of the GradeRounding check.
        if (*c.sFault != '\0' && c.b.c.d >= c.a.c.d - 0.01) {
            EXPECT_THROW(TextRows::GradeRounding(c.a, c.b), ErrRecord);
        }
    }
}

}  // namespace
