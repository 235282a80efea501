/*
 * Describes Cavik to the shared wizard and links the wizard window to the centre-line choice. The
 * definition carries the import procedures and a factory for the hook object. From that object's
 * construction to its destruction, the window it was given is the owner handed to the centre-line
 * chooser.
 */
#include "importers/cavik/CavikConverter.h"

#include "importers/cavik/Entry.h"
#include "importers/cavik/EntryCavik.h"
#include "importers/common/EntryImporter.h"

namespace Cavik {

clsCavikEntry::clsCavikEntry(IfrmWizard& wizard, const ControllerFactory& makeController, const TValues& values)
    : clsEntry(wizard, makeController, values) {
    EntryCavik::SetOwnerWindow(&wizard);
}

// The owner is a plain pointer kept outside this object; left set, it would hand a later choice a
// window that may be gone.
clsCavikEntry::~clsCavikEntry() { EntryCavik::SetOwnerWindow(nullptr); }

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 9;
    def.values.sName = "Cavik";
    def.values.sDescription = "Cavik Converter";
    def.values.nFormatsSupport = 2;  // tunnel jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "(*.040;*.d40)|*.040;*.d40|(*.*)|*.*";
    def.sFilter2 = "(*.021;*.d21)|*.021;*.d21|(*.*)|*.*";
    // Offered in road jobs only, which Cavik has not; kept as written.
    def.sFilter3 = "*.055;*.066;*.d55;*.d66)|*.055;*.066;*.d55;*.d66|(*.*)|*.*";
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    // Needed because the hook's constructor is what registers the owner window.
    def.makeOwnHook = [](IfrmWizard& wizard, const ControllerFactory& makeController,
                         const clsEntry::TValues& values) -> std::unique_ptr<IclsWizard> {
        return std::make_unique<clsCavikEntry>(wizard, makeController, values);
    };
    return def;
}

}  // namespace Cavik
