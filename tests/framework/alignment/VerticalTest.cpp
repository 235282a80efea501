#include <cmath>
#include <vector>

#include "AlignmentTestEnv.h"
#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/ImportCheck.h"
#include "framework/core/ErrRecord.h"

namespace {

struct Ip {
    double ch, h, r, len;
};

TVtElements Points(std::initializer_list<Ip> pts) {
    TVtElements vt(1);
    int n = 0;
    for (const Ip& p : pts) {
        TVtElement e;
        e.nNumber = ++n;
        e.dChainage = p.ch;
        e.dHeight = p.h;
        e.dRadius = p.r;
        e.dLength = p.len;
        vt.push_back(e);
    }
    return vt;
}

struct El {
    double ch, h, g, r, len;
};

void ExpectElements(const TVtElements& vt, const std::vector<El>& want, double tol) {
    ASSERT_EQ(UBound(vt), static_cast<int>(want.size()));
    EXPECT_EQ(vt[0].dChainage, 0);
    EXPECT_EQ(vt[0].dLength, 0);
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "element " << i + 1);
        const TVtElement& e = vt[i + 1];
        EXPECT_NEAR(e.dChainage, want[i].ch, tol);
        EXPECT_NEAR(e.dHeight, want[i].h, tol);
        EXPECT_NEAR(e.dGrade, want[i].g, 1e-12);
        EXPECT_NEAR(e.dRadius, want[i].r, tol);
        EXPECT_NEAR(e.dLength, want[i].len, tol);
    }
}

TEST(VerticalConversion, ParabolaFromItsLength) {
    TVtElements vt = Points({{0, 100, 0, 0}, {100, 102, NO_VALUE, 40}, {200, 101, 0, 0}});
    ASSERT_TRUE(CAligmentsDatas::ConvertVerticalDataToOrdexData(vt, true));
    ExpectElements(vt,
                   {{0, 100, 0.02, 0, 80},
                    {80, 101.6, 0.02, -40.0 / 0.03, 40},
                    {120, 101.8, -0.01, 0, 80},
                    {200, 101, -0.01, 0, 0}},
                   1e-9);
    EXPECT_EQ(vt[3].nNumber, 0) << "inserted grade line";
    EXPECT_EQ(vt[4].nNumber, 3);
}

TEST(VerticalConversion, CircularCurveLengthFromTangentsOrAsGiven) {
    for (bool bCircLength : {true, false}) {
        SCOPED_TRACE(bCircLength);
        TVtElements vt = Points({{0, 100, 0, 0}, {100, 102, 1000, -1}, {200, 101, 0, 0}});
        ASSERT_TRUE(CAligmentsDatas::ConvertVerticalDataToOrdexData(vt, bCircLength));
        ASSERT_GE(UBound(vt), 3);
        EXPECT_NEAR(vt[1].dLength, 85.003374, 1e-6);
        EXPECT_NEAR(vt[2].dChainage, 85.003374, 1e-6);
        EXPECT_NEAR(vt[2].dHeight, 101.700067, 1e-6);
        EXPECT_EQ(vt[2].dRadius, -1000);
        EXPECT_EQ(vt[2].dGrade, 0.02);
        EXPECT_NEAR(vt[2].dLength, bCircLength ? -29.995501 : -1, 1e-6);
        // The grade line after the curve starts where the curve ends and on it.
        if (bCircLength) {
            ASSERT_EQ(UBound(vt), 4);
            EXPECT_NEAR(vt[3].dChainage, 85.003374 + 29.995501, 1e-6);
            EXPECT_NEAR(vt[3].dHeight, Alg::GetHeightOnVtElement(vt[2], vt[2].dLength), 1e-12);
            EXPECT_NEAR(vt[3].dGrade, -0.01, 1e-6) << "the curve ends tangent to the outgoing grade";
        }
    }
}

TEST(VerticalConversion, SmallCases) {
    // A single point stays as it is.
    TVtElements one = Points({{50, 10, 0, 7}});
    one[1].dGrade = 0.3;
    ASSERT_TRUE(CAligmentsDatas::ConvertVerticalDataToOrdexData(one, true));
    ExpectElements(one, {{50, 10, 0.3, 0, 7}}, 0);

    // Two points: a grade line and a last point with the same grade.
    TVtElements two = Points({{0, 10, 0, 0}, {50, 11, 0, 5}});
    ASSERT_TRUE(CAligmentsDatas::ConvertVerticalDataToOrdexData(two, true));
    ExpectElements(two, {{0, 10, 0.02, 0, 50}, {50, 11, 0.02, 0, 5}}, 1e-12);

    // A curve at the first point has no incoming grade; a given parabola
    // parameter keeps its value and sign.
    TVtElements first = Points({{0, 10, 500, 20}, {100, 12, 0, 0}});
    ASSERT_TRUE(CAligmentsDatas::ConvertVerticalDataToOrdexData(first, true));
    EXPECT_EQ(first[1].dChainage, -10);
    EXPECT_EQ(first[1].dHeight, 10);
    EXPECT_EQ(first[1].dGrade, 0);
    EXPECT_EQ(first[1].dRadius, 500);

    TVtElements empty(1);
    EXPECT_FALSE(CAligmentsDatas::ConvertVerticalDataToOrdexData(empty, true));
    TVtElements never;
    EXPECT_FALSE(CAligmentsDatas::ConvertVerticalDataToOrdexData(never, true));
}

