#include "importers/ordex/OrdexConverter.h"

#include "importers/common/CommonEntry.h"
#include "importers/ordex/Entry.h"

namespace Ordex {

bool clsOrdexImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName,
                                        const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
}

bool clsOrdexImporter::ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportVtAligment(vt, sPath, nFilterIndex);
}

bool clsOrdexImporter::ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportCrAligment(cr, sPath, nFilterIndex);
}

bool clsOrdexImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    return CommonEntry::ImportStrLnAligment(strLns, sPath);
}

int16_t clsOrdexImporter::GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) {
    return Entry::GetLinearUnitsDefault(sPath, nFilterIndex);
}

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 1;
    def.values.sName = "Ordex";
    def.values.sDescription = "Ordex Converter";
    def.values.nFormatsSupport = 1;  // road jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "(*.TXT)|*.txt|(*.*)|*.*";
    def.sFilter2 = def.sFilter1;
    def.sFilter3 = def.sFilter1;
    def.makeImporter = [] { return std::make_unique<clsOrdexImporter>(); };
    return def;
}

}  // namespace Ordex
