#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "importers/nuvel/Entry.h"
#include "tests/support/ChainCheck.h"
#include "tests/support/CurveVertices.h"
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

// Curves under a metre between grade lines, heights printed to the
// millimetre: the grade of the line after a curve differs from the curve's
// own exit grade by the rounding over the curve's length; the vertex is made
// from the curve's own grades and lies where the true tangents meet.
TEST_F(NuvelProfile, AShortCurveAtRoundedHeightsKeepsItsVertexInside) {
    for (const double R : {50000.0, -30000.0})
        for (const double L : {0.5, 0.7, 0.9}) {
            SCOPED_TRACE(std::to_string(R) + " " + std::to_string(L));
            const double g1 = 0.0312;
            const TShortCurve c = ShortCurve(300, 100 + g1 * 300, g1, R, L);
            const auto row = [](double ch, double h, double r) {
                char buf[100];
                std::snprintf(buf, sizeof buf, "%.3f %.3f %.0f 0\r\n", ch, Printed(h, 3), r);
                return std::string(buf);
            };
            const std::string text = row(0, 100, 0) + row(c.ch, c.h, R) + row(c.ch + L, c.hEnd, 0) +
                                     row(600, c.hEnd + c.g2 * (600 - c.ch - L), 0);
            TVtElements vt;
            ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("short.ver", text), 1)) << Boxes();
            // Both grades come from the curve itself: the vertex is where the true one is.
            const TCurveVertex v = ExpectVertexInsideTheCurve(vt, dir / "short.xml", c, 0.002);
            EXPECT_NEAR(v.dChainage, c.vertex.dChainage, 0.01);
            EXPECT_NEAR(v.dHeight, c.vertex.dHeight, 0.002);
        }
}

TEST_F(NuvelProfile, TheLastPointHasNoRadius) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("c.ver", "0 10 0 0\r\n100 11 700 0\r\n"), 1));
    EXPECT_EQ(vt[2].dRadius, 0.0);
    EXPECT_EQ(vt[2].dLength, 0.0);
}

}  // namespace

namespace {

// Rows that cannot follow the rows before refuse the file: as not valid
// until two elements have followed one another (another file's rows), by
// their reason after that.
TEST_F(NuvelProfile, RowsThatCannotFollowTheRowsBeforeRefuseTheFile) {
    const struct {
        const char* name;
        const char* text;
        const char* box;  // "" for a file read
    } cases[] = {
        {"a curve meeting the grades on either side",
         "0 120 0 0\r\n150 117.75 6000 0\r\n250 117.0835 0 0\r\n372 117.287 0 0\r\n", ""},
        {"grade lines meeting at any angle", "0 10 0 0\r\n100 11 0 0\r\n200 9 0 0\r\n", ""},
        {"a height step at one chainage", "0 10 0 0\r\n0 11 0 0\r\n100 12 0 0\r\n", "E_NOVALIDFILE"},
        {"a curve narrower than the way to its end", "0 10 100 0\r\n300 10 0 0\r\n", "E_NOVALIDFILE"},
        {"a curve that turns back on its way", "0 0 100 0\r\n100 100 0 0\r\n", "E_NOVALIDFILE"},
        {"a curve off the grade before it", "0 10.00 0 0\r\n100 11.00 0 0\r\n200 12.00 5000 0\r\n300 12.00 0 0\r\n",
         "VER line 4: the element from the row before starts with the grade -0.0100, the element before it ends "
         "with 0.0100"},
        {"a grade line off the curve before it",
         "0 10.00 0 0\r\n100 10.00 5000 0\r\n200 11.00 0 0\r\n300 12.00 0 0\r\n",
         "VER line 4: the element from the row before starts with the grade 0.0100, the element before it ends "
         "with 0.0200"},
        {"a later step", "0 10 0 0\r\n100 11 0 0\r\n200 12 0 0\r\n200 13 0 0\r\n",
         "VER line 4: the height changes at one chainage"},
        // A row written twice adds nothing; one at the same chainage that
        // differs would lose its radius or make an element of no length.
        {"a row written twice", "0 10 0 0\r\n100 11 0 0\r\n100 11.00 0 PV\r\n200 12 0 0\r\n", ""},
        {"a row differing in its radius at the chainage of the row before",
         "0 10 0 0\r\n100 11 0 0\r\n200 12 0 0\r\n200 12 5000 0\r\n300 12 0 0\r\n",
         "VER line 4: the row at the chainage 200 differs from the row before at that chainage."},
        // The fourth word is not read: it may hold text.
        {"text in the fourth word", "0 120 0 PV\r\n150 117.75 6000 PV\r\n250 117.0835 0 x\r\n372 117.287 0 -\r\n", ""},
        // A page number alone or "2 5" is no row; a row short of a value lost it.
        {"page numbers between rows", "0 10 0 0\r\n2 5\r\n100 11 0 0\r\n3\r\n200 12 0 0\r\n", ""},
        {"a row short of a value", "0 10 0 0\r\n100 11 0\r\n200 12 0 0\r\n",
         "Line 2 is not a valid VER row: it holds 3 values, 4 needed"},
        // A row led by a value mark is a row: its vertex and its curve would go with it.
        {"a curve's row led by a value mark",
         "0 120 0 0\r\n     *******   117.7500   6000.0 0\r\n250 117.0835 0 0\r\n372 117.287 0 0\r\n",
         "r.ver line 2: the word 1 '*******' is not a number"},
        {"the last row led by a value mark",
         "0 120 0 0\r\n150 117.75 6000 0\r\n250 117.0835 0 0\r\n------- 117.287 0 0\r\n",
         "r.ver line 4: the word 1 '-------' is not a number"},
        {"a radius with its thousands grouped",
         "0 120 0 0\r\n150 117.75 6000 0\r\n250 117.0835 1,000.0 0\r\n372 117.287 0 0\r\n",
         "r.ver line 3: the word 3 '1,000.0' is not a number"},
        // Before an element has been made, a number with text after it is
        // another file's ("20,000" with a decimal comma).
        {"a first rows' number with a decimal comma", "0 120 0 0\r\n150,000 117.75 6000 0\r\n250 117.0835 0 0\r\n",
         "E_NOVALIDFILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_EQ(Entry::ImportVtAligment(vt, Write("r.ver", c.text), 1), !*c.box);
        if (*c.box)
            EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
        else
            EXPECT_EQ(Boxes(), "");
    }
}

}  // namespace
