#pragma once
// Dorin as one converter of the shared wizard: its importer and its values.
// Its program adds its own hook class, the DXF route, which works on the
// wizard window (qt/DorinProgram.h).
#include "framework/converter/IImporter.h"

namespace Dorin {

// Name "Dorin", type 5, road jobs only, pages 1 3 4 5 6, plan, profile and
// cross-section files; slot 3 offers the complete listing, the simple
// listing and DXF drawings.
TConverterDef ConverterDef();

}  // namespace Dorin
