#include "importers/lumar/LumarConverter.h"

#include "importers/common/CommonEntry.h"
#include "importers/lumar/Entry.h"

namespace Lumar {

bool clsLumarImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName,
                                        const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
}

bool clsLumarImporter::ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportVtAligment(vt, sPath, nFilterIndex);
}

bool clsLumarImporter::ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportCrAligment(cr, sPath, nFilterIndex);
}

bool clsLumarImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    return CommonEntry::ImportStrLnAligment(strLns, sPath);
}

int16_t clsLumarImporter::GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) {
    return Entry::GetLinearUnitsDefault(sPath, nFilterIndex);
}

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 11;
    def.values.sName = "Lumar";
    def.values.sDescription = "Lumar Converter";
    def.values.nFormatsSupport = 1;  // road jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "Planta (*.eje)|*.eje";
    def.sFilter2 = "Alzado (*.ras)|*.ras";
    // The display texts as written; the last pattern lost its stray ")".
    def.sFilter3 =
        "Lumar versión 3 o inferior(*.tra)|*.tra;*.TRA|Lumar veriones 4/5 (*.tra)|*.tra;*.TRA|"
        "Lumar versión 6 o superior (*.tra)|*.tra;*.TRA";
    def.makeImporter = [] { return std::make_unique<clsLumarImporter>(); };
    return def;
}

}  // namespace Lumar
