#pragma once
// Gorvo as one converter of the shared wizard: its importer and its values.
#include "framework/converter/IImporter.h"

namespace Gorvo {

// Name "Gorvo", type 11, rail jobs, pages 1 3 4 5 6, plan, profile and
// third-slot files; the vertical slot's filter index picks the vertical rule.
TConverterDef ConverterDef();

}  // namespace Gorvo
