#include "importers/cavik/CavikConverter.h"

#include "importers/cavik/Entry.h"
#include "importers/cavik/EntryCavik.h"
#include "importers/common/CommonEntry.h"

namespace Cavik {

bool clsCavikImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName,
                                        const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
}

bool clsCavikImporter::ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportVtAligment(vt, sPath, nFilterIndex);
}

// Tunnel jobs read no cross-section file.
bool clsCavikImporter::ImportCrAligment(TCrossSections& /*cr*/, const std::string& /*sPath*/,
                                        int16_t /*nFilterIndex*/) {
    return false;
}

bool clsCavikImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    return CommonEntry::ImportStrLnAligment(strLns, sPath);
}

int16_t clsCavikImporter::GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) {
    return Entry::GetLinearUnitsDefault(sPath, nFilterIndex);
}

clsCavikEntry::clsCavikEntry(IfrmWizard& wizard, const ControllerFactory& makeController, const TValues& values)
    : clsEntry(wizard, makeController, values) {
    EntryCavik::SetOwnerWindow(&wizard);
}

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
    def.makeImporter = [] { return std::make_unique<clsCavikImporter>(); };
    def.makeOwnHook = [](IfrmWizard& wizard, const ControllerFactory& makeController, const clsEntry::TValues& values)
        -> std::unique_ptr<IclsWizard> { return std::make_unique<clsCavikEntry>(wizard, makeController, values); };
    return def;
}

}  // namespace Cavik
