#pragma once
// The closing element some plan readers end their list with: the end point of
// the last element, with no length. Its azimuth is the one the alignment
// ends with, since the checks and the writer take a transition's end from
// the direction of the element after it.
#include "framework/alignment/AlignmentTypes.h"

namespace CommonEntry {

// Azimuth at the end of the last element of hz (1-based, at least one
// element); 0 when it cannot be computed (logged).
double EndAzimuth(const THzElements& hz);

}  // namespace CommonEntry