TEST(VerticalConversion, ShortGradeLineBeforeCircularCurveIsDropped) {
    // The grade line from 0 ends 0.0005 after its start, where the circular
    // curve begins: it is dropped and the curve takes its start.
    const double g = 0.02, r = 1000;
    const double t = std::fabs(r * std::tan((std::atan(g) - std::atan(-0.01)) / 2));
    const double t1 = std::cos(std::atan(g)) * t;
    const double ch = t1 + 0.0005;
    TVtElements vt = Points({{0, 100, 0, 0}, {ch, 100 + g * ch, r, -1}, {200, 100 + g * ch - 0.01 * (200 - ch), 0, 0}});
    ASSERT_TRUE(CAligmentsDatas::ConvertVerticalDataToOrdexData(vt, true));
    ASSERT_GE(UBound(vt), 2);
    EXPECT_EQ(vt[1].nNumber, 2);
    EXPECT_EQ(vt[1].dChainage, 0);
    EXPECT_EQ(vt[1].dHeight, 100);
    EXPECT_LT(vt[1].dLength, 0);
}

TEST(VerticalConversion, GapsFilledOverlapsLeftToTheCheck) {
    // Parabola of 40 at 100 ends at 120; the next curve (length 60 at 140)
    // starts at 110: an overlap of 10, which inserts nothing.
    TVtElements overlap = Points({{0, 0, 0, 0}, {100, 2, NO_VALUE, 40}, {140, 1, NO_VALUE, 60}, {300, 0, 0, 0}});
    ASSERT_TRUE(CAligmentsDatas::ConvertVerticalDataToOrdexData(overlap, true));
    ASSERT_EQ(UBound(overlap), 5);
    EXPECT_EQ(overlap[2].dChainage, 80);
    EXPECT_EQ(overlap[3].dChainage, 110) << "no element between the overlapping curves";
    EXPECT_EQ(overlap[4].dChainage, 170) << "the gap after the second curve is filled";
    EXPECT_EQ(overlap[4].dRadius, 0);

    // A real gap gets a grade line of the gap's length that meets the next height.
    TVtElements gap = Points({{0, 0, 0, 0}, {100, 2, NO_VALUE, 40}, {200, 1, 0, 0}});
    ASSERT_TRUE(CAligmentsDatas::ConvertVerticalDataToOrdexData(gap, true));
    ASSERT_EQ(UBound(gap), 4);
    EXPECT_NEAR(gap[3].dChainage, 120, 1e-12);
    EXPECT_NEAR(gap[3].dLength, 80, 1e-12);
    EXPECT_NEAR(gap[3].dHeight + gap[3].dGrade * gap[3].dLength, 1, 1e-12);
}

