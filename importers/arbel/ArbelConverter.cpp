#include "importers/arbel/ArbelConverter.h"

#include "importers/arbel/Entry.h"
#include "importers/common/CommonEntry.h"

namespace Arbel {

bool clsArbelImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName,
                                        const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
}

bool clsArbelImporter::ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportVtAligment(vt, sPath, nFilterIndex);
}

bool clsArbelImporter::ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportCrAligment(cr, sPath, nFilterIndex);
}

bool clsArbelImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    return CommonEntry::ImportStrLnAligment(strLns, sPath);
}

int16_t clsArbelImporter::GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) {
    return Entry::GetLinearUnitsDefault(sPath, nFilterIndex);
}

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 3;
    def.values.sName = "Arbel";
    def.values.sDescription = "Arbel Converter";
    def.values.nFormatsSupport = 2;  // tunnel jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    // The descriptions list "," before the last pattern; the dialog shows them as they are.
    def.sFilter1 = "Planta (*.plt;*.rtf,*.txt)|*.plt;*.rtf;*.txt";
    def.sFilter2 = "Alzado (*.alz,*.rtf,*.txt)|*.alz;*.rtf;*.txt";
    def.makeImporter = [] { return std::make_unique<clsArbelImporter>(); };
    return def;
}

}  // namespace Arbel
