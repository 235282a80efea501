#pragma once
// Ordex's importer: the numbered TXT listings of a road design. Plan and
// profile listings hold one element a row (importers/common/ElementRows.h);
// the cross-section listing holds a station line followed by the offset and
// height lines of its points. Every procedure traps its failures, reports
// them through API::ErrHandler and answers false.
#include <cstdint>
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace Ordex::Entry {

// Plan of slot 1: hz[1..n] in file order; sName becomes the file title and
// the station equations are cleared (the listing has none). True when at
// least one element was read.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// Profile of slot 2: vt[1..n] in file order. True when at least one element
// was read.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// Cross sections of slot 3: every point goes to the fourth fixed layer
// ("Rasante"). True when the set holds at least two sections.
bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex);
// The listings carry no unit: 0, the user chooses.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// The cross-section listing itself (raises; ImportCrAligment reports).
// Lines are cut at blanks only: one value is a station ("1+250,5" is
// 1250.5), two or more an offset and a height; "," is a decimal point.
// Points before the first station belong to a section at 0; a station
// without points starts no section. Other non-empty lines are passed over
// and counted in one log line.
void ReadCrSections(TCrossSections& cr, const std::string& sPath);

}  // namespace Ordex::Entry
