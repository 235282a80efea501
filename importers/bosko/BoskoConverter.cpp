#include "importers/bosko/BoskoConverter.h"

#include "importers/bosko/Entry.h"

namespace Bosko {

bool clsBoskoImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName,
                                        const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
}

bool clsBoskoImporter::ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportVtAligment(vt, sPath, nFilterIndex);
}

bool clsBoskoImporter::ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
    return Entry::ImportCrAligment(cr, sPath, nFilterIndex);
}

bool clsBoskoImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    return Entry::ImportStrLnAligment(strLns, sPath);
}

int16_t clsBoskoImporter::GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) {
    return Entry::GetLinearUnitsDefault(sPath, nFilterIndex);
}

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 8;
    def.values.sName = "Bosko";
    def.values.sDescription = "Bosko Converter";
    def.values.nFormatsSupport = 4;  // rail jobs
    // The hook's own steps (leaving the job-type page, the files page) all
    // answer true, so the base hook with these values is Bosko's.
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageSelectStrLn, ePageExporting, ePageResult};
    def.hook.nFilesToRead = eFilesStrLnAligment;
    def.sFilter1 = "Genio (*.txt)|*.txt|Fennic LandXML (*.xml)|*.xml|(*.*)|*.*|";
    def.makeImporter = [] { return std::make_unique<clsBoskoImporter>(); };
    return def;
}

}  // namespace Bosko
