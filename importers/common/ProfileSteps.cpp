#include "importers/common/ProfileSteps.h"

#include <algorithm>
#include <cmath>

#include "framework/core/ErrNumbers.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/ST.h"

namespace ProfileSteps {

namespace {
// Heights printed alike differ by nothing; a millimetre is already a step.
constexpr double kSameHeight = 0.0005;
}  // namespace

bool AtOneStation(double dBefore, double dStation) {
    return std::fabs(dStation - dBefore) <= 1e-9 * std::max(1.0, std::fabs(dBefore));
}

bool IsStep(double dBefore, double dHeightBefore, double dStation, double dHeight) {
    return AtOneStation(dBefore, dStation) && std::fabs(dHeight - dHeightBefore) > kSameHeight;
}

std::string StepFault(double dBefore, double dHeightBefore, double dStation, double dHeight) {
    return "the vertex at station " + ST::DblToStr(dStation, 3) + " (height " + ST::DblToStr(dHeight, 3) +
           ") stands at the station " + ST::DblToStr(dBefore, 3) + " of the vertex before it (height " +
           ST::DblToStr(dHeightBefore, 3) + "): two vertices at one station (a step) cannot be read as one profile.";
}

void RaiseStep(const std::string& sWhere, double dBefore, double dHeightBefore, double dStation, double dHeight) {
    Err::Raise(Err::kOwnMessage, sWhere + ": " + StepFault(dBefore, dHeightBefore, dStation, dHeight));
}

void RefuseStep(const std::string& sWhere, double dBefore, double dHeightBefore, double dStation, double dHeight) {
    if (IsStep(dBefore, dHeightBefore, dStation, dHeight)) RaiseStep(sWhere, dBefore, dHeightBefore, dStation, dHeight);
}

void MeetAt(TVtElements& vt, double dStation) {
    for (std::size_t k = vt.size() - 1; k >= 1; --k) {
        TVtElement& b = vt[k];
        if (b.dChainage + std::fabs(b.dLength) <= dStation) return;
        if (b.dChainage <= dStation) {
            b.dLength = std::copysign(dStation - b.dChainage, b.dLength);
            return;
        }
        b.dChainage = dStation;
        b.dLength = 0.0;
    }
}

}  // namespace ProfileSteps
