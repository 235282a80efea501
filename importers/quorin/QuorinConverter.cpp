#include "importers/quorin/QuorinConverter.h"

#include "importers/common/CommonEntry.h"
#include "importers/quorin/Entry.h"

namespace Quorin {

bool clsQuorinImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName,
                                        const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
}

bool clsQuorinImporter::ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportVtAligment(vt, sPath, nFilterIndex);
}

bool clsQuorinImporter::ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportCrAligment(cr, sPath, nFilterIndex);
}

bool clsQuorinImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    return CommonEntry::ImportStrLnAligment(strLns, sPath);
}

int16_t clsQuorinImporter::GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) {
    return Entry::GetLinearUnitsDefault(sPath, nFilterIndex);
}

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 6;
    def.values.sName = "Quorin";
    def.values.sDescription = "Quorin Converter";
    def.values.nFormatsSupport = 2;  // tunnel jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "Planta (*.txt)|*.txt";
    def.sFilter2 = "Alzado (*.txt)|*.txt";
    def.makeImporter = [] { return std::make_unique<clsQuorinImporter>(); };
    return def;
}

}  // namespace Quorin
