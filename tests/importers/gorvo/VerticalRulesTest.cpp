#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "GorvoTestEnv.h"
#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentCheck.h"
#include "framework/alignment/ImportCheck.h"
#include "framework/core/ErrRecord.h"
#include "importers/gorvo/Entry.h"
#include "tests/support/PrintedDesign.h"

namespace {

namespace Entry = Gorvo::Entry;

// Independent vertical-curve math of the tests.
namespace Ref {

// Parabola from its start: height and grade at distance d (R signed, + sag).
double ParabolaHeight(double h, double g, double R, double d) { return h + g * d + d * d / (2.0 * R); }

// Circle of signed radius R (+ sag) tangent to grade g at (x0, h0): centre.
void CircleCentre(double x0, double h0, double g, double R, double& xc, double& yc) {
    const double n = std::sqrt(1.0 + g * g);
    xc = x0 - R * g / n;  // the normal towards the centre, above for a sag
    yc = h0 + R / n;
}

// Slope of that circle at abscissa x (on the arc's lower or upper half as R says).
double CircleSlope(double xc, double R, double x) {
    const double dx = x - xc;
    const double dy = (R > 0 ? -1.0 : 1.0) * std::sqrt(R * R - dx * dx);  // point minus centre
    return -dx / dy;
}

}  // namespace Ref

using VerticalRules = GorvoTest;

class VtReader : public GorvoTest {
protected:
    // Reads the vertical rows ("type,chainage,height,radius") with a filter index.
    TVtElements Read(const std::vector<std::string>& rows, int16_t nFilterIndex, bool bExpect = true) {
        TVtElements vt;
        EXPECT_EQ(Entry::ImportVtAligment(vt, Gdx({}, rows), nFilterIndex), bExpect) << Boxes();
        return vt;
    }
};

using Rule1 = VtReader;

TEST_F(Rule1, GradeRowsRunToTheNextRow) {
    const TVtElements vt = Read({"0,0,100,0", "0,100,102,0", "0,250,99,0"}, 1);
    ASSERT_EQ(vt.size(), 4u);
    const double lengths[] = {100, 150, 0};
    const double grades[] = {0.02, -0.02, 0};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(vt[i].dLength, lengths[i - 1]) << i;
        EXPECT_NEAR(vt[i].dGrade, grades[i - 1], 1e-15) << i;
        EXPECT_EQ(vt[i].dRadius, 0.0);
    }
}

TEST_F(Rule1, ParabolasGoOnFromTheEndGradeBeforeThem) {
    // Grade 0.01, then two parabolas (file radii -5000 and 4000: stored 5000 and -4000).
    const TVtElements vt = Read({"0,0,100,0", "2,100,101,-5000", "2,200,103,4000", "0,300,104.75,0"}, 1);
    ASSERT_EQ(vt.size(), 5u);
    EXPECT_DOUBLE_EQ(vt[2].dRadius, 5000.0);
    EXPECT_DOUBLE_EQ(vt[2].dLength, 100.0);
    EXPECT_DOUBLE_EQ(vt[2].dGrade, 0.01);
    const double g3 = 0.01 + 100.0 / 5000.0;  // the first parabola's end grade
    EXPECT_DOUBLE_EQ(vt[3].dGrade, g3);
    EXPECT_DOUBLE_EQ(vt[3].dRadius, -4000.0);
    // Each parabola ends on the next row: 101 + 0.01*100 + 100^2/10000 = 103.
    EXPECT_NEAR(Ref::ParabolaHeight(vt[2].dHeight, vt[2].dGrade, vt[2].dRadius, 100), 103.0, 1e-12);
    EXPECT_NEAR(Alg::GetHeightOnVtElement(vt[3], 100), Ref::ParabolaHeight(103, g3, -4000, 100), 1e-9);
    EXPECT_NEAR(Ref::ParabolaHeight(103, g3, -4000, 100), 104.75, 1e-12);
}

