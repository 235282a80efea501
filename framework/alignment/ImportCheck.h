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

// Plan elements 1..UBound(hz): none, or none with a length (NaN counts as
// one), is "The file holds no plan elements.".
std::string Plan(const THzElements& hz, const std::string& sPath);
// Profile elements 1..UBound(vt): none, or all at one chainage (they span no
// profile), is "The file holds no profile elements."; elements going back
// are the report of ProfileGoingBack.
std::string Profile(const TVtElements& vt, const std::string& sPath);
// Stored profile elements follow one another: a grade line (radius 0) of
// negative length, or an element that starts before the one before it ends
// by more than Alg::kSameStation, is a fault of the reader (an overlap it
// accepted as rounding must be stored as touching elements). "" when the
// elements follow, else "Profile element <n> ..." naming both chainages.
// Negative lengths of curves are circular curves, not faults.
std::string ProfileGoingBack(const TVtElements& vt);
// Sections (chainages, point offsets and heights): none, or none with a
// point, is "The file holds no cross sections.".
std::string CrossSections(const TCrossSections& cr, const std::string& sPath);
// Stringlines 1..nCount (chainages, offset, their plan and profile
// elements): none is "The file holds no stringlines."; a stringline whose
// profile goes back is the report of ProfileGoingBack, after its name.
std::string StringLines(const TStringLines& strLns, const std::string& sPath);

}  // namespace ImportCheck
