#pragma once
// Two vertices of a profile at one station with two heights: a step, which
// no design has. Storing either one alone would lose the other unseen, so
// the profile readers refuse the file with the line and both stations. A
// point given twice (one station, one height) is one vertex.
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace ProfileSteps {

// True when dStation stands at dBefore (sums of read values allowed a hair).
bool AtOneStation(double dBefore, double dStation);

// True when the vertex (dStation, dHeight) stands at the station of the one
// before (dBefore, dHeightBefore) with another height.
bool IsStep(double dBefore, double dHeightBefore, double dStation, double dHeight);

// Why such a vertex cannot follow the one before, for a report that names
// the line first.
std::string StepFault(double dBefore, double dHeightBefore, double dStation, double dHeight);

// sWhere names the place ("Line 12", "Row 4"). Raises kOwnMessage.
[[noreturn]] void RaiseStep(const std::string& sWhere, double dBefore, double dHeightBefore, double dStation,
                            double dHeight);

// RaiseStep when IsStep.
void RefuseStep(const std::string& sWhere, double dBefore, double dHeightBefore, double dStation, double dHeight);

// An element that starts before the elements before it end, by what the
// reader allowed as rounding, meets them: each element before ends at
// dStation (one of no length just past it moves back to it), so that stations
// never go back. vt is 1-based.
void MeetAt(TVtElements& vt, double dStation);

}  // namespace ProfileSteps
