#pragma once
// Kelby's importer: the ASC listings of a track-design program. The plan file
// holds one row per element (kind, start chainage, radius, start point, start
// azimuth, and the length or the parameter of a transition); the profile
// file one row per element start (kind, chainage, height, grade, radius).
// Transitions are completed from their neighbours; printed grades of too few
// decimals are sharpened from the heights.
//
// Element lists come back 1-based (slot 0 empty). The files carry no unit.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/alignment/AlignmentTypes.h"

namespace Kelby::Entry {

// Degrees to radians, as Kelby's files are read.
inline constexpr double kDegToRad = 3.14159265358979 / 180.0;

// Azimuth units by the plan slot's filter index.
enum eAzimuthUnit : int16_t { auGon = 1, auDms = 2, auDegrees = 3, auRadians = 4 };

// ---- the importer procedures ------------------------------------------------

// Plan of slot 1, azimuths in the unit of nFilterIndex (1 gon, 2 degrees
// minutes seconds, 3 degrees, 4 radians; any other reads as gon). sName is the
// file title; staEq is left empty. True when at least one element was read.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// Profile of slot 2. True when at least one row was read.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// The files carry no unit: 0, the user chooses.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// ---- text ---------------------------------------------------------------------

// Degrees, a degree mark ("^", "º" or "°"), minutes, "'", seconds and '"'
// into radians. The sign of the degrees applies to the whole angle
// ("-10^30'0\"" is -10.5 degrees). Raises 5 when a mark is missing.
double DmsToRadians(std::string_view sText);
// Digits after the decimal point of a number text ("," read as "."); 0 without a point.
int32_t CountDecimals(std::string_view sText);

}  // namespace Kelby::Entry
