#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "importers/mavro/Entry.h"
#include "tests/support/ChainCheck.h"
#include "tests/support/KtTestEnv.h"
#include "tests/support/ProfileRebuild.h"

namespace {

namespace Entry = Mavro::Entry;
using MavroProfile = KtTest;

// NYL rows need 11 characters to count.
std::string Row(double c, double h, double r) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%10.3f %10.4f %10.1f\r\n", c, h, r);
    return buf;
}

TEST_F(MavroProfile, ACircularCurveBetweenTwoGradeLines) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("a.nyl", Row(0, 10, 0) + Row(100, 12, 1000) + Row(200, 11, 0)), 1))
        << Boxes();
    ASSERT_EQ(vt.size(), 5u);
    const struct {
        double c, h, g, R, L;
    } want[] = {{0, 10, 0.02, 0, 85.0034},
                {85.0034, 11.7001, 0.02, -1000, -29.9955},
                {114.9989, 11.8500, -0.01, 0, 85.0011},
                {200, 11, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(vt[i + 1].dChainage, want[i].c, 1e-4);
        EXPECT_NEAR(vt[i + 1].dHeight, want[i].h, 1e-4);
        EXPECT_NEAR(vt[i + 1].dGrade, want[i].g, 1e-12);
        EXPECT_EQ(vt[i + 1].dRadius, want[i].R);
        EXPECT_NEAR(vt[i + 1].dLength, want[i].L, 1e-4);
        EXPECT_EQ(vt[i + 1].nNumber, i + 1);
    }
    // The circle itself, computed here: it leaves at the next grade, on the line.
    ChainCheck::ExpectProfileChained(vt, 1e-9);
}

TEST_F(MavroProfile, NeighbouringCurvesAndTheEnds) {
    // Sag, crest and sag in a row; curves at the first and last points are ignored.
    const std::string text = Row(0, 100, 3000) + Row(150, 97, 1500) + Row(300, 101.5, 2000) + Row(420, 98.5, 2500) +
                             Row(600, 100.3, 0) + Row(700, 100.3, 800);
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("b.nyl", text), 1)) << Boxes();
    ChainCheck::ExpectProfileChained(vt, 1e-9);
    EXPECT_EQ(vt[1].dRadius, 0.0);
    EXPECT_NEAR(vt.back().dChainage, 700, 1e-9);
    EXPECT_EQ(vt.back().dRadius, 0.0);
    int nCurves = 0;
    for (const TVtElement& e : vt) nCurves += e.dLength < 0;
    EXPECT_EQ(nCurves, 3);
    EXPECT_NE(Log().find("first point"), std::string::npos) << Log();
    EXPECT_NE(Log().find("last point"), std::string::npos) << Log();
}

// A row that repeats the point before is passed over. One at its chainage
// with other values, or behind it, would replace it as NYL has it, a curve
// and a piece of the profile with it: the file is refused naming both. Back
// before a second point, the rows are no grade listing.
TEST_F(MavroProfile, ARowThatDoesNotGoOnRefusesTheFile) {
    TVtElements want, vt;
    ASSERT_TRUE(
        Entry::ImportVtAligment(want, Write("a.nyl", Row(0, 10, 0) + Row(100, 11, 900) + Row(250, 12.5, 0)), 1));
    ASSERT_TRUE(Entry::ImportVtAligment(
        vt, Write("b.nyl", Row(0, 10, 0) + Row(100, 11, 900) + Row(100, 11, 900) + Row(250, 12.5, 0)), 1))
        << Boxes();
    ASSERT_EQ(vt.size(), want.size());
    for (std::size_t i = 1; i < vt.size(); ++i) {
        EXPECT_EQ(vt[i].dChainage, want[i].dChainage);
        EXPECT_EQ(vt[i].dLength, want[i].dLength);
    }
    const struct {
        std::string text;
        const char* box;
    } cases[] = {
        {Row(1000, 250, 0) + Row(1200, 248, 8000) + Row(1000, 251, 6000) + Row(1530, 249.7, 0),
         "NYL line 3: the chainage 1000.000 lies behind the chainage 1200.000 of the point before: the profile "
         "cannot be read."},
        {Row(0, 10, 0) + Row(100, 11, 900) + Row(100, 11, 0) + Row(250, 12.5, 0),
         "NYL line 3: the chainage 100.000 stands at the chainage 100.000 of the point before with other values: "
         "the profile cannot be read."},
        {Row(100, 10, 0) + Row(50, 12, 0) + Row(300, 12, 0), "E_NOVALIDFILE"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("g.nyl", c.text), 1)) << c.text;
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
    }
}

