/*
 * Computes the clothoid parameter from the inverse radii at both ends, with a branch each for an
 * infinite, a like-signed and an opposite-signed pair.
 */
#include "xmlreader/ReaderAlg.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Checked.h"

namespace Alg {

double GetClothoidParameter(double dR1, double dR2, double dLength) {
    if (IsInfiniteRadius(dR1)) return Checked::Sqrt(std::fabs(dR2 * dLength));
    if (IsInfiniteRadius(dR2)) return Checked::Sqrt(std::fabs(dR1 * dLength));
    if ((dR1 > 0) == (dR2 > 0)) {
        double dBig = std::fabs(dR2), dSmall = std::fabs(dR1);
        if (std::fabs(dR1) > std::fabs(dR2)) std::swap(dBig, dSmall);
        if (dBig == dSmall) return 0.0;  // an arc: no transition between equal radii
        // Radii 200 and 400 over length 100: 100 * 200 * 400 / 200 = 40000, so A is 200.
        return Checked::Sqrt(dLength * dSmall * dBig / (dBig - dSmall));
    }
    return Checked::Sqrt(std::fabs(dR1) * std::fabs(dR2 * dLength) / (std::fabs(dR1) + std::fabs(dR2)));
}

}  // namespace Alg
