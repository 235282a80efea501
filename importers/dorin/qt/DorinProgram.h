#pragma once
// Dorin as its program runs it: its values and importer with its own hook
// class, which takes over the importing and exporting pages when slot 3
// names a DXF drawing (DorinEntry.h).
#include "framework/converter/IImporter.h"

namespace Dorin {

TConverterDef ProgramDef();

}  // namespace Dorin