TEST_F(Rule1, CircularRowsAfterAGradeOrACurve) {
    // Grade 0.02 into a circular row of file radius -2000 (a sag, stored +2000),
    // then a circular crest right after it.
    const TVtElements vt = Read({"0,0,100,0", "1,100,102,-2000", "1,160,104.1,3000", "0,220,105,0", "0,300,106,0"}, 1);
    ASSERT_EQ(vt.size(), 6u);
    EXPECT_DOUBLE_EQ(vt[2].dLength, -60.0);
    EXPECT_DOUBLE_EQ(vt[2].dGrade, 0.02);  // after a grade row: that grade
    // After a curve: the start tangent of its own arc, the arc bending as its
    // radius says: the circle through both rows.
    const TVtElement& c = vt[3];
    EXPECT_DOUBLE_EQ(c.dLength, -60.0);
    EXPECT_DOUBLE_EQ(c.dRadius, -3000.0);
    double xc = 0, yc = 0;
    Ref::CircleCentre(160, 104.1, c.dGrade, c.dRadius, xc, yc);
    EXPECT_NEAR(std::hypot(220 - xc, 105 - yc), 3000.0, 1e-6);
    EXPECT_GT(c.dGrade, (105 - 104.1) / 60.0);  // a crest leaves above its chord
    EXPECT_NEAR(Alg::GetHeightOnVtElement(c, c.dLength), 105.0, 1e-6);
}

TEST_F(Rule1, AParabolaAfterACircularRowTakesTheArcsEndTangent) {
    const TVtElements vt = Read({"0,0,100,0", "1,100,101,-2000", "2,160,102.5,-5000", "0,260,106,0"}, 1);
    ASSERT_EQ(vt.size(), 5u);
    const TVtElement& arc = vt[2];
    double xc = 0, yc = 0;
    Ref::CircleCentre(100, 101, arc.dGrade, arc.dRadius, xc, yc);
    EXPECT_NEAR(vt[3].dGrade, Ref::CircleSlope(xc, arc.dRadius, 160), 1e-9);
    EXPECT_GT(vt[3].dGrade, 0.01 + 0.029);  // a sag of 60 over 2000 turns the grade up by about 0.03
}

TEST_F(Rule1, FilterIndexesOtherThanTwoReadAsRuleOne) {
    const std::vector<std::string> rows = {"0,0,100,0", "1,100,102,-2000", "0,160,103.3,0"};
    const TVtElements one = Read(rows, 1);
    for (int16_t f : {0, 3, -1, 9}) {
        const TVtElements vt = Read(rows, f);
        ASSERT_EQ(vt.size(), one.size()) << f;
        for (std::size_t i = 1; i < vt.size(); ++i) {
            EXPECT_EQ(vt[i].dLength, one[i].dLength);
            EXPECT_EQ(vt[i].dGrade, one[i].dGrade);
        }
    }
}

