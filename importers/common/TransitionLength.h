#pragma once
// A clothoid's curvature changes evenly along it: a transition of
// parameter A from curvature k0 to k1 is A² × |k1 − k0| long. Rows that
// give a transition's parameter, both radii and its length say the same
// thing twice; rows that disagree describe no transition.
#include <string>

#include "importers/common/PrintedRounding.h"

namespace CommonEntry {

// Why a transition of parameter A between curvatures k0 and k1 (0 for a
// straight) cannot be dLength long; empty when it can: each value may be off
// by its rounding.
std::string TransitionFault(const TextRows::TPrinted& A, const TextRows::TPrinted& k0, const TextRows::TPrinted& k1,
                            const TextRows::TPrinted& length);

}  // namespace CommonEntry
