#include "importers/common/VtElements.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/ErrRecord.h"

namespace {

TVtElement Element(double c, double h, double g, double R, double L) {
    TVtElement e;
    e.dChainage = c, e.dHeight = h, e.dGrade = g, e.dRadius = R, e.dLength = L;
    return e;
}

// Height and grade at x along the element by the tests' own formulas: the
// parabola h + g x + x²/2R, the circle of radius R (+ sag, - crest) tangent
// to the start grade at the start point.
void At(const TVtElement& e, double x, double& h, double& g) {
    if (e.dRadius == 0.0) {
        h = e.dHeight + e.dGrade * x, g = e.dGrade;
    } else if (e.dLength > 0.0) {
        h = e.dHeight + e.dGrade * x + x * x / (2.0 * e.dRadius), g = e.dGrade + x / e.dRadius;
    } else {
        const double r = e.dRadius, s = r > 0 ? 1.0 : -1.0, th = std::atan(e.dGrade);
        const double cc = e.dChainage - r * std::sin(th), hc = e.dHeight + r * std::cos(th);
        const double dx = e.dChainage + x - cc, root = std::sqrt(r * r - dx * dx);
        h = hc - s * root, g = s * dx / root;
    }
}

// The part of a curve from d on is the same curve: same heights and grades
// at every chainage, same end.
TEST(VtElements, AnElementStartedLaterStaysOnItsCurve) {
    const TVtElement cases[] = {
        Element(100, 50, 0.02, 0, 80),          // grade line
        Element(100, 50, 0.02, -3334, 100.02),  // crest parabola
        Element(100, 50, -0.01, 5000, 150),     // sag parabola
        Element(100, 50, 0.02, -2000, -60),     // crest circle
        Element(100, 50, -0.03, 1500, -45),     // sag circle
    };
    for (const TVtElement& e : cases) {
        SCOPED_TRACE(std::to_string(e.dRadius) + " " + std::to_string(e.dLength));
        for (const double d : {0.02, 0.5, 7.0}) {
            const TVtElement later = VtElements::StartLater(e, d);
            double h = 0, g = 0;
            At(e, d, h, g);
            EXPECT_NEAR(later.dChainage, e.dChainage + d, 1e-12);
            EXPECT_NEAR(later.dHeight, h, 1e-9);
            EXPECT_NEAR(later.dGrade, g, 1e-12);
            EXPECT_EQ(later.dRadius, e.dRadius);
            EXPECT_NEAR(later.dChainage + std::fabs(later.dLength), e.dChainage + std::fabs(e.dLength), 1e-9);
            EXPECT_EQ(later.dLength < 0, e.dLength < 0);
            // Further along, the later element is the same curve.
            double h1 = 0, g1 = 0, h2 = 0, g2 = 0;
            At(e, d + 10.0, h1, g1);
            At(later, 10.0, h2, g2);
            EXPECT_NEAR(h2, h1, 1e-9);
            EXPECT_NEAR(g2, g1, 1e-12);
        }
    }
}

// What a conversion left overlapping by rounding: a grade line of negative
// length between two curves, a curve starting before the one before ends,
// a closing vertex before the last curve's end.
TEST(VtElements, ElementsOverlappingByRoundingAreMadeToTouch) {
    TVtElements vt(1);
    vt.push_back(Element(0, 100, 0.02, 0, 50));
    vt.push_back(Element(50, 101, 0.02, -3334, 100.02));  // ends at 150.02
    vt.push_back(Element(150.02, 101.5, -0.01, 0, -0.03));
    vt.push_back(Element(149.99, 101.5, -0.01, 3334, 100.02));  // 0.03 behind
    vt.push_back(Element(250.0, 102, 0, 0, 0));                 // 0.01 behind
    const TVtElement curve = vt[4];
    VtElements::MeetWhereTheyOverlap(vt);
    ASSERT_EQ(vt.size(), 5u);
    EXPECT_EQ(vt[3].dRadius, 3334);
    EXPECT_NEAR(vt[3].dChainage, 150.02, 1e-12);
    double h = 0, g = 0;
    At(curve, 0.03, h, g);
    EXPECT_NEAR(vt[3].dHeight, h, 1e-9);
    EXPECT_NEAR(vt[4].dChainage, 250.01, 1e-9);
    At(curve, 100.02, h, g);
    EXPECT_NEAR(vt[4].dHeight, h, 1e-9);
    for (std::size_t i = 2; i < vt.size(); ++i)
        EXPECT_GE(vt[i].dChainage, vt[i - 1].dChainage + std::fabs(vt[i - 1].dLength) - 1e-9) << i;
}

// Touching curves close together at 2 decimals: a short curve may lie
// wholly behind the end of a long one by rounding. It is kept whole and the
// long one cut to end where it starts; none is lost. One that starts no
// later than the curve before cannot be placed.
TEST(VtElements, AShortCurveWhollyBehindALongOneIsKeptAndTheLongOneGivesWay) {
    TVtElements vt(1);
    vt.push_back(Element(0, 100, 0.02, 0, 50));
    vt.push_back(Element(50, 101, 0.02, -30000, 100.0));  // ends at 150
    vt.push_back(Element(149.9, 102.9, 0.0187, 500, 0.08));
    vt.push_back(Element(149.98, 102.9, 0.0189, 0, 50));
    vt.push_back(Element(199.98, 103.9, 0, 0, 0));
    const TVtElement shortCurve = vt[3];
    VtElements::MeetWhereTheyOverlap(vt);
    ASSERT_EQ(vt.size(), 6u);
    EXPECT_NEAR(vt[2].dLength, 99.9, 1e-9);  // the long curve cut at the short one's start
    EXPECT_EQ(vt[3].dRadius, shortCurve.dRadius);
    EXPECT_EQ(vt[3].dChainage, shortCurve.dChainage);
    EXPECT_EQ(vt[3].dLength, shortCurve.dLength);
    for (std::size_t i = 2; i < vt.size(); ++i)
        EXPECT_GE(vt[i].dChainage, vt[i - 1].dChainage + std::fabs(vt[i - 1].dLength) - 1e-9) << i;

    TVtElements none(1);
    none.push_back(Element(0, 100, 0.02, -30000, 100.0));
    none.push_back(Element(0, 100, 0.02, 500, 0.08));
    none.push_back(Element(100, 102, 0, 0, 0));
    EXPECT_THROW(VtElements::MeetWhereTheyOverlap(none), ErrRecord);
}

}  // namespace
