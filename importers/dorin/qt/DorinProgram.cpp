/*
 * Copies the plain definition and adds only a hook factory; everything else stays as
 * ConverterDef() set it.
 */
#include "importers/dorin/qt/DorinProgram.h"

#include "importers/dorin/DorinConverter.h"
#include "importers/dorin/qt/DorinEntry.h"

namespace Dorin {

TConverterDef ProgramDef() {
    TConverterDef def = ConverterDef();
    // Unqualified clsEntry here is Dorin::clsEntry, which hides the global base class of the same
    // name.
    def.makeOwnHook = [](IfrmWizard& wizard, const ControllerFactory& makeController,
                         const ::clsEntry::TValues& values) -> std::unique_ptr<IclsWizard> {
        return std::make_unique<clsEntry>(wizard, makeController, values);
    };
    return def;
}

}  // namespace Dorin
