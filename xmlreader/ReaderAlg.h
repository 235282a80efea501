#pragma once
// Clothoid parameter from radii and length: the LandXML reader shares it
// with the importers that build stringlines from LandXML.
#include <cstdint>

#include "framework/alignment/AlignmentTypes.h"

namespace Alg {
// Clothoid parameter A of a transition from radius R1 to radius R2 over
// length L; an infinite radius is 0 or +-0.001. Two equal radii make an arc,
// not a transition: the answer is then 0.
double GetClothoidParameter(double dR1, double dR2, double dLength);
}  // namespace Alg
