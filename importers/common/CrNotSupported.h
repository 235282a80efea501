#pragma once
// The cross-section import of a converter whose jobs ask for no
// cross-section file (tunnel and rail converters).
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace CommonEntry {

// Logs error 20000 (no box) under "ImportCrAligment" and answers false,
// leaving cr as passed.
bool ImportCrNotSupported(TCrossSections& cr, const std::string& sPath);

}  // namespace CommonEntry
