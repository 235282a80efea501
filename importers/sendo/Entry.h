#pragma once
// Sendo's importer: the SAL plan and profile listings of a rail design.
// Values are cut at blanks; "," is a decimal point. Plan: one row of eight
// values per element, "CLOT." rows being clothoids. Profile: "P.K." lines
// give the start and the end, three-line "TANGENTE" blocks the vertical
// curves. Every procedure traps its failures, reports them through
// API::ErrHandler and answers false.
#include <cstdint>
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace Sendo::Entry {

// Plan of slot 1: hz[1..n] in file order; sName becomes the file title and
// the station equations are cleared. True when at least one element was read.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// Profile of slot 2: grade lines and curves in store form and a closing
// vertex. True when at least one block was read.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// The listings are in metres: 3.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// The readers themselves (raise; the Import procedures report). Each answers
// whether the file held any non-empty line.
bool ReadPlan(THzElements& hz, const std::string& sPath);
bool ReadProfile(TVtElements& vt, const std::string& sPath);

}  // namespace Sendo::Entry