TEST_F(Rule1, RowsRunningBackAreRefused) {
    Read({"0,0,100,0", "0,100,101,0", "0,90,102,0"}, 1, false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_NE(boxes->shown[0].sText.find("100.000 > 90.000"), std::string::npos) << Boxes();
}

TEST_F(Rule1, TheLastCircularRowAfterACurveHasNoRowToAimAt) {
    Read({"0,0,100,0", "2,100,101,-5000", "1,200,102,-2000"}, 1, false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_NE(boxes->shown[0].sText.find("Unhandler Error in ImportVtAligment"), std::string::npos) << Boxes();
}

using Rule2 = VtReader;

// A grade line at 0, then a parabola (stored radius 1000) over 100 whose
// rule-1 end height is 105; the next row stands gap above that.
std::vector<std::string> ParabolaRows(const std::string& sNextHeight) {
    return {"0,0.000,100.000,0", "2,100.000,100.000,-1000", "0,200.000," + sNextHeight + ",0", "0,300.000,115.000,0"};
}

// The parabola ends at 105.000; the rows' rounding (half a millimetre on
// each height and station, the integer radius) allows it about 7 mm.
TEST_F(Rule2, SwitchesToTheVertexRuleOnlyWhenACurveMissesItsNextRowBeyondTheRowsRounding) {
    struct Case {
        const char* next;
        bool bSwitch;
    } cases[] = {{"105.000", false}, {"105.005", false}, {"104.995", false},
                 {"105.020", true},  {"104.980", true},  {"107.000", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        const TVtElements vt = Read(ParabolaRows(c.next), 2);
        const TVtElements one = Read(ParabolaRows(c.next), 1);
        if (!c.bSwitch) {
            ASSERT_EQ(vt.size(), one.size());
            for (std::size_t i = 1; i < vt.size(); ++i) EXPECT_EQ(vt[i].dGrade, one[i].dGrade);
        } else {
            // Vertex form turned into elements: the curve is centred on its vertex.
            ASSERT_GE(vt.size(), 4u);
            EXPECT_EQ(vt[1].dRadius, 0.0);
            EXPECT_LT(vt[2].dChainage, 100.0);
            EXPECT_NEAR(vt[2].dChainage + vt[2].dLength / 2.0, 100.0, 1e-9);
        }
    }
}

// Vertex rows of a 4 m curve touching a 0.9 m one: read as element starts
// each circle runs through its two rows, so every height joins, but the
// grade breaks at the second row by far more than 3 decimals allow. They
// are vertices: both curves lie about their rows, and the profile runs on
// without a break.
TEST_F(Rule2, AGradeThatBreaksAtARowBeyondItsRoundingIsNoElementStart) {
    const std::vector<std::string> rows = {"0;60500.000;136.000;0", "1;60651.998;140.180;-10000",
                                           "1;60654.435;140.248;8000", "0;60774.874;143.595;0"};
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Gdx({}, rows, "SEPARATOR \";\""), 2)) << Boxes();
    EXPECT_EQ(ImportCheck::ProfileGoingBack(vt), "");
    std::vector<double> starts;
    for (std::size_t i = 1; i < vt.size(); ++i)
        if (vt[i].dRadius != 0.0) starts.push_back(vt[i].dChainage);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_LT(starts[0], 60651.0);
    EXPECT_LT(starts[1], 60654.435);
    EXPECT_GT(starts[1], 60651.998);
    CAligmentCheck::InitAligmentCheck();
    CAligmentCheck::AddCheckGroup("P", ctVertical);
    EXPECT_EQ(CAligmentCheck::CheckAligmentVt(vt, 0.002), 0);
}

TEST_F(Rule2, RowsWithoutCurvesStayAsRuleOneGivesThem) {
    const std::vector<std::string> rows = {"0,0,100,0", "0,100,102,0", "0,250,99,0"};
    const TVtElements one = Read(rows, 1);
    const TVtElements two = Read(rows, 2);
    ASSERT_EQ(two.size(), one.size());
    for (std::size_t i = 1; i < two.size(); ++i) EXPECT_EQ(two[i].dLength, one[i].dLength);
}

// Vertex rows that the element-start reading joins up, but into a circle of
// radius 5000 from station 2027 to 5708 (42 degrees, the profile 350 m off
// at 3885): the vertex reading is the file's.
TEST_F(Rule2, ReadingsThatBuildACurveNoProfileHasAreNotTaken) {
    const std::vector<std::string> rows = {"0;1800.000;830.825;0", "1;1900.150962676;830.898535099;-15000",
                                           "1;1907.204586961;830.906528019;20000",
                                           "1;2027.289841880;830.996558615;5000", "0;5708.525556096;662.491022910;0"};
    const std::string path = Gdx({}, rows, "SEPARATOR \";\"");
    TVtElements one;
    ASSERT_TRUE(Entry::ImportVtAligment(one, path, 1));
    EXPECT_NE(Entry::NoProfile(one).find("turns through 4"), std::string::npos) << Entry::NoProfile(one);
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, path, 2)) << Boxes();
    EXPECT_EQ(Entry::NoProfile(vt), "");
    EXPECT_EQ(ImportCheck::ProfileGoingBack(vt), "");
    // The last curve lies about its vertex, within its tangents; past it the
    // profile is the last grade line.
    const double g = (662.491022910 - 830.996558615) / (5708.525556096 - 2027.289841880);
    bool bCurve = false;
    for (std::size_t i = 1; i < vt.size(); ++i) {
        const TVtElement& e = vt[i];
        if (std::fabs(std::fabs(e.dRadius) - 5000.0) < 1e-6) {
            bCurve = true;
            EXPECT_LT(e.dChainage, 2027.29);
            EXPECT_NEAR(std::fabs(e.dLength), 5000.0 * std::fabs(g - 0.00075), 1.0);
        }
        if (e.dChainage <= 3885.0 && e.dChainage + std::fabs(e.dLength) >= 3885.0) {
            EXPECT_NEAR(Alg::GetHeightOnVtElement(e, 3885.0 - e.dChainage),
                        830.996558615 + g * (3885.0 - 2027.289841880), 1e-6);
        }
    }
    EXPECT_TRUE(bCurve);
}

