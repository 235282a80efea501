#pragma once
// Quorin's importer: TXT plan and profile listings of a tunnel design, one
// element a row (importers/common/ElementRows.h). The profile gets a closing
// vertex at the end of its last element. Every procedure traps its failures,
// reports them through API::ErrHandler and answers false.
#include <cstdint>
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace Quorin::Entry {

// Plan of slot 1: hz[1..n] in file order; sName becomes the file title and
// the station equations are cleared. True when at least one element was read.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// Profile of slot 2: vt[1..n] in file order and, after a last element,
// vt[n + 1] the closing vertex at its end. True when at least one element
// was read.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// The listings carry no unit: 0, the user chooses.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// The vertex that closes a profile at the end of its last element: number
// one more, station at the element's end (|length| on), height there.
TVtElement ClosingVertex(const TVtElement& last);

}  // namespace Quorin::Entry
