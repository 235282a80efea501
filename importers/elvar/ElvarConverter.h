#pragma once
// Elvar as one converter of the shared wizard: its importer and its values.
#include "framework/converter/IImporter.h"

namespace Elvar {

// Name "Elvar", type 15, rail jobs (single and double track), pages 1 3 4 5
// 6, a plan and a profile file on each files page, LandXML filters.
TConverterDef ConverterDef();

}  // namespace Elvar
