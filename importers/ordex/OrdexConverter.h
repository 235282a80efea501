#pragma once
// Ordex as one converter of the shared wizard: its importer and its values.
#include "framework/converter/IImporter.h"

namespace Ordex {

// Name "Ordex", type 1, road jobs only, pages 1 3 4 5 6, plan, profile and
// cross-section files, the same TXT filter in every slot.
TConverterDef ConverterDef();

}  // namespace Ordex
