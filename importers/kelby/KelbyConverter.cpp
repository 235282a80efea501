#include "importers/kelby/KelbyConverter.h"

#include "importers/common/CommonEntry.h"
#include "importers/kelby/Entry.h"

namespace Kelby {

bool clsKelbyImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName,
                                        const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
}

bool clsKelbyImporter::ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportVtAligment(vt, sPath, nFilterIndex);
}

bool clsKelbyImporter::ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportCrAligment(cr, sPath, nFilterIndex);
}

bool clsKelbyImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    return CommonEntry::ImportStrLnAligment(strLns, sPath);
}

int16_t clsKelbyImporter::GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) {
    return Entry::GetLinearUnitsDefault(sPath, nFilterIndex);
}

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 4;
    def.values.sName = "Kelby";
    def.values.sDescription = "Kelby Converter";
    def.values.nFormatsSupport = 4;  // rail jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    // The filter index chosen here is the unit of the plan's azimuths. The
    // display texts stay as written; the patterns lose their leading blanks.
    def.sFilter1 =
        "Azimuth 400 gon (*.ASC)|*.asc| Azimuth 360\u00BA ' \" (*.ASC)|*.asc| Azimuth 360\u00BA (*.ASC)|*.asc"
        "| Azimuth Radians (*.ASC)|*.asc";
    def.sFilter2 = "(*.ASC)|*.asc";
    def.makeImporter = [] { return std::make_unique<clsKelbyImporter>(); };
    return def;
}

}  // namespace Kelby