TEST_F(MavroProfile, OverlappingCurvesRefuseTheFile) {
    TVtElements vt;
    EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("d.nyl", Row(0, 10, 0) + Row(30, 12, 5000) + Row(60, 10, 0)), 1));
    EXPECT_NE(Boxes().find("E_VT_CURVES_OVERLAP"), std::string::npos) << Boxes();
    EXPECT_EQ(vt.size(), 1u) << "the overlap is met before any element is stored";
}

// Three curves in a row that touch, printed to 0.1 mm: each pair's overlap is
// within what the rounding makes of its own tangents, though the overlaps
// added up along the chain are not. One pair overlapping by far more is still
// refused.
TEST_F(MavroProfile, TouchingCurvesInARowAllowEachPairsRounding) {
    const auto text = [](const char* sRadius) {
        return std::string(
                   "   7322.0975   715.3475        0.0\r\n"
                   "   7344.2024   714.8392      420.0\r\n"
                   "   7844.6422   710.9663    30389.0\r\n"
                   "   8344.6813   690.7227 ") +
               sRadius +
               "\r\n"
               "   8955.6499   662.0597    19117.0\r\n"
               "   9583.7156   672.5831        0.0\r\n";
    };
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("t.nyl", text("     996.0")), 1)) << Boxes();
    int nCurves = 0;
    for (const TVtElement& e : vt) nCurves += e.dLength < 0;
    EXPECT_EQ(nCurves, 4);
    EXPECT_NEAR(vt.back().dChainage, 9583.7156, 1e-9);
    boxes->shown.clear();
    EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("u.nyl", text("    1100.0")), 1));
    EXPECT_NE(Boxes().find("E_VT_CURVES_OVERLAP"), std::string::npos) << Boxes();
}

// Three touching curves printed to the millimetre: their tangents, from
// rounded grades, overlap by decimetres. Each curve stays on its own vertex,
// so the profile keeps the design's heights (worked out from the unrounded
// design) to within what the printing allows.
TEST_F(MavroProfile, TouchingCurvesStayOnTheirVertices) {
    const std::string text =
        "       0.000    492.051        0.0\r\n"
        "     202.659    482.666      274.0\r\n"
        "     261.371    480.651    33410.0\r\n"
        "     337.579    478.297      592.0\r\n"
        "     593.932    486.951        0.0\r\n";
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("v.nyl", text), 1)) << Boxes();
    const struct {
        double c, h;
    } design[] = {{150, 485.1043},     {203, 482.6571},     {230, 481.7373}, {261.371, 480.6997}, {300, 479.4626},
                  {337.579, 478.6058}, {359.329, 479.0308}, {450, 482.0920}, {593.932, 486.9514}};
    for (const auto& d : design) EXPECT_NEAR(Alg::GetHeightFromVt(vt, d.c), d.h, 0.002) << d.c;
    // Where two curves meet, the grades the rounding gave them differ a little.
    ChainCheck::ExpectProfileChained(vt, 1e-3, 5e-4);
    // The vertex the LandXML writer takes from each curve's grades lies by
    // its printed one: a curve keeps its own exit grade, not the start grade
    // of a curve after it.
    const double vertices[] = {202.659, 261.371, 337.579};
    std::size_t k = 0;
    for (std::size_t i = 1; i + 1 < vt.size(); ++i) {
        const TVtElement& el = vt[i];
        if (el.dLength >= 0.0) continue;
        ASSERT_LT(k, std::size(vertices));
        const double g2 = el.dGrade2 != 0.0 ? el.dGrade2 : vt[i + 1].dGrade;
        double dTanIn = 0.0, dTanOut = 0.0;
        GM::GetCircCurveTangents(dTanIn, dTanOut, el.dGrade, g2, el.dRadius);
        EXPECT_NEAR(el.dChainage + dTanIn, vertices[k++], 0.1) << "curve " << k;
    }
    EXPECT_EQ(k, std::size(vertices));
}

// Two curves 2 m apart, a long one of R 30000 and a short one of R 500, then a
// curve 810 m on: as written to LandXML, every curve's vertex stays where the
// file prints it, to its rounding, and so does the profile along the curve.
TEST_F(MavroProfile, CloseVerticesBeforeACurveLeaveItsVertexWhereItIsPrinted) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, std::string(KT_TEST_DATA_DIR) + "/mavro/close_vertices.nyl", 1)) << Boxes();
    const ProfileRebuild::TProfile written = ProfileRebuild::TProfile::Written(vt, dir / "out.xml");
    // Every curve is there; the last, far from the others, on its vertex.
    ASSERT_EQ(written.curves.size(), 3u);
    EXPECT_NEAR(written.curves[2].v.ch, 2971.907, 0.0005);
    EXPECT_NEAR(written.curves[2].v.h, 1612.250, 0.0005);
    // The grade line into it is the printed one, through the vertex before.
    EXPECT_NEAR(written.HeightAt(2500.0), 1608.687 + (2500.0 - 2161.9) * (1612.250 - 1608.687) / (2971.907 - 2161.9),
                0.0005);
    EXPECT_EQ(written.GoesBackAt(), -1);
    // Where the cut long curve meets the short one their heights differ by
    // the printing's rounding, no more.
    EXPECT_LE(ProfileRebuild::LargestDifference(written, vt, 0.5), 0.0005);
    // The short curve is kept whole on its vertex.
    EXPECT_NEAR(written.curves[1].v.ch, 2161.900, 0.0005);
    EXPECT_NEAR(written.curves[1].v.h, 1608.687, 0.0005);
}

