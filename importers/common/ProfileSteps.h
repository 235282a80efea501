#pragma once
// Two vertices of a profile at one station with two heights: a step, which
// no design has. Storing either one alone would lose the other unseen, so
// the profile readers refuse the file with the line and both stations. A
// point given twice (one station, one height) is one vertex where the file
// lists points; a grade listing whose vertices carry curves cannot hold it
// (VertexStepFault).
#include <string>

#include "importers/common/PrintedRounding.h"

namespace ProfileSteps {

// True when dStation stands at dBefore (sums of read values allowed a hair).
bool SameStation(double dBefore, double dStation);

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

// Why vertex b cannot follow vertex a in a grade listing whose vertices
// carry their curves; empty when it can. Two vertices at one station to
// their rounding are refused whatever their heights: no grade between them
// can be judged, and the two curves cannot both stand there. A station
// behind the one before is refused too.
std::string VertexStepFault(const TextRows::TPrintedVertex& a, const TextRows::TPrintedVertex& b);

}  // namespace ProfileSteps
