#pragma once
// Sendo as one converter of the shared wizard: its importer and its values.
#include "framework/converter/IImporter.h"

namespace Sendo {

// Name "Sendo", type 13, rail jobs (single and double track), pages 1 3 4 5 6,
// plan and profile files (and the cant file the framework reads), SAL filters.
TConverterDef ConverterDef();

}  // namespace Sendo
