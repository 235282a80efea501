#pragma once
// Bosko as one converter of the shared wizard: its importer and its values.
#include "framework/converter/IImporter.h"

namespace Bosko {

// Name "Bosko", type 8, rail jobs (single and double track), pages 1 3 4 7 5
// 6 (the stringline-selection page before the exporting page), one alignment
// file a track read as stringlines (input-file bit 8).
TConverterDef ConverterDef();

}  // namespace Bosko
