#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "importers/nuvel/Entry.h"
#include "tests/support/ChainCheck.h"
#include "tests/support/KtTestEnv.h"

namespace {

namespace Entry = Nuvel::Entry;
using NuvelProfile = KtTest;

std::string Row(double c, double h, double r) {
    char buf[100];
    std::snprintf(buf, sizeof buf, "%.6f %.6f %.3f 0\r\n", c, h, r);
    return buf;
}

TEST_F(NuvelProfile, GradeLinesTakeTheirSlopeAndTheLastPointKeepsIt) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("a.ver", "0 10 0 1\r\n100 11 0 2\r\n200 12 0 3\r\n"), 1));
    ASSERT_EQ(vt.size(), 4u);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(vt[i].dGrade, 0.01, 1e-12) << i;
    EXPECT_EQ(vt[3].dLength, 0.0);
}

// A sag of radius 5000 (word 5000) and a crest of radius 4000 (word -4000):
// each curve's grades come from its own geometry; checked here against the
// circle through its end points.
TEST_F(NuvelProfile, CircularCurvesTakeTheirGradesFromTheirEndPoints) {
    // Points on the circles, computed here: the sag leaves 0/100 at grade
    // -0.02 and runs 200 along the chainage.
    const double R1 = 5000, t0 = std::atan(-0.02);
    const double t1 = std::asin(std::sin(t0) + 200.0 / R1);
    const double h1 = 100 + R1 * (std::cos(t0) - std::cos(t1));
    const double R2 = -4000, t2 = std::asin(std::sin(t1) + 150.0 / R2);
    const double h2 = h1 + R2 * (std::cos(t1) - std::cos(t2));
    const std::string text = Row(0, 100, 5000) + Row(200, h1, -4000) + Row(350, h2, 0);
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("b.ver", text), 1)) << Boxes();
    ASSERT_EQ(vt.size(), 4u);
    EXPECT_EQ(vt[1].dRadius, 5000);
    EXPECT_NEAR(vt[1].dLength, -200, 1e-9);
    EXPECT_NEAR(vt[1].dGrade, -0.02, 1e-9);
    EXPECT_EQ(vt[2].dRadius, -4000);
    EXPECT_NEAR(vt[2].dGrade, std::tan(t1), 1e-9);
    EXPECT_NEAR(vt[3].dGrade, std::tan(t2), 1e-9);  // the end tangent of the last curve
    EXPECT_EQ(vt[3].dRadius, 0.0);
    ChainCheck::ExpectProfileChained(vt, 1e-6);
}

TEST_F(NuvelProfile, TheLastPointHasNoRadius) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("c.ver", "0 10 0 0\r\n100 11 700 0\r\n"), 1));
    EXPECT_EQ(vt[2].dRadius, 0.0);
    EXPECT_EQ(vt[2].dLength, 0.0);
}

}  // namespace