// Touching circles R 600 and R 800 whose vertices, 8.41 apart, overlap by
// 0.07 after the conversion. Printed to 3 decimals (radii as integers) the
// grades' rounding moves each tangent end by up to 0.05: they touch. The same
// values printed to 6 decimals, or of unknown rounding, allow no such
// overlap, which is left for the check.
TEST(VerticalConversion, TouchingCurvesJudgedByTheirOwnPrintedRounding) {
    struct Case {
        const char* what;
        double dStation, dRadius;  // rounding of each printed station and height, of each radius
        bool bKnown;
        bool bTouching;
    } cases[] = {
        {"3 decimals", 0.0005, 0.5, true, true},
        {"6 decimals", 0.0000005, 0.0000005, true, false},
        {"rounding unknown", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TVtElements vt =
            Points({{0, 100, 0, 0}, {100, 101, 600, -1}, {108.41, 100.963, 800, -1}, {208.41, 101.563, 0, 0}});
        const CAligmentsDatas::TVtRounding point{c.dStation, c.dStation, 0}, curve{c.dStation, c.dStation, c.dRadius};
        const std::vector<CAligmentsDatas::TVtRounding> rounding = {{}, point, curve, curve, point};
        ASSERT_TRUE(c.bKnown ? CAligmentsDatas::ConvertVerticalDataToOrdexData(vt, true, rounding)
                             : CAligmentsDatas::ConvertVerticalDataToOrdexData(vt, true));
        ASSERT_EQ(UBound(vt), 5);  // grade line, crest, sag, grade line, end
        EXPECT_NEAR(vt[3].dChainage, 104.2502, 1e-4) << "the sag starts at its own tangent point";
        EXPECT_EQ(ImportCheck::ProfileGoingBack(vt) == "", c.bTouching) << ImportCheck::ProfileGoingBack(vt);
        if (c.bTouching) {
            EXPECT_NEAR(vt[2].dChainage - vt[2].dLength, vt[3].dChainage, 1e-9);
        }
    }
}

// Height and grade at chainage x on the circle of radius R (+ sag, - crest)
// tangent to grade g at (c, h).
void OnCircle(double c, double h, double g, double R, double x, double& hx, double& gx) {
    const double a = std::atan(g), s = R > 0 ? 1.0 : -1.0;
    const double cc = c - R * std::sin(a), hc = h + R * std::cos(a), root = std::sqrt(R * R - (x - cc) * (x - cc));
    hx = hc - s * root;
    gx = s * (x - cc) / root;
}

// Vertices printed to 2 decimals 8.37 apart under R 608 and R 23907: the
// grade between them is so uncertain that the R 23907 curve's tangents come
// out 14 m, running back over the whole of the 3.4 m R 608 curve and past the
// profile's first point. Within the rounding of their rows they touch: the
// short curve stays whole on its vertex and the long one gives way, starting
// on its own circle where the short one ends. Where the printed lengths are
// kept (and the long curve lies wholly before the short one's end), it goes
// on whole from there. Printed to 4 decimals, so large an overlap is left
// for the check.
TEST(VerticalConversion, TheShorterOfTwoCurvesOverlappingByRoundingStaysWhole) {
    const double c[] = {16063.08, 16067.52, 16075.89, 16301.52, 16430.03};
    const double h[] = {858.18, 858.06, 857.88, 853.29, 850.77};
    double g[4];
    for (int k = 0; k < 4; ++k) g[k] = (h[k + 1] - h[k]) / (c[k + 1] - c[k]);
    const auto tangent = [&](int k, double R) {
        return R * std::tan(std::fabs(std::atan(g[k]) - std::atan(g[k - 1])) / 2.0);
    };
    const double T1 = tangent(1, 608), T2 = tangent(2, 23907);
    const double s1 = c[1] - T1 * std::cos(std::atan(g[0])), e1 = c[1] + T1 * std::cos(std::atan(g[1]));
    const double s2 = c[2] - T2 * std::cos(std::atan(g[1])), e2 = c[2] + T2 * std::cos(std::atan(g[2]));
    ASSERT_LT(s2, c[0]) << "the fixture's long curve runs back past the first point";
    const double h1 = h[1] - (c[1] - s1) * g[0];
    const double h2 = h[2] - (c[2] - s2) * g[1];

    struct Case {
        const char* what;
        double e;  // rounding of each printed station and height; radii as integers
        bool bCircLength;
        bool bMeet;
    } cases[] = {
        {"2 decimals, lengths from the tangents", 0.005, true, true},
        {"2 decimals, printed lengths", 0.005, false, true},
        {"4 decimals", 0.00005, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TVtElements vt = Points({{c[0], h[0], 0, 0},
                                 {c[1], h[1], 608, k.bCircLength ? -1 : -3.76},
                                 {c[2], h[2], 23907, k.bCircLength ? -1 : -6.14},
                                 {c[3], h[3], 27568, -1},
                                 {c[4], h[4], 0, 0}});
        const CAligmentsDatas::TVtRounding point{k.e, k.e, 0}, curve{k.e, k.e, 0.5};
        ASSERT_TRUE(CAligmentsDatas::ConvertVerticalDataToOrdexData(vt, k.bCircLength,
                                                                    {{}, point, curve, curve, curve, point}));
        EXPECT_EQ(ImportCheck::ProfileGoingBack(vt) == "", k.bMeet) << ImportCheck::ProfileGoingBack(vt);
        if (!k.bMeet) continue;
        ASSERT_GE(UBound(vt), 4);
        EXPECT_NEAR(vt[1].dChainage, c[0], 1e-9) << "the first grade line is kept";
        // The short curve whole.
        const double L1 = k.bCircLength ? e1 - s1 : 3.76;
        EXPECT_NEAR(vt[2].dChainage, s1, 1e-6);
        EXPECT_NEAR(vt[2].dHeight, h1, 1e-6);
        EXPECT_NEAR(vt[2].dLength, -L1, 1e-6);
        EXPECT_EQ(vt[2].dRadius, 608);
        // The long one from its end on.
        double hx = 0, gx = 0;
        EXPECT_EQ(vt[3].dRadius, 23907);
        EXPECT_NEAR(vt[3].dChainage, s1 + L1, 1e-6);
        if (k.bCircLength) {
            OnCircle(s2, h2, g[1], 23907, s1 + L1, hx, gx);
            EXPECT_NEAR(vt[3].dChainage - vt[3].dLength, e2, 1e-6) << "it ends where it would whole";
        } else {
            OnCircle(s1, h1, g[0], 608, s1 + L1, hx, gx);
            EXPECT_NEAR(vt[3].dLength, -6.14, 1e-9) << "its printed length kept";
        }
        EXPECT_NEAR(vt[3].dHeight, hx, 1e-6);
        EXPECT_NEAR(vt[3].dGrade, gx, 1e-9);
    }
}

TEST(VerticalConversion, CurveOfLengthZeroRaises) {
    TVtElements vt = Points({{0, 0, 0, 0}, {100, 2, 500, 0}, {200, 1, 0, 0}});
    try {
        CAligmentsDatas::ConvertVerticalDataToOrdexData(vt, true);
        FAIL() << "no error raised";
    } catch (const ErrRecord& e) {
        EXPECT_EQ(e.lNumber, 9999);
        EXPECT_EQ(e.sDescription, "Unknown vertical element");
        EXPECT_EQ(e.sSource, "ConvertVerticalDataToOrdexData");
    }
}

TVtElement Vt(double ch, double h, double g, double r, double len) {
    TVtElement e;
    e.dChainage = ch;
    e.dHeight = h;
    e.dGrade = g;
    e.dRadius = r;
    e.dLength = len;
    return e;
}

TEST(VerticalHeights, OneElement) {
    const TVtElement parabola = Vt(0, 100, 0.01, 5000, 100);
    const TVtElement sag = Vt(10, 50, 0, 2000, -30);
    const TVtElement crest = Vt(0, 20, 0.03, -1500, -40);
    const TVtElement zeroLen = Vt(0, 10, 0.01, 800, 0);
    auto circle = [](const TVtElement& e, double d) {
        // Circle tangent to the start grade at the start point, by construction.
        const double a = std::atan(e.dGrade);
        const double xc = e.dChainage - e.dRadius * std::sin(a), yc = e.dHeight + e.dRadius * std::cos(a);
        const double dx = e.dChainage + d - xc;
        return yc - (e.dRadius > 0 ? 1 : -1) * std::sqrt(e.dRadius * e.dRadius - dx * dx);
    };
    const struct {
        const char* what;
        TVtElement el;
        double d, h;
    } cases[] = {
        {"grade line", Vt(0, 5, -0.02, 0, 50), 25, 4.5},
        {"parabola first half", parabola, 50, 100.75},
        {"parabola second half", parabola, 100, 102},
        {"parabola continued", parabola, 150, 100 + 1.5 + 22500.0 / 10000},
        {"sag start", sag, 0, 50},
        {"sag, centre above the start", sag, 30, 2050 - std::sqrt(2000.0 * 2000 - 900)},
        {"crest", crest, 25, circle(crest, 25)},
        {"negative distance on a circle uses its magnitude", crest, -25, circle(crest, 25)},
        {"length 0: a parabola", zeroLen, 20, 10 + 0.2 + 400.0 / 1600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(Alg::GetHeightOnVtElement(c.el, c.d), c.h, 1e-9);
    }
    // The crest curve's height has the start grade as its slope at the start.
    EXPECT_NEAR((Alg::GetHeightOnVtElement(crest, 1e-4) - 20) / 1e-4, 0.03, 1e-6);
    EXPECT_THROW(Alg::GetHeightOnVtElement(sag, 2100), ErrRecord);
}

TEST(VerticalHeights, WholeProfile) {
    TVtElements vt(1);
    vt.push_back(Vt(100, 10, 0.02, 0, 50));
    vt.push_back(Vt(150, 11, 0.02, -2500, 100));
    vt.push_back(Vt(250, 11, -0.02, 0, 0));
    vt.push_back(Vt(400, 8, 0, 900, 0));  // L = 0 with a radius: a circle here
    const struct {
        double ch, h;
    } cases[] = {
        {100, 10}, {125, 10.5}, {150, 11}, {200, 11 + 1 - 2500.0 / 5000},
        {250, 11}, {300, 10},   {400, 8},  {430, 908 - std::sqrt(900.0 * 900 - 900)},
        {99, 0},    // before the first element
        {2000, 0},  // beyond the reach of the last circle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ch);
        EXPECT_NEAR(Alg::GetHeightFromVt(vt, c.ch), c.h, 1e-9);
    }
    EXPECT_EQ(Alg::GetHeightFromVt(TVtElements(), 5), 0);
    EXPECT_EQ(Alg::GetHeightFromVt(TVtElements(1), 5), 0);
}

}  // namespace
