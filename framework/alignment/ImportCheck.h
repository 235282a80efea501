#pragma once
// What an import stored, checked once for every converter after its reader
// answered true: a reader may read a file of another kind without a fault
// and store nothing, or overflow a number on its way into the store. No Qt.
//
// Each check answers "" when the import is sound, else the report for the
// file's row: "<sPath>: The file holds no <kind>." when nothing was stored,
// or "<sPath>: The <field> of <kind> <n> is not a finite number." for
// the first stored number that is infinite or NaN. sPath is named as given.
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace ImportCheck {

// Plan elements 1..UBound(hz): none is "The file holds no plan elements.".
std::string Plan(const THzElements& hz, const std::string& sPath);
// Profile elements 1..UBound(vt): none is "The file holds no profile elements.".
std::string Profile(const TVtElements& vt, const std::string& sPath);
// Sections (chainages, point offsets and heights): none is
// "The file holds no cross sections.".
std::string CrossSections(const TCrossSections& cr, const std::string& sPath);
// Stringlines 1..nCount (chainages, offset, their plan and profile
// elements): none is "The file holds no stringlines.".
std::string StringLines(const TStringLines& strLns, const std::string& sPath);

}  // namespace ImportCheck
