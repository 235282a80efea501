#pragma once
// Continuity of imported alignments, checked by the tests' own math: each
// element's end, integrated from its start (tests/support/RefCurve.h) or
// from the vertical curve formula, meets the next element's start.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/RefCurve.h"

namespace Chained {

inline double AngleGap(double a, double b) { return std::fabs(std::remainder(a - b, 2.0 * RefCurve::kPi)); }

// What a reader should have made of each horizontal element.
struct TExpectHz {
    double dStation;
    double dRadius;
    double dA;
    double dLength;
};

// Elements 1..n numbered in order, with these stations, radii, parameters
// and lengths (to tol), the kind left to the geometry.
inline void ExpectHzElements(const THzElements& hz, const std::vector<TExpectHz>& expected, double tol = 1e-9) {
    ASSERT_EQ(hz.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const THzElement& el = hz[i + 1];
        EXPECT_EQ(el.nNumber, static_cast<int32_t>(i + 1));
        EXPECT_NEAR(el.dStartChainage, expected[i].dStation, tol) << "element " << i + 1;
        EXPECT_NEAR(el.dRadius, expected[i].dRadius, tol) << "element " << i + 1;
        EXPECT_NEAR(el.dA, expected[i].dA, tol) << "element " << i + 1;
        EXPECT_NEAR(el.dLength, expected[i].dLength, tol) << "element " << i + 1;
        EXPECT_EQ(el.eKind, hkByGeometry);
    }
}

// Horizontal elements: a transition's end curvature is the curvature the next
// element starts with, and must agree with the clothoid law L = A^2 |k1 - k0|.
inline void ExpectChained(const THzElements& hz, double tol, double azTol = 1e-6) {
    using RefCurve::Curvature;
    for (std::size_t i = 1; i + 1 < hz.size(); ++i) {
        const THzElement& el = hz[i];
        const THzElement& next = hz[i + 1];
        const double k0 = Curvature(el.dRadius);
        const double k1 = el.dA == 0.0 ? k0 : Curvature(next.dRadius);
        if (el.dA > 0.0) {
            EXPECT_NEAR(el.dA * el.dA * std::fabs(k1 - k0), el.dLength, 1e-3) << "clothoid law, element " << i;
        }
        const RefCurve::Curve c{el.dStartX, el.dStartY, el.dStartAzimuth, k0, k1, el.dLength};
        double x = el.dStartX, y = el.dStartY;
        if (el.dLength > 0.0) c.At(el.dLength, x, y);
        const double az = el.dLength > 0.0 ? c.Heading(el.dLength) : el.dStartAzimuth;
        EXPECT_NEAR(el.dStartChainage + el.dLength, next.dStartChainage, 1e-6) << "station, element " << i;
        EXPECT_NEAR(x, next.dStartX, tol) << "X at the end of element " << i;
        EXPECT_NEAR(y, next.dStartY, tol) << "Y at the end of element " << i;
        EXPECT_LT(AngleGap(az, next.dStartAzimuth), azTol) << "azimuth at the end of element " << i;
    }
}

// End of a vertical element from its start: chainage, height and grade after
// its horizontal length. Grade lines; parabolas (positive length: height +
// grade d + d^2 / 2R); circular curves (negative length |d|: the circle of
// radius R, negative for a crest, tangent to the start grade).
struct TVtEnd {
    double dChainage, dHeight, dGrade;
};
inline TVtEnd VtEnd(const TVtElement& el) {
    const double d = std::fabs(el.dLength);
    if (el.dRadius == 0.0) return {el.dChainage + d, el.dHeight + el.dGrade * d, el.dGrade};
    if (el.dLength >= 0.0)
        return {el.dChainage + d, el.dHeight + el.dGrade * d + d * d / (2.0 * el.dRadius), el.dGrade + d / el.dRadius};
    const double t1 = std::atan(el.dGrade);
    const double t2 = std::asin(std::sin(t1) + d / el.dRadius);
    return {el.dChainage + d, el.dHeight + el.dRadius * (std::cos(t1) - std::cos(t2)), std::tan(t2)};
}

// Profile elements: station, height and grade at each element's end meet the
// next element's start, and the grade runs on smoothly into and out of each
// curve.
inline void ExpectProfileChained(const TVtElements& vt, double tol, double gradeTol = 1e-9) {
    for (std::size_t i = 1; i + 1 < vt.size(); ++i) {
        const TVtElement& el = vt[i];
        const TVtElement& next = vt[i + 1];
        const TVtEnd e = VtEnd(el);
        EXPECT_NEAR(e.dChainage, next.dChainage, 1e-6) << "station, element " << i;
        EXPECT_NEAR(e.dHeight, next.dHeight, tol) << "height at the end of element " << i;
        // Grade lines may meet at a break; a curve's ends are tangent.
        if (el.dRadius != 0.0 || next.dRadius != 0.0) {
            EXPECT_NEAR(e.dGrade, next.dGrade, gradeTol) << "grade at the end of element " << i;
        }
    }
}

// Profile height at chainage x from the element that holds it (grade lines
// and parabolas), for sampling a reader's profile against the test's own curve.
inline double HeightAt(const TVtElements& vt, double x) {
    std::size_t k = 1;
    while (k + 1 < vt.size() && vt[k + 1].dChainage <= x) ++k;
    const TVtElement& el = vt[k];
    const double d = x - el.dChainage;
    return el.dHeight + el.dGrade * d + (el.dRadius == 0.0 ? 0.0 : d * d / (2.0 * el.dRadius));
}

// Stored profile elements never go back: no grade line (radius 0) of
// negative length, and each element starts no earlier than the one before
// ends (a circle's length is negative, its end |length| on), to tol.
inline void ExpectNotGoingBack(const TVtElements& vt, double tol) {
    for (std::size_t i = 1; i < vt.size(); ++i) {
        if (vt[i].dRadius == 0.0) {
            EXPECT_GE(vt[i].dLength, 0.0) << "grade line " << i;
        }
        if (i >= 2) {
            EXPECT_GE(vt[i].dChainage, vt[i - 1].dChainage + std::fabs(vt[i - 1].dLength) - tol)
                << "element " << i << " starts before element " << i - 1 << " ends";
        }
    }
}

}  // namespace Chained
