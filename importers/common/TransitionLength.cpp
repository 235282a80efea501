#include "importers/common/TransitionLength.h"

#include <cmath>

#include "framework/core/ST.h"

namespace CommonEntry {

std::string TransitionFault(double dA, double k0, double k1, double dLength) {
    const double dMade = dA * dA * std::fabs(k1 - k0);
    if (!std::isfinite(dMade)) return "the transition's parameter " + ST::DblToStr(dA, 3) + " makes no length.";
    if (std::fabs(dMade - dLength) <= 0.01 * std::max(std::fabs(dMade), std::fabs(dLength)) + 0.01) return {};
    return "a transition of parameter " + ST::DblToStr(dA, 3) + " between its radii is " + ST::DblToStr(dMade, 3) +
           " long, not the " + ST::DblToStr(dLength, 3) + " its chainage gives.";
}

}  // namespace CommonEntry
