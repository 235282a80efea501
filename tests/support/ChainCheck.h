#pragma once
// The plan and profile chain checks of the importer tests (Chained.h), and
// the end of a piece of linearly varying curvature, integrated independently
// of the code under test, for building fixtures.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/Chained.h"
#include "tests/support/RefCurve.h"

namespace ChainCheck {

using Chained::ExpectChained;
using Chained::ExpectProfileChained;
using Chained::HeightAt;
using Chained::VtEnd;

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

}  // namespace ChainCheck

namespace RefCurve {

// Each element's end meets the next element's start (Chained::ExpectChained).
inline void ExpectElementsMeet(const THzElements& hz, double dTolerance) { Chained::ExpectChained(hz, dTolerance); }

}  // namespace RefCurve
