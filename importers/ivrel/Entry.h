#pragma once
// Ivrel's importer: the TAB-separated listings a mapping program writes of
// a horizontal alignment (two versions) and of a vertical alignment. Each
// listing is a few title and caption lines, then one row per element or
// vertex; a row is known by its leading fields being numbers.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/alignment/AlignmentTypes.h"

namespace Ivrel::Entry {

// Horizontal listing of slot 1; nFilterIndex is the listing version (2: 4.xx
// or higher; anything else: 3.xx or lower). sName becomes the file title;
// staEq is left as passed. True when at least one element was read.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// Vertical listing of slot 2. True when at least one element was read.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// The listings are in metres: 3, whatever the file.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// The number at the start of a field: leading blanks skipped, "." the
// decimal point ("," when the field has no "."), the first character that
// cannot continue the number ends it; 0 when the field starts with none.
double FieldNumber(std::string_view sField);

}  // namespace Ivrel::Entry
