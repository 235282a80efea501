#pragma once
// Quorin as one converter of the shared wizard: its importer and its values.
#include "framework/converter/IImporter.h"

namespace Quorin {

// Name "Quorin", type 6, tunnel jobs only, pages 1 3 4 5 6, plan, profile and
// tunnel profile files, "Planta" and "Alzado" filters.
TConverterDef ConverterDef();

}  // namespace Quorin
