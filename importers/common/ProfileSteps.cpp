/*
 * Tells whether a profile vertex can follow the one before it and words the refusal when it
 * cannot. There are two separate paths. Plain stations and heights go through RefuseStep, which
 * tests with IsStep and raises the text of StepFault. Printed vertices go through VertexStepFault,
 * which looks at stations alone and hands its text back for the caller to raise.
 */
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

bool SameStation(double dBefore, double dStation) {
    // The tolerance grows with the station before but never falls under 1e-9: at 50000 it is
    // 0.00005, at 0.2 still 0.000000001. It absorbs floating-point error in summed stations, not
    // the rounding of printed values.
    return std::fabs(dStation - dBefore) <= 1e-9 * std::max(1.0, std::fabs(dBefore));
}

bool IsStep(double dBefore, double dHeightBefore, double dStation, double dHeight) {
    return SameStation(dBefore, dStation) && std::fabs(dHeight - dHeightBefore) > kSameHeight;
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

std::string VertexStepFault(const TextRows::TPrintedVertex& a, const TextRows::TPrintedVertex& b) {
    const std::string sAt = "the station " + ST::DblToStr(b.c.d, 3);
    const std::string sBefore = " the station " + ST::DblToStr(a.c.d, 3) + " of the vertex before";
    // Taken before the order test, so that a station slightly behind the one before, but within
    // rounding, is reported as the same station and not as lying behind.
    const bool bOne = TextRows::AtOneStation(a.c, b.c);
    if (b.c.d < a.c.d && !bOne) return sAt + " lies behind" + sBefore + ".";
    if (bOne)
        return sAt + " is" + sBefore + " (to its rounding): two vertices at one station are a step no design has.";
    return {};
}

}  // namespace ProfileSteps
