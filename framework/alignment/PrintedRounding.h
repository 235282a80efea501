#pragma once
// Files print their values rounded: "59005.856" stands for anything within
// half a millimetre of it. A check that compares values read from a file
// allows what those roundings can add up to in its own formula, and no more,
// so a good file is never refused for the way it was printed.
//
// The rounding of a printed field, of a grade between two printed vertices
// and of a vertical curve's tangent. They sit here, under the store, so that
// the conversion of vertical intersection points and every reader (through
// importers/common/PrintedRounding.h) judge by the same rules.
#include <algorithm>
#include <string_view>

namespace Printed {

// Half a unit of the field's last printed digit: "12.35" 0.005, "35" 0.5,
// "1.5e3" 50, "2,5" 0.05 (a "," is taken as the decimal point). Blanks and
// TABs around the field are ignored; a field that holds no digit gives 0.
double PrintedRounding(std::string_view sField);

// A value read from a file together with how far it may lie from what it
// stands for.
struct TPrinted {
    double d = 0;
    double dRounding = 0;
};

// What a check allows where the roundings of its inputs add up to dRounding
// in its formula: that, a little for the first-order sums and the
// arithmetic, and no more.
inline double Allowance(double dRounding) { return 1.05 * dRounding + 1e-6; }

// A vertex of a grade listing as printed: its station and height.
struct TPrintedVertex {
    TPrinted c, h;
};

// Stations no farther apart than their roundings (and the arithmetic of
// subtracting them) may stand for one station.
bool AtOneStation(const TPrinted& c0, const TPrinted& c1);

// How far the grade from point 0 to point 1 (chainage, height) may lie from
// what the printed points stand for. Raises (own message) for points no
// farther apart than their stations' rounding: the grade could be anything,
// and a check allowing that could never fail.
double GradeRounding(const TPrinted& c0, const TPrinted& h0, const TPrinted& c1, const TPrinted& h1);
double GradeRounding(const TPrintedVertex& a, const TPrintedVertex& b);

// How far the tangent T of a vertical curve of radius or parameter R may lie
// from what the printed values stand for, when it is worked out from the
// grades on either side (off by egIn and egOut) and R (off by eR): R × δg / 2
// and T × δR / R.
double TangentRounding(double R, double eR, double T, double egIn, double egOut);

// How far the tangent ends of the curve of radius R at vertex b, between
// the vertices a and c, may lie from what the printed values stand for: the
// vertex's own station, and the tangent T worked out from the two grades and
// R (TangentRounding).
double VertexTangentRounding(const TPrintedVertex& a, const TPrintedVertex& b, const TPrintedVertex& c,
                             const TPrinted& R, double T);

// The tangent of the circle of radius R at vertex b, from the grades of the
// printed vertices on either side (a, c); measured along the grade lines.
double VertexCircleTangent(const TPrintedVertex& a, const TPrintedVertex& b, const TPrintedVertex& c, double R);

// How far one element may run into the next and still touch it: what the
// roundings of the end before (eEnd) and of the start after (eStart) allow,
// and at least dLeast. Each pair is judged by its own two, never by the
// largest rounding of the file.
inline double OverlapAllowance(double eEnd, double eStart, double dLeast) {
    return std::max(dLeast, Allowance(eEnd + eStart));
}

}  // namespace Printed
