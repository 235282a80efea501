/*
 * Calculates unit factors, angles, plane points and interpolated values from its arguments alone,
 * keeping no state between calls. Azimuths run from the Y axis towards X, so sine goes with X and
 * cosine with Y throughout. The angle helpers differ in how far they reduce: NormalizeAngle makes
 * one correction, while ReduceAngle and ReduceAngleToPi go on until the value is in range.
 * SortDoubles is the one routine here that traps its own errors.
 */
#include "framework/alignment/GM.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/alignment/ErrReport.h"
#include "framework/core/Checked.h"

namespace GM {

namespace {

// Metres in one unit, by code 1..8.
double MetresIn(int e) {
    switch (e) {
        case luMillimeter:
            return 0.001;
        case luCentimeter:
            return 0.01;
        case luMeter:
            return 1.0;
        case luKilometer:
            return 1000.0;
        case luFoot:
            return 0.3048;
        case luUSSurveyFoot:
            return 1200.0 / 3937.0;
        case luInch:
            return 1.0 / 39.37007874;
        case luMile:
            return 1.0 / 0.0006213711922;
        default:
            return 0.0;
    }
}

// Units in one metre, by code 1..8.
double UnitsPerMetre(int e) {
    switch (e) {
        case luMillimeter:
            return 1000.0;
        case luCentimeter:
            return 100.0;
        case luMeter:
            return 1.0;
        case luKilometer:
            return 0.001;
        case luFoot:
            return 3.280839895;
        case luUSSurveyFoot:
            return 3937.0 / 1200.0;
        case luInch:
            return 39.37007874;
        case luMile:
            return 0.0006213711922;
        default:
            return 0.0;
    }
}

}  // namespace

double GetUnitsFactor(int eFrom, int eTo) {
    // Equal units leave early so that the factor is exactly 1 and not a product of two rounded
    // constants.
    if (eFrom == 0 || eTo == 0 || eFrom == eTo) return 1.0;
    if (eFrom < 1 || eFrom > 8 || eTo < 1 || eTo > 8) return 1.0;
    // Goes by way of the metre: feet to centimetres is 0.3048 * 100 = 30.48.
    return MetresIn(eFrom) * UnitsPerMetre(eTo);
}

double ArcSin(double x) {
    // Rounding can put a sine a hair above 1; that is still 90 degrees.
    if (x > 1.0) x = 1.0;
    if (x < -1.0) x = -1.0;
    // The arctangent form divides by zero at exactly 1 or -1, so those two values are answered
    // separately below: pi/2 for 1, and for -1 three quarters of a turn, which is -pi/2 plus a
    // full turn.
    if (std::fabs(x) < 1.0) return std::atan(x / std::sqrt(1.0 - x * x));
    if (std::fabs(x - 1.0) < 1e-7) return 2.0 * std::atan(1.0);
    return 6.0 * std::atan(1.0);
}

void NormalizeAngle(double& dAngle) {
    constexpr double kTurn = 6.28318530717958;
    // One step only: -1 becomes about 5.283, but -7 becomes about -0.717 and is still negative.
    // Callers must come with an angle less than one turn out of range.
    if (dAngle < 0.0)
        dAngle += kTurn;
    else if (dAngle > kTurn)
        dAngle -= kTurn;
}

double ReduceAngle(double& dAngle) {
    // Has to come first: NaN fails each comparison below and fmod of an infinity is NaN, so either
    // would end up in the result.
    Checked::Finite(dAngle);
    // Absurd data can ask for millions of turns; take them off at once rather
    // than one by one.
    if (std::fabs(dAngle) > 64.0 * PI2) dAngle = std::fmod(dAngle, PI2);
    while (dAngle < 0.0) dAngle += PI2;
    while (dAngle > PI2) dAngle -= PI2;
    return dAngle;
}

double ReduceAngleToPi(double& dAngle) {
    Checked::Finite(dAngle);
    // fmod keeps the sign, so a negative remainder still gets its half turn from the loop that
    // follows.
    if (std::fabs(dAngle) > 64.0 * PI) dAngle = std::fmod(dAngle, PI);
    while (dAngle < 0.0) dAngle += PI;
    while (dAngle > PI) dAngle -= PI;
    return dAngle;
}

double AngleDiff(double dAz1, double dAz2) {
    double d = dAz2 - dAz1;
    // A negative sine means the turn from dAz1 to dAz2 is the long way round, so the order is
    // swapped. For 0.1 and 6.2 the difference 6.1 becomes -6.1, and one added turn gives about
    // 0.183.
    if (std::sin(d) < 0.0) d = dAz1 - dAz2;
    NormalizeAngle(d);
    return d;
}

double AngleDiffPositive(double a, double b) {
    // When b lies behind a, the way goes through zero: from 6 to 1 it is 1 + 6.283 - 6 = 1.283.
    // For a = b = 0 this gives a full turn, which the next line makes 0.
    double d = (a >= b) ? (b + PI2 - a) : (b - a);
    if (d >= PI2) d = 0.0;
    return d;
}

double GetCircCurveTangents(double& dTanIn, double& dTanOut, double g1, double g2, double dRadius) {
    const double t1 = std::atan(g1);
    const double t2 = std::atan(g2);
    double delta = AngleDiffPositive(t1, t2);
    // A falling change of grade comes out as nearly a full turn; the remainder is the real
    // deflection. Grades 0.02 and -0.03 give about 0.05, and with radius 1000 both tangents are
    // about 25.
    if (delta > PI) delta = PI2 - delta;
    const double t = std::fabs(dRadius) * std::tan(delta / 2.0);
    // t is measured along the sloping grade; the cosine of that grade's angle brings it to the
    // horizontal.
    dTanIn = std::fabs(std::cos(t1) * t);
    dTanOut = std::fabs(std::cos(t2) * t);
    return delta;
}

TPoint PolarPoint(const TPoint& p, double dAzimuth, double dDistance) {
    TPoint r;
    r.dX = p.dX + dDistance * std::sin(dAzimuth);
    r.dY = p.dY + dDistance * std::cos(dAzimuth);
    r.dAzimuth = dAzimuth;
    return r;
}

double Azimuth(const TPoint& p1, const TPoint& p2) {
    const double dx = p2.dX - p1.dX;
    const double dy = p2.dY - p1.dY;
    double az;
    if (dx != 0.0 && dy != 0.0) {
        // The arctangent covers only the half with dy above 0, so the other quadrants are shifted:
        // dx = 1, dy = -1 gives -0.785 + pi = 2.356, and dx = -1, dy = 1 gives -0.785 + 2 pi =
        // 5.498.
        az = std::atan(dx / dy);
        if (dy < 0.0) az += PI;
        if (dy > 0.0 && dx < 0.0) az += PI2;
    } else if (dx == 0.0) {
        // Two coincident points also land here and answer PI.
        az = (dy > 0.0) ? 0.0 : PI;
    } else {
        az = (dx > 0.0) ? 1.5707963267949 : 4.71238898038469;
    }
    NormalizeAngle(az);
    return az;
}

double Distance(const TPoint& p1, const TPoint& p2) {
    const double dy = p2.dY - p1.dY;
    const double dx = p2.dX - p1.dX;
    const double s = dy * dy + dx * dx;
    // The squares overflow for far-apart points (or underflow for very near
    // ones) where the distance itself is a plain number: those take the slow
    // form that never squares the whole difference.
    if (s < std::numeric_limits<double>::infinity() && s >= std::numeric_limits<double>::min()) return std::sqrt(s);
    return std::hypot(dx, dy);
}

void MirrorPoint(TPoint& result, const TPoint& q1, const TPoint& q2, const TPoint& p) {
    // Reflection through the foot point on the line; no slope, so a vertical
    // line is as good as any other.
    const double ux = q2.dX - q1.dX;
    const double uy = q2.dY - q1.dY;
    const double len2 = ux * ux + uy * uy;
    // t is the foot's position as a share of the way from q1 to q2. For the line (0,0)-(2,0) and p
    // = (1,3) it is 2/4 = 0.5, the foot is (1,0) and the image (1,-3). Coinciding q1 and q2 make
    // len2 zero.
    const double t = Checked::Div((p.dX - q1.dX) * ux + (p.dY - q1.dY) * uy, len2);
    const double fx = q1.dX + t * ux;
    const double fy = q1.dY + t * uy;
    result.dX = 2.0 * fx - p.dX;
    result.dY = 2.0 * fy - p.dY;
}

bool IsNullValue(double dValue) { return std::fabs(dValue - NULL_VALUE) < 0.00001; }

double InterpolateLinear(double x, double x1, double x2, double y1, double y2) {
    const double l = x2 - x1;
    // Without length there is nothing to divide by, so the start value stands. x is not limited to
    // the range: beyond x2 the line simply continues.
    if (l == 0.0) return y1;
    return y1 + (y2 - y1) * (x - x1) / l;
}

double InterpolateCubic(double x, double x1, double x2, double y1, double y2) {
    const double l = x2 - x1;
    if (l == 0.0) return y1;
    const double t = x - x1;
    // This cubic has slope 0 at both ends, so it joins level stretches without a kink. A quarter
    // of the way from 0 to 8 it gives 8 * 0.15625 = 1.25.
    return y1 + (y2 - y1) * (3.0 * t * t / (l * l) - 2.0 * t * t * t / (l * l * l));
}

double InterpolateCircular(double x, double x1, double x2, double y1, double y2) {
    const double l = x2 - x1;
    const double h = y2 - y1;
    if (l == 0.0 || h == 0.0) return y1;
    const double chord = std::sqrt(l * l + h * h);
    const double alpha = std::atan(h / l);
    // The S-shape is two equal arcs, level at the ends and meeting halfway. With l = 8 and h = 4
    // the radius is 5, and at dx = 4 the first arc has risen 5 - sqrt(25 - 16) = 2, half of h. The
    // early return for h = 0 keeps the sine from being zero.
    const double r = std::fabs(chord * 0.5 * 0.5 / std::sin(alpha));
    const double s = (y2 >= y1) ? 1.0 : -1.0;
    if (x - x1 <= l / 2.0) {
        const double dx = x - x1;
        return y1 + s * (r - Checked::Sqrt(r * r - dx * dx));
    }
    // The second arc is measured back from x2, so dx is negative or zero here; only its square is
    // used.
    const double dx = x - x2;
    return y2 - s * (r - Checked::Sqrt(r * r - dx * dx));
}

}  // namespace GM

namespace OCA {

void SortDoubles(std::vector<double>& values) {
    AlignmentErr::TrapVoid("SortDoubles", [&] {
        // An empty vector has no begin() + 1, so it must be turned away before the sort; the list
        // stays as it was.
        if (values.empty()) Err::Raise(Err::kSubscriptOutOfRange, "Subscript out of range");
        // Stable: equal values keep their order, as the exchange sort kept them.
        std::stable_sort(values.begin() + 1, values.end());
    });
}

}  // namespace OCA
