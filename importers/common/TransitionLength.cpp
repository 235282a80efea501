#include "importers/common/TransitionLength.h"

#include <algorithm>
#include <cmath>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/core/ST.h"

namespace CommonEntry {

std::string TransitionFault(const TextRows::TPrinted& A, const TextRows::TPrinted& k0, const TextRows::TPrinted& k1,
                            const TextRows::TPrinted& length) {
    const double dA = std::fabs(A.d), dTurn = std::fabs(k1.d - k0.d);
    const double dMade = dA * dA * dTurn;
    if (!std::isfinite(dMade)) return "the transition's parameter " + ST::DblToStr(A.d, 3) + " makes no length.";
    // How far the length the printed values can stand for lies from dMade.
    const double dTurnRounding = k0.dRounding + k1.dRounding;
    const double dMost = (dA + A.dRounding) * (dA + A.dRounding) * (dTurn + dTurnRounding);
    const double dLeast = std::pow(std::max(dA - A.dRounding, 0.0), 2) * std::max(dTurn - dTurnRounding, 0.0);
    const double dRounding = std::max(dMost - dMade, dMade - dLeast) + length.dRounding;
    // Never less than 1 % and 0.01: lengths and parameters of a design are
    // worked out to no better.
    const double dFloor = 0.01 * std::max(dMade, std::fabs(length.d)) + 0.01;
    if (std::fabs(dMade - length.d) <= std::max(dFloor, TextRows::Allowance(dRounding))) return {};
    return "a transition of parameter " + ST::DblToStr(A.d, 3) + " between its radii is " + ST::DblToStr(dMade, 3) +
           " long, not the " + ST::DblToStr(length.d, 3) + " its chainage gives.";
}

}  // namespace CommonEntry
