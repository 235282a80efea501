#pragma once
// Lumar's importer: the EJE axis, the RAS grade and the TRA cross sections of
// a road-design program. Rows are words split at blanks (a TAB is no
// separator); every value a row needs reads whole, "." the decimal point.
// Every procedure traps its failures, reports them through API::ErrHandler
// and answers false. Element lists come back 1-based.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/core/TCrSourcePoint.h"

namespace Lumar::Entry {

// EJE file: one row (chainage, X, Y, azimuth in gon, A, radius) starts each
// element, the next row closes it. sName becomes the file title; staEq is
// cleared. True when at least one element was made.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// RAS file: vertical intersection points (chainage, height, curve parameter,
// tangent length) into grade lines and parabolas plus a closing vertex.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// TRA file: section points sorted by code into the four fixed layers; the
// filter index (1, 2, 3) names the file version and so the code ranges.
// True when the set holds at least two sections.
bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex);
// Lumar's files are in metres: 3.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// Inserts a copy of the point at position n of a 1-based list, moving the
// points from n on one place up; appends when n is beyond the last point.
// False, and nothing done, when n <= 0.
bool InsertCrPoint(int32_t n, const TCrSourcePoint& point, std::vector<TCrSourcePoint>& points);

// ---- the readers, each raising its failures ---------------------------------
bool ReadEje(THzElements& hz, const std::string& sPath);
bool ReadRas(TVtElements& vt, const std::string& sPath);
bool ReadTra(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex);

// The words of a row: split at runs of blanks, TABs kept inside words.
std::vector<std::string> Words(const std::string& sLine);

}  // namespace Lumar::Entry
