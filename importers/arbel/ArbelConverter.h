#pragma once
// Arbel as one converter of the shared wizard: its importer and its values.
#include "framework/converter/IImporter.h"

namespace Arbel {

// Name "Arbel", type 3, tunnel jobs only, pages 1 3 4 5 6, plan, profile and
// third-slot files, Arbel's file filters.
TConverterDef ConverterDef();

}  // namespace Arbel
