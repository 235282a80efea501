#include "importers/ivrel/IvrelConverter.h"

#include "importers/common/CommonEntry.h"
#include "importers/ivrel/Entry.h"

namespace Ivrel {

bool clsIvrelImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName,
                                        const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
}

bool clsIvrelImporter::ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportVtAligment(vt, sPath, nFilterIndex);
}

// Tunnel jobs read no cross-section file.
bool clsIvrelImporter::ImportCrAligment(TCrossSections& /*cr*/, const std::string& /*sPath*/,
                                        int16_t /*nFilterIndex*/) {
    return false;
}

bool clsIvrelImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    return CommonEntry::ImportStrLnAligment(strLns, sPath);
}

int16_t clsIvrelImporter::GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) {
    return Entry::GetLinearUnitsDefault(sPath, nFilterIndex);
}

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 2;
    def.values.sName = "Ivrel";
    def.values.sDescription = "Ivrel Converter";
    def.values.nFormatsSupport = 2;  // tunnel jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "Ivrel v3.xx o inferior(*.txt)|*.txt|Ivrel v4.xx o superior(*.txt)|*.txt";
    def.sFilter2 = "(*.TXT)|*.txt|(*.*)|*.*";
    def.sFilter3 = "(*.TXT)|*.txt|(*.*)|*.*";
    def.makeImporter = [] { return std::make_unique<clsIvrelImporter>(); };
    return def;
}

}  // namespace Ivrel
