#pragma once
// Kelby as one converter of the shared wizard: its importer and its values.
#include "framework/converter/IImporter.h"

namespace Kelby {

// Name "Kelby", type 4, rail jobs, pages 1 3 4 5 6, plan, profile and
// third-slot files; the plan slot's filter index is the unit of its azimuths.
TConverterDef ConverterDef();

}  // namespace Kelby
