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

// Profile elements: station, height and grade at each element's end meet the
// next element's start (height + grade d + d^2 / 2R along a curve), and the
// grade runs on smoothly into and out of each curve.
inline void ExpectProfileChained(const TVtElements& vt, double tol, double gradeTol = 1e-9) {
    for (std::size_t i = 1; i + 1 < vt.size(); ++i) {
        const TVtElement& el = vt[i];
        const TVtElement& next = vt[i + 1];
        const double d = el.dLength;
        const double curve = el.dRadius == 0.0 ? 0.0 : d * d / (2.0 * el.dRadius);
        const double slope = el.dRadius == 0.0 ? 0.0 : d / el.dRadius;
        EXPECT_NEAR(el.dChainage + d, next.dChainage, 1e-6) << "station, element " << i;
        EXPECT_NEAR(el.dHeight + el.dGrade * d + curve, next.dHeight, tol) << "height at the end of element " << i;
        // Grade lines may meet at a break; a curve's ends are tangent.
        if (el.dRadius != 0.0 || next.dRadius != 0.0) {
            EXPECT_NEAR(el.dGrade + slope, next.dGrade, gradeTol) << "grade at the end of element " << i;
        }
    }
}

}  // namespace Chained
