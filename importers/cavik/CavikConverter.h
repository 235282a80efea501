#pragma once
// Cavik as one converter of the shared wizard: its importer, its hook class
// and its values.
#include "framework/core/clsEntry.h"
#include "framework/converter/IImporter.h"

namespace Cavik {

// Cavik's hook class: it forwards both page operations, as the base class
// does, and makes the wizard window the owner of the centre-line dialog for
// as long as the window lives.
class clsCavikEntry : public clsEntry {
public:
    clsCavikEntry(IfrmWizard& wizard, const ControllerFactory& makeController, const TValues& values);
    ~clsCavikEntry() override;
};

// Name "Cavik", type 9, tunnel jobs only, pages 1 3 4 5 6, plan, profile and
// third-slot files, the REB file filters, its own hook class.
TConverterDef ConverterDef();

}  // namespace Cavik
