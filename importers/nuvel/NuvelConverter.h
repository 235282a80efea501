#pragma once
// Nuvel as one converter of the shared wizard: its values and its importer.
#include "framework/converter/IImporter.h"

namespace Nuvel {

// Name "Nuvel", type 17, tunnel jobs only, pages 1 3 4 5 6, plan, profile
// and tunnel profile files, Nuvel's file filters.
TConverterDef ConverterDef();

}  // namespace Nuvel
