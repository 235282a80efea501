#pragma once
// The cross-section import of a converter whose jobs ask for no
// cross-section file (tunnel and rail converters).
#include <cstdint>
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace CommonEntry {

// Logs error 20000 (no box) under "ImportCrAligment" and answers false,
// leaving cr as passed. Named as a converter's ImportCrAligment.
bool ImportCrNotSupported(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex);

}  // namespace CommonEntry
