#pragma once
// Rovik as one converter of the shared wizard: its importer and its values.
#include "framework/converter/IImporter.h"

namespace Rovik {

// Name "Rovik", type 10, tunnel jobs only, pages 1 3 4 5 6, plan and
// profile files (the same file may serve both), Rovik's file filters; the
// base hook class.
TConverterDef ConverterDef();

}  // namespace Rovik
