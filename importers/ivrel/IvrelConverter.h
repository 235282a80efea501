#pragma once
// Ivrel as one converter of the shared wizard: its importer and its values.
#include "framework/converter/IImporter.h"

namespace Ivrel {

// Name "Ivrel", type 2, tunnel jobs only, pages 1 3 4 5 6, plan, profile and
// third-slot files; the plan slot's filter index is the listing version.
TConverterDef ConverterDef();

}  // namespace Ivrel
