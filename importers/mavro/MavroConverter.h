#pragma once
// Mavro as one converter of the shared wizard: its values and its importer.
#include "framework/converter/IImporter.h"

namespace Mavro {

// Name "Mavro", type 14, rail jobs (single and double track), pages 1 3 4 5
// 6, plan and profile files, Mavro's file filters.
TConverterDef ConverterDef();

}  // namespace Mavro
