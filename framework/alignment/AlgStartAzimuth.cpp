// Start azimuths of arcs and transitions from their end points.
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/alignment/StartAzimuth.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ST.h"

namespace Alg {

namespace {

std::string PointText(const TPoint& p) { return "(" + ST::DblToStr(p.dX, 3) + ", " + ST::DblToStr(p.dY, 3) + ")"; }

// Angle of the chord (dx, dy) of the unit clothoid's local frame, taken into
// 0..pi: that also unfolds the arc tangent for chords leaving the origin
// tangent at more than a right angle.
double ChordAngle(double dy, double dx) {
    double d = std::atan(Checked::Div(dy, dx));
    return GM::ReduceAngleToPi(d);
}

// Angle between an arc's chord and its tangent at either end. A chord longer
// than the diameter cannot belong to the radius: it counts as half a circle.
double ArcDeflection(const TPoint& p, const TPoint& q, double dRadius) {
    const double c = GM::Distance(p, q);
    const double d = 2.0 * std::fabs(dRadius);
    double x = Checked::Div(c, d);
    if (x > 1.0) {
        // Rounding puts a half circle's chord a hair above the diameter; that is no fault.
        if (x > 1.0 + 1e-7)
            API::LogMsg("Arc from " + PointText(p) + " to " + PointText(q) + ": its chord " + ST::DblToStr(c, 3) +
                        " is longer than the diameter " + ST::DblToStr(d, 3) + "; taken as half a circle");
        x = 1.0;
    }
    return GM::ArcSin(x);
}

// Tangent angle at arc length s from a clothoid's origin.
double Tau(double s, double dA) { return Checked::Div(s * s, 2.0 * dA * dA); }

// Unit clothoid point at arc length s from the origin, for parameter dA.
void LocalPoint(double s, double dA, double& x, double& y) { ClothoidSeries(Tau(s, dA), x, y); }

}  // namespace

std::optional<double> ClothoidStartAzimuth(const TPoint& ptStart, const TPoint& ptEnd, double dRadiusStart,
                                           double dRadiusEnd, double dLength, double dA) {
    try {
        THzElement el;
        el.dRadius = dRadiusStart;
        el.dA = dA;
        el.dLength = dLength;
        const eSpiralKind kind = GetSpiralKind(el, dRadiusEnd);
        if (kind == skNotSpiral) return std::nullopt;
        // +1 turns right. An infinite start radius carries no reliable turn of
        // its own where the end radius has one.
        double sigma = (dRadiusStart < 0.0) ? -1.0 : 1.0;
        if (IsInfiniteRadius(dRadiusStart) && dRadiusEnd != 0.0) sigma = (dRadiusEnd < 0.0) ? -1.0 : 1.0;

        double az = 0.0;
        switch (kind) {
            case skFromTangent: {
                // Starts at the origin: the chord leaves the start tangent at delta.
                double x = 0.0, y = 0.0;
                LocalPoint(dLength, dA, x, y);
                az = GM::Azimuth(ptStart, ptEnd) - sigma * ChordAngle(y, x);
                break;
            }
            case skToTangent: {
                // Ends at the origin: seen backwards from the end it is an entry transition.
                double x = 0.0, y = 0.0;
                LocalPoint(dLength, dA, x, y);
                const double delta = ChordAngle(y, x);
                double tau = Tau(dLength, dA);
                GM::ReduceAngle(tau);
                az = GM::Azimuth(ptEnd, ptStart) + sigma * (delta - tau) + GM::PI;
                break;
            }
            case skRadiusGrows: {
                // The origin lies beyond the end point; seen backwards from the end.
                const double s1 = Checked::Div(dA * dA, std::fabs(dRadiusStart));
                const double s2 = s1 - dLength;
                double xs = 0.0, ys = 0.0, xe = 0.0, ye = 0.0;
                LocalPoint(s2, dA, xe, ye);
                LocalPoint(s1, dA, xs, ys);
                const double tauE = Tau(s2, dA);
                double delta = std::atan(Checked::Div(ys - ye, xs - xe)) - tauE;
                GM::ReduceAngleToPi(delta);
                az = GM::Azimuth(ptEnd, ptStart) + sigma * (delta + tauE - Tau(s1, dA)) + GM::PI;
                break;
            }
            default: {
                // The origin lies before the start point.
                const double s2 = Checked::Div(dA * dA, std::fabs(dRadiusEnd));
                const double s1 = s2 - dLength;
                double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
                LocalPoint(s2, dA, x2, y2);
                LocalPoint(s1, dA, x1, y1);
                double delta = std::atan(Checked::Div(y2 - y1, x2 - x1)) - Tau(s1, dA);
                GM::ReduceAngleToPi(delta);
                az = GM::Azimuth(ptStart, ptEnd) - sigma * delta;
                break;
            }
        }
        Checked::Finite(az);
        GM::NormalizeAngle(az);
        return az;
    } catch (const ErrRecord&) {
        return std::nullopt;
    }
}

std::optional<double> ArcStartAzimuthByLength(const TPoint& ptStart, const TPoint& ptEnd, double dRadius,
                                              double dLength) {
    if (dRadius == 0.0) return std::nullopt;
    try {
        const double alpha = GM::Azimuth(ptStart, ptEnd);
        const double delta = ArcDeflection(ptStart, ptEnd, dRadius);
        const double dHalf = std::fabs(dRadius) * GM::PI;
        double az;
        if (dLength < dHalf)
            az = (dRadius > 0.0) ? alpha - delta : alpha + delta;
        else if (dLength > dHalf)
            az = (dRadius > 0.0) ? alpha + delta + GM::PI : alpha - delta + GM::PI;
        else
            az = (dRadius > 0.0) ? alpha - GM::PI_HALF : alpha + GM::PI_HALF;
        Checked::Finite(az);
        GM::NormalizeAngle(az);
        return az;
    } catch (const ErrRecord&) {
        return std::nullopt;
    }
}

double ArcStartAzimuth(const TPoint& ptFirst, const TPoint& ptSecond, double dRadius) {
    if (dRadius == 0.0) return 0.0;
    const double alpha = GM::Azimuth(ptSecond, ptFirst);
    const double delta = ArcDeflection(ptFirst, ptSecond, dRadius);
    double az = (dRadius > 0.0) ? alpha + delta : alpha - delta;
    GM::NormalizeAngle(az);
    return az;
}

double StartAzimuthOrChord(const std::optional<double>& az, const TPoint& ptStart, const TPoint& ptEnd,
                           std::string_view sWhat) {
    if (az) return *az;
    API::LogMsg("Start azimuth of " + std::string(sWhat) +
                " cannot be computed from its end points; the chord's is used");
    return GM::Azimuth(ptStart, ptEnd);
}

}  // namespace Alg