// Rows printed without decimals are rows, however short the line: the
// profile starts at the first of them, not the next.
TEST_F(MavroProfile, RowsPrintedWithoutDecimalsAreRows) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("n.nyl", "1000 250 0\r\n1100 252 0\r\n2\r\n1200 251 0\r\n"), 1))
        << Boxes();
    ASSERT_EQ(vt.size(), 4u);
    EXPECT_EQ(vt[1].dChainage, 1000.0);
    EXPECT_EQ(vt[1].dHeight, 250.0);
    EXPECT_NEAR(vt[1].dGrade, 0.02, 1e-12);
    EXPECT_EQ(vt[3].dChainage, 1200.0);
    EXPECT_EQ(vt[3].dHeight, 251.0);
}

// A line of fewer than three words is ignored, a title before the points
// too; one of three words or more before them is some other file's caption.
TEST_F(MavroProfile, TitlesOfFewerThanThreeWordsAreIgnored) {
    const std::string rows = Row(0, 10, 0) + Row(100, 11, 900) + Row(250, 12.5, 0);
    TVtElements want;
    ASSERT_TRUE(Entry::ImportVtAligment(want, Write("a.nyl", rows), 1));
    for (const std::string& sTitle : {"TRACK1\r\n", "Track 1\r\n", "   NYL\r\n\r\nprofile\r\n"}) {
        TVtElements vt;
        ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("t.nyl", sTitle + rows), 1)) << sTitle << Boxes();
        ASSERT_EQ(vt.size(), want.size());
        for (std::size_t i = 1; i < vt.size(); ++i) EXPECT_EQ(vt[i].dChainage, want[i].dChainage);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(MavroProfile, EmptyAndInvalidFiles) {
    TVtElements vt;
    EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("e.nyl", ""), 1));
    EXPECT_EQ(Boxes(), "");
    EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("f.nyl", "chainage height radius\r\n"), 1));
    EXPECT_NE(Boxes().find("E_NOVALIDFILE"), std::string::npos) << Boxes();
}

// A point dropped at either end would leave no gap to be seen.
TEST_F(MavroProfile, APointWithAWordThatDoesNotReadOrShortOfOneRefusesTheFile) {
    const struct {
        std::string text;
        const char* box;
    } cases[] = {
        // A point that lost a value; a short page footer ("2 5") is no point.
        {"     0.000   250.000\r\n" + Row(100, 12, 0) + Row(200, 11, 0), "E_NOVALIDFILE"},
        {Row(0, 10, 0) + "   100.000     8000.0\r\n2 5\r\n" + Row(200, 11, 0),
         "Line 2 is not a valid NYL row: it holds 2 values, three needed"},
        {Row(0, 10, 0) + Row(100, 12, 0) + "   200.000    11.0000\r\n", "Line 3 is not a valid NYL row"},
        {"     0.000  height         0.0\r\n" + Row(100, 12, 0) + Row(200, 11, 0), "E_NOVALIDFILE"},
        {Row(0, 10, 0) + Row(100, 12, 0) + "   200.000    11.0000    r\r\n",
         "g.nyl line 3: the radius 'r' is not a number"},
        // A number reads whole: a height with its thousands grouped is not 1.
        {Row(0, 10, 0) + "   100.000  1,012.000     0.0\r\n" + Row(200, 11, 0),
         "g.nyl line 2: the height '1,012.000' is not a number"},
        {Row(0, 10, 0) + "   100.000   12.000    8,000.0\r\n" + Row(200, 11, 0),
         "g.nyl line 2: the radius '8,000.0' is not a number"},
        // A spoilt chainage, short line or not, is a row.
        {Row(0, 10, 0) + "******* 12 0\r\n" + Row(200, 11, 0), "g.nyl line 2: the chainage '*******' is not a number"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("g.nyl", c.text), 1)) << c.text;
        ASSERT_EQ(boxes->shown.size(), 1u) << c.text;
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
    }
}

}  // namespace
