#pragma once
// Checks every importer's tests make of the element lists a reader gives:
// each element's end, computed here independently of the code under test,
// meets the next element's start.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/RefCurve.h"

// Geometry of the test itself, independent of the code under test.
namespace ChainCheck {

using RefCurve::Curvature;

struct TEnd {
    double x, y, az;
};

// End of a piece whose curvature runs linearly from k0 to k1 over L
// (azimuth from +Y clockwise, positive curvature turns clockwise).
inline TEnd Integrate(double x, double y, double az, double k0, double k1, double L) {
    if (L <= 0.0) return {x, y, az};
    const RefCurve::Curve c{x, y, az, k0, k1, L};
    TEnd e{0, 0, c.Heading(L)};
    c.At(L, e.x, e.y);
    return e;
}

inline double AngleGap(double a, double b) {
    const double d = std::remainder(a - b, 2.0 * 3.14159265358979323846);
    return std::fabs(d);
}

// Each element's end, from its start, azimuth, curvature and length, meets
// the next element's start. A transition's end curvature is the curvature
// the next element starts with, and must agree with the clothoid law
// L = A^2 |k1 - k0|.
inline void ExpectChained(const THzElements& hz, double tol) {
    for (std::size_t i = 1; i + 1 < hz.size(); ++i) {
        const THzElement& el = hz[i];
        const THzElement& next = hz[i + 1];
        const double k0 = Curvature(el.dRadius);
        const double k1 = el.dA == 0.0 ? k0 : Curvature(next.dRadius);
        if (el.dA > 0.0) {
            EXPECT_NEAR(el.dA * el.dA * std::fabs(k1 - k0), el.dLength, 1e-3) << "clothoid law, element " << i;
        }
        const TEnd e = Integrate(el.dStartX, el.dStartY, el.dStartAzimuth, k0, k1, el.dLength);
        EXPECT_NEAR(el.dStartChainage + el.dLength, next.dStartChainage, 1e-6) << "station, element " << i;
        EXPECT_NEAR(e.x, next.dStartX, tol) << "X at the end of element " << i;
        EXPECT_NEAR(e.y, next.dStartY, tol) << "Y at the end of element " << i;
        EXPECT_LT(AngleGap(e.az, next.dStartAzimuth), 1e-6) << "azimuth at the end of element " << i;
    }
}

// End of a vertical element from its start: height and grade after its
// horizontal length. Grade lines; parabolas (positive length: height + grade
// d + d^2 / 2R); circular curves (negative length |d|: the circle of radius
// R, negative for a crest, tangent to the start grade).
struct TVtEnd {
    double dChainage, dHeight, dGrade;
};
inline TVtEnd VtEnd(const TVtElement& el) {
    const double d = std::fabs(el.dLength);
    if (el.dRadius == 0.0) return {el.dChainage + d, el.dHeight + el.dGrade * d, el.dGrade};
    if (el.dLength >= 0.0)
        return {el.dChainage + d, el.dHeight + el.dGrade * d + d * d / (2.0 * el.dRadius),
                el.dGrade + d / el.dRadius};
    const double t1 = std::atan(el.dGrade);
    const double t2 = std::asin(std::sin(t1) + d / el.dRadius);
    return {el.dChainage + d, el.dHeight + el.dRadius * (std::cos(t1) - std::cos(t2)), std::tan(t2)};
}

// Profile elements: station, height and grade at each element's end meet the
// next element's start, and the grade runs on smoothly into and out of each
// curve.
inline void ExpectProfileChained(const TVtElements& vt, double tol) {
    for (std::size_t i = 1; i + 1 < vt.size(); ++i) {
        const TVtElement& el = vt[i];
        const TVtElement& next = vt[i + 1];
        const TVtEnd e = VtEnd(el);
        EXPECT_NEAR(e.dChainage, next.dChainage, 1e-6) << "station, element " << i;
        EXPECT_NEAR(e.dHeight, next.dHeight, tol) << "height at the end of element " << i;
        // Grade lines may meet at a break; a curve's ends are tangent.
        if (el.dRadius != 0.0 || next.dRadius != 0.0) {
            EXPECT_NEAR(e.dGrade, next.dGrade, 1e-9) << "grade at the end of element " << i;
        }
    }
}

// Profile height at chainage x from the element that holds it (grade lines
// and parabolas: height + grade d + d^2 / 2R), for sampling a reader's
// profile against the test's own curve.
inline double HeightAt(const TVtElements& vt, double x) {
    std::size_t k = 1;
    while (k + 1 < vt.size() && vt[k + 1].dChainage <= x) ++k;
    const TVtElement& el = vt[k];
    const double d = x - el.dChainage;
    return el.dHeight + el.dGrade * d + (el.dRadius == 0.0 ? 0.0 : d * d / (2.0 * el.dRadius));
}

}  // namespace ChainCheck

namespace RefCurve {

// Each element's end meets the next element's start (ChainCheck::ExpectChained).
inline void ExpectElementsMeet(const THzElements& hz, double dTolerance) { ChainCheck::ExpectChained(hz, dTolerance); }

}  // namespace RefCurve
