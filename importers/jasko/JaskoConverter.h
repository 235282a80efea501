#pragma once
// Jasko as one converter of the shared wizard: its values and its importer.
#include "framework/converter/IImporter.h"

namespace Jasko {

// Name "Jasko", type 18, rail jobs, pages 1 3 4 5 6, plan, profile and
// cross-section bits, the TRF filter on every slot; the importer forwards to
// Jasko's Entry procedures.
TConverterDef ConverterDef();

}  // namespace Jasko
