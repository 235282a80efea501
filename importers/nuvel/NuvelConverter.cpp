#include "importers/nuvel/NuvelConverter.h"

#include "importers/common/CommonEntry.h"
#include "importers/common/CrNotSupported.h"
#include "importers/common/EntryImporter.h"
#include "importers/nuvel/Entry.h"

namespace Nuvel {

namespace {

bool ImportCr(TCrossSections& cr, const std::string& sPath, int16_t) {
    return CommonEntry::ImportCrNotSupported(cr, sPath);
}

}  // namespace

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 17;
    def.values.sName = "Nuvel";
    def.values.sDescription = "Nuvel Converter";
    def.values.nFormatsSupport = 2;  // tunnel jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "(*.HOZ)|*.hoz";
    def.sFilter2 = "(*.VER)|*.ver";
    def.makeImporter = [] {
        return std::make_unique<CommonEntry::clsEntryImporter>(CommonEntry::TEntryProcs{
            Entry::ImportHzAligment, Entry::ImportVtAligment, ImportCr, CommonEntry::ImportStrLnAligment,
            Entry::GetLinearUnitsDefault});
    };
    return def;
}

}  // namespace Nuvel
