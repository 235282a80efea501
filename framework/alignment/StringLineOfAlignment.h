#pragma once
// A stringline made of an alignment's own plan and profile: how the LandXML
// stringline readers take each Alignment of a file.
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace StringLines {

// The stringline named sName of plan hz (1-based, at least one element) and
// profile vt (1-based, possibly empty), from the first element's start to the
// last one's end. Raises overflow when that end is not a finite number, so a
// stringline is made whole or not at all and the caller adds only whole ones.
TStringLine FromAlignment(const std::string& sName, const THzElements& hz, const TVtElements& vt);

}  // namespace StringLines
