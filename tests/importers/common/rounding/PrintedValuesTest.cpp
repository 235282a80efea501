// Checks that compare values read from a file against one another allow the
// rounding of those values as printed: the same designs printed at 2, 3 and
// 4 decimals (clothoid parameters, vertical curve parameters and radii as
// integers) convert, and a file off by more than its rounding is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "importers/cavik/Entry.h"
#include "importers/hulda/Entry.h"
#include "importers/lumar/Entry.h"
#include "importers/mavro/Entry.h"
#include "importers/nuvel/Entry.h"
#include "importers/ordex/Entry.h"
#include "importers/quorin/Entry.h"
#include "importers/rovik/Entry.h"
#include "tests/support/Chained.h"
#include "tests/support/KtTestEnv.h"
#include "tests/support/PrintedDesign.h"
#include "tests/support/PrintedListings.h"
#include "tests/support/PrintedPlans.h"

namespace {

using namespace PrintedDesign;
using PrintedValues = KtTest;
using PlanValues = KtTest;

constexpr int kDecimals[] = {2, 3, 4};

// A unit of the last printed digit.
double Unit(int n) { return std::pow(10.0, -n); }

using TVtImport = std::function<bool(TVtElements&, const std::string&)>;
using THzImport = std::function<bool(THzElements&, const std::string&)>;

template <class F>
THzImport Hz(F f) {
    return [f](THzElements& hz, const std::string& sPath) {
        TStaEquations eq;
        std::string sName;
        return f(hz, eq, sName, sPath, int16_t{1});
    };
}
template <class F>
TVtImport Vt(F f) {
    return [f](TVtElements& vt, const std::string& sPath) { return f(vt, sPath, int16_t{1}); };
}

// ---- profile rows (Ordex, Quorin): number, chainage, height, grade, radius, length

// The rows of a profile listing follow one another to the rounding of the
// chainages and lengths; a grade line of no length between touching curves
// is followed by the next curve at its chainage.
TEST_F(PrintedValues, ProfileRowsFollowOneAnotherToTheirRounding) {
    const std::vector<TElementRow> rows = ElementRows(Profile(43, 300, ECurve::Parabola, 2000, 60000));
    for (const auto& [sReader, import] : {std::pair{"ordex", Vt(&Ordex::Entry::ImportVtAligment)},
                                          std::pair{"quorin", Vt(&Quorin::Entry::ImportVtAligment)}}) {
        for (const int n : kDecimals) {
            SCOPED_TRACE(std::string(sReader) + " at " + std::to_string(n) + " decimals");
            boxes->shown.clear();
            TVtElements vt;
            EXPECT_TRUE(import(vt, Write("rows.txt", ElementText(rows, n)))) << Boxes();
            EXPECT_EQ(Boxes(), "");
            EXPECT_GE(vt.size(), rows.size() + 1);
            // A row that starts 4 units and a millimetre within the element
            // before lies beyond what the rounding of the three values can
            // make (and beyond the millimetre always allowed).
            std::vector<TElementRow> moved = rows;
            moved[150].c -= 4 * Unit(n) + 0.001;
            boxes->shown.clear();
            EXPECT_FALSE(import(vt, Write("moved.txt", ElementText(moved, n))));
            EXPECT_NE(Boxes().find("Profile line 152: "), std::string::npos) << Boxes();
        }
        // As seen: 59005.856 + 488.241 is 59494.097.
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_TRUE(import(vt, Write("seen.txt",
                                     "1 58900.000 500.00 0.01 0 105.856\n2 59005.856 501.06 0.01 0 488.241\n"
                                     "3 59494.096 505.94 0.01 0 100.000\n")))
            << Boxes();
    }
}

// ---- Lumar RAS: chainage, height, parameter, tangent length, and a word

TEST_F(PrintedValues, LumarCurvesMeetTheirGradesAndOneAnotherToTheirRounding) {
    const TProfile design = Profile(47, 300, ECurve::Parabola, 2000, 60000);
    for (const int n : kDecimals) {
        SCOPED_TRACE(std::to_string(n) + " decimals");
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_TRUE(Lumar::Entry::ImportVtAligment(vt, Write("a.ras", RasText(design, n)), 1)) << Boxes();
        Chained::ExpectNotGoingBack(vt, 0.0011);  // the readers take 1 mm as meeting
        EXPECT_EQ(Boxes(), "");
    }
    // As seen: vertices 190 m apart at heights 99.9951, 101.9049 and
    // 102.9951, a curve of parameter 47495 between them 204.88 long; the
    // heights printed in cm make it 199.98.
    const std::string sSeen = "1000.00 100.00 0 0 0\n1190.00 101.90 47495 102.44 0\n1380.00 103.00 0 0 0\n";
    TVtElements vt;
    EXPECT_TRUE(Lumar::Entry::ImportVtAligment(vt, Write("seen.ras", sSeen), 1)) << Boxes();
    // A tangent 10 % short is beyond that rounding.
    const std::string sShort =
        "400.00 94.00 0 0 0\n700.00 97.00 0 0 0\n1000.00 100.00 0 0 0\n"
        "1190.00 101.90 47495 92.20 0\n1380.00 103.00 0 0 0\n";
    boxes->shown.clear();
    EXPECT_FALSE(Lumar::Entry::ImportVtAligment(vt, Write("short.ras", sShort), 1));
    EXPECT_NE(Boxes().find("RAS line 4: a curve of parameter 47495.000"), std::string::npos) << Boxes();
    // Touching curves (tangents 20 from vertices 40 apart) overlapping by
    // 5 cm, printed in cm, are beyond it too.
    const std::string sTouching = "0.00 100.00 0 0 0\n100.00 102.00 2000 20.00 0\n140.00 102.00 2000 ";
    const std::string sEnd = " 0\n240.00 104.00 0 0 0\n";
    boxes->shown.clear();
    EXPECT_TRUE(Lumar::Entry::ImportVtAligment(vt, Write("touching.ras", sTouching + "20.00" + sEnd), 1)) << Boxes();
    EXPECT_FALSE(Lumar::Entry::ImportVtAligment(vt, Write("overlap.ras", sTouching + "20.05" + sEnd), 1));
    EXPECT_NE(Boxes().find("E_VT_CURVES_OVERLAP 100.000"), std::string::npos) << Boxes();
}

// ---- Rovik SDR: points (34 first, 37 last) and curve points (36) with the
// curve's length, fields of 16 characters

TEST_F(PrintedValues, RovikCurvesMeetOneAnotherToTheirRounding) {
    const TProfile design = Profile(48, 300, ECurve::Parabola, 2000, 60000);
    for (const int n : kDecimals) {
        SCOPED_TRACE(std::to_string(n) + " decimals");
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_TRUE(Rovik::Entry::ImportVtAligment(vt, Write("a.sdr", SdrText(design, n)), 1)) << Boxes();
        Chained::ExpectNotGoingBack(vt, 0.0011);  // the readers take 1 mm as meeting
        EXPECT_EQ(Boxes(), "");
    }
    // Curves of 40 at vertices 40 apart touch; 5 cm more of the second
    // overlaps beyond the rounding of values in cm.
    const std::string sHead =
        "34NM0.00            100.00          \n36NM100.00          102.00          40.00           \n"
        "36NM140.00          102.00          ";
    const std::string sTail = "           \n37NM240.00          104.00          \n";
    TVtElements vt;
    EXPECT_TRUE(Rovik::Entry::ImportVtAligment(vt, Write("touching.sdr", sHead + "40.00" + sTail), 1)) << Boxes();
    EXPECT_FALSE(Rovik::Entry::ImportVtAligment(vt, Write("overlap.sdr", sHead + "40.10" + sTail), 1));
    EXPECT_NE(Boxes().find("E_ROVIK_VT_OVERLAP"), std::string::npos) << Boxes();
}

// ---- plan rows: Lumar EJE (chainage, X, Y, azimuth in gon, parameter,
// radius at the element's end) and Nuvel HOZ (chainage, X, Y, radius, end
// radius of a transition, parameter signed with the turn)

const std::vector<std::pair<const char*, std::function<std::string(const TRoad&, int)>>>& PlanWriters() {
    static const std::vector<std::pair<const char*, std::function<std::string(const TRoad&, int)>>> w = {
        {"lumar", [](const TRoad& r, int n) { return PrintedPlans::EjeText(r, PrintedPlans::AllAt(n, 0)); }},
        {"nuvel", [](const TRoad& r, int n) { return PrintedPlans::HozText(r, PrintedPlans::AllAt(n, 0)); }}};
    return w;
}

THzImport PlanReader(const std::string& sReader) {
    return sReader == "lumar" ? Hz(&Lumar::Entry::ImportHzAligment) : Hz(&Nuvel::Entry::ImportHzAligment);
}

// A transition's length is what its parameter makes of its radii, and an
// element is no shorter than the chord between its points, each to the
// rounding of the values.
TEST_F(PlanValues, TransitionsAndChordsHoldToTheirRounding) {
    const TRoad road = Road(41, 60);
    // As seen: a parameter of 55.55 printed as 56 makes 35.000 of a
    // transition 34.440 long into a radius of 89.6.
    const double A = 55.55, R = 89.6, L = A * A / R;
    const std::vector<TPiece> seen = {
        {0, 0, 100, 0, 0}, {0, 1 / R, L, A, R}, {1 / R, 1 / R, 30, 0, R}, {1 / R, 0, L, A, R}, {0, 0, 100, 0, 0}};
    const TRoad seenRoad = RoadOf(seen, {1000, 5000, 2000, 1.0});
    TRoad wrongA = seenRoad;
    wrongA.pieces[3].A = 62;
    for (const auto& [sReader, text] : PlanWriters()) {
        const THzImport import = PlanReader(sReader);
        for (const int n : kDecimals) {
            SCOPED_TRACE(std::string(sReader) + " at " + std::to_string(n) + " decimals");
            THzElements hz;
            boxes->shown.clear();
            EXPECT_TRUE(import(hz, Write("road.txt", text(road, n)))) << Boxes();
            EXPECT_GE(hz.size(), road.pieces.size() + 1) << Boxes();
            EXPECT_TRUE(import(hz, Write("seen.txt", text(seenRoad, n)))) << Boxes();
            // A parameter 62 for 55.55 is 25 % of length off.
            boxes->shown.clear();
            EXPECT_FALSE(import(hz, Write("wrong.txt", text(wrongA, n))));
            EXPECT_NE(Boxes().find("a transition of parameter 62.000 between its radii is"), std::string::npos)
                << Boxes();
        }
    }
}

// As seen: points and chainages in cm on straights at 45 degrees, the chord
// 0.023 longer than the chainages give; a point and chainage stand for a
// straight within half a cm of each (1000.0049, 1000.0049 at 9.9951 to
// 1070.7151, 1070.7151 at 109.99435). A chainage 5 cm short is beyond it.
TEST_F(PlanValues, ChordsLongerThanTheirLengthByTheRoundingConvert) {
    const char* rows[] = {"10.00 1000.00 1000.00", "109.99 1070.72 1070.72", "209.99 1141.42 1141.42",
                          "309.98 1212.13 1212.13"};
    for (const auto& [sReader, bNuvel] : {std::pair{"lumar", false}, std::pair{"nuvel", true}}) {
        SCOPED_TRACE(sReader);
        const THzImport import = PlanReader(sReader);
        const std::string sTail = bNuvel ? " 0 0 0\n" : " 50.0000 0 0\n";
        std::string sText = bNuvel ? "HOZ axis\n" : "* axis\n";
        for (const char* r : rows) sText += r + sTail;
        THzElements hz;
        boxes->shown.clear();
        EXPECT_TRUE(import(hz, Write("chord.txt", sText))) << Boxes();
        std::string sShort = sText;
        sShort.replace(sShort.find("309.98"), 6, "309.93");
        EXPECT_FALSE(import(hz, Write("short.txt", sShort)));
        EXPECT_NE(Boxes().find("farther than the 99.940 its chainage gives"), std::string::npos) << Boxes();
    }
}

// ---- circular vertical curves: Nuvel VER (chainage, height, radius to the
// next point, a word) and Mavro NYL (vertices with the radius of their curve)

// A curve meets the grades on either side of it, and touching curves meet,
// to what the rounding of the points and radii makes of them.
TEST_F(PrintedValues, CircularCurvesMeetTheirGradesAndOneAnotherToTheirRounding) {
    const TProfile design = Profile(45, 300, ECurve::Circle, 1000, 60000);
    const TProfile shorter = Profile(45, 30, ECurve::Circle, 1000, 60000);  // stations within 10 columns
    for (const int n : kDecimals) {
        SCOPED_TRACE(std::to_string(n) + " decimals");
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_TRUE(Nuvel::Entry::ImportVtAligment(vt, Write("a.ver", VerText(design, n)), 1)) << Boxes();
        // Stored elements never go back, touching curves included.
        EXPECT_TRUE(Mavro::Entry::ImportVtAligment(vt, Write("a.nyl", NylText(design, n)), 1)) << Boxes();
        Chained::ExpectNotGoingBack(vt, 0.0011);  // the readers take 1 mm as meeting
        EXPECT_TRUE(Cavik::Entry::ImportVtAligment(vt, Write("a.021", RebText(shorter, n)), 1)) << Boxes();
        Chained::ExpectNotGoingBack(vt, 0.0011);  // the readers take 1 mm as meeting
        EXPECT_TRUE(Hulda::Entry::ImportVtAligment(vt, Write("a_vt.txt", VtReportText(design, n)), 1)) << Boxes();
        Chained::ExpectNotGoingBack(vt, 0.0011);  // the readers take 1 mm as meeting
        EXPECT_EQ(Boxes(), "");
    }
    // Short curves (radii 500 to 1000, from 1 m long).
    const TProfile tight = Profile(44, 300, ECurve::Circle, 500, 1000);
    for (const int n : kDecimals) {
        SCOPED_TRACE(std::to_string(n) + " decimals, short curves");
        TVtElements vt;
        EXPECT_TRUE(Nuvel::Entry::ImportVtAligment(vt, Write("b.ver", VerText(tight, n)), 1)) << Boxes();
    }
    // As seen: touching curves of radius 50000 at heights to 0.1 mm.
    const TProfile large = Profile(46, 200, ECurve::Circle, 50000, 50001);
    TVtElements vt;
    EXPECT_TRUE(Mavro::Entry::ImportVtAligment(vt, Write("large.nyl", NylText(large, 4)), 1)) << Boxes();
}

// A profile of the grades g with circular curves of radii R at its
// vertices, gap[k] of grade line between the curves of vertices k and k + 1.
TProfile CircleProfile(const std::vector<double>& g, const std::vector<double>& R, const std::vector<double>& gap) {
    TProfile p;
    p.g = g;
    p.v.resize(R.size());
    for (std::size_t k = 0; k < R.size(); ++k) {
        TVertex& v = p.v[k];
        v.dCurve = R[k];
        if (R[k] == 0.0) continue;
        const double ai = std::atan(g[k - 1]), ao = std::atan(g[k]);
        const double T = R[k] * std::tan(std::fabs(ao - ai) / 2.0);
        v.dIn = T * std::cos(ai), v.dOut = T * std::cos(ao);
    }
    p.v[0].h = 100;
    for (std::size_t k = 0; k + 1 < p.v.size(); ++k) {
        const double dSpan = p.v[k].dOut + p.v[k + 1].dIn + gap[k];
        p.v[k + 1].c = p.v[k].c + dSpan;
        p.v[k + 1].h = p.v[k].h + g[k] * dSpan;
    }
    return p;
}

// A grade line that leaves a curve of 100 m off its end grade (a radius of
// 5000 printed as 20000), and a vertex moved so that touching
// curves overlap by 10 cm at heights to 0.1 mm, are beyond the rounding
// (at heights in cm the tangents of such curves are 1 m uncertain).
TEST_F(PrintedValues, CircularCurvesOffTheirGradesBeyondTheRoundingAreRefused) {
    // Grade lines of 100, 50, 50, 50 and 100 between the curves.
    const std::vector<double> g = {0.01, 0.01, 0.03, 0.01, 0.01};
    const TProfile p = CircleProfile(g, {0, 0, 5000, 5000, 0, 0}, {100, 50, 50, 50, 100});
    boxes->shown.clear();
    TVtElements vt;
    ASSERT_TRUE(Nuvel::Entry::ImportVtAligment(vt, Write("good.ver", VerText(p, 2)), 1)) << Boxes();
    ASSERT_TRUE(Mavro::Entry::ImportVtAligment(vt, Write("good.nyl", NylText(p, 2)), 1)) << Boxes();
    std::string sWide = VerText(p, 2);
    sWide.replace(sWide.find(" 5000 "), 6, " 20000 ");
    EXPECT_FALSE(Nuvel::Entry::ImportVtAligment(vt, Write("wide.ver", sWide), 1));
    EXPECT_NE(Boxes().find("a curve meets its grades"), std::string::npos) << Boxes();
    // Curves of 10000 that touch, then the vertex after them 10 cm closer.
    TProfile close = CircleProfile(g, {0, 0, 10000, 10000, 0, 0}, {100, 50, 0, 50, 100});
    boxes->shown.clear();
    for (const int n : kDecimals) {
        EXPECT_TRUE(Mavro::Entry::ImportVtAligment(vt, Write("touching.nyl", NylText(close, n)), 1)) << Boxes();
        EXPECT_TRUE(Cavik::Entry::ImportVtAligment(vt, Write("touching.021", RebText(close, n)), 1)) << Boxes();
        EXPECT_TRUE(Hulda::Entry::ImportVtAligment(vt, Write("touching_vt.txt", VtReportText(close, n)), 1)) << Boxes();
    }
    for (std::size_t k = 3; k < close.v.size(); ++k) {
        close.v[k].c -= 0.1;
        close.v[k].h -= 0.1 * 0.03;
    }
    EXPECT_FALSE(Mavro::Entry::ImportVtAligment(vt, Write("overlap.nyl", NylText(close, 4)), 1));
    EXPECT_NE(Boxes().find("E_VT_CURVES_OVERLAP"), std::string::npos) << Boxes();
    EXPECT_FALSE(Cavik::Entry::ImportVtAligment(vt, Write("overlap.021", RebText(close, 4)), 1));
    EXPECT_NE(Boxes().find("The vertical curves of the gradient overlap"), std::string::npos) << Boxes();
    EXPECT_FALSE(Hulda::Entry::ImportVtAligment(vt, Write("overlap_vt.txt", VtReportText(close, 4)), 1));
    EXPECT_NE(Boxes().find("The vertical curves overlap near station"), std::string::npos) << Boxes();
}

}  // namespace
