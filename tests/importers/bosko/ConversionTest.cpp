/*
 * Feeds strings built in memory to Entry::ChangeGenio2StringLines and compares the plan elements
 * and profile vertices that it adds to a TStringLines set with values worked out by hand or by
 * RefCurve. The strings have 2, 3, 6 or 12 values a point: the shorter ones become polylines,
 * while those of 12 are read through their point codes. Negative coordinates can also mark gaps,
 * which split one string into linked pieces. The set must have its slot 0 before a conversion,
 * because stringlines, elements and vertices are all counted from 1. Failures show up as return
 * codes, as message boxes caught by the fixture, or as a raised ErrRecord.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoskoTestEnv.h"
#include "framework/core/ErrRecord.h"
#include "importers/bosko/Entry.h"
#include "tests/support/RefCurve.h"

namespace {

using namespace Bosko;
using BoskoTestData::MakeLine;
using BoskoTestData::MakeTextLine;

// Slot 0 has to exist but holds no stringline, so the first one converted lands in Lines[1] and
// Lines.size() is the count plus one.
TStringLines EmptySet() {
    TStringLines set;
    set.Lines.resize(1);
    return set;
}

// Expected start and length of one plan element. Radius, A and azimuth are not part of it, so
// tests that care about them check them separately.
struct TExpectHz {
    double dStation, dX, dY, dLength;
};

// Expected entry i is compared with Hz[i + 1], since Hz[0] is unused. The size check must come
// first: it keeps the loop inside the vector. A failed ASSERT leaves only this helper, and the
// calling test runs on.
void ExpectPlan(const TStringLine& s, const std::vector<TExpectHz>& expected) {
    ASSERT_EQ(s.Hz.size(), expected.size() + 1) << s.sName;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const THzElement& e = s.Hz[i + 1];
        EXPECT_EQ(e.nNumber, static_cast<int32_t>(i + 1));
        EXPECT_NEAR(e.dStartChainage, expected[i].dStation, 1e-9) << "element " << i + 1;
        EXPECT_NEAR(e.dStartX, expected[i].dX, 1e-9) << "element " << i + 1;
        EXPECT_NEAR(e.dStartY, expected[i].dY, 1e-9) << "element " << i + 1;
        EXPECT_NEAR(e.dLength, expected[i].dLength, 1e-9) << "element " << i + 1;
    }
}

// Expected values of one profile vertex. dLength is the distance in plan to the next vertex, and 0
// on the last one.
struct TExpectVt {
    double dChainage, dHeight, dLength;
};

// Works like ExpectPlan, with Vt[0] unused. Grades and curve radii are not compared here.
void ExpectProfile(const TStringLine& s, const std::vector<TExpectVt>& expected) {
    ASSERT_EQ(s.Vt.size(), expected.size() + 1) << s.sName;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TVtElement& e = s.Vt[i + 1];
        EXPECT_NEAR(e.dChainage, expected[i].dChainage, 1e-9) << "vertex " << i + 1;
        EXPECT_NEAR(e.dHeight, expected[i].dHeight, 1e-9) << "vertex " << i + 1;
        EXPECT_NEAR(e.dLength, expected[i].dLength, 1e-9) << "vertex " << i + 1;
    }
}

// ---- polylines and 6-dimension strings ---------------------------------------------

using StringConversion = BoskoTest;

// The lengths come from 3-4-5 and straight steps: (10,10) to (13,14) is 5 and on to (13,20) is 6,
// so the chainages run 0, 5, 11. Three points give two plan elements but three vertices.
TEST_F(StringConversion, PointsBecomeAPolylineWithItsProfile) {
    TStringLines set = EmptySet();
    TGenioLine line = MakeLine("M001", 3, {{10, 10, 10}, {13, 14, 11}, {13, 20, 12}});
    ASSERT_EQ(Entry::ChangeGenio2StringLines(set, line, 0.0), 0);
    ASSERT_EQ(set.nCount, 1);
    const TStringLine& s = set.Lines[1];
    EXPECT_EQ(s.sName, "M001");
    EXPECT_EQ(s.nState, 0);
    EXPECT_EQ(s.nNextPiece, 0);
    EXPECT_FALSE(s.bGeometry);
    ExpectPlan(s, {{0, 10, 10, 5}, {5, 13, 14, 6}});
    // Azimuths count from the Y axis towards X, hence atan2(dx, dy) with dx = 3 and dy = 4. The
    // second segment runs straight along Y and gives 0.
    EXPECT_NEAR(s.Hz[1].dStartAzimuth, std::atan2(3.0, 4.0), 1e-12);
    EXPECT_NEAR(s.Hz[2].dStartAzimuth, 0.0, 1e-12);
    ExpectProfile(s, {{0, 10, 5}, {5, 11, 6}, {11, 12, 0}});
    EXPECT_DOUBLE_EQ(s.dStartChainage, 0);
    EXPECT_DOUBLE_EQ(s.dEndChainage, 11);

    // Two dimensions: the plan alone.
    TGenioLine flat = MakeLine("M002", 2, {{10, 10}, {13, 14}, {13, 20}});
    ASSERT_EQ(Entry::ChangeGenio2StringLines(set, flat, 0.0), 0);
    ExpectPlan(set.Lines[2], {{0, 10, 10, 5}, {5, 13, 14, 6}});
    // A size of 1 means that only the unused slot 0 is there, so the profile is empty.
    EXPECT_EQ(set.Lines[2].Vt.size(), 1u);

    // Offsets move X and Y, not the heights.
    TGenioLine moved = MakeLine("M003", 3, {{10, 10, 10}, {13, 14, 11}});
    moved.dXOffset = 1000;
    moved.dYOffset = -2000;
    ASSERT_EQ(Entry::ChangeGenio2StringLines(set, moved, 0.0), 0);
    ExpectPlan(set.Lines[3], {{0, 1010, -1990, 5}});
    ExpectProfile(set.Lines[3], {{0, 10, 5}, {5, 11, 0}});

    // Fewer than two points: nothing, and no report.
    TGenioLine one = MakeLine("M004", 3, {{10, 10, 10}});
    // The return value 1 stands for a string that was passed over silently, unlike -1, which goes
    // with a failure. The count stays at the three stringlines added above.
    EXPECT_EQ(Entry::ChangeGenio2StringLines(set, one, 0.0), 1);
    EXPECT_EQ(set.nCount, 3);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// The fourth value of each point is its chainage. Lengths still come from the coordinates: the
// last step is 60 long although its chainages differ by 60.5. Unlike a plain polyline, the string
// also gets a plan element of length 0 at its last point.
TEST_F(StringConversion, SixDimensionStringsCarryTheirOwnChainagesAndAClosingElement) {
    TStringLines set = EmptySet();
    TGenioLine line =
        MakeLine("R001", 6, {{0, 0, 10, 1000, 0, 0}, {30, 40, 11, 1050, 0, 0}, {30, 100, 12, 1110.5, 0, 0}});
    ASSERT_EQ(Entry::ChangeGenio2StringLines(set, line, 0.0), 0);
    const TStringLine& s = set.Lines[1];
    EXPECT_TRUE(s.bGeometry);
    ExpectPlan(s, {{1000, 0, 0, 50}, {1050, 30, 40, 60}, {1110.5, 30, 100, 0}});
    ExpectProfile(s, {{1000, 10, 50}, {1050, 11, 60}, {1110.5, 12, 0}});
    EXPECT_DOUBLE_EQ(s.dStartChainage, 1000);
    EXPECT_DOUBLE_EQ(s.dEndChainage, 1110.5);
}

// -999 is the null height. The first two points add no vertex, so the profile starts at chainage
// 20, not 0. Once it has started, a null height is kept as a vertex, as at chainage 30.
TEST_F(StringConversion, NullHeightsBeforeTheFirstVertexAddNoneLaterOnesStay) {
    TStringLines set = EmptySet();
    TGenioLine line = MakeLine("M001", 3, {{0, 0, -999}, {0, 10, -999}, {0, 20, 5}, {0, 30, -999}, {0, 40, 7}});
    ASSERT_EQ(Entry::ChangeGenio2StringLines(set, line, 0.0), 0);
    ExpectProfile(set.Lines[1], {{20, 5, 10}, {30, -999, 10}, {40, 7, 0}});
}

// ---- gap marks ------------------------------------------------------------------------

using GapMarks = BoskoTest;

// The signs only mark the gap and are dropped from the coordinates: -100 becomes 100 and -40
// becomes 40. The gap has no element of its own, but its length still counts in the chainage of
// the second piece.
TEST_F(GapMarks, AGapSplitsTheStringIntoLinkedPiecesThatCarryTheChainageOn) {
    TStringLines set = EmptySet();
    // Another stringline goes in first so that the head gets index 2. This shows that nState of a
    // later piece holds the head's index in the set and not a piece number.
    TGenioLine before = MakeLine("OTHER", 2, {{0, 0}, {1, 1}});
    ASSERT_EQ(Entry::ChangeGenio2StringLines(set, before, 0.0), 0);
    // p2 has a negative X, p3 a negative Y: a gap between them.
    TGenioLine line =
        MakeLine("M001", 3, {{0, 0, 1}, {50, 0, 2}, {-100, 0, 3}, {150, -40, 4}, {200, 40, 5}, {250, 40, 6}});
    ASSERT_EQ(Entry::ChangeGenio2StringLines(set, line, 0.0), 0);
    ASSERT_EQ(set.nCount, 3);
    const TStringLine& head = set.Lines[2];
    const TStringLine& tail = set.Lines[3];
    EXPECT_EQ(head.nState, -1);
    EXPECT_EQ(head.nNextPiece, 3);
    EXPECT_EQ(tail.nState, 2);
    EXPECT_EQ(tail.nNextPiece, -1);
    EXPECT_EQ(tail.sName, "M001");
    ExpectPlan(head, {{0, 0, 0, 50}, {50, 50, 0, 50}});
    ExpectProfile(head, {{0, 1, 50}, {50, 2, 50}, {100, 3, 0}});
    // Measured between the points with their signs dropped, (100,0) and (150,40): about 64.03, so
    // the tail starts at about 164.03.
    const double dGap = std::hypot(150.0 - 100.0, 40.0);
    ExpectPlan(tail, {{100 + dGap, 150, 40, std::hypot(50.0, 0.0)}, {150 + dGap, 200, 40, 50}});
    ExpectProfile(tail, {{100 + dGap, 4, 50}, {150 + dGap, 5, 50}, {200 + dGap, 6, 0}});
    EXPECT_DOUBLE_EQ(tail.dStartChainage, 100 + dGap);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// Both later pieces name the head, 1, in nState, while nNextPiece runs from piece to piece, 2,
// then 3, then -1 at the end. The middle piece starts at 10 + hypot(10, 5), about 21.18.
TEST_F(GapMarks, TwoGapsGiveThreePiecesChainedToTheHead) {
    TStringLines set = EmptySet();
    TGenioLine line = MakeLine("M001", 2, {{0, 0}, {-10, 0}, {20, -5}, {-30, 5}, {40, -10}, {50, 10}});
    ASSERT_EQ(Entry::ChangeGenio2StringLines(set, line, 0.0), 0);
    ASSERT_EQ(set.nCount, 3);
    EXPECT_EQ(set.Lines[1].nState, -1);
    EXPECT_EQ(set.Lines[1].nNextPiece, 2);
    EXPECT_EQ(set.Lines[2].nState, 1);
    EXPECT_EQ(set.Lines[2].nNextPiece, 3);
    EXPECT_EQ(set.Lines[3].nState, 1);
    EXPECT_EQ(set.Lines[3].nNextPiece, -1);
    ExpectPlan(set.Lines[2], {{10 + std::hypot(10.0, 5.0), 20, 5, std::hypot(10.0, 0.0)}});
}

// A gap needs a negative X on one point and a negative Y on the next. The first two cases lose
// their signs without a split; in the third the -10 stays a real coordinate, so the segment from
// (0,0) to (-10,0) is 10 long.
TEST_F(GapMarks, NegativeCoordinatesThatMarkNoGap) {
    struct Case {
        const char* name;
        std::vector<std::vector<double>> points;
        std::vector<TExpectHz> plan;
    } cases[] = {
        {"negative X and Y on one point: both signs dropped",
         {{0, 0}, {-5, -7}, {10, 10}},
         {{0, 0, 0, std::hypot(5.0, 7.0)}, {std::hypot(5.0, 7.0), 5, 7, std::hypot(5.0, 3.0)}}},
        {"a negative X on the last point: dropped", {{0, 0}, {10, 0}, {-30, 0}}, {{0, 0, 0, 10}, {10, 10, 0, 20}}},
        {"a negative X not followed by a negative Y: a coordinate",
         {{0, 0}, {-10, 0}, {-10, 10}, {0, 20}},
         {{0, 0, 0, 10}, {10, -10, 0, 10}, {20, -10, 10, std::hypot(10.0, 10.0)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringLines set = EmptySet();
        TGenioLine line = MakeLine("M001", 2, c.points);
        ASSERT_EQ(Entry::ChangeGenio2StringLines(set, line, 0.0), 0);
        ASSERT_EQ(set.nCount, 1);
        EXPECT_EQ(set.Lines[1].nState, 0);
        ExpectPlan(set.Lines[1], c.plan);
    }
}

// The gap lies between the third and the fourth point, and a single point cannot form a piece. The
// first piece must then look like an undivided string, with nState and nNextPiece both 0 and no
// link to a piece that was never added.
TEST_F(GapMarks, AGapThatLeavesOnlyTheLastPointDropsIt) {
    TStringLines set = EmptySet();
    TGenioLine line = MakeLine("M001", 3, {{0, 0, 1}, {10, 0, 2}, {-20, 0, 3}, {30, -5, 4}});
    ASSERT_EQ(Entry::ChangeGenio2StringLines(set, line, 0.0), 0);
    ASSERT_EQ(set.nCount, 1);
    EXPECT_EQ(set.Lines[1].nState, 0);
    EXPECT_EQ(set.Lines[1].nNextPiece, 0);
    ExpectPlan(set.Lines[1], {{0, 0, 0, 10}, {10, 10, 0, 10}});
    ExpectProfile(set.Lines[1], {{0, 1, 10}, {10, 2, 10}, {20, 3, 0}});
}

// The last argument, false, turns the gap marks off. With them on, -20 followed by -5 would be a
// gap; here it is a plain segment of hypot(50, 5).
TEST_F(GapMarks, SwitchedOffNegativeCoordinatesStayAsTheyAre) {
    TStringLines set = EmptySet();
    TGenioLine line = MakeLine("B001", 3, {{0, 0, 1}, {-10, -5, 2}, {-20, 0, 3}, {30, -5, 4}});
    ASSERT_EQ(Entry::ChangeGenio2StringLines(set, line, 1.0, false), 0);
    ASSERT_EQ(set.nCount, 1);
    EXPECT_EQ(set.Lines[1].nState, 0);
    ExpectPlan(set.Lines[1], {{0, 0, 0, std::hypot(10.0, 5.0)},
                              {std::hypot(10.0, 5.0), -10, -5, std::hypot(10.0, 5.0)},
                              {2 * std::hypot(10.0, 5.0), -20, 0, std::hypot(50.0, 5.0)}});
}

// ---- 12-dimension strings -----------------------------------------------------------------

// One point of a 12-dimension string: X, Y, height, chainage, bearing,
// radius, grade, -, horizontal code, vertical code, -, -.
std::vector<std::string> G(double x, double y, double h, double ch, double bearing, double radius, double grade,
                           const char* hc, const char* vc = "") {
    // Nine decimals keep the rounding of a field within 5e-10, below the tightest tolerance of
    // 1e-9 that the tests put on values read from these texts.
    auto s = [](double v) { return BoskoTestData::F(v, 1, 9); };
    return {s(x), s(y), s(h), s(ch), s(bearing), s(radius), s(grade), "0", hc, vc, "0", "0"};
}

using GeometryString = BoskoTest;

// Parts of longer codes, such as AT or C, must not pass, nor may lower case. A number after the
// code is accepted, as in PC1 and TS01. PCX fails while TSX1 passes, so both are pinned down here.
TEST_F(GeometryString, PointCodesQualifyOnlyAsWholeCodesOfTheList) {
    struct Case {
        const char* code;
        bool bGeometry;
    } cases[] = {
        {"PC", true},   {"PCC", true},  {"PAT", true}, {"TS", true},   {"TT", true},   {"PC1", true},
        {"TS01", true}, {"C", false},   {"AT", false}, {"BC", false},  {"P", false},   {"", false},
        {"pc", false},  {"VPC", false}, {"12", false}, {"PCX", false}, {"TSX1", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Entry::IsGeometryPointCode(c.code), c.bGeometry) << c.code;

    // The code can overrule the radius field: ST and PT give 0 and TS gives INFINITE_RADIUS even
    // when the field says 500. SS and CS turn values around 999999.9 into 0.001, but PC keeps such
    // a value. Signs are kept, as with SC and -600.
    struct Radius {
        const char* code;
        double dField, dRadius;
    } radii[] = {
        {"ST", 500, 0},          {"PT", 500, 0},           {"TS", 500, INFINITE_RADIUS},
        {"SS", 999999.9, 0.001}, {"CS", 999999.85, 0.001}, {"CS", 500, 500},
        {"SC", -600, -600},      {"TS01", 7, 0.001},       {"PC", 999999.9, 999999.9},
    };
    for (const auto& r : radii) EXPECT_DOUBLE_EQ(Entry::GetRadiusOfPoint(r.code, r.dField), r.dRadius) << r.code;
}

// Point and heading at distance s of a curve whose curvature runs linearly.
struct TAt {
    double x, y, az;
};
// The curve is given as start X, start Y, start azimuth in radians, curvature at the start,
// curvature at the end, and length. Curvature is 1 / radius, so 0 means a straight.
TAt At(const RefCurve::Curve& c, double s) {
    TAt p{0, 0, c.Heading(s)};
    c.At(s, p.x, p.y);
    return p;
}

// Each reference point is computed from the end of the curve before it, so the expected starts do
// not depend on the converter. The chainages are 0, 60, 160 and 220. The factor 1.0 leaves the
// bearings as they are, in radians.
TEST_F(GeometryString, TransitionsArcsAndTangentsFollowThePointCodes) {
    const double R = 500, Lc = 60, La = 100, az0 = 0.3;
    const TAt p0{1000, 2000, az0};
    const TAt p1 = At({p0.x, p0.y, p0.az, 0, 1 / R, Lc}, Lc);
    const TAt p2 = At({p1.x, p1.y, p1.az, 1 / R, 1 / R, La}, La);
    const TAt p3 = At({p2.x, p2.y, p2.az, 1 / R, 0, Lc}, Lc);
    TGenioLine line = MakeTextLine(
        "C001", 12,
        {G(p0.x, p0.y, 0, 0, p0.az, 999999.9, 0, "TS"), G(p1.x, p1.y, 0, Lc, p1.az, R, 0, "SC"),
         G(p2.x, p2.y, 0, Lc + La, p2.az, R, 0, "CS"), G(p3.x, p3.y, 0, 2 * Lc + La, p3.az, 999999.9, 0, "ST")});
    TStringLines set = EmptySet();
    ASSERT_EQ(Entry::ChangeGenio2StringLines(set, line, 1.0), 0) << Boxes();
    const TStringLine& s = set.Lines[1];
    EXPECT_TRUE(s.bGeometry);
    ASSERT_EQ(s.Hz.size(), 5u);
    // For a clothoid A squared is radius times length: 500 * 60 = 30000, so A is about 173.2. Both
    // transitions share it, and the arc between them has A = 0.
    const double A = std::sqrt(R * Lc);
    struct {
        double ch, radius, a, length;
        TAt start;
    } expected[] = {
        {0, INFINITE_RADIUS, A, Lc, p0}, {Lc, R, 0, La, p1}, {Lc + La, R, A, Lc, p2}, {2 * Lc + La, 0, 0, 0, p3}};
    for (int i = 0; i < 4; ++i) {
        const THzElement& e = s.Hz[static_cast<std::size_t>(i) + 1];
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(e.dStartChainage, expected[i].ch, 1e-9);
        EXPECT_NEAR(e.dRadius, expected[i].radius, 1e-9);
        EXPECT_NEAR(e.dA, expected[i].a, 1e-6);
        EXPECT_NEAR(e.dLength, expected[i].length, 1e-9);
        EXPECT_NEAR(e.dStartX, expected[i].start.x, 1e-6);
        EXPECT_NEAR(e.dStartY, expected[i].start.y, 1e-6);
        EXPECT_NEAR(e.dStartAzimuth, expected[i].start.az, 1e-9);
    }
    EXPECT_DOUBLE_EQ(s.dEndChainage, 2 * Lc + La);
}

// Curvature falls evenly from 1/400 to -1/600 over 100, so it reaches zero at 100 * 600 / 1000 =
// 60. That leaves parts of 60 and 40.
TEST_F(GeometryString, ATransitionBetweenOppositeCurvesIsSplitAtItsInflectionPoint) {
    // CS with radius 400, then SC with radius -600, 100 apart: one clothoid
    // whose curvature runs from 1/400 through 0 to -1/600.
    const double R1 = 400, R2 = -600, L = 100;
    const TAt p0{500, 800, 1.2};
    const RefCurve::Curve whole{p0.x, p0.y, p0.az, 1 / R1, 1 / R2, L};
    const TAt p1 = At(whole, L);
    // Bearings are written in gons here, 200 to a half circle, and the factor kPi / 200 passed to
    // the conversion turns them back into radians.
    TGenioLine line = MakeTextLine("S001", 12,
                                   {G(p0.x, p0.y, 0, 1000, p0.az * 200 / RefCurve::kPi, R1, 0, "CS"),
                                    G(p1.x, p1.y, 0, 1000 + L, p1.az * 200 / RefCurve::kPi, R2, 0, "SC")});
    TStringLines set = EmptySet();
    ASSERT_EQ(Entry::ChangeGenio2StringLines(set, line, RefCurve::kPi / 200), 0) << Boxes();
    const TStringLine& s = set.Lines[1];
    ASSERT_EQ(s.Hz.size(), 4u);
    const THzElement& a = s.Hz[1];
    const THzElement& b = s.Hz[2];
    // Both parts belong to the same clothoid and so share A: 60 * 400 and 40 * 600 are both 24000,
    // which gives about 154.9.
    const double A = std::sqrt(L * 400 * 600 / 1000);
    EXPECT_NEAR(a.dLength, 60, 1e-9);
    EXPECT_NEAR(a.dRadius, R1, 1e-9);
    EXPECT_NEAR(a.dA, A, 1e-9);
    EXPECT_NEAR(b.dStartChainage, 1060, 1e-9);
    EXPECT_NEAR(b.dLength, 40, 1e-9);
    // The sign of the infinite radius tells which way the second part bends, here towards the
    // curve of -600.
    EXPECT_NEAR(b.dRadius, -INFINITE_RADIUS, 1e-12);
    EXPECT_NEAR(b.dA, A, 1e-9);
    EXPECT_EQ(b.nNumber, 2);
    // The split adds an element, so the SC point, second in the input, must be numbered 3.
    EXPECT_EQ(s.Hz[3].nNumber, 3);
    EXPECT_NEAR(s.Hz[3].dStartChainage, 1000 + L, 1e-9);
    EXPECT_NEAR(s.Hz[3].dRadius, R2, 1e-9);
    // The inflection point, by quadrature of the clothoid from the start.
    const TAt mid = At({p0.x, p0.y, p0.az, 1 / R1, 0, 60}, 60);
    EXPECT_NEAR(b.dStartX, mid.x, 1e-6);
    EXPECT_NEAR(b.dStartY, mid.y, 1e-6);
    // The remainder drops full turns, so azimuths that differ by 2 pi count as equal.
    EXPECT_NEAR(std::remainder(b.dStartAzimuth - mid.az, 2 * RefCurve::kPi), 0, 1e-9);
    // The second part, from there to the curve of -600, ends at the SC point.
    const TAt end = At({b.dStartX, b.dStartY, b.dStartAzimuth, 0, 1 / R2, 40}, 40);
    EXPECT_NEAR(end.x, p1.x, 1e-6);
    EXPECT_NEAR(end.y, p1.y, 1e-6);
}

// The curve from PC to PT is 100 long and its grade goes from 0.01 to -0.01, so its radius is 100
// / -0.02 = -5000, negative for a crest. The VPC point adds no vertex, which leaves three. In plan
// only ST starts an element; the points without a horizontal code lie inside it.
TEST_F(GeometryString, VerticalCodesGiveGradesAndCurveRadii) {
    TGenioLine line =
        MakeTextLine("V001", 12,
                     {G(0, 0, 50, 100, 0, 0, 0.01, "ST", "PC"), G(0, 50, 51, 150, 0, 0, 0.01, "", "VPC"),
                      G(0, 100, 50, 200, 0, 0, -0.01, "", "PT"), G(0, 150, 49.5, 250, 0, 0, -0.01, "PAT", "PCC")});
    TStringLines set = EmptySet();
    ASSERT_EQ(Entry::ChangeGenio2StringLines(set, line, 1.0), 0) << Boxes();
    const TStringLine& s = set.Lines[1];
    ASSERT_EQ(s.Hz.size(), 2u);
    EXPECT_NEAR(s.Hz[1].dLength, 150, 1e-9);  // closed by the PAT point
    ASSERT_EQ(s.Vt.size(), 4u);
    EXPECT_NEAR(s.Vt[1].dLength, 100, 1e-9);
    EXPECT_NEAR(s.Vt[1].dRadius, -5000, 1e-9);
    EXPECT_NEAR(s.Vt[1].dGrade, 0.01, 1e-12);
    EXPECT_NEAR(s.Vt[2].dLength, 50, 1e-9);
    // Dividing the length by a grade change of 0 has no finite result, so a stretch of constant
    // grade must carry the radius 0 exactly.
    EXPECT_EQ(s.Vt[2].dRadius, 0.0);  // the grade does not change
    EXPECT_NEAR(s.Vt[3].dChainage, 250, 1e-9);
    EXPECT_EQ(s.Vt[3].dLength, 0.0);
    // The height at the curve's end on the parabola h + g d + d^2 / 2R.
    const TVtElement& c = s.Vt[1];
    // With the numbers put in: 50 + 1 - 1 = 50, the height of the PT point.
    EXPECT_NEAR(c.dHeight + c.dGrade * 100 + 100.0 * 100.0 / (2 * c.dRadius), s.Vt[2].dHeight, 1e-9);
}

// Neither an empty horizontal code nor XX starts a plan element, and valid vertical codes alone do
// not make a stringline. The result is -1 with one message that names the string, and the set
// stays empty.
TEST_F(GeometryString, AStringWithoutElementsIsReported) {
    TGenioLine line =
        MakeTextLine("X001", 12, {G(0, 0, 0, 0, 0, 0, 0, "", "PC"), G(0, 10, 0, 10, 0, 0, 0, "XX", "PT")});
    TStringLines set = EmptySet();
    EXPECT_EQ(Entry::ChangeGenio2StringLines(set, line, 1.0), -1);
    EXPECT_EQ(set.nCount, 0);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_NE(Boxes().find("Unhandler Error in ChangeGenio2StringLines"), std::string::npos) << Boxes();
    EXPECT_NE(Boxes().find("X001"), std::string::npos) << Boxes();
}

// X = -0.0001 followed by Y = -20 marks the gap, so even a tiny negative value counts. The first
// piece closes with an element of length 0 at 20. The second starts at its own chainage field, 40,
// not at 20 plus the gap of about 5 as a polyline would.
TEST_F(GeometryString, AGapEndsAPieceAtTheNextPointAndTheNextStartsWithItsOwnChainage) {
    TGenioLine line =
        MakeTextLine("C002", 12,
                     {G(0, 0, 0, 0, 0, 0, 0, "ST"), G(0, 10, 0, 10, 0, 0, 0, ""), G(-0.0001, 20, 0, 20, 0, 0, 0, "ST"),
                      G(5, -20, 0, 40, 0, 0, 0, "ST"), G(5, 30, 0, 50, 0, 0, 0, "PAT")});
    TStringLines set = EmptySet();
    ASSERT_EQ(Entry::ChangeGenio2StringLines(set, line, 1.0), 0) << Boxes();
    ASSERT_EQ(set.nCount, 2);
    EXPECT_EQ(set.Lines[1].nState, -1);
    EXPECT_EQ(set.Lines[2].nState, 1);
    EXPECT_EQ(set.Lines[2].nNextPiece, -1);
    ExpectPlan(set.Lines[1], {{0, 0, 0, 20}, {20, 0.0001, 20, 0}});
    ExpectPlan(set.Lines[2], {{40, 5, 20, 10}});
}

}  // namespace

namespace {

// 1e308 + 1e308 is beyond the largest double, about 1.8e308, so the sum becomes infinite and must
// be raised as an overflow that names the string.
TEST_F(StringConversion, ANumberBeyondRangeRaisesAndLeavesOnlyWholeStringlines) {
    // Two segments of 1e308: the end chainage overflows. Alone, nothing is
    // added; after a gap, the first piece stays whole and ends its chain.
    struct Case {
        const char* name;
        std::vector<std::vector<double>> points;
        int16_t nCount;
    } cases[] = {
        {"one piece", {{0, -1e308, 1}, {0, 0, 1}, {0, 1e308, 1}}, 0},
        {"after a gap", {{10, 10, 1}, {-20, 10, 1}, {30, -30, 1}, {30, 1e308, 1}, {30, -1e308, 1}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringLines set = EmptySet();
        TGenioLine line = MakeLine("H001", 3, c.points);
        try {
            Entry::ChangeGenio2StringLines(set, line, 0.0);
            ADD_FAILURE() << "no overflow raised";
        } catch (const ErrRecord& e) {
            EXPECT_EQ(e.lNumber, Err::kOverflow);
            EXPECT_EQ(e.sDescription, "Overflow in line H001");
        }
        ASSERT_EQ(set.nCount, c.nCount);
        // The vector must shrink along with the count, so that no half-built stringline stays
        // behind the last valid one.
        ASSERT_EQ(set.Lines.size(), static_cast<std::size_t>(c.nCount) + 1);
        for (int16_t i = 1; i <= set.nCount; ++i) {
            const TStringLine& s = set.Lines[static_cast<std::size_t>(i)];
            EXPECT_GE(s.Hz.size(), 2u);
            EXPECT_TRUE(std::isfinite(s.dEndChainage));
            // The surviving first piece must not point to the piece that failed. It ends its chain
            // with -1 rather than 0, the value of an undivided string. In the first case the set
            // is empty and the loop does not run.
            EXPECT_EQ(s.nNextPiece, -1);
        }
    }
    // The error reaches the caller as an exception only; no message box is shown along the way.
    EXPECT_EQ(Boxes(), "");
}

// nCount is a 16-bit signed number, so 32767 is the highest count it can hold. The vector gets one
// more entry for the unused slot 0.
TEST_F(StringConversion, ASetOf32767StringlinesTakesNoMore) {
    TStringLines set = EmptySet();
    set.nCount = INT16_MAX;
    set.Lines.resize(static_cast<std::size_t>(INT16_MAX) + 1);
    // The flag is shared by both calls: the first one shows the message, and the second still
    // refuses but stays silent.
    bool bTold = false;
    EXPECT_FALSE(Entry::RoomForStringLine(set, "M001", bTold, "ReadBosko"));
    EXPECT_FALSE(Entry::RoomForStringLine(set, "M002", bTold, "ReadBosko"));
    ASSERT_EQ(boxes->shown.size(), 1u);  // once a file
    EXPECT_NE(Boxes().find("M001 and the ones after it are left out"), std::string::npos) << Boxes();
    TGenioLine line = MakeLine("M003", 2, {{0, 0}, {1, 1}});
    // The conversion checks for room itself, so a caller that has not asked RoomForStringLine gets
    // -1 and an unchanged count.
    EXPECT_EQ(Entry::ChangeGenio2StringLines(set, line, 0.0), -1);
    EXPECT_EQ(set.nCount, INT16_MAX);
}

}  // namespace
