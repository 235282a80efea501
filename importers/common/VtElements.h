#pragma once
// Building a profile in the store's element form, as the profile readers do.
#include "framework/alignment/AlignmentTypes.h"

namespace VtElements {

// Appends an element numbered after the last one (vt is 1-based, sized).
void AppendVt(TVtElements& vt, double dStation, double dHeight, double dGrade, double dRadius, double dLength);
// Appends the closing vertex where the last element ends: its chainage plus
// the length (a circle's too), the height there, grade, radius and length 0.
// Raises when that height is not a finite number; does nothing to a list
// without elements.
void AppendClosingVertex(TVtElements& vt);

}  // namespace VtElements
