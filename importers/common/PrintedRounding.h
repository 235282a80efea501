#pragma once
// Files print their values rounded: "59005.856" stands for anything within
// half a millimetre of it. A check that compares values read from a file
// allows what those roundings can add up to in its own formula, and no more,
// so a good file is never refused for the way it was printed.
//
// The readers' home of that rounding: of a printed field, a grade between
// two printed vertices and a vertical curve's tangent (kept in
// framework/alignment/PrintedRounding.h, which the conversion of vertical
// intersection points shares), a chord between two printed points and a
// radius's curvature. The checks that use them (ElementChord,
// TransitionLength, the readers' own) keep their rules where they are.
#include "framework/alignment/PrintedRounding.h"

namespace TextRows {

using Printed::Allowance;
using Printed::AtOneStation;
using Printed::GradeRounding;
using Printed::OverlapAllowance;
using Printed::PrintedRounding;
using Printed::TangentRounding;
using Printed::TPrinted;
using Printed::TPrintedVertex;
using Printed::VertexCircleTangent;
using Printed::VertexTangentRounding;

// A plan row's chainage and point as printed.
struct TPrintedStation {
    TPrinted c, x, y;
};

// How far the distance between the points of a and b may lie from what the
// printed points stand for.
double ChordRounding(const TPrintedStation& a, const TPrintedStation& b);

// The curvature of a printed radius (0 for a straight: 0 or infinite), with
// what the radius's rounding makes of it.
TPrinted CurvatureOf(const TPrinted& radius);

}  // namespace TextRows
