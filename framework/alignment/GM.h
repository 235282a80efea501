#pragma once
// Small numeric routines under the alignment geometry: unit factors, angles in
// radians, plane points, null heights, vertical curve tangents and the cant
// interpolations. None of them traps errors.
#include <vector>

#include "framework/alignment/AlignmentTypes.h"

namespace GM {

// The angle literals the routines have always used (not the full-precision pi).
inline constexpr double PI = 3.14159265358979;
inline constexpr double PI2 = 6.28318530717959;
inline constexpr double PI_HALF = 1.5707963267949;
// Gon to radians as every reader of gon has always multiplied (pi / 200 to 15 digits).
inline constexpr double kGonToRad = 0.015707963267949;

// Multiply a length in eFrom by it to get eTo; 1 when either is 0 or unknown.
double GetUnitsFactor(int eFrom, int eTo);

// Arc sine in radians; |x| >= 1 answers pi/2 near +1 and 3pi/2 otherwise.
double ArcSin(double x);
// One correction of at most one turn into 0..2pi.
void NormalizeAngle(double& dAngle);
// Whole turns off until within 0..2pi; answers the result too.
double ReduceAngle(double& dAngle);
// Whole half turns off until within 0..pi; answers the result too.
double ReduceAngleToPi(double& dAngle);
// Unsigned angle between two directions, 0..pi.
double AngleDiff(double dAz1, double dAz2);
// Turn from a to b in the direction of growing angles, 0 up to 2pi.
double AngleDiffPositive(double a, double b);
// Tangent lengths (horizontal) of a circular vertical curve between two
// grades; answers the deflection.
double GetCircCurveTangents(double& dTanIn, double& dTanOut, double g1, double g2, double dRadius);

TPoint PolarPoint(const TPoint& p, double dAzimuth, double dDistance);
double Azimuth(const TPoint& p1, const TPoint& p2);
double Distance(const TPoint& p1, const TPoint& p2);
// Reflects p across the line through q1 and q2 (X and Y of result only).
void MirrorPoint(TPoint& result, const TPoint& q1, const TPoint& q2, const TPoint& p);

bool IsNullValue(double dValue);

double InterpolateLinear(double x, double x1, double x2, double y1, double y2);
double InterpolateCubic(double x, double x1, double x2, double y1, double y2);
double InterpolateCircular(double x, double x1, double x2, double y1, double y2);

}  // namespace GM

namespace OCA {
// Ascending, stable sort of values(1..UBound); index 0 is not touched. A list
// that was never sized is reported with the source "SortDoubles".
void SortDoubles(std::vector<double>& values);
}  // namespace OCA
