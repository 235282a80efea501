#pragma once
// Lumar as one converter of the shared wizard: its values and its importer.
#include "framework/converter/IImporter.h"

namespace Lumar {

// Name "Lumar", type 11, road jobs only, pages 1 3 4 5 6, plan, profile and
// cross-section files, Lumar's file filters (the TRA filter index names the
// file version).
TConverterDef ConverterDef();

}  // namespace Lumar
