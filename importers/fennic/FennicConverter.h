#pragma once
// Fennic as one converter of the shared wizard: its importer and its values.
#include "framework/converter/IImporter.h"

namespace Fennic {

// Name "Fennic", type 16, road jobs, pages 1 3 4 5 6, a plan, a profile and a
// stringline file (in the third row), LandXML filters; its stringline layers
// name the stringlines made from alignments as excluded.
TConverterDef ConverterDef();

}  // namespace Fennic
