#pragma once
// Pexin as one converter of the shared wizard: its importer and its values.
#include "framework/converter/IImporter.h"

namespace Pexin {

// Name "Pexin", type 7, road jobs only, pages 1 3 4 5 6, plan, profile and
// cross-section files, Pexin's file filters; the base hook class.
TConverterDef ConverterDef();

}  // namespace Pexin
