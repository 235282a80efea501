// Horizontal element geometry: point and tangent azimuth along lines, arcs,
// clothoids and cubic parabolas, and at a chainage of a whole alignment.
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/alignment/ErrReport.h"
#include "framework/alignment/GM.h"
#include "framework/core/Checked.h"

namespace Alg {

namespace {

// Deflection grows with the square of the distance: for A = 200, s = 100 gives 10000 / 80000 =
// 0.125 rad and s = 50 a quarter of that, 0.03125. The sign of s is lost in the square.
double Tau(double s, double dA) { return Checked::Div(s * s, 2.0 * dA * dA); }

// Chord length and chord deflection from a clothoid's origin to the point at
// distance s from it.
struct Chord {
    double c = 0.0;
    double delta = 0.0;
};

// The series describes a clothoid of parameter 1, so x (along the tangent at the origin) and y
// (across it) are scaled by A. As s enters through Tau alone, s and -s give the same chord.
Chord ChordAt(double s, double dA) {
    double x = 0.0, y = 0.0;
    ClothoidSeries(Tau(s, dA), x, y);
    x *= dA;
    y *= dA;
    Chord ch;
    ch.c = std::sqrt(x * x + y * y);
    // At the origin itself the chord has no direction and needs none.
    ch.delta = (x == 0.0 && y == 0.0) ? 0.0 : std::atan(Checked::Div(y, x));
    return ch;
}

// s * (sin az, cos az) added to p, azimuth az reduced into 0..2pi.
TPoint Step(const TPoint& p, double az, double s) {
    GM::NormalizeAngle(az);
    return GM::PolarPoint(p, az, s);
}

TPoint WithAzimuth(TPoint p, double az) {
    GM::NormalizeAngle(az);
    p.dAzimuth = az;
    return p;
}

// The start azimuth goes in too, so that SpiralPoint can return this as a finished point at
// distance 0.
TPoint StartOf(const THzElement& el) {
    TPoint p;
    p.dX = el.dStartX;
    p.dY = el.dStartY;
    p.dAzimuth = el.dStartAzimuth;
    return p;
}

TPoint FiniteOrRaise(TPoint p) {
    Checked::Finite(p.dX);
    Checked::Finite(p.dY);
    Checked::Finite(p.dAzimuth);
    return p;
}

// Point at d along a clothoid whose end radius is re.
TPoint SpiralPoint(double d, const THzElement& el, double re) {
    const TPoint s = StartOf(el);
    const double a = el.dStartAzimuth;
    if (d == 0.0) return s;
    const eSpiralKind k = GetSpiralKind(el, re);
    if (k == skNotSpiral) return s;
    const double dA = el.dA;
    const double l = el.dLength;
    // Azimuths run clockwise, so a positive radius adds deflection to the azimuth and a negative
    // one takes it away.
    const double sigma = (el.dRadius < 0.0) ? -1.0 : 1.0;
    switch (k) {
        // The element starts at the clothoid's origin, so chord and tangent are both turned
        // directly from the start azimuth.
        case skFromTangent: {
            const Chord cd = ChordAt(d, dA);
            return WithAzimuth(Step(s, a + sigma * cd.delta, cd.c), a + sigma * Tau(d, dA));
        }
        // The origin is the element's end. That end is placed first, then the point is measured
        // back from it over l - d, with t looking backwards along the end tangent. For a = 0, A =
        // 200, l = 100 and a right turn the end azimuth is 0.125; at d = 50 it is 0.125 - 0.03125
        // = 0.09375.
        case skToTangent: {
            if (l == 0.0) return s;
            double t = a + GM::PI + sigma * Tau(l, dA);
            GM::NormalizeAngle(t);
            const Chord cl = ChordAt(l, dA);
            const TPoint e = WithAzimuth(Step(s, t - sigma * cl.delta + GM::PI, cl.c), t + GM::PI);
            const double r = l - d;
            if (r == 0.0) return e;
            const Chord cr = ChordAt(r, dA);
            return WithAzimuth(Step(e, t - sigma * cr.delta, cr.c), t - sigma * Tau(r, dA) + GM::PI);
        }
        // The origin lies lo before the start, on the curve produced backwards. With A = 200, an
        // end radius of 200 and l = 100, lo = 40000 / 200 - 100 = 100. The origin is placed from
        // the start, then the point is laid out from the origin at lo + d.
        case skRadiusShrinks: {
            const double lo = Checked::Div(dA * dA, std::fabs(re)) - l;
            double ao = a - sigma * Tau(lo, dA);
            GM::NormalizeAngle(ao);
            const Chord co = ChordAt(lo, dA);
            const TPoint o = Step(s, ao + sigma * co.delta + GM::PI, co.c);
            const double sd = lo + d;
            const Chord cs = ChordAt(sd, dA);
            return WithAzimuth(Step(o, ao + sigma * cs.delta, cs.c), ao + sigma * Tau(sd, dA));
        }
        // skNotSpiral has already returned, so the radius grows here and the origin lies ls ahead
        // of the start, past the end. With A = 200 and R = 200, ls = 200, and d = 50 is 150 short
        // of the origin. The chord looks back from the origin, hence the added pi; the tangent
        // keeps the direction of travel.
        default: {
            const double ls = Checked::Div(dA * dA, std::fabs(el.dRadius));
            double ao = a + sigma * Tau(ls, dA);
            GM::NormalizeAngle(ao);
            const Chord co = ChordAt(ls, dA);
            const TPoint o = Step(s, ao - sigma * co.delta, co.c);
            const double sd = ls - d;
            const Chord cs = ChordAt(sd, dA);
            return WithAzimuth(Step(o, ao + GM::PI - sigma * cs.delta, cs.c), ao - sigma * Tau(sd, dA));
        }
    }
}

// A next radius without an azimuth is taken as the end radius as it stands, which GetSpiralData
// relies on for its middle radius. With both values the turn between the azimuths decides.
double SpiralEndRadius(const THzElement& el, double dNextRadius, double dNextAzimuth) {
    if (dNextRadius == NO_VALUE) return GetSpiralEndRadius(el, NO_VALUE, NO_VALUE, true);
    if (dNextAzimuth == NO_VALUE) return dNextRadius;
    return GetSpiralEndRadius(el, dNextRadius, dNextAzimuth, true);
}

// Ordinate of a cubic parabola at abscissa x, and its slope.
void CubicAt(double x, double dLength, double dRadius, double& y, double& slope) {
    // For length 100 and radius 500, f = 1.001875 and k = f / 300000, so at x = 100 y is about
    // 3.340 and the slope about 0.1002. Both take the sign of the radius, which puts a left curve
    // on the left.
    const double f = 1.0 + 3.0 * dLength * dLength / (64.0 * dRadius * dRadius);
    const double k = Checked::Div(f, 6.0 * dRadius * dLength);
    y = x * x * x * k;
    slope = 3.0 * x * x * k;
}

[[noreturn]] void RaiseOutside(const char* sWhat) { Err::Raise(Err::kInvalidProcedureCall, sWhat); }

TPoint EvaluateAt(const THzElements& hz, int32_t i, double dChainage) {
    const int32_t n = UBound(hz);
    const THzElement& el = hz[static_cast<size_t>(i)];
    const double d = dChainage - el.dStartChainage;
    switch (GetHzElementType(el)) {
        case htLine:
            return GetCoordOnLine(d, el);
        case htArc:
            return GetCoordOnArc(d, el);
        case htClothoid: {
            // The next element's start radius and azimuth settle where this transition ends; the
            // last element has to do with its own values.
            if (i < n) {
                const THzElement& next = hz[static_cast<size_t>(i) + 1];
                return GetCoordOnSpiral(d, el, next.dRadius, next.dStartAzimuth);
            }
            // Past the end of a transition into a straight the alignment goes on
            // along that straight, not back along the clothoid.
            const double re = GetSpiralEndRadius(el, NO_VALUE, NO_VALUE, true);
            if (d > el.dLength && GetSpiralKind(el, re) == skToTangent) {
                const TPoint e = GetCoordOnSpiral(el.dLength, el, NO_VALUE, NO_VALUE);
                return FiniteOrRaise(GM::PolarPoint(e, e.dAzimuth, d - el.dLength));
            }
            return GetCoordOnSpiral(d, el, NO_VALUE, NO_VALUE);
        }
        case htCubicParabola: {
            bool bFromTangent = true;
            int32_t nNext = i;
            if (!CubicParabolaFrame(hz, i, bFromTangent, nNext))
                RaiseOutside("A cubic parabola that ends the alignment after a curve cannot be placed");
            // For a cubic parabola dA carries the full length, with its sign dropped.
            return GetCoordOnCubicParabolaAt(d, std::fabs(el.dA), bFromTangent, el, hz[static_cast<size_t>(nNext)]);
        }
        default:
            RaiseOutside("Undefined horizontal element");
    }
}

// An element holds a chainage from its own start up to, but not including, the next start. With
// starts 0, 100, 250, chainage 100 belongs to element 2, not 1. Where several elements start at
// that chainage, the first of them is demanded.
bool HintHolds(const THzElements& hz, int32_t h, double ch) {
    const int32_t n = UBound(hz);
    if (h < 1 || h > n) return false;
    const double s = hz[static_cast<size_t>(h)].dStartChainage;
    if (s == ch) return h == 1 || hz[static_cast<size_t>(h) - 1].dStartChainage < ch;
    if (s > ch) return false;
    return h == n || hz[static_cast<size_t>(h) + 1].dStartChainage > ch;
}

bool CoordFromHz(const THzElements& hz, double dChainage, TPoint& pt, int32_t* pHint) {
    return AlignmentErr::Trap("GetCoordFromHzAligment", false, [&] {
        const int32_t n = UBound(hz);
        if (n < 1) RaiseOutside("The alignment has no elements");
        Checked::Finite(dChainage);
        if (dChainage < hz[1].dStartChainage) RaiseOutside("Chainage before the start of the alignment");
        int32_t i;
        // The hinted element and its successor are tried before a search, so a walk in small
        // rising steps seldom needs one.
        if (pHint && HintHolds(hz, *pHint, dChainage))
            i = *pHint;
        else if (pHint && HintHolds(hz, *pHint + 1, dChainage))
            i = *pHint + 1;
        else
            i = FindHzElementIndex(dChainage, hz);
        // The point is worked out before pt or the hint is written, so an error raised on the way
        // leaves both as they were.
        const TPoint p = EvaluateAt(hz, i, dChainage);
        pt = p;
        if (pHint) *pHint = i;
        return true;
    });
}

}  // namespace

TPoint GetCoordOnLine(double dDistance, const THzElement& el) {
    return GM::PolarPoint(StartOf(el), el.dStartAzimuth, dDistance);
}

// A distance of a full circle or more is held 0.001 short of it by GetArcData.
TPoint GetCoordOnArc(double dDistance, const THzElement& el) {
    return GetArcData(StartOf(el), el.dRadius, dDistance, el.dStartAzimuth);
}

void ClothoidSeries(double dTau, double& x, double& y) {
    const double l = Checked::Sqrt(2.0 * dTau);
    const double t2 = dTau * dTau;
    // term = (-1)^n tau^(2n) / (2n)!, built up term by term.
    double term = 1.0;
    double sx = 0.0, sy = 0.0;
    for (int n = 0; n < 50; ++n) {
        // Multiplying by the ratio of neighbouring terms avoids forming large powers and
        // factorials separately.
        if (n > 0) term *= -t2 / ((2.0 * n - 1.0) * (2.0 * n));
        sx += term / (4.0 * n + 1.0);
        sy += term * dTau / ((2.0 * n + 1.0) * (4.0 * n + 3.0));
    }
    x = Checked::Finite(l * sx);
    y = Checked::Finite(l * sy);
}

// Distance 0 is answered before the end radius is worked out, so the start point does not depend
// on the next element's values.
TPoint GetCoordOnSpiral(double dDistance, const THzElement& el, double dNextRadius, double dNextAzimuth) {
    if (dDistance == 0.0) return StartOf(el);
    const double re = SpiralEndRadius(el, dNextRadius, dNextAzimuth);
    return FiniteOrRaise(SpiralPoint(dDistance, el, re));
}

TPoint GetCoordOnCubicParabola(double dLength, bool bFromTangent, const THzElement& el, const THzElement& elNext) {
    const double x = bFromTangent ? el.dLength : dLength - el.dLength;
    double y = 0.0, slope = 0.0;
    CubicAt(x, dLength, el.dRadius, y, slope);
    const THzElement& ref = bFromTangent ? el : elNext;
    const double a = ref.dStartAzimuth;
    TPoint r;
    r.dX = Checked::Finite(ref.dStartX + x * std::sin(a) + y * std::cos(a));
    r.dY = Checked::Finite(ref.dStartY + x * std::cos(a) - y * std::sin(a));
    return r;
}

TPoint GetCoordOnCubicParabolaAt(double dDistance, double dLength, bool bFromTangent, const THzElement& el,
                                 const THzElement& elNext) {
    // Leaving a straight: abscissa from el's start along its azimuth. Into the
    // next element: the same curve seen backwards from elNext's start, where
    // the curvature runs out.
    const double x = bFromTangent ? dDistance : dLength - dDistance;
    double y = 0.0, slope = 0.0;
    CubicAt(x, dLength, el.dRadius, y, slope);
    const THzElement& ref = bFromTangent ? el : elNext;
    const double a = ref.dStartAzimuth;
    // On the exit side the point lies behind elNext's start: with length 100 and distance 30, x is
    // 70 and along is -70. Travel runs towards falling x, which is also why the slope is
    // subtracted from the azimuth below.
    const double along = bFromTangent ? x : -x;
    TPoint r;
    r.dX = ref.dStartX + along * std::sin(a) + y * std::cos(a);
    r.dY = ref.dStartY + along * std::cos(a) - y * std::sin(a);
    double az = bFromTangent ? a + std::atan(slope) : a - std::atan(slope);
    GM::ReduceAngle(az);
    r.dAzimuth = az;
    return FiniteOrRaise(r);
}

// It fails for just one case, a last element that follows a non-zero radius, since the exit side
// needs a next element as its reference. For a last element nNext is i itself, so it stays a valid
// index.
bool CubicParabolaFrame(const THzElements& hz, int32_t i, bool& bFromTangent, int32_t& nNext) {
    const int32_t n = UBound(hz);
    bFromTangent = i <= 1 || hz[static_cast<size_t>(i) - 1].dRadius == 0.0;
    nNext = i < n ? i + 1 : i;
    return i < n || bFromTangent;
}

bool GetCoordFromHzAligment(const THzElements& hz, double dChainage, TPoint& pt) {
    return CoordFromHz(hz, dChainage, pt, nullptr);
}

bool GetCoordFromHzAligment(const THzElements& hz, double dChainage, TPoint& pt, int32_t& nHint) {
    return CoordFromHz(hz, dChainage, pt, &nHint);
}

std::array<THzElement, 2> GetSpiralData(const THzElement& el, double dEndRadius) {
    const double dA = el.dA;
    const double a2 = dA * dA;
    auto tauAndLength = [&](double r, double& tau, double& len) {
        if (std::fabs(r) <= INFINITE_RADIUS) {
            tau = 0.0;
            len = 0.0;
        } else {
            tau = a2 / (2.0 * r * r);
            len = a2 / std::fabs(r);
        }
    };
    double t1, l1, t2, l2;
    tauAndLength(el.dRadius, t1, l1);
    tauAndLength(dEndRadius, t2, l2);
    double lMax = l2;
    if (t1 > t2) {
        std::swap(t1, t2);
        lMax = l1;
    }
    // The split halves the tangent deflection, not the length.
    const double tMid = t1 + (t2 - t1) / 2.0;
    const double lMid = std::sqrt(2.0 * a2 * tMid);
    const double sigma = (el.dRadius > 0.0) ? 1.0 : -1.0;
    // Length and radius at the split satisfy l * r = A^2: for A = 200 and tMid = 0.25 they are
    // about 141.4 and 282.8, whose product is 40000.
    const double rMid = Checked::Div(dA * sigma, std::sqrt(2.0 * tMid));

    std::array<THzElement, 2> pieces;
    pieces[0] = el;
    pieces[0].dLength = el.dLength - (lMax - lMid);
    const TPoint p = GetCoordOnSpiral(pieces[0].dLength, pieces[0], rMid, NO_VALUE);
    THzElement& second = pieces[1];
    second.dStartChainage = pieces[0].dStartChainage + pieces[0].dLength;
    second.dStartX = p.dX;
    second.dStartY = p.dY;
    second.dStartAzimuth = GetSpiralTangentAngle(pieces[0].dLength, pieces[0], rMid);
    second.dRadius = rMid;
    second.dA = dA;
    // The two lengths add up to el.dLength.
    second.dLength = lMax - lMid;
    return pieces;
}

}  // namespace Alg
