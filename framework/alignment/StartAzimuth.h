#pragma once
// Start azimuths of arcs and transitions recovered from their end points.
//
// Some design programs export a horizontal element as its start and end
// points, radii, parameter and length, but not its direction. These routines
// give back the start azimuth (radians from +Y clockwise, moved into 0..2pi
// by one turn at most) that THzElement needs. A straight needs none of them:
// its start azimuth is the chord's, GM::Azimuth(start, end).
//
// Conventions as everywhere in Alg: a positive radius turns clockwise; a
// radius of 0 or +-0.001 (INFINITE_RADIUS) is infinite; the clothoid law is
// A^2 = R s, s measured from the point of infinite radius. Only X and Y of the
// points are read.
//
// The two routines that work from the element's length answer std::nullopt
// where the data give no direction (no radius, a parameter of 0, a length of
// 0, an arithmetic fault): 0 would be a valid azimuth (north). Callers take
// the chord instead through StartAzimuthOrChord, which logs the fall-back,
// so the tolerance check judges the result.
#include <concepts>
#include <optional>
#include <string_view>

#include "framework/alignment/AlignmentTypes.h"

namespace Alg {

// Start azimuth of a clothoid element from ptStart to ptEnd.
//  - Both radii infinite or the start radius infinite: an entry transition,
//    starting at the clothoid's origin (its length fixes the deflection).
//  - The end radius infinite: an exit transition, ending at the origin.
//  - Both finite: |end| > |start| runs towards the origin, otherwise away
//    from it; the start radius and the length place the two points on it.
// The turn is the sign of the start radius; an infinite start radius takes
// the sign of the end radius when that is finite (0 turns right).
// nullopt for A = 0, a length of 0, or any arithmetic fault.
std::optional<double> ClothoidStartAzimuth(const TPoint& ptStart, const TPoint& ptEnd, double dRadiusStart,
                                           double dRadiusEnd, double dLength, double dA);

// Start azimuth of a circular arc from ptStart to ptEnd of signed radius
// dRadius and length dLength: the chord azimuth minus (right turn) or plus
// (left turn) the chord's deflection, mirrored past the half circle
// (dLength > pi |R|). A chord longer than the diameter is inconsistent data:
// it counts as a half circle and is logged. nullopt for a radius of 0.
std::optional<double> ArcStartAzimuthByLength(const TPoint& ptStart, const TPoint& ptEnd, double dRadius,
                                              double dLength);

// The tangent of a circular arc at ptSecond, pointing back towards ptFirst:
// for an arc of at most half a circle that runs from ptFirst to ptSecond and
// turns as dRadius says, this is its end tangent taken backwards (the start
// azimuth of the same arc run from ptSecond to ptFirst). Longer arcs are not
// told apart. A chord longer than the diameter counts as a half circle and is
// logged. 0 for a radius of 0.
double ArcStartAzimuth(const TPoint& ptFirst, const TPoint& ptSecond, double dRadius);

// az when it holds a value; otherwise the chord azimuth from ptStart to
// ptEnd, with a log line "Start azimuth of <sWhat> cannot be computed from
// its end points; the chord's is used".
double StartAzimuthOrChord(const std::optional<double>& az, const TPoint& ptStart, const TPoint& ptEnd,
                           std::string_view sWhat);
// The same with the text made by what() only when it is needed.
template <std::invocable FWhat>
double StartAzimuthOrChord(const std::optional<double>& az, const TPoint& ptStart, const TPoint& ptEnd, FWhat&& what) {
    return az ? *az : StartAzimuthOrChord(az, ptStart, ptEnd, std::string_view(what()));
}

}  // namespace Alg