TEST_F(Rule2, RowsThatMakeNoProfileEitherWayAreRefusedWithBothReasons) {
    // As element starts: a circle of 5000 from 100 to 4000; as vertices: a
    // radius on the first vertex.
    Read({"1,0,100,-5000", "1,100,101,-5000", "0,4000,101,0"}, 2, false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_NE(boxes->shown[0].sText.find("read as element starts, the curve at station 100.000 turns through 45.9 "
                                         "degrees; read as vertices, Unknown vertical element"),
              std::string::npos)
        << Boxes();
}

using VertexRule = VtReader;

// Touching circles of radius 20000 whose vertices print their heights
// rounded: their tangents overlap by what that rounding makes of them
// (5 cm at 3 decimals, decimetres at 2), and they meet.
TEST_F(VertexRule, TouchingCurvesMeetWithinTheRoundingOfTheirOwnRows) {
    const double R = 20000.0;
    const double c[] = {31000.0, 31530.234, 32120.812, 32700.0};
    double h[] = {270.5, 273.21951, 260.22449, 0.0};
    // The last height makes the two curves touch: the tangents out of
    // vertex 1 and into vertex 2 fill the run between them.
    const double a01 = std::atan((h[1] - h[0]) / (c[1] - c[0]));
    const double a12 = std::atan((h[2] - h[1]) / (c[2] - c[1]));
    const double t1 = R * std::tan(std::fabs(a01 - a12) / 2.0);
    const double t2 = (c[2] - c[1]) / std::cos(a12) - t1;
    const double a23 = a12 + 2.0 * std::atan(t2 / R);
    h[3] = h[2] + std::tan(a23) * (c[3] - c[2]);
    const double dTouch = c[1] + t1 * std::cos(a12);
    for (int n : {2, 3, 4}) {
        SCOPED_TRACE(n);
        using PrintedDesign::Fixed;
        const std::vector<std::string> rows = {"0;" + Fixed(c[0], n) + ";" + Fixed(h[0], n) + ";0",
                                               "1;" + Fixed(c[1], n) + ";" + Fixed(h[1], n) + ";" + Fixed(-R, n),
                                               "1;" + Fixed(c[2], n) + ";" + Fixed(h[2], n) + ";" + Fixed(R, n),
                                               "0;" + Fixed(c[3], n) + ";" + Fixed(h[3], n) + ";0"};
        boxes->shown.clear();
        TVtElements vt;
        ASSERT_TRUE(Entry::ImportVtAligment(vt, Gdx({}, rows, "SEPARATOR \";\""), 2)) << Boxes();
        EXPECT_EQ(ImportCheck::ProfileGoingBack(vt), "");
        // The circles meet, or a grade line fills what the rounding left
        // between them.
        std::vector<std::size_t> circles;
        for (std::size_t i = 1; i < vt.size(); ++i)
            if (vt[i].dLength < 0.0) circles.push_back(i);
        ASSERT_EQ(circles.size(), 2u);
        const TVtElement &a = vt[circles[0]], &b = vt[circles[1]];
        EXPECT_NEAR(std::fabs(a.dRadius), R, 1e-6);
        const double dGap = b.dChainage - (a.dChainage + std::fabs(a.dLength));
        EXPECT_GE(dGap, -1e-9);
        EXPECT_LT(dGap, n == 2 ? 0.5 : 0.05);
        EXPECT_NEAR(b.dChainage, dTouch, n == 2 ? 0.5 : 0.05);
    }
    // Beyond that rounding the curves overlap: refused, naming where.
    const std::vector<std::string> rows = {"0;31000.000;270.500;0", "1;31530.234;273.220;-20000.000",
                                           "1;32120.812;260.224;20000.000", "0;32700.000;275.000;0"};
    TVtElements vt;
    EXPECT_FALSE(Entry::ImportVtAligment(vt, Gdx({}, rows, "SEPARATOR \";\""), 2));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_NE(boxes->shown[0].sText.find("the curves near station"), std::string::npos) << Boxes();
    EXPECT_NE(boxes->shown[0].sText.find("more than the rounding of their rows allows"), std::string::npos) << Boxes();
}

TEST_F(VertexRule, AParabolicVertexGetsTheLengthOfItsGradeChange) {
    // Grades 0.01 in and -0.02 out, file radius 5000 (a crest, stored -5000): length 150.
    const TVtElements vt = Read({"0,0,100,0", "2,500,105,5000", "0,1000,95,0"}, 2);
    ASSERT_EQ(vt.size(), 5u);  // grade line, parabola, grade line, end point
    const TVtElement& p = vt[2];
    EXPECT_DOUBLE_EQ(p.dRadius, -5000.0);
    EXPECT_NEAR(p.dLength, 150.0, 1e-9);
    EXPECT_NEAR(p.dChainage, 425.0, 1e-9);
    EXPECT_NEAR(p.dGrade, 0.01, 1e-12);
    // The parabola leaves with the outgoing grade and lands on the grade line.
    EXPECT_NEAR(p.dGrade + p.dLength / p.dRadius, -0.02, 1e-12);
    EXPECT_NEAR(Ref::ParabolaHeight(p.dHeight, p.dGrade, p.dRadius, 150), 105 - 0.02 * 75, 1e-9);
    EXPECT_NEAR(vt[3].dChainage, 575.0, 1e-9);
    EXPECT_NEAR(vt[3].dLength, 425.0, 1e-9);
    EXPECT_EQ(vt[1].dLength, 425.0);
    EXPECT_EQ(vt[4].dChainage, 1000.0);
}

TEST_F(VertexRule, ACircularVertexIsTangentToBothGrades) {
    // Grades -0.01 in and 0.03 out, radius 3000.
    const TVtElements vt = Read({"0,0,100,0", "1,300,97,-3000", "0,600,106,0"}, 2);
    ASSERT_EQ(vt.size(), 5u);
    const TVtElement& c = vt[2];
    EXPECT_GT(c.dRadius, 0.0);  // a sag
    EXPECT_LT(c.dLength, 0.0);
    EXPECT_NEAR(c.dGrade, -0.01, 1e-12);
    double xc = 0, yc = 0;
    Ref::CircleCentre(c.dChainage, c.dHeight, c.dGrade, 3000, xc, yc);
    const double xEnd = c.dChainage - c.dLength;
    EXPECT_NEAR(Ref::CircleSlope(xc, 3000, xEnd), 0.03, 1e-9);
    EXPECT_NEAR(xEnd, vt[3].dChainage, 1e-6);
    // The start lies on the incoming grade line.
    EXPECT_NEAR(c.dHeight, 100 - 0.01 * c.dChainage, 1e-9);
}

TEST_F(VertexRule, ARadiusOnTheLastVertexIsDroppedWithALogLine) {
    const TVtElements vt = Read({"0,0,100,0", "2,500,105,5000", "2,1000,95,3000"}, 2);
    ASSERT_GE(vt.size(), 4u);
    EXPECT_EQ(vt.back().dRadius, 0.0);
    EXPECT_EQ(vt.back().dChainage, 1000.0);
    EXPECT_NE(Log().find("3000.000 on the last vertex"), std::string::npos) << Log();
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(VertexRule, ARadiusOnTheFirstVertexIsAnUnknownElement) {
    TVtElements vt(1);
    for (auto [ch, h, r] : {std::tuple{0.0, 100.0, -4000.0}, {500.0, 105.0, 0.0}, {900.0, 100.0, 0.0}}) {
        TVtElement el;
        el.dChainage = ch;
        el.dHeight = h;
        el.dRadius = r;
        vt.push_back(el);
    }
    try {
        Entry::CompleteVtElementsV10(vt);
        FAIL() << "no error";
    } catch (const ErrRecord& e) {
        EXPECT_EQ(e.lNumber, 9999);
        EXPECT_EQ(e.sDescription, "Unknown vertical element");
    }
}

}  // namespace
