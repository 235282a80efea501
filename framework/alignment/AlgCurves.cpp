// Transition and curve helpers: classification of a transition by its radii,
// the radius at its other end, its tangent azimuth, the PI of a curve, the
// centre of an arc and the point at an arc length.
#include <algorithm>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/Checked.h"

namespace Alg {

namespace {

// Tangent deflection of a clothoid of parameter A at distance s from its origin.
double Tau(double s, double dA) { return Checked::Div(s * s, 2.0 * dA * dA); }

// Absolute turn between two azimuths and its sense (+1 clockwise).
void TurnOf(double dAz1, double dAz2, double& dTurn, double& dSign) {
    dTurn = dAz2 - dAz1;
    dSign = 1.0;
    if (std::sin(dTurn) < 0.0) {
        dTurn = dAz1 - dAz2;
        dSign = -1.0;
    }
    GM::NormalizeAngle(dTurn);
}

// Index (1..3) of the candidate deflection nearest to dTurn; earlier on ties.
int NearestCandidate(double dTurn, double t1, double t2, double t3) {
    int best = 1;
    double bestDiff = std::fabs(dTurn - t1);
    if (std::fabs(dTurn - t2) < bestDiff) {
        best = 2;
        bestDiff = std::fabs(dTurn - t2);
    }
    if (std::fabs(dTurn - t3) < bestDiff) best = 3;
    return best;
}

// Over a short transition between two arcs turning the same way the turn from
// rounded azimuths cannot tell an egg from a transition to or from a straight;
// its length can: A^2 / |R| (R the radius it shares with the straight case)
// against A^2 |1/R1 - 1/R2|.
bool LengthSaysEgg(double dRadius1, double dRadius2, double dSharedRadius, double a2, double dLength) {
    if (!(dRadius1 * dRadius2 > 0.0) || IsInfiniteRadius(dRadius1) || IsInfiniteRadius(dRadius2) ||
        dRadius1 == dRadius2)
        return false;
    const double dWithStraight = Checked::Div(a2, std::fabs(dSharedRadius));
    const double dEgg = a2 * std::fabs(1.0 / dRadius1 - 1.0 / dRadius2);
    return std::fabs(std::fabs(dLength) - dEgg) < std::fabs(std::fabs(dLength) - dWithStraight);
}

}  // namespace

eSpiralKind ClassifySpiralRadii(double dRadiusStart, double dRadiusEnd) {
    if (IsInfiniteRadius(dRadiusStart)) return skFromTangent;
    if (IsInfiniteRadius(dRadiusEnd)) return skToTangent;
    if (std::fabs(dRadiusEnd) > std::fabs(dRadiusStart)) return skRadiusGrows;
    return skRadiusShrinks;
}

eSpiralKind GetSpiralKind(const THzElement& el, double dOtherRadius) {
    if (el.dA == 0.0) return skNotSpiral;
    return ClassifySpiralRadii(el.dRadius, dOtherRadius);
}

double GetSpiralEndRadius(const THzElement& el, double dNextRadius, double dNextAzimuth, bool bStart) {
    if (dNextRadius != NO_VALUE && dNextAzimuth != NO_VALUE)
        return SolveSpiralEndRadius(el.dStartAzimuth, dNextAzimuth, el.dRadius, dNextRadius, el.dA, el.dLength);
    const double r = el.dRadius;
    const double a2 = el.dA * el.dA;
    const double l = el.dLength;
    double m;
    if (l == 0.0) {
        m = (r == INFINITE_RADIUS) ? 0.0 : std::fabs(r);
    } else if (std::fabs(r) == INFINITE_RADIUS) {
        m = Checked::Div(a2, std::fabs(l));
    } else if (r == 0.0) {
        m = 0.0;
    } else {
        const double ls = Checked::Div(a2, std::fabs(r));
        const double t = bStart ? ls - l : ls + l;
        m = (std::fabs(t) < 0.02) ? 0.0 : Checked::Div(a2, std::fabs(t));
    }
    return (r >= 0.0) ? m : -m;
}

double SolveSpiralEndRadius(double dAz1, double dAz2, double dRadius1, double dRadius2, double dA, double dLength) {
    double turn, s;
    TurnOf(dAz1, dAz2, turn, s);
    const double a2 = dA * dA;
    if (IsInfiniteRadius(dRadius1)) return s * Checked::Div(a2, std::fabs(dLength));
    const double t1 = Checked::Div(a2, 2.0 * dRadius1 * dRadius1);
    const double t2 = (dRadius2 == 0.0) ? 0.0 : Checked::Div(a2, 2.0 * dRadius2 * dRadius2);
    const double t3 = std::fabs(t1 - t2);
    if (NearestCandidate(turn, t1, t2, t3) == 1)
        return LengthSaysEgg(dRadius1, dRadius2, dRadius1, a2, dLength) ? dRadius2 : 0.0;
    return s * std::fabs(dRadius2);
}

double SolveSpiralStartRadius(double dAz1, double dAz2, double dRadiusPrev, double dRadiusEnd, double dA) {
    double turn, s;
    TurnOf(dAz1, dAz2, turn, s);
    // After a straight (or an infinite radius) a transition can only start at
    // infinite radius; a start radius of 0 would make it a straight itself.
    if (IsInfiniteRadius(dRadiusPrev)) return s * INFINITE_RADIUS;
    const double a2 = dA * dA;
    const double t1 = Checked::Div(a2, 2.0 * dRadiusPrev * dRadiusPrev);
    const double t2 = (dRadiusEnd == 0.0) ? 0.0 : Checked::Div(a2, 2.0 * dRadiusEnd * dRadiusEnd);
    const double t3 = std::fabs(t1 - t2);
    if (NearestCandidate(turn, t1, t2, t3) == 2) return s * INFINITE_RADIUS;
    return s * std::fabs(dRadiusPrev);
}

double SolveSpiralStartRadius(double dAz1, double dAz2, double dRadiusPrev, double dRadiusEnd, double dA,
                              double dLength) {
    const double r = SolveSpiralStartRadius(dAz1, dAz2, dRadiusPrev, dRadiusEnd, dA);
    if (IsInfiniteRadius(r) && LengthSaysEgg(dRadiusPrev, dRadiusEnd, dRadiusEnd, dA * dA, dLength)) return dRadiusPrev;
    return r;
}

double GetSpiralTangentAngle(double dDistance, const THzElement& el, double dEndRadius) {
    const double a = el.dStartAzimuth;
    const double d = dDistance;
    if (d < 0.001) return a;
    const double sigma = (el.dRadius > 0.0) ? 1.0 : -1.0;
    const double dA = el.dA;
    const double l = el.dLength;
    double az = a;
    switch (ClassifySpiralRadii(el.dRadius, dEndRadius)) {
        case skFromTangent:
            az = a + sigma * Tau(d, dA);
            break;
        case skToTangent:
            az = a + sigma * (Tau(l, dA) - Tau(l - d, dA));
            break;
        case skRadiusShrinks: {
            const double lo = Checked::Div(dA * dA, std::fabs(dEndRadius)) - l;
            az = a + sigma * (Tau(lo + d, dA) - Tau(lo, dA));
            break;
        }
        default: {
            const double ls = Checked::Div(dA * dA, std::fabs(el.dRadius));
            az = a + sigma * (Tau(ls, dA) - Tau(ls - d, dA));
            break;
        }
    }
    return GM::ReduceAngle(az);
}

TPoint GetCurvePI(const TPoint& ptEnd, const THzElement& el) {
    TPoint s;
    s.dX = el.dStartX;
    s.dY = el.dStartY;
    const double a1 = el.dStartAzimuth;
    const double a2 = ptEnd.dAzimuth;
    const double theta = GM::Azimuth(s, ptEnd);
    const double c = GM::Distance(s, ptEnd);
    double alpha1, alpha2;
    if (el.dRadius >= 0.0) {
        alpha1 = theta - a1;
        alpha2 = a2 - theta;
    } else {
        alpha1 = a1 - theta;
        alpha2 = theta - a2;
    }
    const double q = std::sin(GM::PI - alpha1 - alpha2);
    const double t = (q == 0.0) ? 0.0 : c * std::sin(alpha2) / q;
    return GM::PolarPoint(s, a1, Checked::Finite(t));
}

TPoint GetArcCenter(const TPoint& ptStart, const TPoint& ptEnd, double dRadius, double dLength) {
    if (dRadius == 0.0) {
        TPoint r;
        r.dX = ptStart.dX;
        r.dY = ptStart.dY;
        return r;
    }
    const double c = GM::Distance(ptStart, ptEnd);
    const double theta = GM::Azimuth(ptStart, ptEnd);
    const double absR = std::fabs(dRadius);
    // A chord a hair longer than the diameter is still the diameter.
    double gamma = GM::PI_HALF - GM::ArcSin(std::min(c / (2.0 * absR), 1.0));
    GM::ReduceAngle(gamma);
    const bool longArc = dLength > GM::PI * absR;
    double dir = ((dRadius >= 0.0 && !longArc) || (dRadius < 0.0 && longArc)) ? theta + gamma : theta - gamma;
    GM::ReduceAngle(dir);
    return GM::PolarPoint(ptStart, dir, absR);
}

TPoint GetArcData(const TPoint& ptStart, double dRadius, double dDistance, double dAzimuth) {
    const double absR = std::fabs(dRadius);
    double s = std::fabs(dDistance);
    if (dDistance >= GM::PI2 * absR) s = GM::PI2 * absR - 0.001;
    const double phi = Checked::Div(s, absR);
    // |R| times 2 sin(phi/2): doubling the radius first would overflow for a
    // radius near the largest double, whose chord is in range.
    const double chord = std::fabs(absR * (2.0 * std::sin(phi / 2.0)));
    double chordAz = (dRadius > 0.0) ? dAzimuth + phi / 2.0 : dAzimuth - phi / 2.0;
    double tanAz = (dRadius > 0.0) ? dAzimuth + phi : dAzimuth - phi;
    GM::ReduceAngle(chordAz);
    GM::ReduceAngle(tanAz);
    TPoint r = GM::PolarPoint(ptStart, chordAz, chord);
    r.dAzimuth = tanAz;
    // An end beyond range is raised here, as the spiral's is, never handed on.
    Checked::Finite(r.dX);
    Checked::Finite(r.dY);
    return r;
}

}  // namespace Alg
