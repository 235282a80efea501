#include "importers/mavro/MavroConverter.h"

#include "importers/common/CommonEntry.h"
#include "importers/common/CrNotSupported.h"
#include "importers/common/EntryImporter.h"
#include "importers/mavro/Entry.h"

namespace Mavro {

namespace {

bool ImportCr(TCrossSections& cr, const std::string& sPath, int16_t) {
    return CommonEntry::ImportCrNotSupported(cr, sPath);
}

}  // namespace

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 14;
    def.values.sName = "Mavro";
    def.values.sDescription = "Mavro Converter";
    def.values.nFormatsSupport = 4;  // rail: both track jobs
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2;
    def.sFilter1 = "(*.tit)|*.tit|(*.*)|*.*";
    def.sFilter2 = "(*.nyl)|*.nyl|(*.*)|*.*";
    def.makeImporter = [] {
        return std::make_unique<CommonEntry::clsEntryImporter>(CommonEntry::TEntryProcs{
            Entry::ImportHzAligment, Entry::ImportVtAligment, ImportCr,
            CommonEntry::ImportStrLnAligment, Entry::GetLinearUnitsDefault});
    };
    return def;
}

}  // namespace Mavro
