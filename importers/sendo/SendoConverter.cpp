#include "importers/sendo/SendoConverter.h"

#include "importers/common/CommonEntry.h"
#include "importers/sendo/Entry.h"

namespace Sendo {

bool clsSendoImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName,
                                        const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
}

bool clsSendoImporter::ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportVtAligment(vt, sPath, nFilterIndex);
}

bool clsSendoImporter::ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportCrAligment(cr, sPath, nFilterIndex);
}

bool clsSendoImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    return CommonEntry::ImportStrLnAligment(strLns, sPath);
}

int16_t clsSendoImporter::GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) {
    return Entry::GetLinearUnitsDefault(sPath, nFilterIndex);
}

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 13;
    def.values.sName = "Sendo";
    def.values.sDescription = "Sendo Converter";
    def.values.nFormatsSupport = 4;  // rail jobs, single and double track
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "(*.SAL)|*.sal|(*.*)|*.*";
    def.sFilter2 = def.sFilter1;
    def.makeImporter = [] { return std::make_unique<clsSendoImporter>(); };
    return def;
}

}  // namespace Sendo
