#pragma once
// Importer procedures that several converters share unchanged.
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace CommonEntry {

// The stringline import of a converter that reads no stringline files: it
// logs error 20000 (no box) and answers false, leaving strLns as passed.
bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath);

}  // namespace CommonEntry
