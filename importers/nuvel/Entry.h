#pragma once
// Nuvel's importer: the HOZ plan (points with radii and parameters) and the
// VER profile (points with radii) of a national exchange format. Neither file
// holds azimuths or grades: they come from the elements' end points. Every
// procedure traps its failures, reports them through API::ErrHandler and
// answers false. Element lists come back 1-based.
#include <cstdint>
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace Nuvel::Entry {

// HOZ file; sName becomes the file title, staEq is cleared. True when at
// least one row was read.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// VER file: grade lines and circular vertical curves (negative lengths).
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// Nuvel's files are in metres: 3.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// The readers, each raising its failures.
bool ReadHoz(THzElements& hz, const std::string& sPath);
bool ReadVer(TVtElements& vt, const std::string& sPath);

}  // namespace Nuvel::Entry
