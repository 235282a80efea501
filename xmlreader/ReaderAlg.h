#pragma once
// Small routines the LandXML reader shares with the importers that build
// stringlines from LandXML.
#include <cstdint>

#include "framework/alignment/AlignmentTypes.h"

namespace Alg {
// Clothoid parameter A of a transition from radius R1 to radius R2 over
// length L; an infinite radius is 0 or +-0.001. Two equal radii make an arc,
// not a transition: the answer is then 0.
double GetClothoidParameter(double dR1, double dR2, double dLength);
}  // namespace Alg

namespace CLayers {
// Adds a stringline index to a layer's index list unless it is already
// there. The list keeps one spare slot (0) at its end.
void AddStrLnToLayer(TStrLnLayer& layer, int16_t nIndex);
}  // namespace CLayers
