#pragma once
// Hulda as one converter of the shared wizard: its values and its importer.
#include "framework/converter/IImporter.h"

namespace Hulda {

// Name "Hulda", type 20, road jobs only, pages 1 3 4 5 6, plan, profile and
// cross-section files, Hulda's file filters; the importer forwards to
// Hulda's Entry procedures.
TConverterDef ConverterDef();

}  // namespace Hulda
