#include "importers/gorvo/GorvoConverter.h"

#include "importers/common/CommonEntry.h"
#include "importers/gorvo/Entry.h"

namespace Gorvo {

bool clsGorvoImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName,
                                        const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
}

bool clsGorvoImporter::ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportVtAligment(vt, sPath, nFilterIndex);
}

bool clsGorvoImporter::ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportCrAligment(cr, sPath, nFilterIndex);
}

bool clsGorvoImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    return CommonEntry::ImportStrLnAligment(strLns, sPath);
}

int16_t clsGorvoImporter::GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) {
    return Entry::GetLinearUnitsDefault(sPath, nFilterIndex);
}

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 11;
    def.values.sName = "Gorvo";
    def.values.sDescription = "Gorvo Converter";
    def.values.nFormatsSupport = 4;  // rail jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "(*.GDX)|*.gdx";
    // The filter index chosen here is the vertical rule: 1 rule 1, 2 rule 2.
    def.sFilter2 = "Version 9.xx o inferior(*.gdx)|*.gdx|Version 10.xx o superior(*.gdx)|*.gdx";
    def.sFilter3 = "(*.TXT)|*.txt|(*.*)|*.*.*";
    def.makeImporter = [] { return std::make_unique<clsGorvoImporter>(); };
    return def;
}

}  // namespace Gorvo
