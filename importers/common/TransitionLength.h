#pragma once
// A clothoid's curvature changes evenly along it: a transition of
// parameter A from curvature k0 to k1 is A² × |k1 − k0| long. Rows that
// give a transition's parameter, both radii and its length say the same
// thing twice; rows that disagree describe no transition.
#include <string>

namespace CommonEntry {

// Why a transition of parameter dA between curvatures k0 and k1 (0 for a
// straight) cannot be dLength long; empty when it can (1% and 0.01 allowed
// for rounding).
std::string TransitionFault(double dA, double k0, double k1, double dLength);

}  // namespace CommonEntry
