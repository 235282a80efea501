#pragma once
// An independent reference for plane curves of linearly varying curvature
// (lines, arcs, clothoids) by numerical quadrature, for checking the
// geometry routines against math that is not theirs.
#include <cmath>

#include "framework/alignment/AlignmentTypes.h"

namespace RefCurve {

inline constexpr double kPi = 3.14159265358979323846;

// A curve whose signed curvature (positive turning clockwise) runs linearly
// from k0 at its start to k1 at its end over length len: a line, an arc or a
// clothoid piece. Positions by Gauss-Legendre quadrature of (sin, cos) of
// the heading, which is known in closed form.
struct Curve {
    double x0 = 0, y0 = 0, az0 = 0;
    double k0 = 0, k1 = 0, len = 0;

    double Heading(double s) const { return az0 + k0 * s + (k1 - k0) * s * s / (2.0 * len); }

    void At(double s, double& x, double& y) const {
        // 5-point Gauss-Legendre on 400 panels: far below the tolerances used.
        static const double xi[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                     0.9061798459386640};
        static const double wi[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                     0.2369268850561891};
        const int panels = 400;
        const double h = s / panels;
        double sx = 0, sy = 0;
        for (int p = 0; p < panels; ++p) {
            const double mid = (p + 0.5) * h;
            for (int k = 0; k < 5; ++k) {
                const double t = mid + xi[k] * h / 2.0;
                const double th = Heading(t);
                sx += wi[k] * std::sin(th);
                sy += wi[k] * std::cos(th);
            }
        }
        x = x0 + sx * h / 2.0;
        y = y0 + sy * h / 2.0;
    }
};

// Curvature of a signed radius; infinite radii (0, +-0.001) have none.
inline double Curvature(double r) { return IsInfiniteRadius(r) ? 0.0 : 1.0 / r; }

}  // namespace RefCurve
