#pragma once
// Checks that each element of a plan, integrated independently from its start,
// azimuth and curvatures (RefCurve), ends where the next element starts. A
// transition's end curvature is the one the next element starts with.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/RefCurve.h"

namespace RefCurve {

inline void ExpectElementsMeet(const THzElements& hz, double dTolerance) {
    for (std::size_t i = 1; i + 1 < hz.size(); ++i) {
        const THzElement& el = hz[i];
        const THzElement& next = hz[i + 1];
        const double k0 = Curvature(el.dRadius);
        const double k1 = el.dA == 0.0 ? k0 : Curvature(next.dRadius);
        if (el.dA > 0.0) {
            EXPECT_NEAR(el.dA * el.dA * std::fabs(k1 - k0), el.dLength, 1e-4) << "clothoid law, element " << i;
        }
        const Curve c{el.dStartX, el.dStartY, el.dStartAzimuth, k0, k1, el.dLength};
        double x = 0, y = 0;
        c.At(el.dLength, x, y);
        EXPECT_NEAR(x, next.dStartX, dTolerance) << "X at the end of element " << i;
        EXPECT_NEAR(y, next.dStartY, dTolerance) << "Y at the end of element " << i;
        EXPECT_NEAR(c.Heading(el.dLength), next.dStartAzimuth, 1e-8) << "azimuth at the end of element " << i;
        EXPECT_NEAR(el.dStartChainage + el.dLength, next.dStartChainage, 1e-9) << "station, element " << i;
    }
}

}  // namespace RefCurve
